// Number text of the system's files and reports. Every expected text is the
// rule applied by hand: 7 significant digits, half up at the eighth, plain
// when e >= -7 and e + n <= 7 (value = n digits x 10^e), else exponent form.
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/run_error.h"
#include "base/text_items.h"

namespace vexo {
namespace {

struct TextCase {
  float value;
  const char* text;
  const char* why;
};

const TextCase kCases[] = {
    {1, "1", "whole value, no point"},
    {2.5f, "2.5", "one decimal"},
    {-3, "-3", "minus sign, no blank"},
    {.05f, ".05", "no zero before the point"},
    {1200, "1200", "whole value padded with zeros: D=12, e=2"},
    {12345678, "1.234568E+07", "8 digits: 1234567|8 rounds up, e+n = 8 > 7"},
    {1e-8f, "1E-08", "e = -8 < -7: exponent form, two exponent digits"},
    {1e-7f, ".0000001", "e = -7: plain, a point, six zeros and 1"},
    {0, "0", "zero"},
    {-.5f, "-.5", "negative below one"},
    {1234567, "1234567", "exactly 7 digits stays plain"},
    {12345665, "1.234567E+07", "8th digit 5 rounds half up, not to even"},
    {9999999.f, "9999999", "largest plain whole value"},
    {9999999.5f, "1E+07", "nearest single is 1E7: spacing 1 near 1E7"},
    {.1234567f, ".1234567", "7 decimals after the point: e = -7"},
    {.01234567f, "1.234567E-02", "n = 7, e = -8: exponent form"},
    {1.5e-7f, "1.5E-07", "D = 15, e = -8"},
    {1993.5f, "1993.5", "a decimal year"},
    {.07f, ".07", "only approximate in single precision (.0700000003)"},
    {.1f, ".1", "only approximate in single precision (.100000001)"},
    {1.1f, "1.1", "only approximate in single precision (1.10000002)"},
    {2.0f / 3.0f, ".6666667", ".66666669 rounds at the eighth digit"},
    {1.0f / 12.0f, "8.333334E-02", ".083333336: 7 digits need e = -8"},
    {3.4e38f, "3.4E+38", "near the largest single"},
    {-1.234568e-20f, "-1.234568E-20", "negative exponent form"},
    {-1e-7f, "-.0000001", "the longest plain fraction: sign, point, six zeros, 1"},
    {-123456.7f, "-123456.7", "six digits before the point, one after"},
    {-1.4e-45f, "-1.401298E-45", "the smallest denormal: its exact value, 7 digits"},
};

TEST(NumberText, TableOfCases) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
}

// FormatNumberText may use the whole kMaxNumberText characters of its buffer
// (it writes in pieces of a fixed size), but never one more.
TEST(NumberText, FormattingStaysInItsBuffer) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.why);
    char buf[kMaxNumberText + 8];
    std::memset(buf, '#', sizeof buf);
    const size_t n = FormatNumberText(buf, c.value);
    EXPECT_EQ(std::string(buf, n), c.text);
    EXPECT_EQ(std::string(buf + kMaxNumberText, 8), "########");
  }
}

TEST(NumberText, ItemsHaveSignPositionAndTrailingBlank) {
  // 1, 2.5 and -3 written on one line: blank,1,blank; blank,2.5,blank; -3,blank.
  LineWriter w;
  w.Number(1).Number(2.5f).Number(-3);
  EXPECT_EQ(w.str(), " 1  2.5 -3 ");
  EXPECT_EQ(IntegerItem(1993), " 1993 ");
  EXPECT_EQ(IntegerItem(-2), "-2 ");
  EXPECT_EQ(NumberItem(-0.0f), " 0 ");
}

TEST(NumberText, NotFiniteIsARunError) {
  EXPECT_THROW(NumberText(std::numeric_limits<float>::infinity()), RunError);
  EXPECT_THROW(NumberText(std::numeric_limits<float>::quiet_NaN()), RunError);
}

// Fixed text for tables and charts: any finite double below 1e30 in full,
// everything else the overflow mark, never more than kMaxFixedText bytes.
TEST(FixedText, TableOfCases) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {1.25, 2, "1.25"},       {-0.004, 2, "0.00"},  // no "-0.00"
      {0.125, 2, "0.12"},  /* a tie, to even */ {-12, 0, "-12"},
      {9.99e29, 20, "999000000000000020146215190528.00000000000000000000"},  // exact binary value
      {1e30, 0, "%"},          {1e70, 4, "%"},       {-1e308, 1, "%"},
      {inf, 2, "%"},           {std::nan(""), 2, "%"},
  };
  for (const Case& c : cases) {
    const std::string t = FixedText(c.v, c.decimals);
    EXPECT_EQ(t, c.text) << c.v;
    EXPECT_LE(t.size(), kMaxFixedText);
  }
}

