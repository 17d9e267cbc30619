// The texts of the editor's fields and the values read back from them.
#include "forms/screen_values.h"

#include <gtest/gtest.h>

#include "toolkit/screen.h"

namespace vexo {
namespace {

TEST(ScreenValues, TextsOfValues) {
  EXPECT_EQ(PlainText(1200), "1200");
  EXPECT_EQ(PlainText(.5f), ".5");
  EXPECT_EQ(PercentText(.075f, 2, 2), " 7.50");
  EXPECT_EQ(PercentText(.5f, 3, 1), " 50.0");
  EXPECT_EQ(PercentText(12.f, 2, 2), "");  // 1200 % does not fit 2 positions
  EXPECT_EQ(YearsMonthsText(10.5f, AnalysisType::General), "10/6");
  EXPECT_EQ(YearsMonthsText(10.5f, AnalysisType::BusinessTax), "10.5");
  EXPECT_EQ(YearsMonthsText(0, AnalysisType::General), " 0/0");
  EXPECT_EQ(YearsMonthsText(0, AnalysisType::OwnerOccupiedHouse), " 0");
  struct Date {
    Single date;
    const char* text;
  };
  const Date dates[] = {{1995.5f, "7/1995"}, {1995, "1/1995"}, {1995 + 11.f / 12, "12/1995"},
                        {1995 + 4.f / 12, "5/1995"}, {1996.41667f, "6/1996"}};
  for (const Date& d : dates) EXPECT_EQ(MonthYearText(d.date), d.text) << d.date;
  EXPECT_EQ(Placeholder(3), std::string(3, kFillChar));
}

TEST(ScreenValues, ValuesOfEntries) {
  EXPECT_EQ(EntryValue(" 12.5"), 12.5f);
  EXPECT_EQ(EntryValue(""), 0);
  EXPECT_EQ(EntryValue(Placeholder(5)), 0);
  EXPECT_FLOAT_EQ(EntryFraction("  7.50"), .075f);
  // The single nearest .0628 exactly: through 6.28 as a single it would be
  // the next one up, written to the file as 6.280001E-02.
  EXPECT_EQ(EntryFraction("6.28"), .0628f);
  EXPECT_EQ(EntryFraction(Placeholder(4)), 0);
  EXPECT_FLOAT_EQ(EntryYears("2/6"), 2.5f);
  EXPECT_FLOAT_EQ(EntryYears("25"), 25);
  EXPECT_TRUE(IsEmptyEntry("   "));
  EXPECT_TRUE(IsEmptyEntry(Placeholder(4)));
  EXPECT_FALSE(IsEmptyEntry(" 0"));
  EXPECT_EQ(EntryText(Placeholder(49)), "");
  EXPECT_EQ(EntryText("the \"best\" one"), "the 'best' one");
}

}  // namespace
}  // namespace vexo
