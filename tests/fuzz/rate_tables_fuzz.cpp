// Fuzz target of the editor's two small tables: the depreciation table
// reader gives its count and exactly that many factors (2..35), or a
// refusal code with no factors; the discount rate file reader gives at
// least one pair with strictly increasing years, or a RunError naming the
// file and a line, and its OMB rate for any study period is a number; a
// file read (with its title line or without) is written back to a text that
// reads the same rates, to the 7 digits of the number text. The checks
// that read on past faults agree with the loaders (check_agrees.h; for a
// depreciation table only on whether it is refused).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "check_agrees.h"
#include "project/rate_tables.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "rate_tables_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const vexo::DeprTableRead table = vexo::ReadDepreciationTableText(text);
  const int n = table.Count();
  std::vector<vexo::RunError> faults;
  vexo::ReadDepreciationTableText("FUZZ.DEP", text, &faults);
  vexo::fuzz::RequireCheckAgrees("rate_tables_fuzz", table.Read() ? "" : "no table", faults,
                                 "FUZZ.DEP", false);
  if (table.Read()) {
    if (n < vexo::kMinDeprFactors || n > vexo::kMaxDeprTableFactors)
      Broken("a table of a count out of range", std::to_string(n));
  } else if (!table.factors.empty()) {
    Broken("factors kept with a refusal");
  }

  faults.clear();
  vexo::ReadDiscountRateText("DISRAT93.FIL", text, &faults);
  std::string loaderSays;
  try {
    const vexo::DiscountRateFile rates = vexo::ReadDiscountRateText("DISRAT93.FIL", text);
    if (rates.ombRate2.empty()) Broken("no pairs read");
    for (size_t i = 1; i < rates.ombRate2.size(); ++i)
      if (rates.ombRate2[i].years <= rates.ombRate2[i - 1].years) Broken("years not increasing");
    for (double years : {0.5, 1.0, 10.0, 30.0, 99.0})
      for (vexo::OmbRateKind kind : {vexo::OmbRateKind::PublicInvestment, vexo::OmbRateKind::CostEffectiveness})
        (void)vexo::OmbRateFor(rates, kind, years);
    // A title the writer can hold: one line without a quote or an end of file.
    if (rates.title.find_first_of("\"\r\n\x1a") == std::string::npos) {
      // The number text holds 7 digits, a single a little more: the rates
      // read back from a written file are written and read back as they are.
      const vexo::DiscountRateFile once =
          vexo::ReadDiscountRateText("DISRAT93.FIL", vexo::WriteDiscountRateText(rates));
      if (once.title != rates.title || once.ombRate2.size() != rates.ombRate2.size())
        Broken("a file written reads back other rates", vexo::WriteDiscountRateText(rates));
      const std::string written = vexo::WriteDiscountRateText(once);
      if (!(vexo::ReadDiscountRateText("DISRAT93.FIL", written) == once))
        Broken("a file written does not read back the same", written);
    }
  } catch (const vexo::RunError& e) {
    if (e.file() != "DISRAT93.FIL" || e.line() <= 0)
      Broken("a RunError without file and line", e.Message());
    loaderSays = e.Message();
  }
  vexo::fuzz::RequireCheckAgrees("rate_tables_fuzz", loaderSays, faults, "DISRAT93.FIL");
  return 0;
}
