// The comparative measures report through a label file of the test's own,
// whose labels say their numbers ("M21 ...") and whose templates show
// cents: the worked pair line by line, then which labels each sign case,
// the Federal and military analyses, the tax types, payback and the energy
// table print. The shipped COMPARE4.FLD is run on the worked pair, and on
// a pair of every analysis type made from the examples, whose cost tables
// must add up. The CSV of the command line is checked row by row.
#include "compare/measures_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/codes.h"
#include "compare/comparative_measures.h"
#include "compare/lowest_lcc.h"
#include "compare_test_support.h"
#include "compute/rate_files.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "reports/csv.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "support/support_files.h"

namespace vexo {
namespace {

using compare_test::BareEntry;
using compare_test::ComputedEntry;
using compare_test::InvestedEntry;
using compare_test::NumberedTitles;
using compare_test::SetCashFlows;
using compare_test::WorkedAlternative;

// Label k is "Mk"; these are templates or captions followed by a value.
const std::map<int, std::string> kTemplates = {
    {2, "M2 "},
    {3, "M3 "},
    {6, "M6 "},
    {14, "M14 "},
    {15, "M15 "},
    {7, "M7 ##.## \\   \\ #### \\   \\ ####"},
    {8, "M8 ##.## \\   \\ #### \\   \\ ####"},
    {9, "M9 ##.## \\   \\ #### \\   \\ ####"},
    {92, "M92 ##.## \\   \\ #### \\   \\ ####"},
    {11, "M11 ##.##%"},
    {12, "M12 ##.##%"},
    {13, "M13 ##.##%"},
    {18, "M18 #######.##"},
    {19, "M19 #######.##"},
    {21, "M21 #######.##"},
    {70, "M70 #######.##"},
    {71, "M71 #######.##"},
    {27, "M27 ##.####"},
    {62, "M62 ##.####"},
    {31, "M31 ##.##% ##.##"},
    {33, "M33 ##.##%"},
    {41, "M41 & &"},
    {42, "M42 & #######.## #######.## #######.##"},
    {81, "M81"},
    {82, "M82"},
    {83, "M83"},
    {84, "M84"},
    {89, "M89 & & ####### ####### #######"},
};

LabelTable TestLabels() {
  std::string text = " 0 \r\n 100 \r\n";
  for (int k = 1; k <= 100; ++k) {
    auto t = kTemplates.find(k);
    text += std::to_string(k) + ",\"" +
            (t == kTemplates.end() ? "M" + std::to_string(k) : t->second) + "\"\r\n";
  }
  return ReadLabelFile("TEST.FLD", text, kComparisonLabelCapacities)[1];
}

std::vector<std::string> Report(const ComparisonEntry& a, const ComparisonEntry& b,
                                const LabelTable& labels = TestLabels()) {
  MemoryReportChannel ch;
  WriteComparativeMeasuresReport(ch, labels, NumberedTitles(), a, b,
                                 ComputeComparativeMeasures(a, b));
  return ch.Lines();
}

/// `lines` with the chart of the cumulative savings, from its title M100
/// to its legend M25 (savings_chart_test.cpp checks its lines), as the one
/// line "<chart>".
std::vector<std::string> ChartCut(std::vector<std::string> lines) {
  const auto from = std::find(lines.begin(), lines.end(), "M100");
  const auto to = std::find(from, lines.end(), "M25");
  if (from == lines.end() || to == lines.end()) return lines;
  *from = "<chart>";
  lines.erase(from + 1, to + 1);
  return lines;
}

/// `s` right-aligned in `width`.
std::string R(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}
/// A row of the cost table: caption and three amounts, each "#######.##".
std::string Row(const std::string& caption, const std::string& base, const std::string& alt,
                const std::string& savings) {
  return "M42 " + caption + " " + R(base, 10) + " " + R(alt, 10) + " " + R(savings, 10);
}

TEST(MeasuresReport, TheWorkedPairLineByLine) {
  // a(10) = (1 - 1.03^-10) / .03 = 8.530203: energy 3,000 a(10) = 25,590.61
  // and 2,000 a(10) = 17,060.41; LCC 35,590.61 and 32,060.41; S = 8,530.20,
  // dI = 5,000, NS = 3,530.20, SIR = 1.7060, AIRR = 8.65 %; payback in
  // years 5 and 6 (comparative_measures_test.cpp works them out).
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(3, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(3, 15000, 1000), "ALT");
  const std::string versus = "Worked 15000 COMPARED TO ALTERNATIVE Worked 10000";
  const std::vector<std::string> expected = {
      "",
      "M1",
      "",
      "M2 Worked 10000",
      "M3 Worked 15000",
      "",
      "M4",
      "M5",
      "M6 AT.3",
      // Ten years from January 2000 to December 2009.
      "M7 10.00 MN.1  2000 MN.12 2009",
      "M11  3.00% DB.1",
      "M14 BASE.LCC",
      "M15 ALT.LCC",
      "",
      "M54",
      "",
      "M40",
      "M41 Worked 10000 Worked 15000",
      "M53",
      Row("M43", "10000.00", "15000.00", "-5000.00"),
      "M59",
      Row("M58", "10000.00", "15000.00", "-5000.00"),
      "M60",
      Row("M47", "25590.61", "17060.41", "8530.20"),  // only the energy costs are not 0
      "M59",
      Row("M58", "25590.61", "17060.41", "8530.20"),  // total LCC - investment subtotal
      "M59",
      Row("M52", "35590.61", "32060.41", "3530.20"),
      "",
      "",
      // 29 + 49 = 78 characters, centred after (80 - 78) / 2 = 1 blank.
      " NET SAVINGS FROM ALTERNATIVE " + versus,
      "",
      "",
      "M18    8530.20",
      "M19    5000.00",
      "M20",
      "M21    3530.20",
      "",
      "M77",
      "M78",
      "",
      "",
      // 16 + 49 = 65 characters: (80 - 65) / 2 = 7.5, to the even 8 blanks.
      "M24",
      "        FOR ALTERNATIVE " + versus,
      "",
      "",
      "M26",
      "M27  1.7060",
      "M28",
      "",
      "",
      "M29",
      "        FOR ALTERNATIVE " + versus,
      "M31  3.00% 10.00",
      "",
      "M33  8.65%",
      "",
      "",
      "",
      "",
      "M80",
      "",
      "M81 5 ",
      "M83 6 ",
      "",
      "",
      // The chart of the cumulative savings follows the payback lines.
      "<chart>",
      "",
      "",
      "M85",
      "",
      "M86",
      "M87",
      "M88",
      "M89 ET.4 EU.4    1500    1000     500",
      "",
      "",
  };
  EXPECT_EQ(ChartCut(Report(base, alt)), expected);
  // Tagged the other way round, the report is the same.
  EXPECT_EQ(ChartCut(Report(alt, base)), expected);
}

/// The position of the line `text`; past the end when there is none.
size_t Index(const std::vector<std::string>& lines, const std::string& text) {
  const size_t i = static_cast<size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
  EXPECT_LT(i, lines.size()) << "no line \"" << text << "\"";
  return i;
}

/// The lines that begin with a label ("M22 ..." gives 22), in order.
std::vector<int> LabelsOf(const std::vector<std::string>& lines) {
  std::vector<int> out;
  for (const std::string& l : lines)
    if (l.size() > 1 && l[0] == 'M' && std::isdigit(static_cast<unsigned char>(l[1])))
      out.push_back(std::stoi(l.substr(1)));
  return out;
}

/// The labels from `from` up to, not including, `to`.
std::vector<int> Between(const std::vector<int>& labels, int from, int to) {
  std::vector<int> out;
  bool in = false;
  for (int k : labels) {
    if (k == from) in = true;
    if (in && k == to) break;
    if (in) out.push_back(k);
  }
  return out;
}

// Entries whose investments and totals make each case (worked out in
// comparative_measures_test.cpp).
struct Pair {
  ComparisonEntry base, alt;
};
Pair Made(int type, double baseInitial, double altInitial, double baseReplacement, double baseLcc,
          double altLcc) {
  Pair p{InvestedEntry("B", type, baseInitial, baseLcc),
         InvestedEntry("A", type, altInitial, altLcc)};
  p.base.R(Rk::ReplacementCosts) = static_cast<Single>(baseReplacement);
  return p;
}

TEST(MeasuresReport, TheSirAndAirrPartOfEachSignCase) {
  struct Case {
    const char* why;
    Pair pair;
    std::vector<int> labels;  // from the net savings on, up to the payback
  };
  const Case cases[] = {
      {"no investment difference", Made(3, 1000, 1000, 0, 5000, 4000), {21, 77, 78, 22, 23, 98}},
      {"SIR 2 with its AIRR",
       Made(3, 1000, 2000, 0, 5000, 4000),
       {21, 77, 78, 24, 26, 27, 28, 29, 31, 33, 80}},
      {"SIR 0: no AIRR", Made(3, 1000, 2000, 0, 5000, 6000), {21, 77, 78, 24, 26, 27, 28, 99, 80}},
      {"higher investment, negative savings",
       Made(3, 1000, 2000, 0, 5000, 7000),
       {21, 77, 78, 36, 38, 96, 80}},
      // Federal: the notes, the Federal SIR labels, and the order reversed.
      {"Federal, lower investment, positive savings",
       Made(4, 1000, 2000, 3000, 10000, 6000),
       {70, 71, 20, 21, 74, 75, 76, 34, 35, 36, 37, 95, 80}},
      {"Federal, SIR 1.5 of negative amounts",
       Made(4, 1000, 2000, 3000, 10000, 11000),
       {70, 71, 20, 21, 74, 75, 76, 34, 35, 36, 39, 96, 80}},
      {"Federal, SIR .5 of negative amounts",
       Made(5, 1000, 2000, 3000, 10000, 9000),
       {70, 71, 20, 21, 74, 75, 76, 34, 35, 36, 39, 97, 80}},
      {"Federal, computed with the Federal labels",
       Made(5, 1000, 3000, 0, 10000, 8000),
       {70, 71, 20, 21, 74, 75, 76, 24, 72, 62, 73, 29, 31, 33, 80}},
      {"military: the BOD labels of the payback",
       Made(6, 1000, 3000, 0, 10000, 8000),
       {70, 71, 20, 21, 74, 75, 76, 24, 72, 62, 73, 29, 31, 33, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<int> labels = LabelsOf(Report(c.pair.base, c.pair.alt));
    const int from = c.labels.front();
    const int to = c.labels.back();
    std::vector<int> got = Between(labels, from, to);
    got.push_back(to);
    EXPECT_EQ(got, c.labels);
  }
}

TEST(MeasuresReport, CaptionsAndRowsByAnalysisType) {
  // Tax types: the income tax rates; a construction-interest saving shows
  // its row; a military analysis with a planning/construction period names
  // the beneficial occupancy period, its initial investment (BOD) and its
  // payback heading.
  Pair tax = Made(2, 1000, 2000, 0, 5000, 4000);
  tax.base.FederalIncomeTaxRate = tax.alt.FederalIncomeTaxRate = .28f;
  tax.alt.StateIncomeTaxRate = .05f;
  tax.alt.R(Rk::ConstructionInterestSaving) = -30;
  tax.alt.PCCashFlows.Resize(1, 1);
  tax.base.PCCashFlows.Resize(1, 1);
  std::vector<std::string> lines = Report(tax.base, tax.alt);
  std::vector<int> labels = LabelsOf(lines);
  EXPECT_EQ(Between(labels, 11, 14), (std::vector<int>{11, 12, 13}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "M12 28.00%"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "M13  5.00%"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), Row("M49", "0.00", "-30.00", "30.00")),
            lines.end());

  for (int type : {5, 6}) {
    SCOPED_TRACE(type);
    Pair p = Made(type, 1000, 3000, 0, 10000, 8000);
    for (ComparisonEntry* e : {&p.base, &p.alt}) {
      e->PCPeriodYears = 2.5f;
      e->DateYear = {0, 2000, 2002, 2009, 2002};
      e->DateMonth = {0, 1, 7, 12, 6};
      e->PCCashFlows.Resize(1, 4);
      e->ServiceCashFlows.Resize(1, 8);
    }
    p.base.ServiceCashFlows(1) = 5000;
    lines = Report(p.base, p.alt);
    labels = LabelsOf(lines);
    const bool military = type == 6;
    EXPECT_EQ(Between(labels, 7, 11), (std::vector<int>{7, 8, military ? 92 : 9}));
    // 10 years, 2.5 of them planning/construction and 7.5 of service.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "M8  2.50 MN.1  2000 MN.6  2002"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(military ? "M92" : "M9") + "  7.50 MN.7  2002 MN.12 2009"),
              lines.end());
    const size_t rule = Index(lines, "M53");
    ASSERT_LT(rule + 1, lines.size());
    EXPECT_EQ(lines[rule + 1].substr(0, 8), military ? "M42 M93 " : "M42 M43 ");
    EXPECT_NE(std::find(labels.begin(), labels.end(), military ? 94 : 79), labels.end());
  }
}

TEST(MeasuresReport, PaybackLinesAndTheEnergyTable) {
  // Payback lost in year 8 and regained in year 9 (comparative_measures_test
  // works the sums out); never reached discounted when the saving is small.
  Pair p = Made(3, 1000, 3000, 0, 5000, 4000);
  SetCashFlows(p.base, 1000, 10, 1000);
  SetCashFlows(p.alt, 3000, 10, 0);
  p.alt.ServiceCashFlows(8) = 7000;
  // Energy: the base case has electricity (two rows, kWh) and gas, the
  // alternative gas in its own units and oil; the table is printed though
  // the second tagged file (the alternative here) has none of the types
  // the base case has.
  p.base.Energy.Resize(1, 3);
  p.base.Energy(1) = {1, 1000, .08f, 1};
  p.base.Energy(2) = {4, 50, 6, 4};
  p.base.Energy(3) = {1, 500, .08f, 1};
  p.base.EnergyRowOfType[1] = 3;
  p.base.EnergyQuantityOfType[1] = 1500;
  p.base.EnergyRowOfType[4] = 2;
  p.base.EnergyQuantityOfType[4] = 50;
  p.alt.Energy.Resize(1, 2);
  p.alt.Energy(1) = {2, 70, 1, 2};
  p.alt.Energy(2) = {4, 30, 6, 3};
  p.alt.EnergyRowOfType[2] = 1;
  p.alt.EnergyQuantityOfType[2] = 70;
  p.alt.EnergyRowOfType[4] = 2;
  p.alt.EnergyQuantityOfType[4] = 30;
  const std::vector<std::string> lines = ChartCut(Report(p.base, p.alt));
  auto at = std::find(lines.begin(), lines.end(), "M80");
  ASSERT_NE(at, lines.end());
  const std::vector<std::string> tail(at, lines.end());
  const std::vector<std::string> expected = {
      "M80",
      "",
      "M81 2 ",
      "M82 8 ",
      "M81 9 ",
      "M83 3 ",
      "M84 8 ",
      "M83 9 ",
      "",
      "",
      "<chart>",
      "",
      "",
      "M85",
      "",
      "M86",
      "M87",
      "M88",
      "M89 ET.1 EU.1    1500       0    1500",
      "M89 ET.2 EU.2       0      70     -70",  // units of the alternative's row
      "M89 ET.4 EU.4      50      30      20",  // units of the base case's row
      "",
      "",
  };
  EXPECT_EQ(tail, expected);

  // Nothing reached; and no energy in either file: no table.
  for (int y = 1; y <= 10; ++y) p.base.ServiceCashFlows(y) = 100;
  p.base.Energy.Resize(1, 0);
  p.alt.Energy.Resize(1, 0);
  const std::vector<std::string> none = ChartCut(Report(p.base, p.alt));
  at = std::find(none.begin(), none.end(), "M80");
  ASSERT_NE(at, none.end());
  EXPECT_EQ(std::vector<std::string>(at, none.end()),
            (std::vector<std::string>{"M80", "", "M90", "M91", "", "", "<chart>", "", ""}));
}

TEST(MeasuresReport, TheShippedLabelsOnTheWorkedPair) {
  const LabelTable shipped = ReadLabelFile(
      "COMPARE4.FLD", support_test::ReadSupportFile("COMPARE4.FLD"), kComparisonLabelCapacities)[1];
  const ComparisonEntry base = ComputedEntry(WorkedAlternative(3, 10000, 1500), "BASE");
  const ComparisonEntry alt = ComputedEntry(WorkedAlternative(3, 15000, 1000), "ALT");
  const std::vector<std::string> lines = Report(base, alt, shipped);
  // The amounts in whole dollars with commas in "############," (13 wide,
  // $1,000,000,000 fits), the ratio to two places: M42 is a 32-wide caption
  // and three amounts 2 blanks apart; M21, M27, M33 put their number where
  // their field starts.
  auto before = [&](int k) { return shipped(k).substr(0, shipped(k).find('#')); };
  const std::string row = "INITIAL INVESTMENT COSTS" + std::string(8, ' ') + "  " +
                          R("10,000", 13) + "  " + R("15,000", 13) + "  " + R("-5,000", 13);
  for (const std::string& l : {
           row,
           before(21) + R("3,530", 13),  // 3,530.20
           before(27) + R("1.71", 8),    // "#####.##"
           before(33) + R("8.65", 7) + "%",  // "####.##%"
           shipped(81) + " 5 ",
           shipped(83) + " 6 ",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << "missing: \"" << l << "\"";
}

TEST(MeasuresReport, RatiosOfRealProjectsFitTheirFields) {
  // SIR over 1,000, AIRR over 100 % and below 0, in the shipped labels:
  // each a number in its field, never the overflow mark.
  const LabelTable shipped = ReadLabelFile(
      "COMPARE4.FLD", support_test::ReadSupportFile("COMPARE4.FLD"), kComparisonLabelCapacities)[1];
  auto before = [&](int k) { return shipped(k).substr(0, shipped(k).find('#')); };
  auto fixed2 = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::string(text);
  };
  struct Case {
    const char* why;
    double altInitial, altLcc;  // against 1,000 and 5,000
    double sir;                 // S / dI, S = D(15) - D(20)
  };
  const Case cases[] = {
      {"$1 more buys $2,000 of savings", 1001, 3000, 2001.0 / 1},      // S = 2000 + 1
      {"half the added investment back", 2000, 5500, 500.0 / 1000},    // S = -500 + 1000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Pair p = Made(3, 1000, c.altInitial, 0, 5000, c.altLcc);
    for (ComparisonEntry* e : {&p.base, &p.alt}) {
      e->DiscountRate = .03f;
      e->StudyPeriodYears = 10;
    }
    const std::vector<std::string> lines = Report(p.base, p.alt, shipped);
    const double airr = 1.03 * std::pow(c.sir, 1 / 10.0) - 1;  // 120.28 %, -3.90 %
    for (const std::string& l : {before(27) + R(fixed2(c.sir), 8),
                                 before(33) + R(fixed2(airr * 100), 7) + "%"})
      EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << "missing: \"" << l << "\"";
  }
}

// Amounts of $1,000,000,000 in the shipped labels: the cost table, the
// net savings and the lowest-LCC list show each whole in its column, never
// the overflow mark.
TEST(MeasuresReport, AmountsOfABillionFitTheirFields) {
  const std::vector<LabelTable> shipped = ReadLabelFile(
      "COMPARE4.FLD", support_test::ReadSupportFile("COMPARE4.FLD"), kComparisonLabelCapacities);
  // Investments 999,000,000 (the base case) and 1,000,000,000; LCCs
  // 1,000,000,000 and 900,000,000: net savings 100,000,000.
  Pair p = Made(3, 999e6, 1e9, 0, 1e9, 900e6);
  for (ComparisonEntry* e : {&p.base, &p.alt}) {
    e->DiscountRate = .03f;
    e->StudyPeriodYears = 10;
  }
  const std::vector<std::string> lines = Report(p.base, p.alt, shipped[1]);
  const std::string billion = "1,000,000,000";
  const std::string row = "INITIAL INVESTMENT COSTS" + std::string(8, ' ') + "  " +
                          R("999,000,000", 13) + "  " + billion + "  " + R("-1,000,000", 13);
  EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << "missing: " << row;
  auto before = [&](int k) { return shipped[1](k).substr(0, shipped[1](k).find('#')); };
  const std::string net = before(21) + R("100,000,000", 13);
  EXPECT_NE(std::find(lines.begin(), lines.end(), net), lines.end()) << "missing: " << net;
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find(" %1"), std::string::npos) << l;
    EXPECT_EQ(l.find(" %9"), std::string::npos) << l;
    EXPECT_LE(l.size(), 79u) << l;
  }

