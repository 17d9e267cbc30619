// Helpers of the support-file checks: reading a shipped file from the source
// tree's support/ folder and splitting it into lines the way the program's
// line-counting readers do (CR LF, LF or CR ends a line). Every check reads
// the items of a file with the system's ItemReader, so a file is accepted
// here exactly when the program would read it the same way.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vexo::support_test {

inline std::string SupportPath(const std::string& name) {
  return std::string(VEXO_SOURCE_DIR) + "/support/" + name;
}

/// The whole file as bytes; an empty result plus a test failure when the
/// file is missing, so one missing file does not hide the other checks.
inline std::string ReadSupportFile(const std::string& name) {
  std::ifstream in(SupportPath(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << name << ": missing from support/";
    return {};
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The lines of a text file without their line ends. A last line without a
/// line end counts; the empty string after a final line end does not.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

/// True when every line of the file ends in CR LF, as the system writes them.
inline bool AllLinesEndInCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
  }
  return text.empty() || text.back() == '\n';
}

}  // namespace vexo::support_test
