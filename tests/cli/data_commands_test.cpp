// vexo data prices | discount | show, in-process on a temporary folder:
// the shipped editions rebuilt byte for byte from the CSVs in tools/, round
// trips of small hand-written CSVs (CSV -> files -> CSV, the same values),
// the escalation rates the program's own readers derive from such an
// edition against ratios computed by hand, and every refusal with its line,
// after which nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "project/energy_prices.h"
#include "reports/csv.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = VEXO_SOURCE_DIR;

class DataCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteHostFile(folder_ / "TITLES.FIL", ReadHostFile(kSource / "support" / "TITLES.FIL"));
  }
  Ran Vexo(const std::vector<std::string>& args) { return RunInProcess(folder_.String(), args); }
  void Put(const std::string& name, const std::string& text) { WriteHostFile(folder_ / name, text); }
  std::string Read(const std::string& name) const { return ReadHostFile(folder_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(folder_ / name); }

  TempFolder folder_{"vexo-data"};
};

// The values of a CSV's rows, as numbers where they are numbers: what a
// round trip must keep (the text of a number may change, "0.030" is "0.03").
std::vector<std::vector<std::string>> Values(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const CsvRecord& r : CsvRecords("csv", text)) {
    std::vector<std::string> fields;
    for (const std::string& f : r.fields) {
      char* end = nullptr;
      const float v = std::strtof(f.c_str(), &end);
      fields.push_back(!f.empty() && *end == '\0' ? CsvNumber(v) : f);
    }
    rows.push_back(fields);
  }
  return rows;
}

// Every region 1..5 with the same series: `series` rows of schedule, fuel
// and prices, repeated per region.
std::string PricesCsv(const std::string& title, const std::string& years,
                      const std::vector<std::string>& series) {
  std::string csv = "title," + title + "\r\nregion,rate_schedule,fuel," + years + "\r\n";
  for (int r = 1; r <= 5; ++r)
    for (const std::string& s : series) csv += std::to_string(r) + "," + s + "\r\n";
  return csv;
}

