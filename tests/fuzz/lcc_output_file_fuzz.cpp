// Fuzz target of the LCC output file loader. Any input either loads, is
// refused with a message (not an LCC output file, an earlier version, older
// than its input data file) or fails with a RunError; nothing else may
// happen. A file that loads, written again, loads again and writes the same
// text: the writer and the loader agree on every line.
#include <cstdint>
#include <optional>
#include <span>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "project/lcc_output_file.h"

namespace {

// An input data file saved in 1995, so the staleness check runs on every
// fuzzed computation stamp.
constexpr std::string_view kInputData = "LCCDATA4\r\n\r\n06-15-1995/12:30:00\r\n";

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "lcc_output_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

void LoadAndRewrite(std::string_view text, std::optional<std::string_view> inputData) {
  vexo::Project p;
  vexo::LccResults r;
  vexo::LccLoadResult res;
  try {
    res = vexo::LoadLccOutputText("FUZZ", "", text, inputData, p, r);
  } catch (const vexo::RunError& e) {
    if (e.file() != "FUZZ.LCC" && e.file() != "FUZZ.DAT" && e.file() != ".DAT")
      Broken("a RunError that names no file", e.Message());
    return;
  }
  if (!res.Loaded()) {
    if (res.Message.empty()) Broken("a refusal without a message", std::string(text));
    return;
  }
  std::string first, second;
  try {
    first = vexo::WriteLccOutputText(p, r, res.InputFileName, res.ComputationStamp);
    vexo::Project p2;
    vexo::LccResults r2;
    vexo::LccLoadResult again = vexo::LoadLccOutputText("FUZZ", "", first, std::nullopt, p2, r2);
    if (!again.Loaded()) Broken("a written file is refused", first);
    second = vexo::WriteLccOutputText(p2, r2, again.InputFileName, again.ComputationStamp);
  } catch (const vexo::RunError& e) {
    Broken("a loaded file cannot be written and read again", e.Message() + "\n" + first);
  }
  if (first != second) Broken("writing the loaded file again changed it", first + "\n---\n" + second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadAndRewrite(text, std::nullopt);
  LoadAndRewrite(text, kInputData);
  return 0;
}
