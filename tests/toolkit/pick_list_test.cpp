// Pick list and tag list: layout in columns, the highlight bar and hot
// letters, descriptions on row 24, wrapping, scrolling a column at a time,
// hot keys (letters in either case, extended keys, Esc as item n + 1) and
// tagging. Cell positions are worked out by hand from the box corners.
#include "toolkit/pick_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/screen_test_helpers.h"

namespace vexo {
namespace {

using testing::AttrAt;
using testing::AttrRunIs;
using testing::RunsDry;
using testing::ScreenRig;
using testing::TextAtIs;

struct ListRig {
  ListRig() : scr(rig.mem, rig.console) {
    scr.roles = kColorSet;
    rig.mem.Color(15, 1);
  }
  ScreenRig rig;
  Screen scr;
};

const std::string kEsc1(1, kEsc);

// The main menu of the program: seven items in the box (4, 20)-(12, 61).
std::vector<PickItem> MenuItems() {
  return {
      {"Enter/Edit/Print Input Data", 1,
       " Create or edit input data file for one project alternative. Print input file. "},
      {"Individual Project Alternative Reports", 1,
       " Print Summary LCC/Detailed LCC/Cash Flow report for one project alternative. "},
      {"Comparative Analysis Reports", 1, " Find Lowest LCC/ Compare two alternatives "},
      {"Quick Input Program", 1, " Use the Quick Input Program. "},
      {"Set Up", 1, " Specify monitor type. "},
      {"General Information", 1, " An overview. "},
      {"EXit", 2, " Quit and return to DOS. "},
  };
}

// n names of 12 characters, "FILE0001.DAT" ...
std::vector<std::string> FileNames(int n) {
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) {
    char b[32];
    std::snprintf(b, sizeof b, "FILE%04d.DAT", k);
    names.push_back(b);
  }
  return names;
}

std::vector<PickItem> FileItems(int n) {
  std::vector<PickItem> items;
  for (const std::string& s : FileNames(n)) items.push_back({s, 0, ""});
  return items;
}

// Keys from a starting selection in the 150 names of the file box: where
// the selection goes and which item the page then starts with.
struct MoveCase {
  int start;
  const char* keys;
  int selection;
  const char* topLeft;  // the first visible item afterwards
  const char* why;
};

TEST(PickFromList, MenuLayoutBarHotLettersAndDescription) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 20, 12, 61);
  int sel = 1;
  EXPECT_TRUE(RunsDry([&] { PickFromList(r.scr, box, sel, "EICQSGX" + kEsc1, MenuItems()); }));
  const DisplayMemory& s = r.rig.console.Shown();
  // w = 61-20-3 = 38, L = 38: one column at 20 + 2 = 22, item k on row 4 + k.
  EXPECT_TRUE(TextAtIs(s, 5, 22, "Enter/Edit/Print Input Data"));
  EXPECT_TRUE(TextAtIs(s, 6, 22, "Individual Project Alternative Reports"));
  EXPECT_TRUE(TextAtIs(s, 11, 22, "EXit"));
  EXPECT_EQ(s.Char(0, 4, 20), 0xC9);  // double-line frame (menu box style 2)
  EXPECT_EQ(AttrAt(s, 4, 20), 0x1E);
  EXPECT_TRUE(AttrRunIs(s, 5, 22, 38, 0x79));  // the bar over all L cells
  EXPECT_EQ(AttrAt(s, 6, 22), 0x1C);           // hot letter I
  EXPECT_EQ(AttrAt(s, 6, 23), 0x1F);
  EXPECT_EQ(AttrAt(s, 11, 22), 0x1F);
  EXPECT_EQ(AttrAt(s, 11, 23), 0x1C);  // EXit: hot letter at position 2
  // The description is 79 characters: column 0.5 -> 0 -> 1, highlight colours.
  EXPECT_TRUE(TextAtIs(s, 24, 1, MenuItems()[0].Description));
  EXPECT_EQ(AttrAt(s, 24, 1), MakeAttr(15, 3));
}

TEST(PickFromList, DownWrapsFromTheLastItemAndMovesTheBar) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 20, 12, 61);
  int sel = 6;
  r.rig.Type("{Down}{Down}");
  EXPECT_TRUE(RunsDry([&] { PickFromList(r.scr, box, sel, "EICQSGX" + kEsc1, MenuItems()); }));
  const DisplayMemory& s = r.rig.console.Shown();
  EXPECT_TRUE(AttrRunIs(s, 5, 22, 38, 0x79));  // on item 1 again
  EXPECT_EQ(AttrAt(s, 11, 22), 0x1F);          // item 7 back to normal ...
  EXPECT_EQ(AttrAt(s, 11, 23), 0x1C);          // ... with its hot letter
  EXPECT_TRUE(TextAtIs(s, 24, 1, MenuItems()[0].Description));
  // Up from item 1 wraps to item 7, whose description has 25 characters:
  // column 27.5 -> 28.
  r.rig.Type("{Up}");
  EXPECT_TRUE(RunsDry([&] { PickFromList(r.scr, box, sel, "EICQSGX" + kEsc1, MenuItems()); }));
  EXPECT_TRUE(TextAtIs(r.rig.console.Shown(), 24, 28, " Quit and return to DOS. "));
}

