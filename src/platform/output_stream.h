// OutputStream: a report channel written in pieces (a report file on disk,
// the printer). Every write is checked; a failure is a RunError naming the
// file or device and what went wrong, so a full disk or a printer that goes
// away never passes silently. Close() finishes the channel and reports a
// failure of the last step too (the printer command's exit status, the
// final flush of a file); a stream destroyed without Close() is closed
// quietly, and what it wrote may be incomplete.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class OutputStream {
 public:
  virtual ~OutputStream() = default;

  /// Appends `data` as it stands (code page 437 bytes, CR LF line ends).
  virtual void Write(std::string_view data) = 0;
  /// Finishes the channel; writing after Close() is a RunError.
  virtual void Close() = 0;
  /// The name the user knows the channel by ("ALT1.RPT", "LPT1:").
  virtual const std::string& Name() const = 0;
};

}  // namespace vexo
