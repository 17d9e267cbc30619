// The sweep's report, CSV and SVG chart on the worked pair, whose LCCs have
// closed forms: the table line by line with the amounts from the closed
// form, the break-even lines of one and two quantities, a skipped row, the
// width of the widest example's table, the CSV cells, and the chart parsed
// back by an XML parser.
#include "sweep/sweep_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "common/xml_tree.h"
#include "compute/rate_files.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "reports/report_channel.h"
#include "sweep/sweep.h"
#include "sweep/sweep_chart.h"

namespace vexo {
namespace {

using testing::WorkedAlternative;

double Upv(double r, int n) {
  return (1 - std::pow(1 + r, -n)) / r;
}

// Whole dollars with thousands commas, rounded half away from zero: the
// test's own formatter.
std::string Dollars(double v) {
  const long whole = std::lround(v);
  std::string digits = std::to_string(std::labs(whole));
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return (whole < 0 ? "-" : "") + digits;
}

std::string R(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

std::string Trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

MemoryRateFiles none;

SweepResult Pair(std::vector<SweepRange> ranges) {
  return RunSweep({{"BASE", WorkedAlternative(3, 10000, 1500), &none},
                   {"ALT", WorkedAlternative(3, 15000, 1000), &none}},
                  ranges);
}

std::vector<std::string> Report(const SweepResult& s) {
  MemoryReportChannel ch;
  WriteSweepReport(ch, s);
  return ch.Lines();
}

TEST(SweepReport, TheWorkedPairAtThreeRates) {
  // At a rate r, with u = UPV(r, 10): LCCs 10,000 + 3,000 u and 15,000 +
  // 2,000 u, NS = 1,000 u - 5,000, SIR = u / 5, AIRR = (1 + r) SIR^(1/10) - 1
  // (as vexo compare); discounted payback in the first year y with
  // UPV(r, y) >= 5.
  //   r = .10: u = 6.144567, UPV(.10, 7) = 4.8684 < 5 <= UPV(.10, 8) = 5.3349;
  //   r = .15: u = 5.018769, UPV(.15, 9) = 4.7716 < 5 <= u: year 10;
  //   r = .20: u = 4.192472 < 5: never.
  const SweepResult s = Pair({{SweepVariable::Discount, .10, .20, .05}});
  struct Row {
    double r;
    const char* payback;
  };
  const Row rows[] = {{.10, "8"}, {.15, "10"}, {.20, "-"}};
  EXPECT_LT(Upv(.10, 7), 5);
  EXPECT_GE(Upv(.10, 8), 5);
  EXPECT_LT(Upv(.15, 9), 5);
  // Column widths by hand: the value 8 (DISCOUNT), the LCCs 6 ("28,434"),
  // NET SAVINGS 7, SIR 4 ("1.23"), AIRR 5 ("12.29"), PAYBACK 7; two blanks
  // between columns.
  auto line = [](const std::string& v, const std::string& a, const std::string& b,
                 const std::string& ns, const std::string& sir, const std::string& airr,
                 const std::string& pb) {
    return Trim(R(v, 8) + R(a, 8) + R(b, 8) + R(ns, 9) + R(sir, 6) + R(airr, 7) + R(pb, 9));
  };
  std::vector<std::string> expected = {
      "VEXO SENSITIVITY SWEEP",
      "",
      "First file:   BASE  Worked 10000",
      "Second file:  ALT  Worked 15000",
      "Varied:       discount rate, 0.1000 to 0.2000 by 0.0500",
      "Net savings, SIR, AIRR and payback of the alternative against the base case,",
      "the file with the lower investment at each value, as vexo compare gives them.",
      "",
      line("DISCOUNT", "LCC", "LCC", "NET", "", "AIRR", "DISC."),
      line("RATE", "BASE", "ALT", "SAVINGS", "SIR", "%", "PAYBACK"),
      line("--------", "------", "------", "-------", "----", "-----", "-------"),
  };
  for (const Row& row : rows) {
    const double u = Upv(row.r, 10);
    const double sir = u / 5;
    const double airr = (1 + row.r) * std::pow(sir, .1) - 1;
    char sirText[16], airrText[16], value[16];
    std::snprintf(value, sizeof value, "%.4f", row.r);
    std::snprintf(sirText, sizeof sirText, "%.2f", sir);
    std::snprintf(airrText, sizeof airrText, "%.2f", airr * 100);
    expected.push_back(line(value, Dollars(10000 + 3000 * u), Dollars(15000 + 2000 * u),
                            Dollars(1000 * u - 5000), sirText, airrText, row.payback));
  }
  // The break-even, r = .150984 (sweep_test.cpp solves UPV(r, 10) = 5).
  for (const char* l :
       {"", "Break-even values, where the net savings are 0:", "  discount rate: 0.1510 (15.10 %)",
        "  (the alternative's internal rate of return)"})
    expected.push_back(l);
  EXPECT_EQ(Report(s), expected);
  // The amounts as the closed form gives them, .10 row: 28,434 27,289 1,145.
  EXPECT_EQ(Dollars(10000 + 3000 * Upv(.10, 10)), "28,434");
  EXPECT_EQ(Dollars(1000 * Upv(.10, 10) - 5000), "1,145");
}

TEST(SweepReport, BreakEvenLines) {
  struct Case {
    const char* why;
    std::vector<SweepRange> ranges;
    std::vector<std::string> lines;  // from "Break-even values" on
  };
  const Case cases[] = {
      {"none in the range: NS > 0 below 15.10 %",
       {{SweepVariable::Discount, .01, .10, .03}},
       {"  discount rate: none in the range"}},
      // NS(T) = 1,000 UPV(.03, T) - 5,000 < 0 at 5, > 0 at 6 years.
      {"whole years",
       {{SweepVariable::Study, 2, 14, 6}},
       {"  study period: between 5 and 6 years"}},
      // f = 5 / UPV(.03, 10) = .586153; no IRR note but for the rate.
      {"a factor", {{SweepVariable::Price, .5, 1, .5}}, {"  energy price factor: 0.5862"}},
      // Rates 10 % and 20 %, factors .8 and 1. The break-even rate at a
      // factor f solves f UPV(r, 10) = 5: 9.61 % at .8 (below the rates
      // swept), 15.10 % at 1 (sweep_test.cpp). The break-even factor at a
      // rate is 5 / UPV(r, 10): .8137 at 10 %, 1.1926 at 20 % (above the
      // factors swept).
      {"two quantities",
       {{SweepVariable::Discount, .10, .20, .10}, {SweepVariable::Price, .8, 1, .2}},
       {"  discount rate at each energy price factor:", "        0.8000: none in the range",
        "        1.0000: 0.1510 (15.10 %)", "  energy price factor at each discount rate:",
        "        0.1000: 0.8137", "        0.2000: none in the range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<std::string> lines = Report(Pair(c.ranges));
    const auto at =
        std::find(lines.begin(), lines.end(), "Break-even values, where the net savings are 0:");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, lines.end()), c.lines);
  }
  // The hand values behind the lines above.
  EXPECT_NEAR(5 / Upv(.03, 10), .586153, 5e-7);
  EXPECT_NEAR(5 / Upv(.10, 10), .813727, 5e-7);
  EXPECT_GT(5 / Upv(.20, 10), 1);  // 1.1926: above the factors swept
}

TEST(SweepReport, OneFileWithASkippedRow) {
  // The worked base case over 1..3 years: 1 is no study period; at T
  // years its LCC is 10,000 + 3,000 UPV(.03, T) with only the initial and
  // energy costs not 0, so only their columns are shown.
  const SweepResult s = RunSweep({{"BASE", WorkedAlternative(3, 10000, 1500), &none}},
                                 {{SweepVariable::Study, 1, 3, 1}});
  const std::vector<std::string> lines = Report(s);
  // STUDY 5 wide; TOTAL LCC "15,740" 6; INITIAL COST 7; ENERGY COSTS 6.
  auto line = [](const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d) { return Trim(R(a, 5) + R(b, 8) + R(c, 9) + R(d, 8)); };
  const std::vector<std::string> expected = {
      "VEXO SENSITIVITY SWEEP",
      "",
      "File:         BASE  Worked 10000",
      "Varied:       study period, 1 to 3 by 1 years",
      "",
      line("STUDY", "TOTAL", "INITIAL", "ENERGY"),
      line("YEARS", "LCC", "COST", "COSTS"),
      line("-----", "------", "-------", "------"),
      "    1  skipped: the study period must be 2 to 99 years",
      line("2", Dollars(10000 + 3000 * Upv(.03, 2)), "10,000", Dollars(3000 * Upv(.03, 2))),
      line("3", Dollars(10000 + 3000 * Upv(.03, 3)), "10,000", Dollars(3000 * Upv(.03, 3))),
      "",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Dollars(10000 + 3000 * Upv(.03, 2)), "15,740");  // 3,000 x 1.913470
}

TEST(SweepReport, ALongReasonWrapsUnderItsFirstWordInsteadOfBeingCut) {
  // With a planning/construction period of 1.5 years, 2 years of study are
  // too few; the reason runs past 79 columns after "    2  skipped: ".
  Project p = WorkedAlternative(3, 10000, 1500);
  p.PCPeriodYears = 1.5f;
  p.StudyPeriodYears = 11.5f;
  const std::vector<std::string> lines =
      Report(RunSweep({{"PC", p, &none}}, {{SweepVariable::Study, 2, 2, 1}}));
  const std::vector<std::string> skipped(lines.begin() + 8, lines.end() - 1);
  EXPECT_EQ(skipped, (std::vector<std::string>{
                         "    2  skipped: the study period must be at least the "
                         "planning/construction",
                         "                period (1.5 years) + 1 year",
                     }));
}

TEST(SweepReport, TheWidestExampleFitsSeventyNineColumns) {
  // RETAIL: loans, taxes and every category, in millions; two quantities.
  DiskFileSystem support(std::string(VEXO_SOURCE_DIR) + "/support");
  FileSystemRateFiles rates(support);
  Project p;
  ASSERT_EQ(ReadInputDataText(
                "RETAIL.dat",
                testing::ReadHostFile(std::string(VEXO_SOURCE_DIR) + "/examples/RETAIL.dat"), p),
            InputDataLoadStatus::Loaded);
  const SweepResult s =
      RunSweep({{"RETAIL", p, &rates}},
               {{SweepVariable::Cost, 1, 3, 1}, {SweepVariable::Escalation, 0, .05, .05}});
  const std::vector<std::string> lines = Report(s);
  for (const std::string& l : lines) EXPECT_LE(l.size(), 79u) << l;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "More cost categories with --csv."), lines.end());
}

TEST(SweepReport, TheCsvCells) {
  const SweepResult s = Pair({{SweepVariable::Discount, .10, .20, .10}});
  const std::string csv = SweepCsv(s);
  std::vector<std::vector<std::string>> rows;
  for (size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::vector<std::string> cells;
    const std::string row = csv.substr(at, end - at);
    for (size_t b = 0, e;; b = e + 1) {
      e = row.find(',', b);
      cells.push_back(row.substr(b, e - b));
      if (e == std::string::npos) break;
    }
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{
                         "discount", "BASE total LCC", "ALT total LCC", "base case", "net savings",
                         "SIR", "AIRR", "simple payback year", "discounted payback year", "note"}));
  for (size_t k = 1; k < rows.size(); ++k) {
    const double r = k == 1 ? .10 : .20;
    const double u = Upv(r, 10);
    SCOPED_TRACE(r);
    ASSERT_EQ(rows[k].size(), 10u);
    EXPECT_EQ(static_cast<float>(std::stod(rows[k][0])), static_cast<float>(r));
    EXPECT_NEAR(std::stod(rows[k][1]), 10000 + 3000 * u, .01);
    EXPECT_NEAR(std::stod(rows[k][2]), 15000 + 2000 * u, .01);
    EXPECT_EQ(rows[k][3], "BASE");
    EXPECT_NEAR(std::stod(rows[k][4]), 1000 * u - 5000, .01);
    EXPECT_NEAR(std::stod(rows[k][5]), u / 5, 1e-5);
    EXPECT_NEAR(std::stod(rows[k][6]), (1 + r) * std::pow(u / 5, .1) - 1, 1e-6);
    EXPECT_EQ(rows[k][7], "5");  // -5,000 + 1,000 y reaches 0 in year 5 at any rate
    EXPECT_EQ(rows[k][8], k == 1 ? "8" : "");
    EXPECT_EQ(rows[k][9], "");
  }
}

