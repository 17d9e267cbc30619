// The text screen primitives: centring, boxes, direct writes, page saves,
// waiting for a key, the colour set choice and the editor header line.
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/screen_test_helpers.h"

namespace vexo {
namespace {

using testing::AttrAt;
using testing::AttrRunIs;
using testing::ScreenRig;
using testing::TextAt;
using testing::TextAtIs;

// One centring example: the text length, the column it must start in on an 80-column row, and the
// arithmetic behind it, which is also the trace text when a case fails.
struct CenterCase {
  int length;
  int col;
  const char* why;
};

TEST(ShowCentered, ColumnRoundsHalfToEvenAndIsAtLeastOne) {
  const CenterCase cases[] = {
      {79, 1, "(80-79)/2 = 0.5 rounds to 0, raised to 1"},
      {77, 2, "(80-77)/2 = 1.5 rounds to 2"},
      {75, 2, "(80-75)/2 = 2.5 rounds to 2 (even)"},
      {14, 33, "(80-14)/2 = 33 exactly"},
      {80, 1, "(80-80)/2 = 0, raised to 1"},
  };
  for (const CenterCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh rig for each case keeps the text of an earlier, longer case from filling the cell
    // that is checked for a blank below.
    ScreenRig rig;
    Screen scr(rig.mem, rig.console);
    std::string text(static_cast<size_t>(c.length), 'x');
    // The first character differs from the rest, so a text that starts one column too far left
    // cannot match on its run of x alone.
    text[0] = '<';
    ShowCentered(scr, text, 0, 5);
    EXPECT_TRUE(TextAtIs(rig.mem, 5, c.col, text));
    // Column 1 has no cell to its left. For the other columns, a blank there shows that nothing
    // was written before the expected start.
    if (c.col > 1) {
      EXPECT_EQ(rig.mem.Char(0, 5, c.col - 1), ' ');
    }
  }
}

TEST(ShowCentered, RowRules) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  ShowCentered(scr, "ab", 0, 26);  // above 25 becomes 24; column (80-2)/2 = 39
  EXPECT_TRUE(TextAtIs(rig.mem, 24, 39, "ab"));

  rig.mem.Locate(7, 3);
  ShowCentered(scr, "cd", 0, 0);  // the cursor's row
  EXPECT_TRUE(TextAtIs(rig.mem, 7, 39, "cd"));
  EXPECT_EQ(rig.mem.CursorRow(), 7);
  EXPECT_EQ(rig.mem.CursorCol(), 41);  // right after the text

  // This depends on the call before it having left the cursor on row 7: row -1 then means 7 + 1 =
  // 8.
  ShowCentered(scr, "ef", 0, -1);  // the row below the cursor
  EXPECT_TRUE(TextAtIs(rig.mem, 8, 39, "ef"));
}

TEST(ShowCentered, ModesBlankTheRowAndUseHighlightColours) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  scr.roles = kColorSet;
  rig.mem.Color(15, 1);
  // Modes 1 and 3 blank the row first, and modes 2 and 3 use the highlight colours, so mode 3 does
  // both and mode 0 neither.
  for (int mode = 0; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    rig.mem.Locate(10, 1);
    // The old text fills columns 1 to 25 and NEW starts at 38, so the centred text cannot
    // overwrite it by itself; only the blanking modes remove it. It has to be printed again on
    // each pass because the pass before may have blanked it.
    rig.mem.Print("old text at the left edge");
    ShowCentered(scr, "NEW", mode, 10);
    bool blanked = mode == 1 || mode == 3;
    EXPECT_EQ(TextAt(rig.mem, 10, 1, 3), blanked ? "   " : "old");
    uint8_t want = (mode == 2 || mode == 3) ? MakeAttr(15, 3) : MakeAttr(15, 1);
    EXPECT_TRUE(AttrRunIs(rig.mem, 10, 38, 3, want));  // (80-3)/2 = 38.5 -> 38
    // Afterwards printing is back in NormalFg on NormalBg.
    EXPECT_EQ(rig.mem.CurrentAttr(), MakeAttr(15, 1));
  }
}

