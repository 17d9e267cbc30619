// The tax streams through the whole computation: depreciation schedules,
// replacements' depreciation years, tax credits, the tax on gains in its
// groups, property taxes, the owner-occupied house, and the deductions of
// the summary.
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
using test::SetLoan;

// Federal 30 %, state 5 %: combined .3 + .05 x .7 = .335; 40 % of a
// capital gain taxable.
void SetTaxes(Project& p, int treatment = 1) {
  p.TaxParams.FederalIncomeTaxRate = 0.3f;
  p.TaxParams.StateIncomeTaxRate = 0.05f;
  p.TaxParams.CombinedIncomeTaxRate = CombinedRate(0.3f, 0.05f);
  p.TaxParams.CapitalGainsTaxableShare = 0.4f;
  p.TaxParams.GainTaxTreatment = static_cast<float>(treatment);
}
const double kCombined = S(S(0.3) + S(0.05) * (1 - S(0.3)));

// One business component of `cost` at the service date, lasting, no
// remaining value unless set.
Project Business(double study, double cost) {
  Project p = MakeProject(1, study, 0, 0.06);
  SetTaxes(p);
  p.ComponentData(0, Cd::InitialCost) = static_cast<float>(cost);
  p.ComponentData(0, Cd::UsefulLife) = 999;
  return p;
}

