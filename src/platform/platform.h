// Platform: the services the program asks of the machine, bundled so the
// shell creates one set and tests can replace any part. Every member is a
// reference; the program's owners are SystemServices with a TerminalConsole
// and a DiskFileSystem (the tests bring their own fakes).
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/hand_over.h"
#include "platform/pause.h"
#include "platform/printer.h"

namespace vexo {

struct Platform {
  Console& console;    ///< screen, keys and the speaker (Beep)
  FileSystem& files;   ///< every file and folder operation
  Printer& printer;    ///< "LPT1:"
  Clock& clock;        ///< date and time stamps, the default base year
  Pauser& pauser;      ///< the pause after a message
  HandOver& handOver;  ///< starting "QI" in place of this program
};

/// The real services other than the console and the file system.
struct SystemServices {
  CommandPrinter printer = CommandPrinter::FromEnvironment();
  SystemClock clock;
  SleepPauser pauser;
  ExecHandOver handOver;

  Platform With(Console& console, FileSystem& files) {
    return Platform{console, files, printer, clock, pauser, handOver};
  }
};

}  // namespace vexo
