#include "compute/compute_lcc.h"

#include <cmath>

#include "base/number_text.h"
#include "base/run_error.h"
#include "compute/capital_streams.h"
#include "compute/cash_flows.h"
#include "compute/energy_costs.h"
#include "compute/financing.h"
#include "compute/lcc_work.h"
#include "compute/taxes.h"

namespace vexo {

namespace {

// Tests derived values, so DerivePeriods must have run. An error leaves by exception before the
// results are sized.
void CheckPeriods(const Project& p) {
  if (p.PCPeriodYears < 0)
    throw RunError("the planning/construction period must not be negative, got " +
                   NumberText(p.PCPeriodYears));
  if (p.StudyYears > kMaxStudyYears)
    throw RunError("the study period must be at most 99 years, got " +
                   NumberText(p.StudyPeriodYears));
  // At least one service year is required because the later steps index service years from 1 and
  // book the service-date cash in the first one.
  if (p.ServiceYears < 1)
    throw RunError("the study period (" + NumberText(p.StudyPeriodYears) +
                   " years) must end after the planning/construction period (" +
                   NumberText(p.PCPeriodYears) + " years)");
}

// Zeroes the elements of a record table that the computation fills.
template <class T>
void ClearElements(T& table, int first, int last) {
  // Covers all rows of the table, not just the component records in use. The column limit lets a
  // table with fewer columns than the range be cleared as far as it goes.
  for (int r = table.Lo(0); r <= table.Hi(0); ++r)
    for (int k = first; k <= last && k <= table.Hi(1); ++k) table(r, k) = 0;
}

// Step "preparing": derived values, result arrays sized for this
// alternative and all zero, computed record elements cleared.
void Prepare(Project& p, LccResults& r) {
  DerivePeriods(p);
  CheckPeriods(p);
  r.SizeFor(p);

  // Computed elements of the record.
  const int pcYears = p.PCYears;
  const int maxRepl = p.ReplacementData.Hi(1);
  ClearElements(p.ComponentData, Cd::TaxedYears, Cd::EscalatedInitialCost);
  ClearElements(p.ComponentData, Cd::UnusedComputed, Cd::PropertyTaxPV);
  for (int c = 0; c <= p.ReplacementData.Hi(0); ++c)
    for (int i = 0; i <= maxRepl; ++i) {
      const RowRef<Single> computed = Row(p.ReplacementData, c, i);  // one lookup, not three
      for (int k = Rd::EscalatedCost; k <= Rd::TotalRemainingPV; ++k) computed[k] = 0;
    }
  ClearElements(p.OMRData, Omr::AnnualPV, Omr::AnnualPV);
  ClearElements(p.OMRData, Omr::NonAnnualEscalationRate, Omr::NonAnnualPV);
  ClearElements(p.LoanData, Ld::PaymentFactor, Ld::kLast);
  ClearElements(p.EnergyData, Ed::PresentValue, Ed::PresentValue);
  // The temporary financing table holds a row per planning/construction
  // year; the loan terms in row 1 are kept when it grows.
  if (p.TempFinancing.Hi(0) < pcYears || p.TempFinancing.Hi(1) < Tf::kLast) {
    const auto old = p.TempFinancing;
    p.TempFinancing.Resize(0, std::max(1, pcYears), 0, Tf::kLast);
    for (int t = old.Lo(0); t <= old.Hi(0); ++t)
      for (int k = old.Lo(1); k <= old.Hi(1) && k <= Tf::kLast; ++k)
        p.TempFinancing(t, k) = old(t, k);
  }
  ClearElements(p.TempFinancing, Tf::Draw, Tf::kLast);

  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c)
    p.OMRData(c, Omr::NonAnnualEscalationRate) = p.OMRData(c, Omr::OMREscalationRate);
}

// Step 11: the cells a type must not have.
void ZeroByAnalysisType(const Project& p, LccResults& r) {
  // The business type matches neither branch and keeps all its cells. Zeroing must precede
  // CategoryTotals, which adds these cells without asking for the type.
  if (p.AnalysisType == AnalysisType::OwnerOccupiedHouse) {
    for (LccCell c : {lcc::DepreciationPV, lcc::ReplacementDepreciationPV,
                      lcc::RemainingValueGainTaxPV, lcc::ResaleGainTaxPV})
      r.LccTable[c] = 0;
  } else if (p.AnalysisType == AnalysisType::General) {
    for (LccCell c : {lcc::DepreciationPV, lcc::ReplacementDepreciationPV, lcc::TaxCreditPV,
                      lcc::ReplacementTaxCreditPV, lcc::RemainingValueGainTaxPV,
                      lcc::ResaleGainTaxPV, lcc::PropertyTaxPV, lcc::ReplacementPropertyTaxPV})
      r.LccTable[c] = 0;
  }
}

// Step 12: service-period present values to the base date.
void ShiftToBaseDate(Project& p, const TimeBase& tb, LccResults& r) {
  // With no planning/construction period the service date is the base date and the divisor would
  // be 1.
  if (tb.PCPeriodYears == 0) return;
  // With a DiscountBase of 1.05 and a two-year period the divisor is 1.1025, so 1,000 at the
  // service date becomes about 907 at the base date.
  const double divisor = std::pow(tb.DiscountBase, tb.PCPeriodYears);
  auto shift = [divisor](Single& cell) { cell = ToSingle(cell / divisor); };
  for (int j = lcc::kFirstShiftedColumn; j <= kLccColumns; ++j)
    shift(r.LccTable[{lcc::kShiftedRow, j}]);
  shift(r.LccTable[lcc::InitialRemainingValue]);
  shift(r.LccTable[lcc::ReplacementRemainingValue]);
  // The cells per component and energy use get the same divisor as the table, so the detail still
  // adds up to the totals. Running this function twice would discount them twice.
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    shift(p.ComponentData(c, Cd::RemainingValuePV));
    shift(p.ComponentData(c, Cd::PropertyTaxPV));
    shift(p.OMRData(c, Omr::AnnualPV));
    shift(p.OMRData(c, Omr::NonAnnualPV));
    shift(p.ReplacementData(c, Rd::Totals, Rd::TotalPV));
    shift(p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV));
  }
  for (int e = 1; e <= p.NumEnergyUses; ++e) shift(p.EnergyData(e, Ed::PresentValue));
}

