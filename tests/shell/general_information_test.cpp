// General Information: paging through help.4 with any key, PgUp (which on
// the first page goes on) and Esc; a missing or marker-less file.
#include <gtest/gtest.h>

#include "shell/general_information.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

class GeneralInformation : public ShellTest {
 protected:
  void SetUp() override {
    Put("HELP.4", "First page\r\n99\r\nSecond page\r\n99\r\nThird page\r\n99\r\nnever shown\r\n");
    st.MenuSelection = 5;
  }
  // Which page the screen shows while the viewer waits, 0 when none.
  int PageShown() const {
    for (int p = 1; p <= 3; ++p) {
      const char* names[] = {"First page", "Second page", "Third page"};
      if (TextAtIs(Shown(), 2, 7, names[p - 1])) return p;
    }
    return 0;
  }
};

TEST_F(GeneralInformation, KeysPageForwardPgUpBackEscLeaves) {
  struct Case {
    const char* keys;
    int page;  // the page on screen when the script runs dry
  };
  const Case cases[] = {
      {"", 1},
      {"x", 2},
      {"{PgUp}", 2},        // PgUp on the first page goes on
      {"x{PgUp}", 1},       // and on later pages back
      {"xx", 3},
      {"xx{PgUp}{PgUp}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    EXPECT_TRUE(RunsDry([&] { ShowGeneralInformation(st); }));
    EXPECT_EQ(PageShown(), c.page) << ScreenDump(Shown());
    // The PgUp hint on row 24 from page 2 on.
    EXPECT_EQ(FindText(Shown(), "Press <PgUp> to return to previous screen.").has_value(), c.page > 1);
    EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 25);
  }
}

TEST_F(GeneralInformation, TheLastPageOrEscReturns) {
  for (const char* keys : {"xxx", "{Esc}", "x{Esc}"}) {
    SCOPED_TRACE(keys);
    Type(keys);
    st.MenuSelection = 5;
    ShowGeneralInformation(st);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
    EXPECT_EQ(st.MenuSelection, 1);
  }
  EXPECT_FALSE(ScreenShows(Shown(), "never shown"));
}

TEST_F(GeneralInformation, PagesAreDrawnInTheBox) {
  st.screen.roles = kColorSet;
  EXPECT_TRUE(RunsDry([&] { ShowGeneralInformation(st); }));
  // Double-line box from row 1, column 3 to row 23, column 78, yellow on
  // blue (1 * 16 + 14), filled bright white on blue (1 * 16 + 15).
  EXPECT_EQ(Shown().Char(0, 1, 3), 0xC9);
  EXPECT_EQ(Shown().Char(0, 23, 78), 0xBC);
  EXPECT_EQ(Shown().Attr(0, 1, 3), 0x1E);
  EXPECT_TRUE(AttrRunIs(Shown(), 12, 4, 74, 0x1F));
}

TEST_F(GeneralInformation, LongLinesAndPagesAreCutToTheScreen) {
  std::string page;
  for (int i = 1; i <= 21; ++i) page += "line " + std::to_string(i) + "\r\n";
  page += std::string(90, 'w') + "\r\n";  // line 22, on row 23
  for (int i = 23; i <= 30; ++i) page += "line " + std::to_string(i) + "\r\n";
  Put("HELP.4", page + "99\r\nnext\r\n99\r\n");

  EXPECT_TRUE(RunsDry([&] { ShowGeneralInformation(st); }));
  EXPECT_TRUE(TextAtIs(Shown(), 22, 7, "line 21"));
  EXPECT_TRUE(TextAtIs(Shown(), 23, 7, std::string(74, 'w')));  // cut at column 80
  EXPECT_FALSE(ScreenShows(Shown(), "line 23"));
  EXPECT_EQ(Shown().Char(0, 24, 1), ' ');  // nothing wrapped onto row 24
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 25);

  Type("x");
  ProgramState again(platform);
  EXPECT_TRUE(RunsDry([&] { ShowGeneralInformation(again); }));
  EXPECT_TRUE(TextAtIs(Shown(), 2, 7, "next"));
}

TEST_F(GeneralInformation, MissingHelpFile) {
  Remove("HELP.4");
  Type("x");
  ShowGeneralInformation(st);
  auto at = FindText(Shown(), "Can't find file HELP.4.");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->row, 8);
  // The places looked in, one a row (here the fixture's one).
  EXPECT_EQ(FindText(Shown(), "Looked in:")->row, 10);
  EXPECT_EQ(FindText(Shown(), "the current folder")->row, 11);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 13);
  EXPECT_EQ(st.MenuSelection, 1);
}

TEST_F(GeneralInformation, AFileWithoutMarkersReturnsAtOnce) {
  Put("HELP.4", "text without any marker\r\n");
  ShowGeneralInformation(st);  // no key scripted: any wait would fail
  EXPECT_EQ(plat.console.Waits(), 0);
}

}  // namespace
}  // namespace vexo::testing