TEST(DrawBox, SwappedCornersDrawTheSameBox) {
  ScreenRig a, b;
  Screen sa(a.mem, a.console), sb(b.mem, b.console);
  DrawBox(sa, 0x1F, 2, 0x1E, 0, 4, 20, 12, 61);
  DrawBox(sb, 0x1F, 2, 0x1E, 0, 12, 61, 4, 20);
  // The comparison covers the whole display memory, attributes as well as characters, so a stray
  // write outside the box would show up too.
  EXPECT_EQ(0, std::memcmp(a.mem.Bytes(), b.mem.Bytes(), DisplayMemory::Size()));
  // Double-line corners at the ordered corners, frame in its attribute.
  EXPECT_EQ(a.mem.Char(0, 4, 20), 0xC9);
  EXPECT_EQ(a.mem.Char(0, 4, 61), 0xBB);
  EXPECT_EQ(a.mem.Char(0, 12, 20), 0xC8);
  EXPECT_EQ(a.mem.Char(0, 12, 61), 0xBC);
  EXPECT_EQ(a.mem.Char(0, 4, 40), 0xCD);
  EXPECT_EQ(a.mem.Char(0, 8, 20), 0xBA);
  EXPECT_EQ(AttrAt(a.mem, 4, 20), 0x1E);
  // The interior runs from column 21 to 60, which is 61 - 20 - 1 = 40 cells.
  EXPECT_TRUE(AttrRunIs(a.mem, 8, 21, 40, 0x1F));   // interior filled
  EXPECT_EQ(AttrAt(a.mem, 8, 62), MakeAttr(7, 0));  // outside untouched
}

TEST(DrawBox, FillZeroLeavesTheInterior) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "keep me", 0, 5, 12, 0x4E);
  // Fill 0 means that the inside is left alone, not that it is painted with attribute 0. The text
  // at (5, 12) lies within the box (3, 10)-(7, 30), so it must keep both its characters and its
  // 0x4E.
  DrawBox(scr, 0, 1, 0x07, 0, 3, 10, 7, 30);
  EXPECT_TRUE(TextAtIs(rig.mem, 5, 12, "keep me"));
  EXPECT_EQ(AttrAt(rig.mem, 5, 12), 0x4E);
  EXPECT_EQ(rig.mem.Char(0, 5, 10), 0xB3);
  EXPECT_EQ(rig.mem.Char(0, 3, 10), 0xDA);
}