TEST(Depreciation, Schedules) {
  struct Case {
    const char* why;
    int method, years;
    double multiplier, salvage, expensed, credit, reduction;
    std::vector<double> expected;  // by hand, for a basis of 100,000
  } cases[] = {
      {"straight line, 10 % salvage",
       1,
       10,
       0,
       0.1,
       0,
       0,
       0,
       {9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}},
      // Double declining balance: 20 % of what is left each year until, in
      // year 9, straight line over the last 2 years, (90,000 - 83,222.784)/2,
      // gives more than 20 % of 16,777.216; the total stops at the salvage.
      {"declining balance 2.0 switching to straight line",
       2,
       10,
       2,
       0.1,
       0,
       0,
       0,
       {20000, 16000, 12800, 10240, 8192, 6553.6, 5242.88, 4194.304, 3388.608, 3388.608}},
      // 2/3 of 100 in year 1 would leave less than the salvage of 50: year 1
      // takes exactly the 50 above it and nothing is left for later years.
      {"declining balance down to the salvage", 2, 3, 2, 0.5, 0, 0, 0, {50000, 0, 0}},
      {"sum of the years' digits", 3, 4, 0, 0, 0, 0, 0, {40000, 30000, 20000, 10000}},
      // Half expensed in year 1; a 10 % credit reduces the basis by half of
      // it: A = .95 x .5 x 100,000 = 47,500, 9,500 a year, and year 1 also
      // .95 x 100,000 x .5.
      {"expensed share and credit basis reduction",
       1,
       5,
       0,
       0,
       0.5,
       0.1,
       0.5,
       {57000, 9500, 9500, 9500, 9500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Project p = Business(20, 100000);
    p.ComponentData(0, Cd::DeprMethod) = static_cast<float>(c.method);
    p.ComponentData(0, Cd::DeprPeriod) = static_cast<float>(c.years);
    p.ComponentData(0, Cd::DeprRateMultiplier) = static_cast<float>(c.multiplier);
    p.ComponentData(0, Cd::DeprSalvageShare) = static_cast<float>(c.salvage);
    p.ComponentData(0, Cd::DeprFirstYearShare) = static_cast<float>(c.expensed);
    p.ComponentData(0, Cd::TaxCreditRate) = static_cast<float>(c.credit);
    p.TaxParams.CreditBasisReduction = static_cast<float>(c.reduction);
    LccResults r = Compute(p);
    const double d = 1 + S(0.06);
    double pv = 0;
    for (size_t j = 1; j <= c.expected.size(); ++j) {
      EXPECT_TRUE(Near(r.ComponentDepreciation(0, static_cast<int>(j)), c.expected[j - 1], 1e-6))
          << j;
      EXPECT_TRUE(Near(r.YearDepreciation(static_cast<int>(j)), c.expected[j - 1], 1e-6)) << j;
      pv += c.expected[j - 1] / std::pow(d, j);
    }
    EXPECT_EQ(r.ComponentDepreciation(0, static_cast<int>(c.expected.size()) + 1), 0);
    EXPECT_TRUE(Near(r.LccTable[lcc::DepreciationPV], pv));
    EXPECT_EQ(r.ComponentHasDepreciation(0), 1);
  }
}

TEST(Depreciation, TableFactors) {
  // Method 4 with the 5-year MACRS factors over 6 years.
  const double factors[] = {0.2, 0.32, 0.192, 0.1152, 0.1152, 0.0576};
  Project p = Business(20, 50000);
  p.ComponentData(0, Cd::DeprMethod) = 4;
  p.ComponentData(0, Cd::DeprPeriod) = 6;
  for (int j = 1; j <= 6; ++j) p.DeprFactors(0, j) = static_cast<float>(factors[j - 1]);
  LccResults r = Compute(p);
  for (int j = 1; j <= 6; ++j)
    EXPECT_TRUE(Near(r.ComponentDepreciation(0, j), 50000 * S(factors[j - 1]))) << j;
}

TEST(Depreciation, YearsBeyondTheStudyAreDropped) {
  Project p = Business(8, 100000);
  p.ComponentData(0, Cd::DeprMethod) = 1;
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  LccResults r = Compute(p);
  double total = 0;
  for (int v = 1; v <= 8; ++v) total += r.YearDepreciation(v);
  EXPECT_TRUE(Near(total, 80000));
}

TEST(Depreciation, ConstructionFinancingIsCapitalizedIntoTheDepreciatedBases) {
  // Two components over one planning/construction year, 80 % of it on a
  // temporary loan with 2 % points and accruing interest at 10 %: fees 1,600
  // and interest 8,000 go, by cost, to component 1 only (component 2 is not
  // depreciated): basis 100,000 + 9,600, straight line over 10 years.
  Project p = MakeProject(1, 21, 1, 0.06);
  SetTaxes(p);
  p.NumComponents = 2;
  for (int c = 1; c <= 2; ++c) {
    p.ComponentData(c, Cd::InitialCost) = 50000.0f * c;
    p.ComponentData(c, Cd::UsefulLife) = 999;
    p.CostPhasing(c, 1) = c == 1 ? 1.0f : 0.0f;
    p.CostPhasing(c, 2) = c == 1 ? 0.0f : 1.0f;
  }
  p.ComponentData(1, Cd::InitialCost) = 100000;
  p.ComponentData(1, Cd::DeprMethod) = 1;
  p.ComponentData(1, Cd::DeprPeriod) = 10;
  p.TempLoanShare() = 0.8f;
  p.TempLoanRate() = 0.1f;
  p.TempLoanFeeRate() = 0.02f;
  p.TempLoanInterestMode() = 1;
  p.TempLoanPaymentsPerYear() = 12;
  LccResults r = Compute(p);
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanFees], 1600));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanInterest], 80000 * S(0.1)));
  for (int v = 1; v <= 10; ++v) EXPECT_TRUE(Near(r.ComponentDepreciation(1, v), 10960)) << v;
  // With a planning/construction period every component gets its column.
  EXPECT_EQ(r.ComponentHasDepreciation(2), 1);
  EXPECT_EQ(r.ComponentDepreciation(2, 1), 0);
}

// A replacement of 10,000 (no escalation) with straight-line depreciation
// over 5 years, in a 20-year business study.
Project WithDepreciatedReplacement(double at) {
  Project p = Business(20, 0);
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = static_cast<float>(at);
  p.ReplacementData(0, 1, Rd::Cost) = 10000;
  p.ReplacementData(0, 1, Rd::Life) = 30;
  p.ReplacementData(0, 1, Rd::DeprMethod) = 1;
  p.ReplDeprData(0, 1, Rdd::Period) = 5;
  return p;
}