TEST(PickFromList, HotKeysAndEnter) {
  struct HotCase {
    const char* keys;
    int start;
    int selection;
    int scan;
    int ch;
    const char* why;
  };
  const HotCase cases[] = {
      {"s", 1, 5, 0, 'S', "a lower-case hot letter selects at once"},
      {"X", 3, 7, 0, 'X', "upper case too"},
      {"{Esc}", 2, 8, 0, kEsc, "Esc is the eighth hot key"},
      {"{Down}{Down}{Enter}", 1, 3, 0, kEnter, "Enter keeps the selection"},
      {"z{Enter}", 2, 2, 0, kEnter, "a key that is no hot key does nothing"},
      {"{F1}{Enter}", 1, 1, 0, kEnter, "an extended key that is none moves nothing"},
  };
  for (const HotCase& c : cases) {
    SCOPED_TRACE(c.why);
    ListRig r;
    r.rig.Type(c.keys);
    int sel = c.start;
    ListKey k =
        PickFromList(r.scr, MenuListBox(r.scr, 4, 20, 12, 61), sel, "EICQSGX" + kEsc1, MenuItems());
    EXPECT_EQ(sel, c.selection);
    EXPECT_EQ(k.ScanCode, c.scan);
    EXPECT_EQ(k.CharCode, c.ch);
    EXPECT_EQ(r.rig.console.KeysLeft(), 0u);
  }
}

TEST(PickFromList, ExtendedHotKeysTakeTwoPositions) {
  // "A", F1 (character 0 and scan code 59, which is ';'), then "C": F1 is
  // found at position 2 and "C" at position 4.
  const std::string hot = std::string("A") + '\0' + char(Scan::F1) + "C";
  std::vector<PickItem> items = {{"one", 0, ""}, {"two", 0, ""}, {"three", 0, ""}, {"four", 0, ""}};
  struct ExtCase {
    const char* keys;
    int selection;
  };
  const ExtCase cases[] = {{"{F1}", 2}, {"c", 4}, {"a", 1}, {";{Down}{Enter}", 2}};
  for (const ExtCase& c : cases) {
    SCOPED_TRACE(c.keys);
    ListRig r;
    r.rig.Type(c.keys);
    int sel = 1;
    PickFromList(r.scr, MenuListBox(r.scr, 4, 20, 9, 40), sel, hot, items);
    EXPECT_EQ(sel, c.selection);  // ';' matches only F1's scan byte: ignored
  }
}

TEST(PickFromList, SelectionIsClampedOnEntry) {
  for (int start : {-3, 0, 99}) {
    ListRig r;
    r.rig.Type("{Enter}");
    int sel = start;
    PickFromList(r.scr, MenuListBox(r.scr, 4, 20, 12, 61), sel, kEsc1, MenuItems());
    EXPECT_EQ(sel, start < 1 ? 1 : 7);
  }
}

// The file box of the file dialogs: rows 4-20, columns 5-75. w = 67, h = 15,
// L = 12: 67 / 13 = 5 columns, gap (67 mod 65) / 5 = 0 -> 1, so the columns
// start at 7, 20, 33, 46 and 59.
constexpr int kFileCols[] = {7, 20, 33, 46, 59};

TEST(PickFromList, HundredFiftyNamesInFiveColumnsOfFifteen) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 5, 20, 75);
  int sel = 1;
  EXPECT_TRUE(RunsDry([&] { PickFromList(r.scr, box, sel, kEsc1, FileItems(150)); }));
  const DisplayMemory& s = r.rig.console.Shown();
  for (int c = 0; c < 5; ++c) {
    SCOPED_TRACE(c);
    char first[32], last[32];
    std::snprintf(first, sizeof first, "FILE%04d.DAT", c * 15 + 1);
    std::snprintf(last, sizeof last, "FILE%04d.DAT", c * 15 + 15);
    EXPECT_TRUE(TextAtIs(s, 5, kFileCols[c], first));
    EXPECT_TRUE(TextAtIs(s, 19, kFileCols[c], last));
  }
  EXPECT_FALSE(testing::FindText(s, "FILE0076.DAT"));
  EXPECT_TRUE(AttrRunIs(s, 5, 7, 12, 0x79));
}

