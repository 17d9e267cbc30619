#include "base/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/number_scan.h"
#include "base/run_error.h"

namespace vexo {

namespace {

// The seven significant digits of a value, as the whole number `d` in
// 1000000..9999999 and the power `e` with value ~ d x 10^e.
struct SevenDigits {
  uint32_t d = 0;
  int e = 0;
};

// Rounding half up at the eighth digit of the single's exact binary value.
// The slow path takes the exact decimal expansion (a single's has at most
// 112 significant digits, so 120 places hold all of it) and looks at the
// eighth digit alone, which is "half up" to the letter.
SevenDigits ExactSevenDigits(double a) {
  char buf[160];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 120);
  if (res.ec != std::errc()) throw RunError("", 0, 0, "a number could not be written");
  const char* p = buf;
  char digits[9];
  int n = 0;
  for (; p < res.ptr && *p != 'e' && n < 8; ++p)
    if (*p >= '0' && *p <= '9') digits[n++] = *p;
  while (p < res.ptr && *p != 'e') ++p;
  int sciExp = 0;
  if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, sciExp);
  SevenDigits s;
  for (int i = 0; i < 7; ++i) s.d = s.d * 10 + static_cast<uint32_t>(digits[i] - '0');
  s.e = sciExp - 6;
  if (digits[7] >= '5') ++s.d;
  if (s.d == 10000000) {
    s.d = 1000000;
    ++s.e;
  }
  return s;
}

SevenDigits Carry(SevenDigits s) {
  if (s.d == 10000000) {
    s.d = 1000000;
    ++s.e;
  }
  return s;
}

// The same result without the expansion, for all but the rarest values:
//   - a below 10^7 is scaled by 10^k, k = 6 - floor(log10 a); for k <= 12 the
//     product of a single (24 bits) and 5^k (under 29 bits) is exact in a
//     double, so its fraction decides the rounding exactly;
//   - a at or above 10^7 is a whole number (singles that large have no
//     fraction), divided by 10^m in integers, the remainder deciding;
//   - for 12 < k <= 22 the product is rounded once (relative error 2^-53),
//     which decides everywhere but within a hair of one half;
//   - what is left (denormals, a below 1e-16, a at or above 10^18) takes the
//     exact expansion.
SevenDigits Seven(float f) {
  const float af = std::fabs(f);
  uint32_t bits;
  std::memcpy(&bits, &af, sizeof bits);
  const int biased = static_cast<int>(bits >> 23);
  const double a = af;
  if (biased == 0) return ExactSevenDigits(a);  // denormal
  const int e2 = biased - 126;                   // a = m x 2^e2, m in [.5, 1)
  int e10 = ((e2 - 1) * 78913) >> 18;            // floor((e2 - 1) log10 2), maybe one low
  if (a >= 1e7) {
    if (a >= 1e18) return ExactSevenDigits(a);
    const uint64_t ai = static_cast<uint64_t>(a);
    int m = 1;
    while (ai >= kPow10Int[m + 7]) ++m;  // ai / 10^m has 7 digits
    const uint64_t p = kPow10Int[m];
    SevenDigits s{static_cast<uint32_t>(ai / p), m};
    if (2 * (ai % p) >= p) ++s.d;
    return Carry(s);
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 6 - e10;
    if (k > 22) return ExactSevenDigits(a);
    const double scaled = k >= 0 ? a * kExactPow10[k] : a / kExactPow10[-k];
    if (scaled >= 1e7) {
      ++e10;
      continue;
    }
    if (scaled < 1e6) {
      --e10;
      continue;
    }
    const uint32_t whole = static_cast<uint32_t>(scaled);  // the floor: scaled > 0
    const double frac = scaled - whole;                    // exact
    if (k > 12 && std::fabs(frac - 0.5) < 1e-6) return ExactSevenDigits(a);
    SevenDigits s{whole, -k};
    if (frac >= 0.5) ++s.d;
    return Carry(s);
  }
  return ExactSevenDigits(a);
}