TEST(Depreciation, ReplacementYears) {
  struct Case {
    double at;
    int firstYear;  // booked years firstYear .. firstYear + 4
  } cases[] = {
      {7.0, 7},   // first year discounted over 7 years, in service year 7
      {7.5, 8},   // 7.5, 8.5, ..: years 8, 9, 10, 11, 12, one each
      {6.5, 6},   // CINT(6.5) = 6 (half to even): years 6..10
      {0.25, 1},  // the first half year: years 1..5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    Project p = WithDepreciatedReplacement(c.at);
    LccResults r = Compute(p);
    const double d = 1 + S(0.06);
    double pv = 0;
    for (int j = 1; j <= 5; ++j) pv += 2000 / std::pow(d, S(c.at) - 1 + j);
    EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementDepreciationPV], pv));
    for (int v = 1; v <= 20; ++v) {
      const bool in = v >= c.firstYear && v < c.firstYear + 5;
      EXPECT_TRUE(Near(r.YearDepreciation(v), in ? 2000 : 0)) << v;
      EXPECT_TRUE(Near(r.ReplacementDepreciation(0, 1, v), in ? 2000 : 0)) << v;
    }
    EXPECT_EQ(r.ReplacementHasDepreciation(0, 1), 1);
  }
}

TEST(Depreciation, AReplacementNearTheEndKeepsOnlyItsYearsInTheStudy) {
  // At 18 years: depreciation years at 18, 19, 20 count; 21 and 22 do not.
  Project p = WithDepreciatedReplacement(18);
  LccResults r = Compute(p);
  double total = 0;
  for (int v = 1; v <= 20; ++v) total += r.YearDepreciation(v);
  EXPECT_TRUE(Near(total, 6000));
}

TEST(TaxCredits, AtTheEndOfTheFirstYearAndAtEachReplacement) {
  Project p = Business(20, 100000);
  p.ComponentData(0, Cd::TaxCreditRate) = 0.1f;
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = 10;
  p.ReplacementData(0, 1, Rd::Cost) = 20000;
  p.ReplacementData(0, 1, Rd::Life) = 30;
  LccResults r = Compute(p);
  const double d = 1 + S(0.06);
  EXPECT_TRUE(Near(r.LccTable[lcc::TaxCreditPV], 10000 / d));
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementTaxCreditPV], 2000 / std::pow(d, 10)));
  EXPECT_TRUE(Near(r.YearTaxCredit(1), 10000));
  EXPECT_TRUE(Near(r.YearTaxCredit(10), 2000));
  EXPECT_TRUE(Near(r.LccTable[lcc::TaxSavings], r.LccTable[lcc::Deductions] * kCombined +
                                                    r.LccTable[lcc::TaxCreditPV] +
                                                    r.LccTable[lcc::ReplacementTaxCreditPV]));
}

