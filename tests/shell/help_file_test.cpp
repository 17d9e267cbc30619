// The help file's pages: marker lines "99" end pages and are not shown,
// text after the last marker is never shown.
#include "shell/help_file.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(HelpFile, MarkersEndPages) {
  auto pages = SplitHelpPages("One\r\n  indented\r\n99\r\n\r\nTwo\r\n99\r\nnever shown\r\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (HelpPage{"One", "  indented"}));
  EXPECT_EQ(pages[1], (HelpPage{"", "Two"}));
}

TEST(HelpFile, WithoutMarkersThereAreNoPages) {
  EXPECT_TRUE(SplitHelpPages("just text\r\nand more\r\n").empty());
  EXPECT_TRUE(SplitHelpPages("").empty());
}

TEST(HelpFile, OnlyAnExactMarkerCounts) {
  // " 99", "99 " and "990" are text; an empty page is still a page.
  auto pages = SplitHelpPages(" 99\n99 \n990\n99\n99\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (HelpPage{" 99", "99 ", "990"}));
  EXPECT_TRUE(pages[1].empty());
}

TEST(HelpFile, LongFilesAreNotCut) {
  // 15 pages of 20 lines: past the old 12-page and 200-line tables.
  std::string text;
  for (int p = 1; p <= 15; ++p) {
    for (int l = 1; l <= 20; ++l) text += "page " + std::to_string(p) + " line " + std::to_string(l) + "\r\n";
    text += "99\r\n";
  }
  auto pages = SplitHelpPages(text);
  ASSERT_EQ(pages.size(), 15u);
  EXPECT_EQ(pages[14].size(), 20u);
  EXPECT_EQ(pages[14][19], "page 15 line 20");
}

TEST(HelpFile, EndOfFileMarkStopsReading) {
  auto pages = SplitHelpPages("a\r\n99\r\n\x1a" "b\r\n99\r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (HelpPage{"a"}));
}

}  // namespace
}  // namespace vexo
