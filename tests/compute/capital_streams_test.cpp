// Capital and OM&R streams through the whole computation: the initial
// investment over the planning/construction period, replacements,
// remaining and resale values, annual and non-annual OM&R, the base-date
// shift and the annual value factor. Every expected value is computed here
// from the formula beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lcc_test_support.h"

namespace vexo {
namespace {

using test::Compute;
using test::MakeProject;
using test::Near;
using test::S;

TEST(AnnualOMR, AServicePeriodOfTwentyAndAHalfYears) {
  // 1,000 a year escalating at 2 %, discounted at 5 %, over 20.5 years:
  // years 1..20 at their ends, and half a year's amount escalated and
  // discounted over 20.5 years in year 21.
  for (int type : {3, 6}) {
    SCOPED_TRACE(type == 6 ? "mid-year" : "end of year");
    Project p = MakeProject(type, 20.5, 0, 0.05);
    p.OMRData(0, Omr::AnnualOMRCost) = 1000;
    p.OMRData(0, Omr::OMREscalationRate) = 0.02f;
    LccResults r = Compute(p);
    const double e = 1 + S(0.02), d = 1 + S(0.05);
    const double shift = type == 6 ? 0.5 : 0;  // mid-year: year v at v - 0.5
    double pv = 0;
    for (int v = 1; v <= 20; ++v) {
      pv += 1000 * std::pow(e / d, v - shift);
      EXPECT_TRUE(Near(r.YearAnnualOMR(v), 1000 * std::pow(e, v - shift))) << v;
    }
    // The half year: at 20.5 both ways (mid-year timing puts a partial year
    // of at least half a year at its middle, which is 20.5 here too).
    pv += 0.5 * 1000 * std::pow(e / d, 20.5);
    EXPECT_TRUE(Near(r.YearAnnualOMR(21), 0.5 * 1000 * std::pow(e, 20.5)));
    EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], pv));
    EXPECT_TRUE(Near(p.OMRData(0, Omr::AnnualPV), pv));
    EXPECT_EQ(p.ServiceYears, 21);
  }
}

TEST(AnnualOMR, APartialYearUnderHalfAYearStaysAtItsEndUnderMidYearTiming) {
  // 10.25 years, mid-year: years at .5, 1.5 .. 9.5, then a quarter year's
  // amount at 10.25; with 10.75 years three quarters at 10.5.
  for (double study : {10.25, 10.75}) {
    SCOPED_TRACE(study);
    Project p = MakeProject(6, study, 0, 0.07);
    p.OMRData(0, Omr::AnnualOMRCost) = 500;
    p.OMRData(0, Omr::OMREscalationRate) = 0.03f;
    LccResults r = Compute(p);
    const double e = 1 + S(0.03), d = 1 + S(0.07);
    const double k = study - 10, at = study < 10.5 ? 10.25 : 10.5;
    double pv = 0;
    for (int v = 1; v <= 10; ++v) pv += 500 * std::pow(e / d, v - 0.5);
    pv += k * 500 * std::pow(e / d, at);
    EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], pv));
    EXPECT_TRUE(Near(r.YearAnnualOMR(11), k * 500 * std::pow(e, at)));
  }
}

TEST(AnnualOMR, EscalationEqualToTheDiscountRateGivesTheServicePeriodTimesTheCost) {
  Project p = MakeProject(3, 20.5, 0, 0.03);
  p.OMRData(0, Omr::AnnualOMRCost) = 1000;
  p.OMRData(0, Omr::OMREscalationRate) = 0.03f;
  LccResults r = Compute(p);
  EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], 1000 * 20.5));
}