TEST(TaxOnGains, TheSaleAtTheEndOfTheStudyByTreatment) {
  // 10,000 depreciated by the sum of the years' digits over 4 years in a
  // 3-year study: 4,000 + 3,000 + 2,000 taken (9,000), straight line
  // 3 x 2,500 (7,500). The remaining share sets the sale value.
  const double rg = kCombined * S(0.4);  // a capital gain's rate
  struct Case {
    double share;
    int treatment;
    double tax;  // by the rules, with the basis 10,000
  } cases[] = {
      // 3,000: above book value 10,000 - 7,500 - 1: (7,500 + 3,000 - 10,000)
      // x Rc + (9,000 - 7,500) x Ro.
      {0.3, 1, 500 * kCombined + 1500 * kCombined},
      {0.3, 3, 500 * rg + 1500 * kCombined},
      {0.3, 2, 500 * rg + 1500 * rg},
      {0.3, 0, 0},
      // 2,000: below the straight-line book value but above 10,000 - 9,000
      // - 1: the recapture Ro x (2,000 - 10,000 + 9,000).
      {0.2, 3, 1000 * kCombined},
      // 500: below even the book value after depreciation taken: no tax.
      {0.05, 1, 0},
      // 12,000, above the basis: the 2,000 gain at the capital-gain rate even
      // with treatment 0.
      {1.2, 0, 2000 * rg},
      {1.2, 1, 2000 * rg + 7500 * kCombined + 1500 * kCombined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "share " << c.share << ", treatment " << c.treatment);
    Project p = Business(3, 10000);
    SetTaxes(p, c.treatment);
    p.ComponentData(0, Cd::RemainingValueShare) = static_cast<float>(c.share);
    p.ComponentData(0, Cd::DeprMethod) = 3;
    p.ComponentData(0, Cd::DeprPeriod) = 4;
    LccResults r = Compute(p);
    const double d = 1 + S(0.06);
    EXPECT_TRUE(Near(r.YearTaxOnGains(3), c.tax, 1e-5));
    EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValueGainTaxPV], c.tax / std::pow(d, 3), 1e-5));
    EXPECT_EQ(r.LccTable[lcc::GainTax], r.LccTable[lcc::RemainingValueGainTaxPV]);
  }
}

TEST(TaxOnGains, ARemainingValueAboveItsBasisWithTreatmentZero) {
  // 10,000 that keeps its whole value and escalates at 5 % for 20 years:
  // the gain 10,000 x (1.05^20 - 1) is taxed at .335 x .4.
  Project p = Business(20, 10000);
  SetTaxes(p, 0);
  p.ComponentData(0, Cd::RemainingValueShare) = 1;
  p.ComponentData(0, Cd::CapEscalationRate) = 0.05f;
  LccResults r = Compute(p);
  const double tax = 10000 * (std::pow(1 + S(0.05), 20) - 1) * kCombined * S(0.4);
  EXPECT_TRUE(Near(r.LccTable[lcc::RemainingValueGainTaxPV], tax / std::pow(1 + S(0.06), 20)));
  const auto& t = r.LccTable;
  EXPECT_TRUE(Near(t[lcc::TotalLcc], t[lcc::TotalLccBeforeTax] - t[lcc::TaxSavings] -
                                         t[lcc::ConstructionInterestSaving] + t[lcc::GainTax]));
}

TEST(TaxOnGains, EachItemIsTaxedOnceInTheGroupWhereItsValueWent) {
  // Service period 20.75 years (21 service years). Component 1 lasts 20.8
  // years: past the end of the service period, so its remaining value at
  // the end is part of the final sale. A replacement at 10 years living 10.6
  // is sold at 20.6 and taxed in year CINT(20.6) = 21, once.
  Project p = MakeProject(1, 20.75, 0, 0.06);
  SetTaxes(p, 1);
  p.ComponentData(0, Cd::InitialCost) = 10000;
  p.ComponentData(0, Cd::UsefulLife) = 20.8f;
  p.ComponentData(0, Cd::RemainingValueShare) = 1;
  p.ComponentData(0, Cd::CapEscalationRate) = 0.05f;
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = 10;
  p.ReplacementData(0, 1, Rd::Cost) = 1000;
  p.ReplacementData(0, 1, Rd::Life) = 10.6f;
  p.ReplacementData(0, 1, Rd::RemainingValueShare) = 1;
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), g = 1 + S(0.05), rg = kCombined * S(0.4);
  const double atEnd = 10000 * std::pow(g, S(20.75));
  const double replCost = 1000 * std::pow(g, 10);
  const double resale = replCost * std::pow(g, S(10.6));
  EXPECT_TRUE(Near(r.RemainingValueAtEnd(0), atEnd));
  EXPECT_TRUE(Near(r.ReplacementResale(0, 1), resale));
  // Gains above the bases, no depreciation: (value - basis) x .335 x .4.
  EXPECT_TRUE(
      Near(r.LccTable[lcc::RemainingValueGainTaxPV], (atEnd - 10000) * rg / std::pow(d, 21)));
  EXPECT_TRUE(Near(r.LccTable[lcc::ResaleGainTaxPV], (resale - replCost) * rg / std::pow(d, 21)));
  EXPECT_TRUE(Near(r.YearTaxOnGains(21), ((atEnd - 10000) + (resale - replCost)) * rg));
}