// "00" to "99", so digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The seven digits of d (1000000 to 9999999), the most significant first.
void PutSevenDigits(uint32_t d, char* digits) {
  digits[0] = static_cast<char>('0' + d / 1000000);
  d %= 1000000;
  std::memcpy(digits + 1, &kDigitPairs[2 * (d / 10000)], 2);
  d %= 10000;
  std::memcpy(digits + 3, &kDigitPairs[2 * (d / 100)], 2);
  std::memcpy(digits + 5, &kDigitPairs[2 * (d % 100)], 2);
}

}  // namespace

size_t FormatNumberText(char* buf, Single v) {
  if (!std::isfinite(v))
    throw RunError("a value out of range (not a finite number) cannot be written");
  char* out = buf;
  if (v == 0) {
    *out++ = '0';
    return 1;
  }
  if (v < 0) *out++ = '-';
  SevenDigits s = Seven(v);
  // Drop trailing zeros: n significant digits, value = digits x 10^e.
  char dg[16] = {};  // the digits, then room for the fixed copies of put
  PutSevenDigits(s.d, dg);
  int n = 7;
  int e = s.e;
  while (n > 1 && dg[n - 1] == '0') {
    --n;
    ++e;
  }
  // A piece (at most 7 characters) is written as 8 whatever its length, the
  // rest overwritten by what follows or left past the text: one fixed copy
  // instead of a loop over its characters. No copy reaches past buf[15] (the
  // farthest is the last digit of "-.0000001").
  static_assert(kMaxNumberText >= 16);
  auto put = [&out](const char* from, int count) {
    std::memcpy(out, from, 8);
    out += count;
  };
  auto fill = [&out](char c, int count) {
    std::memset(out, c, 8);
    out += count;
  };
  if (e >= -7 && e + n <= 7) {
    if (e >= 0) {
      put(dg, n);
      fill('0', e);
    } else {
      const int before = n + e;  // digits before the point
      if (before > 0) {
        put(dg, before);
        *out++ = '.';
        put(dg + before, n - before);
      } else {
        *out++ = '.';
        fill('0', -before);
        put(dg, n);
      }
    }
    return static_cast<size_t>(out - buf);
  }
  const int x = e + n - 1;
  *out++ = dg[0];
  if (n > 1) {
    *out++ = '.';
    put(dg + 1, n - 1);
  }
  *out++ = 'E';
  *out++ = x < 0 ? '-' : '+';
  std::memcpy(out, &kDigitPairs[2 * (x < 0 ? -x : x)], 2);  // |x| <= 45
  return static_cast<size_t>(out + 2 - buf);
}

void AppendNumberText(std::string& out, Single v) {
  char buf[kMaxNumberText];
  out.append(buf, FormatNumberText(buf, v));
}

std::string NumberText(Single v) {
  std::string s;
  AppendNumberText(s, v);
  return s;
}

std::string NumberItem(Single v) {
  char buf[kMaxNumberText + 2];
  size_t n = 0;
  if (!(v < 0)) buf[n++] = ' ';
  n += FormatNumberText(buf + n, v);
  buf[n++] = ' ';
  return std::string(buf, n);
}

std::string IntegerItem(long v) {
  std::string s = v < 0 ? "-" : " ";
  s += std::to_string(v < 0 ? -v : v);
  s += ' ';
  return s;
}

Single AsStoredNumber(Single v) {
  char buf[kMaxNumberText];
  const size_t n = FormatNumberText(buf, v);
  return ToSingle(TextValue(std::string_view(buf, n)));
}

std::string FixedText(double v, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 20 ? 20 : decimals;
  if (!std::isfinite(v) || std::fabs(v) >= 1e30) return std::string(1, kOverflowMark);
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  // Below 1e30 a fixed text has at most 31 digits before the point, so
  // sign, point and 20 decimals fit.
  char buf[kMaxFixedText + 8];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc() || static_cast<size_t>(r.ptr - buf) > kMaxFixedText)
    return std::string(1, kOverflowMark);
  return std::string(buf, r.ptr);
}

}  // namespace vexo