// A project with something in every undiscounted stream, for the zero
// discount rate and the shift cases.
Project EveryStream(double discount, double study, double pc) {
  Project p = MakeProject(3, study, pc, discount);
  p.NumComponents = 2;
  for (int c = 1; c <= 2; ++c) {
    p.ComponentData(c, Cd::InitialCost) = 40000.0f * c;
    p.ComponentData(c, Cd::CapEscalationRate) = 0.01f * c;
    p.ComponentData(c, Cd::UsefulLife) = c == 1 ? 999.0f : 12.0f;
    p.ComponentData(c, Cd::RemainingValueShare) = 0.3f;
    p.ComponentData(c, Cd::NumReplacements) = 1;
    p.ReplacementData(c, 1, Rd::Time) = 8.0f + c;
    p.ReplacementData(c, 1, Rd::Cost) = 5000;
    p.ReplacementData(c, 1, Rd::Life) = 6;
    p.ReplacementData(c, 1, Rd::RemainingValueShare) = 0.2f;
    p.OMRData(c, Omr::AnnualOMRCost) = 800;
    p.OMRData(c, Omr::OMREscalationRate) = 0.025f;
    p.OMRData(c, Omr::NumNonAnnual) = 2;
    p.NonAnnualYear(c, 1) = 5;
    p.NonAnnualCost(c, 1) = 1200;
    p.NonAnnualYear(c, 2) = 12.5f;
    p.NonAnnualCost(c, 2) = 300;
  }
  p.CostPhasing(1, 1) = 1;
  p.CostPhasing(2, 1) = 1;
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 2;
  p.EnergyData(1, Ed::AnnualConsumption) = 1000;
  p.EnergyData(1, Ed::PricePerUnit) = 3;
  p.EnergyData(1, Ed::NumEscalationPairs) = 1;
  p.EscalationYear(1, 1) = 30;
  p.EscalationRate(1, 1) = 0.02f;
  DerivePeriods(p);
  return p;
}

TEST(ZeroDiscountRate, PresentValuesAreTheUndiscountedSums) {
  Project p = EveryStream(0, 20, 0);
  LccResults r = Compute(p);
  EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], r.TotalAnnualOMR));
  EXPECT_TRUE(Near(r.LccTable[lcc::NonAnnualOMRPV], r.TotalNonAnnualOMR));
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], r.TotalEnergy));
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementPV], r.TotalReplacementCost));
  EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValue], r.TotalRemainingValue));
  // Study 20 years: the annual value factor is 1/20.
  EXPECT_EQ(r.AnnualValueFactor, 1.0f / 20);
}

TEST(AnnualValueFactor, IsTheCapitalRecoveryFactorOverTheStudyYears) {
  // 25.5 years of study round up to 26: .04 x 1.04^26 / (1.04^26 - 1).
  Project p = MakeProject(3, 25.5, 0.5, 0.04);
  LccResults r = Compute(p);
  const double d = S(0.04);
  EXPECT_TRUE(Near(r.AnnualValueFactor, d * std::pow(1 + d, 26) / (std::pow(1 + d, 26) - 1), 1e-7));
}

TEST(PlanningConstruction, TwentyFiveYearStudyWithTwoAndAQuarterYears) {
  // 25 years of study, of them 2.25 of planning/construction: 3 planning/
  // construction years, 22.75 years of service, 23 service years; service
  // present values are divided by 1.04^2.25 at the end.
  Project p = MakeProject(3, 25, 2.25, 0.04);
  p.ComponentData(0, Cd::InitialCost) = 100000;
  p.ComponentData(0, Cd::PCEscalationRate) = 0.05f;
  const double shares[] = {0, 0.2, 0.3, 0.3, 0.2};
  for (int t = 1; t <= 4; ++t) p.CostPhasing(0, t) = static_cast<float>(shares[t]);
  p.OMRData(0, Omr::AnnualOMRCost) = 1000;
  p.OMRData(0, Omr::OMREscalationRate) = 0.02f;
  LccResults r = Compute(p);
  EXPECT_EQ(p.PCYears, 3);
  EXPECT_EQ(p.StudyYears, 25);
  EXPECT_FLOAT_EQ(p.ServicePeriod, 22.75f);
  EXPECT_EQ(p.ServiceYears, 23);

  const double d = 1 + S(0.04), esc = 1 + S(0.05), e = 1 + S(0.02);
  // Payments at the starts of years 1..3, escalated over 0, 1, 2 years; the
  // service-date part over 2.25.
  const double pay[] = {0, 100000 * S(0.2), 100000 * S(0.3) * esc, 100000 * S(0.3) * esc * esc,
                        100000 * S(0.2) * std::pow(esc, 2.25)};
  double equityPV = 0;
  for (int t = 1; t <= 4; ++t) EXPECT_TRUE(Near(r.ComponentPayment(0, t), pay[t])) << t;
  for (int t = 1; t <= 3; ++t) equityPV += pay[t] / std::pow(d, t - 1);
  EXPECT_TRUE(Near(r.LccTable[lcc::EscalatedInitialCost], pay[1] + pay[2] + pay[3] + pay[4]));
  EXPECT_TRUE(Near(r.LccTable[lcc::PCEquityPaymentsPV], equityPV));  // already at the base date
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCash], pay[4]));
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCashPV], pay[4] / std::pow(d, 2.25)));

  // OM&R: 1,000 escalated to the service date, 22 whole years and .75.
  const double a0 = 1000 * std::pow(e, 2.25);
  double f = 0;
  for (int v = 1; v <= 22; ++v) f += std::pow(e / d, v);
  f += 0.75 * std::pow(e / d, 22.75);
  EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], a0 * f / std::pow(d, 2.25)));
  EXPECT_TRUE(Near(p.OMRData(0, Omr::AnnualPV), a0 * f / std::pow(d, 2.25)));
  EXPECT_TRUE(Near(r.YearAnnualOMR(1), a0 * e));
  EXPECT_TRUE(Near(r.YearAnnualOMR(23), 0.75 * a0 * std::pow(e, 22.75)));
}

