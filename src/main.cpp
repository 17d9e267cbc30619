// VEXO's entry: the program on the terminal it was started from, with the
// files of the current directory and its support files found in the places
// of the search order. Everything else is RunProgram's. With
// arguments it is the command line instead, which never uses the terminal.
#include <cstdio>
#include <exception>

#include "base/printable.h"
#include "base/run_error.h"
#include "cli/command_line.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/support_search.h"
#include "platform/terminal/terminal_console.h"
#include "reports/report_channel.h"
#include "shell/run_program.h"

int main(int argc, char** argv) {
  vexo::IgnoreFileSizeSignal();  // a file size limit is a failed save, not a silent end
  // A "now" fixed by the caller that cannot be used is refused before
  // anything is stamped with the machine's time instead.
  if (const vexo::FixedNow now = vexo::SourceDateEpochOfEnvironment(); !now.problem.empty()) {
    std::fprintf(stderr, "vexo: %s\n", vexo::PrintableText(now.problem).c_str());
    return 2;
  }
  if (argc > 1) return vexo::RunCommandLine(argc, argv);
  vexo::RequireTerminal();  // not a terminal: a message and exit status 1
  vexo::RemoveOnSignal(vexo::kScreenReportFile);
  vexo::ProgramEnd end;
  try {
    vexo::TerminalConsole console;
    vexo::DiskFileSystem files(".");
    vexo::SystemServices services;
    vexo::Platform platform = services.With(console, files);
    end = vexo::RunProgram(platform, vexo::SupportSearchOrderOfThisProgram());
  } catch (const vexo::RunError& e) {
    // The terminal itself could not be used (an unknown terminal type).
    end = {1, e.Message()};
  } catch (const std::exception& e) {
    end = {1, std::string("internal failure: ") + e.what()};
  }
  // The console is gone and the terminal given back: say it where it stays.
  if (!end.message.empty())
    std::fprintf(stderr, "vexo: %s\n", vexo::PrintableText(end.message).c_str());
  return end.status;
}
