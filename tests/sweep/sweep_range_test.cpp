// The ranges of a sweep as the command line writes them, their values, and
// what setting a value does to a copy of the record: the texts refused with
// their messages, the grid without drift, the escalation shift reaching the
// years after a schedule, the factors on prices and costs, and the values
// that make a project impossible.
#include "sweep/sweep_range.h"

#include <gtest/gtest.h>

#include <string>

#include "common/worked_pair.h"

namespace vexo {
namespace {

TEST(SweepRange, TextsThatParse) {
  struct Case {
    const char* text;
    SweepVariable variable;
    double from, to, step;
    int count;  // (TO - FROM) / STEP + 1
  };
  const Case cases[] = {
      {"discount=0.01:0.10:0.005", SweepVariable::Discount, .01, .1, .005, 19},
      {"escalation=-.02:.02:.01", SweepVariable::Escalation, -.02, .02, .01, 5},
      {"price=0.5:1.5:0.25", SweepVariable::Price, .5, 1.5, .25, 5},
      {"study=10:30:5", SweepVariable::Study, 10, 30, 5, 5},
      {"cost=1:1:0.1", SweepVariable::Cost, 1, 1, .1, 1},
      {"Discount=0:1:0.5", SweepVariable::Discount, 0, 1, .5, 3},  // any case
      {"study=10:29:5", SweepVariable::Study, 10, 29, 5, 4},       // TO off the grid
      // Rates in per cent: each number / 100, and a fraction beside it.
      {"discount=1%:20%:1%", SweepVariable::Discount, 1.0 / 100, 20.0 / 100, 1.0 / 100, 20},
      {"escalation=-2%:0.02:1%", SweepVariable::Escalation, -2.0 / 100, .02, 1.0 / 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SweepRangeParse p = ParseSweepRange(c.text);
    ASSERT_TRUE(p.range) << p.error;
    EXPECT_EQ(p.range->variable, c.variable);
    EXPECT_EQ(p.range->from, c.from);
    EXPECT_EQ(p.range->to, c.to);
    EXPECT_EQ(p.range->step, c.step);
    EXPECT_EQ(p.range->Count(), c.count);
    EXPECT_EQ(p.range->Values().size(), static_cast<size_t>(c.count));
  }
}

TEST(SweepRange, TextsRefusedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"discount",
       "'discount': expected NAME=FROM:TO:STEP, NAME one of discount, escalation, "
       "price, study, cost"},
      {"rate=0:1:1",
       "'rate=0:1:1': unknown quantity 'rate'; the quantities are discount, "
       "escalation, price, study, cost"},
      {"discount=0.01:0.1",
       "'discount=0.01:0.1': expected three numbers FROM:TO:STEP after "
       "'discount='"},
      {"price=1%:5%:1%",
       "'price=1%:5%:1%': only the rates (discount, escalation) are given in per cent"},
      {"discount=%:5%:1%",
       "'discount=%:5%:1%': expected three numbers FROM:TO:STEP after "
       "'discount='"},
      {"discount=0:1:0.1:2",
       "'discount=0:1:0.1:2': expected three numbers FROM:TO:STEP after "
       "'discount='"},
      {"discount=0:1:0", "'discount=0:1:0': the step must be more than 0"},
      {"discount=0:1:-0.1", "'discount=0:1:-0.1': the step must be more than 0"},
      {"price=2:1:0.1", "'price=2:1:0.1': FROM must not be above TO"},
      {"study=10.5:20:1", "'study=10.5:20:1': the study period is varied in whole years"},
      {"study=10:20:0.5", "'study=10:20:0.5': the study period is varied in whole years"},
      {"discount=0:1:0.0001", "'discount=0:1:0.0001': more than 1000 values; take a larger step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SweepRangeParse p = ParseSweepRange(c.text);
    EXPECT_FALSE(p.range);
    EXPECT_EQ(p.error, c.message);
  }
}

TEST(SweepRange, ARateAboveOneWithoutPerCentIsSweptWithAWarning) {
  struct Case {
    const char* text;
    bool warned;
  };
  const Case cases[] = {
      {"discount=1:20:1", true},       // meant 1 % to 20 %: 100 % to 2000 %
      {"escalation=-2:0:1", true},     // -200 %
      {"discount=0:1:0.5", false},     // 100 % at most: taken as meant
      {"discount=1%:20%:1%", false},   // per cent, as meant
      {"discount=0.5:200%:0.5", false},  // 200 % written as such
      {"price=0.5:2:0.5", false},      // a factor, not a rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SweepRangeParse p = ParseSweepRange(c.text);
    ASSERT_TRUE(p.range) << p.error;
    EXPECT_EQ(!p.warning.empty(), c.warned) << p.warning;
  }
  EXPECT_EQ(ParseSweepRange("discount=1:20:1").warning,
            "'discount=1:20:1': rates are fractions (0.05 is 5 %), so this sweeps rates above "
            "100 %; write per cent with a % sign (discount=1%:20%:1%)");
}

TEST(SweepRange, ValuesWithoutDrift) {
  // 19 values .01 + .005 i: the last is .10 though .005 is not exact in
  // binary, and adding steps up would not reach it as well.
  const std::vector<double> v = SweepRange{SweepVariable::Discount, .01, .10, .005}.Values();
  ASSERT_EQ(v.size(), 19u);
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], .01 + static_cast<double>(i) * .005) << i;
  EXPECT_NEAR(v.back(), .10, 1e-15);
  // Across 0 the middle value is 0 itself, not -1.7e-18.
  const std::vector<double> shift = SweepRange{SweepVariable::Escalation, -.03, .03, .01}.Values();
  ASSERT_EQ(shift.size(), 7u);
  EXPECT_EQ(shift[3], 0);
}

