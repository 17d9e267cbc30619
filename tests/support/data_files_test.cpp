// The other files that ship in support/: the start-up list of support
// files, the titles file, the help file, the energy price projection file
// (text index and binary data), the discount rate file, and the block rate,
// demand rate and depreciation table files of the examples (the rate files
// also beside the examples). Each is read with the system's item rules and
// checked for what its readers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "base/text_items.h"
#include "project/input_data_file.h"
#include "support/support_files.h"

namespace vexo::support_test {
namespace {

// The program refuses to start without these, in this order.
TEST(SupportFiles, EveryFileTheProgramNeedsIsShipped) {
  const char* names[] = {"ENERGY.SCR",   "TAXARC.SCR",   "ENESC.SCR",    "TAXREP.SCR",   "MORT.SCR",
                         "TAXPROJ.SCR",  "GENPROJ.SCR",  "MILPROJ.SCR",  "GENARC.SCR",   "MILARC.SCR",
                         "GENREP.SCR",   "MILREP.SCR",   "COMPARE4.FLD", "CASHFLW4.FLD", "PRNTDAT4.FLD",
                         "PRNTLCC4.FLD", "TITLES.FIL",   "HELP.4",       "ENCOST93.SEQ", "ENCOST93.RAN",
                         "DISRAT93.FIL"};
  for (const char* n : names) EXPECT_FALSE(ReadSupportFile(n).empty()) << n;
}

// ---------------------------------------------------------------------------

TEST(TitlesFile, FortySevenItemsOneALineThatFitTheirPlaces) {
  std::string text = ReadSupportFile("TITLES.FIL");
  EXPECT_TRUE(AllLinesEndInCrLf(text));
  std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 47u) << "one item per line";
  ItemReader r("TITLES.FIL", text);
  std::vector<std::string> items;
  for (int i = 1; i <= 47; ++i) items.push_back(r.Text("title " + std::to_string(i)));
  EXPECT_TRUE(r.AtEnd()) << "TITLES.FIL: more than 47 items";
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_FALSE(items[i].empty()) << "TITLES.FIL item " << i + 1;
    if (lines[i].find(',') != std::string::npos) {
      EXPECT_EQ(lines[i].front(), '"') << "TITLES.FIL item " << i + 1 << ": a text with a comma is quoted";
    }
  }
  // Widths of the places the reports and screens print them in.
  struct Group {
    const char* list;
    int first, last;
    size_t width;
    const char* place;
  };
  const Group groups[] = {
      {"energy type names", 1, 9, 13, "the input data listing's 13-wide energy cells"},
      {"energy unit names", 10, 18, 7, "the detailed report's units column"},
      {"rate schedule names", 19, 21, 40, "the DOE data screen's legend"},
      {"analysis type names", 22, 28, 50, "the editor header's columns 31-80"},
      {"dollar basis names", 29, 32, 40, "the report lines"},
      {"report label names", 33, 35, 15, "the detailed report's loan type column"},
      {"month names", 36, 47, 9, "the reports' month fields"},
  };
  for (const Group& g : groups)
    for (int i = g.first; i <= g.last; ++i)
      EXPECT_LE(items[i - 1].size(), g.width) << "TITLES.FIL item " << i << " (" << g.list << ") is wider than "
                                              << g.place;
  // The tax notice tells users to select the 'General' analysis.
  const std::string& general = items[24 - 1];  // items 22..28 name analysis types 1..7
  EXPECT_NE(general.find("General"), std::string::npos) << "analysis type 3";
}

// ---------------------------------------------------------------------------

// The help pages and the title screen send a new user to the user's guide:
// README.md, which `make rundir` puts beside the program.
TEST(HelpFile, NamesTheUsersGuideThatShips) {
  EXPECT_NE(ReadSupportFile("HELP.4").find("README.md"), std::string::npos);
  std::ifstream guide(std::string(VEXO_SOURCE_DIR) + "/README.md");
  EXPECT_TRUE(guide.good());
}

