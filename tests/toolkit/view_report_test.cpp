// The scrolling report viewer: 24 lines at a time, the movement keys and
// their limits, the two prompts on row 25, long reports and long lines.
#include "toolkit/view_report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/run_error.h"
#include "common/memory_file_system.h"
#include "common/screen_test_helpers.h"

namespace vexo {
namespace {

using testing::AttrRunIs;
using testing::RunsDry;
using testing::ScreenRig;
using testing::TextAtIs;

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) {
    char b[32];
    std::snprintf(b, sizeof b, "Line %04d", k);
    lines.push_back(b);
  }
  return lines;
}

struct ViewRig {
  ViewRig() : scr(rig.mem, rig.console) {
    scr.roles = kColorSet;
    rig.mem.Color(15, 1);
  }
  // Runs the viewer over `lines` with `keys`, then looks at the screen it
  // waits on.
  const DisplayMemory& After(const std::vector<std::string>& lines, const std::string& keys) {
    rig.Type(keys);
    EXPECT_TRUE(RunsDry([&] { ViewReport(scr, lines); }));
    return rig.console.Shown();
  }
  ScreenRig rig;
  Screen scr;
};

TEST(ViewReport, MovementKeysOnAHundredLines) {
  struct MoveCase {
    const char* keys;
    int firstLine;
    const char* why;
  };
  const MoveCase cases[] = {
      {"", 1, "starts on line 1"},
      {"{End}", 77, "End shows lines 77-100 (N - 23 = 77)"},
      {"{PgDn}", 24, "a page is 23 lines"},
      {"{PgDn}{PgDn}{PgDn}{PgDn}", 77, "1 + 4 * 23 = 93 is held at 77"},
      {"{End}{PgUp}", 54, "77 - 23"},
      {"{Down}{Down}{Up}", 2, "a line at a time"},
      {"{Up}{PgUp}", 1, "never before line 1"},
      {"{End}{Down}", 77, "never past N - 23"},
      {"{End}{Home}", 1, "Home"},
      {"{PgDn}x{F5}{Down}", 25, "other keys are ignored"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.why);
    ViewRig v;
    const DisplayMemory& s = v.After(Numbered(100), c.keys);
    char first[32], last[32];
    std::snprintf(first, sizeof first, "Line %04d", c.firstLine);
    std::snprintf(last, sizeof last, "Line %04d", c.firstLine + 23);
    EXPECT_TRUE(TextAtIs(s, 1, 1, first));
    EXPECT_TRUE(TextAtIs(s, 24, 1, last));
    // 59 characters: column (80 - 59) / 2 = 10.5 -> 10, in the normal
    // colours swapped (blue on white, 71h).
    EXPECT_TRUE(TextAtIs(s, 25, 10, "Use cursor keys to scroll; press <Enter> to return to menu."));
    EXPECT_TRUE(AttrRunIs(s, 25, 10, 59, 0x71));
    EXPECT_EQ(testing::AttrAt(s, 25, 9), 0x1F);
  }
}

TEST(ViewReport, ShortReportShowsTheShortPromptAndNeverMoves) {
  for (const char* keys : {"", "{Down}", "{PgDn}", "{End}", "{Down}{Down}{End}{PgDn}"}) {
    SCOPED_TRACE(keys);
    ViewRig v;
    const DisplayMemory& s = v.After(Numbered(10), keys);
    EXPECT_TRUE(TextAtIs(s, 1, 1, "Line 0001"));
    EXPECT_TRUE(TextAtIs(s, 10, 1, "Line 0010"));
    EXPECT_EQ(testing::RowTrimmed(s, 11), "");
    // 32 characters: column (80 - 32) / 2 = 24.
    EXPECT_TRUE(TextAtIs(s, 25, 24, "Press <Enter> to return to menu."));
  }
}

TEST(ViewReport, PromptDependsOnTwentyFourLines) {
  ViewRig a;
  EXPECT_TRUE(testing::ScreenShows(a.After(Numbered(23), ""), "Press <Enter> to return"));
  ViewRig b;
  const DisplayMemory& s = b.After(Numbered(24), "{End}");
  EXPECT_TRUE(testing::ScreenShows(s, "Use cursor keys to scroll"));
  EXPECT_TRUE(TextAtIs(s, 1, 1, "Line 0001"));  // N - 23 = 1
}

TEST(ViewReport, ReportsLongerThan700LinesAreShownWhole) {
  ViewRig v;
  const DisplayMemory& s = v.After(Numbered(1000), "{End}");
  EXPECT_TRUE(TextAtIs(s, 1, 1, "Line 0977"));
  EXPECT_TRUE(TextAtIs(s, 24, 1, "Line 1000"));
}

