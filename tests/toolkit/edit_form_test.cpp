// EditForm and FormatFixed: numeric reformatting, the check
// types at leave and at the end, group markers, messages on the message row
// and their restore, field steps, Up/Down by screen geometry, exit codes.
#include "toolkit/edit_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/run_error.h"
#include "common/screen_test_helpers.h"

namespace vexo {
namespace {

using testing::AttrRunIs;
using testing::RunsDry;
using testing::ScreenRig;
using testing::TextAtIs;

// One row for FormatFixed. A text that fits is intDigits + 1 + decDigits wide, 6 for 3 and 2,
// filled with blanks on the left. Status is 0 for a result with a fraction, 1 when the value is
// too large and 2 when it is too small; in the last two cases the text comes back empty.
struct FixedCase {
  double value;
  int intDigits, decDigits;
  const char* text;
  int status;  // the caller passes 7, so 7 means "left as set"
  const char* why;
};

TEST(FormatFixed, TableOfCases) {
  // The value is rounded as floor(v * 10^decDigits + .5) / 10^decDigits, and the limits apply to
  // the rounded value: 999.994 gives floor(99999.9) = 99999 and fits, 999.995 gives 100000 and
  // does not. A minus sign uses up one integer position, so three positions reach from -99.99 to
  // 999.99. Whether a number is whole is also decided after rounding, which is why 0.5 without
  // decimals leaves the status alone.
  const FixedCase cases[] = {
      {5.5, 3, 2, "  5.50", 0, "two blanks, 5.50"},
      {-0.254, 3, 2, " -0.25", 0, "floor(-25.4 + .5) = -25: one blank, -0.25"},
      {0, 3, 2, "  0.00", 7, "zero is whole: status left"},
      {7, 3, 2, "  7.00", 7, "whole value"},
      {1234, 3, 2, "", 1, "above 999.99"},
      {-99.99, 3, 2, "-99.99", 0, "the sign takes the third position"},
      {-100, 3, 2, "", 2, "below -99.99"},
      {999.994, 3, 2, "999.99", 0, "rounds down to the largest value"},
      {999.995, 3, 2, "", 1, "floor(99999.5 + .5) / 100 = 1000"},
      {0.5, 1, 0, "1.", 7, "no decimals: floor(.5 + .5) = 1, the point stays"},
      {-0.004, 2, 2, " 0.00", 7, "rounds to zero, not to minus zero"},
      {0.05, 1, 1, "0.1", 0, "floor(.5 + .5) / 10"},
      {12345678, 8, 0, "12345680.", 7, "a single keeps 7 digits; no exponent form"},
      {0.125, 2, 3, " 0.125", 0, "fraction exactly as many digits as decimals"},
      {3.14159, 2, 1, " 3.1", 0, "fraction cut to one decimal after rounding"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.why);
    // FormatFixed rounds its argument in place, so it needs a variable; the table is const.
    double v = c.value;
    std::string text = "junk";
    // None of the results sets 7, so finding it afterwards means that the call did not touch the
    // status.
    int status = 7;
    FormatFixed(v, text, c.intDigits, c.decDigits, status);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(status, c.status);
  }
  double v = -0.254;
  std::string t;
  int s = 0;
  FormatFixed(v, t, 3, 2, s);
  EXPECT_DOUBLE_EQ(v, -0.25);  // rounded in place
}

// A form on a headless console, fields added one by one.
struct FormRig {
  // Entry 0 of both tables is a placeholder, because fields are numbered from 1. fields[0] is
  // still read: its GroupMarker switches the group checks on.
  FormRig() : scr(rig.mem, rig.console) {
    fields.resize(1);
    values.resize(1);
    scr.roles = kColorSet;
  }
  // Appends to both tables together, since Run derives one field count for the two. With the
  // defaults the field has no limits and accepts an empty value, so tests about moving around are
  // not stopped by a check. Returns the number of the new field.
  int Add(int row, int col, std::string picture, CheckType check = CheckType::RangeIfGiven, std::string min = "",
          std::string max = "", std::string value = "", int marker = 0) {
    FormField f;
    f.Row = row;
    f.Col = col;
    f.Picture = std::move(picture);
    f.Check = check;
    f.Minimum = std::move(min);
    f.Maximum = std::move(max);
    f.GroupMarker = marker;
    fields.push_back(f);
    values.push_back(std::move(value));
    return static_cast<int>(fields.size()) - 1;
  }
  // Returns only if the keys end the form. When they run out first, an exception passes through
  // and exit keeps its old value; tests that expect this wrap the call in RunsDry or catch
  // ScriptRanDry.
  void Run(const std::string& keys, int messageRow = 24) {
    rig.Type(keys);
    rig.mem.Color(15, 3);  // fields on the highlight background
    exit = EditForm(scr, static_cast<int>(fields.size()) - 1, values, fields, current, pos,
                    exitKey, messageRow);
  }
  FormExit Code() const { return exit; }

