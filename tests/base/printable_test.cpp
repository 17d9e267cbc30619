// PrintableText: what a message may show of a file's or an argument's
// bytes. Every expected text is written out by hand from the rule.
#include "base/printable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vexo {
namespace {

TEST(PrintableText, ControlBytesBecomeTheirHexText) {
  struct Case {
    std::string text, shown;
    const char* why;
  };
  const Case cases[] = {
      {"HOUSE.dat", "HOUSE.dat", "plain text as it is"},
      {"", "", "nothing"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "a window title sequence"},
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H", "clear screen, home"},
      {std::string("a\0b", 3), "a\\x00b", "NUL"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a", "tab and line ends too: one line"},
      {"\x7f", "\\x7f", "DEL"},
      {"caf\xc3\xa9 \xe2\x86\x91 \xf0\x9f\x8f\xa0", "caf\xc3\xa9 \xe2\x86\x91 \xf0\x9f\x8f\xa0",
       "UTF-8 of 2, 3 and 4 bytes kept"},
      {"\xc2\x9b[31m", "\\xc2\\x9b[31m", "C1 CSI in UTF-8 (U+009B)"},
      {"\x9b[31m", "\\x9b[31m", "a lone C1 byte (8-bit CSI)"},
      {"\x82t\xe9", "\\x82t\\xe9", "code page 437 bytes that are no UTF-8"},
      {"\xc3", "\\xc3", "a cut UTF-8 character"},
      {"\xc0\xaf", "\\xc0\\xaf", "an overlong form"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "a surrogate"},
      {"\\x1b", "\\x1b", "already escaped text is left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(PrintableText(c.text), c.shown);
  }
}

// Whatever the bytes, what comes out holds no byte below 32, no 127, and
// no C1 control, and a second pass changes nothing.
TEST(PrintableText, NoControlByteSurvivesAnyInput) {
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    std::string s(rng() % 12, '\0');
    for (char& ch : s) ch = static_cast<char>(rng());
    const std::string shown = PrintableText(s);
    SCOPED_TRACE(shown);
    for (size_t i = 0; i < shown.size(); ++i) {
      const auto c = static_cast<unsigned char>(shown[i]);
      ASSERT_TRUE(c >= 32 && c != 127);
      if (c == 0xC2 && i + 1 < shown.size()) {
        ASSERT_GT(static_cast<unsigned char>(shown[i + 1]), 0x9F);
      }
    }
    ASSERT_EQ(PrintableText(shown), shown);
  }
}

}  // namespace
}  // namespace vexo