TEST(ViewReport, LongLinesAreCutAndTheScreenDoesNotScroll) {
  std::vector<std::string> lines = Numbered(30);
  lines[0] = std::string(79, 'a') + "bcd";
  lines[23] = std::string(80, 'z');  // row 24 filled to the last column
  ViewRig v;
  const DisplayMemory& s = v.After(lines, "");
  EXPECT_TRUE(TextAtIs(s, 1, 79, "ab"));
  EXPECT_TRUE(TextAtIs(s, 2, 1, "Line 0002"));
  EXPECT_TRUE(TextAtIs(s, 24, 1, std::string(80, 'z')));
  EXPECT_TRUE(TextAtIs(s, 25, 10, "Use cursor keys"));
}

// A report wider than the screen (132 columns, as a printer report is)
// scrolls sideways and says on row 25 on which side more columns are.
TEST(ViewReport, WideReportsScrollSidewaysAndShowWhereMoreIs) {
  std::vector<std::string> lines = Numbered(30);
  // Column c of line 1 holds the last digit of c; line 2 is short.
  std::string wide;
  for (int c = 1; c <= 132; ++c) wide += static_cast<char>('0' + c % 10);
  lines[0] = wide;
  lines[1] = "short";
  struct Case {
    const char* keys;
    int firstColumn;  // of the view
    int firstLine;
    bool moreLeft, moreRight;
    const char* why;
  };
  const Case cases[] = {
      {"", 1, 1, false, true, "starts at column 1"},
      {"{Right}", 11, 1, true, true, "one step is 10 columns"},
      {"{Right}{Right}{Left}", 11, 1, true, true, "Left goes back"},
      {"{Left}", 1, 1, false, true, "never left of column 1"},
      {"{Right}{Right}{Right}{Right}{Right}{Right}", 53, 1, true, false,
       "held where column 132 shows in column 80: 132 - 80 + 1 = 53"},
      {"{Right}{Down}{Home}", 1, 1, false, true, "Home: line 1 and column 1"},
      {"{Right}{End}", 11, 7, true, true, "End keeps the column; 30 - 23 = 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ViewRig v;
    const DisplayMemory& s = v.After(lines, c.keys);
    if (c.firstLine == 1) {
      EXPECT_TRUE(TextAtIs(s, 1, 1, wide.substr(static_cast<size_t>(c.firstColumn) - 1, 80)));
      // The short line is blank once the view starts past its end.
      EXPECT_EQ(testing::RowTrimmed(s, 2), c.firstColumn == 1 ? "short" : "");
    } else {
      EXPECT_EQ(testing::RowTrimmed(s, 1), "");  // "Line 0007" lies left of column 11
    }
    EXPECT_TRUE(TextAtIs(s, 25, 10, "Use cursor keys to scroll; press <Enter> to return to menu."));
    EXPECT_EQ(static_cast<bool>(TextAtIs(s, 25, 1, "\xAE more")), c.moreLeft);
    EXPECT_EQ(static_cast<bool>(TextAtIs(s, 25, 75, "more \xAF")), c.moreRight);
    if (c.moreRight) {
      EXPECT_TRUE(AttrRunIs(s, 25, 75, 6, 0x71));  // reversed, as the prompt
    }
  }
  // A report that fits 80 columns does not move sideways and shows no "more".
  ViewRig narrow;
  const DisplayMemory& s = narrow.After(Numbered(30), "{Right}");
  EXPECT_TRUE(TextAtIs(s, 1, 1, "Line 0001"));
  EXPECT_EQ(testing::RowTrimmed(s, 25),
            std::string(9, ' ') + "Use cursor keys to scroll; press <Enter> to return to menu.");
}

TEST(ViewReport, EnterAndEscReturn) {
  for (const char* key : {"{Enter}", "{Esc}"}) {
    ViewRig v;
    v.rig.Type(std::string("{PgDn}") + key);
    ViewReport(v.scr, Numbered(50));
    EXPECT_EQ(v.rig.console.KeysLeft(), 0u);
    EXPECT_EQ(v.rig.mem.CurrentAttr(), MakeAttr(15, 1));
  }
}

TEST(ReportLines, SplitsOnEveryLineEnd) {
  EXPECT_EQ(ReportLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(ReportLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ReportLines("a\r\n\r\n  b  "), (std::vector<std::string>{"a", "", "  b  "}));
  EXPECT_TRUE(ReportLines("").empty());
}

TEST(ViewReportFile, ReadsTheScratchFileAndNamesAMissingOne) {
  testing::MemoryFileSystem files;
  ViewRig v;
  EXPECT_THROW(ViewReportFile(v.scr, files), RunError);
  files.AddFile("TEMP.FIL", "first\r\nsecond\r\n");
  v.rig.Type("{Esc}");
  ViewReportFile(v.scr, files);  // "temp.fil" found without regard to case
  EXPECT_TRUE(TextAtIs(v.rig.console.Shown(), 2, 1, "second"));
}

}  // namespace
}  // namespace vexo