  // Must be declared before scr: members are constructed in this order, and scr is built from
  // rig.mem and rig.console.
  ScreenRig rig;
  Screen scr;
  std::vector<FormField> fields;
  std::vector<std::string> values;
  // Not the number of a field; a form started with 0 begins on the first active one, as ExitCodes
  // shows.
  int current = 0;
  int pos = 1;
  Key exitKey;
  // Already PgDn before any run, so Code() says something about the form only after Run has
  // returned.
  FormExit exit = FormExit::PgDn;
};

TEST(EditForm, NumericFieldsAreReformatted) {
  struct NumCase {
    const char* value;
    const char* keys;
    const char* shown;
    int beeps;
    const char* why;
  };
  // The value is rounded before its size is judged: -99.999 becomes floor(-9999.9 + .5) / 100 =
  // -100, which is below -99.99, so the field is set to zeros with a beep. Each reformatted value
  // lies within -1000 to 1000, so the beeps counted here come from the reformatting and not from
  // the range check.
  const NumCase cases[] = {
      {"1234", "{PgDn}", "000.00", 1, "too large for 3 integer positions: zeros"},
      {"-99.999", "{PgDn}", "000.00", 1, "a negative value has 2 digit positions: zeros"},
      {"-99.99", "{PgDn}", "-99.99", 0, "fills all six positions"},
      {"7", "{PgDn}", "  7.00", 0, "two blanks, 7.00"},
      {"", "5.5{PgDn}", "  5.50", 0, "typed under six # positions"},
      {"", "{PgDn}", "  0.00", 0, "an empty numeric field reads as 0"},
      {"  5.50", "{CtrlEnd}-.254{Enter}", " -0.25", 0, "Enter leaves the field, PgDn ends"},
  };
  for (const NumCase& c : cases) {
    SCOPED_TRACE(c.why);
    FormRig f;
    f.Add(5, 10, "###.##", CheckType::RangeIfGiven, "-1000", "1000", c.value);
    std::string keys = c.keys;
    // Enter steps to the next field, which in a form of one field is the same one again; the form
    // goes on and needs a PgDn to end.
    if (keys.find("{Enter}") != std::string::npos) keys += "{PgDn}";
    f.Run(keys);
    EXPECT_EQ(f.values[1], c.shown);
    EXPECT_TRUE(TextAtIs(f.rig.mem, 5, 10, c.shown));
    EXPECT_EQ(f.rig.console.Beeps(), c.beeps);
    EXPECT_EQ(f.Code(), FormExit::PgDn);
  }
}

// What was on the screen under the field must not show through. The empty value appears as fill
// while it is edited; it turns into a zero when the field is left.
TEST(EditForm, NumericFieldIsBlankedBeforeEditing) {
  FormRig f;
  f.Add(5, 10, "#.#", CheckType::RangeIfGiven, "", "", "");
  f.rig.mem.Locate(5, 10);
  f.rig.mem.Print("xyz");
  EXPECT_TRUE(RunsDry([&] { f.Run(""); }));
  // The three '#' positions show fill over the blanked cells.
  EXPECT_TRUE(TextAtIs(f.rig.console.Shown(), 5, 10, std::string(3, kFillChar)));
}

TEST(EditForm, TheFirstCharacterTypedReplacesANumber) {
  // A number or a duration shown in its field is typed over whole; a text,
  // or any other first key, edits what is there.
  struct Case {
    const char* picture;
    CheckType check;
    const char* value;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"##.##", CheckType::Range, " 0.00", "3", " 3.00"},            // not 30.00
      {"##.##", CheckType::Range, " 7.50", "12.5", "12.50"},
      {"##.##", CheckType::Range, " 7.50", "{Right}9", " 9.50"},  // moved first: in place
      {"??????????", CheckType::Range, "2000", "800", "800"},          // not 8000
      {"??????", CheckType::RangeIfGiven, "20/7", "25", "25"},
      {"??????", CheckType::RangeIfGiven, "20/7", "{End}1", "20/71"},
      {"??????????", CheckType::Required, "Roof", "W", "Woof"},          // a name: in place
      {"??????????", CheckType::RangeIfGiven, "two parts", "X", "Xwo parts"},  // a comment
      {"##.##", CheckType::Range, " 7.50", "x", " 7.50"},            // refused: nothing lost
      {"##.##", CheckType::Range, " 7.50", "x3", " 3.00"},  // refused, then still the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " + " + c.keys);
    FormRig f;
    f.Add(5, 10, c.picture, c.check, "0", "99999", c.value);
    f.Run(std::string(c.keys) + "{PgDn}");
    EXPECT_EQ(f.values[1], c.result);
  }
}

struct CheckCase {
  int type;  // the code a screen file writes
  const char* min;
  const char* max;
  const char* value;
  bool passes;
};

TEST(EditForm, CheckTypesAtLeaveAndEnd) {
  // Types 0 and 3 are numeric ranges that differ on an empty value: 0 lets it pass, 3 counts it as
  // zero, so it passes 0 to 5 and fails 1 to 5. Type 1 wants any entry. Type 2 compares as text,
  // which lets "Cz" lie between B and D. Type 4 accepts an empty value or one of the characters
  // listed in min, and upper and lower case differ.
  const CheckCase cases[] = {
      {0, "1", "10", "", true},     {0, "1", "10", "5", true},    {0, "1", "10", "11", false},
      {0, "1", "10", "abc", false}, {0, "1", "10", "0.5", false}, {1, "", "", "", false},
      {1, "", "", "x", true},       {2, "B", "D", "C", true},     {2, "B", "D", "Cz", true},
      {2, "B", "D", "A", false},    {2, "B", "D", "E", false},    {2, "B", "D", "", false},
      {3, "0", "5", "", true},      {3, "1", "5", "", false},     {3, "0", "5", "6", false},
      {4, "YN", "", "Y", true},     {4, "YN", "", "N", true},     {4, "YN", "", "", true},
      {4, "YN", "", "X", false},    {4, "YN", "", "y", false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " [" + c.min + ", " + c.max + "] value \"" +
                 c.value + "\"");
    FormRig f;
    // The result of CheckTypeFromCode is dereferenced without a test, so the table may hold only
    // codes it knows.
    f.Add(5, 10, "??????", *CheckTypeFromCode(c.type), c.min, c.max, c.value);
    bool dry = false;
    try {
      // A refused PgDn does not return: the form waits for another key, finds the script empty and
      // throws.
      f.Run("{PgDn}");
    } catch (const ScriptRanDry&) {
      dry = true;  // refused: the user is kept in the field
    }
    EXPECT_EQ(!dry, c.passes);
    EXPECT_EQ(f.rig.console.Beeps(), c.passes ? 0 : 1);
  }
}

TEST(EditForm, LeaveMessagesOnTheMessageRow) {
  struct MsgCase {
    int type;
    const char* min;
    const char* max;
    const char* typed;
    const char* message;
    int col;
  };
  // Range messages start at column 10, the others are centred. Halves go to the even number when
  // the column is computed, so 30.5 becomes 30 while 33.5 becomes 34.
  const MsgCase cases[] = {
      {0, "1", "10", "50", "minimum response: 1       Maximum response: 10", 10},
      {3, "-5", "5", "9", "minimum response: -5       Maximum response: 5", 10},
      {1, "", "", "", "Entry required here", 30},  // (80-19)/2 = 30.5 -> 30
      {2, "B", "D", "A", "Invalid entry", 34},     // (80-13)/2 = 33.5 -> 34
      {4, "YN", "", "Q", "Invalid entry", 34},
  };
  for (const MsgCase& c : cases) {
    SCOPED_TRACE(c.message);
    FormRig f;
    f.Add(5, 10, "??", *CheckTypeFromCode(c.type), c.min, c.max);
    f.rig.mem.Color(15, 1);
    f.rig.mem.Locate(24, 1);
    f.rig.mem.Print("old status line text");
    EXPECT_TRUE(RunsDry([&] { f.Run(std::string(c.typed) + "{Tab}"); }));
    const DisplayMemory& shown = f.rig.console.Shown();
    EXPECT_TRUE(TextAtIs(shown, 24, c.col, c.message));
    // The old text covers columns 1 to 20, so a message starting at column 30 or 34 would not
    // overwrite it. This check shows that the row is cleared first.
    EXPECT_TRUE(TextAtIs(shown, 24, 1, std::string(static_cast<size_t>(c.col - 1), ' ')));
    EXPECT_EQ(f.rig.console.Beeps(), 1);
    // Back in the field, from its first position.
    EXPECT_EQ(shown.CursorRow(), 5);
    EXPECT_EQ(shown.CursorCol(), 10);
  }
}

TEST(EditForm, MessageRowIsRestoredInNormalColoursOnTheNextLeave) {
  FormRig f;
  f.Add(5, 10, "99", CheckType::RangeIfGiven, "1", "10");
  f.Add(7, 10, "99");
  f.rig.mem.Color(15, 1);
  f.rig.mem.Locate(24, 1);
  f.rig.mem.Print("old status line text");
  // 50 is outside 1 to 10, so the first Tab puts up the message and returns to position 1, where
  // Ctrl-End empties the field. The second Tab leaves with 5, and that is when the old row must
  // come back; PgDn is then pressed in field 2.
  f.Run("50{Tab}{CtrlEnd}5{Tab}{PgDn}");
  EXPECT_EQ(f.Code(), FormExit::PgDn);
  EXPECT_EQ(f.values[1], "5");
  EXPECT_TRUE(TextAtIs(f.rig.mem, 24, 1, "old status line text"));
  // Run set 15 on 3 for the fields, so a restore in the current colours would fail here. All 80
  // columns are checked, not just those with text.
  EXPECT_TRUE(AttrRunIs(f.rig.mem, 24, 1, 80, MakeAttr(15, 1)));
  EXPECT_EQ(f.current, 2);
  // Editing went on in the field colours.
  EXPECT_EQ(f.rig.mem.CurrentAttr(), MakeAttr(15, 3));
}

TEST(EditForm, MessageRowZeroOnlyBeeps) {
  FormRig f;
  f.Add(5, 10, "99", CheckType::Required);
  f.rig.mem.Locate(24, 1);
  f.rig.mem.Print("untouched");
  // The first Tab is refused with a beep, the second is accepted with 7 in the field and wraps
  // round to it, since there is no other.
  f.Run("{Tab}7{Tab}{PgDn}", /*messageRow=*/0);
  EXPECT_EQ(f.values[1], "7");
  EXPECT_EQ(f.rig.console.Beeps(), 1);
  EXPECT_TRUE(TextAtIs(f.rig.mem, 24, 1, "untouched"));
}

TEST(EditForm, ExitCodes) {
  struct ExitCase {
    const char* key;
    FormExit code;
  };
  const ExitCase cases[] = {{"{PgDn}", FormExit::PgDn}, {"{Esc}", FormExit::EscOrPgUp},
                            {"{PgUp}", FormExit::EscOrPgUp}, {"{F1}", FormExit::F1},
                            {"{F2}", FormExit::F2}, {"{F10}", FormExit::F10},
                            {"{F9}", FormExit::F9}};
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.key);
    FormRig f;
    f.Add(5, 10, "???");
    f.Add(6, 10, "???");
    f.Run(std::string("ab") + c.key);
    EXPECT_EQ(f.Code(), c.code);
    EXPECT_EQ(f.exitKey, ParseKeyScript(c.key).front());
    EXPECT_EQ(f.current, 1);
    // F9 drops the edit of the field, Esc every edit of the form.
    const bool dropped = c.code == FormExit::F9 || std::string(c.key) == "{Esc}";
    EXPECT_EQ(f.values[1], dropped ? "" : "ab");
  }
}