TEST(SweepChart, OneQuantityParsedBack) {
  // NS > 0 at 5 %, 10 %, 15 %, < 0 at 20 %, 25 %: five points, and the
  // break-even 15.10 % marked between the third and the fourth.
  const SweepResult s = Pair({{SweepVariable::Discount, .05, .25, .05}});
  const testing::XmlParse xml = testing::ParseXml(SweepChartSvg(s));
  ASSERT_TRUE(xml.root) << xml.error;
  const testing::XmlElement& svg = *xml.root;
  EXPECT_TRUE(svg.FindAll("script").empty());
  const auto lines = svg.FindAll("polyline", "series");
  ASSERT_EQ(lines.size(), 1u);
  const auto points = testing::PolylinePoints(*lines[0]);
  ASSERT_EQ(points.size(), 5u);
  const double zero = std::stod(svg.FindAll("line", "zero").at(0)->Attribute("y1"));
  EXPECT_LT(points[2].second, zero);  // above the zero line
  EXPECT_GT(points[3].second, zero);
  const auto markers = svg.FindAll("g", "marker break-even");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->FindAll("text").at(0)->text, "break-even 15.10 %");
  const double x = std::stod(markers[0]->FindAll("line").at(0)->Attribute("x1"));
  // At 15.0984 % of the axis from 5 % to 25 %: a hair to the right of .15.
  EXPECT_GT(x, points[2].first);
  EXPECT_LT(x, points[3].first);
  // The value is within half the resolution, .00005, of the root: .17 of
  // the 34 units a per cent takes on this axis.
  EXPECT_NEAR(x, points[2].first + (points[3].first - points[2].first) * (.150984 - .15) / .05,
              .25);
  std::vector<std::string> titles;
  for (const auto* t : svg.FindAll("text", "axis-title")) titles.push_back(t->text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Discount rate (%)",
                                              "Net savings (dollars, present value)"}));
}

