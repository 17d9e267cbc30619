#include "base/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace vexo {
namespace {

TEST(Numbers, CintRoundsHalvesToEven) {
  const struct { double x; int r; } kCases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
  };
  for (auto c : kCases) EXPECT_EQ(Cint(c.x), c.r) << c.x;
}

TEST(Numbers, CeilAndFloorOfPeriodsTolerateSingleNoise) {
  // 20 years 4 months less 4 months, each stored as a single first.
  float study = 20.0f + 4.0f / 12.0f, pc = 4.0f / 12.0f;
  double service = static_cast<double>(study) - pc;
  ASSERT_NE(service, 20.0);  // the noise is real
  EXPECT_EQ(CeilYears(service), 20);
  EXPECT_EQ(FloorYears(service), 20);
  // A real month still counts: 20 years 1 month rounds up to 21.
  EXPECT_EQ(CeilYears(20.0f + 1.0f / 12.0f), 21);
  EXPECT_EQ(FloorYears(20.0f + 11.0f / 12.0f), 20);
  EXPECT_EQ(CeilYears(2.25), 3);
  EXPECT_EQ(CeilYears(0), 0);
}

// Within the tolerance of a whole number, on either side of it and of
// either sign, CEIL and FLOOR give that number; just beyond it they round
// away; on both sides of the size where the computation changes method
// (1e9) the results follow the same rule.
TEST(Numbers, CeilAndFloorAtTheEdgesOfTheTolerance) {
  const struct {
    double x;
    int ceil, floor;
  } kCases[] = {
      {5 + 0.5e-4, 5, 5},  {5 - 0.5e-4, 5, 5},  {5 + 2e-4, 6, 5},    {5 - 2e-4, 5, 4},
      {0.5e-4, 0, 0},      {-0.5e-4, 0, 0},     {-2.3, -2, -3},      {-3 + 0.5e-4, -3, -3},
      {-3 - 0.5e-4, -3, -3}, {-3 + 2e-4, -2, -3}, {-3 - 2e-4, -3, -4}, {0.5, 1, 0},
      {999999999.5, 1000000000, 999999999},     {1000000000.5, 1000000001, 1000000000},
      {1e9 - 1 + 0.5e-4, 999999999, 999999999}, {1e9 + 2 - 0.5e-4, 1000000002, 1000000002},
  };
  for (auto c : kCases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(CeilYears(c.x), c.ceil);
    EXPECT_EQ(FloorYears(c.x), c.floor);
  }
}

// A value a file holds may lie far outside the int range: the conversions
// give the nearest end of it (NaN: 0), never undefined behaviour, which the
// sanitizer and fuzz builds would stop at.
TEST(Numbers, ConversionsOfValuesBeyondTheIntRangeSaturate) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double x;
    int cint, ceil, floor;
  } kCases[] = {
      {1e10, INT_MAX, INT_MAX, INT_MAX},
      {-1e10, INT_MIN, INT_MIN, INT_MIN},
      {3.4e38, INT_MAX, INT_MAX, INT_MAX},
      {inf, INT_MAX, INT_MAX, INT_MAX},
      {-inf, INT_MIN, INT_MIN, INT_MIN},
      {nan, 0, 0, 0},
      {2147483646.6, INT_MAX, INT_MAX, 2147483646},  // still inside: the ends themselves
      {-2147483647.6, INT_MIN, -2147483647, INT_MIN},
  };
  for (auto c : kCases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Cint(c.x), c.cint);
    EXPECT_EQ(CeilYears(c.x), c.ceil);
    EXPECT_EQ(FloorYears(c.x), c.floor);
  }
}

}  // namespace
}  // namespace vexo
