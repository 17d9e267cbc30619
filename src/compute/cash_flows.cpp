#include "compute/cash_flows.h"

namespace vexo {

namespace {

// The service-year arrays, each a row of 1..ServiceYears whose range is
// checked once, here.
struct ServiceYearRows {
  // The rows refer to the arrays inside r, so a value written through them lands in the results.
  // Build this only after the arrays have their size for the current alternative, and do not
  // resize them while it is in use.
  ServiceYearRows(LccResults& r, int sy)
      : years(sy),
        YearServiceDateCash(Row(r.YearServiceDateCash).Range(1, sy)),
        YearReplacementCost(Row(r.YearReplacementCost).Range(1, sy)),
        YearLoanPrincipal(Row(r.YearLoanPrincipal).Range(1, sy)),
        YearRemainingValue(Row(r.YearRemainingValue).Range(1, sy)),
        YearCapitalNet(Row(r.YearCapitalNet).Range(1, sy)),
        YearAnnualOMR(Row(r.YearAnnualOMR).Range(1, sy)),
        YearNonAnnualOMR(Row(r.YearNonAnnualOMR).Range(1, sy)),
        YearEnergyCost(Row(r.YearEnergyCost).Range(1, sy)),
        YearPropertyTax(Row(r.YearPropertyTax).Range(1, sy)),
        YearOperatingTotal(Row(r.YearOperatingTotal).Range(1, sy)),
        YearInterest(Row(r.YearInterest).Range(1, sy)),
        BeforeTaxCashFlow(Row(r.BeforeTaxCashFlow).Range(1, sy)),
        YearOperatingTaxSaving(Row(r.YearOperatingTaxSaving).Range(1, sy)),
        YearInterestTaxSaving(Row(r.YearInterestTaxSaving).Range(1, sy)),
        YearDepreciationTaxSaving(Row(r.YearDepreciationTaxSaving).Range(1, sy)),
        YearCapitalNetAfterTax(Row(r.YearCapitalNetAfterTax).Range(1, sy)),
        AfterTaxCashFlow(Row(r.AfterTaxCashFlow).Range(1, sy)),
        YearDeductibleFinancing(Row(r.YearDeductibleFinancing).Range(1, sy)),
        YearDepreciation(Row(r.YearDepreciation).Range(1, sy)),
        YearTaxCredit(Row(r.YearTaxCredit).Range(1, sy)),
        YearTaxOnGains(Row(r.YearTaxOnGains).Range(1, sy)),
        ServiceNetCashFlow(Row(r.ServiceNetCashFlow).Range(1, sy)) {}

  // Upper bound of the loops over service years; it equals the range given to each row, so an
  // index from 1 to years fits them all.
  int years;
  RowRange<Single> YearServiceDateCash, YearReplacementCost, YearLoanPrincipal, YearRemainingValue,
      YearCapitalNet, YearAnnualOMR, YearNonAnnualOMR, YearEnergyCost, YearPropertyTax,
      YearOperatingTotal, YearInterest, BeforeTaxCashFlow, YearOperatingTaxSaving,
      YearInterestTaxSaving, YearDepreciationTaxSaving, YearCapitalNetAfterTax, AfterTaxCashFlow,
      YearDeductibleFinancing, YearDepreciation, YearTaxCredit, YearTaxOnGains, ServiceNetCashFlow;
};

// The service years' totals, kept out of the result record (in registers,
// as far as they go round) over the loop of the service years and stored
// when the loop ends.
struct ServiceYearTotals {
  explicit ServiceYearTotals(LccResults& r)
      : propertyTax(r.TotalPropertyTax),
        replacementCost(r.TotalReplacementCost),
        remainingValue(r.TotalRemainingValue),
        loanPrincipal(r.TotalLoanPrincipal),
        capitalNet(r.TotalCapitalNet),
        financingCost(r.TotalFinancingCost),
        capitalAfterTax(r.TotalCapitalAfterTax),
        operatingAfterTax(r.TotalOperatingAfterTax),
        financingAfterTax(r.TotalFinancingAfterTax),
        afterTax(r.TotalAfterTax) {}

