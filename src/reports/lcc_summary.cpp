#include "reports/lcc_summary.h"

#include <string>

#include "reports/report_channel.h"

namespace vexo {

namespace {

const std::string kRule = " " + std::string(75, '-');

void Row(ReportChannel& out, const char* tmpl, const char* caption, double presentValue,
         const LccResults& r) {
  const double annual = presentValue * static_cast<double>(r.AnnualValueFactor);
  out.WriteWithTemplate(tmpl, {caption, presentValue, annual});
}

}  // namespace

void WriteLccSummary(ReportChannel& out, const Project& p, const LccResults& r) {
  auto cell = [&](int i, int j) { return static_cast<double>(r.LccTable(i, j)); };
  const bool taxes = p.AnalysisType == 1 || p.AnalysisType == 2;

  out.WriteLine();
  out.WriteLine();
  out.WriteLine(std::string(26, ' ') + "VEXO SUMMARY FOR " + p.AlternativeName);
  out.WriteLine(kRule);
  out.WriteLine("                                         PRESENT VALUE      ANNUAL VALUE");

  Row(out, kSummaryAddTemplate,
      p.NumLoans > 0 ? "CASH REQUIREMENTS (AS OF SERVICE DATE)"
                     : "INITIAL COST (AS OF SERVICE DATE)",
      cell(3, 7), r);
  struct Optional {
    const char* caption;
    int i, j;
  };
  static constexpr Optional kShownWhenPositive[] = {
      {"FINANCING-RELATED COSTS", 3, 9},       {"ANNUALLY RECURRING OM&R COSTS", 2, 21},
      {"NON-AN. RECURRING OM&R COSTS", 2, 22}, {"ENERGY COSTS", 2, 25},
      {"PROPERTY TAXES", 3, 4},                {"REPLACEMENT COSTS", 2, 27},
  };
  for (const Optional& o : kShownWhenPositive)
    if (cell(o.i, o.j) > 0) Row(out, kSummaryAddTemplate, o.caption, cell(o.i, o.j), r);
  if (taxes)
    Row(out, kSummarySubtractTemplate, "LESS: TAX ADJUSTMENTS",
        cell(3, 11) - cell(3, 2) + cell(3, 17), r);
  Row(out, kSummarySubtractTemplate, "LESS: REMAINING VALUE", cell(3, 1), r);
  out.WriteLine(kRule);
  if (taxes) {
    Row(out, kSummaryAddTemplate, "TOTAL LCC (WITHOUT TAX ADJUSTMENTS)", cell(3, 12), r);
    Row(out, kSummaryAddTemplate, "TOTAL LCC (WITH TAX ADJUSTMENTS)", cell(3, 15), r);
  } else {
    Row(out, kSummaryAddTemplate, "TOTAL LCC", cell(3, 12), r);
  }
}

}  // namespace vexo