TEST(TaxOnGains, ItemsSoldWithinTheStudy) {
  // A component living 8 years is sold then for 10,000 x .5. Without
  // depreciation 5,000 lies below 10,000 - 0 - 1 on both counts: no tax.
  Project p = Business(20, 10000);
  p.ComponentData(0, Cd::UsefulLife) = 8;
  p.ComponentData(0, Cd::RemainingValueShare) = 0.5f;
  LccResults r0 = Compute(p);
  EXPECT_EQ(r0.LccTable[lcc::ResaleGainTaxPV], 0);
  // Straight line over 10 years: its schedule runs its full 10 years of the
  // study, so 10,000 is taken, as much as straight line. The third rule:
  // (10,000 + 5,000 - 10,000) x Rc + 0, in year CINT(8) = 8.
  p.ComponentData(0, Cd::DeprMethod) = 1;
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  SetTaxes(p, 3);
  LccResults r = Compute(p);
  const double tax = 5000 * kCombined * S(0.4);
  EXPECT_TRUE(Near(r.YearTaxOnGains(8), tax, 1e-5));
  EXPECT_TRUE(Near(r.LccTable[lcc::ResaleGainTaxPV], tax / std::pow(1 + S(0.06), 8), 1e-5));
  EXPECT_EQ(r.YearTaxOnGains(20), 0);  // nothing is held at the end
}

TEST(PropertyTaxes, DecliningTowardsTheRemainingValueOrLevel) {
  // 1 % on the whole assessed cost, escalating at 2 %. Component 1 lasts:
  // level base 100,000. Component 2 lives 10 years with 20 % remaining: the
  // base falls by 8 % of the cost a year for 10 years. A replacement at 5
  // years of 20,000 living 8 years with 50 % remaining is taxed from year 6
  // to 13 on a base falling by 1/16 a year.
  Project p = MakeProject(1, 20, 0, 0.06);
  SetTaxes(p);
  p.TaxParams.PropertyTaxRate = 0.01f;
  p.NumComponents = 2;
  for (int c = 1; c <= 2; ++c) {
    p.ComponentData(c, Cd::InitialCost) = 100000;
    p.ComponentData(c, Cd::PropertyAssessedShare) = 1;
    p.ComponentData(c, Cd::CapEscalationRate) = 0.02f;
    p.CostPhasing(c, 1) = 1;
  }
  p.ComponentData(1, Cd::UsefulLife) = 999;
  p.ComponentData(2, Cd::UsefulLife) = 10;
  p.ComponentData(2, Cd::RemainingValueShare) = 0.2f;
  p.ComponentData(1, Cd::NumReplacements) = 1;
  p.ReplacementData(1, 1, Rd::Time) = 5;
  p.ReplacementData(1, 1, Rd::Cost) = 20000;
  p.ReplacementData(1, 1, Rd::Life) = 8;
  p.ReplacementData(1, 1, Rd::RemainingValueShare) = 0.5f;
  p.ReplacementData(1, 1, Rd::PropertyAssessedShare) = 1;
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), g = 1 + S(0.02), rate = S(0.01);
  const double w = 20000 * std::pow(g, 5);
  std::vector<double> year(22, 0.0);
  double pv1 = 0, pv2 = 0, pvRepl = 0;
  for (int j = 1; j <= 20; ++j) {
    const double tax = 100000 * rate * std::pow(g, j - 1);
    year[static_cast<size_t>(j)] += tax;
    pv1 += tax / std::pow(d, j);
  }
  for (int j = 1; j <= 10; ++j) {
    const double tax = (100000 - 0.8 * 100000 * (j - 1) / 10) * rate * std::pow(g, j - 1);
    year[static_cast<size_t>(j)] += tax;
    pv2 += tax / std::pow(d, j);
  }
  for (int j = 1; j <= 8; ++j) {
    const double tax = (w - 0.5 * w * (j - 1) / 8) * rate * std::pow(g, j - 1);
    year[static_cast<size_t>(j) + 5] += tax;
    pvRepl += tax / std::pow(d, j + 5);
  }
  EXPECT_TRUE(Near(r.LccTable[lcc::PropertyTaxPV], pv1 + pv2));
  EXPECT_TRUE(Near(r.LccTable[lcc::ReplacementPropertyTaxPV], pvRepl));
  EXPECT_TRUE(Near(p.ComponentData(1, Cd::PropertyTaxPV), pv1 + pvRepl));
  EXPECT_TRUE(Near(p.ComponentData(2, Cd::PropertyTaxPV), pv2));
  EXPECT_EQ(p.ComponentData(1, Cd::TaxedYears), 20);
  EXPECT_EQ(p.ComponentData(2, Cd::TaxedYears), 10);
  for (int v = 1; v <= 20; ++v)
    EXPECT_TRUE(Near(r.YearPropertyTax(v), year[static_cast<size_t>(v)])) << v;
  EXPECT_TRUE(Near(r.LccTable[lcc::PropertyTaxes], pv1 + pv2 + pvRepl));
}

