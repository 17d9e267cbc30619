#include "base/wrap_words.h"

namespace vexo {

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (true) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos || width == 0) break;
    text.remove_prefix(start);
    if (text.size() <= width) {
      lines.emplace_back(text.substr(0, text.find_last_not_of(' ') + 1));
      break;
    }
    size_t cut = text.substr(0, width + 1).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) cut = width;  // one long word
    std::string_view line = text.substr(0, cut);
    lines.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
    text.remove_prefix(cut);
  }
  return lines;
}

}  // namespace vexo
