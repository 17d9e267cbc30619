// The pieces the report writers share: durations in years and months (the
// months carried into a year when they round to 12), names looked up by
// codes outside their lists, and column sums of the amounts as printed.
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace vexo::testing::reports {
namespace {

TEST(ReportText, YearsAndMonths) {
  struct Case {
    double years;
    int y, m;
  };
  const Case cases[] = {
      {25.5, 25, 6},           // half a year
      {10 + 1 / 12.0, 10, 1},  // one month
      {2.9999, 3, 0},          // 11.9988 months round to 12: carried
      {20.97, 21, 0},          // 11.64 months
      {2 + 11.4 / 12, 2, 11},  // 11.4 months round to 11
      {0, 0, 0},
      {999, 999, 0},     // a component that keeps its value
      {.5 / 12, 0, 0},   // half a month rounds to even: 0
      {1.5 / 12, 0, 2},  // one and a half months: 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years);
    const YearsMonths ym = SplitYearsMonths(c.years);
    EXPECT_EQ(ym.years, c.y);
    EXPECT_EQ(ym.months, c.m);
  }
}

TEST(ReportText, NamesOfCodesOutsideTheirListsAreEmpty) {
  const TitleLists& t = ShippedTitles();
  EXPECT_EQ(TitleFor(t.AnalysisTypeNames, 3), "General LCC Analysis");
  EXPECT_EQ(TitleFor(t.AnalysisTypeNames, 0), "");
  EXPECT_EQ(TitleFor(t.AnalysisTypeNames, 8), "");
  EXPECT_EQ(MonthName(t, 13), "");
  const std::vector<LabelTable> listing = ShippedLabels(kInputListingLabels);
  EXPECT_EQ(LabelForCode(listing[2], 4), "TABLE FILE");  // depreciation methods 0..4
  EXPECT_EQ(LabelForCode(listing[2], 5), "");
  EXPECT_EQ(LabelForCode(listing[2], -1), "");
}

TEST(ReportText, ColumnsAddTheAmountsAsPrinted) {
  PrintedColumns c(2);
  EXPECT_EQ(c.Row({1.4, 2.5}), (std::vector<double>{1, 3}));  // halves away from zero
  EXPECT_EQ(c.Row({1.4, -2.5}), (std::vector<double>{1, -3}));
  EXPECT_EQ(c.Row({1.4}), (std::vector<double>{1}));  // a short row leaves the rest
  EXPECT_EQ(c.Sum(0), 3);                             // 1.4 x 3 = 4.2 would print 4
  EXPECT_EQ(c.Sum(1), 0);
}

}  // namespace
}  // namespace vexo::testing::reports
