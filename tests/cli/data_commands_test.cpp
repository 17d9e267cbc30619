// vexo data prices | discount | show, in-process on a temporary folder:
// the shipped editions rebuilt byte for byte from the CSVs in tools/, round
// trips of small hand-written CSVs (CSV -> files -> CSV, the same values),
// the escalation rates the program's own readers derive from such an
// edition against ratios computed by hand, and every refusal with its line,
// after which nothing is written.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "compute/rate_files.h"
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
  r = Vexo({"data", "blockrate", (kSource / "tools" / "smallcom.csv").string(), "-o",
            "out/SMALLCOM.BLK"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wrote out/SMALLCOM.BLK\n");
  r = Vexo(
      {"data", "demand", (kSource / "tools" / "seasonal.csv").string(), "-o", "out/SEASONAL.DMD"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name :
       {"ENCOST93.SEQ", "ENCOST93.RAN", "DISRAT93.FIL", "SMALLCOM.BLK", "SEASONAL.DMD"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Read(std::string("out/") + name), ReadHostFile(kSource / "support" / name));
  }
}

// Every shipped rate file shown as CSV and made again from that CSV: the
// same bytes (their unused items are all 0, which the CSV leaves out).
TEST_F(DataCommands, AShippedRateFileShownAsCsvIsMadeAgainByteForByte) {
  for (const char* name : {"SMALLCOM.BLK", "GSLARGE.BLK", "SEASONAL.DMD", "GSLARGE.DMD"}) {
    SCOPED_TRACE(name);
    const std::string shipped = ReadHostFile(kSource / "support" / name);
    Put(name, shipped);
    Ran r = Vexo({"data", "show", name});
    ASSERT_EQ(r.status, 0) << r.err;
    Put("t.csv", r.out);
    const bool block = std::string(name).ends_with(".BLK");
    const std::string out = block ? "OUT.BLK" : "OUT.DMD";
    r = Vexo({"data", block ? "blockrate" : "demand", "t.csv", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), shipped);
  }
}

// A block rate CSV of two seasons with base use, blocks left empty and a
// second title left empty: the file written holds, read by the program's
// reader, what the CSV says, cell for cell.
TEST_F(DataCommands, ATariffCsvBecomesTheRateFileItDescribes) {
  Put("b.csv",
      "title,GS: two seasons\r\nsecond_title,\r\nmonth,1,2,3,4,5,6,7,8,9,10,11,12\r\n"
      "schedule,2,2,2,2,2,1,1,1,1,2,2,2\r\n"
      "base_kwh,100,200,300,400,500,600,700,800,900,1000,1100,1200.5\r\n"
      "number,fixed_charge,kwh_1,price_1,kwh_2,price_2,kwh_3,price_3,kwh_4,price_4,"
      "kwh_5,price_5,price_beyond\r\n"
      "1,150,10000,.125,20000,.115,30000,.105,,,,,.092\r\n"
      "2,0,1,.5,2,.25,3,.125,4,.0625,5,.03125,.015625\r\n");
  Ran r = Vexo({"data", "blockrate", "b.csv", "-o", "GS.BLK"});
  ASSERT_EQ(r.status, 0) << r.err;
  const BlockRateTable b = ReadBlockRateFile("GS.BLK", Read("GS.BLK"));
  EXPECT_EQ(b.title, "GS: two seasons");
  EXPECT_EQ(b.secondTitle, "");
  EXPECT_EQ(b.numSchedules, 2);
  for (size_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(b.monthSchedule[m], m >= 6 && m <= 9 ? 1 : 2) << m;
    EXPECT_EQ(b.baseUse[m], m == 12 ? 1200.5f : 100.0f * static_cast<float>(m)) << m;
  }
  const BlockSchedule summer{{0, 10000, 20000, 30000, 0, 0, 0},
                             {150, .125f, .115f, .105f, 0, 0, .092f}};
  const BlockSchedule winter{{0, 1, 2, 3, 4, 5, 0},
                             {0, .5f, .25f, .125f, .0625f, .03125f, .015625f}};
  EXPECT_EQ(b.schedule[1], summer);
  EXPECT_EQ(b.schedule[2], winter);

  Put("d.csv",
      "title,Ratchet\r\nsecond_title,Rates of 2027\r\nratchet,1\r\n"
      "month,1,2,3,4,5,6,7,8,9,10,11,12\r\nschedule,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
      "base_kw,650,640,620,600,700,820,880,900,780,640,630,660\r\n"
      "number,kw_1,price_1,kw_2,price_2,kw_3,price_3,kw_4,price_4,kw_5,price_5,price_beyond\r\n"
      "1,500,14.5,250.5,13,,,,,,,12.75\r\n");
  r = Vexo({"data", "demand", "d.csv", "-o", "R.DMD"});
  ASSERT_EQ(r.status, 0) << r.err;
  const DemandRateTable d = ReadDemandRateFile("R.DMD", Read("R.DMD"));
  EXPECT_EQ(d.secondTitle, "Rates of 2027");
  EXPECT_EQ(d.ratchetCode, 1);
  EXPECT_EQ(d.numSchedules, 1);
  EXPECT_EQ(d.baseDemand[8], 900);
  EXPECT_EQ(d.schedule[1].size, (std::array<Single, 7>{0, 500, 250.5f, 0, 0, 0, 0}));
  EXPECT_EQ(d.schedule[1].price, (std::array<Single, 7>{0, 14.5f, 13, 0, 0, 0, 12.75f}));
}

TEST_F(DataCommands, EveryTariffFaultIsRefusedWithItsLineAndNothingIsWritten) {
  const std::string titles = "title,T\r\nsecond_title,U\r\n";
  const std::string months = "month,1,2,3,4,5,6,7,8,9,10,11,12\r\n";
  const std::string ones = "schedule,1,1,1,1,1,1,1,1,1,1,1,1\r\n";
  const std::string kwh = "base_kwh,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  const std::string head =
      "number,fixed_charge,kwh_1,price_1,kwh_2,price_2,kwh_3,price_3,kwh_4,price_4,kwh_5,"
      "price_5,price_beyond\r\n";
  const std::string top = titles + months + ones + kwh + head;  // the schedules from line 7
  const std::string one = "1,25,1000,.145,,,,,,,,,.121\r\n";
  struct Case {
    std::string csv;
    const char* says;  // after "vexo: b.csv:"
  };
  const std::vector<Case> block = {
      {"second_title,U\r\n", "1: expected the row \"title,...\""},
      {"title,T\r\nsecond_title,\"a\"\"b\"\r\n",
       "2: the title must be one line without a double quote"},
      {"title,T,U\r\n", "1: the row \"title\" needs 1 value, got 2"},
      {titles + "month,1,2,3\r\n", "3: expected the row \"month,1,2,...,12\""},
      {titles + months + "schedule,1,1,1,1,1,1,1,1,1,1,1\r\n",
       "4: the row \"schedule\" needs 12 values, got 11"},
      {titles + months + "schedule,1,1,1,1,1,1,1,1,1,1,1,7\r\n",
       "4: the schedule of month 12 must be 1 to 6, got 7"},
      {titles + months + ones + "base_kwh,0,0,0,0,0,0,-5,0,0,0,0,0\r\n",
       "5: base_kwh of month 7 must not be negative, got -5"},
      {titles + months + ones + "base_kwh,0,0,0,0,0,0,0,0,0,0,0,lots\r\n",
       "5: expected a number for base_kwh of month 12, got \"lots\""},
      {titles + months + ones + kwh + "number,fixed,kwh_1\r\n",
       "6: expected the heading row \"number,fixed_charge,kwh_1,price_1,"},
      {top, "6: no schedule follows the heading row"},
      {top + "1,25,1000\r\n", "7: expected a schedule's 13 fields"},
      {top + "2,25,1000,.145,,,,,,,,,.121\r\n",
       "7: the schedules are numbered 1, 2, ... in order: 1 belongs here, got 2"},
      {top + one + one, "8: the schedules are numbered 1, 2, ... in order: 2 belongs here, got 1"},
      {top + "1,-25,1000,.145,,,,,,,,,.121\r\n",
       "7: the fixed charge must not be negative, got -25"},
      {top + "1,25,1000.5,.145,,,,,,,,,.121\r\n",
       "7: expected a whole number for the kWh of block 1, got \"1000.5\""},
      {top + "1,25,1000,.145,,,,,,,,,1e39\r\n", "7: the price beyond block 5 1e39 lies beyond"},
      {top + "1,25,1000,.145,2000,x,,,,,,,.1\r\n",
       "7: expected a number for the price of block 2, got \"x\""},
      {titles + months + "schedule,1,1,1,1,1,1,1,1,1,1,1,2\r\n" + kwh + head + one,
       "4: month 12 names schedule 2, but there are 1"},
  };
  std::string seven = top;
  for (int s = 1; s <= 7; ++s) seven += std::to_string(s) + ",0,0,0,0,0,0,0,0,0,0,0,.1\r\n";
  Put("b.csv", seven);
  EXPECT_EQ(Vexo({"data", "blockrate", "b.csv", "-o", "OUT.BLK"}).err,
            "vexo: b.csv:13: more than 6 schedules\n");
  Put("b.csv", top + one);
  ASSERT_EQ(Vexo({"data", "blockrate", "b.csv", "-o", "GOOD.BLK"}).status, 0)
      << "the fixture itself is good";
  for (const Case& c : block) {
    SCOPED_TRACE(c.csv);
    Put("b.csv", c.csv);
    const Ran r = Vexo({"data", "blockrate", "b.csv", "-o", "OUT.BLK"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(std::string("vexo: b.csv:") + c.says, 0), 0u) << r.err;
    EXPECT_FALSE(Exists("OUT.BLK"));
  }
  // The demand CSV shares the layout; what is its own.
  const std::string dtop = titles + "ratchet,0\r\n" + months + ones +
                           "base_kw,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
                           "number,kw_1,price_1,kw_2,price_2,kw_3,price_3,kw_4,price_4,kw_5,"
                           "price_5,price_beyond\r\n";
  const std::vector<Case> demand = {
      {titles + "ratchet,2\r\n", "3: the ratchet code must be 0 to 1, got 2"},
      {titles + months, "3: expected the row \"ratchet,...\""},
      {titles + "ratchet,0\r\n" + months + ones + kwh, "6: expected the row \"base_kw,...\""},
      {dtop + "1,500,-14.5,,,,,,,,,12\r\n", "8: the price of block 1 must not be negative"},
      {dtop + "1,-500,14.5,,,,,,,,,12\r\n", "8: the kW of block 1 must not be negative"},
      {dtop + "1,500,14.5,,,,,,,,,12,0\r\n", "8: expected a schedule's 12 fields"},
  };
  Put("d.csv", dtop + "1,500,14.5,,,,,,,,,12\r\n");
  ASSERT_EQ(Vexo({"data", "demand", "d.csv", "-o", "GOOD.DMD"}).status, 0)
      << "the fixture itself is good";
  for (const Case& c : demand) {
    SCOPED_TRACE(c.csv);
    Put("d.csv", c.csv);
    const Ran r = Vexo({"data", "demand", "d.csv", "-o", "OUT.DMD"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(std::string("vexo: d.csv:") + c.says, 0), 0u) << r.err;
    EXPECT_FALSE(Exists("OUT.DMD"));
  }
}

// -o names the rate file: needed, a name the editor lists, and never an
// input of the run; a file already there is replaced.
TEST_F(DataCommands, TheRateFileNamedIsWrittenOnlyWhereItMayBe) {
  Put("S.CSV", ReadHostFile(kSource / "tools" / "smallcom.csv"));
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"data", "blockrate", "S.CSV"}, 2, "vexo: data blockrate: -o NAME.BLK is needed"},
      {{"data", "blockrate", "S.CSV", "-o", "SMALL.DMD"},
       2,
       "vexo: data blockrate: -o takes a name of 1 to 8 letters"},
      {{"data", "demand", "S.CSV", "-o", "SEASONAL1.DMD"},
       2,
       "vexo: data demand: -o takes a name of 1 to 8 letters"},
      {{"data", "blockrate", "S.CSV", "-o", "no/such/S.BLK"}, 1, "vexo: S.CSV: no/such/S.BLK"},
      {{"data", "blockrate", "nothere.csv", "-o", "S.BLK"},
       1,
       "vexo: nothere.csv: the file does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Ran r = Vexo(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
  }
  // A CSV that is itself named as the output keeps its bytes.
  Put("IN.BLK", ReadHostFile(kSource / "tools" / "smallcom.csv"));
  Ran r = Vexo({"data", "blockrate", "IN.BLK", "-o", "in.blk"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
  EXPECT_EQ(Read("IN.BLK"), ReadHostFile(kSource / "tools" / "smallcom.csv"));
  Put("OLD.BLK", "old");
  r = Vexo({"data", "blockrate", "S.CSV", "-o", "OLD.BLK"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read("OLD.BLK"), ReadHostFile(kSource / "support" / "SMALLCOM.BLK"));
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
    // Without -o into the user's data folder (made), where show finds it.
    const std::string data = (folder_ / "user-data/vexo").string();
    EXPECT_EQ(r.out, "wrote " + data + "/ENCOST27.RAN\nwrote " + data + "/ENCOST27.SEQ\n");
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

// Without -o and without a user's data folder (neither variable is an
// absolute path) nothing is written and the problem says what to give.
TEST_F(DataCommands, WithoutAUserDataFolderTheProblemAsksForAFolder) {
  Put("p.csv", "title,T\r\n");
  BatchFileSystem files(folder_.String());
  FixedClock clock;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandLineIo io{files, clock, out, err, false, SupportSearchOrder("", "", "")};
  EXPECT_EQ(RunCommandLine({"data", "prices", "p.csv", "--edition", "27"}, io), 1);
  EXPECT_EQ(DrainAndClose(out), "");
  EXPECT_EQ(DrainAndClose(err),
            "vexo: no user's data folder to write the edition in (neither XDG_DATA_HOME nor HOME "
            "is an absolute path): give -o DIR\n");
  EXPECT_FALSE(Exists("ENCOST27.SEQ"));
  EXPECT_FALSE(Exists("ENCOST27.RAN"));
}

// The files the command writes, read by the program's readers, give the
// escalation rates of the price ratios: 105/100 - 1 = 5 %, 110.25/105 - 1 =
// 5 %, 99.225/110.25 - 1 = -10 %; with 4 % inflation 1.05 x 1.04 - 1 = 9.2 %.
TEST_F(DataCommands, TheRatesDerivedFromAnEditionAreTheRatiosOfItsPrices) {
  Put("p.csv", PricesCsv("Test prices", "2027,2028,2029,2030",
                         {"1,1,100,105,110.25,99.225", "2,1,1,1,1,1", "3,1,1,1,1,1"}));
  ASSERT_EQ(Vexo({"data", "prices", "p.csv", "--edition", "27"}).status, 0);
  const EnergyPriceIndex index =
      ReadEnergyPriceIndex("ENCOST27.SEQ", Read("user-data/vexo/ENCOST27.SEQ"));
  EXPECT_EQ(index.edition, "Test prices");
  EXPECT_EQ(index.dataFileName, "ENCOST27.RAN");
  const std::string data = Read("user-data/vexo/ENCOST27.RAN");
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
  // One worker reads the edition once for all three: each input is still
  // judged by its own base date.
  Put("LATER.dat", dat);
  r = Vexo({"compute", "-j1", "LATE.dat", "FITS.dat", "LATER.dat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "vexo: warning: LATE.dat: The base year 2005 is 12 years after the first year of "
            "ENCOST93 (1993).\n"
            "vexo: warning: LATER.dat: The base year 2005 is 12 years after the first year of "
            "ENCOST93 (1993).\n");
}

// data check reads a file with the program's reader: fine and what it
// holds (the shipped files, counted by eye), or every fault it meets.
TEST_F(DataCommands, CheckSaysFineAndWhatAFileHoldsOrEveryFault) {
  for (const char* name : {"SMALLCOM.BLK", "GSLARGE.DMD", "MACRS5.DEP", "ENCOST93.SEQ",
                           "ENCOST93.RAN", "DISRAT93.FIL"})
    WriteHostFile(folder_ / name, ReadHostFile(kSource / "support" / name));
  std::string block = ReadHostFile(kSource / "support" / "SMALLCOM.BLK");
  block.replace(block.find("\r\n 1 \r\n 1 \r\n"), 12, "\r\n 1 \r\n 2 \r\n");  // schedule 2 first
  block.replace(block.find(" 4000 , .132 "), 13, " 4000 , .1x2 ");
  Put("BAD.BLK", block);
  Put("BAD.DEP", " 36 \r\n");
  Put("SHORT.DEP", " 3 \r\n .5 \r\n .5 \r\n");
  Put("BAD.FIL", "\"T\"\r\n x \r\n .07 \r\n 2 \r\n 5 , .02 \r\n 3 , .03 \r\n");
  // An index whose data file holds 2 records of 8 bytes while the series
  // of region 5 lie at records 1 + 4 x 2 = 9 (schedule 1) and 10 (schedule 2).
  Put("ENCOST27.SEQ",
      "\"ENCOST27.RAN Test\"\r\n 8 \r\n 2027 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 2 \r\n"
      " 1 , 0 , 0 , 0 , 0 , 0 \r\n 2 , 0 , 0 , 0 , 0 , 0 \r\n 0 , 0 , 0 , 0 , 0 , 0 \r\n");
  Put("ENCOST27.RAN", std::string(16, '\1'));
  struct Case {
    const char* name;
    int status;
    std::string says;  // standard output (0) or error (1), whole
  };
  const Case cases[] = {
      {"SMALLCOM.BLK", 0,
       "SMALLCOM.BLK: fine: block rates \"SMALLCOM: small commercial service, declining "
       "blocks\", 1 schedule, base use in 0 months\n"},
      {"GSLARGE.DMD", 0,
       "GSLARGE.DMD: fine: demand rates \"GSLARGE: large general service demand charges, annual "
       "ratchet\", 2 schedules, an annual ratchet, base demand in 12 months\n"},
      {"MACRS5.DEP", 0, "MACRS5.DEP: fine: depreciation table, 6 factors\n"},
      {"ENCOST93", 0,
       "ENCOST93.SEQ: fine: energy prices \"Illustrative constant-dollar price indices 1993-2093; "
       "national AEO2026 anchors 2025-2050\", 1993 to 2093, 15 series in each of 5 regions\n"},
      {"BAD.BLK", 1,
       "vexo: BAD.BLK:6: Block numbering out of order in file BAD.BLK\n"
       "vexo: BAD.BLK:9: expected a number for \"block price\", got \".1x2\"\n"},
      {"BAD.DEP", 1, "vexo: BAD.DEP:1: the number of factors must be 2 to 35, got 36\n"},
      {"SHORT.DEP", 1,
       "vexo: SHORT.DEP:4: expected a number for \"depreciation factor 3 of 3\", got the end of "
       "the file\n"},
      {"BAD.FIL", 1,
       "vexo: BAD.FIL:2: expected a number for \"FEMP discount rate\", got \"x\"\n"
       "vexo: BAD.FIL:6: the study periods of the OMB rate 2 pairs must increase, got 3 after "
       "5\n"},
      {"ENCOST27", 1,
       "vexo: ENCOST27: ENCOST27.RAN: record 9 (rate schedule type 1, fuel 1, region 5) lies "
       "beyond the file's 2 records of 8 bytes\n"
       "vexo: ENCOST27: ENCOST27.RAN: record 10 (rate schedule type 2, fuel 1, region 5) lies "
       "beyond the file's 2 records of 8 bytes\n"},
      {"NONE.DMD", 1, "vexo: NONE.DMD: the file does not exist\n"},
      {"NOTES.TXT", 1,
       "vexo: NOTES.TXT: not a file data check knows (.BLK, .DMD, .DEP, ENCOSTYY, .FIL)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran r = Vexo({"data", "check", c.name});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(c.status == 0 ? r.out : r.err, c.says);
  }
}

// The editions data prices and data discount put in the user's data folder
// are checked by their bare names, as the program and data show find them.
TEST_F(DataCommands, CheckFindsAnEditionInTheUserDataFolder) {
  Put("p.csv", PricesCsv("Illustrative test prices", "2027,2028",
                         {"1,1,1,2", "2,4,1,2", "2,1,1,2", "3,6,1,2"}));
  Put("d.csv", "title,Test rates\r\nfemp_rate,.03\r\nomb_rate_1,.07\r\n"
               "study_years,omb_rate_2\r\n30,.03\r\n");
  ASSERT_EQ(Vexo({"data", "prices", "p.csv", "--edition", "27"}).status, 0);
  ASSERT_EQ(Vexo({"data", "discount", "d.csv", "--edition", "27"}).status, 0);
  const std::string user = (folder_ / "user-data" / "vexo").string() + "/";
  Ran r = Vexo({"data", "check", "ENCOST27"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Four series: schedule 1 fuel 1, schedule 2 fuels 1 and 4, schedule 3 fuel 6.
  EXPECT_EQ(r.out, user + "ENCOST27.SEQ: fine: energy prices \"Illustrative test prices\", "
                          "2027 to 2028, 4 series in each of 5 regions\n");
  r = Vexo({"data", "check", "disrat27.fil"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, user + "disrat27.fil: fine: discount rates \"Test rates\", FEMP rate 0.03, "
                          "OMB rate 1 0.07, 1 study period of OMB rate 2\n");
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