TEST(DrawBox, StyleTableAndOtherValues) {
  // The expected frame characters of one style: top left, top right, bottom left and bottom right
  // corner, then the horizontal and the vertical line.
  struct StyleCase {
    int style;
    uint8_t tl, tr, bl, br, h, v;
  };
  // Styles 1 to 4 choose a set of line characters. The other two values, 32 and '*', serve as the
  // character for the whole frame.
  const StyleCase cases[] = {
      {1, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}, {2, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
      {3, 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}, {4, 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
      {32, ' ', ' ', ' ', ' ', ' ', ' '},      {'*', '*', '*', '*', '*', '*', '*'},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    ScreenRig rig;
    Screen scr(rig.mem, rig.console);
    rig.mem.Color(7, 0);
    rig.mem.Locate(1, 1);
    // The dots make style 32 testable: its frame of spaces would look the same as no frame on an
    // empty screen. They also reveal a frame that runs one cell too wide.
    for (int r = 0; r < 5; ++r) rig.mem.Print(std::string(80, '.'));
    DrawBox(scr, 0x07, c.style, 0x07, 0, 1, 1, 4, 6);
    EXPECT_EQ(rig.mem.Char(0, 1, 1), c.tl);
    EXPECT_EQ(rig.mem.Char(0, 1, 6), c.tr);
    EXPECT_EQ(rig.mem.Char(0, 4, 1), c.bl);
    EXPECT_EQ(rig.mem.Char(0, 4, 6), c.br);
    EXPECT_EQ(rig.mem.Char(0, 1, 3), c.h);
    EXPECT_EQ(rig.mem.Char(0, 4, 5), c.h);
    EXPECT_EQ(rig.mem.Char(0, 2, 1), c.v);
    EXPECT_EQ(rig.mem.Char(0, 3, 6), c.v);
    EXPECT_EQ(rig.mem.Char(0, 1, 7), '.');  // one past the right corner
  }
}

TEST(DrawBox, OneRowDrawsOnlyTheTopLine) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  DrawBox(scr, 0x07, 1, 0x07, 0, 6, 2, 6, 5);
  // With top and bottom both on row 6, the four cells of columns 2 to 5 hold two corners and two
  // line cells; no bottom line overwrites them.
  EXPECT_EQ(TextAt(rig.mem, 6, 2, 4), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(rig.mem.Char(0, 7, 2), ' ');
}

TEST(WriteText, RunsOnPastColumn80AndIgnoresBadPages) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "abcd", 0, 3, 79, 0x1F);
  EXPECT_TRUE(TextAtIs(rig.mem, 3, 79, "ab"));
  EXPECT_TRUE(TextAtIs(rig.mem, 4, 1, "cd"));
  EXPECT_EQ(AttrAt(rig.mem, 4, 2), 0x1F);
  EXPECT_EQ(rig.mem.CursorRow(), 1);  // no cursor movement

  // Only columns 79 and 80 are left on the last row, so z is dropped and must not turn up in the
  // first cell of page 1.
  WriteText(scr, "xyz", 0, 25, 79, 0x07);  // stops at the end of the page
  EXPECT_TRUE(TextAtIs(rig.mem, 25, 79, "xy"));
  EXPECT_EQ(rig.mem.Char(1, 1, 1), ' ');

  WriteText(scr, "page2", 2, 1, 1, 0x07);
  EXPECT_EQ(rig.mem.Char(2, 1, 1), 'p');
  EXPECT_EQ(rig.mem.Char(0, 1, 1), ' ');
  // The whole memory is compared with this copy because a write to a bad page number could land
  // anywhere, not just on page 0.
  DisplayMemory before = rig.mem;
  WriteText(scr, "no", 4, 1, 1, 0x07);
  WriteText(scr, "no", -1, 1, 1, 0x07);
  SetAttributes(scr, 4, 1, 1, 0x70, 3);
  EXPECT_EQ(0, std::memcmp(before.Bytes(), rig.mem.Bytes(), DisplayMemory::Size()));
}

TEST(SetAttributes, KeepsCharactersAndCountZeroDoesNothing) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "hello", 0, 2, 2, 0x07);
  // Three cells from column 3 are columns 3, 4 and 5; the checks on columns 2 and 6 catch a run
  // that starts early or ends late.
  SetAttributes(scr, 0, 2, 3, 0x70, 3);
  EXPECT_TRUE(TextAtIs(rig.mem, 2, 2, "hello"));
  EXPECT_EQ(AttrAt(rig.mem, 2, 2), 0x07);
  EXPECT_TRUE(AttrRunIs(rig.mem, 2, 3, 3, 0x70));
  EXPECT_EQ(AttrAt(rig.mem, 2, 6), 0x07);
  SetAttributes(scr, 0, 2, 2, 0x70, 0);
  EXPECT_EQ(AttrAt(rig.mem, 2, 2), 0x07);
}

TEST(ReadScreenText, CopiesCharactersOnly) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "Row text", 0, 24, 75, 0x1F);
  // The text crosses the row end: columns 75 to 80 hold "Row te" and row 25 begins with "xt".
  // Reading must run on in the same way as writing.
  EXPECT_EQ(ReadScreenText(scr, 0, 24, 75, 8), "Row text");
  EXPECT_EQ(ReadScreenText(scr, 0, 24, 75, 0), "");
  // A page number out of range gives an empty string, as a count of 0 does.
  EXPECT_EQ(ReadScreenText(scr, 7, 24, 75, 3), "");
}

TEST(Pages, SaveAndRestoreA4000BytePage) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "before", 0, 12, 30, 0x1E);
  PageBuffer saved = SavePage(scr, 0);
  // 25 rows of 80 cells, each a character byte and an attribute byte: 25 * 80 * 2 = 4000.
  EXPECT_EQ(saved.size(), 4000u);
  rig.mem.Color(7, 0);
  // Clearing and writing other text in another attribute at the same place makes sure that the
  // restore brings back both characters and attributes.
  rig.mem.Cls();
  WriteText(scr, "dialog", 0, 12, 30, 0x70);
  RestorePage(scr, 0, saved);
  EXPECT_TRUE(TextAtIs(rig.mem, 12, 30, "before"));
  EXPECT_EQ(AttrAt(rig.mem, 12, 30), 0x1E);

  // The same bytes moved to page 1 through MoveBlock.
  MoveBlock(scr, DisplayMemory::Offset(0, 1, 1), kPageBytes, DisplayMemory::Offset(1, 1, 1));
  EXPECT_EQ(rig.mem.Char(1, 12, 30), 'b');
  EXPECT_EQ(rig.mem.Attr(1, 12, 30), 0x1E);
}

