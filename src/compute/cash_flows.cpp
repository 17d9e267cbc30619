#include "compute/cash_flows.h"

namespace vexo {

void ComputeCashFlows(const Project& p, const LccWork& w, LccResults& r) {
  const int sy = w.time.ServiceYears;
  const int pcYears = w.time.PCYears;
  const auto& tf = p.TempFinancing;

  // 1. Operating costs.
  for (int v = 1; v <= sy; ++v) {
    AddTo(r.TotalPropertyTax, r.YearPropertyTax(v));
    r.YearOperatingTotal(v) =
        ToSingle(static_cast<double>(r.YearEnergyCost(v)) + r.YearPropertyTax(v) +
                 r.YearAnnualOMR(v) + r.YearNonAnnualOMR(v));
  }
  r.TotalOperating = ToSingle(static_cast<double>(r.TotalPropertyTax) + r.TotalAnnualOMR +
                              r.TotalNonAnnualOMR + r.TotalEnergy);

  // 2. Planning/construction years.
  for (int t = 1; t <= pcYears; ++t) {
    AddTo(r.TotalCapitalNet, r.PCYearPayments(2, t));
    AddTo(r.TotalFinancingCost, tf(t, Tf::FeePlusInterest));
    AddTo(r.TotalInitialCash, r.PCYearPayments(2, t));
  }

  // 3. The service date.
  r.YearServiceDateCash(1) = r.LccTable(1, 6);
  AddTo(r.YearInterest(1), r.LccTable(1, 8));
  AddTo(r.TotalInitialCash, r.YearServiceDateCash(1));

  // 4. Service years before taxes.
  for (int v = 1; v <= sy; ++v) {
    r.YearCapitalNet(v) =
        ToSingle(static_cast<double>(r.YearServiceDateCash(v)) + r.YearReplacementCost(v) +
                 r.YearLoanPrincipal(v) - r.YearRemainingValue(v));
    r.BeforeTaxCashFlow(v) = ToSingle(static_cast<double>(r.YearCapitalNet(v)) +
                                      r.YearOperatingTotal(v) + r.YearInterest(v));
    AddTo(r.TotalReplacementCost, r.YearReplacementCost(v));
    AddTo(r.TotalRemainingValue, r.YearRemainingValue(v));
    AddTo(r.TotalLoanPrincipal, r.YearLoanPrincipal(v));
    AddTo(r.TotalCapitalNet, r.YearCapitalNet(v));
    AddTo(r.TotalFinancingCost, r.YearInterest(v));
  }
  r.TotalCashFlow = ToSingle(static_cast<double>(r.TotalCapitalNet) + r.TotalOperating +
                             r.TotalFinancingCost);

  // 5. After taxes (types 1 and 2).
  const int type = p.AnalysisType;
  const bool taxed = type == 1 || type == 2;
  if (taxed) {
    const double rate = p.TaxParams.CombinedIncomeTaxRate;
    if (type == 2)
      for (int t = 1; t <= pcYears + 1; ++t)
        r.PCFinancingTaxSaving(t) =
            ToSingle(r.PCFinancingDeductible(t) * rate * p.MortgageDeductibleShare);
    for (int v = 1; v <= sy; ++v) {
      if (type == 1) {
        r.YearOperatingTaxSaving(v) = ToSingle(r.YearOperatingTotal(v) * rate);
        r.YearDepreciationTaxSaving(v) = ToSingle(r.YearDepreciation(v) * rate);
        r.YearInterestTaxSaving(v) = ToSingle(r.YearDeductibleFinancing(v) * rate);
      } else {
        r.YearOperatingTaxSaving(v) =
            ToSingle(r.YearPropertyTax(v) * rate * p.PropertyTaxDeductibleShare);
        r.YearInterestTaxSaving(v) =
            ToSingle(r.YearDeductibleFinancing(v) * rate * p.MortgageDeductibleShare);
      }
    }
    for (int t = 1; t <= pcYears; ++t) {
      r.PCEquityCash(t) = r.PCYearPayments(2, t);
      r.PCFinancingAfterTax(t) =
          ToSingle(static_cast<double>(tf(t, Tf::FeePlusInterest)) - r.PCFinancingTaxSaving(t));
      r.PCCashFlowAfterTax(t) =
          ToSingle(static_cast<double>(r.PCEquityCash(t)) + r.PCFinancingAfterTax(t));
      AddTo(r.TotalCapitalAfterTax, r.PCEquityCash(t));
      AddTo(r.TotalFinancingAfterTax, r.PCFinancingAfterTax(t));
      AddTo(r.TotalAfterTax, r.PCCashFlowAfterTax(t));
    }
    for (int v = 1; v <= sy; ++v) {
      double capital = static_cast<double>(r.YearCapitalNet(v)) - r.YearTaxCredit(v) +
                       r.YearTaxOnGains(v);
      if (type == 1) capital -= r.YearDepreciationTaxSaving(v);
      r.YearCapitalNetAfterTax(v) = ToSingle(capital);
      const double operating = static_cast<double>(r.YearOperatingTotal(v)) - r.YearOperatingTaxSaving(v);
      const double financing = static_cast<double>(r.YearInterest(v)) - r.YearInterestTaxSaving(v);
      r.AfterTaxCashFlow(v) = ToSingle(operating + r.YearCapitalNetAfterTax(v) + financing);
      AddTo(r.TotalCapitalAfterTax, r.YearCapitalNetAfterTax(v));
      AddTo(r.TotalOperatingAfterTax, operating);
      AddTo(r.TotalFinancingAfterTax, financing);
      AddTo(r.TotalAfterTax, r.AfterTaxCashFlow(v));
    }
  }

  // The net cash flows of the LCC output file.
  for (int t = 1; t <= pcYears; ++t)
    r.PCNetCashFlow(t) = taxed ? r.PCCashFlowAfterTax(t)
                               : ToSingle(static_cast<double>(r.PCYearPayments(2, t)) +
                                          tf(t, Tf::FeePlusInterest));
  r.PCNetCashFlow(pcYears + 1) = r.LccTable(1, 6);
  for (int v = 1; v <= sy; ++v) {
    double net = taxed ? r.AfterTaxCashFlow(v) : r.BeforeTaxCashFlow(v);
    if (v == 1) net -= r.LccTable(1, 6);
    r.ServiceNetCashFlow(v) = ToSingle(net);
  }
}

}  // namespace vexo