TEST(PlanningConstruction, PhasingOverOneAndAHalfYears) {
  // Shares .3, .5, .2 with 1.5 years: the first share is not escalated,
  // the second over 1 year, the service-date share over 1.5 years.
  Project p = MakeProject(3, 20, 1.5, 0.05);
  p.ComponentData(0, Cd::InitialCost) = 50000;
  p.ComponentData(0, Cd::PCEscalationRate) = 0.04f;
  p.CostPhasing(0, 1) = 0.3f;
  p.CostPhasing(0, 2) = 0.5f;
  p.CostPhasing(0, 3) = 0.2f;
  LccResults r = Compute(p);
  const double e = 1 + S(0.04);
  const double pay1 = 50000 * S(0.3), pay2 = 50000 * S(0.5) * e,
               pay3 = 50000 * S(0.2) * std::pow(e, 1.5);
  EXPECT_TRUE(Near(r.ComponentPayment(0, 1), pay1));
  EXPECT_TRUE(Near(r.ComponentPayment(0, 2), pay2));
  EXPECT_TRUE(Near(r.ComponentPayment(0, 3), pay3));
  EXPECT_TRUE(Near(p.ComponentData(0, Cd::EscalatedInitialCost), pay1 + pay2 + pay3));
  EXPECT_TRUE(Near(r.PCYearPayments(Pyp::All, 1), pay1));
  EXPECT_TRUE(Near(r.PCYearPayments(Pyp::All, 2), pay2));
  EXPECT_TRUE(Near(r.PCYearInitialCost(3), pay3));
  // All equity: what the planning/construction years do not pay is paid at
  // the service date.
  EXPECT_TRUE(Near(r.LccTable[lcc::PCEquityPayments], pay1 + pay2));
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCash], pay3));
}

TEST(Replacements, AtTheEndOfTheServicePeriodAndJustAfterIt) {
  // A replacement at exactly 20 years of a 20-year service period happens;
  // its remaining value at the end is its escalated cost x its share. One
  // 0.1 year later does not happen at all.
  Project p = MakeProject(3, 20, 0, 0.05);
  p.ComponentData(0, Cd::CapEscalationRate) = 0.01f;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  p.ComponentData(0, Cd::NumReplacements) = 2;
  for (int i = 1; i <= 2; ++i) {
    p.ReplacementData(0, i, Rd::Time) = i == 1 ? 20.0f : 20.1f;
    p.ReplacementData(0, i, Rd::Cost) = 5000;
    p.ReplacementData(0, i, Rd::Life) = 10;
    p.ReplacementData(0, i, Rd::RemainingValueShare) = 0.5f;
  }
  LccResults r = Compute(p);
  const double d = 1 + S(0.05);
  const double cost = 5000 * std::pow(1 + S(0.01), 20);
  EXPECT_TRUE(Near(p.ReplacementData(0, 1, Rd::EscalatedCost), cost));
  EXPECT_EQ(p.ReplacementData(0, 2, Rd::EscalatedCost), 0);
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementPV], cost / std::pow(d, 20)));
  EXPECT_TRUE(Near(r.YearReplacementCost(20), cost));
  EXPECT_TRUE(Near(r.ReplacementRemainingAtEnd(0, 1), 0.5 * cost));
  EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValuePV], 0.5 * cost / std::pow(d, 20)));
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementRemainingValue], 0.5 * cost / std::pow(d, 20)));
  EXPECT_EQ(r.ReplacementRemainingAtEnd(0, 2), 0);
  EXPECT_EQ(r.ReplacementResale(0, 2), 0);
  EXPECT_EQ(r.LccTable[lcc::ResaleValuePV], 0);
}

