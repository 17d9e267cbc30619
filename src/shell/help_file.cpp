/*
 * Collects lines into the current page and stores that page whenever a marker line arrives.
 */
#include "shell/help_file.h"

#include "base/text_items.h"

namespace vexo {

std::vector<HelpPage> SplitHelpPages(std::string_view text) {
  std::vector<HelpPage> pages;
  HelpPage current;
  ItemReader r(kHelpFileName, text);
  while (!r.Exhausted()) {
    std::string line = r.Line("help text");
    if (line == "99") {
      pages.push_back(std::move(current));
      // A moved-from vector has no guaranteed content, so it is emptied before reuse.
      current.clear();
    } else {
      current.push_back(std::move(line));
    }
  }
  return pages;
}

}  // namespace vexo
