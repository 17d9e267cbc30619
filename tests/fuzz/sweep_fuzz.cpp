// Fuzz target of the sweep: one or two --vary values (the input's lines)
// parsed as the command line parses them and, when they are valid, swept
// over a small pair (the worked pair of the tests: $10,000 and 1,500 MBtu
// against $15,000 and 1,000 MBtu) with its break-even search, then written
// as the table and the CSV. Run with libFuzzer's per-input timeout, so a
// search that does not end is a finding.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "reports/report_channel.h"
#include "sweep/sweep.h"
#include "sweep/sweep_range.h"
#include "sweep/sweep_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<vexo::SweepRange> ranges;
  long points = 1;
  for (size_t at = 0; at <= text.size() && ranges.size() < 2;) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const vexo::SweepRangeParse parsed = vexo::ParseSweepRange(text.substr(at, end - at));
    if (!parsed.range) return 0;
    for (const vexo::SweepRange& r : ranges)
      if (r.variable == parsed.range->variable) return 0;
    points *= parsed.range->Count();
    ranges.push_back(*parsed.range);
    at = end + 1;
  }
  if (ranges.empty() || points > vexo::kMaxSweepPoints) return 0;
  static vexo::MemoryRateFiles none;
  std::vector<vexo::SweepInput> in;
  in.push_back({"BASE", vexo::testing::WorkedAlternative(3, 10000, 1500), &none});
  in.push_back({"ALT", vexo::testing::WorkedAlternative(3, 15000, 1000), &none});
  try {
    const vexo::SweepResult s = vexo::RunSweep(in, ranges);
    vexo::MemoryReportChannel table;
    vexo::WriteSweepReport(table, s);
    table.Close();
    (void)vexo::SweepCsv(s);
  } catch (const vexo::RunError&) {
  }
  return 0;
}
