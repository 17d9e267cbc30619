// Code page 437 and Unicode, both ways.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(Cp437, CharactersTheScreensUse) {
  struct Case {
    uint8_t c;
    char32_t u;  // from the code page's published chart
  } cases[] = {
      {0xC9, 0x2554}, {0xBB, 0x2557}, {0xC8, 0x255A}, {0xBC, 0x255D}, {0xCD, 0x2550},
      {0xBA, 0x2551}, {0xDA, 0x250C}, {0xC4, 0x2500}, {0xB3, 0x2502}, {0xC1, 0x2534},
      {0xB0, 0x2591}, {0xB1, 0x2592}, {0xB2, 0x2593}, {0xDB, 0x2588}, {24, 0x2191},
      {25, 0x2193},   {0x82, 0x00E9}, {0x81, 0x00FC}, {0x9C, 0x00A3}, {0xE1, 0x00DF},
      {0xE6, 0x00B5}, {0xF8, 0x00B0}, {0xFF, 0x00A0}, {0x7F, 0x2302}, {0x01, 0x263A},
      {'A', U'A'},    {0, U' '},
  };
  // The cast to int makes a failure print the byte as a number, as a uint8_t would stream as a raw
  // character.
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.c), c.u) << int(c.c);
}

// The round trip holds only if no two bytes from 128 to 255 share a code point: 0xFF gives U+00A0,
// which must give 0xFF again.
TEST(Cp437, EveryUpperCharacterComesBackFromUnicode) {
  for (int c = 128; c < 256; ++c)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(c))), c) << c;
  EXPECT_EQ(UnicodeToCp437(U'q'), 'q');
  EXPECT_FALSE(UnicodeToCp437(0x20AC).has_value()) << "the euro sign";
  // This direction is narrower than the other: byte 0x01 becomes U+263A above, yet U+263A finds no
  // byte here.
  EXPECT_FALSE(UnicodeToCp437(0x263A).has_value()) << "the symbols of 1..31 are never typed";
  EXPECT_FALSE(UnicodeToCp437(U'\t').has_value());
}

TEST(Cp437, Utf8) {
  EXPECT_EQ(Utf8(U'A'), "A");
  EXPECT_EQ(Utf8(0xE9), "\xC3\xA9");
  EXPECT_EQ(Utf8(0x2554), "\xE2\x95\x94");
  EXPECT_EQ(Utf8(0x1F600), "\xF0\x9F\x98\x80");
  // Line ends, form feeds and tabs pass through unchanged, while printable upper bytes grow to two
  // or three.
  EXPECT_EQ(Cp437TextToUtf8("Caf\x82 \xC9\xCD\r\n\f\t"),
            "Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\r\n\f\t");
}

}  // namespace
}  // namespace vexo
