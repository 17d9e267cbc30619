// The shared time base: the uniform-series factor against the textbook and
// against the explicit sum it stands for, the partial last year, and the
// year numbers of events.
#include "compute/time_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lcc_test_support.h"

namespace vexo {
namespace {

using test::MakeProject;
using test::S;

// Sum of the discounted escalated amounts the factor stands for: years
// v = 1..N at v (or v - 0.5 at mid-year), and the partial year K at N + P.
double SeriesBySum(double d, double e, double sp, bool midYear) {
  const int n = static_cast<int>(std::floor(sp + 1e-9));
  const double k = sp - n;
  const double ratio = (1 + e) / (1 + d);
  double f = 0;
  for (int v = 1; v <= n; ++v) f += std::pow(ratio, midYear ? v - 0.5 : v);
  if (k > 1e-9) f += k * std::pow(ratio, n + (midYear && k >= 0.5 ? 0.5 : k));
  return f;
}

TEST(UniformSeriesFactor, TextbookPresentValueOfAnAnnuity) {
  // Uniform present value factor, 3 %, 25 years: 17.4131 in the tables;
  // (1 - 1.03^-25) / .03 = 17.413148.
  Project p = MakeProject(3, 25, 0, 0.03);
  TimeBase tb(p);
  EXPECT_NEAR(tb.UniformSeriesFactor(0), 17.4131, 5e-5);
  const double d = S(0.03);
  EXPECT_NEAR(tb.UniformSeriesFactor(0), (1 - std::pow(1 + d, -25)) / d, 1e-10);
}

TEST(UniformSeriesFactor, EqualsTheSumItStandsFor) {
  struct Case {
    int type;  // 6 = mid-year timing
    double study, discount, escalation;
  } cases[] = {
      {3, 25, 0.03, 0.00},    // plain annuity
      {3, 25, 0.05, 0.02},    // escalating series, textbook (1+e)/(d-e) (1 - ((1+e)/(1+d))^N)
      {3, 20.5, 0.05, 0.02},  // a 21st half year
      {6, 20.5, 0.05, 0.02},  // mid-year, half year at 20.5
      {3, 10.25, 0.07, -0.01}, {6, 10.25, 0.07, 0.01},  // mid-year, quarter year at 10.25
      {6, 10.75, 0.07, 0.01},                           // mid-year, three quarters at 10.5
      {3, 99, 0.10, 0.04},     {4, 2, 0.00, 0.03},      // no discounting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.study << " years, d "
                                    << c.discount << ", e " << c.escalation);
    Project p = MakeProject(c.type, c.study, 0, c.discount);
    TimeBase tb(p);
    const double expected = SeriesBySum(S(c.discount), S(c.escalation), S(c.study), c.type >= 6);
    EXPECT_NEAR(tb.UniformSeriesFactor(static_cast<float>(c.escalation)), expected,
                1e-9 * expected);
  }
}

TEST(UniformSeriesFactor, DiscountRateEqualToTheEscalationRateGivesTheServicePeriod) {
  for (double study : {20.0, 20.5, 7.25}) {
    for (int type : {3, 6}) {
      Project p = MakeProject(type, study, 0, 0.04);
      TimeBase tb(p);
      EXPECT_EQ(tb.UniformSeriesFactor(0.04f), static_cast<float>(study)) << study << " " << type;
    }
  }
}

TEST(TimeBase, PartialLastYear) {
  struct Case {
    int type;
    double study, pc;
    int whole, serviceYears;
    double partial, exponent;
  } cases[] = {
      {3, 20.5, 0, 20, 21, 0.5, 20.5},
      {6, 20.5, 0, 20, 21, 0.5, 20.5},  // mid-year: half a year is placed at 20.5 too
      {3, 10.25, 0, 10, 11, 0.25, 10.25},
      {6, 10.25, 0, 10, 11, 0.25, 10.25},  // under half a year: at its own end
      {6, 10.75, 0, 10, 11, 0.75, 10.5},   // over half a year: at the middle of year 11
      {3, 25, 2.25, 22, 23, 0.75, 22.75},  // 25 years with 2.25 of planning/construction
      {3, 20, 0, 20, 20, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", study " << c.study);
    Project p = MakeProject(c.type, c.study, c.pc);
    TimeBase tb(p);
    EXPECT_EQ(tb.WholeServiceYears, c.whole);
    EXPECT_EQ(tb.ServiceYears, c.serviceYears);
    EXPECT_NEAR(tb.PartialYear, c.partial, 1e-6);
    EXPECT_NEAR(tb.PartialYearExponent(), c.exponent, 1e-6);
  }
}

TEST(TimeBase, PeriodsMeantToBeWholeStayWhole) {
  // 12 years 8 months of study less 2 years 8 months of planning and
  // construction: 10 years, although the singles' difference is not exactly 10.
  Project p = MakeProject(3, 12 + 8 / 12.0, 2 + 8 / 12.0);
  TimeBase tb(p);
  EXPECT_EQ(tb.ServiceYears, 10);
  EXPECT_EQ(tb.WholeServiceYears, 10);
  EXPECT_EQ(tb.PartialYear, 0);
  // An event at the end of the service period, entered as 10/0, is within it.
  EXPECT_FALSE(tb.AfterServicePeriod(10.0));
  EXPECT_TRUE(tb.AfterServicePeriod(10.0 + 1 / 12.0));
  EXPECT_TRUE(tb.ReachesServiceEnd(10.0f));
  EXPECT_FALSE(tb.ReachesServiceEnd(10.0 - 1 / 12.0));
}

TEST(TimeBase, EventYears) {
  Project p = MakeProject(3, 20);
  TimeBase tb(p);
  struct Case {
    double t;
    int year;
  } cases[] = {
      {10.3, 11},  // CEIL
      {10.0, 10},  // a whole time belongs to the year it ends
      {0.0, 1},    // at the service date: the first year
      {0.25, 1},  {20.0, 20}, {19.99999, 20},
  };
  for (const Case& c : cases) EXPECT_EQ(tb.EventYear(c.t), c.year) << c.t;
  EXPECT_EQ(tb.ServiceYearIndex(21), 20);
  EXPECT_EQ(tb.ServiceYearIndex(0), 1);
}

TEST(TimeBase, Discounting) {
  Project p = MakeProject(3, 30, 0, 0.07);
  TimeBase tb(p);
  const double d = 1 + S(0.07);
  for (double t : {0.0, 0.5, 1.0, 7.25, 30.0})
    EXPECT_NEAR(tb.Discount(t), std::pow(d, -t), 1e-15) << t;
  for (int v : {0, 1, 17, 99}) EXPECT_NEAR(tb.DiscountYears(v), std::pow(d, -v), 1e-15) << v;
  Project zero = MakeProject(3, 30, 0, 0);
  EXPECT_EQ(TimeBase(zero).Discount(12.5), 1.0);
}

}  // namespace
}  // namespace vexo
