// The energy price projection reader and the DOE rates derived from a
// series: the shipped pair of files, every header fault and truncation,
// states and regions, the alignment with the base date, the rates with and
// without inflation, missing values, and the merging of long schedules.
// Expected rates are computed here from the bytes of the data file or by
// hand, never through the reader under test.
#include "project/energy_prices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "editor/energy_test_fixture.h"
#include "forms/screen_values.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

std::string Support(const char* name) {
  return ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support" / name);
}

// An index with every item given, one a line.
struct Header {
  std::string title = "\"DATA.RAN Test edition 7\"";
  std::string recordLength = "404", firstYear = "1993", years = "101", perRegion = "15";
  std::string records = "1,2,0,3,4,0\r\n5,6,7,8,0,9\r\n10,11,12,13,14,15";
  std::string Text() const {
    return title + "\r\n" + recordLength + "\r\n" + firstYear + "\r\n0\r\n" + years +
           "\r\n0\r\n0\r\n" + perRegion + "\r\n" + records + "\r\n";
  }
};

TEST(EnergyPriceFile, TheShippedPairReads) {
  const EnergyPriceIndex x = ReadEnergyPriceIndex("ENCOST93.SEQ", Support("ENCOST93.SEQ"));
  EXPECT_EQ(x.dataFileName, "ENCOST93.RAN");
  EXPECT_EQ(x.edition.substr(0, 12), "Illustrative");
  EXPECT_EQ(x.firstYear, 1993);
  EXPECT_EQ(x.LastYear(), 2093);
  // The table: residential residual oil, residential coal, commercial LPG
  // have no series; a region moves the record by 15.
  EXPECT_FALSE(x.HasSeries(1, 3));
  EXPECT_FALSE(x.HasSeries(1, 6));
  EXPECT_FALSE(x.HasSeries(2, 5));
  EXPECT_FALSE(x.HasSeries(1, 7));  // central steam: never a series
  EXPECT_EQ(x.RecordOf(2, 1, 3), 5 + 2 * 15);
  EXPECT_EQ(x.RecordOf(3, 6, 5), 15 + 4 * 15);
  const std::string data = Support("ENCOST93.RAN");
  EXPECT_NO_THROW(CheckEnergyPriceData(x, data));
  const std::vector<float> s = PriceSeries(x, data, 2, 1, 3);
  ASSERT_EQ(s.size(), 101u);
  for (int k = 1; k <= 101; ++k)
    ASSERT_EQ(s[static_cast<size_t>(k - 1)], PriceAt(data, 35, k)) << k;
  EXPECT_TRUE(PriceSeries(x, data, 1, 3, 1).empty());
}

TEST(EnergyPriceFile, ABadHeaderIsARunErrorNamingTheFile) {
  struct Case {
    const char* what;
    void (*spoil)(Header&);
  };
  const Case cases[] = {
      {"no years", [](Header& h) { h.years = "0"; }},
      {"102 years", [](Header& h) { h.years = "102"; }},
      {"records too short for the years", [](Header& h) { h.recordLength = "400"; }},
      {"a first year of 0", [](Header& h) { h.firstYear = "0"; }},
      {"no records per region", [](Header& h) { h.perRegion = "0"; }},
      {"a negative record number",
       [](Header& h) { h.records = "1,2,0,3,4,0\r\n5,6,7,8,0,9\r\n10,11,12,13,14,-1"; }},
      {"a record number missing",
       [](Header& h) { h.records = "1,2,0,3,4,0\r\n5,6,7,8,0,9\r\n10,11,12,13,14"; }},
      {"a text for a number", [](Header& h) { h.years = "many"; }},
      {"an empty title", [](Header& h) { h.title = "\"\""; }},
      {"a title leading to another folder", [](Header& h) { h.title = "\"../DATA.RAN edition\""; }},
      {"a title naming a drive", [](Header& h) { h.title = "\"C:DATA.RAN edition\""; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Header h;
    c.spoil(h);
    try {
      ReadEnergyPriceIndex("TEST.SEQ", h.Text());
      ADD_FAILURE() << "accepted";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "TEST.SEQ");
      EXPECT_GT(e.line(), 0);
    }
  }
  Header good;
  EXPECT_NO_THROW(ReadEnergyPriceIndex("TEST.SEQ", good.Text()));
}

TEST(EnergyPriceFile, EveryTruncationOfTheIndexReadsOrNamesTheFile) {
  const std::string text = Support("ENCOST93.SEQ");
  for (size_t n = 0; n < text.size(); ++n) {
    try {
      const EnergyPriceIndex x = ReadEnergyPriceIndex("ENCOST93.SEQ", text.substr(0, n));
      // Only a cut inside the last record number can still read.
      EXPECT_GT(n, text.size() - 8) << n;
      EXPECT_GE(x.recordsPerRegion, 1);
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "ENCOST93.SEQ") << n;
    }
  }
}

