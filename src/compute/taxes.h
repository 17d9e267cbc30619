// The income-tax streams of the two tax types: depreciation (business,
// type 1), tax credits, the tax on gains from remaining and resale values
// (type 1), property taxes (types 1 and 2), and the deductions that make up
// the tax adjustments of the summary.
//
// Invariants:
//   1. Depreciation year j of the initial investment is service year j; of a
//      replacement at time t it falls at t - 1 + j (discounted over that
//      time) and is booked in year CINT(t) - 1 + j; a property tax year j of
//      a replacement falls at t + j and is booked in year CINT(t + 1) - 1 + j.
//      The first year is the rounded time, and each later one the next year:
//      rounding every t - 1 + j half to even would put 7.5 and 8.5 both in
//      year 8 and leave year 9 empty. A first year of 0 (a replacement in
//      the first half year) counts as year 1.
//   2. The tax on gains treats every item exactly once, in the group that
//      matches where its value went: an item reaching the end of the
//      service period is part of the one sale at the end of the study, an
//      item whose life ends earlier is sold at the end of its life, in year
//      CINT(time) kept within 1..ServiceYears.
//   3. The owner-occupied house (type 2) has no depreciation and no tax on
//      gains: neither its present values nor its cash flows carry one.
#pragma once

#include "compute/lcc_work.h"

namespace vexo {

/// Inputs of one depreciation schedule.
struct DeprSchedule {
  double basis = 0;            ///< V
  int years = 0;               ///< n = CINT(period)
  DeprMethod method = DeprMethod::None;
  double rateMultiplier = 0;   ///< g (declining balance)
  double salvageShare = 0;     ///< s
  double expensedShare = 0;    ///< x, deducted in the first year
  double creditReduction = 0;  ///< credit rate x CreditBasisReduction
};

/// Years of a schedule (a period may be as long as the study).
inline constexpr int kMaxDeprYears = kMaxYearTable;

/// The depreciation taken dep(1), dep(2), ... of a schedule, one year at a
/// time. The loops that book the years take each as it comes, so the
/// declining balance's chain through the amount taken runs beside their
/// rounded running sums instead of before them. `factor(j)` gives the table
/// factors of DeprMethod::FactorTable.
template <class Factor>
class DeprYearByYear {
 public:
  DeprYearByYear(const DeprSchedule& s, Factor factor);
  /// The straight-line amount of each year (the same in every year).
  double StraightLine() const { return straightLine_; }
  /// dep(j) of the next year j = 1, 2, ..., n.
  double Next();

 private:
  double NextDeclining(int j);

  DeprMethod method_;
  Factor factor_;
  int n_;
  int year_ = 0;
  double a_ = 0;  // depreciable amount
  double salvage_ = 0;
  double straightLine_ = 0;
  double expensed_ = 0;  // deducted in the first year
  double rate_ = 0;  // declining balance: g / n
  double taken_ = 0;
  bool declining_ = true;
  double after_ = 0;  // each year once the balance no longer declines
};

/// Step 5 (type 1).
void ComputeDepreciation(Project& p, LccWork& w, LccResults& r);
/// Step 6 (types 1 and 2).
void ComputeTaxCredits(Project& p, LccWork& w, LccResults& r);
/// Step 7, second half (type 1): the tax on gains of remaining and resale values.
void ComputeTaxOnGains(Project& p, LccWork& w, LccResults& r);
/// Step 9 (types 1 and 2).
void ComputePropertyTaxes(Project& p, LccWork& w, LccResults& r);
/// Step 13, between the financing totals and the total LCC: deductible
/// expenses, deductions and construction-interest saving (lcc::DeductibleOperating,
/// lcc::Deductions, lcc::ConstructionInterestSaving).
void ComputeTaxDeductions(const Project& p, const LccWork& w, LccResults& r);

/// The tax on the gain of selling at `sale` an item of basis `basis`, with
/// straight-line depreciation `straightLine` and depreciation taken `taken`
/// so far, at the ordinary rate `ordinary` and the capital-gain-part rate
/// `capital`; `gainRate` taxes a sale above the basis.
double TaxOnGain(double sale, double basis, double straightLine, double taken, double ordinary,
                 double capital, double gainRate);

template <class Factor>
DeprYearByYear<Factor>::DeprYearByYear(const DeprSchedule& s, Factor factor)
    : method_(s.method), factor_(factor), n_(s.years) {
  const double keep = 1.0 - s.creditReduction;
  a_ = keep * (1.0 - s.expensedShare) * s.basis;
  salvage_ = s.salvageShare * s.basis;
  straightLine_ = (a_ - salvage_) / n_;
  expensed_ = keep * s.basis * s.expensedShare;
  if (method_ == DeprMethod::DecliningBalance) rate_ = s.rateMultiplier / n_;
}

template <class Factor>
double DeprYearByYear<Factor>::Next() {
  const int j = ++year_;
  double d = 0;
  switch (method_) {
    case DeprMethod::StraightLine:
      d = straightLine_;
      break;
    case DeprMethod::DecliningBalance:
      d = NextDeclining(j);
      break;
    case DeprMethod::SumOfYearsDigits:
      d = (a_ - salvage_) * (n_ - j + 1) / (n_ * (n_ + 1) / 2.0);
      break;
    case DeprMethod::FactorTable:
      d = (a_ - salvage_) * factor_(j);
      break;
    default:  // None, or a code that names no method: only the expensed share
      break;
  }
  if (j == 1) d += expensed_;
  return d;
}

// Declining balance on what is left, switching to straight line over the
// remaining years when that gives more; never below the salvage.
// (A - T) / n x g and the comparison with straight line are formed with
// multiplications: the chain through T stays short.
template <class Factor>
double DeprYearByYear<Factor>::NextDeclining(int j) {
  if (!declining_) return after_;
  const double d = (a_ - taken_) * rate_;
  if (a_ - taken_ - d > salvage_) {
    if (a_ - salvage_ - taken_ > d * (n_ - j + 1)) {
      declining_ = false;
      after_ = (a_ - salvage_ - taken_) / (n_ - j + 1);
      return after_;
    }
    taken_ += d;
    return d;
  }
  declining_ = false;  // the rest to salvage; then nothing
  return a_ - salvage_ - taken_;
}

}  // namespace vexo
