#include "shell_fixture.h"

#include "shell/support_files.h"

namespace vexo::testing {

std::string NumberedTitlesFile(int items) {
  struct List {
    const char* tag;
    int count;
  };
  const List lists[] = {{"ET", 9}, {"EU", 9}, {"RS", 3}, {"AT", 7}, {"DB", 4}, {"RL", 3}, {"MN", 12}};
  std::string text;
  int written = 0;
  // The counts add up to 47, and the cut falls in list order: 10 items end with "EU.1".
  for (const List& l : lists)
    for (int i = 1; i <= l.count; ++i)
      if (written++ < items) text += std::string(l.tag) + "." + std::to_string(i) + "\r\n";
  return text;
}

void ShellTest::LaySupportFiles() {
  for (std::string_view name : kSupportFiles) Put(std::string(name), "support file\r\n");
  Put("TITLES.FIL", NumberedTitlesFile());
  Put("ENCOST93.SEQ", "index\r\n");
  Put("ENCOST93.RAN", "data\r\n");
  Put("DISRAT93.FIL", "rates\r\n");
}

}  // namespace vexo::testing
