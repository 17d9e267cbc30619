#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/run_error.h"

namespace vexo {

namespace {

// Significant digits of |v| (no trailing zeros) and the exponent e such that
// |v| = digits * 10^e, after rounding half up to 7 digits.
struct Digits {
  char d[12];
  int n = 0;
  int e = 0;
};

Digits SevenDigits(float a) {
  char buf[32];
  // Shortest round-trip text of the single, e.g. "1.2345675e+07".
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  Digits g;
  const char* p = buf;
  int sciExp = 0;
  char raw[16];
  int nraw = 0;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && nraw < 15) raw[nraw++] = *p;
  if (p < res.ptr && *p == 'e') std::from_chars(p + 1 + (p[1] == '+'), res.ptr, sciExp);
  if (nraw > 7) {
    bool up = raw[7] >= '5';
    nraw = 7;
    if (up) {
      int i = 6;
      while (i >= 0 && raw[i] == '9') raw[i--] = '0';
      if (i >= 0) {
        ++raw[i];
      } else {  // 9999999.5 -> 1000000 with one more power of ten
        raw[0] = '1';
        for (int k = 1; k < 7; ++k) raw[k] = '0';
        ++sciExp;
      }
    }
  }
  while (nraw > 1 && raw[nraw - 1] == '0') --nraw;
  std::memcpy(g.d, raw, static_cast<size_t>(nraw));
  g.n = nraw;
  g.e = sciExp - (nraw - 1);
  return g;
}

}  // namespace

void AppendNumberText(std::string& out, Single v) {
  if (!std::isfinite(v))
    throw RunError("a value out of range (not a finite number) cannot be written");
  if (v == 0) {
    out += '0';
    return;
  }
  if (v < 0) out += '-';
  Digits g = SevenDigits(std::fabs(v));
  const int n = g.n, e = g.e;
  if (e >= -7 && e + n <= 7) {
    if (e >= 0) {
      out.append(g.d, static_cast<size_t>(n));
      out.append(static_cast<size_t>(e), '0');
    } else {
      int before = n + e;  // digits before the point
      if (before > 0) {
        out.append(g.d, static_cast<size_t>(before));
        out += '.';
        out.append(g.d + before, static_cast<size_t>(n - before));
      } else {
        out += '.';
        out.append(static_cast<size_t>(-before), '0');
        out.append(g.d, static_cast<size_t>(n));
      }
    }
    return;
  }
  int x = e + n - 1;
  out += g.d[0];
  if (n > 1) {
    out += '.';
    out.append(g.d + 1, static_cast<size_t>(n - 1));
  }
  out += 'E';
  out += x < 0 ? '-' : '+';
  int ax = x < 0 ? -x : x;
  if (ax < 10) out += '0';
  out += std::to_string(ax);
}

std::string NumberText(Single v) {
  std::string s;
  AppendNumberText(s, v);
  return s;
}

std::string NumberItem(Single v) {
  std::string s;
  if (!(v < 0)) s += ' ';
  AppendNumberText(s, v);
  s += ' ';
  return s;
}

std::string IntegerItem(long v) {
  std::string s = v < 0 ? "-" : " ";
  s += std::to_string(v < 0 ? -v : v);
  s += ' ';
  return s;
}

}  // namespace vexo
