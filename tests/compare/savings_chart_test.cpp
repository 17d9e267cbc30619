// The chart of the cumulative savings: the text chart of the worked pair
// line by line, built from the layout of savings_chart.h with the sums
// worked out by hand; the layout's limits (80 columns, plain ASCII) over
// short and long studies with the shipped labels; and the SVG picture
// parsed back by an XML parser.
#include "compare/savings_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/xml_tree.h"
#include "compare/comparative_measures.h"
#include "compare_test_support.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "support/support_files.h"

namespace vexo {
namespace {

using compare_test::ComputedEntry;
using compare_test::InvestedEntry;
using compare_test::SetCashFlows;
using compare_test::WorkedAlternative;

// Labels "M16", "M17", "M25", "M100" say where each of the chart's is used.
LabelTable TestLabels() {
  std::string text = " 0 \r\n 4 \r\n";
  for (int k : {16, 17, 25, 100}) text += std::to_string(k) + ",\"M" + std::to_string(k) + "\"\r\n";
  return ReadLabelFile("TEST.FLD", text, kComparisonLabelCapacities)[1];
}

LabelTable ShippedLabels() {
  return ReadLabelFile("COMPARE4.FLD", support_test::ReadSupportFile("COMPARE4.FLD"),
                       kComparisonLabelCapacities)[1];
}

std::vector<std::string> Chart(const ComparativeMeasures& m, const LabelTable& labels) {
  MemoryReportChannel ch;
  WriteSavingsChart(ch, labels, m);
  return ch.Lines();
}

/// A line of the layout: `margin` (15 columns: the amount right-aligned in
/// 14, a blank), then `cells` with `marks` put at their columns after the
/// axis column, trailing blanks cut.
std::string Line(const std::string& margin, std::string cells,
                 const std::vector<std::pair<int, char>>& marks) {
  for (auto [x, c] : marks) cells[static_cast<size_t>(x)] = c;
  std::string l = margin + cells;
  l.erase(l.find_last_not_of(' ') + 1);
  return l;
}

std::string Amount(const std::string& text) {
  return std::string(14 - text.size(), ' ') + text + " ";
}

TEST(SavingsChart, TheWorkedPairLineByLine) {
  // The worked pair: $5,000 more at the service date, $1,000 saved a year
  // for 10 years at 3 %.
  //   simple      S(y) = -5,000 + 1,000 y: 0 in year 5, 5,000 after 10;
  //   discounted  D(y) = -5,000 + 1,000 (1 - 1.03^-y) / .03:
  //     y    1         2         3         4         5       6       7
  //     -4,029.13 -3,086.53 -2,171.39 -1,282.90 -420.29  417.19  1,230.28
  //     y    8         9        10
  //      2,019.69  2,786.11  3,530.20       (discounted payback in year 6).
  // Rows: from -5,000 to 5,000 at most 12 steps of 1, 2, 2.5 or 5 x 10^k
  // takes the step 1,000: 11 rows, all labelled, 5,000 on top, 0 row 5.
  // A sum's row is the nearest: S(y) in row 10 - y; D(y) in rows 10, 9, 8,
  // 7, 6, 5 (-420), 5 (417), 4 (1,230), 3 (2,020), 2 (2,786), 1 (3,530).
  // Columns: q = 10 years, min(6, 63 / 10) = 6 a year: year y at 6 y.
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(3, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(3, 15000, 1000), "ALT");
  const ComparativeMeasures m = ComputeComparativeMeasures(base, alt);

  const std::string plain(61, ' ');  // x = 0..60
  const std::string zero(61, '-');
  std::string axis;
  for (int y = 0; y <= 10; ++y) axis += y == 0 ? "+" : "-----+";  // a tick every year
  const std::vector<std::string> expected = {
      "M100",
      "",
      Line(Amount("5,000"), plain, {{0, '+'}, {60, '*'}}),
      Line(Amount("4,000"), plain, {{0, '+'}, {54, '*'}, {60, 'o'}}),
      Line(Amount("3,000"), plain, {{0, '+'}, {48, '*'}, {54, 'o'}}),
      Line(Amount("2,000"), plain, {{0, '+'}, {42, '*'}, {48, 'o'}}),
      Line(Amount("1,000"), plain, {{0, '+'}, {36, '*'}, {42, 'o'}}),
      // The zero line: S(5) = 0 and D(5) = -420 share a cell; D(6) = 417.
      Line(Amount("0"), zero, {{0, '+'}, {30, '#'}, {36, 'o'}}),
      Line(Amount("-1,000"), plain, {{0, '+'}, {24, '#'}}),
      Line(Amount("-2,000"), plain, {{0, '+'}, {18, '#'}}),
      Line(Amount("-3,000"), plain, {{0, '+'}, {12, '#'}}),
      Line(Amount("-4,000"), plain, {{0, '+'}, {6, '#'}}),
      // Year 0 stands in the axis column.
      Line(Amount("-5,000"), plain, {{0, '#'}}),
      std::string(15, ' ') + axis,
      // Each year number ends in its tick's column.
      "               0     1     2     3     4     5     6     7     8     9    10",
      // The payback label right-aligned in 14 columns; S in year 5, D in 6.
      Line("           M17 ", plain, {{30, 'S'}, {36, 'D'}}),
      "M16",
      "M25",
  };
  EXPECT_EQ(Chart(m, TestLabels()), expected);
}

TEST(SavingsChart, FitsEightyColumnsInPlainAsciiOverShortAndLongStudies) {
  struct Case {
    const char* why;
    int years;
    Single atServiceDate, yearly;
  };
  const Case cases[] = {
      {"one service year", 1, 1000, 900},
      {"several years to a column", 99, 2000000, 12345},
      {"63 years, one column each", 63, 100000, 1000},
      {"savings of a few dollars: whole-dollar rows", 12, 13, 1},
      {"ten million dollars", 30, 2.5e7f, 1e6f},
      // Sums from -1,000,000,000 to 500,000,000: rows of 200,000,000.
      {"a billion dollars", 25, 1e9f, 6e7f},
  };
  const LabelTable shipped = ShippedLabels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ComparisonEntry b = InvestedEntry("B", 3, 1000, 5000);
    ComparisonEntry a = InvestedEntry("A", 3, 2000, 4000);
    SetCashFlows(b, 0, c.years, c.yearly);
    SetCashFlows(a, c.atServiceDate, c.years, 0);
    const ComparativeMeasures m = ComputeComparativeMeasures(b, a);
    const std::vector<std::string> lines = Chart(m, shipped);
    ASSERT_GT(lines.size(), 6u);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 79u) << l;
      for (char ch : l) EXPECT_TRUE(ch >= ' ' && ch <= '~') << l;
      EXPECT_EQ(l.find('%'), std::string::npos) << "an amount too wide for its field: " << l;
    }
    // The last year's simple sum, atServiceDate less than years x yearly
    // saved, is on the chart: a '*' or '#' in the last year's column.
    bool lastYear = false;
    for (const std::string& l : lines)
      if (l.size() >= 16 && (l.back() == '*' || l.back() == '#')) lastYear = true;
    EXPECT_TRUE(lastYear);
  }
}

