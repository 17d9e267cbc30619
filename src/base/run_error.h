// RunError: the one exception of the system. It stands for a run-time failure
// that no trap covers: bad file content, an I/O error, an index out of range.
// Readers and writers throw it; the main loop (and the command line) catch it
// in one place, show Message() and Detail(), and go back to the menu.
// Nothing else in VEXO uses exceptions for control flow.
#pragma once

#include <exception>
#include <string>

namespace vexo {

class RunError : public std::exception {
 public:
  /// A failure not tied to a place in a file ("disk full", "index out of range").
  explicit RunError(std::string what);
  /// A failure at `line` (1-based, 0 = unknown) and `column` (1-based, 0 =
  /// unknown) of `file`; `lineText` is that line's text for the caret display.
  RunError(std::string file, int line, int column, std::string what,
           std::string lineText = {});

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& reason() const { return what_; }

  /// "ALT1.DAT:12: expected a number for "Study period", got "ten"", with
  /// every control character written as its "\xNN" text (PrintableText),
  /// so a file's bytes quoted in it cannot steer the terminal it is shown on.
  std::string Message() const;
  /// The offending line cut to fit `width` columns and a caret under the
  /// column, or empty when the line is unknown.
  std::string Detail(int width = 78) const;

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string file_;
  int line_ = 0;
  int column_ = 0;
  std::string what_;
  std::string lineText_;
  std::string message_;
};

/// A failed internal check (base/assert.h): VEXO itself is wrong, not the
/// input. It is a RunError, so the main loop and the command line report it
/// like any other; code that turns a RunError of bad input into an outcome
/// (a skipped sweep value) lets this one through, so it ends the run.
class InternalError : public RunError {
 public:
  using RunError::RunError;
};

}  // namespace vexo
