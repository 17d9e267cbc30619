// The lowest-LCC list: the ranking by investment subtotal with its ties,
// the mark of the lowest total LCC, the lines through the labels of the
// first section of COMPARE4.FLD at their screen rows, the printed report
// and the CSV.
#include "compare/lowest_lcc.h"

#include <gtest/gtest.h>

#include "compare_test_support.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace vexo {
namespace {

using compare_test::BareEntry;

std::vector<ComparisonEntry> Set(const std::vector<std::pair<double, double>>& subtotalAndLcc) {
  std::vector<ComparisonEntry> set;
  for (size_t i = 0; i < subtotalAndLcc.size(); ++i) {
    ComparisonEntry e = BareEntry("F" + std::to_string(i + 1));
    e.R(Rk::InvestmentSubtotal) = static_cast<Single>(subtotalAndLcc[i].first);
    e.R(Rk::TotalLcc) = static_cast<Single>(subtotalAndLcc[i].second);
    set.push_back(std::move(e));
  }
  return set;
}

TEST(LowestLcc, RankingByInvestmentWithTies) {
  struct Case {
    const char* why;
    std::vector<std::pair<double, double>> set;  // R(20), R(15) in tagging order
    std::vector<size_t> order;
    size_t lowest;  // position in the order
  };
  const Case cases[] = {
      {"sorted by subtotal", {{300, 900}, {100, 700}, {200, 800}}, {1, 2, 0}, 0},
      {"equal subtotals keep the tagging order",
       {{300, 900}, {100, 950}, {200, 800}, {100, 990}},
       {1, 3, 2, 0},
       2},
      {"equal lowest totals: the earliest in sorted order",
       {{300, 500}, {100, 600}, {200, 500}},
       {1, 2, 0},
       1},
      {"the lowest total last", {{100, 900}, {200, 800}, {300, 700}}, {0, 1, 2}, 2},
      {"all equal", {{100, 500}, {100, 500}}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const LowestLccRanking r = RankLowestLcc(Set(c.set));
    EXPECT_EQ(r.Order, c.order);
    EXPECT_EQ(r.Lowest, c.lowest);
  }
  // A hundred files whose subtotals repeat in fives: each group of equal
  // subtotals stays in tagging order.
  std::vector<std::pair<double, double>> many;
  for (int i = 0; i < 100; ++i) many.push_back({(99 - i) / 5, 1000 + i});
  const LowestLccRanking r = RankLowestLcc(Set(many));
  for (size_t i = 1; i < r.Order.size(); ++i) {
    const double a = many[r.Order[i - 1]].first, b = many[r.Order[i]].first;
    EXPECT_TRUE(a < b || (a == b && r.Order[i - 1] < r.Order[i])) << i;
  }
  EXPECT_EQ(r.Order[r.Lowest], 0u);  // the smallest total, 1000, is the first file's
}

// Labels whose numbers show; 6 and 7 are the row templates.
LabelTable TestLabels() {
  const std::string text =
      " 7 \r\n1,L1\r\n2,L2\r\n3,L3\r\n4,L4\r\n5,L5\r\n"
      "6,\"\\    \\ \\  \\ ######, ######,\"\r\n"
      "7,\"\\    \\ \\  \\ ######, ######, LOW\"\r\n";
  return ReadLabelFile("TEST.FLD", text, std::span(kComparisonLabelCapacities).first(1))[0];
}

TEST(LowestLcc, TheLinesTheScreenAndThePrinterShow) {
  std::vector<ComparisonEntry> set = Set({{20000, 91000}, {1500, 90500}});
  set[0].AlternativeName = "Heat pump";
  set[1].AlternativeName = "Gas";
  const LowestLccRanking ranking = RankLowestLcc(set);
  const std::vector<LowestLccLine> lines = LowestLccLines(TestLabels(), set, ranking);
  // Names cut to 6 and 4 characters, amounts in 7 positions with commas.
  const std::vector<LowestLccLine> expected = {
      {3, "L1", false},
      {4, "L2", false},
      {6, "L3", false},
      {7, "L4", false},
      {8, "L5", false},
      {9, "Gas    F2     1,500  90,500 LOW", true},
      {10, "Heat p F1    20,000  91,000", false},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Row, expected[i].Row) << i;
    EXPECT_EQ(lines[i].Text, expected[i].Text) << i;
    EXPECT_EQ(lines[i].Lowest, expected[i].Lowest) << i;
  }

  // The printer and the disk: every line after 3 blanks (the screen's
  // column 3), an empty line before the column headings.
  MemoryReportChannel ch;
  WriteLowestLccReport(ch, TestLabels(), set, ranking);
  const std::string in(3, ' ');
  EXPECT_EQ(ch.Lines(),
            (std::vector<std::string>{in + "L1", in + "L2", "", in + "L3", in + "L4", in + "L5",
                                      in + expected[5].Text, in + expected[6].Text}));
}

// A file name longer than its field goes on down the field's column, each
// piece cut after its last '-', '_' or '.', or full where it has none; the
// rows it takes count towards the screen's nine.
TEST(LowestLcc, ALongFileNameReadsWholeDownItsColumn) {
  std::vector<ComparisonEntry> set = Set({{20000, 91000}, {1500, 90500}});
  set[0].FileName = "OFFICE-RETROFIT_2027";
  set[0].AlternativeName = "Retrofit";
  set[1].FileName = "GAS";
  set[1].AlternativeName = "Gas";
  const LabelTable labels = TestLabels();
  const LowestLccRanking ranking = RankLowestLcc(set);
  const std::vector<LowestLccLine> lines = LowestLccLines(labels, set, ranking);
  // The file field is 4 wide at column 7: "OFFI" has no break, "CE-R" breaks
  // after "CE-", "RETR" and "OFIT" have none, "_202" only before its first
  // character (a piece of "_" alone says nothing), then "7".
  const std::string col(7, ' ');
  const std::vector<LowestLccLine> expected = {
      {9, "Gas    GAS    1,500  90,500 LOW", true},
      {10, "Retrof OFFI  20,000  91,000", false},
      {11, col + "CE-", false},
      {12, col + "RETR", false},
      {13, col + "OFIT", false},
      {14, col + "_202", false},
      {15, col + "7", false},
  };
  ASSERT_EQ(lines.size(), 5 + expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[5 + i].Row, expected[i].Row) << i;
    EXPECT_EQ(lines[5 + i].Text, expected[i].Text) << i;
    EXPECT_EQ(lines[5 + i].Lowest, expected[i].Lowest) << i;
  }
  EXPECT_EQ(LowestLccRowCount(labels, set), expected.size());
}

TEST(LowestLcc, Csv) {
  std::vector<ComparisonEntry> set = Set({{20000, 91000.5}, {1500, 90500}, {1500, 95000}});
  set[0].AlternativeName = "Heat pump, ducted";
  set[1].AlternativeName = "Gas";
  set[2].AlternativeName = "Oil \"new\"";
  EXPECT_EQ(LowestLccCsv(set, RankLowestLcc(set)),
            "alternative,file,investment subtotal,total LCC,lowest\r\n"
            "Gas,F2,1500.00,90500.00,1\r\n"
            "\"Oil \"\"new\"\"\",F3,1500.00,95000.00,0\r\n"
            "\"Heat pump, ducted\",F1,20000.00,91000.50,0\r\n");
}

}  // namespace
}  // namespace vexo
