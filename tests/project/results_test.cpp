// The result table read by cell: a cell outside 1..3 x 1..27 (a bad row or
// column in a walk over the table) is a RunError naming it, and the cells
// are distinct places in row-major order, the order the LCC output file
// writes them in.
#include "project/results.h"

#include <gtest/gtest.h>

#include "base/run_error.h"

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
    EXPECT_EQ(e.Message(), "index out of range: LccTable(4,1) outside (1..3, 1..27)");
  }
  const LccCell outside[] = {{0, 1}, {1, 0}, {1, 28}, {-1, -1}};
  for (LccCell c : outside) EXPECT_THROW(t[c], RunError) << c.row << "," << c.column;
  t.Clear();
  EXPECT_EQ(t, LccResultTable());
}

}  // namespace
}  // namespace vexo
