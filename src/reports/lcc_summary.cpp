#include "reports/lcc_summary.h"

#include <string>

#include "base/number_text.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

const std::string kRule = " " + std::string(75, '-');

void Row(ReportChannel& out, const char* tmpl, const char* caption, double presentValue,
         const LccResults& r) {
  // The factor as the LCC output file stores it, as the detailed report
  // reads it.
  const double annual = presentValue * static_cast<double>(AsStoredNumber(r.AnnualValueFactor));
  out.WriteWithTemplate(tmpl, {caption, presentValue, annual});
}

}  // namespace

void WriteLccSummary(ReportChannel& out, const Project& p, const LccResults& r) {
  // The figures the LCC output file of this computation holds, so that the
  // summary and the detailed report print the same.
  auto cell = [&r](LccCell c) { return static_cast<double>(AsStoredNumber(r.LccTable[c])); };
  const bool taxes = HasTaxes(p.AnalysisType);

  out.WriteLine();
  out.WriteLine();
  out.WriteLine(std::string(26, ' ') + "VEXO SUMMARY FOR " + p.AlternativeName);
  out.WriteLine(kRule);
  out.WriteLine("                                           PRESENT VALUE      ANNUAL VALUE");

  Row(out, kSummaryAddTemplate,
      p.NumLoans > 0 ? "CASH REQUIREMENTS (AS OF SERVICE DATE)"
                     : "INITIAL COST (AS OF SERVICE DATE)",
      cell(lcc::InitialCost), r);
  struct Optional {
    const char* caption;
    LccCell cell;
  };
  static constexpr Optional kShownWhenPositive[] = {
      {"FINANCING-RELATED COSTS", lcc::FinancingCosts},
      {"ANNUALLY RECURRING OM&R COSTS", lcc::AnnualOMRPV},
      {"NON-AN. RECURRING OM&R COSTS", lcc::NonAnnualOMRPV},
      {"ENERGY COSTS", lcc::EnergyPV},
      {"PROPERTY TAXES", lcc::PropertyTaxes},
      {"REPLACEMENT COSTS", lcc::ReplacementPV},
  };
  for (const Optional& o : kShownWhenPositive)
    if (cell(o.cell) > 0) Row(out, kSummaryAddTemplate, o.caption, cell(o.cell), r);
  if (taxes)
    Row(out, kSummarySubtractTemplate, "LESS: TAX ADJUSTMENTS",
        cell(lcc::ConstructionInterestSaving) - cell(lcc::GainTax) + cell(lcc::TaxSavings), r);
  Row(out, kSummarySubtractTemplate, "LESS: REMAINING VALUE", cell(lcc::RemainingValue), r);
  out.WriteLine(kRule);
  if (taxes) {
    Row(out, kSummaryAddTemplate, "TOTAL LCC (WITHOUT TAX ADJUSTMENTS)",
        cell(lcc::TotalLccBeforeTax), r);
    Row(out, kSummaryAddTemplate, "TOTAL LCC (WITH TAX ADJUSTMENTS)", cell(lcc::TotalLcc), r);
  } else {
    Row(out, kSummaryAddTemplate, "TOTAL LCC", cell(lcc::TotalLccBeforeTax), r);
  }
}

}  // namespace vexo
