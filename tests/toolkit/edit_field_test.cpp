// EditField: picture classes, fixed and required positions, insert and
// overtype, deletion within runs, word moves, exit keys, and what the field
// shows. Every expected text is the keys applied by hand to the picture.
#include "toolkit/edit_field.h"

#include <gtest/gtest.h>

#include "common/screen_test_helpers.h"

namespace vexo {
namespace {

using testing::RunsDry;
using testing::ScreenRig;
using testing::TextAtIs;

// EditField draws from the current cursor position, so tests that look at the screen call Locate
// with these first. While the view is not scrolled, position n of the field is at column kCol + n
// - 1: position 3 is at column 12.
constexpr int kRow = 5, kCol = 10;
// What an empty field of eight positions looks like on the screen; the fill is display only and is
// not part of the text that comes back.
const std::string kFill8(8, kFillChar);

// What one finished edit leaves behind: text, exitKey and pos are EditField's by-reference
// arguments as they stand after the call, and beeps counts the console's beeps over the whole run.
struct FieldRun {
  std::string text;
  Key exitKey;
  int pos = 0;
  int beeps = 0;
};

// Runs one complete edit on a fresh rig. The keys must contain one that ends the edit, otherwise
// the script runs dry inside EditField and no FieldRun is returned. The text is taken by value, so
// the edit changes a local copy and the case tables can pass literals.
FieldRun Edit(const std::string& picture, std::string text, const std::string& keys, int pos = 1) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Locate(kRow, kCol);
  rig.Type(keys);
  Key exitKey;
  EditField(scr, text, picture, pos, exitKey);
  // Without this check a key that ended the edit too early could still give the expected text, and
  // the keys behind it would go untested.
  EXPECT_EQ(rig.console.KeysLeft(), 0u) << "the field ended before its keys were used";
  return {text, exitKey, pos, rig.console.Beeps()};
}

// One row of the tables below. The result is the text after trailing blanks are cut, so an emptied
// tail does not show in it, while blanks in front or in the middle do.
struct FieldCase {
  const char* picture;
  const char* text;
  const char* keys;
  const char* result;
  int beeps;
  const char* why;
};

TEST(EditField, PictureClasses) {
  const FieldCase cases[] = {
      {"?????", "", "a!{{}{Enter}", "a!{}", 0, "? takes anything"},
      {"99999", "", "1x2{Enter}", "12", 1, "9: digits only; x beeps and changes nothing"},
      {"AAA", "", "x1y{Enter}", "XY", 1, "A: letters stored upper case; a digit fails"},
      {"aaa", "", "XY{Enter}", "xy", 0, "a: letters stored lower case"},
      {"BBB", "", "a b{Enter}", "A B", 0, "B: blank or upper-case letter"},
      {"bb", "", "Q1{Enter}", "q", 1, "b: blank or lower-case letter"},
      {"@@@", "", "1 x2{Enter}", "1 2", 1, "@: digits or blank"},
      {"####", "", "-1.5{Enter}", "-1.5", 0, "#: digits, minus, point"},
      {"###", "", "a+{Enter}", "", 2, "#: no letters, no plus"},
      {"99.99", "", "12x.34{Enter}", "12.34", 1, ". takes only the point"},
      {"99/99", "", "12x34{Enter}", "12x34", 0, "a non-class character takes anything"},
      {"DDDDDDD", "", "6/2027{Enter}", "6/2027", 0, "D: a month/year date"},
      {"DDDDDD", "", "20.5/6{Enter}", "20.5/6", 0, "D: digits, point, slash"},
      {"DDDDDDD", "", "T7/x2027{Enter}", "7/2027", 2, "D: letters beep and change nothing"},
      {"?????", "", "a{#11}b{#7}{#127}{Enter}", "ab", 3, "no position takes a control character"},
      {"AAA", "", "{#1}x{Enter}", "X", 1, "nor a letter position"},
      {"99 99", "", "1234{Enter}", "12 34", 0, "a blank position is skipped"},
      {"99 99", "12-34", "{Right}{Right}5{Enter}", "12-54", 0, "the fixed text is kept"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": picture \"" + c.picture + "\", keys " + c.keys);
    FieldRun r = Edit(c.picture, c.text, c.keys);
    EXPECT_EQ(r.text, c.result);
    EXPECT_EQ(r.beeps, c.beeps);
  }
}

TEST(EditField, EditingKeys) {
  const FieldCase cases[] = {
      {"?????", "abd", "{Right}{Right}{Ins}c{Enter}", "abcd", 0, "insert shifts the rest right"},
      {"?????", "abcde", "{Ins}x{Enter}", "abcde", 1, "insert into a full run beeps, losing nothing"},
      {"???", "abc", "{End}{Ins}x{Enter}", "abc", 1, "insert on a full field's last position beeps"},
      {"???", "ab", "{End}{Ins}x{Enter}", "abx", 0, "insert on an empty last position"},
      {"????", "", "abcde{Enter}", "abcd", 1, "a full field refuses more characters"},
      {"????", "", "abcde{BS}x{Enter}", "abcx", 1, "Backspace after the last position takes it back"},
      {"????", "", "abcd{Left}x{Enter}", "abcx", 0, "Left from after the end: onto the last position"},
      {"????", "", "abcd{Del}e{Enter}", "abcd", 1, "Del after the end deletes nothing"},
      {"????", "abcd", "{End}x{Enter}", "abcx", 0, "overtype on the last position replaces it"},
      {"?????", "abc", "{Right}{CtrlY}xy{Enter}", "xy", 0, "Ctrl-Y empties the field"},
      {"?? ??", "ab-cd", "{End}{CtrlY}x{Enter}", "x -", 0, "Ctrl-Y keeps fixed text, back to the start"},
      {"????", "", "abcd{CtrlY}e{Enter}", "e", 0, "Ctrl-Y on a full field"},
      {"?????", "abcde", "xy{Enter}", "xycde", 0, "overtype is the starting mode"},
      {"?????", "abc", "{Del}{Enter}", "bc", 0, "Del closes the gap"},
      {"?????", "abc", "{End}{BS}{Enter}", "ab", 0, "End goes past the last character"},
      {"?????", "abc", "{BS}{Enter}", "abc", 1, "Backspace at the first position beeps"},
      {"999AAA", "123XYZ", "{Del}{Enter}", "23 XYZ", 0, "Del shifts only the run of 9s"},
      {"999AAA", "12 XYZ", "{Ins}9{Enter}", "912XYZ", 0, "insert shifts only the run of 9s"},
      {"999AAA", "123XYZ", "{Right}{Right}{Del}{Enter}", "12 XYZ", 0, "Del at a run's end"},
      {"9A9", "1X2", "{Del}{Enter}", " X2", 0, "a run of one becomes fill"},
      {"?????", "abcde", "{Right}{Right}{CtrlEnd}{Enter}", "ab", 0, "Ctrl-End empties the rest"},
      {"?? ??", "ab-cd", "{CtrlEnd}{Enter}", "  -", 0, "Ctrl-End keeps fixed text"},
      {"?????", "ab", "{End}x{Home}z{Enter}", "zbx", 0, "Home and End"},
      {"?????", "", "{End}x{Enter}", "x", 0, "End in an empty field is position 1"},
      {"???", "abc", "{Left}{Right}{Right}{Right}{Enter}", "abc", 2, "moving past an end beeps"},
      {"???", "abc", "{F3}{PgDn}", "abc", 1, "an extended key that is not used beeps"},
      {"??????????", "ab cd.ef", "{CtrlRight}X{Enter}", "ab Xd.ef", 0, "Ctrl-Right: next word"},
      {"??????????", "ab cd.ef", "{CtrlRight}{CtrlRight}{CtrlRight}X{Enter}", "ab cd.ef X", 0,
       "Ctrl-Right: the fill after the text separates too"},
      {"????????", "ab cd.ef", "{CtrlRight}{CtrlRight}{CtrlRight}X{Enter}", "ab cd.eX", 0,
       "Ctrl-Right stops at the end"},
      {"??????????", "ab cd.ef", "{End}{CtrlLeft}X{Enter}", "ab cX.ef", 0,
       "Ctrl-Left: back to a separator and one further"},
      {"?????", "a b  ", "{Enter}", "a b", 0, "trailing blanks are cut"},
      {"?????", " a", "{Enter}", " a", 0, "leading blanks stay"},
      {"99", "12ab", "{Right}{Right}x{Enter}", "12xb", 0, "a longer text extends the picture"},
      // After Backspace the direction is backward; typing goes forward again,
      // so the digit after a fixed blank lands beyond it, not on top of the 5.
      {"99 99", "12 34", "{Right}{Right}{BS}56{Enter}", "15 64", 0,
       "typing after Backspace moves forward over fixed text"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": picture \"" + c.picture + "\", text \"" + c.text +
                 "\", keys " + c.keys);
    FieldRun r = Edit(c.picture, c.text, c.keys);
    EXPECT_EQ(r.text, c.result);
    EXPECT_EQ(r.beeps, c.beeps);
  }
}

TEST(EditField, RequiredPositionsHoldTheUserInTheField) {
  // Code 128 + '9' is a required digit.
  const std::string required = "\xB9\xB9\xB9";
  // Each exit key is refused while a required position is empty, and the cursor waits on that
  // position. Enter after 1 beeps and leaves it on position 2, Esc after 2 beeps and leaves it on
  // 3, and the last Esc finds the field full and ends the edit.
  FieldRun r = Edit(required, "", "1{Enter}2{Esc}3{Esc}");
  EXPECT_EQ(r.text, "123");
  EXPECT_EQ(r.exitKey, Key(1, kEsc));  // Esc too is held by the check
  EXPECT_EQ(r.beeps, 2);
  // Position 3 and not 4: a full field has no place after its last character, so the cursor stays
  // on it.
  EXPECT_EQ(r.pos, 3);

  // A required letter position still converts case; a digit is refused.
  FieldRun l = Edit("\xC1", "", "1{Tab}q{Tab}");
  // 0xC1 is 128 + 65, the required form of 'A'. The first Tab is held in the field, so q is still
  // typed into it and the second Tab leaves.
  EXPECT_EQ(l.text, "Q");
  EXPECT_EQ(l.beeps, 2);  // the digit, then the empty required position
}

// The edit cannot end here, so it is run until the script is used up and judged by the screen.
// Tests cut off like this read rig.console.Shown(), while tests whose edit finishes read rig.mem.
TEST(EditField, RequiredCheckPutsTheCursorOnTheEmptyPosition) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Locate(kRow, kCol);
  std::string text = "ab";
  int pos = 1;
  Key exitKey;
  rig.Type("{Enter}");
  // "??" then a required position: the check sends the cursor to position 3.
  EXPECT_TRUE(RunsDry([&] { EditField(scr, text, "??\xBF", pos, exitKey); }));
  EXPECT_EQ(rig.console.Shown().CursorCol(), kCol + 2);
  EXPECT_EQ(rig.console.Beeps(), 1);
}

