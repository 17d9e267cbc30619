// Fuzz target of the computation: a mutated input data file loaded and, when
// it loads, computed with the shipped rate files and written as the LCC
// summary and the CSV of its categories and cash flows. Any input ends in a
// result or a RunError; nothing may crash, read memory it should not or, as
// libFuzzer's per-input timeout makes a finding, run without a bound (a
// count or a length from the file that drives a loop).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/run_error.h"
#include "common/memory_rate_files.h"
#include "compute/compute_lcc.h"
#include "project/input_data_file.h"
#include "project/project.h"
#include "project/results.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"

namespace {

// A small block rate file and a demand rate file under the names of the
// shipped ones, so the inputs that name them are computed through them.
vexo::MemoryRateFiles& Rates() {
  static vexo::MemoryRateFiles rates = [] {
    vexo::MemoryRateFiles r;
    const char* support = VEXO_SOURCE_DIR "/support/";
    for (const char* name : {"SMALLCOM.BLK", "GSLARGE.BLK", "GSLARGE.DMD", "SEASONAL.DMD"}) {
      std::string path = std::string(support) + name, text;
      if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
      }
      r.Add(name, text);
    }
    return r;
  }();
  return rates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vexo::Project p;
  try {
    if (vexo::ReadInputDataText("FUZZ.dat", text, p) != vexo::InputDataLoadStatus::Loaded) return 0;
    vexo::LccResults r;
    vexo::ComputeLcc(p, Rates(), r);
    vexo::MemoryReportChannel summary;
    vexo::WriteLccSummary(summary, p, r);
    summary.Close();
    const std::string csv = vexo::DetailedCsv(p, r) + vexo::CashFlowCsv(p, r);
    if (csv.empty()) std::abort();  // a header row at least
  } catch (const vexo::RunError&) {
  }
  return 0;
}