TEST(SweepRange, TheEscalationShiftReachesTheYearsAfterASchedule) {
  // Energy use 1 escalates 2 % for 3 years, then 1 % for 2 years, then (as
  // every schedule after its last pair) at 0. A shift of .01 makes them 3 %
  // and 2 %, and adds a pair of the shift for the years after the five.
  Project p = testing::WorkedAlternative(3, 10000, 1500);
  p.EnergyData(1, Ed::NumEscalationPairs) = 2;
  p.EscalationYear(1, 1) = 3;
  p.EscalationRate(1, 1) = .02f;
  p.EscalationYear(1, 2) = 2;
  p.EscalationRate(1, 2) = .01f;
  Project shifted = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, .01, shifted), "");
  EXPECT_EQ(shifted.EnergyData(1, Ed::NumEscalationPairs), 3);
  EXPECT_FLOAT_EQ(shifted.EscalationRate(1, 1), .03f);
  EXPECT_FLOAT_EQ(shifted.EscalationRate(1, 2), .02f);
  EXPECT_FLOAT_EQ(shifted.EscalationRate(1, 3), .01f);
  EXPECT_EQ(shifted.EscalationYear(1, 1), 3);
  EXPECT_EQ(shifted.EscalationYear(1, 2), 2);
  EXPECT_GE(shifted.EscalationYear(1, 3) + 5, kMaxStudyYears + 1);  // to every year a study reaches
  // No shift changes nothing at all.
  Project same = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, 0, same), "");
  EXPECT_EQ(same, p);
  // A shift, or a shifted rate, of -100 % or less.
  Project down = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, -1, down),
            "an escalation shift of -100 % or less");
  down = p;
  down.EscalationRate(1, 2) = -.02f;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, -.99, down),
            "energy use 1: an escalation rate of -.02 + -.99 is -100 % or less");
}

TEST(SweepRange, AFullScheduleThatEndsBeforeTheStudyCannotBeShifted) {
  // 60 pairs of one year each cover 60 years: enough for a 50-year study,
  // not for a 70-year one, and the schedule has no room for another pair.
  Project p = testing::WorkedAlternative(3, 10000, 1500);
  const int full = p.EscalationRate.Hi(1);
  p.EnergyData(1, Ed::NumEscalationPairs) = static_cast<Single>(full);
  for (int j = 1; j <= full; ++j) {
    p.EscalationYear(1, j) = 1;
    p.EscalationRate(1, j) = .01f;
  }
  p.StudyPeriodYears = 50;
  Project fits = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, .01, fits), "");
  EXPECT_FLOAT_EQ(fits.EscalationRate(1, full), .02f);
  p.StudyPeriodYears = 70;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Escalation, .01, p),
            "energy use 1: its 60 escalation rates end before the study period, and the "
            "schedule holds no more");
}

TEST(SweepRange, FactorsAndTheOtherQuantities) {
  Project p = testing::WorkedAlternative(3, 10000, 1500);
  p.EnergyData(1, Ed::DemandCharge) = 120;
  Project v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Price, 1.5, v), "");
  EXPECT_FLOAT_EQ(v.EnergyData(1, Ed::PricePerUnit), 3);    // 2 x 1.5
  EXPECT_FLOAT_EQ(v.EnergyData(1, Ed::DemandCharge), 180);  // 120 x 1.5
  EXPECT_FLOAT_EQ(v.EnergyData(1, Ed::AnnualConsumption), 1500);
  v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Cost, .5, v), "");
  EXPECT_FLOAT_EQ(v.ComponentData(0, Cd::InitialCost), 5000);
  v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Discount, .07, v), "");
  EXPECT_FLOAT_EQ(v.DiscountRate, .07f);
  v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Study, 25, v), "");
  EXPECT_EQ(v.StudyPeriodYears, 25);

  struct Impossible {
    SweepVariable variable;
    double value;
    const char* why;
  };
  const Impossible cases[] = {
      {SweepVariable::Discount, -1, "a discount rate of -100 % or less"},
      {SweepVariable::Price, -.01, "a negative price factor"},
      {SweepVariable::Cost, -2, "a negative cost factor"},
      {SweepVariable::Study, 1, "the study period must be 2 to 99 years"},
      {SweepVariable::Study, 100, "the study period must be 2 to 99 years"},
  };
  for (const Impossible& c : cases) {
    Project w = p;
    EXPECT_EQ(ApplySweepValue(c.variable, c.value, w), c.why) << c.value;
  }
  // A study period must leave a service year after planning/construction.
  p.PCPeriodYears = 2.5f;
  v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Study, 3, v),
            "the study period must be at least the planning/construction period (2.5 years) + "
            "1 year");
  v = p;
  EXPECT_EQ(ApplySweepValue(SweepVariable::Study, 4, v), "");
}

}  // namespace
}  // namespace vexo
