// The number scanner: where a number ends, how a field text is taken as a
// number, and values that agree with strtod (which rounds correctly) on
// either path of the scanner.
#include "base/number_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "base/text_items.h"
#include "common/number_oracle.h"

namespace vexo {
namespace {

TEST(ScanNumber, WhereTheNumberEnds) {
  struct Case {
    const char* text;
    bool found;
    size_t length;
    double value;
  };
  const Case cases[] = {
      {"12.5xyz", true, 4, 12.5}, {"-3", true, 2, -3},     {"+4", true, 2, 4},
      {".5", true, 2, .5},        {"5.", true, 2, 5},      {"1E3", true, 3, 1000},
      {"1D2", true, 3, 100},      {"1d-2", true, 4, .01},  {"2e+1,", true, 4, 20},
      {"1E", true, 1, 1},         {"1E+", true, 1, 1},     {"7 8", true, 1, 7},
      {"-", false, 0, 0},         {".", false, 0, 0},      {"", false, 0, 0},
      {" 1", false, 0, 0},        {"E5", false, 0, 0},     {"-.e1", false, 0, 0},
      // 20 significant digits: past the fast path, still exact to the double.
      {"12345678901234567890", true, 20, 12345678901234567890.0},
      // 2^64 + 1: a mantissa kept in 64 bits would wrap to 1.
      {"18446744073709551617", true, 20, 18446744073709551617.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScannedNumber s = ScanNumber(c.text);
    EXPECT_EQ(s.found(), c.found);
    EXPECT_EQ(s.length, c.length);
    EXPECT_EQ(s.value, c.value);
  }
}

TEST(ParseNumberText, TheWholeTokenAndAFiniteValue) {
  double v = -1;
  EXPECT_TRUE(ParseNumberText("2.5E1", v));
  EXPECT_EQ(v, 25);
  for (const char* bad : {"", "1E", "12 ", " 12", "1,", "1E999", "-1D400", "abc"}) {
    SCOPED_TRACE(bad);
    v = -1;
    EXPECT_FALSE(ParseNumberText(bad, v));
    EXPECT_EQ(v, -1);  // untouched
  }
  // Too small for a double is zero, not an error.
  EXPECT_TRUE(ParseNumberText("1E-400", v));
  EXPECT_EQ(v, 0);
}

TEST(TextValue, LeadingNumberRestIgnored) {
  struct ValueCase {
    const char* text;
    double value;
  };
  const ValueCase cases[] = {
      {"", 0},    {"abc", 0},     {"  12.5xyz", 12.5}, {"-3", -3},    {"+4", 4},
      {".5", .5}, {"-.25", -.25}, {"1E3", 1000},       {"1D2", 100},  {"-", 0},
      {"1e", 1},  {"12 34", 12},  {"5.", 5},           {"  7.00", 7}, {"1e999", HUGE_VAL},
      {"-1e999", -HUGE_VAL},      {"1e-999", 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextValue(c.text), c.value);
  }
}

TEST(PowerOfTen, ExactFromTheTableAndBeyond) {
  for (int n = 0; n <= 22; ++n) EXPECT_EQ(PowerOfTen(n), std::strtod(("1e" + std::to_string(n)).c_str(), nullptr)) << n;
  EXPECT_DOUBLE_EQ(PowerOfTen(25), 1e25);
  EXPECT_DOUBLE_EQ(PowerOfTen(-3), 1e-3);
}

TEST(ScanNumber, ValuesAreTheCorrectlyRoundedDouble) {
  // Any token of the file grammar scans as strtod reads it, whichever path
  // the scanner takes (up to 15 digits and 10^22 fast, the rest general),
  // and the item reader of the files gives the same value.
  std::mt19937 rng(99);
  const char* digits = "0123456789";
  for (int i = 0; i < 100000; ++i) {
    std::string tok;
    if (rng() % 3 == 0) tok += "-";
    int before = static_cast<int>(rng() % 12), after = static_cast<int>(rng() % 12);
    if (rng() % 50 == 0) before += 20;  // long tokens now and then
    for (int k = 0; k < before; ++k) tok += digits[rng() % 10];
    if (after || before == 0) {
      tok += '.';
      for (int k = 0; k < std::max(after, before == 0 ? 1 : 0); ++k) tok += digits[rng() % 10];
    }
    if (rng() % 3 == 0) tok += "E" + std::to_string(static_cast<int>(rng() % 60) - 30);
    const double want = std::strtod(tok.c_str(), nullptr);
    ScannedNumber s = ScanNumber(tok);
    ASSERT_TRUE(s.found() && s.length == tok.size()) << tok;
    ASSERT_EQ(s.value, want) << tok;
    ItemReader r("N.DAT", tok);
    ASSERT_EQ(r.Number("n"), want) << tok;
  }
}

// Where a number ends and what it is worth, on random texts of number
// characters, letters and separators: as the grammar's oracle says, from
// the sign, point and exponent cases to the long mantissas and exponents
// that take the general conversion.
TEST(ScanNumber, AgreesWithTheGrammarOnRandomTexts) {
  const std::string alphabet = "0123456789000.+-EeDdx ,";
  std::mt19937 rng(4242);
  auto next = [&rng] { return static_cast<size_t>(rng()); };
  for (int n = 0; n < 50000; ++n) {
    std::string text;
    // One in ten begins with 15 to 26 digits: mantissas about 2^53 and past
    // 19 digits, and with the rest exponents past 22.
    if (next() % 10 == 0)
      for (size_t k = 15 + next() % 12; k > 0; --k) text += alphabet[next() % 10];
    const size_t len = text.size() + next() % 10;
    while (text.size() < len) text += alphabet[next() % alphabet.size()];
    SCOPED_TRACE("\"" + text + "\"");
    const std::optional<testing::OracleNumber> want = testing::OracleNumberAtStart(text);
    const ScannedNumber got = ScanNumber(text);
    ASSERT_EQ(got.found(), want.has_value());
    if (!want) continue;
    ASSERT_EQ(got.length, want->length);
    ASSERT_EQ(got.value, want->value);
  }
}

}  // namespace
}  // namespace vexo