TEST_F(DataCommands, TheShippedEditionsAreRebuiltByteForByteFromTheirCsvs) {
  fs::create_directory(folder_ / "out");
  Ran r = Vexo({"data", "prices", (kSource / "tools" / "encost93.csv").string(), "--edition", "93",
                "-o", "out"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Vexo({"data", "discount", (kSource / "tools" / "disrat93.csv").string(), "--edition", "93",
            "-o", "out"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"ENCOST93.SEQ", "ENCOST93.RAN", "DISRAT93.FIL"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Read(std::string("out/") + name), ReadHostFile(kSource / "support" / name));
  }
}

TEST_F(DataCommands, ACsvMadeIntoFilesComesBackWithTheSameValues) {
  struct Case {
    const char* why;
    std::string csv;
  };
  const std::vector<Case> prices = {
      {"three years, one series a schedule",
       PricesCsv("FY2027 prices", "2027,2028,2029", {"1,1,100,105,110.25", "2,4,8.5,8.6,8.7",
                                                     "3,6,2,2,2"})},
      {"one year; a quoted title with a comma; notes and blank lines; LF ends",
       "# from the national tables\n\ntitle,\"Prices, revised\"\nregion,rate_schedule,fuel,1999\n"
       "1,1,1,3.25\n1,2,1,3.5\n1,3,1,0.000001\n2,1,1,3.25\n2,2,1,3.5\n2,3,1,0.000001\n"
       "3,1,1,3.25\n3,2,1,3.5\n3,3,1,0.000001\n4,1,1,3.25\n4,2,1,3.5\n4,3,1,0.000001\n"
       "5,1,1,3.25\n5,2,1,3.5\n5,3,1,0.000001\n"},
  };
  for (const Case& c : prices) {
    SCOPED_TRACE(c.why);
    Put("p.csv", c.csv);
    Ran r = Vexo({"data", "prices", "p.csv", "--edition", "27"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "wrote ENCOST27.RAN\nwrote ENCOST27.SEQ\n");
    r = Vexo({"data", "show", "ENCOST27", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Values(r.out), Values(c.csv));
  }
  const std::vector<Case> rates = {
      {"a table of three", "title,FY2027 rates\nfemp_rate,.031\nomb_rate_1,0.07\n"
                           "study_years,omb_rate_2\n3,.026\n10,.027\n30,.029\n"},
      {"one pair, a negative rate", "title,Low rates\r\nfemp_rate,0.005\r\nomb_rate_1,-0.002\r\n"
                                    "study_years,omb_rate_2\r\n30,0.01\r\n"},
  };
  for (const Case& c : rates) {
    SCOPED_TRACE(c.why);
    Put("r.csv", c.csv);
    Ran r = Vexo({"data", "discount", "r.csv", "--edition", "27"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Vexo({"data", "show", "DISRAT27.FIL", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Values(r.out), Values(c.csv));
  }
}

// The files the command writes, read by the program's readers, give the
// escalation rates of the price ratios: 105/100 - 1 = 5 %, 110.25/105 - 1 =
// 5 %, 99.225/110.25 - 1 = -10 %; with 4 % inflation 1.05 x 1.04 - 1 = 9.2 %.
TEST_F(DataCommands, TheRatesDerivedFromAnEditionAreTheRatiosOfItsPrices) {
  Put("p.csv", PricesCsv("Test prices", "2027,2028,2029,2030",
                         {"1,1,100,105,110.25,99.225", "2,1,1,1,1,1", "3,1,1,1,1,1"}));
  ASSERT_EQ(Vexo({"data", "prices", "p.csv", "--edition", "27"}).status, 0);
  const EnergyPriceIndex index = ReadEnergyPriceIndex("ENCOST27.SEQ", Read("ENCOST27.SEQ"));
  EXPECT_EQ(index.edition, "Test prices");
  EXPECT_EQ(index.dataFileName, "ENCOST27.RAN");
  const std::string data = Read("ENCOST27.RAN");
  CheckEnergyPriceData(index, data);
  for (int region = 1; region <= 5; ++region) {
    const std::vector<float> series = PriceSeries(index, data, 1, 1, region);
    const std::vector<Single> real = DoeYearlyRates(series, 0, 3, 0);
    ASSERT_EQ(real.size(), 3u);
    EXPECT_NEAR(real[0], .05, 1e-6);
    EXPECT_NEAR(real[1], .05, 1e-6);
    EXPECT_NEAR(real[2], -.10, 1e-6);
    EXPECT_NEAR(DoeYearlyRates(series, 0, 1, .04f)[0], .092, 1e-6);
  }
  EXPECT_FALSE(index.HasSeries(1, 2)) << "no series of a fuel the CSV has not";
}

TEST_F(DataCommands, EveryFaultIsRefusedWithItsLineAndNothingIsWritten) {
  const std::string y = "2027,2028";
  const std::string good = PricesCsv("T", y, {"1,1,1,2", "2,1,1,2", "3,1,1,2"});
  struct Case {
    std::string csv;
    const char* says;  // after "vexo: p.csv:"
  };
  const std::vector<Case> prices = {
      {"", "1: the file ends where the title row belongs"},
      {"name,T\r\n", "1: expected the row \"title,...\""},
      {"title,\r\n", "1: the title is empty"},
      {"title,\"say \"\"hi\"\"\"\r\n", "1: the title must be one line without a double quote"},
      {"title,\"open\r\n", "1: a quoted field is not closed"},
      {"title,T\r\n", "1: the file ends where the heading row"},
      {"title,T\r\nregion,schedule,fuel,2027\r\n",
       "2: column 2 of the heading row must be \"rate_schedule\", got \"schedule\""},
      {"title,T\r\nregion,rate_schedule,fuel\r\n", "2: expected the heading row"},
      {"title,T\r\nregion,rate_schedule,fuel,2027,2029\r\n",
       "2: the years must follow each other: 2028 belongs after 2027, got 2029"},
      {"title,T\r\nregion,rate_schedule,fuel,y2027\r\n",
       "2: expected a whole number for the first year, got \"y2027\""},
      {PricesCsv("T", y, {"1,1,1"}), "3: expected region, rate schedule, fuel and 2 prices, got 4"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n6,1,1,1,2\r\n",
       "3: the region must be 1 to 5, got 6"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,4,1,1,2\r\n",
       "3: the rate schedule must be 1 to 3, got 4"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,7,1,2\r\n",
       "3: the fuel must be 1 to 6, got 7"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,1,1,0\r\n",
       "3: the price of 2028 must be positive, got 0"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,1,1,-2\r\n",
       "3: the price of 2028 must be positive, got -2"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,1,1,n/a\r\n",
       "3: expected a number for the price of 2028, got \"n/a\""},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,1,1,1e39\r\n",
       "3: the price of 2028 1e39 lies beyond the range"},
      {"title,T\r\nregion,rate_schedule,fuel," + y + "\r\n1,1,1,1,2\r\n1,1,1,3,4\r\n",
       "4: region 1, rate schedule 1, fuel 1 is given twice (first on line 3)"},
      {PricesCsv("T", y, {"1,1,1,2", "2,1,1,2"}),
       // named at the last line: 2 heading rows + 5 regions x 2 series
       "12: rate schedule 3 has no series; each needs one at least"},
      // Region 3 lacks schedule 2's series: named at region 1's row of it (line 4).
      {"title,T\r\nregion,rate_schedule,fuel," + y +
           "\r\n1,1,1,1,2\r\n1,2,1,1,2\r\n1,3,1,1,2\r\n2,1,1,1,2\r\n2,2,1,1,2\r\n2,3,1,1,2\r\n"
           "3,1,1,1,2\r\n3,3,1,1,2\r\n4,1,1,1,2\r\n4,2,1,1,2\r\n4,3,1,1,2\r\n"
           "5,1,1,1,2\r\n5,2,1,1,2\r\n5,3,1,1,2\r\n",
       "4: region 3, rate schedule 2, fuel 1 is missing"},
  };
  Put("p.csv", good);
  ASSERT_EQ(Vexo({"data", "prices", "p.csv", "--edition", "26", "-o", "."}).status, 0)
      << "the fixture itself is good";
  for (const Case& c : prices) {
    SCOPED_TRACE(c.csv);
    Put("p.csv", c.csv);
    const Ran r = Vexo({"data", "prices", "p.csv", "--edition", "27"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(std::string("vexo: p.csv:") + c.says, 0), 0u) << r.err;
    EXPECT_FALSE(Exists("ENCOST27.SEQ") || Exists("ENCOST27.RAN"));
  }
  const std::string head = "title,T\r\nfemp_rate,.03\r\nomb_rate_1,.07\r\nstudy_years,omb_rate_2\r\n";
  const std::vector<Case> rates = {
      {"title,T\r\nfemp,.03\r\n", "2: expected the row \"femp_rate,...\""},
      {"title,T\r\nfemp_rate,3\r\n", "2: the FEMP rate is a fraction (.03 is 3 %), got 3"},
      {"title,T\r\nfemp_rate,.03\r\nomb_rate_1,seven\r\n",
       "3: expected a number for OMB rate 1, got \"seven\""},
      {"title,T\r\nfemp_rate,.03\r\nomb_rate_1,.07\r\nyears,rate\r\n",
       "4: expected the heading row \"study_years,omb_rate_2\""},
      {head, "4: no pair of study years and OMB rate 2 follows"},
      {head + "0,.02\r\n", "5: the study years must be 1 to 999, got 0"},
      {head + "5,.02\r\n5,.03\r\n", "6: the study years must increase, got 5 after 5"},
      {head + "5,.02,x\r\n", "5: expected study years and an OMB rate 2, got 3 fields"},
      {head + "5,1.5\r\n", "5: OMB rate 2 is a fraction (.03 is 3 %), got 1.5"},
  };
  for (const Case& c : rates) {
    SCOPED_TRACE(c.csv);
    Put("r.csv", c.csv);
    const Ran r = Vexo({"data", "discount", "r.csv", "--edition", "27"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(std::string("vexo: r.csv:") + c.says, 0), 0u) << r.err;
    EXPECT_FALSE(Exists("DISRAT27.FIL"));
  }
}

// The Federal office of the examples on DOE rates of ENCOST93 (from 1993),
// its base date moved from 1995 to 2005: computed as before, with a warning.
TEST_F(DataCommands, ComputeWarnsOfAnEditionThatDoesNotFitTheBaseDate) {
  for (const auto& e : fs::directory_iterator(kSource / "support"))
    WriteHostFile(folder_ / e.path().filename(), ReadHostFile(e.path()));
  std::string dat = ReadHostFile(kSource / "examples" / "FEDBASE.dat");
  const size_t base = dat.find("\r\n 1995.333 ");
  ASSERT_NE(base, std::string::npos) << "the base date of line 5";
  Put("FITS.dat", dat);
  dat.replace(base, 11, "\r\n 2005.333");
  Put("LATE.dat", dat);
  Ran r = Vexo({"compute", "FITS.dat", "LATE.dat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "vexo: warning: LATE.dat: The base year 2005 is 12 years after the first year of "
            "ENCOST93 (1993).\n");
  EXPECT_TRUE(Exists("LATE.LCC"));
}

// data check reads a file with the program's reader: fine and what it
// holds (the shipped files, counted by eye), or the reader's fault.
TEST_F(DataCommands, CheckSaysFineAndWhatAFileHoldsOrItsFault) {
  for (const char* name : {"SMALLCOM.BLK", "GSLARGE.DMD", "MACRS5.DEP"})
    WriteHostFile(folder_ / name, ReadHostFile(kSource / "support" / name));
  std::string block = ReadHostFile(kSource / "support" / "SMALLCOM.BLK");
  block.replace(block.find("\r\n 1 \r\n 1 \r\n"), 15, "\r\n 1 \r\n 2 \r\n");  // schedule 2 first
  Put("BAD.BLK", block);
  Put("BAD.DEP", " 36 \r\n");
  Put("SHORT.DEP", " 3 \r\n .5 \r\n .5 \r\n");
  struct Case {
    const char* name;
    int status;
    const char* says;  // the line on standard output (0) or error (1)
  };
  const Case cases[] = {
      {"SMALLCOM.BLK", 0, "SMALLCOM.BLK: fine: block rates, 1 schedules, base consumption in 0 months\n"},
      {"GSLARGE.DMD", 0, "GSLARGE.DMD: fine: demand rates, 2 schedules, an annual ratchet\n"},
      {"MACRS5.DEP", 0, "MACRS5.DEP: fine: depreciation table, 6 factors\n"},
      {"BAD.BLK", 1, "vexo: BAD.BLK:6: "},
      {"BAD.DEP", 1, "vexo: BAD.DEP:1: the number of factors must be 2 to 35\n"},
      {"SHORT.DEP", 1, "vexo: SHORT.DEP: fewer factors than the count says"},
      {"NONE.DMD", 1, "vexo: NONE.DMD: the file does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran r = Vexo({"data", "check", c.name});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ((c.status == 0 ? r.out : r.err).rfind(c.says, 0), 0u) << r.out << r.err;
  }
}

TEST_F(DataCommands, ShowTellsTitleYearsAndSeriesAndUsageErrorsAreCaught) {
  Put("p.csv", PricesCsv("Illustrative test prices", "2027,2028",
                         {"1,1,1,2", "2,4,1,2", "2,1,1,2", "3,6,1,2"}));
  ASSERT_EQ(Vexo({"data", "prices", "p.csv", "--edition", "27"}).status, 0);
  const Ran r = Vexo({"data", "show", "encost27.seq"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "encost27: Illustrative test prices\n"
            "These figures are illustrative, not published projections or rates.\n"
            "years: 2027 to 2028 (2)\n"
            "regions: 1 to 5 (5 the U.S. average), each with the series below\n"
            "rate schedule 1 (Residential): 1 Electricity\n"
            "rate schedule 2 (Commercial): 1 Electricity, 4 Natural Gas\n"
            "rate schedule 3 (Industrial): 6 Coal\n");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"data", "prices", "p.csv"}, "vexo: data prices: --edition YY is needed"},
      {{"data", "prices", "p.csv", "--edition", "2027"}, "vexo: data prices: --edition takes two digits"},
      {{"data", "discount", "p.csv", "--edition", "x1"}, "vexo: data discount: --edition takes two digits"},
  };
  for (const Case& c : cases) {
    const Ran u = Vexo(c.args);
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.err.rfind(c.says, 0), 0u) << u.err;
  }
  const Ran missing = Vexo({"data", "show", "ENCOST55"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("vexo: ENCOST55: ENCOST55.SEQ: the support file is in none of the "
                              "places looked in: the current folder, the user's data folder (" +
                                  (folder_ / "user-data/vexo").string() + "), ",
                              0),
            0u)
      << missing.err;
}

}  // namespace
}  // namespace vexo::testing
