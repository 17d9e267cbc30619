// Fuzz target of the input data file reader. Any input either loads, is
// "not a valid project data file", or fails with a RunError that names the
// file and a line; nothing else may happen, and a refused file leaves the
// caller's record as it was. A file that loads can be saved, and the saved
// text loads again and saves to the same text: reader and writer agree on
// every condition of the layout.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "project/input_data_file.h"

namespace {

constexpr const char* kStamp = "07-04-1996/12:00:00";

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "input_data_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vexo::Project p;
  p.AlternativeName = "before the load";
  try {
    if (vexo::ReadInputDataText("FUZZ.dat", text, p) != vexo::InputDataLoadStatus::Loaded) {
      if (p.AlternativeName != "before the load") Broken("a refused file changed the record", "");
      return 0;
    }
  } catch (const vexo::RunError& e) {
    if (e.file() != "FUZZ.dat" || e.line() <= 0) Broken("a RunError without file and line", e.Message());
    if (p.AlternativeName != "before the load") Broken("a malformed file changed the record", e.Message());
    return 0;
  }
  std::string first, second;
  try {
    first = vexo::WriteInputDataText(p, kStamp);
    vexo::Project again;
    if (vexo::ReadInputDataText("FUZZ.dat", first, again) != vexo::InputDataLoadStatus::Loaded)
      Broken("a written file is not an input data file", first);
    if (again.DateSaved != kStamp) Broken("the stamp of the save is not the loaded DateSaved", first);
    again.DateSaved = p.DateSaved;  // the one field a save changes by design
    second = vexo::WriteInputDataText(again, kStamp);
  } catch (const vexo::RunError& e) {
    Broken("a loaded file cannot be written and read again", e.Message() + "\n" + first);
  }
  if (first != second) Broken("writing the loaded file again changed it", first + "\n---\n" + second);
  return 0;
}
