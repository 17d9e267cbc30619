// Fuzz target of the screen definition file reader. Any input gives its
// screens or a RunError naming the file and a line; a screen read has as
// many fields as its counts say, within the screen, and reading it alone
// by its number gives the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "forms/screen_file.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "screen_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (vexo::ScreenFileReading how :
       {vexo::ScreenFileReading::AsTheProgramDoes, vexo::ScreenFileReading::Strict}) {
    std::vector<vexo::ScreenDefinition> screens;
    try {
      screens = vexo::ReadScreenFile("FUZZ.SCR", text, how);
    } catch (const vexo::RunError& e) {
      if (e.file() != "FUZZ.SCR" || e.line() <= 0)
        Broken("a RunError without file and line", e.Message());
      continue;
    }
    for (size_t k = 0; k < screens.size(); ++k) {
      const vexo::ScreenDefinition& s = screens[k];
      const size_t expected =
          static_cast<size_t>(s.singleFields + (s.HasTable() ? s.fieldsPerColumn : 0));
      if (s.fields.size() != expected) Broken("fields and counts disagree", std::to_string(k + 1));
      for (const vexo::ScreenField& f : s.fields)
        if (f.row < 0 || f.row > 25 || f.column > 80)
          Broken("a field off the screen", std::to_string(k + 1));
      try {
        const vexo::ScreenDefinition alone =
            vexo::ReadScreen("FUZZ.SCR", text, static_cast<int>(k) + 1, how);
        if (alone.fields.size() != s.fields.size() || alone.labels.size() != s.labels.size())
          Broken("a screen read alone differs", std::to_string(k + 1));
      } catch (const vexo::RunError& e) {
        Broken("a screen of the file cannot be read alone", e.Message());
      }
    }
  }
  return 0;
}
