// Fuzz target for the block rate and demand rate file readers: any input is
// either read into a table, which can then be priced and is written back to
// a file that reads the same, or refused with a RunError naming the file and
// a line; never a crash, never a schedule count the tables cannot hold. The
// check that reads on past faults agrees with the loader (check_agrees.h).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "base/text_items.h"
#include "check_agrees.h"
#include "compute/rate_files.h"

namespace {

void RequireFileAndLine(const vexo::RunError& e, const char* file) {
  if (e.file() == file && e.line() > 0) return;
  std::fprintf(stderr, "rate_file_fuzz: a RunError without file and line\n%s\n",
               e.Message().c_str());
  std::abort();
}

// Reads `text` as the loader and as the check, which must agree. A table
// read is written and read back; that table (its numbers cut to the 7
// digits of the number text, a quote in a title become an apostrophe) is
// written and read back again as it is.
using Monthly = vexo::Table<vexo::Single, 1>;

template <class Table, class Read, class Write>
void ReadCheckAndRewrite(const char* file, std::string_view text, Read read, Write write,
                         const Monthly& monthly, double (*cost)(const Table&, const Monthly&)) {
  std::string loaderSays;
  try {
    Table t = read(file, text, nullptr);
    if (t.numSchedules < 1 || t.numSchedules > vexo::kMaxRateSchedules) std::abort();
    (void)cost(t, monthly);
    const Table once = read(file, write(t), nullptr);
    if (once.title != vexo::QuoteSafe(t.title) || once.numSchedules != t.numSchedules ||
        once.monthSchedule != t.monthSchedule) {
      std::fprintf(stderr, "rate_file_fuzz: a file written reads back another tariff\n");
      std::abort();
    }
    const std::string written = write(once);
    if (!(read(file, written, nullptr) == once)) {
      std::fprintf(stderr, "rate_file_fuzz: a file written does not read back the same\n%s\n",
                   written.c_str());
      std::abort();
    }
  } catch (const vexo::RunError& e) {
    RequireFileAndLine(e, file);
    loaderSays = e.Message();
  }
  std::vector<vexo::RunError> faults;
  read(file, text, &faults);
  vexo::fuzz::RequireCheckAgrees("rate_file_fuzz", loaderSays, faults, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vexo::Table<vexo::Single, 1> monthly("Monthly");
  monthly.Resize(0, 12);
  for (int m = 1; m <= 12; ++m) monthly(m) = static_cast<vexo::Single>(1000 * m);
  ReadCheckAndRewrite<vexo::BlockRateTable>(
      "FUZZ.BLK", text,
      [](const std::string& f, std::string_view t, std::vector<vexo::RunError>* faults) {
        return vexo::ReadBlockRateFile(f, t, faults);
      },
      vexo::WriteBlockRateFile, monthly, vexo::BlockRateCost);
  ReadCheckAndRewrite<vexo::DemandRateTable>(
      "FUZZ.DMD", text,
      [](const std::string& f, std::string_view t, std::vector<vexo::RunError>* faults) {
        return vexo::ReadDemandRateFile(f, t, faults);
      },
      vexo::WriteDemandRateFile, monthly, vexo::DemandCost);
  return 0;
}