TEST(EditForm, EscPutsBackEveryValueTheFormWasGiven) {
  FormRig f;
  f.Add(5, 10, "???", CheckType::Required);
  f.Add(6, 10, "???");
  f.values[1] = "one";
  f.values[2] = "two";
  // The second field retyped, then the first emptied: it is required, and
  // Esc leaves without its check.
  f.Run("{Tab}{CtrlY}x{ShiftTab}{CtrlY}{Esc}");
  EXPECT_EQ(f.Code(), FormExit::EscOrPgUp);
  EXPECT_EQ(f.values[1], "one");
  EXPECT_EQ(f.values[2], "two");
  EXPECT_EQ(f.rig.console.Beeps(), 0);
}

TEST(EditForm, F9DropsTheCurrentEdit) {
  FormRig f;
  f.Add(5, 10, "?????", CheckType::RangeIfGiven, "", "", "old");
  // Both the deletion and the typing are undone, so the stored value must not change while the
  // edit is still going on.
  f.Run("{CtrlEnd}new{F9}");
  EXPECT_EQ(f.Code(), FormExit::F9);
  EXPECT_EQ(f.values[1], "old");
}

TEST(EditForm, EscLeavesWithInvalidFieldsButTheLeaveCheckComesFirst) {
  {
    FormRig f;
    f.Add(5, 10, "???");
    f.Add(6, 10, "???", CheckType::Required);  // required and empty
    // Field 1 is left with a valid value, and Esc does not run the final check, so the empty
    // required field 2 causes no beep.
    f.Run("{Esc}");
    EXPECT_EQ(f.Code(), FormExit::EscOrPgUp);
    EXPECT_EQ(f.rig.console.Beeps(), 0);
  }
  {
    FormRig f;
    f.Add(5, 10, "???", CheckType::Required);  // the field being left is required
    // The first PgUp is refused by the leave check of field 1 itself. With an a in the field the
    // second one gets through.
    f.Run("{PgUp}a{PgUp}");
    EXPECT_EQ(f.Code(), FormExit::EscOrPgUp);
    EXPECT_EQ(f.values[1], "a");
    EXPECT_EQ(f.rig.console.Beeps(), 1);
  }
}

