/*
 * Checks a table that has its own lower and upper bound in each dimension: an index outside them
 * throws, and Resize drops the old values.
 */
#include "base/table.h"

#include <gtest/gtest.h>

#include "base/run_error.h"

namespace vexo {
namespace {

TEST(Table, BoundsFromLowToHighInEveryDimension) {
  Table<float, 2> t("ComponentData");
  t.Resize(0, 6, 0, 18);
  t(6, 18) = 5;
  t(0, 0) = 1;
  EXPECT_EQ(t(6, 18), 5);
  // Dimensions count from 0, so 1 is the second.
  EXPECT_EQ(t.Lo(1), 0);
  EXPECT_EQ(t.Hi(1), 18);
  try {
    t(7, 1) = 0;
    ADD_FAILURE();
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message(), "index out of range: ComponentData(7,1) outside (0..6, 0..18)");
  }
  EXPECT_THROW(t(0, -1), RunError);
}

TEST(Table, ResizeClearsAndAnEmptyTableHoldsNothing) {
  Table<int, 3> t("ReplacementData");
  EXPECT_THROW(t(0, 0, 0), RunError);
  t.Resize(0, 2, 1, 3, 0, 1);
  t(2, 3, 1) = 7;
  // Same bounds as before, so the zero below comes from clearing and not from a new shape.
  t.Resize(0, 2, 1, 3, 0, 1);
  EXPECT_EQ(t(2, 3, 1), 0);
  EXPECT_TRUE(t.Contains(0, 1, 0));
  EXPECT_FALSE(t.Contains(0, 0, 0));
  t.Resize(1, 0, 0, 0, 0, 0);  // upper below lower: empty
  EXPECT_THROW(t(1, 0, 0), RunError);
}

}  // namespace
}  // namespace vexo