TEST(PickFromList, RightFromTheLastColumnScrollsByOneColumn) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 5, 20, 75);
  int sel = 1;
  // Four Rights: 1 -> 16 -> 31 -> 46 -> 61, the top of the last column; the
  // fifth goes to 76, past the page: the list moves on one column (first 16).
  r.rig.Type("{Right}{Right}{Right}{Right}{Right}");
  EXPECT_TRUE(RunsDry([&] { PickFromList(r.scr, box, sel, kEsc1, FileItems(150)); }));
  const DisplayMemory& s = r.rig.console.Shown();
  EXPECT_TRUE(TextAtIs(s, 5, 7, "FILE0016.DAT"));
  EXPECT_TRUE(TextAtIs(s, 5, 59, "FILE0076.DAT"));
  EXPECT_TRUE(TextAtIs(s, 19, 59, "FILE0090.DAT"));
  EXPECT_TRUE(AttrRunIs(s, 5, 59, 12, 0x79));
  EXPECT_EQ(AttrAt(s, 5, 46), 0x1F);  // item 61 lost the bar
  // Left from 76 goes to 61, still on the page: no scrolling back.
  r.rig.Type("{Left}{Enter}");
  PickFromList(r.scr, box, sel, kEsc1, FileItems(150));
  EXPECT_EQ(sel, 61);
}

TEST(PickFromList, WrapsAtBothEndsOfALongList) {
  const MoveCase cases[] = {
      {1, "{Up}", 150, "FILE0076.DAT", "Up from 1 to 150; the page moves by columns to 76"},
      {150, "{Down}", 1, "FILE0001.DAT", "Down from 150 to 1"},
      {1, "{End}", 150, "FILE0076.DAT", "End"},
      {150, "{Home}", 1, "FILE0001.DAT", "Home"},
      {150, "{Right}", 1, "FILE0001.DAT", "Right wraps only from the last item"},
      {140, "{Right}", 150, "FILE0076.DAT", "140 + 15 is clamped to 150"},
      {1, "{Left}", 150, "FILE0076.DAT", "Left wraps from the first item"},
      {10, "{Left}", 1, "FILE0001.DAT", "10 - 15 is clamped to 1"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.why);
    ListRig r;
    ListBox box = MenuListBox(r.scr, 4, 5, 20, 75);
    int sel = c.start;
    r.rig.Type(c.keys);
    r.rig.Type("{Enter}");
    PickFromList(r.scr, box, sel, kEsc1, FileItems(150));
    EXPECT_EQ(sel, c.selection);
    EXPECT_TRUE(TextAtIs(r.rig.mem, 5, 7, c.topLeft));
  }
}

TEST(PickFromList, HotLetterChoosesAnItemThatIsNotVisible) {
  // 26 items in a box of 5 rows and one column.
  std::vector<PickItem> items;
  std::string hot;
  for (char ch = 'A'; ch <= 'Z'; ++ch) {
    items.push_back({std::string("Item ") + ch, 6, ""});
    hot += ch;
  }
  ListRig r;
  r.rig.Type("z");
  int sel = 1;
  PickFromList(r.scr, MenuListBox(r.scr, 4, 10, 10, 20), sel, hot + kEsc1, items);
  EXPECT_EQ(sel, 26);
  EXPECT_EQ(r.rig.console.KeysLeft(), 0u);
}

TEST(PickFromList, ColumnsAreLimitedToTheNumberNeededAndSpread) {
  // 20 names of 12 in the file box: ceil(20 / 15) = 2 columns; the gap is
  // (67 mod 26) / 2 = 7, so column 2 starts at 7 + 12 + 7 = 26.
  ListRig r;
  int sel = 1;
  EXPECT_TRUE(RunsDry(
      [&] { PickFromList(r.scr, MenuListBox(r.scr, 4, 5, 20, 75), sel, kEsc1, FileItems(20)); }));
  EXPECT_TRUE(TextAtIs(r.rig.console.Shown(), 5, 26, "FILE0016.DAT"));
  EXPECT_TRUE(TextAtIs(r.rig.console.Shown(), 9, 26, "FILE0020.DAT"));
  EXPECT_TRUE(TextAtIs(r.rig.console.Shown(), 10, 26, "            "));
}

TEST(PickFromList, BoxStyleZeroBlanksTheInsideWithoutAFrame) {
  ListRig r;
  r.rig.mem.Locate(4, 1);
  for (int row = 4; row <= 9; ++row) r.rig.mem.Print(std::string(80, '.'));
  ListBox box = MenuListBox(r.scr, 4, 20, 9, 40);
  box.BoxStyle = 0;
  int sel = 1;
  r.rig.Type("{Enter}");
  PickFromList(r.scr, box, sel, kEsc1, {{"one", 0, ""}, {"two", 0, ""}});
  EXPECT_EQ(r.rig.mem.Char(0, 4, 20), '.');  // no frame
  EXPECT_EQ(r.rig.mem.Char(0, 6, 20), '.');
  EXPECT_TRUE(TextAtIs(r.rig.mem, 5, 21, " one"));
  EXPECT_TRUE(TextAtIs(r.rig.mem, 8, 21, std::string(19, ' ')));
  EXPECT_EQ(AttrAt(r.rig.mem, 8, 21), 0x1F);
}

