// Fuzz target of the titles file reader. Any input gives the 47 items or a
// RunError naming the file and a line; never a list of another length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "project/titles_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const vexo::TitleLists t = vexo::ReadTitlesFile("TITLES.FIL", text);
    if (t.EnergyTypeNames.Hi() != 9 || t.AnalysisTypeNames.Hi() != 7 || t.MonthNames.Hi() != 12) {
      std::fprintf(stderr, "titles_file_fuzz: a list of the wrong length\n");
      std::abort();
    }
  } catch (const vexo::RunError& e) {
    if (e.file() != "TITLES.FIL" || e.line() <= 0) {
      std::fprintf(stderr, "titles_file_fuzz: a RunError without file and line\n%s\n",
                   e.Message().c_str());
      std::abort();
    }
  }
  return 0;
}
