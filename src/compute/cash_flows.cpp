#include "compute/cash_flows.h"

namespace vexo {

void ComputeCashFlows(const Project& p, const LccWork& w, LccResults& r) {
  const int sy = w.time.ServiceYears;
  const int pcYears = w.time.PCYears;
  const auto& tf = p.TempFinancing;
  // The service-year arrays, each a row of 1..ServiceYears.
  const RowRange<Single> YearServiceDateCash = Row(r.YearServiceDateCash).Range(1, sy);
  const RowRange<Single> YearReplacementCost = Row(r.YearReplacementCost).Range(1, sy);
  const RowRange<Single> YearLoanPrincipal = Row(r.YearLoanPrincipal).Range(1, sy);
  const RowRange<Single> YearRemainingValue = Row(r.YearRemainingValue).Range(1, sy);
  const RowRange<Single> YearCapitalNet = Row(r.YearCapitalNet).Range(1, sy);
  const RowRange<Single> YearAnnualOMR = Row(r.YearAnnualOMR).Range(1, sy);
  const RowRange<Single> YearNonAnnualOMR = Row(r.YearNonAnnualOMR).Range(1, sy);
  const RowRange<Single> YearEnergyCost = Row(r.YearEnergyCost).Range(1, sy);
  const RowRange<Single> YearPropertyTax = Row(r.YearPropertyTax).Range(1, sy);
  const RowRange<Single> YearOperatingTotal = Row(r.YearOperatingTotal).Range(1, sy);
  const RowRange<Single> YearInterest = Row(r.YearInterest).Range(1, sy);
  const RowRange<Single> BeforeTaxCashFlow = Row(r.BeforeTaxCashFlow).Range(1, sy);
  const RowRange<Single> YearOperatingTaxSaving = Row(r.YearOperatingTaxSaving).Range(1, sy);
  const RowRange<Single> YearInterestTaxSaving = Row(r.YearInterestTaxSaving).Range(1, sy);
  const RowRange<Single> YearDepreciationTaxSaving = Row(r.YearDepreciationTaxSaving).Range(1, sy);
  const RowRange<Single> YearCapitalNetAfterTax = Row(r.YearCapitalNetAfterTax).Range(1, sy);
  const RowRange<Single> AfterTaxCashFlow = Row(r.AfterTaxCashFlow).Range(1, sy);
  const RowRange<Single> YearDeductibleFinancing = Row(r.YearDeductibleFinancing).Range(1, sy);
  const RowRange<Single> YearDepreciation = Row(r.YearDepreciation).Range(1, sy);
  const RowRange<Single> YearTaxCredit = Row(r.YearTaxCredit).Range(1, sy);
  const RowRange<Single> YearTaxOnGains = Row(r.YearTaxOnGains).Range(1, sy);
  const RowRange<Single> ServiceNetCashFlow = Row(r.ServiceNetCashFlow).Range(1, sy);

  // 1. Operating costs.
  for (int v = 1; v <= sy; ++v) {
    AddTo(r.TotalPropertyTax, YearPropertyTax[v]);
    YearOperatingTotal[v] = ToSingle(static_cast<double>(YearEnergyCost[v]) + YearPropertyTax[v] +
                                     YearAnnualOMR[v] + YearNonAnnualOMR[v]);
  }
  r.TotalOperating = ToSingle(static_cast<double>(r.TotalPropertyTax) + r.TotalAnnualOMR +
                              r.TotalNonAnnualOMR + r.TotalEnergy);

  // 2. Planning/construction years.
  for (int t = 1; t <= pcYears; ++t) {
    AddTo(r.TotalCapitalNet, r.PCYearPayments(Pyp::Equity, t));
    AddTo(r.TotalFinancingCost, tf(t, Tf::FeePlusInterest));
    AddTo(r.TotalInitialCash, r.PCYearPayments(Pyp::Equity, t));
  }

  // 3. The service date.
  YearServiceDateCash[1] = r.LccTable[lcc::ServiceDateCash];
  AddTo(YearInterest[1], r.LccTable[lcc::LoanFees]);
  AddTo(r.TotalInitialCash, YearServiceDateCash[1]);

  // 4. Service years before taxes.
  for (int v = 1; v <= sy; ++v) {
    YearCapitalNet[v] =
        ToSingle(static_cast<double>(YearServiceDateCash[v]) + YearReplacementCost[v] +
                 YearLoanPrincipal[v] - YearRemainingValue[v]);
    BeforeTaxCashFlow[v] =
        ToSingle(static_cast<double>(YearCapitalNet[v]) + YearOperatingTotal[v] + YearInterest[v]);
    AddTo(r.TotalReplacementCost, YearReplacementCost[v]);
    AddTo(r.TotalRemainingValue, YearRemainingValue[v]);
    AddTo(r.TotalLoanPrincipal, YearLoanPrincipal[v]);
    AddTo(r.TotalCapitalNet, YearCapitalNet[v]);
    AddTo(r.TotalFinancingCost, YearInterest[v]);
  }
  r.TotalCashFlow =
      ToSingle(static_cast<double>(r.TotalCapitalNet) + r.TotalOperating + r.TotalFinancingCost);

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
        YearOperatingTaxSaving[v] = ToSingle(YearOperatingTotal[v] * rate);
        YearDepreciationTaxSaving[v] = ToSingle(YearDepreciation[v] * rate);
        YearInterestTaxSaving[v] = ToSingle(YearDeductibleFinancing[v] * rate);
      } else {
        YearOperatingTaxSaving[v] =
            ToSingle(YearPropertyTax[v] * rate * p.PropertyTaxDeductibleShare);
        YearInterestTaxSaving[v] =
            ToSingle(YearDeductibleFinancing[v] * rate * p.MortgageDeductibleShare);
      }
    }
    for (int t = 1; t <= pcYears; ++t) {
      r.PCEquityCash(t) = r.PCYearPayments(Pyp::Equity, t);
      r.PCFinancingAfterTax(t) =
          ToSingle(static_cast<double>(tf(t, Tf::FeePlusInterest)) - r.PCFinancingTaxSaving(t));
      r.PCCashFlowAfterTax(t) =
          ToSingle(static_cast<double>(r.PCEquityCash(t)) + r.PCFinancingAfterTax(t));
      AddTo(r.TotalCapitalAfterTax, r.PCEquityCash(t));
      AddTo(r.TotalFinancingAfterTax, r.PCFinancingAfterTax(t));
      AddTo(r.TotalAfterTax, r.PCCashFlowAfterTax(t));
    }
    for (int v = 1; v <= sy; ++v) {
      double capital =
          static_cast<double>(YearCapitalNet[v]) - YearTaxCredit[v] + YearTaxOnGains[v];
      if (type == 1) capital -= YearDepreciationTaxSaving[v];
      YearCapitalNetAfterTax[v] = ToSingle(capital);
      const double operating =
          static_cast<double>(YearOperatingTotal[v]) - YearOperatingTaxSaving[v];
      const double financing = static_cast<double>(YearInterest[v]) - YearInterestTaxSaving[v];
      AfterTaxCashFlow[v] = ToSingle(operating + YearCapitalNetAfterTax[v] + financing);
      AddTo(r.TotalCapitalAfterTax, YearCapitalNetAfterTax[v]);
      AddTo(r.TotalOperatingAfterTax, operating);
      AddTo(r.TotalFinancingAfterTax, financing);
      AddTo(r.TotalAfterTax, AfterTaxCashFlow[v]);
    }
  }

  // The net cash flows of the LCC output file.
  for (int t = 1; t <= pcYears; ++t)
    r.PCNetCashFlow(t) = taxed ? r.PCCashFlowAfterTax(t)
                               : ToSingle(static_cast<double>(r.PCYearPayments(Pyp::Equity, t)) +
                                          tf(t, Tf::FeePlusInterest));
  r.PCNetCashFlow(pcYears + 1) = r.LccTable[lcc::ServiceDateCash];
  for (int v = 1; v <= sy; ++v) {
    double net = taxed ? AfterTaxCashFlow[v] : BeforeTaxCashFlow[v];
    if (v == 1) net -= r.LccTable[lcc::ServiceDateCash];
    ServiceNetCashFlow[v] = ToSingle(net);
  }
}

}  // namespace vexo
