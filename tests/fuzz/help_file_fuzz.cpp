// Fuzz target of the help file's pages: any text splits into as many pages
// as it has marker lines "99" (counted here on their own), no page holds a
// marker or a line end, and nothing throws.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/help_file.h"

namespace {

// Lines end in CR LF, LF or CR; a ^Z ends the text.
size_t Markers(std::string_view text) {
  text = text.substr(0, text.find('\x1A'));
  size_t markers = 0;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    markers += line == "99";
    line.clear();
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return markers + (line == "99");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<vexo::HelpPage> pages = vexo::SplitHelpPages(text);
  if (pages.size() != Markers(text)) {
    std::fprintf(stderr, "help_file_fuzz: %zu pages for %zu markers\n", pages.size(),
                 Markers(text));
    std::abort();
  }
  for (const vexo::HelpPage& page : pages)
    for (const std::string& line : page)
      if (line == "99" || line.find_first_of("\r\n") != std::string::npos) {
        std::fprintf(stderr, "help_file_fuzz: a marker or a line end on a page\n");
        std::abort();
      }
  return 0;
}
