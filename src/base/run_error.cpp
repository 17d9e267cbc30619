/*
 * Builds the text of a failure in two parts: a headline with file, line and reason, and an
 * optional picture of the offending line with a caret. The headline is made once, in the
 * constructors, and kept for what().
 */
#include "base/run_error.h"

#include <algorithm>

#include "base/printable.h"

namespace vexo {

RunError::RunError(std::string what) : what_(std::move(what)) {
  message_ = Message();
}

RunError::RunError(std::string file, int line, int column, std::string what,
                   std::string lineText)
    : file_(std::move(file)),
      line_(line),
      column_(column),
      what_(std::move(what)),
      lineText_(std::move(lineText)) {
  message_ = Message();
}

std::string RunError::Message() const {
  std::string m;
  if (!file_.empty()) {
    m += file_;
    if (line_ > 0) m += ":" + std::to_string(line_);
    m += ": ";
  }
  return PrintableText(m + what_);
}

std::string RunError::Detail(int width) const {
  if (line_ <= 0 || lineText_.empty() || width < 8) return {};
  // Keep the caret on screen: show a window of the line around the column.
  int col = std::max(column_, 1);
  int start = 0;
  // With width 78 and column 100 the window starts at offset 61, and 38 blanks put the caret under
  // its 39th character, which is column 100.
  if (col > width) start = col - width / 2;
  std::string shown = lineText_.substr(std::min<size_t>(start, lineText_.size()),
                                       static_cast<size_t>(width));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  std::string caret(static_cast<size_t>(col - 1 - start), ' ');
  return shown + "\n" + caret + "^";
}

}  // namespace vexo
