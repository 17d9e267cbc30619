#include "project/edition_title.h"

#include "base/ascii.h"
#include "base/wrap_words.h"

namespace vexo {

std::string ShownEditionTitle(std::string_view title) {
  const size_t start = title.find_first_not_of(' ');
  if (start == std::string_view::npos) return "untitled";
  return std::string(title.substr(start, title.find_last_not_of(' ') - start + 1));
}

bool IsIllustrativeEdition(std::string_view title) {
  constexpr std::string_view kWord = "illustrative";
  for (size_t at = 0; at + kWord.size() <= title.size(); ++at)
    if (EqualIgnoringAsciiCase(title.substr(at, kWord.size()), kWord)) return true;
  return false;
}

std::vector<std::string> EditionLines(std::string_view lead, std::string_view title, size_t width) {
  std::vector<std::string> lines = WrapWords(std::string(lead) + ShownEditionTitle(title), width);
  if (IsIllustrativeEdition(title))
    for (std::string& line : WrapWords(kIllustrativeNote, width)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace vexo