TEST(TagFromList, SpaceTagsAndMovesDownEnterReturnsTheTags) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 5, 20, 75);
  int sel = 1;
  std::vector<int> tags;
  // Tag 1 and 2, back up to 1 and untag it, go to 5 and tag it, then Enter
  // (the second hot key).
  r.rig.Type("{Space}{Space}{Up}{Up}{Space}{Down}{Down}{Down}{Space}{Enter}");
  ListKey k = TagFromList(r.scr, box, sel, kEsc1 + "\r", tags, FileNames(10));
  EXPECT_EQ(sel, 2);
  EXPECT_EQ(k.CharCode, kEnter);
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0, 0, 0}));
  // Tagged items in the tag attribute, untagged in the text attribute; the
  // bar stays on item 6 where the last space left it.
  EXPECT_EQ(AttrAt(r.rig.mem, 6, 7), 0x1C);
  EXPECT_EQ(AttrAt(r.rig.mem, 9, 7), 0x1C);
  EXPECT_EQ(AttrAt(r.rig.mem, 5, 7), 0x1F);
  EXPECT_TRUE(AttrRunIs(r.rig.mem, 10, 7, 12, 0x79));
}

TEST(TagFromList, EscAndTagsGivenBeforeAreShown) {
  ListRig r;
  int sel = 3;
  std::vector<int> tags = {1, 0, 1};
  EXPECT_TRUE(RunsDry([&] {
    TagFromList(r.scr, MenuListBox(r.scr, 4, 5, 20, 75), sel, kEsc1 + "\r", tags, FileNames(3));
  }));
  EXPECT_EQ(AttrAt(r.rig.console.Shown(), 5, 7), 0x1C);
  EXPECT_EQ(AttrAt(r.rig.console.Shown(), 6, 7), 0x1F);
  EXPECT_EQ(AttrAt(r.rig.console.Shown(), 7, 7), 0x79);  // the bar over tagged item 3
  r.rig.Type("{Esc}");
  TagFromList(r.scr, MenuListBox(r.scr, 4, 5, 20, 75), sel, kEsc1 + "\r", tags, FileNames(3));
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(tags, (std::vector<int>{1, 0, 1}));
}

TEST(TagFromList, ColumnsAreOneApartAndPagesTurnWithPgUpPgDn) {
  ListRig r;
  ListBox box = MenuListBox(r.scr, 4, 5, 20, 75);
  int sel = 1;
  std::vector<int> tags;
  // 20 names: the tag list still uses all 67 / 13 = 5 columns, 13 apart, so
  // item 16 is at column 7 + 13 = 20.
  EXPECT_TRUE(RunsDry([&] { TagFromList(r.scr, box, sel, kEsc1 + "\r", tags, FileNames(20)); }));
  EXPECT_TRUE(TextAtIs(r.rig.console.Shown(), 5, 20, "FILE0016.DAT"));

  const MoveCase cases[] = {
      {1, "{PgDn}", 76, "FILE0076.DAT", "a page on: 1 + 75, the page from 76"},
      {76, "{PgUp}", 1, "FILE0001.DAT", "a page back"},
      {150, "{PgDn}", 1, "FILE0001.DAT", "PgDn from the last item wraps to 1"},
      {1, "{PgUp}", 150, "FILE0076.DAT", "PgUp from the first item wraps to 150"},
      {100, "{PgDn}", 150, "FILE0106.DAT", "100 + 75 is clamped to 150; the page 31 moves to 106"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.why);
    ListRig q;
    int s = c.start;
    std::vector<int> t;
    q.rig.Type(std::string(c.keys) + "{Esc}");
    TagFromList(q.scr, MenuListBox(q.scr, 4, 5, 20, 75), s, kEsc1 + "\r", t, FileNames(150));
    EXPECT_TRUE(TextAtIs(q.rig.mem, 5, 7, c.topLeft));
    // The bar marks where the selection went before Esc returned.
    auto at = testing::FindText(q.rig.mem, FileNames(150)[static_cast<size_t>(c.selection - 1)]);
    ASSERT_TRUE(at);
    EXPECT_EQ(AttrAt(q.rig.mem, at->row, at->col), 0x79);
  }
}

}  // namespace
}  // namespace vexo