// Any of these keys ends the edit wherever the cursor stands. After "ab" in four positions it
// stands on the third, which is the pos handed back.
TEST(EditField, EveryExitKeyEndsTheEditAndIsReturned) {
  const char* keys[] = {"{Enter}", "{Up}",  "{Down}", "{PgUp}", "{PgDn}",     "{F1}",
                        "{F2}",    "{Esc}", "{Tab}",  "{F10}",  "{ShiftTab}", "{F9}"};
  for (const char* k : keys) {
    SCOPED_TRACE(k);
    FieldRun r = Edit("????", "", std::string("ab") + k);
    EXPECT_EQ(r.text, "ab");
    // The expected key is parsed from the same script text that was typed, so the table needs no
    // second column that could drift from the first.
    EXPECT_EQ(r.exitKey, ParseKeyScript(k).front());
    EXPECT_EQ(r.pos, 3);
  }
}

// Two edits share one rig. The first gets no keys and is cut off at its first wait, which is
// enough to see the field as it is drawn on entry.
TEST(EditField, ShowsFillInEmptyPositionsAndTheCursorShapeOfTheMode) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Locate(kRow, kCol);
  std::string text;
  int pos = 1;
  Key exitKey;
  EXPECT_TRUE(RunsDry([&] { EditField(scr, text, "????????", pos, exitKey); }));
  const DisplayMemory& shown = rig.console.Shown();
  EXPECT_TRUE(TextAtIs(shown, kRow, kCol, kFill8));
  EXPECT_TRUE(shown.CursorVisible());
  EXPECT_EQ(shown.Shape(), scr.cursor.Full);
  EXPECT_EQ(shown.CursorRow(), kRow);
  EXPECT_EQ(shown.CursorCol(), kCol);

  // There is no new Locate before this second edit: it relies on the first having left the cursor
  // at the start of the field. The x moves it to kCol + 1; Ins changes the mode and the cursor
  // shape but does not move it.
  rig.Type("x{Ins}");
  EXPECT_TRUE(RunsDry([&] { EditField(scr, text, "????????", pos, exitKey); }));
  EXPECT_EQ(rig.console.Shown().Shape(), scr.cursor.Half);
  EXPECT_EQ(rig.console.Shown().CursorCol(), kCol + 1);
}

