// The entry point: what it refuses (records no computation can use, with a
// message naming what is wrong), and that it leaves the record's inputs as
// they were and sizes every result for the alternative.
#include "compute/compute_lcc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/run_error.h"
#include "lcc_test_support.h"

namespace vexo {
namespace {

using test::Compute;
using test::MakeProject;

TEST(ComputeLcc, RefusesRecordsNoComputationCanUse) {
  struct Case {
    const char* why;
    const char* mentions;
    std::function<void(Project&)> spoil;
  } cases[] = {
      {"a study of more than 99 years", "99 years", [](Project& p) { p.StudyPeriodYears = 120; }},
      {"a study ending before the service date", "must end after",
       [](Project& p) {
         p.PCPeriodYears = 3;
         p.StudyPeriodYears = 3;
       }},
      {"a negative planning/construction period", "negative",
       [](Project& p) { p.PCPeriodYears = -1; }},
      {"a loan without payments", "payments per year",
       [](Project& p) {
         p.NumLoans = 1;
         p.LoanData(1, Ld::Share) = 0.5f;
         p.LoanData(1, Ld::Term) = 10;
         p.LoanData(1, Ld::Kind) = 1;
       }},
      {"a loan without a term", "term",
       [](Project& p) {
         p.NumLoans = 1;
         p.LoanData(1, Ld::Kind) = 3;
       }},
      {"a temporary loan paying interest without payments", "payments per year",
       [](Project& p) {
         p.PCPeriodYears = 1;
         p.CostPhasing(0, 1) = 1;
         p.TempLoanShare() = 0.5f;
         p.TempLoanInterestMode() = 2;
       }},
      {"a depreciation period longer than any study", "depreciation period",
       [](Project& p) {
         p.AnalysisType = AnalysisType::BusinessTax;
         p.ComponentData(0, Cd::DeprMethod) = 1;
         p.ComponentData(0, Cd::DeprPeriod) = 500;
       }},
      {"more replacements than the table holds", "ReplacementData",
       [](Project& p) { p.ComponentData(0, Cd::NumReplacements) = 20; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Project p = MakeProject(3, 20);
    p.ComponentData(0, Cd::InitialCost) = 1000;
    c.spoil(p);
    try {
      Compute(p);
      ADD_FAILURE() << "computed";
    } catch (const RunError& e) {
      EXPECT_NE(e.Message().find(c.mentions), std::string::npos) << e.Message();
    }
  }
}

TEST(ComputeLcc, KeepsTheInputsAndSizesTheResultsForTheAlternative) {
  Project p = MakeProject(1, 20.5, 2, 0.04);
  p.NumComponents = 2;
  for (int c = 1; c <= 2; ++c) {
    p.ComponentData(c, Cd::InitialCost) = 5000;
    p.CostPhasing(c, 1) = 0.5f;
    p.CostPhasing(c, 3) = 0.5f;
    p.OMRData(c, Omr::AnnualPV) = 12345;  // left by an earlier computation
  }
  const Project before = p;
  LccResults r = Compute(p);
  // Inputs as they were (the computed elements aside).
  EXPECT_EQ(p.ComponentData(1, Cd::InitialCost), before.ComponentData(1, Cd::InitialCost));
  EXPECT_EQ(p.CostPhasing, before.CostPhasing);
  EXPECT_EQ(p.StudyPeriodYears, before.StudyPeriodYears);
  EXPECT_EQ(p.OMRData(1, Omr::AnnualPV), 0);  // recomputed: no OM&R
  // Results sized for 2 components, 2 planning/construction years and 19
  // service years (18.5 rounded up).
  EXPECT_EQ(r.ComponentPayment.Hi(0), 2);
  EXPECT_EQ(r.ComponentPayment.Hi(1), 3);
  EXPECT_EQ(r.PCNetCashFlow.Hi(0), 3);
  EXPECT_EQ(r.YearInterest.Lo(0), 1);
  EXPECT_EQ(r.YearInterest.Hi(0), 19);
  EXPECT_EQ(r.ServiceNetCashFlow.Hi(0), 19);
  EXPECT_EQ(r.ReplacementDepreciation.Hi(1), p.ReplacementData.Hi(1));
}

TEST(ComputeLcc, AnInconsistentTemporaryLoanWithoutAPlanningPeriodChangesNothing) {
  // A record can carry a temporary loan share without a planning/construction
  // period; there is nothing to finance, and no basis share is added, even
  // when the depreciated components cost nothing.
  Project p = MakeProject(1, 20, 0, 0.05);
  p.TempLoanShare() = 0.5f;
  p.ComponentData(0, Cd::DeprMethod) = 1;
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  LccResults r = Compute(p);
  for (int j = 1; j <= kLccColumns; ++j)
    for (int i = 1; i <= kLccRows; ++i)
      EXPECT_TRUE(std::isfinite(r.LccTable[{i, j}])) << i << "," << j;
  EXPECT_EQ(r.LccTable[lcc::DepreciationPV], 0);
}

}  // namespace
}  // namespace vexo