TEST(PropertyTaxes, AReplacementAtAHalfYearTakesOneYearEach) {
  // At 7.5 years, living 4: tax years at 8.5 .. 11.5 are booked in years 8,
  // 9, 10, 11 (the first is CINT(8.5) = 8).
  Project p = MakeProject(1, 20, 0, 0.06);
  SetTaxes(p);
  p.TaxParams.PropertyTaxRate = 0.01f;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  p.ComponentData(0, Cd::NumReplacements) = 1;
  p.ReplacementData(0, 1, Rd::Time) = 7.5f;
  p.ReplacementData(0, 1, Rd::Cost) = 10000;
  p.ReplacementData(0, 1, Rd::Life) = 4;
  p.ReplacementData(0, 1, Rd::RemainingValueShare) = 1;
  p.ReplacementData(0, 1, Rd::PropertyAssessedShare) = 1;
  LccResults r = Compute(p);
  for (int v = 1; v <= 20; ++v)
    EXPECT_TRUE(Near(r.YearPropertyTax(v), v >= 8 && v <= 11 ? 100 : 0)) << v;
}

TEST(OwnerOccupiedHouse, NoDepreciationNoTaxOnGainsAndPointsInTheFirstYear) {
  // 200,000 that keeps its value and escalates at 3 % for 30 years, 80 %
  // mortgage at 7 % over 30 years with 2 % points, 1 % property tax.
  Project p = MakeProject(2, 30, 0, 0.05);
  SetTaxes(p);
  p.TaxParams.PropertyTaxRate = 0.01f;
  p.ComponentData(0, Cd::InitialCost) = 200000;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  p.ComponentData(0, Cd::RemainingValueShare) = 1;
  p.ComponentData(0, Cd::CapEscalationRate) = 0.03f;
  p.ComponentData(0, Cd::PropertyAssessedShare) = 1;
  p.ComponentData(0, Cd::DeprMethod) = 1;  // ignored for a house
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  SetLoan(p, 1, 0.8, 30, 0.07, 12, 0.02, 1);
  p.MortgageDeductibleShare = 0.9f;
  p.PropertyTaxDeductibleShare = 0.8f;
  LccResults r = Compute(p);
  const auto& t = r.LccTable;
  const double d = 1 + S(0.05);
  for (LccCell c : {lcc::DepreciationPV, lcc::ReplacementDepreciationPV,
                    lcc::RemainingValueGainTaxPV, lcc::ResaleGainTaxPV})
    EXPECT_EQ(t[c], 0) << c.row << "," << c.column;
  for (int v = 1; v <= 30; ++v) {
    EXPECT_EQ(r.YearTaxOnGains(v), 0) << v;
    EXPECT_EQ(r.YearDepreciation(v), 0) << v;
  }
  // Points 3,200 deducted at the end of the first year.
  EXPECT_TRUE(Near(t[lcc::FeeDeductions], 3200 / d));
  double propertyPV = 0;
  for (int j = 1; j <= 30; ++j) propertyPV += 2000 * std::pow(1 + S(0.03), j - 1) / std::pow(d, j);
  EXPECT_TRUE(Near(t[lcc::PropertyTaxes], propertyPV));
  EXPECT_TRUE(Near(t[lcc::DeductibleOperating], propertyPV / d));
  EXPECT_TRUE(Near(t[lcc::Deductions], t[lcc::LoanInterestYearEndPV] * S(0.9) +
                                           t[lcc::DeductibleOperating] * S(0.8) +
                                           t[lcc::FeeDeductions] * S(0.9)));
  EXPECT_TRUE(Near(t[lcc::TaxSavings], t[lcc::Deductions] * kCombined));
  // The first year's interest tax saving counts the points.
  EXPECT_TRUE(Near(r.YearInterestTaxSaving(1), r.YearDeductibleFinancing(1) * kCombined * S(0.9)));
  EXPECT_TRUE(Near(r.YearDeductibleFinancing(1), r.YearInterest(1)));  // both hold the points
  EXPECT_TRUE(Near(r.YearOperatingTaxSaving(5), r.YearPropertyTax(5) * kCombined * S(0.8)));
}

