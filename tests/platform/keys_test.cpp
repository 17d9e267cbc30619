// Key texts, key scripts and the headless console that plays them.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless_console.h"

namespace vexo {
namespace {

// In the table, Key{'\0', 15} is two characters, a zero and the scan code, while Key(1, '\0') is a
// single zero character: {#0} is an ordinary character and not the start of an extended key.
TEST(KeyScript, NamesBecomeTheSystemsKeyTexts) {
  struct Case {
    const char* script;
    Key key;  // one character, or 0 + the scan code of the old keyboard
  } cases[] = {
      {"{Enter}", "\r"},       {"{Esc}", "\x1b"},        {"{Tab}", "\t"},
      {"{BS}", "\b"},          {"{backspace}", "\b"},    {"{Space}", " "},
      {"{ShiftTab}", Key{'\0', 15}}, {"{F1}", Key{'\0', 59}}, {"{F10}", Key{'\0', 68}},
      {"{Home}", Key{'\0', 71}}, {"{Up}", Key{'\0', 72}},  {"{PgUp}", Key{'\0', 73}},
      {"{Left}", Key{'\0', 75}}, {"{Right}", Key{'\0', 77}}, {"{End}", Key{'\0', 79}},
      {"{Down}", Key{'\0', 80}}, {"{PgDn}", Key{'\0', 81}}, {"{Ins}", Key{'\0', 82}},
      {"{Del}", Key{'\0', 83}},  {"{ctrlleft}", Key{'\0', 115}},
      {"{CtrlRight}", Key{'\0', 116}}, {"{CtrlEnd}", Key{'\0', 117}},
      {"{#130}", "\x82"},      {"{#0}", Key(1, '\0')},   {"{{", "{"},
      {"}", "}"},
  };
  for (const Case& c : cases) {
    std::vector<Key> keys = ParseKeyScript(c.script);
    // Stops the test on a wrong count, since keys[0] of an empty result would be undefined.
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0], c.key) << c.script;
  }
  // Outside braces each character is a key of its own. F2 is 60, one above the 59 of F1.
  EXPECT_EQ(ParseKeyScript("ab{F2}c"), (std::vector<Key>{"a", "b", ExtendedKey(60), "c"}));
  EXPECT_TRUE(ParseKeyScript("").empty());
}

TEST(KeyScript, MistakesInAScriptAreReported) {
  // In turn: an unknown name, two braces left open, a number too large for one byte, and an empty
  // name.
  for (const char* bad : {"{F11}", "{Enter", "abc{", "{#256}", "{}"})
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
}

TEST(KeyName, NamesReadBackAsTheScriptWouldWriteThem) {
  // These are the spellings KeyName gives back. The script also reads others, such as {backspace}
  // for {BS}, which would not survive the round trip.
  for (const char* name : {"{Enter}", "{Esc}", "{Tab}", "{BS}", "{ShiftTab}", "{F1}", "{F9}",
                           "{Home}", "{PgDn}", "{Del}", "{CtrlLeft}", "{CtrlEnd}", "{#130}",
                           "{#1}"})
    EXPECT_EQ(KeyName(ParseKeyScript(name).at(0)), name);
  EXPECT_EQ(KeyName("a"), "a");
  EXPECT_EQ(KeyName(" "), " ");
  EXPECT_EQ(KeyName(""), "{none}");
  EXPECT_EQ(KeyName(ExtendedKey(99)), "{Scan 99}");
  EXPECT_EQ(ScanCode("a"), 0);
  // -1 marks an extended key, because 0 is the code of a real character, {#0}.
  EXPECT_EQ(CharCode(ExtendedKey(59)), -1);
}

TEST(HeadlessConsole, ScriptedKeysWaitForAWaitTypeAheadComesFirst) {
  HeadlessConsole con;
  DisplayMemory screen;
  con.Type("ab");
  con.TypeAhead("x{F1}");
  // Emptying the type-ahead buffer takes only what was typed ahead.
  EXPECT_EQ(con.PollKey(), "x");
  EXPECT_EQ(con.PollKey(), ExtendedKey(Scan::F1));
  // The scripted "ab" is still queued, yet a poll does not see it.
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_EQ(con.KeysLeft(), 2u);
  con.TypeAhead("y");
  EXPECT_EQ(con.WaitKey(screen), "y");
  EXPECT_EQ(con.WaitKey(screen), "a");
  EXPECT_EQ(con.WaitKey(screen), "b");
  // Only the three WaitKey calls count, not the three polls before them.
  EXPECT_EQ(con.Waits(), 3);
  EXPECT_EQ(con.KeysLeft(), 0u);
}

TEST(HeadlessConsole, ARunDryScriptFailsWithTheScreen) {
  HeadlessConsole con;
  DisplayMemory screen;
  screen.Locate(3, 5);
  screen.Print("Hello");
  // These four bytes appear in the failure text as +, -, # and |, so box and shade characters stay
  // readable in a plain log.
  screen.Put(0, 5, 1, 0xC9, 0x07);
  screen.Put(0, 5, 2, 0xCD, 0x07);
  screen.Put(0, 5, 3, 0xB1, 0x07);
  screen.Put(0, 5, 4, 0xBA, 0x07);
  try {
    // Nothing was typed, so the wait throws instead of blocking.
    con.WaitKey(screen);
    FAIL() << "no ScriptRanDry";
  } catch (const ScriptRanDry& e) {
    EXPECT_NE(e.Screen().find(" 3|    Hello"), std::string::npos) << e.Screen();
    EXPECT_NE(e.Screen().find(" 5|+-#|"), std::string::npos) << e.Screen();
    EXPECT_NE(e.Message().find("ran dry"), std::string::npos);
  }
  EXPECT_EQ(con.Shown().RowText(0, 3).substr(4, 5), "Hello") << "the screen was presented";
}

TEST(HeadlessConsole, ShownIsTheScreenAtTheLatestPresent) {
  HeadlessConsole con(false);
  EXPECT_FALSE(con.HasColors());
  DisplayMemory screen;
  screen.Locate(1, 1);
  screen.Print("one");
  con.Present(screen);
  // Clearing the screen after Present must not reach what Shown returns.
  screen.Cls();
  EXPECT_EQ(con.Shown().RowText(0, 1).substr(0, 3), "one");
  con.Beep();
  con.Beep();
  EXPECT_EQ(con.Beeps(), 2);
}

}  // namespace
}  // namespace vexo