TEST(EnergyPriceFile, EveryRecordOfEveryRegionMustLieInTheDataFile) {
  const EnergyPriceIndex x = ReadEnergyPriceIndex("TEST.SEQ", Header().Text());
  // 15 series in 5 regions: record 15 + 4 x 15 = 75 is the last.
  EXPECT_NO_THROW(CheckEnergyPriceData(x, std::string(75 * 404, '\0')));
  EXPECT_NO_THROW(
      CheckEnergyPriceData(x, std::string(75 * 404 + 403, '\0')));  // a part record after
  for (size_t size : {size_t{0}, size_t{74 * 404}, size_t{75 * 404 - 1}}) {
    SCOPED_TRACE(size);
    try {
      CheckEnergyPriceData(x, std::string(size, '\0'));
      ADD_FAILURE() << "accepted";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "DATA.RAN");
    }
  }
}

TEST(DoeRegions, EveryStateOfTheListsAndNothingElse) {
  struct Case {
    const char* state;
    int region;
  };
  const Case cases[] = {{"ME", 1}, {"PA", 1}, {"MN", 2}, {"SD", 2}, {"MD", 3},  {"DC", 3},
                        {"LA", 3}, {"MT", 4}, {"AK", 4}, {"HI", 4}, {"US", 5},  {"dc", 3},
                        {"XX", 0}, {"", 0},   {"M", 0},  {"E/", 0}, {"USA", 0}, {"/M", 0}};
  for (const Case& c : cases) EXPECT_EQ(DoeRegionOf(c.state), c.region) << c.state;
  // The state field's list: each code of it belongs to a region, 9 + 12 +
  // 17 + 13 + 1 codes, Alaska among them.
  const std::string& all = DoeStateCodes();
  EXPECT_NE(all.find("AK"), std::string::npos);
  int codes = 0;
  for (size_t at = 0; at < all.size(); at += 3, ++codes)
    EXPECT_GT(DoeRegionOf(all.substr(at, 2)), 0) << at;
  EXPECT_EQ(codes, 52);
}

TEST(DoeRates, TheBaseDateChoosesTheFirstValue) {
  EnergyPriceIndex x;
  x.firstYear = 1993;
  x.years = 101;
  struct Case {
    double baseDate;
    std::optional<int> shift;
    const char* why;
  };
  const Case cases[] = {
      {1993, 0, "the first year"},
      {1995, 2, "two years on"},
      {1995 + 5.0 / 12, 2, "June stays in its year"},
      {1995.5, 3, "July rounds to the next year"},
      {1996.5, 4, "every July alike, whatever the year's parity"},
      {2093, 100, "the last year"},
      {2093 + 5.0 / 12, 100, "June of the last year"},
      {1992 + 11.0 / 12, 0, "December before the first year stands for the first"},
      {1992 + 5.0 / 12, std::nullopt, "before the first year"},
      {2093.5, std::nullopt, "July of the last year stands for the year after it"},
      {2094, std::nullopt, "after the last year"},
  };
  for (const Case& c : cases) EXPECT_EQ(BaseYearShift(x, c.baseDate), c.shift) << c.why;
}