TEST(HelpFile, PagesFitTheHelpBox) {
  std::string text = ReadSupportFile("HELP.4");
  EXPECT_TRUE(AllLinesEndInCrLf(text));
  std::vector<std::string> lines = SplitLines(text);
  EXPECT_LE(lines.size(), 200u) << "the viewer holds 200 lines";
  int pages = 0, onPage = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l == "99") {
      ++pages;
      EXPECT_GE(onPage, 1) << "HELP.4 page " << pages << " is empty";
      onPage = 0;
      continue;
    }
    ++onPage;
    EXPECT_LE(onPage, 21) << "HELP.4 page " << pages + 1 << " runs past the box (rows 2-22)";
    // 69 characters from column 7 end at column 75, leaving a blank before the frame.
    EXPECT_LE(l.size(), 69u) << "HELP.4 line " << i + 1 << " runs into the frame (columns 7-75)";
    for (char c : l)
      EXPECT_TRUE(c >= 32 && c < 127) << "HELP.4 line " << i + 1 << ": character " << int(c) << " does not print";
  }
  EXPECT_GE(pages, 1);
  EXPECT_LE(pages, 12) << "the viewer shows at most 12 pages";
  EXPECT_EQ(onPage, 0) << "text after the last \"99\" is never shown";
}

// ---------------------------------------------------------------------------
// Energy price projection file.

struct Projection {
  std::string title;
  int recordLength = 0, firstYear = 0, years = 0, perRegion = 0;
  int table[3][6] = {};  // record number of region 1, by rate schedule and fuel
};

Projection ReadIndex(const std::string& text) {
  ItemReader r("ENCOST93.SEQ", text);
  Projection p;
  p.title = r.Text("title");
  p.recordLength = r.Integer("record length", 1, 32767);
  p.firstYear = r.Integer("first year", 1900, 2100);
  r.Integer("reserved");
  p.years = r.Integer("number of years", 1, 101);
  r.Number("reserved");
  r.Integer("reserved");
  p.perRegion = r.Integer("records per region", 1, 1000);
  for (auto& row : p.table)
    for (int& t : row) t = r.Integer("record number", 0, 32767);
  if (!r.AtEnd()) r.Fail("items after the record table");
  return p;
}

