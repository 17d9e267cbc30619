// The consistency checks of two entries: each mismatch with its message
// (file 1's name and value first, rates in per cent, codes by their names),
// every mismatch reported at once, the tolerances of the rates, and the
// energy checks: uses of one type paired in order, prices a warning with
// the digits that tell them apart, units a mismatch.
#include "compare/consistency.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/codes.h"
#include "compare_test_support.h"

namespace vexo {
namespace {

using compare_test::BareEntry;
using compare_test::NumberedTitles;

const TitleLists kTitles = NumberedTitles();

ConsistencyCheck Check(const std::function<void(ComparisonEntry&)>& changeTwo,
                       const std::function<void(ComparisonEntry&)>& changeOne = {}) {
  ComparisonEntry one = BareEntry("ONE"), two = BareEntry("TWO");
  if (changeOne) changeOne(one);
  changeTwo(two);
  return CheckConsistency(one, two, kTitles);
}

TEST(Consistency, EachMismatchWithItsMessage) {
  // Entry ONE: type 3, 10 years from 2000 at 3 %, no planning/construction
  // period, constant dollars, no taxes.
  struct Case {
    const char* why;
    std::function<void(ComparisonEntry&)> two;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"the same footing", [](ComparisonEntry&) {}, {}},
      {"analysis type by its name, and every other difference with it",
       [](ComparisonEntry& e) {
         e.AnalysisType = AnalysisType::FederalEnergy;
         e.StudyPeriodYears = 20;
         e.DiscountRate = .07f;
       },
       {"ANALYSIS TYPE FOR FILE ONE = AT.3; FOR FILE TWO = AT.4.",
        "STUDY PERIOD FOR FILE ONE = 10 YEARS; FOR FILE TWO = 20 YEARS.",
        "DISCOUNT RATE FOR FILE ONE =  3.00%; FOR FILE TWO =  7.00%"}},
      {"study period",
       [](ComparisonEntry& e) { e.StudyPeriodYears = 20; },
       {"STUDY PERIOD FOR FILE ONE = 10 YEARS; FOR FILE TWO = 20 YEARS."}},
      {"planning/construction period, printed to whole years",
       [](ComparisonEntry& e) { e.PCPeriodYears = 1.5f; },
       {"CONSTRUCTION PERIOD FOR FILE ONE =  0 YEARS; FOR FILE TWO =  2 YEARS."}},
      {"base date",
       [](ComparisonEntry& e) { e.BaseDate = 2001; },
       {"STARTING DATE FOR FILE ONE = 2000; FOR FILE TWO = 2001."}},
      {"dollar basis by its name",
       [](ComparisonEntry& e) { e.DollarBasis = DollarBasis::Current; },
       {"DOLLAR BASIS FOR FILE ONE = DB.1; FOR FILE TWO = DB.2."}},
      {"the periods, the date, the basis and the rate together",
       [](ComparisonEntry& e) {
         e.StudyPeriodYears = 20;
         e.PCPeriodYears = 1;
         e.BaseDate = 2001;
         e.DollarBasis = DollarBasis::Current;
         e.DiscountRate = .07f;
       },
       {"STUDY PERIOD FOR FILE ONE = 10 YEARS; FOR FILE TWO = 20 YEARS.",
        "CONSTRUCTION PERIOD FOR FILE ONE =  0 YEARS; FOR FILE TWO =  1 YEARS.",
        "STARTING DATE FOR FILE ONE = 2000; FOR FILE TWO = 2001.",
        "DOLLAR BASIS FOR FILE ONE = DB.1; FOR FILE TWO = DB.2.",
        "DISCOUNT RATE FOR FILE ONE =  3.00%; FOR FILE TWO =  7.00%"}},
      {"discount rate",
       [](ComparisonEntry& e) { e.DiscountRate = .0425f; },
       {"DISCOUNT RATE FOR FILE ONE =  3.00%; FOR FILE TWO =  4.25%"}},
      {"every tax rate and the treatment, in order",
       [](ComparisonEntry& e) {
         e.FederalIncomeTaxRate = .34f;
         e.StateIncomeTaxRate = .06f;
         e.PropertyTaxRate = .015f;
         e.CapitalGainsTaxableShare = .4f;
         e.GainTaxTreatment = 3;
       },
       {"FED TAX RATE FOR FILE ONE =  0.00%; FOR FILE TWO = 34.00%",
        "STATE TAX RATE FOR FILE ONE =  0.00%; FOR FILE TWO =  6.00%",
        "PROPERTY TAX RATE FOR FILE ONE =  0.00%; FOR FILE TWO =  1.50%",
        "CAP GAINS TAX RATE FOR FILE ONE =  0.00%; FOR FILE TWO = 40.00%",
        "DEPRECIATION TYPE FOR FILE ONE = 0; FOR FILE TWO = 3."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ConsistencyCheck check = Check(c.two);
    EXPECT_EQ(check.Mismatches, c.messages);
    EXPECT_EQ(check.Consistent(), c.messages.empty());
    EXPECT_TRUE(check.EnergyPairs.empty());
  }
}

TEST(Consistency, RatesAgreeWithinTheirTolerances) {
  struct Case {
    float a, b;
    bool agree;
    const char* why;
  };
  // Discount rates: the whole part of rate x 1000.
  const Case discount[] = {
      {.0412f, .0418f, true, "41.2 and 41.8: both 41"},
      {.0412f, .0425f, false, "41 and 42"},
      {.041f, .042f, false, "41 and 42, though .042 x 1000 is 41.9999994 as a single"},
      {.03f, .0309f, true, "30 and 30.9"},
      {0, .0009f, true, "0 and .9"},
  };
  for (const Case& c : discount) EXPECT_EQ(DiscountRatesAgree(c.a, c.b), c.agree) << c.why;
  // Tax rates: the whole part of rate x 10000 + .5, a hundredth of a per cent.
  const Case tax[] = {
      {.34f, .34004f, true, "3400.5 and 3400.9: both 3400"},
      {.34f, .3401f, false, "3400 and 3401"},
      {.0625f, .06254f, true, "625.5 and 625.9"},
      {.28f, .2799f, false, "2800 and 2799"},
  };
  for (const Case& c : tax) EXPECT_EQ(TaxRatesAgree(c.a, c.b), c.agree) << c.why;
  // Through the checks, with the values as the message prints them.
  EXPECT_EQ(
      Check([](ComparisonEntry& e) { e.FederalIncomeTaxRate = .3401f; },
            [](ComparisonEntry& e) { e.FederalIncomeTaxRate = .34f; })
          .Mismatches,
      (std::vector<std::string>{"FED TAX RATE FOR FILE ONE = 34.00%; FOR FILE TWO = 34.01%"}));
  EXPECT_TRUE(Check([](ComparisonEntry& e) { e.DiscountRate = .0309f; }).Consistent());
}

void SetEnergy(ComparisonEntry& e, const std::vector<EnergyRow>& rows) {
  e.Energy.Resize(1, static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) e.Energy(static_cast<int>(i) + 1) = rows[i];
}

TEST(Consistency, EnergyPricesWarnUnitsStop) {
  // Electricity at 8.5 and 9 cents: a warning of two lines, consistent.
  ConsistencyCheck check = Check(
      [](ComparisonEntry& e) {
        SetEnergy(e, {{1, 900, .09f, 1}});
      },
      [](ComparisonEntry& e) {
        SetEnergy(e, {{1, 1000, .085f, 1}});
      });
  ASSERT_EQ(check.EnergyPairs.size(), 1u);
  EXPECT_EQ(check.EnergyPairs[0].PriceWarning,
            (std::vector<std::string>{"WARNING: ET.1 price in file ONE ($0.085) is not the same",
                                      "as in file TWO ($0.090)."}));
  EXPECT_TRUE(check.EnergyPairs[0].UnitsMismatch.empty());
  EXPECT_TRUE(check.Consistent());
  EXPECT_TRUE(check.HasPriceWarning());

  // Gas in MBtu against gas in therms: a mismatch, and the oil pair after
  // it is still checked (its prices differ).
  check = Check(
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 50, 6, 3}, {2, 10, 2, 2}});
      },
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 5, 6, 4}, {2, 10, 1, 2}});
      });
  ASSERT_EQ(check.EnergyPairs.size(), 2u);
  EXPECT_TRUE(check.EnergyPairs[0].PriceWarning.empty());
  EXPECT_EQ(check.EnergyPairs[1].PriceWarning.size(), 2u);
  EXPECT_TRUE(check.EnergyPairs[1].UnitsMismatch.empty());
  EXPECT_EQ(check.EnergyPairs[0].UnitsMismatch,
            (std::vector<std::string>{
                "  WARNING: units (EU.4) for ET.4 in file ONE are not the same",
                "  as units (EU.3) for ET.4 in file TWO.",
                "  You must use the same units for the same energy type to compare results."}));
  EXPECT_FALSE(check.Consistent());
  EXPECT_TRUE(check.HasPriceWarning());
}