TEST(Pages, MoveBlockCopiesOverlappingBlocks) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  WriteText(scr, "abcdef", 0, 1, 1, 0x07);
  // Destination one cell above the source: a forward copy would smear "a".
  MoveBlock(scr, DisplayMemory::Offset(0, 1, 1), 12, DisplayMemory::Offset(0, 1, 2));
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 1, "aabcdef"));
  // Lengths are in bytes, so 12 moves six cells. Cells 2 to 7 go to 1 to 6, and cell 7 keeps its
  // old f, hence the double f. In this direction it is a backward copy that would smear.
  MoveBlock(scr, DisplayMemory::Offset(0, 1, 2), 12, DisplayMemory::Offset(0, 1, 1));
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 1, "abcdeff"));
}

TEST(WaitForKey, IgnoresTypeAheadAndReportsEscAndPgUp) {
  struct WaitCase {
    const char* key;
    int result;
  };
  // Esc gives 1, PgUp gives 2 and the other keys 0. PgDn is there to show that not every extended
  // key counts as PgUp.
  const WaitCase cases[] = {{"{Esc}", 1}, {"{PgUp}", 2}, {"x", 0}, {"{Enter}", 0}, {"{PgDn}", 0}};
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.key);
    ScreenRig rig;
    Screen scr(rig.mem, rig.console);
    scr.roles = kColorSet;
    rig.mem.Color(15, 1);
    // Both keys have a result of their own, so if one were taken as the answer, the cases that
    // expect 0 would fail.
    rig.console.TypeAhead("{Esc}{PgUp}");  // typed before the call: ignored
    rig.Type(c.key);
    EXPECT_EQ(WaitForKey(scr, 21), c.result);
    EXPECT_EQ(rig.console.KeysLeft(), 0u);
    EXPECT_TRUE(TextAtIs(rig.mem, 21, 26, "Press any key to continue..."));  // (80-28)/2 = 26
  }
}

TEST(WaitForKey, PromptBlinksAndNegativeRowFeedsLines) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  scr.roles = kColorSet;
  rig.mem.Color(15, 1);
  rig.mem.Locate(5, 10);
  rig.Type("a");
  WaitForKey(scr, -3);  // three line feeds from row 5: row 8
  EXPECT_TRUE(testing::ScreenShows(rig.mem, "Press any key to continue..."));
  EXPECT_EQ(testing::FindText(rig.mem, "Press any key")->row, 8);
  // Adding 16 to the foreground colour asks for blinking; 26 is the centred column, whatever
  // column the cursor was in.
  EXPECT_EQ(AttrAt(rig.mem, 8, 26), MakeAttr(15 + 16, 1));
  // The normal attribute must be back afterwards, or later printing would blink as well.
  EXPECT_EQ(rig.mem.CurrentAttr(), MakeAttr(15, 1));
}

TEST(ColorSet, ColoursOnlyForAColourAdapterAndASettingOutsideME) {
  struct SetCase {
    bool adapter;
    const char* setting;
    bool colors;
  };
  // Colours need both a colour adapter and a suitable setting. "MC" gives colours although it
  // starts with M, so the first letter alone does not decide.
  const SetCase cases[] = {
      {true, "C", true},   {true, "M", false}, {true, "E", false},  {true, "", false},
      {true, "ME", false}, {true, "MC", true}, {false, "C", false},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.adapter ? "colour adapter, " : "monochrome adapter, ") + "\"" +
                 c.setting + "\"");
    EXPECT_EQ(ChooseColorSet(c.adapter, c.setting) == kColorSet, c.colors);
  }
}

