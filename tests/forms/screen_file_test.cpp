// The screen definition file reader: screens found by skipping the ones
// before them by line counts, the layout of tables, the consistency of the
// counts, and every fault a RunError that names the file, line and screen.
#include "forms/screen_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"

namespace vexo {
namespace {

// Screen 1 has a table (its layout line holds five items: m, E, D, x, l)
// and a label with a comma; screen 2 has m = 1 with the three table items
// still on its layout line, which the program ignores.
const char* const kTwoScreens =
    "3, 2, 20, 79\r\n"
    "4, 1, 2, 12, 2\r\n"
    "4\r\n"
    "5, 4, 1, 1, \"Name, please:\"\r\n"
    "7, 4, 0, 1, Year\r\n"
    "8, 4, 1, 2, Cost\r\n"
    "9, 4, 1, 3, Life\r\n"
    "3\r\n"
    "5, 20, \"????????\"\r\n"
    "8, 20, \"###.##\"\r\n"
    "9, 20, \"99\"\r\n"
    "1, \"\", \"\"\r\n"
    "0, 0, 1000\r\n"
    "3, 1, 99\r\n"
    "4, 10, 22, 70\r\n"
    "1, 1, 9, 9, 9\r\n"
    "1\r\n"
    "6, -1, 1, 1, Centred\r\n"
    "1\r\n"
    "6, 30, \"9\"\r\n"
    "4, 123, \"\"\r\n";

TEST(ScreenFile, ATableScreenThenTheScreenAfterIt) {
  ScreenDefinition s = ReadScreen("T.SCR", kTwoScreens, 1);
  EXPECT_EQ(s.screenNumber, 1);
  EXPECT_EQ(s.firstLine, 1);
  EXPECT_EQ(s.frameTop, 3);
  EXPECT_EQ(s.frameRight, 79);
  EXPECT_TRUE(s.HasTable());
  EXPECT_EQ(s.singleFields, 1);
  EXPECT_EQ(s.fieldsPerColumn, 2);
  EXPECT_EQ(s.columnStep, 12);
  EXPECT_EQ(s.tableKind, TableKind::Columns);
  EXPECT_EQ(s.ValueCount(), 1 + 4 * 2);
  ASSERT_EQ(s.labels.size(), 4u);
  EXPECT_EQ(s.labels[0].text, "Name, please:");
  EXPECT_FALSE(s.labels[1].forField);
  EXPECT_EQ(s.labels[3].visibilityClass, 3);
  ASSERT_EQ(s.fields.size(), 3u);
  EXPECT_EQ(s.fields[1].picture, "###.##");
  EXPECT_EQ(s.fields[0].check, CheckType::Required);
  EXPECT_EQ(s.fields[2].check, CheckType::Range);
  EXPECT_EQ(s.fields[2].maximum, "99");

  // Screen 2 is found after the 14 lines of screen 1.
  ScreenDefinition t = ReadScreen("T.SCR", kTwoScreens, 2);
  EXPECT_EQ(t.screenNumber, 2);
  EXPECT_EQ(t.firstLine, 15);
  EXPECT_FALSE(t.HasTable());
  EXPECT_EQ(t.fieldsPerColumn, 0);  // the extra items of m = 1 count as nothing
  EXPECT_EQ(t.tableKind, TableKind::None);
  EXPECT_EQ(t.ValueCount(), 1);
  EXPECT_EQ(t.labels[0].column, kCentredColumn);
  EXPECT_EQ(t.fields[0].check, CheckType::OneOf);
  EXPECT_EQ(t.fields[0].minimum, "123");

  EXPECT_EQ(ReadScreenFile("T.SCR", kTwoScreens).size(), 2u);
}

TEST(ScreenFile, StrictReadingRefusesItemsLeftOnALine) {
  try {
    ReadScreenFile("T.SCR", kTwoScreens, ScreenFileReading::Strict);
    FAIL() << "the layout line of screen 2 has items left over";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "T.SCR");
    EXPECT_EQ(e.line(), 16);
  }
}

TEST(ScreenFile, FaultsNameTheFileTheLineAndTheScreen) {
  struct Case {
    const char* why;
    std::string text;
    int screen;
    int line;
    const char* says;
  };
  const std::string two = kTwoScreens;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = two;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const Case cases[] = {
      {"more flagged labels than E + D", replaced("7, 4, 0, 1, Year", "7, 4, 1, 1, Year"), 1, 1,
       "screen 1: the number of variables specified to be run (1+2) does not equal the number "
       "of variables actually read in (4)"},
      {"a field count that differs", replaced("3\r\n5, 20", "2\r\n5, 20"), 1, 1,
       "screen 1: the field count 2 differs from the 3 labels of fields"},
      {"a check type beyond 4", replaced("4, 123", "5, 123"), 2, 21, "check type"},
      {"a frame row past the screen", replaced("4, 10, 22, 70", "4, 10, 26, 70"), 2, 15,
       "frame bottom row"},
      {"a text where a count belongs", replaced("1\r\n6, -1", "one\r\n6, -1"), 2, 17,
       "label count"},
      {"a screen that is not there", two, 3, 0, "has 2 screens, screen 3 was asked for"},
      {"a file cut inside screen 2", two.substr(0, two.find("6, 30")), 2, 20,
       "screen 2: the file ends before its field position line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      ReadScreen("T.SCR", c.text, c.screen);
      ADD_FAILURE() << "read without complaint";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "T.SCR");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.Message();
    }
  }
}

TEST(ScreenFile, EveryTruncationReadsOrSaysWhy) {
  // Cut anywhere, the file gives whole screens or a RunError, never a
  // crash; a cut inside the last screen never passes as that screen.
  const std::string text = kTwoScreens;
  for (size_t n = 0; n < text.size(); ++n) {
    const std::string cut = text.substr(0, n);
    try {
      std::vector<ScreenDefinition> screens = ReadScreenFile("T.SCR", cut);
      for (const ScreenDefinition& s : screens)
        EXPECT_EQ(static_cast<int>(s.fields.size()), s.singleFields + s.fieldsPerColumn) << n;
      if (screens.size() == 2) {
        EXPECT_GE(n, text.find("4, 123"));
      }
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "T.SCR") << n;
    }
  }
}

}  // namespace
}  // namespace vexo