TEST(Replacements, EscalatedOverThePlanningPeriodAndFromTheServiceDate) {
  // (1 + .03)^2 over the planning/construction period, then (1 + .02)^7.5;
  // counted in service year CEIL(7.5) = 8; a resale at 7.5 + 4 = 11.5.
  Project p = MakeProject(3, 22, 2, 0.06);
  p.ComponentData(0, Cd::PCEscalationRate) = 0.03f;
  p.ComponentData(0, Cd::CapEscalationRate) = 0.02f;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 3) = 1;
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = 7.5f;
  p.ReplacementData(0, 1, Rd::Cost) = 2000;
  p.ReplacementData(0, 1, Rd::Life) = 4;
  p.ReplacementData(0, 1, Rd::RemainingValueShare) = 0.25f;
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), g = 1 + S(0.02);
  const double cost = std::pow(1 + S(0.03), 2) * 2000 * std::pow(g, 7.5);
  EXPECT_TRUE(Near(r.YearReplacementCost(8), cost));
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementPV], cost / std::pow(d, 7.5) / std::pow(d, 2)));
  const double resale = 0.25 * cost * std::pow(g, 4);
  EXPECT_TRUE(Near(r.ReplacementResale(0, 1), resale));
  EXPECT_TRUE(Near(r.YearRemainingValue(12), resale));
  EXPECT_TRUE(Near(r.LccTable[lcc::ResaleValuePV], resale / std::pow(d, 11.5) / std::pow(d, 2)));
  EXPECT_TRUE(
      Near(p.ReplacementData(0, Rd::Totals, Rd::TotalRemainingPV), resale / std::pow(d, 13.5)));
}

TEST(RemainingValues, LifeEqualToTheServicePeriodAnIndefiniteLifeAndAShortOne) {
  // Components of 10,000 with a 40 % remaining share, escalating at 2 %:
  // a life of exactly 20 years and one of 999 leave a remaining value at
  // the end of the 20-year service period; a 12-year life a resale at 12.
  Project p = MakeProject(3, 20, 0, 0.05);
  p.NumComponents = 3;
  const float lives[] = {0, 20, 999, 12};
  for (int c = 1; c <= 3; ++c) {
    p.ComponentData(c, Cd::InitialCost) = 10000;
    p.ComponentData(c, Cd::RemainingValueShare) = 0.4f;
    p.ComponentData(c, Cd::CapEscalationRate) = 0.02f;
    p.ComponentData(c, Cd::UsefulLife) = lives[c];
    p.CostPhasing(c, 1) = 1;
  }
  LccResults r = Compute(p);
  const double d = 1 + S(0.05), g = 1 + S(0.02), v = 10000 * S(0.4);
  const double atEnd = v * std::pow(g, 20), resale = v * std::pow(g, 12);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_TRUE(Near(r.RemainingValueAtEnd(c), atEnd)) << c;
    EXPECT_EQ(r.ResaleValue(c), 0) << c;
    EXPECT_TRUE(Near(p.ComponentData(c, Cd::RemainingValuePV), atEnd / std::pow(d, 20))) << c;
  }
  EXPECT_TRUE(Near(r.ResaleValue(3), resale));
  EXPECT_TRUE(Near(p.ComponentData(3, Cd::RemainingValuePV), resale / std::pow(d, 12)));
  EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValuePV], 2 * atEnd / std::pow(d, 20)));
  EXPECT_TRUE(Near(r.LccTable[lcc::ResaleValuePV], resale / std::pow(d, 12)));
  EXPECT_TRUE(Near(r.LccTable[lcc::InitialRemainingValue],
                   2 * atEnd / std::pow(d, 20) + resale / std::pow(d, 12)));
  EXPECT_TRUE(Near(r.YearRemainingValue(20), 2 * atEnd));
  EXPECT_TRUE(Near(r.YearRemainingValue(12), resale));
  EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValue],
                   r.LccTable[lcc::RemainingValuePV] + r.LccTable[lcc::ResaleValuePV]));
}