TEST(EditForm, FinalCheckFailureMovesToTheFieldWithTheRangeMessage) {
  FormRig f;
  f.Add(5, 10, "???");
  f.Add(6, 10, "???", CheckType::Required);  // required, empty: the leave check never saw it
  f.rig.mem.Color(15, 1);
  EXPECT_TRUE(RunsDry([&] { f.Run("{PgDn}"); }));
  const DisplayMemory& shown = f.rig.console.Shown();
  // Whatever the type, the final check shows the range message at column 10.
  EXPECT_TRUE(TextAtIs(shown, 24, 10, "minimum response:        Maximum response: "));
  EXPECT_EQ(shown.CursorRow(), 6);

  FormRig g;
  g.Add(5, 10, "???");
  g.Add(6, 10, "???", CheckType::Required);
  // The x is typed without any Tab and lands in field 2, because the failed final check has
  // already moved the edit there. F1 then finds the field filled and leaves.
  g.Run("{PgDn}x{F1}");
  EXPECT_EQ(g.Code(), FormExit::F1);
  EXPECT_EQ(g.values[2], "x");
  EXPECT_EQ(g.current, 2);
}

TEST(EditForm, GroupMarkersExemptGroupsLedByZero) {
  struct GroupCase {
    int groups;  // fields[0].GroupMarker
    const char* lead1;
    const char* value2;
    const char* lead3;
    const char* value4;
    int failsAt;  // 0 = the form is left with ""
    const char* why;
  };
  // A field with a marker leads the fields after it up to the next marker, here 1 leads 2 and 3
  // leads 4. A leader of 0 exempts its group: in the first row the 99 in field 2 lies outside 1 to
  // 10 but is passed over. The check stops at the first failure, so a row names one field even
  // where a later value is out of range too.
  const GroupCase cases[] = {
      {1, "0", "99", "1", "5", 0, "column led by 0 is not checked though 99 is out of range"},
      {1, "0", "99", "1", "50", 4, "column led by 1 is checked"},
      {1, "2", "99", "0", "50", 2, "the first column is checked, the second is not"},
      {0, "0", "99", "1", "5", 2, "without group checks every field is checked"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.why);
    FormRig f;
    f.fields[0].GroupMarker = c.groups;
    f.Add(5, 10, "??", CheckType::RangeIfGiven, "0", "99", c.lead1, 1);
    // PgDn is pressed in field 1, whose value is within 0 to 99, so the leave check passes and the
    // outcome depends on the final check alone.
    f.Add(6, 10, "??", CheckType::RangeIfGiven, "1", "10", c.value2);
    f.Add(5, 20, "??", CheckType::RangeIfGiven, "0", "99", c.lead3, 2);
    f.Add(6, 20, "??", CheckType::RangeIfGiven, "1", "10", c.value4);
    if (c.failsAt == 0) {
      f.Run("{PgDn}");
      EXPECT_EQ(f.Code(), FormExit::PgDn);
    } else {
      EXPECT_TRUE(RunsDry([&] { f.Run("{PgDn}"); }));
      EXPECT_EQ(f.rig.console.Shown().CursorRow(), f.fields[c.failsAt].Row);
      EXPECT_EQ(f.rig.console.Shown().CursorCol(), f.fields[c.failsAt].Col);
    }
  }
}