TEST(NumberText, EveryTextReadsBackAsTheSevenDigitValue) {
  // Round trip through the reader: the text is the value to 7 digits, so the
  // re-read single is within half a unit of the 7th digit.
  for (float v = 1e-9f; v < 1e9f; v *= 1.37f) {
    for (float s : {v, -v}) {
      std::string t = NumberText(s);
      ItemReader r("x", t);
      double back = r.Number("value");
      EXPECT_NEAR(back, s, std::fabs(s) * 5.1e-7) << t;
    }
  }
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

// The seven digits and power of ten of a number text ("1.234568E+07" ->
// 1234568, 1; ".05" -> 5000000, -8), read back with plain string work.
void DigitsOf(const std::string& text, long& digits, int& power) {
  std::string mant = text, exp;
  if (size_t e = text.find('E'); e != std::string::npos) {
    mant = text.substr(0, e);
    exp = text.substr(e + 1);
  }
  if (!mant.empty() && mant[0] == '-') mant.erase(0, 1);
  int pointAt = static_cast<int>(mant.find('.'));
  if (pointAt < 0) pointAt = static_cast<int>(mant.size());
  std::string d;
  for (char c : mant)
    if (c != '.') d += c;
  int scale = pointAt - static_cast<int>(d.size());  // value = d x 10^scale
  size_t first = d.find_first_not_of('0');
  d = d.substr(first);
  while (d.size() < 7) {
    d += '0';
    --scale;
  }
  digits = std::stol(d);
  power = scale + (exp.empty() ? 0 : std::stoi(exp));
}

// The seven digits and power of ten of `f` (nonzero, finite) from the exact
// decimal expansion printf gives (120 places hold every single's), cut at
// seven digits and rounded up when the eighth is 5 or more.
void ExactDigitsOf(float f, long& digits, int& power) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%.120e", std::fabs(static_cast<double>(f)));
  digits = 0;
  for (int k = 0, n = 0; n < 7; ++k)
    if (buf[k] != '.') digits = digits * 10 + (buf[k] - '0'), ++n;
  power = std::atoi(std::strchr(buf, 'e') + 1) - 6;
  if (buf[8] >= '5') ++digits;  // buf = "d.dddddddd...": the eighth digit is buf[8]
  if (digits == 10000000) digits = 1000000, ++power;
}

// The text of `negative` digits x 10^power (seven digits) by the rules of
// the header, with plain string work: trailing zeros dropped (n digits, D x
// 10^e), plain when e >= -7 and e + n <= 7, else d.ddddddE+xx.
std::string LaidOut(bool negative, long digits, int power) {
  std::string d = std::to_string(digits);
  while (d.size() > 1 && d.back() == '0') {
    d.pop_back();
    ++power;
  }
  const int n = static_cast<int>(d.size());
  std::string text = negative ? "-" : "";
  if (power >= -7 && power + n <= 7) {
    if (power >= 0) return text + d + std::string(static_cast<size_t>(power), '0');
    const int before = n + power;
    if (before > 0) return text + d.substr(0, before) + "." + d.substr(before);
    return text + "." + std::string(static_cast<size_t>(-before), '0') + d;
  }
  const int x = power + n - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
  return text + d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + exponent;
}

TEST(NumberText, RoundsTheExactValueHalfUpAtTheEighthDigit) {
  // Singles are drawn from every exponent.
  std::mt19937 rng(2024);
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f) || f == 0) continue;
    long want = 0;
    int wantPower = 0;
    ExactDigitsOf(f, want, wantPower);
    long got = 0;
    int gotPower = 0;
    DigitsOf(NumberText(f), got, gotPower);
    ASSERT_EQ(got, want) << "value " << f << " text " << NumberText(f);
    ASSERT_EQ(gotPower, wantPower) << "value " << f << " text " << NumberText(f);
  }
}

TEST(NumberText, RandomValuesAreLaidOutByTheRulesWithinTheBuffer) {
  // Singles of every exponent, and as many of the magnitudes the files hold
  // (1E-8 to 1E+8), where every plain layout occurs.
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> decades(-8, 8);
  for (int i = 0; i < 200000; ++i) {
    float f;
    if (i % 2 == 0) {
      const uint32_t bits = rng();
      std::memcpy(&f, &bits, sizeof f);
    } else {
      f = static_cast<float>(std::pow(10.0, decades(rng))) * (rng() % 2 ? 1.0f : -1.0f);
    }
    if (!std::isfinite(f) || f == 0) continue;
    long digits = 0;
    int power = 0;
    ExactDigitsOf(f, digits, power);
    char buf[kMaxNumberText + 8];
    std::memset(buf, '#', sizeof buf);
    const size_t n = FormatNumberText(buf, f);
    ASSERT_EQ(std::string(buf, n), LaidOut(f < 0, digits, power)) << "value " << f;
    ASSERT_EQ(std::string(buf + kMaxNumberText, 8), "########") << "value " << f;
  }
}

}  // namespace
}  // namespace vexo