TEST(RemainingValues, PeriodsEnteredInMonthsAreNotSplitByRounding) {
  // 10 years 2 months of study with 1 month of planning/construction leave
  // 10 years 1 month of service; a life and a replacement time of 10 years
  // 1 month both reach its end, although the service period as a single
  // (10.0833340) lies above the entered 10.0833330.
  Project p = MakeProject(3, 10 + 2 / 12.0, 1 / 12.0, 0.05);
  p.ComponentData(0, Cd::InitialCost) = 1000;
  p.ComponentData(0, Cd::RemainingValueShare) = 1;
  p.ComponentData(0, Cd::UsefulLife) = static_cast<float>(10 + 1 / 12.0);
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 2) = 1;
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = static_cast<float>(10 + 1 / 12.0);
  p.ReplacementData(0, 1, Rd::Cost) = 100;
  p.ReplacementData(0, 1, Rd::Life) = 5;
  p.ReplacementData(0, 1, Rd::RemainingValueShare) = 1;
  ASSERT_LT(p.ComponentData(0, Cd::UsefulLife), p.ServicePeriod);  // the noise is there
  LccResults r = Compute(p);
  EXPECT_TRUE(Near(r.RemainingValueAtEnd(0), 1000));
  EXPECT_EQ(r.ResaleValue(0), 0);
  EXPECT_TRUE(Near(r.YearReplacementCost(11), 100));
  EXPECT_TRUE(Near(r.ReplacementRemainingAtEnd(0, 1), 100));
}

TEST(NonAnnualOMR, EscalatedFromTheBaseDateAndPlacedAtTheirOwnTimes) {
  // Under mid-year timing too, non-annual costs keep their exact times:
  // 1,000 at 4.5 years, escalated at 3 % over 4.5 + 1 years (the planning/
  // construction year), discounted over 4.5 years and then 1 more year by the
  // shift; one at 30 years lies after the service period and is ignored.
  Project p = MakeProject(6, 21, 1, 0.05);
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 2) = 1;
  p.OMRData(0, Omr::OMREscalationRate) = 0.03f;
  p.OMRData(0, Omr::NumNonAnnual) = 2;
  p.NonAnnualYear(0, 1) = 4.5f;
  p.NonAnnualCost(0, 1) = 1000;
  p.NonAnnualYear(0, 2) = 30;
  p.NonAnnualCost(0, 2) = 1000;
  LccResults r = Compute(p);
  const double d = 1 + S(0.05), cost = 1000 * std::pow(1 + S(0.03), 5.5);
  EXPECT_TRUE(Near(r.YearNonAnnualOMR(5), cost));
  EXPECT_TRUE(Near(r.TotalNonAnnualOMR, cost));
  EXPECT_TRUE(Near(r.LccTable[lcc::NonAnnualOMRPV], cost / std::pow(d, 5.5)));
  EXPECT_TRUE(Near(p.OMRData(0, Omr::NonAnnualPV), cost / std::pow(d, 5.5)));
  EXPECT_EQ(p.OMRData(0, Omr::NonAnnualEscalationRate), 0.03f);
}

TEST(NonAnnualOMR, EachComponentPricedAtItsOwnTimesAndRate) {
  // Four components in a row whose times or rates partly repeat the previous
  // one's: each present value is 1,000 (1 + e)^(t + 1) / d^(t + 1) summed
  // over its own times within the 21 years (the planning/construction year
  // and the base-date shift add 1 to both exponents).
  struct Case {
    Single rate;
    std::vector<Single> times;
  };
  const std::vector<Case> cases = {
      {0.03f, {4.5f, 10}},
      {0.03f, {4.5f, 12}},         // the second time differs
      {0.02f, {4.5f, 12}},         // the same times at another rate
      {0.02f, {4.5f, 12, 30, 7}},  // more pairs; one after the service period
  };
  Project p = MakeProject(3, 21, 1, 0.05);
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 2) = 1;
  p.NumComponents = static_cast<int>(cases.size());
  for (int c = 1; c <= p.NumComponents; ++c) {
    const Case& k = cases[static_cast<size_t>(c - 1)];
    p.OMRData(c, Omr::OMREscalationRate) = k.rate;
    p.OMRData(c, Omr::NumNonAnnual) = static_cast<Single>(k.times.size());
    for (size_t j = 0; j < k.times.size(); ++j) {
      p.NonAnnualYear(c, static_cast<int>(j + 1)) = k.times[j];
      p.NonAnnualCost(c, static_cast<int>(j + 1)) = 1000;
    }
  }
  LccResults r = Compute(p);
  const double d = 1 + S(0.05);
  for (int c = 1; c <= p.NumComponents; ++c) {
    const Case& k = cases[static_cast<size_t>(c - 1)];
    double pv = 0;
    for (Single t : k.times)
      if (t <= 21) pv += 1000 * std::pow((1 + static_cast<double>(k.rate)) / d, t + 1.0);
    EXPECT_TRUE(Near(p.OMRData(c, Omr::NonAnnualPV), pv)) << c;
  }
}