TEST(EditForm, FieldsBeforeTheFirstLeaderAreNotCheckedAtTheFirstFinalCheck) {
  FormRig f;
  // Turns the group checks on. With 0 here every field would be checked, and the empty required
  // field 1 would hold the user in the form.
  f.fields[0].GroupMarker = 1;
  f.Add(5, 10, "??", CheckType::Required);  // required and empty, before any leader
  f.Add(6, 10, "??", CheckType::RangeIfGiven, "0", "9", "1", 1);
  f.current = 2;  // so field 1 never meets its leave check
  f.Run("{PgDn}");
  EXPECT_EQ(f.Code(), FormExit::PgDn);
}

TEST(EditForm, FieldStepsWrapAndSkipInactiveFields) {
  FormRig f;
  f.Add(5, 10, "???");  // 1
  f.Add(0, 0, "???");   // 2: not on the screen
  f.Add(6, 10, "");     // 3: no picture
  f.Add(7, 10, "???");  // 4
  // Each letter marks the field a step landed on. C replaces A instead of following it because a
  // field is entered at its first position.
  f.Run("{Tab}A{Enter}B{ShiftTab}C{PgDn}");
  // Tab 1 -> 4 (A); Enter wraps 4 -> 1 (B); Shift-Tab wraps 1 -> 4 (C over A).
  EXPECT_EQ(f.values[1], "B");
  EXPECT_EQ(f.values[2], "");
  EXPECT_EQ(f.values[3], "");
  EXPECT_EQ(f.values[4], "C");
  EXPECT_EQ(f.current, 4);
}