// An edition fits a base year inside its years and at most five after its
// first; a later one gets a notice naming the edition.
TEST(DoeRates, AnEditionThatDoesNotFitTheBaseDateIsNamed) {
  EnergyPriceIndex x;
  x.firstYear = 2027;
  x.years = 20;  // 2027..2046
  struct Case {
    double baseDate;
    const char* notice;  // "" when it fits
  };
  const Case cases[] = {
      {2027, ""},
      {2032, ""},  // 5 years after the first
      {2032.5, "The base year 2033 is 6 years after the first year of ENCOST27 (2027)."},
      {2040, "The base year 2040 is 13 years after the first year of ENCOST27 (2027)."},
      {2026, "The base year 2026 lies outside the years of ENCOST27 (2027 to 2046)."},
      {2047, "The base year 2047 lies outside the years of ENCOST27 (2027 to 2046)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseDate);
    EXPECT_EQ(EditionFitNotice(x, "ENCOST27", c.baseDate), c.notice);
  }
}

TEST(DoeRates, RatiosOfConsecutiveYearsWithInflation) {
  // Ratios 2, 3, 4, 5, 6 (values 1, 2, 6, 24, 120, 720).
  const std::vector<float> series = {1, 2, 6, 24, 120, 720};
  struct Case {
    int shift, years;
    Single inflation;
    std::vector<double> rates;
    const char* why;
  };
  const Case cases[] = {
      {0, 5, 0, {1, 2, 3, 4, 5}, "ratio - 1"},
      {2, 5, 0, {3, 4, 5, 0, 0}, "base two years on; the repeated last values give no change"},
      {2,
       5,
       .05f,
       {4 * 1.05 - 1, 5 * 1.05 - 1, 6 * 1.05 - 1, .05, .05},
       "current dollars: beyond, the inflation"},
      {5, 2, 0, {0, 0}, "the last year: nothing after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<Single> r = DoeYearlyRates(series, c.shift, c.years, c.inflation);
    ASSERT_EQ(r.size(), c.rates.size());
    for (size_t k = 0; k < r.size(); ++k)
      EXPECT_FLOAT_EQ(r[k], static_cast<float>(c.rates[k])) << k;
  }
  // A price ratio of 1.02 with 4 % inflation: 1.02 x 1.04 - 1 = .0608.
  const std::vector<Single> r = DoeYearlyRates({100, 102}, 0, 1, .04f);
  EXPECT_NEAR(r[0], .0608, 1e-7);
  EXPECT_EQ(PercentText(r[0], 3, 2), "  6.08");
}

TEST(DoeRates, AMissingValueGivesTheInflationRate) {
  const float nan = std::nanf("");
  // Each ratio has a 0, a negative or a value that is not a number.
  const std::vector<float> series = {100, 0, 121, -5, 133.1f, nan, 146.41f, INFINITY, 161.051f};
  const std::vector<Single> r = DoeYearlyRates(series, 0, 8, .03f);
  for (size_t k = 0; k < r.size(); ++k)
    EXPECT_EQ(r[k], .03f) << "every ratio touches a missing value: " << k;
  const std::vector<Single> ok = DoeYearlyRates({100, 110, 121}, 0, 2, .03f);
  EXPECT_FLOAT_EQ(ok[0], static_cast<float>(1.1 * 1.03 - 1));
}

TEST(DoeRates, FiftyYearsOnePairEachLongerStudiesMergeEqualYears) {
  // 50 equal rates stay 50 one-year pairs.
  std::vector<EscalationPair> s = DoeSchedule(std::vector<Single>(50, .01f));
  ASSERT_EQ(s.size(), 50u);
  EXPECT_EQ(s.back(), (EscalationPair{1, .01f}));
  // 99 years: 3 of .02, 1 of .01, 95 of 0 -> three pairs.
  std::vector<Single> yearly(99, 0);
  yearly[0] = yearly[1] = yearly[2] = .02f;
  yearly[3] = .01f;
  s = DoeSchedule(yearly);
  const std::vector<EscalationPair> expected = {{3, .02f}, {1, .01f}, {95, 0}};
  EXPECT_EQ(s, expected);
}

TEST(DoeRates, TheShippedRatesAreTheRatiosOfTheDataFile) {
  // Commercial electricity (schedule 2, fuel 1) of region 3 is record
  // 5 + 2 x 15 = 35; base 1995 moves it by 2: year k's rate is
  // value(k + 3) / value(k + 2) x 1.035 - 1, all from the bytes.
  const EnergyPriceIndex x = ReadEnergyPriceIndex("ENCOST93.SEQ", Support("ENCOST93.SEQ"));
  const std::string data = Support("ENCOST93.RAN");
  const std::vector<Single> r =
      DoeYearlyRates(PriceSeries(x, data, 2, 1, 3), *BaseYearShift(x, 1995), 99, .035f);
  ASSERT_EQ(r.size(), 99u);
  for (int k = 1; k <= 99; ++k) {
    const double expected = k + 3 <= 101 ? static_cast<double>(PriceAt(data, 35, k + 3)) /
                                                   PriceAt(data, 35, k + 2) * (1.0 + .035f) -
                                               1
                                         : .035f;
    ASSERT_EQ(r[static_cast<size_t>(k - 1)], static_cast<float>(expected)) << "year " << k;
  }
}

}  // namespace
}  // namespace vexo::testing
