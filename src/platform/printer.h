// Printer: "LPT1:", the system printer. There is no parallel port here; the
// report text goes to a print command instead: the command in the
// environment variable VEXO_PRINT_COMMAND when it is set (split at blanks,
// e.g. "lp -d office"), else `lp` when it is installed. The command is run
// directly, never through a shell, with the report on its standard input
// (code page 437 characters turned into UTF-8) and its own output thrown
// away, so neither the report text nor any file name can change what runs.
//
// Status(port) stands for the old port status byte: bit 7 busy, bit 5 out of
// paper, bit 4 selected, bit 3 error, and 2 for "no port installed". A print
// command cannot report paper or busy states, so the command printer always
// answers 2, which passes the printer check; a printer that is missing shows
// up when Open() says so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/output_stream.h"

namespace vexo {

inline constexpr int kNoPrinterPort = 2;  ///< Status() of a port that is not installed

class Printer {
 public:
  virtual ~Printer() = default;
  /// The status byte of parallel port `port` (1 = LPT1), as described above.
  virtual int Status(int port) = 0;
  /// True when Open() can be expected to succeed; `why` receives a one-line
  /// reason when not (for the device menu to show).
  virtual bool Available(std::string& why) = 0;
  /// Opens "LPT1:" for a report; nullptr, with `why` set, when no printer can
  /// be reached. A failure while printing is a RunError from the stream.
  virtual std::unique_ptr<OutputStream> Open(std::string& why) = 0;
};

/// The print command printer described above. `environmentCommand` is the
/// value of VEXO_PRINT_COMMAND (empty when unset) and `searchPath` the PATH
/// in which `lp` is looked for; FromEnvironment() reads both.
class CommandPrinter : public Printer {
 public:
  CommandPrinter(std::string environmentCommand, std::string searchPath);
  static CommandPrinter FromEnvironment();

  int Status(int port) override;
  bool Available(std::string& why) override;
  std::unique_ptr<OutputStream> Open(std::string& why) override;

  /// The argument list that Open() would run; empty when there is none.
  std::vector<std::string> Command() const;

 private:
  std::string environmentCommand_;
  std::string searchPath_;
};

}  // namespace vexo