// Step 13.
void CategoryTotals(const Project& p, const LccWork& w, LccResults& r) {
  auto& t = r.LccTable;
  // Reads a cell as double, so a sum is rounded once, when it is stored.
  auto c = [&t](LccCell cell) { return static_cast<double>(t[cell]); };
  t[lcc::RemainingValue] = ToSingle(c(lcc::RemainingValuePV) + c(lcc::ResaleValuePV));
  t[lcc::GainTax] = ToSingle(c(lcc::RemainingValueGainTaxPV) + c(lcc::ResaleGainTaxPV));
  t[lcc::PropertyTaxes] = ToSingle(c(lcc::PropertyTaxPV) + c(lcc::ReplacementPropertyTaxPV));
  t[lcc::OMR] = ToSingle(c(lcc::AnnualOMRPV) + c(lcc::NonAnnualOMRPV));
  t[lcc::InitialCost] =
      ToSingle(c(lcc::PCEquityPaymentsPV) + c(lcc::TempLoanFeesPV) + c(lcc::TempLoanInterestPV) +
               c(lcc::ServiceDateCashPV) + c(lcc::LoanFeesPV));
  t[lcc::InterestYearEnd] = t[lcc::LoanInterestYearEndPV];
  t[lcc::FinancingCosts] = ToSingle(c(lcc::LoanInterestPV) + c(lcc::LoanPrincipalPV));
  // Must come before the tax savings below, which read the Deductions cell.
  ComputeTaxDeductions(p, w, r);
  t[lcc::TotalLccBeforeTax] =
      ToSingle(c(lcc::InitialCost) + c(lcc::FinancingCosts) + c(lcc::PropertyTaxes) + c(lcc::OMR) +
               c(lcc::EnergyPV) + (c(lcc::ReplacementPV) - c(lcc::RemainingValue)));
  // Deductions save tax only at the combined rate, credits in full: deductions of 10,000 at 0.3
  // and credits of 500 save 3,500.
  t[lcc::TaxSavings] = ToSingle(c(lcc::Deductions) * p.TaxParams.CombinedIncomeTaxRate +
                                c(lcc::TaxCreditPV) + c(lcc::ReplacementTaxCreditPV));
  // Uses the rounded totals stored above. The construction interest saving is taken off separately
  // because it is not part of TaxSavings.
  t[lcc::TotalLcc] = ToSingle(c(lcc::TotalLccBeforeTax) - c(lcc::TaxSavings) -
                              c(lcc::ConstructionInterestSaving) + c(lcc::GainTax));
  t[lcc::ReplacementCosts] = t[lcc::ReplacementPV];
  t[lcc::EnergyCosts] = t[lcc::EnergyPV];
}

// Step 14: the capital recovery factor over the whole study period.
Single AnnualValueFactorOf(const Project& p) {
  const double d = p.DiscountRate;
  const double n = p.StudyYears;
  // At a zero rate the general formula would be 0 / 0; its limit is an equal share for each year.
  if (d == 0) return ToSingle(1.0 / n);
  const double grown = std::pow(1.0 + d, n);
  // For d = 0.05 and n = 20, grown is about 2.6533 and the factor 0.05 * 2.6533 / 1.6533, about
  // 0.0802.
  return ToSingle(d * grown / (grown - 1.0));
}

}  // namespace

void ComputeLcc(Project& p, RateFileSource& rates, LccResults& r) {
  Prepare(p, r);
  // Built after Prepare because it takes its data from the project, whose derived periods are set
  // there.
  LccWork w(p);
  const bool business = p.AnalysisType == AnalysisType::BusinessTax;
  const bool taxed = HasTaxes(p.AnalysisType);

  ComputeInitialInvestment(p, w, r);                        // 1
  ComputeReplacements(p, w, r);                             // 2
  if (p.PCPeriodYears != 0) ComputeTemporaryLoan(p, w, r);  // 3
  ComputePermanentLoans(p, w, r);                           // 4
  if (business) ComputeDepreciation(p, w, r);               // 5
  if (taxed) ComputeTaxCredits(p, w, r);                    // 6
  ComputeRemainingValues(p, w, r);                          // 7
  if (business) ComputeTaxOnGains(p, w, r);
  ComputeOMR(p, w, r);                           // 8
  if (taxed) ComputePropertyTaxes(p, w, r);      // 9
  ComputeEnergy(p, rates, w, r);                 // 10
  ZeroByAnalysisType(p, r);                      // 11
  // Has to stand between the streams, which discount to the service date, and the category totals,
  // which must add values of one date.
  ShiftToBaseDate(p, w.time, r);                 // 12
  CategoryTotals(p, w, r);                       // 13
  r.AnnualValueFactor = AnnualValueFactorOf(p);  // 14
  ComputeCashFlows(p, w, r);                     // 15
}

}  // namespace vexo
