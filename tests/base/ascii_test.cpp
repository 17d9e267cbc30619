// ASCII letter case: only a..z change, whatever the locale, so a code page
// 437 byte or a part of a UTF-8 name is never altered.
#include "base/ascii.h"

#include <gtest/gtest.h>

#include <clocale>

namespace vexo {
namespace {

TEST(Ascii, OnlyAsciiLettersChangeCase) {
  std::setlocale(LC_ALL, "");  // as the terminal console does
  EXPECT_EQ(AsciiUpper("alt1.dat"), "ALT1.DAT");
  EXPECT_EQ(AsciiUpper("z{|}~`@[a"), "Z{|}~`@[A");
  const std::string high = "\xe4\xb0\xdb";  // a-umlaut in Latin-1, two box-drawing bytes
  EXPECT_EQ(AsciiUpper(high), high);
  EXPECT_TRUE(EqualIgnoringAsciiCase("Alt1.Dat", "ALT1.DAT"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xe4", "\xc4"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("ALT1", "ALT1."));
  EXPECT_TRUE(IsAsciiLetter('q'));
  EXPECT_FALSE(IsAsciiLetter('\xe4'));
  EXPECT_FALSE(IsAsciiLetter('['));
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace vexo
