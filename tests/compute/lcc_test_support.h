// Small builders for the engine's tests: a project with the periods and
// rates a case needs and everything else zero, and a comparison that allows
// for the rounding of stored singles. Expected values are always computed
// in the tests themselves, from the formulas written beside each case.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/codes.h"
#include "common/memory_rate_files.h"
#include "compute/compute_lcc.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo::test {

/// A stored rate as the arithmetic sees it: the single, widened.
inline double S(double x) {
  return static_cast<double>(static_cast<float>(x));
}

/// A cleared project of `type` with its dates and discount rate; no
/// components (record 0 is the whole project), no energy, no loans.
inline Project MakeProject(int type, double study, double pc = 0, double discount = 0.05,
                           double baseDate = 2000.0) {
  Project p;
  p.AnalysisType = TypeOfCode(type);
  p.DollarBasis = HasTaxes(p.AnalysisType) ? DollarBasis::Current : DollarBasis::Constant;
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  ClearProject(p, 10);
  p.BaseDate = static_cast<float>(baseDate);
  p.StudyPeriodYears = static_cast<float>(study);
  p.PCPeriodYears = static_cast<float>(pc);
  p.DiscountRate = static_cast<float>(discount);
  p.CostPhasing(0, 1) = 1;
  DerivePeriods(p);
  return p;
}

/// The terms of permanent loan `f`, counted in NumLoans: share of the
/// initial cost, term in years, annual rate, payments per year, fee rate and
/// kind (1 level, 2 interest only, other compounding).
inline void SetLoan(Project& p, int f, double share, double term, double rate, double perYear,
                    double fee, int kind) {
  p.LoanData(f, Ld::Share) = static_cast<float>(share);
  p.LoanData(f, Ld::Term) = static_cast<float>(term);
  p.LoanData(f, Ld::Rate) = static_cast<float>(rate);
  p.LoanData(f, Ld::PaymentsPerYear) = static_cast<float>(perYear);
  p.LoanData(f, Ld::FeeRate) = static_cast<float>(fee);
  p.LoanData(f, Ld::Kind) = static_cast<float>(kind);
  if (p.NumLoans < f) p.NumLoans = f;
}

/// Computes with no rate files available.
inline LccResults Compute(Project& p) {
  MemoryRateFiles none;
  LccResults r;
  ComputeLcc(p, none, r);
  return r;
}

inline LccResults Compute(Project& p, RateFileSource& rates) {
  LccResults r;
  ComputeLcc(p, rates, r);
  return r;
}

/// A stored value against an independent double: equal to `rel` of the
/// larger magnitude (singles carry about 7 digits; sums of a hundred
/// rounded terms lose a little more).
inline ::testing::AssertionResult Near(double actual, double expected, double rel = 2e-6) {
  const double scale = std::max({1.0, std::fabs(expected), std::fabs(actual)});
  if (std::fabs(actual - expected) <= rel * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " differs from the expected " << expected << " by " << actual - expected
         << " (allowed " << rel * scale << ")";
}

}  // namespace vexo::test
