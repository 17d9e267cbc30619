#include "base/numbers.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vexo
