// Fuzz target for the block rate and demand rate file readers: any input is
// either read into a table, which can then be priced, or refused with a
// RunError naming the file and a line; never a crash, never a schedule
// count the tables cannot hold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "compute/rate_files.h"

namespace {

void RequireFileAndLine(const vexo::RunError& e, const char* file) {
  if (e.file() == file && e.line() > 0) return;
  std::fprintf(stderr, "rate_file_fuzz: a RunError without file and line\n%s\n",
               e.Message().c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vexo::Table<vexo::Single, 1> monthly("Monthly");
  monthly.Resize(0, 12);
  for (int m = 1; m <= 12; ++m) monthly(m) = static_cast<vexo::Single>(1000 * m);
  try {
    vexo::BlockRateTable t = vexo::ReadBlockRateFile("FUZZ.BLK", text);
    if (t.numSchedules < 1 || t.numSchedules > vexo::kMaxRateSchedules) std::abort();
    (void)vexo::BlockRateCost(t, monthly);
  } catch (const vexo::RunError& e) {
    RequireFileAndLine(e, "FUZZ.BLK");
  }
  try {
    vexo::DemandRateTable t = vexo::ReadDemandRateFile("FUZZ.DMD", text);
    if (t.numSchedules < 1 || t.numSchedules > vexo::kMaxRateSchedules) std::abort();
    (void)vexo::DemandCost(t, monthly);
  } catch (const vexo::RunError& e) {
    RequireFileAndLine(e, "FUZZ.DMD");
  }
  return 0;
}