// The search goes row by row in the direction of the key and stops at the first row that holds a
// field. There a field starting within the columns of the current one wins, otherwise the one
// whose first column is nearest, and on a tie the one found first. If no row is left, the cursor
// stays in its field.
TEST(EditForm, UpAndDownFollowTheScreenGeometry) {
  // row 5:  f1 col 10 (10..14)        f2 col 30 (30..34)
  // row 7:    f3 col 12 (12..14)    f4 col 28 (28..30)
  // row 9:                                    f5 col 40 (40..42)
  // row 11:                               f6 col 35        f7 col 45
  struct MoveCase {
    int start;
    const char* keys;
    int lands;
    const char* why;
  };
  const MoveCase cases[] = {
      {1, "{Down}", 3, "f3 starts within f1's columns: taken at once"},
      {2, "{Down}", 4, "nearest column: |28-30| = 2 beats |12-30| = 18"},
      {4, "{Down}", 5, "row 8 is empty, row 9 has f5"},
      {5, "{Down}", 6, "a tie |35-40| = |45-40|: the first found"},
      {6, "{Down}", 6, "the bottom row stays"},
      {1, "{Up}", 1, "the top row stays"},
      {3, "{Up}", 1, "|10-12| = 2 beats |30-12| = 18"},
      {7, "{Up}{Up}", 4, "45 -> f5 (only field), then |28-40| = 12 beats |12-40| = 28"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.why);
    FormRig f;
    f.Add(5, 10, "?????");
    f.Add(5, 30, "?????");
    f.Add(7, 12, "???");
    f.Add(7, 28, "???");
    f.Add(9, 40, "???");
    f.Add(11, 35, "???");
    f.Add(11, 45, "???");
    f.current = c.start;
    f.Run(std::string(c.keys) + "Z{PgDn}");
    // The other six fields must still be empty, so the Z shows that the keys led to this field and
    // no other.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.values[k], k == c.lands ? "Z" : "") << "field " << k;
    EXPECT_EQ(f.current, c.lands);
  }
}

