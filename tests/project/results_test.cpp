// The result table read by cell: a cell outside 1..3 x 1..27 (a bad row or
// column in a walk over the table) is a RunError naming it, and the cells
// are distinct places in row-major order, the order the LCC output file
// writes them in. And the sizing of the results for an alternative: every
// array by its shape, or only what the LCC output file carries, with
// nothing left over from an earlier alternative.
#include "project/results.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "project/project.h"

namespace vexo {
namespace {

TEST(LccResultTable, EveryCellIsItsOwnPlaceAndOutsideIsARunError) {
  LccResultTable t;
  for (int i = 1; i <= kLccRows; ++i)
    for (int j = 1; j <= kLccColumns; ++j) t[{i, j}] = static_cast<Single>(100 * i + j);
  EXPECT_EQ(t[lcc::EscalatedInitialCost], 101);
  EXPECT_EQ(t[lcc::ReplacementPV], 227);
  EXPECT_EQ(t[lcc::TotalLcc], 315);
  try {
    t[{4, 1}] = 0;
    ADD_FAILURE();
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message(), "index out of range: LccTable cell (4,1) outside (1..3, 1..27)");
  }
  const LccCell outside[] = {{0, 1}, {1, 0}, {1, 28}, {-1, -1}};
  for (LccCell c : outside) EXPECT_THROW(t[c], RunError) << c.row << "," << c.column;
  t.Clear();
  EXPECT_EQ(t, LccResultTable());
}

// Two components, 2.5 planning/construction years (PCYears 3) and 20.5
// service years (ServiceYears 21), type 1 (4 replacements).
Project Alternative() {
  Project p;
  p.AnalysisType = AnalysisType::BusinessTax;
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  ClearProject(p);
  p.BaseDate = 2000;
  p.PCPeriodYears = 2.5f;
  p.StudyPeriodYears = 23;
  p.NumComponents = 2;
  DerivePeriods(p);
  return p;
}

template <class T, int R>
bool Bounds(const Table<T, R>& t, std::initializer_list<int> lohi) {
  auto b = lohi.begin();
  for (int d = 0; d < R; ++d, b += 2)
    if (t.Lo(d) != b[0] || t.Hi(d) != b[1]) return false;
  return true;
}

TEST(LccResults, SizeForGivesEveryShapeItsBoundsAndClearsAnEarlierAlternative) {
  const Project p = Alternative();
  LccResults r;
  // What a larger alternative left.
  Project big = Alternative();
  big.PCPeriodYears = 5;
  big.StudyPeriodYears = 60;
  big.NumComponents = 6;
  DerivePeriods(big);
  r.SizeFor(big);
  r.LccTable[lcc::TotalLcc] = 1;
  r.TotalAfterTax = 1;
  r.YearInterest(21) = 1;
  r.ReplacementDepreciation(6, 4, 55) = 1;

  r.SizeFor(p);
  EXPECT_EQ(r.LccTable, LccResultTable());
  EXPECT_EQ(r.TotalAfterTax, 0);
  EXPECT_TRUE(Bounds(r.ComponentPayment, {0, 2, 0, 4}));
  EXPECT_TRUE(Bounds(r.PCYearPayments, {Pyp::All, Pyp::Equity, 0, 4}));
  EXPECT_TRUE(Bounds(r.PCNetCashFlow, {1, 4}));
  EXPECT_TRUE(Bounds(r.ServiceNetCashFlow, {1, 21}));
  EXPECT_TRUE(Bounds(r.ResaleValue, {0, 2}));
  EXPECT_TRUE(Bounds(r.ReplacementHasDepreciation, {0, 2, 0, 4}));
  EXPECT_TRUE(Bounds(r.PCYearInitialCost, {0, 4}));
  EXPECT_TRUE(Bounds(r.PCCashFlowAfterTax, {1, 4}));
  EXPECT_TRUE(Bounds(r.YearInterest, {1, 21}));
  EXPECT_TRUE(Bounds(r.ComponentDepreciation, {0, 2, 1, 21}));
  EXPECT_TRUE(Bounds(r.ReplacementDepreciation, {0, 2, 0, 4, 1, 21}));
  EXPECT_EQ(r.YearInterest(21), 0);

  // The loader's sizing: what the file carries, and nothing else, even in a
  // record that held a computation.
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  EXPECT_TRUE(Bounds(r.ComponentPayment, {0, 2, 0, 4}));
  EXPECT_TRUE(Bounds(r.ServiceNetCashFlow, {1, 21}));
  EXPECT_THROW(r.YearInterest(1), RunError);
  EXPECT_THROW(r.ReplacementDepreciation(0, 0, 1), RunError);
  EXPECT_THROW(r.PCYearInitialCost(0), RunError);
}

}  // namespace
}  // namespace vexo
