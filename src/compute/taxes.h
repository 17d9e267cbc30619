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

#include <array>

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
using DeprYears = std::array<double, kMaxDeprYears + 1>;

/// The depreciation taken dep(1..n) of a schedule; returns the straight-line
/// amount of each year (the same in every year). `factor(j)` gives the
/// table factors of DeprMethod::FactorTable.
template <class Factor>
double BuildDeprSchedule(const DeprSchedule& s, Factor factor, DeprYears& dep);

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
double BuildDeprSchedule(const DeprSchedule& s, Factor factor, DeprYears& dep) {
  const int n = s.years;
  const double keep = 1.0 - s.creditReduction;
  const double a = keep * (1.0 - s.expensedShare) * s.basis;  // depreciable amount
  const double salvage = s.salvageShare * s.basis;
  const double straightLine = (a - salvage) / n;
  for (int j = 1; j <= n; ++j) dep[static_cast<size_t>(j)] = 0;
  switch (s.method) {
    case DeprMethod::StraightLine:
      for (int j = 1; j <= n; ++j) dep[static_cast<size_t>(j)] = straightLine;
      break;
    case DeprMethod::DecliningBalance: {
      // Declining balance on what is left, switching to straight line over
      // the remaining years when that gives more; never below the salvage.
      // (A - T) / n x g and the comparison with straight line are formed
      // with multiplications: the chain through T stays short.
      const double rate = s.rateMultiplier / n;
      double taken = 0;
      for (int j = 1; j <= n; ++j) {
        const double d = (a - taken) * rate;
        if (a - taken - d > salvage) {
          if (a - salvage - taken > d * (n - j + 1)) {
            const double straight = (a - salvage - taken) / (n - j + 1);
            for (int k = j; k <= n; ++k) dep[static_cast<size_t>(k)] = straight;
            break;
          }
          dep[static_cast<size_t>(j)] = d;
          taken += d;
        } else {
          dep[static_cast<size_t>(j)] = a - salvage - taken;  // the rest to salvage; then nothing
          break;
        }
      }
      break;
    }
    case DeprMethod::SumOfYearsDigits: {
      const double digits = n * (n + 1) / 2.0;
      for (int j = 1; j <= n; ++j)
        dep[static_cast<size_t>(j)] = (a - salvage) * (n - j + 1) / digits;
      break;
    }
    case DeprMethod::FactorTable:
      for (int j = 1; j <= n; ++j) dep[static_cast<size_t>(j)] = (a - salvage) * factor(j);
      break;
    default:  // None, or a code that names no method: only the expensed share
      break;
  }
  if (n >= 1) dep[1] += keep * s.basis * s.expensedShare;
  return straightLine;
}

}  // namespace vexo
