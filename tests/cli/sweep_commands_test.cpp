// vexo sweep, and the --svg charts of compare and report cashflow, run
// in-process on a temporary folder holding the support files and the
// shipped examples: a sweep agrees point by point with `vexo compute` on
// copies of the file edited by the test; a pair's net savings agree with
// `vexo compare` at a value swept; the pair is checked at the values swept;
// the usage errors, the problems and the skipped rows; and the SVG files
// parse as XML.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "common/xml_tree.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/report_test_support.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using reports::ParseCsv;

const fs::path kSource = VEXO_SOURCE_DIR;
// Later than every save stamp of the examples and of the edited copies, so
// the LCC output files computed here are never older than their inputs.
constexpr DateTime kNow{2001, 3, 4, 10, 20, 30};

class SweepCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(kSource / "support"))
      WriteHostFile(folder_ / e.path().filename(), ReadHostFile(e.path()));
    for (const auto& e : fs::directory_iterator(kSource / "examples"))
      if (e.path().extension() == ".dat")
        WriteHostFile(folder_ / e.path().filename(), ReadHostFile(e.path()));
  }

  Ran Vexo(const std::vector<std::string>& args) {
    return RunInProcess(folder_.String(), args, kNow);
  }

  Project Load(const std::string& name) {
    Project p;
    EXPECT_EQ(ReadInputDataText(name, ReadHostFile(folder_ / name), p),
              InputDataLoadStatus::Loaded);
    return p;
  }

  /// `p` saved as NAME.dat and computed by `vexo compute`; its LCC output
  /// file loaded back.
  void ComputeCopy(const std::string& name, const Project& p, Project& stored, LccResults& r) {
    WriteHostFile(folder_ / (name + ".dat"), WriteInputDataText(p, "06-15-2000/12:00:00"));
    const Ran ran = Vexo({"compute", name + ".dat"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string text = ReadHostFile(folder_ / (name + ".LCC"));
    ASSERT_TRUE(LoadLccOutputText(name, "", text, std::nullopt, stored, r).Loaded()) << name;
  }

  TempFolder folder_{"vexo-sweep"};
};

TEST_F(SweepCommands, AgreesPointByPointWithComputeOnEditedCopies) {
  // Each value set by the test's own edit of the record, saved, computed by
  // vexo compute; the sweep's CSV, read at the LCC output file's seven
  // digits, gives the same numbers.
  struct Case {
    const char* file;
    const char* vary;
    std::function<void(Project&, double)> edit;
  };
  const Case cases[] = {
      {"FEDLIGHT.dat", "discount=0.01:0.05:0.02",
       [](Project& p, double v) { p.DiscountRate = static_cast<Single>(v); }},
      {"HOUSE.dat", "study=20:30:5",
       [](Project& p, double v) { p.StudyPeriodYears = static_cast<Single>(v); }},
      {"BARRACKS.dat", "cost=0.5:1.5:0.5",
       [](Project& p, double v) {
         for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r)
           p.ComponentData(r, Cd::InitialCost) =
               static_cast<Single>(p.ComponentData(r, Cd::InitialCost) * v);
       }},
      // HOUSE prices its energy in the record (no rate files).
      {"HOUSE.dat", "price=0.8:1.2:0.2",
       [](Project& p, double v) {
         for (int e = 1; e <= p.NumEnergyUses; ++e)
           for (int k : {Ed::PricePerUnit, Ed::DemandCharge})
             p.EnergyData(e, k) = static_cast<Single>(p.EnergyData(e, k) * v);
       }},
  };
  // CSV columns of one file: the value, total LCC, initial cost, energy,
  // OM&R, replacements, remaining value, financing, tax adjustments,
  // property taxes, note.
  const LccCell cells[] = {lcc::TotalLcc,      lcc::InitialCost,    lcc::EnergyPV,      lcc::OMR,
                           lcc::ReplacementPV, lcc::RemainingValue, lcc::FinancingCosts};
  int edited = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.vary);
    const Ran ran = Vexo({"sweep", c.file, "--vary", c.vary, "--csv"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto rows = ParseCsv(ran.out);
    ASSERT_EQ(rows.size(), 4u);  // the heading and three values
    EXPECT_EQ(rows[0][1], "total LCC");
    for (size_t k = 1; k < rows.size(); ++k) {
      const double value = std::stod(rows[k][0]);
      SCOPED_TRACE(value);
      Project p = Load(c.file);
      c.edit(p, value);
      Project stored;
      LccResults r;
      ComputeCopy("EDITED" + std::to_string(++edited), p, stored, r);
      for (size_t i = 0; i < std::size(cells); ++i)
        // Money is given to the 7 digits a single holds, and the two runs may
        // differ in a single's last bit: one unit of the 7th digit apart.
        EXPECT_NEAR(std::stod(rows[k][i + 1]), r.LccTable[cells[i]],
                    std::abs(r.LccTable[cells[i]]) * 1e-6 + .01)
            << "column " << rows[0][i + 1];
      EXPECT_EQ(rows[k].back(), "");  // no note
    }
  }
}