TEST(TaxDeductions, BusinessDeductsOperatingCostsDepreciationInterestAndFees) {
  Project p = Business(20, 100000);
  p.TaxParams.PropertyTaxRate = 0.01f;
  p.ComponentData(0, Cd::PropertyAssessedShare) = 1;
  p.ComponentData(0, Cd::DeprMethod) = 1;
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  p.OMRData(0, Omr::AnnualOMRCost) = 1000;
  SetLoan(p, 1, 0.5, 15, 0.08, 12, 0.01, 1);
  LccResults r = Compute(p);
  const auto& t = r.LccTable;
  const double d = 1 + S(0.06);
  EXPECT_TRUE(Near(t[lcc::DeductibleOperating], t[lcc::PropertyTaxes] / d + t[lcc::AnnualOMRPV] +
                                                    t[lcc::NonAnnualOMRPV] + t[lcc::EnergyPV]));
  EXPECT_TRUE(Near(t[lcc::Deductions], t[lcc::LoanInterestYearEndPV] + t[lcc::DeductibleOperating] +
                                           t[lcc::DepreciationPV] +
                                           t[lcc::ReplacementDepreciationPV] +
                                           t[lcc::FeeDeductions] + t[lcc::FeeRestDeduction]));
  EXPECT_EQ(t[lcc::ConstructionInterestSaving], 0);
  EXPECT_TRUE(Near(t[lcc::TotalLcc], t[lcc::TotalLccBeforeTax] - t[lcc::TaxSavings] -
                                         t[lcc::ConstructionInterestSaving] + t[lcc::GainTax]));
  // The year's tax savings: operating costs, depreciation and interest with
  // the fee's share.
  EXPECT_TRUE(Near(r.YearDepreciationTaxSaving(3), 10000 * kCombined));
  EXPECT_TRUE(Near(r.YearOperatingTaxSaving(3), r.YearOperatingTotal(3) * kCombined));
}

}  // namespace
}  // namespace vexo