  const std::vector<ComparisonEntry> set = {p.base, p.alt};
  for (const LowestLccLine& l : LowestLccLines(shipped[0], set, RankLowestLcc(set))) {
    EXPECT_EQ(l.Text.find('%'), std::string::npos) << l.Text;
    EXPECT_LE(static_cast<int>(l.Text.size()), 78 - kLowestLccColumn + 1) << l.Text;
    if (l.Text.rfind("Alt A", 0) == 0) {
      EXPECT_EQ(l.Text.substr(41, 28), " " + billion + " " + R("900,000,000", 13)) << l.Text;
    }
  }
}

/// The example `name` as the program loads it.
Project Example(const std::string& name) {
  DiskFileSystem examples(std::string(VEXO_SOURCE_DIR) + "/examples");
  Project p;
  const auto text = examples.ReadFile(name + ".dat");
  EXPECT_TRUE(text) << name;
  if (text) {
    EXPECT_EQ(ReadInputDataText(name, *text, p), InputDataLoadStatus::Loaded) << name;
  }
  return p;
}

/// The printed amount "-1,234,567" of a cost table row as a number.
double Amount(const std::string& field) {
  std::string digits;
  for (char c : field)
    if (c != ',' && c != ' ') digits += c;
  EXPECT_FALSE(digits.empty()) << "no amount in \"" << field << "\"";
  return digits.empty() ? 0 : std::stod(digits);
}

// In every analysis type each column of the cost table adds up: the rows
// above the first rule to the investment subtotal, the other costs' rows to
// their subtotal, the two subtotals to the total LCC, all read back from
// the printed report in whole dollars. The CSV's cost rows add up the same
// way, with its documented signs. A business project's tax on gains from
// remaining values is part of its total LCC and so needs its row.
//
// Within rounding: half a dollar (a cent in the CSV) for each figure of the
// sum, and the noise of 32-bit amounts (7 digits) summed, a millionth of
// the size of the rows in all three columns (a saving is the difference of
// two larger amounts).
double Slack(const std::vector<std::array<double, 3>>& rows, double perFigure) {
  double size = 0;
  for (const auto& row : rows)
    for (double f : row) size += std::fabs(f);
  return perFigure * static_cast<double>(rows.size()) + 1e-6 * size;
}

TEST(MeasuresReport, EveryColumnOfTheCostTableAddsUp) {
  const LabelTable shipped = ReadLabelFile(
      "COMPARE4.FLD", support_test::ReadSupportFile("COMPARE4.FLD"), kComparisonLabelCapacities)[1];
  DiskFileSystem folder(std::string(VEXO_SOURCE_DIR) + "/examples");
  FileSystemRateFiles rates(folder);
  // The alternative of an example: its first component's initial cost a
  // quarter higher, unless the examples hold the pair.
  auto dearer = [](Project p) {
    p.ComponentData(1, Cd::InitialCost) *= 1.25f;
    p.AlternativeName += " (dearer)";
    return p;
  };
  struct Case {
    const char* base;
    const char* alternative;  // nullptr: the base made dearer
    const char* gainTaxRow;   // the row that must be there, or nullptr
  };
  const Case cases[] = {
      {"RETAIL", nullptr, "TAX ON GAINS ON REMAINING VALUES"},  // type 1, gains taxed
      {"HOUSE", nullptr, nullptr},                              // 2
      {"WAREHSE", nullptr, nullptr},                            // 3
      {"FEDBASE", "FEDLIGHT", nullptr},                         // 4
      {"FEDROOF", nullptr, nullptr},                            // 5
      {"BARRACKS", nullptr, nullptr},                           // 6
      {"HANGAR", nullptr, nullptr},                             // 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const Project base = Example(c.base);
    const ComparisonEntry n = ComputedEntry(base, "BASE", rates);
    const ComparisonEntry j =
        ComputedEntry(c.alternative ? Example(c.alternative) : dearer(base), "ALT", rates);
    const ComparativeMeasures m = ComputeComparativeMeasures(n, j);
    MemoryReportChannel ch;
    WriteComparativeMeasuresReport(ch, shipped, NumberedTitles(), n, j, m);
    const std::vector<std::string> lines = ch.Lines();

    // The table runs from the rule under the names to the total; each
    // amount row is a 32-wide caption and three 13-wide amounts, 2 apart.
    size_t at = Index(lines, shipped(53)) + 1;
    const std::string& rule = shipped(59);
    std::vector<std::vector<std::array<double, 3>>> blocks(1);  // rows of each part
    std::vector<std::array<double, 3>> subtotals;
    std::vector<std::string> captions;
    bool subtotalNext = false;
    for (; at < lines.size() && !lines[at].empty(); ++at) {
      const std::string& l = lines[at];
      if (l == rule) {
        subtotalNext = true;
        continue;
      }
      if (l == shipped(60)) {
        blocks.emplace_back();
        continue;
      }
      ASSERT_EQ(l.size(), 77u) << l;
      const std::array<double, 3> row = {Amount(l.substr(34, 13)), Amount(l.substr(49, 13)),
                                         Amount(l.substr(64, 13))};
      if (subtotalNext)
        subtotals.push_back(row);
      else
        blocks.back().push_back(row);
      captions.push_back(l.substr(0, l.find_last_not_of(' ', 31) + 1));
      subtotalNext = false;
    }
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(subtotals.size(), 3u);  // investment, other costs, total LCC
    for (size_t col = 0; col < 3; ++col) {
      SCOPED_TRACE(col == 0 ? "base case" : col == 1 ? "alternative" : "savings");
      for (size_t b = 0; b < 2; ++b) {
        std::vector<std::array<double, 3>> figures = blocks[b];
        figures.push_back(subtotals[b]);
        double sum = 0;
        for (const auto& row : blocks[b]) sum += row[col];
        EXPECT_NEAR(sum, subtotals[b][col], Slack(figures, .5))
            << (b == 0 ? "investment subtotal" : "other costs subtotal");
      }
      EXPECT_NEAR(subtotals[0][col] + subtotals[1][col], subtotals[2][col], Slack(subtotals, .5))
          << "total LCC";
    }
    if (c.gainTaxRow) {
      EXPECT_NE(std::find(captions.begin(), captions.end(), c.gainTaxRow), captions.end());
    }

    // The CSV: costs added, savings and remaining values (positive there)
    // subtracted; every row to the cent, so within a cent per row summed.
    std::map<std::string, std::array<double, 3>> csv;
    const std::string text = ComparativeMeasuresCsv(n, j, m);
    for (size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
      std::vector<std::string> cells(1);
      for (char x : text.substr(from, end - from))
        if (x == ',')
          cells.emplace_back();
        else
          cells.back() += x;
      if (cells.size() == 4 && !cells[1].empty() && cells[0] != "file" &&
          cells[0] != "alternative name" && cells[0] != "item")
        csv[cells[0]] = {std::stod(cells[1]), std::stod(cells[2]), std::stod(cells[3])};
    }
    const std::vector<std::pair<std::string, int>> investment = {
        {"initial investment", 1}, {"construction-interest tax saving", -1}};
    const std::vector<std::pair<std::string, int>> others = {
        {"financing", 1},        {"OM&R", 1},
        {"property taxes", 1},   {"energy", 1},
        {"replacements", 1},     {"tax savings", -1},
        {"remaining value", -1}, {"tax on gains from remaining values", 1}};
    for (size_t col = 0; col < 3; ++col) {
      SCOPED_TRACE(col);
      // The rows of `items`, with their signs, against the row `total`.
      auto addsUp = [&](const std::vector<std::pair<std::string, int>>& items,
                        const std::string& total) {
        std::vector<std::array<double, 3>> figures = {csv[total]};
        double sum = 0;
        for (const auto& [item, sign] : items) {
          EXPECT_TRUE(csv.contains(item)) << "no CSV row " << item;
          sum += sign * csv[item][col];
          figures.push_back(csv[item]);
        }
        EXPECT_NEAR(sum, csv[total][col], Slack(figures, .01)) << total;
      };
      addsUp(investment, "investment subtotal");
      addsUp(others, "other costs subtotal");
      addsUp({{"investment subtotal", 1}, {"other costs subtotal", 1}}, "total LCC");
    }
  }
}

TEST(MeasuresReport, Csv) {
  // Investments 1,000 and 2,000, total LCCs 5,000 and 4,000, energy 3,000
  // and 1,500: dI = 1,000, NS = 1,000, S = 2,000, SIR = 2; 25 years at 4 %.
  // Yearly savings $500 against $1,000 more at the service date, but $4,000
  // more paid in year 9:
  //   simple      -1000 + 500 y: 0 in year 2; 3,000 after 8, -500 in 9, 0 in 10;
  //   discounted  500 a(y) at 4 %: 943.05 after 2, 1,387.55 after 3;
  //               after 8 2,366.37, year 9 -3,500 x 1.04^-9 = -2,459.05
  //               gives -92.68; year 10 + 337.78 = 245.10.
  Pair p = Made(3, 1000, 2000, 0, 5000, 4000);
  p.base.R(Rk::EnergyCosts) = 3000;
  p.alt.R(Rk::EnergyCosts) = 1500;
  for (ComparisonEntry* e : {&p.base, &p.alt}) {
    e->DiscountRate = .04f;
    e->StudyPeriodYears = 25;
  }
  SetCashFlows(p.base, 1000, 10, 500);
  SetCashFlows(p.alt, 2000, 10, 0);
  p.alt.ServiceCashFlows(9) = 4000;
  auto rows = [](const std::string& csv) {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(csv.substr(at, end - at));
    return out;
  };
  // Tagged with the alternative first; the base case's column is still first.
  ComparativeMeasures m = ComputeComparativeMeasures(p.alt, p.base);
  const std::string airr = CsvNumber(ToSingle(1.04 * std::pow(2.0, 1 / 25.0) - 1));  // .0692
  const std::vector<std::string> expected = {
      "item,base case,alternative,difference",
      "file,B,A,",
      "alternative name,Alt B,Alt A,",
      "initial investment,1000.00,2000.00,-1000.00",
      "construction-interest tax saving,0.00,0.00,0.00",
      "investment subtotal,1000.00,2000.00,-1000.00",
      "financing,0.00,0.00,0.00",
      "OM&R,0.00,0.00,0.00",
      "property taxes,0.00,0.00,0.00",
      "energy,3000.00,1500.00,1500.00",
      "replacements,0.00,0.00,0.00",
      "tax savings,0.00,0.00,0.00",
      "remaining value,0.00,0.00,0.00",
      "tax on gains from remaining values,0.00,0.00,0.00",
      "other costs subtotal,4000.00,2000.00,2000.00",
      "total LCC,5000.00,4000.00,1000.00",
      "net savings,,,1000.00",
      "operational savings,,,2000.00",
      "added investment,,,1000.00",
      "SIR,,,2",
      "AIRR,,," + airr,
      "simple payback year,,,2",
      "simple savings negative again year,,,9",
      "simple payback year,,,10",
      "discounted payback year,,,3",
      "discounted savings negative again year,,,9",
      "discounted payback year,,,10",
  };
  EXPECT_EQ(rows(ComparativeMeasuresCsv(p.alt, p.base, m)), expected);

  // What reduces the LCC is a positive amount, as in the detailed report's
  // CSV; the entry holds it negated.
  {
    Pair q = p;
    q.base.R(Rk::RemainingValue) = -300;
    q.alt.R(Rk::RemainingValue) = -100;
    q.base.R(Rk::TaxSavings) = -40;
    const ComparativeMeasures qm = ComputeComparativeMeasures(q.base, q.alt);
    const std::vector<std::string> signed_ = rows(ComparativeMeasuresCsv(q.base, q.alt, qm));
    auto row = [&](const std::string& item) {
      auto at = std::find_if(signed_.begin(), signed_.end(),
                             [&](const std::string& r) { return r.rfind(item + ",", 0) == 0; });
      return at == signed_.end() ? std::string() : *at;
    };
    EXPECT_EQ(row("remaining value"), "remaining value,300.00,100.00,200.00");  // base - alt
    EXPECT_EQ(row("tax savings"), "tax savings,40.00,0.00,40.00");
  }

  // Equal investments: SIR, AIRR and payback are not computed.
  p.alt.R(Rk::InitialCost) = p.alt.R(Rk::InvestmentSubtotal) = 1000;
  m = ComputeComparativeMeasures(p.base, p.alt);
  const std::vector<std::string> all = rows(ComparativeMeasuresCsv(p.base, p.alt, m));
  EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()),
            (std::vector<std::string>{"SIR,,,", "AIRR,,,", "simple payback year,,,",
                                      "discounted payback year,,,"}));
}

}  // namespace
}  // namespace vexo