// Four blanks in a field of four positions are shown as fill, just like an empty text. Blanks in
// front of other characters are kept, as the " a" row of EditingKeys shows.
TEST(EditField, BlankTextAsLongAsThePictureStartsEmpty) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Locate(kRow, kCol);
  std::string text = "    ";
  int pos = 1;
  Key exitKey;
  EXPECT_TRUE(RunsDry([&] { EditField(scr, text, "????", pos, exitKey); }));
  EXPECT_TRUE(TextAtIs(rig.console.Shown(), kRow, kCol, std::string(4, kFillChar)));
}

TEST(EditField, FinalTextIsPrintedOverTheWholeFieldInTheCurrentColours) {
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Color(15, 3);
  rig.mem.Locate(kRow, kCol);
  std::string text = "abcdef";
  int pos = 1;
  Key exitKey;
  // Ctrl-End at position 1 empties all six positions before xy is typed. The final print must
  // therefore pad with blanks to the full width, or fill characters would stay on the screen
  // behind the text.
  rig.Type("{CtrlEnd}xy{Enter}");
  EditField(scr, text, "??????", pos, exitKey);
  EXPECT_EQ(text, "xy");
  EXPECT_TRUE(TextAtIs(rig.mem, kRow, kCol, "xy    "));
  // All six cells are checked, so the padding blanks must have the current colours as well as the
  // two letters.
  EXPECT_TRUE(testing::AttrRunIs(rig.mem, kRow, kCol, 6, MakeAttr(15, 3)));
  EXPECT_FALSE(rig.mem.CursorVisible());
}

