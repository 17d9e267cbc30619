// The titles file: the 47 items land in the seven lists in order, and a
// short file names itself and the missing item.
#include "project/titles_file.h"

#include <gtest/gtest.h>

#include "base/run_error.h"

namespace vexo {
namespace {

// A titles file whose items are "L<list>.<index>", so each can be checked
// against its place without restating the reader's table.
std::string NumberedTitles(int lists[], int nLists, int dropLast = 0) {
  std::string text;
  int total = 0;
  for (int l = 0; l < nLists; ++l) total += lists[l];
  int written = 0;
  for (int l = 0; l < nLists; ++l)
    for (int i = 1; i <= lists[l]; ++i)
      if (written++ < total - dropLast)
        text += "L" + std::to_string(l + 1) + "." + std::to_string(i) + "\r\n";
  return text;
}

int kCounts[] = {9, 9, 3, 7, 4, 3, 12};  // 47 items, as the file is laid out

TEST(TitlesFile, ReadsEachListInOrder) {
  TitleLists t = ReadTitlesFile("titles.fil", NumberedTitles(kCounts, 7));
  EXPECT_EQ(t.EnergyTypeNames(1), "L1.1");
  EXPECT_EQ(t.EnergyTypeNames(9), "L1.9");
  EXPECT_EQ(t.EnergyUnitNames(9), "L2.9");
  EXPECT_EQ(t.RateScheduleNames(3), "L3.3");
  EXPECT_EQ(t.AnalysisTypeNames(1), "L4.1");
  EXPECT_EQ(t.AnalysisTypeNames(7), "L4.7");
  EXPECT_EQ(t.DollarBasisNames(4), "L5.4");
  EXPECT_EQ(t.ReportLabelNames(3), "L6.3");
  EXPECT_EQ(t.MonthNames(1), "L7.1");
  EXPECT_EQ(t.MonthNames(12), "L7.12");
  EXPECT_THROW(t.MonthNames(13), RunError);
}

TEST(TitlesFile, QuotedItemMayHoldAComma) {
  std::string text = "\"Elec, grid\"\r\n" + NumberedTitles(kCounts, 7).substr(6);
  TitleLists t = ReadTitlesFile("titles.fil", text);
  EXPECT_EQ(t.EnergyTypeNames(1), "Elec, grid");
  EXPECT_EQ(t.EnergyTypeNames(2), "L1.2");
}

TEST(TitlesFile, ShortFileIsAnErrorNamingTheFileAndTheItem) {
  try {
    ReadTitlesFile("TITLES.FIL", NumberedTitles(kCounts, 7, /*dropLast=*/1));
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "TITLES.FIL");
    EXPECT_EQ(e.line(), 47);  // 46 items read, the 47th line is missing
    EXPECT_NE(e.reason().find("month name 12"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace vexo