  RunningCell propertyTax, replacementCost, remainingValue, loanPrincipal, capitalNet,
      financingCost, capitalAfterTax, operatingAfterTax, financingAfterTax, afterTax;
};

// --- The steps, in the order ComputeCashFlows runs them. Those of a
// service year v run together, year by year: the totals are independent
// chains of rounded additions, and one loop lets their latencies overlap.

// The planning/construction years' equity and financing costs into the
// totals.
void SumPlanningYears(const Project& p, int pcYears, LccResults& r) {
  for (int t = 1; t <= pcYears; ++t) {
    // The same equity payment counts in two totals, net capital and initial cash. Fees and
    // interest go only to the financing total.
    AddTo(r.TotalCapitalNet, r.PCYearPayments(Pyp::Equity, t));
    AddTo(r.TotalFinancingCost, p.TempFinancing(t, Tf::FeePlusInterest));
    AddTo(r.TotalInitialCash, r.PCYearPayments(Pyp::Equity, t));
  }
}

// The cash and the loan fees paid at the service date, in the first service
// year.
void BookServiceDate(const ServiceYearRows& y, LccResults& r) {
  // Must run before SumBeforeTax, which reads this cell and the first year's interest to form the
  // first year's flow.
  y.YearServiceDateCash[1] = r.LccTable[lcc::ServiceDateCash];
  // Added, not assigned, because the first year's loan interest shares this cell.
  AddTo(y.YearInterest[1], r.LccTable[lcc::LoanFees]);
  // Only the initial cash total is raised here. The net capital total receives the same cash
  // through YearCapitalNet[1], so adding it here too would count it twice.
  AddTo(r.TotalInitialCash, y.YearServiceDateCash[1]);
}

// Type 2: the tax savings of the planning/construction years' construction
// financing.
void ComputePlanningTaxSavings(const Project& p, int pcYears, LccResults& r) {
  if (p.AnalysisType != AnalysisType::OwnerOccupiedHouse) return;
  const double rate = p.TaxParams.CombinedIncomeTaxRate;
  for (int t = 1; t <= pcYears + 1; ++t)
    r.PCFinancingTaxSaving(t) =
        ToSingle(r.PCFinancingDeductible(t) * rate * p.MortgageDeductibleShare);
}

// Types 1 and 2: the planning/construction years after taxes, and their
// part of the after-tax totals.
void SumPlanningYearsAfterTax(const Project& p, int pcYears, LccResults& r) {
  for (int t = 1; t <= pcYears; ++t) {
    r.PCEquityCash(t) = r.PCYearPayments(Pyp::Equity, t);
    // Reads the savings from ComputeTaxSavings, so that step must come first. Equity payments
    // carry no tax effect here and pass through unchanged.
    r.PCFinancingAfterTax(t) = ToSingle(
        static_cast<double>(p.TempFinancing(t, Tf::FeePlusInterest)) - r.PCFinancingTaxSaving(t));
    r.PCCashFlowAfterTax(t) =
        ToSingle(static_cast<double>(r.PCEquityCash(t)) + r.PCFinancingAfterTax(t));
    AddTo(r.TotalCapitalAfterTax, r.PCEquityCash(t));
    AddTo(r.TotalFinancingAfterTax, r.PCFinancingAfterTax(t));
    AddTo(r.TotalAfterTax, r.PCCashFlowAfterTax(t));
  }
}

// Service year v's operating costs.
void SumOperatingCosts(const ServiceYearRows& y, int v, ServiceYearTotals& totals) {
  totals.propertyTax.Add(y.YearPropertyTax[v]);
  y.YearOperatingTotal[v] = ToSingle(static_cast<double>(y.YearEnergyCost[v]) +
                                     y.YearPropertyTax[v] + y.YearAnnualOMR[v] +
                                     y.YearNonAnnualOMR[v]);
}

// Service year v's capital and total cash flows before taxes.
void SumBeforeTax(const ServiceYearRows& y, int v, ServiceYearTotals& totals) {
  y.YearCapitalNet[v] =
      ToSingle(static_cast<double>(y.YearServiceDateCash[v]) + y.YearReplacementCost[v] +
               y.YearLoanPrincipal[v] - y.YearRemainingValue[v]);
  y.BeforeTaxCashFlow[v] = ToSingle(static_cast<double>(y.YearCapitalNet[v]) +
                                    y.YearOperatingTotal[v] + y.YearInterest[v]);
  totals.replacementCost.Add(y.YearReplacementCost[v]);
  totals.remainingValue.Add(y.YearRemainingValue[v]);
  totals.loanPrincipal.Add(y.YearLoanPrincipal[v]);
  totals.capitalNet.Add(y.YearCapitalNet[v]);
  totals.financingCost.Add(y.YearInterest[v]);
}

// Types 1 and 2: service year v's tax savings.
void ComputeTaxSavings(const Project& p, const ServiceYearRows& y, int v) {
  const double rate = p.TaxParams.CombinedIncomeTaxRate;
  if (p.AnalysisType == AnalysisType::BusinessTax) {
    y.YearOperatingTaxSaving[v] = ToSingle(y.YearOperatingTotal[v] * rate);
    y.YearDepreciationTaxSaving[v] = ToSingle(y.YearDepreciation[v] * rate);
    y.YearInterestTaxSaving[v] = ToSingle(y.YearDeductibleFinancing[v] * rate);
  } else {
    y.YearOperatingTaxSaving[v] =
        ToSingle(y.YearPropertyTax[v] * rate * p.PropertyTaxDeductibleShare);
    y.YearInterestTaxSaving[v] =
        ToSingle(y.YearDeductibleFinancing[v] * rate * p.MortgageDeductibleShare);
  }
}

// Types 1 and 2: service year v after taxes.
void SumAfterTax(const Project& p, const ServiceYearRows& y, int v, ServiceYearTotals& totals) {
  double capital =
      static_cast<double>(y.YearCapitalNet[v]) - y.YearTaxCredit[v] + y.YearTaxOnGains[v];
  if (p.AnalysisType == AnalysisType::BusinessTax) capital -= y.YearDepreciationTaxSaving[v];
  y.YearCapitalNetAfterTax[v] = ToSingle(capital);
  const double operating =
      static_cast<double>(y.YearOperatingTotal[v]) - y.YearOperatingTaxSaving[v];
  const double financing = static_cast<double>(y.YearInterest[v]) - y.YearInterestTaxSaving[v];
  y.AfterTaxCashFlow[v] = ToSingle(operating + y.YearCapitalNetAfterTax[v] + financing);
  totals.capitalAfterTax.Add(y.YearCapitalNetAfterTax[v]);
  totals.operatingAfterTax.Add(operating);
  totals.financingAfterTax.Add(financing);
  totals.afterTax.Add(y.AfterTaxCashFlow[v]);
}

// The two net cash-flow lists of the LCC output file (invariant 4).
void ListNetCashFlows(const Project& p, const ServiceYearRows& y, int pcYears, bool taxed,
                      LccResults& r) {
  for (int t = 1; t <= pcYears; ++t)
    r.PCNetCashFlow(t) = taxed ? r.PCCashFlowAfterTax(t)
                               : ToSingle(static_cast<double>(r.PCYearPayments(Pyp::Equity, t)) +
                                          p.TempFinancing(t, Tf::FeePlusInterest));
  // Has an entry of its own even when there are no planning/construction years; it is then entry
  // 1.
  r.PCNetCashFlow(pcYears + 1) = r.LccTable[lcc::ServiceDateCash];
  for (int v = 1; v <= y.years; ++v) {
    double net = taxed ? y.AfterTaxCashFlow[v] : y.BeforeTaxCashFlow[v];
    // The first year's flow contains the service-date cash through its net capital, both before
    // and after taxes. Taking it out here makes the two lists together count it once: a flow of
    // 12,000 with 10,000 paid at the service date is listed as 2,000.
    if (v == 1) net -= r.LccTable[lcc::ServiceDateCash];
    y.ServiceNetCashFlow[v] = ToSingle(net);
  }
}

}  // namespace

void ComputeCashFlows(const Project& p, const LccWork& w, LccResults& r) {
  const int pcYears = w.time.PCYears;
  const ServiceYearRows years(r, w.time.ServiceYears);
  const bool taxed = HasTaxes(p.AnalysisType);
  SumPlanningYears(p, pcYears, r);
  BookServiceDate(years, r);
  if (taxed) {
    ComputePlanningTaxSavings(p, pcYears, r);
    SumPlanningYearsAfterTax(p, pcYears, r);
  }
  {
    ServiceYearTotals totals(r);
    for (int v = 1; v <= years.years; ++v) {
      SumOperatingCosts(years, v, totals);
      SumBeforeTax(years, v, totals);
      if (taxed) {
        ComputeTaxSavings(p, years, v);
        SumAfterTax(p, years, v, totals);
      }
    }
  }
  r.TotalOperating = ToSingle(static_cast<double>(r.TotalPropertyTax) + r.TotalAnnualOMR +
                              r.TotalNonAnnualOMR + r.TotalEnergy);
  r.TotalCashFlow =
      ToSingle(static_cast<double>(r.TotalCapitalNet) + r.TotalOperating + r.TotalFinancingCost);
  ListNetCashFlows(p, years, pcYears, taxed, r);
}

}  // namespace vexo
