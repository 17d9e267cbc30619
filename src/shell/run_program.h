// The program's spine: start-up, the main loop that shows the main menu and
// hands each chosen command to its operation, the end through EXit, and the
// one place where a run-time failure that no trap covers is caught.
//
//   start-up: support files -> setup -> cursor, menu variables -> titles
//      |  (a failure here ends the program: message, exit status 1)
//      v
//   main loop: RunMainMenu -> command -> operation -> RunMainMenu ...
//      |  (a RunError inside shows the message, waits for a key and goes
//      |   back to the main menu with the project record as it was)
//      v
//   EXit (code 11): plain colours, clear, delete "temp.fil", exit status 0
//   Ctrl-C at any key (after the editor's question when it holds a
//   project): the same end, exit status kInterruptedStatus
//
// The quick input hand-over leaves from inside the menu and never returns.
#pragma once

#include <string>
#include <vector>

#include "platform/support_search.h"

namespace vexo {

struct Platform;
struct ProgramState;
enum class MenuCommand;
class RunError;

/// How the program ended: the exit status and, for a failure, the message
/// to repeat on standard error once the terminal has been given back.
struct ProgramEnd {
  int status = 0;
  std::string message;
};

/// The exit status when Ctrl-C ends the program: 128 + the interrupt
/// signal's number, as shells report a program the key ends.
inline constexpr int kInterruptedStatus = 130;

/// The whole program on `platform`, its support files and editions looked
/// for in `supportPlaces`.
ProgramEnd RunProgram(Platform& platform, std::vector<SupportPlace> supportPlaces);

/// Runs the operation behind main-menu command `command`.
void DispatchCommand(ProgramState& st, MenuCommand command);

/// What the main loop runs for a chosen command.
using CommandDispatch = void (*)(ProgramState& st, MenuCommand command);

/// Start-up and the main loop on a state the caller made; tests may hand
/// their own `dispatch` to reach the loop's failure handling.
ProgramEnd RunProgram(ProgramState& st, CommandDispatch dispatch = DispatchCommand);

/// What a run-time failure leaves behind, for the last line of its screen.
enum class FailureAftermath {
  ProgramEnds,      ///< at start-up
  RecordUnchanged,  ///< the project record is as the operation found it
  RecordChanged,    ///< the operation had replaced the record before it failed
};

/// The screen shown for a run-time failure: what went wrong, the file and
/// line, the offending line with a caret where known, what it leaves
/// behind, then a key press.
void ShowRunFailure(ProgramState& st, const RunError& e, FailureAftermath aftermath);

}  // namespace vexo