TEST(BaseDateShift, MovesEveryServicePeriodValueOnceAndNothingWithoutAPlanningPeriod) {
  for (double pc : {0.0, 2.25}) {
    SCOPED_TRACE(pc);
    Project p = EveryStream(0.05, 25, pc);
    if (pc != 0) {
      p.CostPhasing(1, 1) = 0.5f;
      p.CostPhasing(1, 4) = 0.5f;
      p.CostPhasing(2, 1) = 0;
      p.CostPhasing(2, 4) = 1;
    }
    LccResults r = Compute(p);
    // The per-item present values add up to their cells: each was moved
    // exactly as the cells were (energy included, once).
    double remaining = 0, omr = 0, nonAnnual = 0, repl = 0, replRemaining = 0;
    for (int c = 1; c <= 2; ++c) {
      remaining += p.ComponentData(c, Cd::RemainingValuePV);
      omr += p.OMRData(c, Omr::AnnualPV);
      nonAnnual += p.OMRData(c, Omr::NonAnnualPV);
      repl += p.ReplacementData(c, Rd::Totals, Rd::TotalPV);
      replRemaining += p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV);
    }
    EXPECT_TRUE(Near(r.LccTable[lcc::InitialRemainingValue], remaining));
    EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementRemainingValue], replRemaining));
    EXPECT_TRUE(Near(r.LccTable[lcc::AnnualOMRPV], omr));
    EXPECT_TRUE(Near(r.LccTable[lcc::NonAnnualOMRPV], nonAnnual));
    EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementPV], repl));
    EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], p.EnergyData(1, Ed::PresentValue)));
    EXPECT_TRUE(
        Near(r.LccTable[lcc::RemainingValue],
             r.LccTable[lcc::InitialRemainingValue] + r.LccTable[lcc::ReplacementRemainingValue]));
    // The replacement of component 1 at 9 years: escalated 5,000 x 1.01^9,
    // discounted over 9 years and the planning/construction period.
    const double d = 1 + S(0.05);
    EXPECT_TRUE(Near(p.ReplacementData(1, Rd::Totals, Rd::TotalPV),
                     5000 * std::pow(1 + S(0.01), 9) / std::pow(d, 9 + S(pc))));
  }
}

TEST(CategoryTotals, TotalLccOfAGeneralAnalysis) {
  Project p = EveryStream(0.05, 25, 0);
  LccResults r = Compute(p);
  const auto& t = r.LccTable;
  EXPECT_TRUE(Near(t[lcc::OMR], t[lcc::AnnualOMRPV] + t[lcc::NonAnnualOMRPV]));
  EXPECT_TRUE(Near(t[lcc::InitialCost], t[lcc::PCEquityPaymentsPV] + t[lcc::TempLoanFeesPV] +
                                            t[lcc::TempLoanInterestPV] + t[lcc::ServiceDateCashPV] +
                                            t[lcc::LoanFeesPV]));
  // Initial cost 120,000 at the service date = base date, no loans.
  EXPECT_TRUE(Near(t[lcc::InitialCost], 120000));
  EXPECT_TRUE(Near(t[lcc::TotalLccBeforeTax], t[lcc::InitialCost] + t[lcc::FinancingCosts] +
                                                  t[lcc::PropertyTaxes] + t[lcc::OMR] +
                                                  t[lcc::EnergyPV] + t[lcc::ReplacementPV] -
                                                  t[lcc::RemainingValue]));
  EXPECT_EQ(t[lcc::TotalLcc], t[lcc::TotalLccBeforeTax]);
  EXPECT_EQ(t[lcc::ReplacementCosts], t[lcc::ReplacementPV]);
  EXPECT_EQ(t[lcc::EnergyCosts], t[lcc::EnergyPV]);
}

}  // namespace
}  // namespace vexo