TEST(ColorSet, UseColorSetClearsInNormalColours) {
  ScreenRig rig(/*colors=*/true);
  Screen scr(rig.mem, rig.console);
  rig.mem.Print("junk");
  UseColorSet(scr, "C");
  EXPECT_EQ(scr.roles, kColorSet);
  EXPECT_EQ(rig.mem.Char(0, 1, 1), ' ');
  // The last cell of the page is checked because it shows that the clearing reached the whole
  // screen in the new colours.
  EXPECT_EQ(AttrAt(rig.mem, 25, 80), 0x1F);  // bright white on blue
  EXPECT_EQ(scr.cursor.Full, (CursorShape{0, 7}));
  EXPECT_EQ(scr.cursor.Half, (CursorShape{4, 7}));

  ScreenRig mono(/*colors=*/false);
  Screen ms(mono.mem, mono.console);
  UseColorSet(ms, "C");
  EXPECT_EQ(ms.roles, kMonochromeSet);
  EXPECT_EQ(ms.cursor.Full, (CursorShape{0, 13}));
  EXPECT_EQ(ms.cursor.Half, (CursorShape{5, 13}));
}

TEST(EditHeaderLine, NameTypeAndRule) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  scr.roles = kColorSet;
  // "General analysis" is 16 characters: column (50-16)/2 + 30 = 47.
  EditHeaderLine(scr, "alt1", "General analysis");
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 5, "file: ALT1.DAT"));
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 47, "General analysis"));
  EXPECT_EQ(rig.mem.Char(0, 1, 30), 0xB3);
  EXPECT_EQ(rig.mem.Char(0, 2, 30), 0xC1);
  EXPECT_EQ(rig.mem.Char(0, 2, 1), 0xC4);
  EXPECT_EQ(rig.mem.Char(0, 2, 80), 0xC4);
  EXPECT_EQ(AttrAt(rig.mem, 2, 1), MakeAttr(14, 1));
  EXPECT_EQ(AttrAt(rig.mem, 1, 5), MakeAttr(15, 1));
  EXPECT_EQ(rig.mem.CurrentAttr(), MakeAttr(15, 1));

  // An odd length: "Federal energy project" is 22, (50-22)/2 = 14, column 44;
  // 23 characters give 13.5, which rounds to 14 (even), column 44.
  EditHeaderLine(scr, "", "Federal energy projects");
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 5, "file: unnamed"));
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 44, "Federal energy projects"));

  // A long name ends before the rule at column 30: its last 16 characters.
  EditHeaderLine(scr, "office-retrofit-2027", "General analysis");
  EXPECT_TRUE(TextAtIs(rig.mem, 1, 5, "file: ...ETROFIT-2027.DAT"));
  EXPECT_EQ(rig.mem.Char(0, 1, 30), 0xB3);
}

TEST(ErrorBeep, SoundsTheConsoleBeep) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  ErrorBeep(scr);
  ErrorBeep(scr);
  EXPECT_EQ(rig.console.Beeps(), 2);
}

TEST(GetKey, CtrlCAsksTheQuestionSetForIt) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  // None set: Ctrl-C ends at once, typed ahead too.
  rig.Type("{CtrlC}");
  EXPECT_THROW(GetKey(scr), Interrupted);
  rig.console.TypeAhead("{CtrlC}");
  EXPECT_THROW(ClearKeyboard(scr), Interrupted);
  int asked = 0;
  bool answer = false;
  {
    ScopedInterruptQuestion q(scr, [&] {
      ++asked;
      return answer;
    });
    // No: the key after it, as if Ctrl-C had not been typed.
    rig.Type("{CtrlC}x");
    EXPECT_EQ(GetKey(scr), "x");
    EXPECT_EQ(asked, 1);
    // Yes: the end.
    answer = true;
    rig.Type("{CtrlC}");
    EXPECT_THROW(GetKey(scr), Interrupted);
    EXPECT_EQ(asked, 2);
  }
  // The question went with its scope.
  rig.Type("{CtrlC}");
  EXPECT_THROW(GetKey(scr), Interrupted);
  EXPECT_EQ(asked, 2);
  // A second Ctrl-C while the question waits for its answer ends.
  ScopedInterruptQuestion q(scr, [&] { return GetKey(scr) == "y"; });
  rig.Type("{CtrlC}{CtrlC}");
  EXPECT_THROW(GetKey(scr), Interrupted);
}

}  // namespace
}  // namespace vexo
