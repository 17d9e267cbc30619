// Fuzz target of the setup file reader. Any input is read or refused with a
// RunError naming setup4.fil and a line; what is read, written and read
// again gives the same settings (blanks at either end of a text included),
// and its two file names are bare names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "platform/bare_file_name.h"
#include "shell/setup_file.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "setup_file_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vexo::SetupSettings s;
  try {
    s = vexo::ReadSetupFile(vexo::kSetupFileName, text);
  } catch (const vexo::RunError& e) {
    if (e.file() != vexo::kSetupFileName || e.line() <= 0)
      Broken("a RunError without the file and a line", e.Message());
    return 0;
  }
  if (!vexo::BareFileNameProblem(s.EnergyPriceFileBase, vexo::kMaxBareBaseName).empty() ||
      !vexo::BareFileNameProblem(s.DiscountRateFile, vexo::kMaxBareFileName).empty())
    Broken("a file name that is not bare was read",
           s.EnergyPriceFileBase + " " + s.DiscountRateFile);
  const std::string written = vexo::WriteSetupFile(s);
  try {
    if (!(vexo::ReadSetupFile(vexo::kSetupFileName, written) == s))
      Broken("the settings written are not read back alike", written);
  } catch (const vexo::RunError& e) {
    Broken("the settings written cannot be read", e.Message() + "\n" + written);
  }
  (void)vexo::DataDirectoryPrefix(s.DirectorySetting);
  return 0;
}
