// Terminal bytes to key texts, as xterm, tmux, the Linux console and rxvt
// send them.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo {
namespace {

// Decodes `bytes` as if they arrived together, then as if the terminal went
// quiet (Flush); beeps are written "!".
std::vector<std::string> Decode(const std::string& bytes, bool flush = true) {
  KeyDecoder d;
  for (char c : bytes) d.Push(static_cast<uint8_t>(c));
  if (flush) d.Flush();
  std::vector<std::string> out;
  while (auto e = d.Next()) out.push_back(e->kind == KeyDecoder::Event::kBeep ? "!" : KeyName(e->key));
  return out;
}

using V = std::vector<std::string>;

TEST(KeyDecoder, SequencesOfCommonTerminals) {
  struct Case {
    const char* bytes;
    V keys;
  } cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {"{Up}", "{Down}", "{Right}", "{Left}"}},
      {"\x1bOA\x1bOD", {"{Up}", "{Left}"}},  // application cursor mode
      {"\x1b[H\x1b[F\x1bOH\x1bOF", {"{Home}", "{End}", "{Home}", "{End}"}},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {"{Home}", "{End}", "{Home}", "{End}"}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"{Ins}", "{Del}", "{PgUp}", "{PgDn}"}},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {"{F1}", "{F2}", "{F3}", "{F4}"}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {"{F1}", "{F2}", "{F3}", "{F4}", "{F5}"}},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {"{F6}", "{F7}", "{F8}", "{F9}", "{F10}"}},
      {"\x1b[[A\x1b[[E", {"{F1}", "{F5}"}},  // the Linux console
      {"\x1b[Z", {"{ShiftTab}"}},
      {"\x1b[1;5D\x1b[1;5C\x1b[1;5F", {"{CtrlLeft}", "{CtrlRight}", "{CtrlEnd}"}},
      {"\x1b[4;5~\x1b[8^\x1bOd\x1bOc", {"{CtrlEnd}", "{CtrlEnd}", "{CtrlLeft}", "{CtrlRight}"}},
      {"\x1b[1;2A\x1b[1;3B\x1b[5;5~", {"{Up}", "{Down}", "{PgUp}"}},  // other modifiers dropped
      {"\x1b[1;2P\x1bO2Q", {"{F1}", "{F2}"}},
      {"\x1bOM\x1bOp\x1bOy\x1bOk", {"{Enter}", "0", "9", "+"}},  // keypad, application mode
      {"\x1b[99~x\x1b[5X", {"x"}},  // unknown sequences vanish
      {"\x1b[99999999999999999;5~x", {"x"}},  // a number no key has, without overflow
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, OrdinaryBytes) {
  EXPECT_EQ(Decode("\x7f\x08"), (V{"{BS}", "{BS}"})) << "Backspace whatever the terminal sends";
  EXPECT_EQ(Decode("\r\n"), (V{"{Enter}", "{Enter}"}));
  EXPECT_EQ(Decode("\tAz 9"), (V{"{Tab}", "A", "z", " ", "9"}));
  EXPECT_EQ(Decode(std::string("a\0b", 3)), (V{"a", "b"})) << "NUL is dropped";
  EXPECT_EQ(Decode("\x01\x1a"), (V{"{#1}", "{#26}"}));
}

TEST(KeyDecoder, EscAloneAndEscBeforeOtherKeys) {
  // A lone ESC waits: it may be the start of a sequence.
  EXPECT_EQ(Decode("\x1b", false), V{});
  EXPECT_EQ(Decode("\x1b"), V{"{Esc}"});
  EXPECT_EQ(Decode("\x1b[", false), V{});
  EXPECT_EQ(Decode("\x1b[1;5", false), V{});
  // When the terminal goes quiet, a cut sequence is Esc and what followed.
  EXPECT_EQ(Decode("\x1b["), (V{"{Esc}", "["}));
  EXPECT_EQ(Decode("\x1bx"), (V{"{Esc}", "x"})) << "Alt-x";
  EXPECT_EQ(Decode("\x1b\x1b"), (V{"{Esc}", "{Esc}"}));
  EXPECT_EQ(Decode("\x1b\x1b[A"), (V{"{Esc}", "{Up}"}));
  EXPECT_EQ(Decode("\x1b[\x01"), (V{"{Esc}", "[", "{#1}"})) << "a control byte is no sequence";
}

TEST(KeyDecoder, Utf8BecomesCodePage437OrABeep) {
  EXPECT_EQ(Decode("\xc3\xa9\xc3\xbc\xc3\x87"), (V{"{#130}", "{#129}", "{#128}"})) << "é ü Ç";
  EXPECT_EQ(Decode("\xc3\x9f\xc2\xb0"), (V{"{#225}", "{#248}"})) << "ß °";
  EXPECT_EQ(Decode("\xe2\x82\xac"), V{"!"}) << "€ has no code page 437 character";
  EXPECT_EQ(Decode("\xf0\x9f\x98\x80"), V{"!"}) << "an emoji";
  EXPECT_EQ(Decode("\xc3", false), V{}) << "half a character waits";
  EXPECT_EQ(Decode("\xc3"), V{"!"});
  EXPECT_EQ(Decode("\xc3x"), (V{"!", "x"}));
  EXPECT_EQ(Decode("\xff\x80"), (V{"!", "!"})) << "bytes that are not UTF-8";
  EXPECT_EQ(Decode("\xe2\x86\x91"), V{"!"}) << "the arrow symbol is never a typed key";
}

TEST(KeyDecoder, BytesArrivingOneByOneGiveTheSameKeys) {
  const std::string bytes = "\x1b[1;5Da\xc3\xa9\x1b[21~\x7f";
  KeyDecoder d;
  V keys;
  for (char c : bytes) {
    d.Push(static_cast<uint8_t>(c));
    while (auto e = d.Next()) keys.push_back(KeyName(e->key));
  }
  EXPECT_FALSE(d.Waiting());
  EXPECT_EQ(keys, (V{"{CtrlLeft}", "a", "{#130}", "{F10}", "{BS}"}));
}

}  // namespace
}  // namespace vexo