float LittleEndianSingle(const std::string& data, size_t at) {
  uint32_t bits = 0;
  for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(data[at + b]);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(EnergyPriceFile, IndexRecordTableAndDataAgree) {
  Projection p = ReadIndex(ReadSupportFile("ENCOST93.SEQ"));
  std::string data = ReadSupportFile("ENCOST93.RAN");
  std::string dataName = p.title.substr(0, p.title.find(' '));
  EXPECT_EQ(dataName, "ENCOST93.RAN") << "the title names the data file";
  EXPECT_GT(p.title.size(), dataName.size() + 1) << "an edition title follows the file name";
  // The title goes into plain-text lines of the input data file and the LCC
  // output file, which readers split at commas.
  EXPECT_EQ(p.title.find(','), std::string::npos) << p.title;
  EXPECT_EQ(p.firstYear, 1993);
  EXPECT_EQ(p.recordLength, 4 * p.years) << "a record holds one single per year";
  std::set<int> used;
  int highest = 0;
  for (int s = 0; s < 3; ++s)
    for (int f = 0; f < 6; ++f) {
      int t = p.table[s][f];
      if (t == 0) continue;
      EXPECT_LE(t, p.perRegion) << "rate schedule " << s + 1 << ", fuel " << f + 1 << ": beyond region 1";
      EXPECT_TRUE(used.insert(t).second) << "record " << t << " serves two series";
      highest = std::max(highest, t);
    }
  EXPECT_EQ(static_cast<int>(used.size()), p.perRegion) << "every record of a region holds a series";
  for (int s = 0; s < 3; ++s) EXPECT_NE(p.table[s][0], 0) << "electricity, rate schedule " << s + 1;
  // Five DOE regions, the last being the U.S. average.
  long records = 5L * p.perRegion;
  ASSERT_EQ(static_cast<long>(data.size()), records * p.recordLength)
      << "record length x records must be the size of ENCOST93.RAN";
  for (int s = 0; s < 3; ++s)
    for (int f = 0; f < 6; ++f) {
      if (!p.table[s][f]) continue;
      for (int region = 1; region <= 5; ++region) {
        long rec = p.table[s][f] + (region - 1L) * p.perRegion;
        for (int k = 0; k < p.years; ++k) {
          float v = LittleEndianSingle(data, (rec - 1) * p.recordLength + 4 * k);
          EXPECT_TRUE(std::isfinite(v) && v > 0) << "rate schedule " << s + 1 << ", fuel " << f + 1 << ", region "
                                                 << region << ", year " << p.firstYear + k << ": " << v;
        }
      }
    }
}

// The generator fills the years between the public anchor prices at a
// constant yearly rate; these values are computed by hand from the anchors of
// tools/encost93.csv (residential electricity, cents/kWh, 2025 dollars).
TEST(EnergyPriceFile, ResidentialElectricityFollowsItsAnchors) {
  Projection p = ReadIndex(ReadSupportFile("ENCOST93.SEQ"));
  std::string data = ReadSupportFile("ENCOST93.RAN");
  long rec = p.table[0][0] + 4L * p.perRegion;  // region 5, the U.S. average
  auto at = [&](int year) { return LittleEndianSingle(data, (rec - 1) * p.recordLength + 4 * (year - p.firstYear)); };
  struct Case {
    int year;
    double price;
    const char* from;
  };
  const Case cases[] = {
      {2025, 16.68, "anchor"},
      {2030, 16.29, "anchor"},
      {2050, 17.45, "anchor"},
      {2027, 16.68 * std::pow(16.29 / 16.68, 2.0 / 5.0), "16.68 x (16.29/16.68)^(2/5)"},
      {2060, 17.45, "held at the 2050 price"},
      {2000, 16.68 / (17.45 / 16.68), "25 years before 2025 at the 2025-2050 rate: 16.68 / (17.45/16.68)"},
  };
  for (const Case& c : cases) EXPECT_NEAR(at(c.year), c.price, 1e-4 * c.price) << c.year << ": " << c.from;
}

// ---------------------------------------------------------------------------

TEST(DiscountRateFile, RatesAndTheStudyPeriodTable) {
  std::string text = ReadSupportFile("DISRAT93.FIL");
  EXPECT_TRUE(AllLinesEndInCrLf(text));
  ItemReader r("DISRAT93.FIL", text);
  EXPECT_EQ(text.front(), '"') << "the edition's title line first";
  EXPECT_FALSE(r.Text("title").empty());
  double femp = r.Number("FEMP rate");
  double omb1 = r.Number("OMB rate 1");
  int n = r.Integer("pairs", 1, 100);
  EXPECT_TRUE(femp > 0 && femp < .2) << "FEMP rate " << femp << " is a fraction";
  EXPECT_TRUE(omb1 > 0 && omb1 < .2) << "OMB rate 1 " << omb1 << " is a fraction";
  int last = 0;
  for (int i = 1; i <= n; ++i) {
    int years = r.Integer("study period", 1, 99);
    double rate = r.Number("OMB rate 2");
    EXPECT_GT(years, last) << "pair " << i << ": study periods in increasing order";
    EXPECT_TRUE(rate > -.05 && rate < .2) << "pair " << i << ": rate " << rate << " is a fraction";
    last = years;
  }
  EXPECT_TRUE(r.AtEnd()) << "DISRAT93.FIL: items after the last pair";
}

// ---------------------------------------------------------------------------
// Rate and depreciation table files for the examples.

TEST(RateFiles, BlockRateFiles) {
  for (const char* name : {"GSLARGE.BLK", "SMALLCOM.BLK"}) {
    SCOPED_TRACE(name);
    std::string text = ReadSupportFile(name);
    EXPECT_TRUE(AllLinesEndInCrLf(text));
    ItemReader r(name, text);
    r.Text("title");
    r.Text("second title");
    int month[12];
    for (int& m : month) m = r.Integer("schedule of the month", 1, 6);
    for (int m = 0; m < 12; ++m) EXPECT_GE(r.Number("base consumption"), 0) << "month " << m + 1;
    int schedules = r.Integer("number of schedules", 1, 6);
    for (int s = 1; s <= schedules; ++s) {
      EXPECT_EQ(r.Integer("schedule number"), s) << "schedules are numbered 1, 2, ... in order";
      for (int pair = 0; pair <= 6; ++pair) {
        r.Integer("block size", 0, 32767);  // a 16-bit integer of the system
        EXPECT_GE(r.Number("price"), 0) << "schedule " << s << ", pair " << pair;
      }
    }
    EXPECT_TRUE(r.AtEnd()) << "items after the last schedule";
    for (int m : month) EXPECT_LE(m, schedules) << "a month names a schedule the file does not have";
  }
}

TEST(RateFiles, DemandRateFiles) {
  struct Case {
    const char* name;
    int ratchet;
  };
  for (const Case& c : {Case{"GSLARGE.DMD", 1}, Case{"SEASONAL.DMD", 0}}) {
    SCOPED_TRACE(c.name);
    std::string text = ReadSupportFile(c.name);
    EXPECT_TRUE(AllLinesEndInCrLf(text));
    ItemReader r(c.name, text);
    r.Text("title");
    r.Text("second item");
    EXPECT_EQ(r.Integer("ratchet code"), c.ratchet);
    r.Integer("unused");
    int month[12];
    for (int& m : month) m = r.Integer("demand schedule of the month", 1, 6);
    for (int m = 0; m < 12; ++m) EXPECT_GE(r.Number("base demand"), 0) << "month " << m + 1;
    int schedules = r.Integer("number of schedules", 1, 6);
    bool charged = false;
    for (int s = 1; s <= schedules; ++s) {
      EXPECT_EQ(r.Integer("schedule number"), s) << "schedules are numbered 1, 2, ... in order";
      for (int k = 0; k < 4; ++k) r.Integer("unused");
      double beyond = 0;
      for (int pair = 1; pair <= 6; ++pair) {
        EXPECT_GE(r.Number("block size"), 0);
        beyond = r.Number("price per kW");
        EXPECT_GE(beyond, 0);
      }
      charged = charged || beyond > 0;
    }
    EXPECT_TRUE(charged) << "some schedule must charge for demand";
    EXPECT_TRUE(r.AtEnd()) << "items after the last schedule";
    for (int m : month) EXPECT_LE(m, schedules) << "a month names a schedule the file does not have";
  }
}

// The examples compute from wherever a user stands: every rate file one
// names lies beside it in examples/, the same bytes as the support file.
TEST(RateFiles, EveryExampleHasItsRateFilesBesideIt) {
  const std::string examples = std::string(VEXO_SOURCE_DIR) + "/examples/";
  int named = 0;
  for (const char* example :
       {"BARRACKS", "FEDLIGHT", "FEDROOF", "HANGAR", "HOUSE", "RETAIL", "WAREHSE"}) {
    SCOPED_TRACE(example);
    std::ifstream in(examples + example + ".dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Project p;
    ASSERT_EQ(ReadInputDataText(example, text.str(), p), InputDataLoadStatus::Loaded);
    for (const std::string& name : {p.BlockRateFile, p.DemandRateFile}) {
      if (name.empty()) continue;
      ++named;
      std::ifstream beside(examples + name, std::ios::binary);
      ASSERT_TRUE(beside) << name << " is not beside the example";
      std::ostringstream bytes;
      bytes << beside.rdbuf();
      EXPECT_EQ(bytes.str(), ReadSupportFile(name)) << name;
    }
  }
  EXPECT_EQ(named, 5);  // FEDLIGHT and RETAIL name two, WAREHSE one
}

TEST(RateFiles, DepreciationTables) {
  struct Case {
    const char* name;
    int count;  // recovery period + 1: the half-year convention adds a year
  };
  for (const Case& c : {Case{"MACRS5.DEP", 6}, Case{"MACRS7.DEP", 8}, Case{"MACRS15.DEP", 16}}) {
    SCOPED_TRACE(c.name);
    std::string text = ReadSupportFile(c.name);
    EXPECT_TRUE(AllLinesEndInCrLf(text));
    ItemReader r(c.name, text);
    int n = r.Integer("number of factors", 2, 35);
    EXPECT_EQ(n, c.count);
    double sum = 0;
    for (int k = 1; k <= n; ++k) {
      double f = r.Number("factor");
      EXPECT_TRUE(f > 0 && f <= 1) << "factor " << k << " = " << f;
      sum += f;
    }
    EXPECT_NEAR(sum, 1.0, 5e-4) << "the factors depreciate the whole basis";
    EXPECT_TRUE(r.AtEnd()) << "items after the last factor";
  }
}

}  // namespace
}  // namespace vexo::support_test