TEST(SavingsChart, NoInvestmentDifferenceDrawsNothing) {
  ComparisonEntry b = InvestedEntry("B", 3, 1000, 5000);
  ComparisonEntry a = InvestedEntry("A", 3, 1000, 4000);
  SetCashFlows(b, 1000, 10, 100);
  SetCashFlows(a, 1000, 10, 0);
  const ComparativeMeasures m = ComputeComparativeMeasures(b, a);
  EXPECT_TRUE(Chart(m, TestLabels()).empty());
  EXPECT_EQ(SavingsChartSvg(b, a, m), "");
}

TEST(SavingsChart, TheSvgPictureParsedBack) {
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(3, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(3, 15000, 1000), "ALT");
  // Tagged alternative first: the picture still charts the base case's view.
  const ComparativeMeasures m = ComputeComparativeMeasures(alt, base);
  const testing::XmlParse xml = testing::ParseXml(SavingsChartSvg(alt, base, m));
  ASSERT_TRUE(xml.root) << xml.error;
  const testing::XmlElement& svg = *xml.root;
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.Attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_TRUE(svg.FindAll("script").empty());

  // Years 0..10: eleven points each, left to right.
  const auto lines = svg.FindAll("polyline", "series");
  ASSERT_EQ(lines.size(), 2u);
  const auto simple = testing::PolylinePoints(*svg.FindAll("polyline", "series-0").at(0));
  const auto discounted = testing::PolylinePoints(*svg.FindAll("polyline", "series-1").at(0));
  ASSERT_EQ(simple.size(), 11u);
  ASSERT_EQ(discounted.size(), 11u);
  for (size_t y = 1; y < simple.size(); ++y) EXPECT_GT(simple[y].first, simple[y - 1].first);
  // S(5) = 0 lies on the zero line; S(10) = 5,000 above D(10) = 3,530.20
  // (smaller y is higher in the picture).
  const auto zero = svg.FindAll("line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_NEAR(simple[5].second, std::stod(zero[0]->Attribute("y1")), 0.051);
  EXPECT_LT(simple[10].second, discounted[10].second);

  // The payback years, simple in 5 and discounted in 6, marked at their x.
  const auto s = svg.FindAll("g", "marker payback simple");
  const auto d = svg.FindAll("g", "marker payback discounted");
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NE(s[0]->AllText().find("year 5"), std::string::npos) << s[0]->AllText();
  EXPECT_NE(d[0]->AllText().find("year 6"), std::string::npos) << d[0]->AllText();
  EXPECT_NEAR(std::stod(s[0]->FindAll("line").at(0)->Attribute("x1")), simple[5].first, 0.051);
  EXPECT_NEAR(std::stod(d[0]->FindAll("line").at(0)->Attribute("x1")), simple[6].first, 0.051);

  // Axis titles with their units, the title naming both, a legend entry per
  // line.
  std::vector<std::string> titles;
  for (const testing::XmlElement* t : svg.FindAll("text", "axis-title")) titles.push_back(t->text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Service year (0 = the service date)",
                                              "Cumulative savings (dollars)"}));
  EXPECT_EQ(svg.FindAll("text", "title").at(0)->text,
            "Cumulative savings of Worked 15000 compared to Worked 10000");
  EXPECT_EQ(svg.FindAll("g", "legend-entry").size(), 2u);
}

}  // namespace
}  // namespace vexo