TEST(EditField, StartPositionAndEmptyPicture) {
  // A start position outside the field starts at 1; inside, where given.
  EXPECT_EQ(Edit("????", "abcd", "x{Enter}", 9).text, "xbcd");
  EXPECT_EQ(Edit("????", "abcd", "x{Enter}", 3).text, "abxd");
  // A picture of blanks (or none) is no field: nothing is read.
  for (const char* picture : {"", "   "}) {
    ScreenRig rig;
    Screen scr(rig.mem, rig.console);
    std::string text = "kept?";
    // Preset to something other than empty, so the test can tell that the call clears the exit key
    // even when no key was read.
    Key exitKey = "junk";
    int pos = 1;
    EditField(scr, text, picture, pos, exitKey);
    EXPECT_EQ(text, "");
    EXPECT_EQ(exitKey, "");
    // No key was queued either: a wait would run the script dry and throw instead of returning.
    EXPECT_EQ(rig.console.Waits(), 0);
  }
}

// A field shown narrower than its picture (a path of up to 80 characters
// in 6 columns here) scrolls to keep the cursor in view, writes nothing
// past its columns, and shows its start again when the edit ends.
TEST(EditField, ANarrowFieldScrollsInsideItsColumns) {
  struct Case {
    const char* text;
    const char* keys;   // before the screen is looked at
    const char* shown;  // columns kCol..kCol+5
    int cursorCol;
    const char* why;
  };
  // The view is six columns wide and moves no further than the cursor needs. After "abcdefgh" the
  // cursor is on position 9, so positions 4 to 9 show: "defgh" and one fill character. Seven times
  // Right from 1 reaches 8 and shows 3 to 8. From End, position 11, the view is 6 to 11; six times
  // Left reaches 5 and shows 5 to 10 with the cursor in the first column.
  const Case cases[] = {
      {"", "abcdefgh", "defgh\xB1", kCol + 5, "typing past the end shifts the view"},
      {"abcdefghij", "{End}", "fghij\xB1", kCol + 5, "End: the position after the text"},
      {"abcdefghij", "{End}{Home}", "abcdef", kCol, "Home: back to the start"},
      {"abcdefghij", "{Right}{Right}{Right}{Right}{Right}{Right}{Right}", "cdefgh", kCol + 5,
       "Right past the last column moves the view one place"},
      {"abcdefghij", "{End}{Left}{Left}{Left}{Left}{Left}{Left}", "efghij", kCol,
       "Left past the first column moves it back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScreenRig rig;
    Screen scr(rig.mem, rig.console);
    rig.mem.Locate(kRow, kCol);
    rig.mem.Print("      |");  // the field's 6 columns, then something beside it
    rig.mem.Locate(kRow, kCol);
    rig.Type(c.keys);
    std::string text = c.text;
    int pos = 1;
    Key exitKey;
    EXPECT_TRUE(RunsDry([&] { EditField(scr, text, std::string(80, '?'), pos, exitKey, 6); }));
    // Seven columns are compared: the bar printed beside the field must survive, which proves that
    // nothing was written past the sixth.
    EXPECT_TRUE(TextAtIs(rig.console.Shown(), kRow, kCol, std::string(c.shown) + "|"));
    EXPECT_EQ(rig.console.Shown().CursorCol(), c.cursorCol);
  }
  // The whole text comes back, the field shows its first columns.
  ScreenRig rig;
  Screen scr(rig.mem, rig.console);
  rig.mem.Locate(kRow, kCol);
  // 25 characters in six columns: the view has scrolled to the end of the path when Enter is
  // pressed, so seeing "/srv/l" afterwards proves that it was put back to the start.
  rig.Type("/srv/lcc/projects/federal{Enter}");
  std::string text;
  int pos = 1;
  Key exitKey;
  EditField(scr, text, std::string(80, '?'), pos, exitKey, 6);
  EXPECT_EQ(text, "/srv/lcc/projects/federal");
  EXPECT_TRUE(TextAtIs(rig.mem, kRow, kCol, "/srv/l"));
  EXPECT_EQ(rig.mem.Char(0, kRow, kCol + 6), ' ');
}

}  // namespace
}  // namespace vexo