TEST(Consistency, PricesShowTheDigitsThatTellThemApart) {
  struct Case {
    float one, two;
    const char* shownOne;
    const char* shownTwo;
    const char* why;
  };
  const Case cases[] = {
      {.085f, .09f, "0.085", "0.090", "three decimals already differ"},
      {.085f, .0851f, "0.0850", "0.0851", "a tenth of a mill apart: four decimals"},
      {.08500f, .085003f, "0.085000", "0.085003", "three millionths apart: six"},
      {12.5f, 2.5f, "12.500", "2.500", "dollars a unit, at least three decimals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ConsistencyCheck check =
        Check([&](ComparisonEntry& e) { SetEnergy(e, {{1, 10, c.two, 1}}); },
              [&](ComparisonEntry& e) { SetEnergy(e, {{1, 10, c.one, 1}}); });
    ASSERT_EQ(check.EnergyPairs.size(), 1u);
    EXPECT_EQ(check.EnergyPairs[0].PriceWarning,
              (std::vector<std::string>{std::string("WARNING: ET.1 price in file ONE ($") +
                                            c.shownOne + ") is not the same",
                                        std::string("as in file TWO ($") + c.shownTwo + ")."}));
  }
}

TEST(Consistency, EnergyUsesOfOneTypePairInOrder) {
  // Two gas uses in each file, at the same prices in the same order: no
  // warning (every gas use against every other would give two).
  ConsistencyCheck check = Check(
      [](ComparisonEntry& e) {
        SetEnergy(e, {{1, 10, .1f, 1}, {4, 5, 6, 4}, {4, 7, 5, 4}});
      },
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 50, 6, 4}, {4, 70, 5, 4}});
      });
  ASSERT_EQ(check.EnergyPairs.size(), 2u);
  EXPECT_FALSE(check.HasPriceWarning());
  EXPECT_TRUE(check.Consistent());

  // A type only one file has, or no energy at all in one file: no pair.
  EXPECT_TRUE(Check(
                  [](ComparisonEntry& e) {
                    SetEnergy(e, {{4, 5, 6, 4}});
                  },
                  [](ComparisonEntry& e) {
                    SetEnergy(e, {{1, 10, .1f, 1}});
                  })
                  .EnergyPairs.empty());
  EXPECT_TRUE(Check([](ComparisonEntry&) {},
                    [](ComparisonEntry& e) {
                      SetEnergy(e, {{1, 10, .1f, 1}});
                    })
                  .EnergyPairs.empty());
  // The second gas use of file two has no partner in file one.
  check = Check(
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 5, 7, 4}});
      },
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 50, 6, 4}, {4, 70, 7, 9}});
      });
  ASSERT_EQ(check.EnergyPairs.size(), 1u);
  EXPECT_EQ(check.EnergyPairs[0].PriceWarning.size(), 2u);  // 6 against 7
  EXPECT_TRUE(check.Consistent());

  // A mismatch of the rates still has the energy checked: every mismatch
  // is reported at once.
  check = Check(
      [](ComparisonEntry& e) {
        e.DiscountRate = .05f;
        SetEnergy(e, {{4, 5, 6, 3}});
      },
      [](ComparisonEntry& e) {
        SetEnergy(e, {{4, 5, 6, 4}});
      });
  EXPECT_EQ(check.Mismatches.size(), 1u);
  ASSERT_EQ(check.EnergyPairs.size(), 1u);
  EXPECT_EQ(check.EnergyPairs[0].UnitsMismatch.size(), 3u);
}

}  // namespace
}  // namespace vexo