TEST(SweepChart, TwoQuantitiesALinePerValueOfTheSecond) {
  const SweepResult s =
      Pair({{SweepVariable::Discount, .05, .25, .05}, {SweepVariable::Price, .8, 1.2, .2}});
  const testing::XmlParse xml = testing::ParseXml(SweepChartSvg(s));
  ASSERT_TRUE(xml.root) << xml.error;
  const auto lines = xml.root->FindAll("polyline", "series");
  ASSERT_EQ(lines.size(), 3u);
  for (const auto* l : lines) EXPECT_EQ(testing::PolylinePoints(*l).size(), 5u);
  std::vector<std::string> legend;
  for (const auto* e : xml.root->FindAll("g", "legend-entry"))
    legend.push_back(e->FindAll("text").at(0)->text);
  EXPECT_EQ(legend, (std::vector<std::string>{"Energy price factor 0.8", "Energy price factor 1.0",
                                              "Energy price factor 1.2"}));
  // Break-even rates 9.61 %, 15.10 %, 20.18 % (sweep_test.cpp), one dot on
  // each line.
  EXPECT_EQ(xml.root->FindAll("circle", "dot break-even").size(), 3u);
}

TEST(SweepChart, OneFileSkipsThePointsItCannotCompute) {
  const SweepResult s = RunSweep({{"BASE", WorkedAlternative(3, 10000, 1500), &none}},
                                 {{SweepVariable::Study, 1, 5, 1}});
  const testing::XmlParse xml = testing::ParseXml(SweepChartSvg(s));
  ASSERT_TRUE(xml.root) << xml.error;
  const auto lines = xml.root->FindAll("polyline", "series");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(testing::PolylinePoints(*lines[0]).size(), 4u);  // 2..5 years
  EXPECT_EQ(xml.root->FindAll("text", "axis-title").at(1)->text,
            "Total LCC (dollars, present value)");
  EXPECT_TRUE(xml.root->FindAll("g", "marker").empty());
}

}  // namespace
}  // namespace vexo