TEST(EditForm, StartsOnTheGivenFieldAndPosition) {
  FormRig f;
  f.Add(5, 10, "????", CheckType::RangeIfGiven, "", "", "abcd");
  f.Add(6, 10, "????", CheckType::RangeIfGiven, "", "", "wxyz");
  f.current = 2;
  f.pos = 3;
  // The third position is overtyped with Q. These values are texts, so the first character typed
  // does not replace the whole of them.
  f.Run("Q{PgDn}");
  EXPECT_EQ(f.values[2], "wxQz");
  EXPECT_EQ(f.values[1], "abcd");
}

TEST(EditForm, NoActiveFieldLeavesAtOnce) {
  FormRig f;
  f.Add(0, 0, "???");
  // Row 0 makes the only field inactive. The script is empty, so a single wait for a key would
  // throw instead of returning.
  f.Run("");
  EXPECT_EQ(f.Code(), FormExit::PgDn);
  EXPECT_EQ(f.rig.console.Waits(), 0);
}

TEST(EditForm, TablesSmallerThanTheCountAreARunError) {
  FormRig f;
  f.Add(5, 10, "???");
  int current = 0, pos = 1;
  Key k;
  // Called directly, because Run takes the count from the table itself and the two could not
  // disagree. Three fields need entries 0 to 3, and these tables have just 0 and 1.
  EXPECT_THROW(EditForm(f.scr, 3, f.values, f.fields, current, pos, k, 24), RunError);
}

}  // namespace
}  // namespace vexo