TEST_F(SweepCommands, APairAgreesWithCompareAtAValueSwept) {
  // The retrofit against the old equipment at 1 % .. 20 %; at 5 % both
  // files edited, computed and compared: the same net savings (to the LCC
  // output files' seven digits of each LCC).
  const Ran ran =
      Vexo({"sweep", "FEDBASE.dat", "FEDLIGHT.dat", "--vary", "discount=0.01:0.20:0.01", "--csv"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto rows = ParseCsv(ran.out);
  ASSERT_EQ(rows.size(), 21u);
  const std::vector<std::string>& at5 = rows[5];
  EXPECT_EQ(at5[0], "0.05");
  Project stored;
  LccResults r;
  for (const char* name : {"FEDBASE", "FEDLIGHT"}) {
    Project p = Load(std::string(name) + ".dat");
    p.DiscountRate = .05f;
    ComputeCopy(std::string("E") + name, p, stored, r);
  }
  const Ran compare = Vexo({"compare", "EFEDBASE.LCC", "EFEDLIGHT.LCC", "--csv"});
  ASSERT_EQ(compare.status, 0) << compare.err;
  double netSavings = 0;
  for (const auto& row : ParseCsv(compare.out))
    if (row[0] == "net savings") netSavings = std::stod(row[3]);
  EXPECT_NEAR(std::stod(at5[4]), netSavings, 1);  // the LCCs are ~5,000,000
  EXPECT_EQ(at5[3], "FEDBASE");

  // The table: the break-even rate between 16 % and 17 %, where the net
  // savings change sign in the CSV.
  EXPECT_GT(std::stod(rows[16][4]), 0);
  EXPECT_LT(std::stod(rows[17][4]), 0);
  const Ran table =
      Vexo({"sweep", "FEDBASE.dat", "FEDLIGHT.dat", "--vary", "discount=0.01:0.20:0.01"});
  ASSERT_EQ(table.status, 0) << table.err;
  const size_t at = table.out.find("  discount rate: 0.16");
  ASSERT_NE(at, std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  (the alternative's internal rate of return)"), std::string::npos);
}

TEST_F(SweepCommands, APairIsCheckedAtTheValuesSwept) {
  // FEDBASE at 5 % against FEDLIGHT at 3 %: compare refuses them, and so
  // does a sweep of the prices; a sweep of the discount rate gives both the
  // same rates, so they agree at every value.
  Project p = Load("FEDBASE.dat");
  p.DiscountRate = .05f;
  WriteHostFile(folder_ / "AT5.dat", WriteInputDataText(p, "06-15-2000/12:00:00"));
  const Ran prices = Vexo({"sweep", "AT5.dat", "FEDLIGHT.dat", "--vary", "price=0.5:1.5:0.5"});
  EXPECT_EQ(prices.status, 1);
  EXPECT_EQ(prices.out, "");
  EXPECT_NE(prices.err.find("vexo: FEDLIGHT.dat: "), std::string::npos) << prices.err;
  EXPECT_NE(prices.err.find("DISCOUNT RATE FOR FILE AT5"), std::string::npos) << prices.err;
  const Ran rates = Vexo({"sweep", "AT5.dat", "FEDLIGHT.dat", "--vary", "discount=0.02:0.04:0.01"});
  EXPECT_EQ(rates.status, 0) << rates.err;
  EXPECT_NE(rates.out.find("Break-even values"), std::string::npos);

  // Different analysis types and periods are refused before any measure
  // is computed (the measures of two cash flows of different lengths would
  // fail an internal check).
  const Ran types = Vexo({"sweep", "HOUSE.dat", "RETAIL.dat", "--vary", "discount=0.05:0.06:0.01"});
  EXPECT_EQ(types.status, 1);
  EXPECT_EQ(types.out, "");
  EXPECT_NE(
      types.err.find("vexo: RETAIL.dat: ANALYSIS TYPE FOR FILE HOUSE = Tax Analysis: Owner-Occupied House; "
                    "FOR FILE RETAIL = Tax Analysis: Business Project."),
      std::string::npos)
      << types.err;
  EXPECT_EQ(types.err.find("internal"), std::string::npos) << types.err;
}

TEST_F(SweepCommands, RatesInPerCentAndAFractionAboveOneWarned) {
  // 1% to 5% by 1% is the table of 0.01 to 0.05 by 0.01, with no warning.
  const Ran percent = Vexo({"sweep", "FEDLIGHT.dat", "--vary", "discount=1%:5%:1%"});
  const Ran fraction = Vexo({"sweep", "FEDLIGHT.dat", "--vary", "discount=0.01:0.05:0.01"});
  EXPECT_EQ(percent.status, 0) << percent.err;
  EXPECT_EQ(percent.out, fraction.out);
  EXPECT_EQ(percent.err.find("warning"), std::string::npos) << percent.err;
  // 1 to 5 (a user meaning per cent) still runs, 100 % to 500 %, but says so.
  const Ran meant = Vexo({"sweep", "FEDLIGHT.dat", "--vary", "discount=1:5:1"});
  EXPECT_EQ(meant.status, 0) << meant.err;
  EXPECT_NE(meant.err.find("vexo: warning: --vary 'discount=1:5:1': rates are fractions"),
            std::string::npos)
      << meant.err;
}

TEST_F(SweepCommands, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sweep"}, "vexo: sweep: no input data file given"},
      {{"sweep", "HOUSE.dat"},
       "vexo: sweep: --vary NAME=FROM:TO:STEP is needed (NAME one of discount, escalation, price, "
       "study, cost)"},
      {{"sweep", "A.dat", "B.dat", "C.dat", "--vary", "discount=0:1:1"},
       "vexo: sweep: at most 2 input data files, 3 given"},
      {{"sweep", "HOUSE.dat", "--vary", "rate=0:1:1"},
       "vexo: sweep: --vary 'rate=0:1:1': unknown quantity 'rate'; the quantities are discount, "
       "escalation, price, study, cost"},
      {{"sweep", "HOUSE.dat", "--vary=discount=0.1:0.01:0.01"},
       "vexo: sweep: --vary 'discount=0.1:0.01:0.01': FROM must not be above TO"},
      {{"sweep", "HOUSE.dat", "--vary", "study=20:30:2.5"},
       "vexo: sweep: --vary 'study=20:30:2.5': the study period is varied in whole years"},
      {{"sweep", "HOUSE.dat", "--vary", "discount=0:1:1", "--vary", "discount=0:1:1"},
       "vexo: sweep: --vary discount given twice; two --vary options vary two different "
       "quantities"},
      {{"sweep", "HOUSE.dat", "--vary", "discount=0:1:1", "--vary", "price=0:1:1", "--vary",
        "cost=0:1:1"},
       "vexo: sweep: at most two quantities can be varied, --vary given 3 times"},
      {{"sweep", "HOUSE.dat", "--vary", "discount=0:0.999:0.001", "--vary", "price=0:1.9:0.1"},
       "vexo: sweep: 20000 combinations; a sweep takes at most 10000"},
      {{"sweep", "HOUSE.dat", "--vary", "discount=0:1:1", "--csv", "--csv"},
       "vexo: sweep: --csv given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Ran r = Vexo(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.message) + "\nTry 'vexo --help' for more information.\n");
  }
  const std::string help = HelpText();
  for (const char* text : {"       vexo sweep FILE.dat [SECOND.dat] --vary NAME=FROM:TO:STEP",
                           "internal rate of return", "none in the range"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST_F(SweepCommands, ProblemsAndSkippedValues) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"sweep", "NONE.dat", "--vary", "discount=0:1:1"},
       "vexo: NONE.dat: the file does not exist\n"},
      {{"sweep", "COMPARE4.FLD", "--vary", "discount=0:1:1"},
       "vexo: COMPARE4.FLD:1: not an input data file (its first line does not begin with "
       "\"LCCDATA\")\n"},
      // FEDLIGHT's planning/construction period is 1.5 years.
      {{"sweep", "FEDLIGHT.dat", "--vary", "study=2:2:1"},
       "vexo: FEDLIGHT.dat: no value of the sweep could be computed: the study period must be at "
       "least the planning/construction period (1.5 years) + 1 year\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Ran r = Vexo(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.error);
  }
  // Some values impossible: their rows say why, the others are computed.
  const Ran some = Vexo({"sweep", "FEDLIGHT.dat", "--vary", "study=2:4:1", "-o", "STUDY.TXT"});
  EXPECT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out, "");
  const std::string text = ReadHostFile(folder_ / "STUDY.TXT");
  EXPECT_NE(text.find("\r\n    2  skipped: the study period must be at least the planning/"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("    3  skipped"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n    4  "), std::string::npos) << text;
}

// A pair over a grid of two quantities, its first row impossible (a study
// period of 1 year, so the check waits for a later point), with break-evens
// along both: the same table, CSV, chart and messages for every number of
// workers.
TEST_F(SweepCommands, EveryJobCountGivesTheSameTableChartAndMessages) {
  const std::vector<std::string> sweep{"sweep", "FEDBASE.dat", "FEDLIGHT.dat", "--vary",
                                       "study=1:25:3", "--vary", "discount=0.01:0.2:0.02"};
  Ran first;
  std::string firstCsv, firstSvg;
  for (const char* jobs : {"1", "2", "7", ""}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    std::vector<std::string> table = sweep;
    std::vector<std::string> csv = sweep;
    csv.insert(csv.end(), {"--csv", "-o", "GRID.CSV", "--svg", "GRID.svg"});
    if (*jobs) {
      table.push_back(std::string("-j") + jobs);
      csv.insert(csv.end(), {"--jobs", jobs});
    }
    const Ran t = Vexo(table);
    const Ran c = Vexo(csv);
    ASSERT_EQ(t.status, 0) << t.err;
    ASSERT_EQ(c.status, 0) << c.err;
    const std::string csvText = ReadHostFile(folder_ / "GRID.CSV");
    const std::string svgText = ReadHostFile(folder_ / "GRID.svg");
    if (first.out.empty()) {
      // 9 study periods x 10 rates, the 10 points of 1 year skipped.
      const auto rows = ParseCsv(csvText);
      EXPECT_EQ(rows.size(), 1u + 9 * 10);
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                              [](const auto& row) { return !row.back().empty(); }),
                10 + 1);  // and the heading's "note"
      EXPECT_NE(t.out.find("Break-even values"), std::string::npos) << t.out;
      first = t;
      firstCsv = csvText;
      firstSvg = svgText;
      continue;
    }
    EXPECT_EQ(t.out, first.out);
    EXPECT_EQ(t.err, first.err);
    EXPECT_EQ(c.err, first.err);
    EXPECT_TRUE(csvText == firstCsv) << "the CSV differs from one worker's";
    EXPECT_TRUE(svgText == firstSvg) << "the chart differs from one worker's";
  }
  const Ran wrong = Vexo({"sweep", "FEDLIGHT.dat", "--vary", "discount=0:1:1", "-j", "0"});
  EXPECT_EQ(wrong.status, 2);
}

// A value too large for its column or tick (1e70) is the overflow mark,
// in the table and the chart alike: never bytes of memory.
TEST_F(SweepCommands, AValueTooLargeToShowIsTheOverflowMark) {
  const Ran r = Vexo({"sweep", "FEDROOF.dat", "--vary", "price=1e70:1e70:1", "--svg", "BIG.svg"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string svg = ReadHostFile(folder_ / "BIG.svg");
  for (const std::string* text : {&r.out, &svg})
    for (char c : *text)
      EXPECT_TRUE(c == '\n' || c == '\r' || (c >= ' ' && c < 127))
          << "byte " << static_cast<int>(static_cast<unsigned char>(c));
  EXPECT_NE(r.out.find("\n     %  "), std::string::npos) << r.out;
  EXPECT_NE(svg.find(">%<"), std::string::npos);
}

TEST_F(SweepCommands, TheThreeChartsAreSvgFiles) {
  const Ran sweep = Vexo({"sweep", "FEDBASE.dat", "FEDLIGHT.dat", "--vary", "price=0.2:1.4:0.2",
                          "--vary", "discount=0.03:0.15:0.04", "--svg", "SWEEP.svg"});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  EXPECT_NE(sweep.out.find("VEXO SENSITIVITY SWEEP"), std::string::npos);  // the table too
  ASSERT_EQ(Vexo({"compute", "FEDBASE.dat", "FEDLIGHT.dat"}).status, 0);
  const Ran plain = Vexo({"compare", "FEDBASE.LCC", "FEDLIGHT.LCC"});
  const Ran compare = Vexo({"compare", "FEDBASE.LCC", "FEDLIGHT.LCC", "--svg", "SAVINGS.svg"});
  ASSERT_EQ(compare.status, 0) << compare.err;
  EXPECT_EQ(compare.out, plain.out);  // the report as without --svg
  EXPECT_NE(compare.out.find("CUMULATIVE SAVINGS OF THE ALTERNATIVE"), std::string::npos);
  const Ran cashflow = Vexo({"report", "cashflow", "RETAIL.dat", "--svg", "CASH.svg", "--csv"});
  ASSERT_EQ(cashflow.status, 0) << cashflow.err;
  EXPECT_EQ(cashflow.out.compare(0, 6, "Period"), 0);  // the CSV still on standard output

  struct Chart {
    const char* file;
    const char* element;
    const char* classes;
    size_t count;  // of the element with the classes
  };
  // Sweep: a line per discount rate (.03, .07, .11, .15); savings: two
  // lines and the two payback years.
  const Chart charts[] = {
      {"SWEEP.svg", "polyline", "series", 4},
      {"SAVINGS.svg", "polyline", "series", 2},
      {"SAVINGS.svg", "g", "marker payback", 2},
  };
  for (const Chart& c : charts) {
    SCOPED_TRACE(c.file);
    const XmlParse xml = ParseXml(ReadHostFile(folder_ / c.file));
    ASSERT_TRUE(xml.root) << xml.error;
    EXPECT_TRUE(xml.root->FindAll("script").empty());
    EXPECT_EQ(xml.root->FindAll(c.element, c.classes).size(), c.count);
  }
  const XmlParse cash = ParseXml(ReadHostFile(folder_ / "CASH.svg"));
  ASSERT_TRUE(cash.root) << cash.error;
  std::vector<std::string> ticks;
  for (const auto* t : cash.root->FindAll("g", "tick-labels x").at(0)->FindAll("text"))
    ticks.push_back(t->text);
  // RETAIL's 2 planning/construction years and 27 - 2 = 25 service years,
  // each with at least one bar.
  EXPECT_EQ(ticks, (std::vector<std::string>{"P1", "P2", "1", "5", "10", "15", "20", "25"}));
  EXPECT_GE(cash.root->FindAll("rect", "bar").size(), 27u);
}

// A Chromium-family browser on the PATH, "" when there is none.
std::string BrowserEngine() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t at = 0; at <= folders.size();) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    const fs::path folder = folders.substr(at, end - at);
    at = end + 1;
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
      if (!folder.empty() && ::access((folder / name).c_str(), X_OK) == 0)
        return (folder / name).string();
  }
  return {};
}

// The document a headless browser makes of `file`: an SVG it could not
// parse becomes a page that says "This page contains the following errors".
std::string BrowserDom(const std::string& browser, const fs::path& file) {
  const std::string command = "'" + browser +
                              "' --headless --no-sandbox --disable-gpu --dump-dom 'file://" +
                              file.string() + "' 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string dom;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) dom.append(buf, n);
  ::pclose(pipe);
  return dom;
}

TEST_F(SweepCommands, TheChartsOpenInABrowserEngineWhereOneIsInstalled) {
  const std::string browser = BrowserEngine();
  if (browser.empty()) GTEST_SKIP() << "no Chromium-family browser on the PATH";
  ASSERT_EQ(Vexo({"compute", "FEDBASE.dat", "FEDLIGHT.dat"}).status, 0);
  ASSERT_EQ(Vexo({"compare", "FEDBASE.LCC", "FEDLIGHT.LCC", "--svg", "SAVINGS.svg"}).status, 0);
  ASSERT_EQ(Vexo({"report", "cashflow", "RETAIL.dat", "--svg", "CASH.svg"}).status, 0);
  ASSERT_EQ(Vexo({"sweep", "FEDBASE.dat", "FEDLIGHT.dat", "--vary", "discount=0.01:0.2:0.01",
                  "--svg", "SWEEP.svg"})
                .status,
            0);
  for (const char* name : {"SAVINGS.svg", "CASH.svg", "SWEEP.svg"}) {
    SCOPED_TRACE(name);
    const std::string dom = BrowserDom(browser, folder_ / name);
    EXPECT_EQ(dom.find("following errors"), std::string::npos) << dom.substr(0, 2000);
    EXPECT_EQ(dom.compare(0, 4, "<svg"), 0) << dom.substr(0, 200);
  }
}

TEST_F(SweepCommands, CompareWritesNoChartOfEqualInvestments) {
  ASSERT_EQ(Vexo({"compute", "FEDLIGHT.dat"}).status, 0);
  fs::copy_file(folder_ / "FEDLIGHT.LCC", folder_ / "TWIN.LCC");
  const Ran r = Vexo({"compare", "FEDLIGHT.LCC", "TWIN.LCC", "--svg", "TWIN.svg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("vexo: TWIN.svg: not written: the two files have the same investment "
                       "costs, so there are no savings to chart\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(folder_ / "TWIN.svg"));
  EXPECT_NE(r.out.find("PAYBACK IS NOT COMPUTED"), std::string::npos);  // the report still
}

}  // namespace
}  // namespace vexo::testing
