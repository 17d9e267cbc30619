// The comparative measures: the worked pair computed by hand (a general and
// a Federal analysis), the SIR and AIRR in every sign case with the Federal
// adjustment and the order-reversed note, payback that is lost and regained,
// the timing of the discounted payback, and the identity of the final
// discounted savings with the net savings on generated pairs.
#include "compare/comparative_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/codes.h"
#include "common/random_project.h"
#include "compare_test_support.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"

namespace vexo {
namespace {

using compare_test::BareEntry;
using compare_test::ComputedEntry;
using compare_test::InvestedEntry;
using compare_test::SetCashFlows;
using compare_test::WorkedAlternative;

// The worked pair at 3 % over 10 years: v = 1.03^-10 is the discount factor
// of year 10, a(n) = (1 - 1.03^-n) / .03 the present value of $1 a year.
const double kV = std::pow(1.03, -10);  // .7440939
double A(int n) {
  return (1 - std::pow(1.03, -n)) / .03;
}  // a(10) = 8.530203

TEST(ComparativeMeasures, WorkedPairOfAGeneralAnalysis) {
  // Base case $10,000 and 1,500 MBtu x $2 = $3,000 of energy a year; the
  // alternative $15,000 and $2,000 a year.
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(3, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(3, 15000, 1000), "ALT");
  EXPECT_NEAR(base.R(Rk::TotalLcc), 10000 + 3000 * A(10), .01);  // 35,590.61
  EXPECT_NEAR(alt.R(Rk::TotalLcc), 15000 + 2000 * A(10), .01);   // 32,060.41
  EXPECT_NEAR(base.R(Rk::TotalLcc), 35590.61, .01);
  EXPECT_NEAR(alt.R(Rk::TotalLcc), 32060.41, .01);

  // Whichever is tagged first, the lower investment is the base case.
  for (bool baseFirst : {true, false}) {
    SCOPED_TRACE(baseFirst);
    const ComparativeMeasures m =
        baseFirst ? ComputeComparativeMeasures(base, alt) : ComputeComparativeMeasures(alt, base);
    EXPECT_EQ(m.BaseCase, baseFirst ? 0 : 1);
    EXPECT_EQ(m.Alternative, baseFirst ? 1 : 0);
    EXPECT_FALSE(m.Federal);
    EXPECT_FALSE(m.NoInvestmentDifference);
    EXPECT_NEAR(m.D(Rk::InvestmentSubtotal), -5000, .005);
    EXPECT_NEAR(m.D(Rk::EnergyCosts), 1000 * A(10), .01);
    EXPECT_NEAR(m.AddedInvestment, 5000, .005);            // dI = 15,000 - 10,000
    EXPECT_NEAR(m.OperationalSavings, 1000 * A(10), .01);  // S = 8,530.20
    EXPECT_NEAR(m.NetSavings, 1000 * A(10) - 5000, .01);   // NS = 3,530.20
    EXPECT_NEAR(m.NetSavings, 3530.20, .01);
    EXPECT_EQ(m.Case, SirCase::Computed);
    ASSERT_TRUE(m.Sir && m.Airr);
    EXPECT_NEAR(*m.Sir, A(10) / 5, 1e-6);  // 8,530.20 / 5,000 = 1.70604
    EXPECT_NEAR(*m.Sir, 1.7060, 5e-5);
    EXPECT_NEAR(*m.Airr, 1.03 * std::pow(A(10) / 5, .1) - 1, 1e-7);  // .0865
    EXPECT_NEAR(*m.Airr, .0865, 5e-5);
    // Simple: -5,000 + 1,000 y >= 0 first at y = 5. Discounted: a(5) =
    // 4.5797 < 5 <= a(6) = 5.4172, so year 6.
    EXPECT_EQ(m.SimplePayback, (std::vector<PaybackEvent>{{5, true}}));
    EXPECT_EQ(m.DiscountedPayback, (std::vector<PaybackEvent>{{6, true}}));
    EXPECT_LT(A(5), 5);
    EXPECT_GE(A(6), 5);
    EXPECT_NEAR(m.FinalSimpleSavings, 10 * 1000 - 5000, .01);
    // The sums year by year, from the service date: -5,000 + 1,000 y and
    // -5,000 + 1,000 a(y).
    ASSERT_EQ(m.SimpleCumulative.size(), 11u);
    ASSERT_EQ(m.DiscountedCumulative.size(), 11u);
    for (int y = 0; y <= 10; ++y) {
      SCOPED_TRACE(y);
      EXPECT_NEAR(m.SimpleCumulative[static_cast<size_t>(y)], -5000 + 1000 * y, .01);
      EXPECT_NEAR(m.DiscountedCumulative[static_cast<size_t>(y)], -5000 + 1000 * A(y), .01);
    }
  }
}

TEST(ComparativeMeasures, WorkedPairOfAFederalAnalysisWithARemainingValue) {
  // Type 5 discounts at the ends of the years; the alternative is worth
  // $1,000 at the end of year 10, 1000 v = 744.09 today, which the Federal
  // adjustment counts as investment-related: dI = 5,000 - 1000 v.
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(5, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(5, 15000, 1000, 1000), "ALT");
  EXPECT_NEAR(alt.R(Rk::RemainingValue), -1000 * kV, .01);                  // negated in the entry
  EXPECT_NEAR(alt.R(Rk::TotalLcc), 15000 + 2000 * A(10) - 1000 * kV, .01);  // 31,316.31
  const ComparativeMeasures m = ComputeComparativeMeasures(base, alt);
  EXPECT_TRUE(m.Federal);
  EXPECT_NEAR(m.D(Rk::RemainingValue), 1000 * kV, .01);
  EXPECT_NEAR(m.InvestmentDifference, -5000 + 1000 * kV, .01);      // D(20) + D(18) + D(1)
  EXPECT_NEAR(m.AddedInvestment, 5000 - 1000 * kV, .01);            // 4,255.91
  EXPECT_NEAR(m.NetSavings, 1000 * A(10) - 5000 + 1000 * kV, .01);  // 4,274.30
  EXPECT_NEAR(m.NetSavings, 4274.30, .01);
  EXPECT_NEAR(m.OperationalSavings, 1000 * A(10), .01);  // still 8,530.20
  EXPECT_FALSE(m.OrderReversed);
  ASSERT_TRUE(m.Sir && m.Airr);
  EXPECT_NEAR(*m.Sir, 1000 * A(10) / (5000 - 1000 * kV), 1e-5);  // 2.0043
  EXPECT_NEAR(*m.Sir, 2.0043, 5e-5);
  EXPECT_NEAR(*m.Airr, .1042, 5e-5);  // 1.03 x 2.0043^.1 - 1
  // The remaining value adds $1,000 of savings in year 10 only.
  EXPECT_EQ(m.SimplePayback, (std::vector<PaybackEvent>{{5, true}}));
  EXPECT_EQ(m.DiscountedPayback, (std::vector<PaybackEvent>{{6, true}}));
}

TEST(ComparativeMeasures, AirrOfASirOfTwoAtFourPerCentOver25Years) {
  // Investment 1,000 more, total LCC 1,000 less: S = 1,000 + 1,000 = 2,000,
  // SIR = 2; AIRR = 1.04 x 2^(1/25) - 1 = .0692.
  ComparisonEntry base = BareEntry("B"), alt = BareEntry("A");
  for (ComparisonEntry* e : {&base, &alt}) {
    e->DiscountRate = .04f;
    e->StudyPeriodYears = 25;
  }
  base.R(Rk::InitialCost) = base.R(Rk::InvestmentSubtotal) = 1000;
  alt.R(Rk::InitialCost) = alt.R(Rk::InvestmentSubtotal) = 2000;
  base.R(Rk::TotalLcc) = 5000;
  alt.R(Rk::TotalLcc) = 4000;
  const ComparativeMeasures m = ComputeComparativeMeasures(base, alt);
  ASSERT_TRUE(m.Sir && m.Airr);
  EXPECT_DOUBLE_EQ(*m.Sir, 2);
  EXPECT_NEAR(*m.Airr, 1.04 * std::pow(2.0, 1 / 25.0) - 1, 1e-7);
  EXPECT_NEAR(*m.Airr * 100, 6.92, .005);
}

TEST(ComparativeMeasures, EverySignCaseOfSirAndAirr) {
  // The first entry is the base case (the lower or equal subtotal R(20)).
  // D(k) = base - alternative; dI = -(D(20) [+ D(18) + D(1) for types 4 to
  // 7]), NS = D(15), S = NS + dI, worked out on each row.
  struct Case {
    const char* why;
    int type;
    double baseInitial, altInitial;  // R(7) = R(20)
    double baseReplacement;          // R(18) of the base case
    double baseLcc, altLcc;          // R(15)
    SirCase expected;
    double sir;  // NAN: none
    bool airr, noInvestmentDifference, orderReversed;
  };
  const double none = NAN;
  const Case cases[] = {
      {"equal subtotals, type 3: D(20) = 0", 3, 1000, 1000, 0, 5000, 4000,
       SirCase::NoInvestmentDifference, none, false, true, false},
      {"dI = 1000, NS = 1000, S = 2000: SIR 2", 3, 1000, 2000, 0, 5000, 4000, SirCase::Computed, 2,
       true, false, false},
      {"dI = 1000, NS = -1000, S = 0: SIR 0, no AIRR", 3, 1000, 2000, 0, 5000, 6000,
       SirCase::Computed, 0, false, false, false},
      {"dI = 1000, NS = -2000, S = -1000", 3, 1000, 2000, 0, 5000, 7000,
       SirCase::HigherInvestmentNegativeSavings, none, false, false, false},
      // Federal: D(20) = -1000, D(18) = 3000, so the adjusted D(20) = 2000,
      // dI = -2000; S1 = 3000 + 1000 > S2 = 2000 with the first as base.
      {"Federal dI = -2000, NS = 4000, S = 2000", 4, 1000, 2000, 3000, 10000, 6000,
       SirCase::LowerInvestmentPositiveSavings, none, false, false, true},
      {"Federal dI = -2000, NS = -1000, S = -3000: SIR 1.5", 4, 1000, 2000, 3000, 10000, 11000,
       SirCase::LowerInvestmentNegativeSavings, 1.5, false, false, true},
      {"Federal dI = -2000, NS = 1000, S = -1000: SIR .5", 5, 1000, 2000, 3000, 10000, 9000,
       SirCase::LowerInvestmentNegativeSavings, .5, false, false, true},
      {"Federal dI = -2000, NS = 2000, S = 0: SIR 0", 6, 1000, 2000, 3000, 10000, 8000,
       SirCase::Computed, 0, false, false, true},
      // Equal subtotals: no payback; the SIR is decided on the adjusted
      // D(20) = 0 + 500, dI = -500, NS = 1000, S = 500.
      {"Federal equal subtotals, D(18) = 500", 7, 1000, 1000, 500, 5000, 4000,
       SirCase::LowerInvestmentPositiveSavings, none, false, true, true},
      // D(20) = -1000 + 1000 = 0 after the adjustment: payback still runs.
      {"Federal adjusted D(20) = 0", 4, 1000, 2000, 1000, 5000, 4000,
       SirCase::NoInvestmentDifference, none, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ComparisonEntry base = InvestedEntry("B", c.type, c.baseInitial, c.baseLcc);
    ComparisonEntry alt = InvestedEntry("A", c.type, c.altInitial, c.altLcc);
    base.R(Rk::ReplacementCosts) = static_cast<Single>(c.baseReplacement);
    const ComparativeMeasures m = ComputeComparativeMeasures(base, alt);
    EXPECT_EQ(m.BaseCase, 0);
    EXPECT_EQ(m.Case, c.expected);
    EXPECT_EQ(m.Sir.has_value(), !std::isnan(c.sir));
    if (m.Sir && !std::isnan(c.sir)) {
      EXPECT_DOUBLE_EQ(*m.Sir + 0.0, c.sir);
    }
    EXPECT_EQ(m.Airr.has_value(), c.airr);
    EXPECT_EQ(m.NoInvestmentDifference, c.noInvestmentDifference);
    EXPECT_EQ(m.OrderReversed, c.orderReversed);
    EXPECT_EQ(m.SimplePayback.empty() && m.DiscountedPayback.empty(), true);  // no cash flows
  }
}

TEST(ComparativeMeasures, OrderReversedWhenTheSecondIsTheBaseCase) {
  // The second entry has the lower subtotal (base case) but, with its
  // replacements, the higher investment-related costs: S2 = 4000 > S1 = 2000.
  ComparisonEntry first = BareEntry("F", 4), second = BareEntry("S", 4);
  first.R(Rk::InitialCost) = first.R(Rk::InvestmentSubtotal) = 2000;
  second.R(Rk::InitialCost) = second.R(Rk::InvestmentSubtotal) = 1000;
  second.R(Rk::ReplacementCosts) = 3000;
  first.R(Rk::TotalLcc) = 6000;
  second.R(Rk::TotalLcc) = 10000;
  const ComparativeMeasures m = ComputeComparativeMeasures(first, second);
  EXPECT_EQ(m.BaseCase, 1);
  EXPECT_TRUE(m.OrderReversed);
  EXPECT_NEAR(m.AddedInvestment, -2000, 1e-9);
  EXPECT_EQ(m.Case, SirCase::LowerInvestmentPositiveSavings);
}

TEST(ComparativeMeasures, PaybackLostInALateYearAndRegained) {
  // Base case: $1,000 at the service date and $1,000 a year; alternative:
  // $3,000 and nothing a year but a $7,000 replacement in year 8.
  ComparisonEntry base = InvestedEntry("B", 3, 1000, 0), alt = InvestedEntry("A", 3, 3000, 0);
  SetCashFlows(base, 1000, 10, 1000);
  SetCashFlows(alt, 3000, 10, 0);
  alt.ServiceCashFlows(8) = 7000;
  const ComparativeMeasures m = ComputeComparativeMeasures(base, alt);
  // Simple: -2000, then -1000, 0 (year 2), ... 5000 (year 7), -1000 (year
  // 8: + 1000 - 7000), 0 (year 9), 1000.
  EXPECT_EQ(m.SimplePayback, (std::vector<PaybackEvent>{{2, true}, {8, false}, {9, true}}));
  EXPECT_NEAR(m.FinalSimpleSavings, 1000, 1e-9);
  // Discounted at 3 %: -2000 + 970.87 + 942.60 = -86.53 (year 2), + 915.14
  // = 828.61 (year 3); year 7 4230.28; year 8 -6000 x 1.03^-8 = -4736.46,
  // so -506.17; year 9 + 766.42 = 260.25.
  EXPECT_EQ(m.DiscountedPayback, (std::vector<PaybackEvent>{{3, true}, {8, false}, {9, true}}));
}

TEST(ComparativeMeasures, PaybackNeverReachedAndNotComputedWithoutAnInvestmentDifference) {
  ComparisonEntry base = InvestedEntry("B", 3, 1000, 0), alt = InvestedEntry("A", 3, 3000, 0);
  SetCashFlows(base, 1000, 10, 100);  // 10 x 100 < 3,000 - 1,000
  SetCashFlows(alt, 3000, 10, 0);
  ComparativeMeasures m = ComputeComparativeMeasures(base, alt);
  EXPECT_TRUE(m.SimplePayback.empty());
  EXPECT_TRUE(m.DiscountedPayback.empty());
  EXPECT_NEAR(m.FinalSimpleSavings, -1000, 1e-9);

  alt.R(Rk::InitialCost) = alt.R(Rk::InvestmentSubtotal) = 1000;  // equal subtotals
  m = ComputeComparativeMeasures(base, alt);
  EXPECT_TRUE(m.NoInvestmentDifference);
  EXPECT_TRUE(m.SimplePayback.empty());
  EXPECT_EQ(m.FinalSimpleSavings, 0);  // not summed at all
}

TEST(ComparativeMeasures, DiscountedPaybackPricesTheServiceDateCashAtThePCPeriod) {
  // A planning/construction period of 1.5 years (PCYears 2, three values)
  // at the base case's 10 %: the alternative pays $2,550 more at the
  // service date, 1.5 years after the base date, and saves $1,000 a year,
  // service year y at 1.1^(y + 1.5).
  //   -2550 / 1.1^1.5 = -2210.30; + 787.99 + 716.35 + 651.22 = -54.74 after
  //   year 3, + 592.02 = 537.28 after year 4.
  // (Over the whole 2 years, -2550 / 1.21 = -2107.44 would pay back in year 3.)
  ComparisonEntry base = BareEntry("B"), alt = BareEntry("A");
  for (ComparisonEntry* e : {&base, &alt}) {
    e->PCPeriodYears = 1.5f;
    e->PCCashFlows.Resize(1, 3);
    e->ServiceCashFlows.Resize(1, 9);
  }
  base.DiscountRate = .1f;
  alt.DiscountRate = .1009f;  // agrees with 10 % (whole part of rate x 1000), not used
  base.R(Rk::InitialCost) = base.R(Rk::InvestmentSubtotal) = 1000;
  alt.R(Rk::InitialCost) = alt.R(Rk::InvestmentSubtotal) = 3550;
  alt.PCCashFlows(3) = 2550;
  for (int y = 1; y <= 9; ++y) base.ServiceCashFlows(y) = 1000;
  // Tagged with the alternative first: the base case's rate still rules.
  const ComparativeMeasures m = ComputeComparativeMeasures(alt, base);
  EXPECT_EQ(m.BaseCase, 1);
  EXPECT_EQ(m.DiscountRate, static_cast<double>(.1f));
  EXPECT_EQ(m.SimplePayback, (std::vector<PaybackEvent>{{3, true}}));  // -2550 + 3000
  EXPECT_EQ(m.DiscountedPayback, (std::vector<PaybackEvent>{{4, true}}));
  EXPECT_NEAR(m.FinalDiscountedSavings,
              -2550 / std::pow(1.1, 1.5) + 1000 * (1 - std::pow(1.1, -9)) / .1 / std::pow(1.1, 1.5),
              .01);
}

// A valid project of `type` without a planning/construction period whose
// every amount falls at the end of a year: whole-year study period, lives,
// replacement and non-annual times, and no loans (their payments fall
// within the year). `like` gives the base date, periods and discount rate.
Project EndOfYearProject(uint64_t seed, int type, const Project* like) {
  RandomProjectOptions o;
  o.analysisType = type;
  o.rateFiles = false;
  Project p = RandomProject(seed, o);
  auto whole = [](Single x, Single lo, Single hi) { return std::clamp(std::round(x), lo, hi); };
  p.PCPeriodYears = 0;
  p.StudyPeriodYears = whole(p.StudyPeriodYears, 2, 25);
  if (like) {
    p.BaseDate = like->BaseDate;
    p.StudyPeriodYears = like->StudyPeriodYears;
    p.DiscountRate = like->DiscountRate;
  }
  p.NumLoans = 0;
  DerivePeriods(p);
  const Single last = static_cast<Single>(p.ServiceYears);
  p.CostPhasing.Clear();
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    p.CostPhasing(c, 1) = 1;
    if (p.ComponentData(c, Cd::UsefulLife) != 999)
      p.ComponentData(c, Cd::UsefulLife) = whole(p.ComponentData(c, Cd::UsefulLife), 1, 200);
    for (int i = 1; i <= static_cast<int>(p.ComponentData(c, Cd::NumReplacements)); ++i) {
      p.ReplacementData(c, i, Rd::Time) = whole(p.ReplacementData(c, i, Rd::Time), 1, last);
      p.ReplacementData(c, i, Rd::Life) = whole(p.ReplacementData(c, i, Rd::Life), 1, 200);
    }
    for (int i = 1; i <= static_cast<int>(p.OMRData(c, Omr::NumNonAnnual)); ++i)
      p.NonAnnualYear(c, i) = whole(p.NonAnnualYear(c, i), 1, last);
  }
  return p;
}

TEST(ComparativeMeasures, FinalDiscountedSavingsEqualNetSavingsForEndOfYearAmounts) {
  // Types 3 to 5 discount every amount at the end of its year, so the sum
  // of the yearly savings, each discounted over its year, is the difference
  // of the two present-value LCCs.
  int pairs = 0;
  for (uint64_t seed = 1; pairs < 300; seed += 2) {
    const int type = 3 + static_cast<int>(seed % 3);
    const Project a = EndOfYearProject(seed, type, nullptr);
    const Project b = EndOfYearProject(seed + 1, type, &a);
    const ComparisonEntry ea = ComputedEntry(a, "A"), eb = ComputedEntry(b, "B");
    const ComparativeMeasures m = ComputeComparativeMeasures(ea, eb);
    if (m.NoInvestmentDifference) continue;
    ++pairs;
    const double scale = std::max(std::fabs(ea.R(Rk::TotalLcc)), std::fabs(eb.R(Rk::TotalLcc)));
    EXPECT_NEAR(m.FinalDiscountedSavings, m.NetSavings, 2e-6 * scale + .01)
        << "seed " << seed << ", type " << type;
  }
}

}  // namespace
}  // namespace vexo
