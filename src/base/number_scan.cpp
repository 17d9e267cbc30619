#include "base/number_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vexo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The general conversion of the number text[0..length), D exponents spelled
// E, through from_chars (correctly rounded); out-of-range results become
// infinity or zero as a double overflows or underflows.
double ConvertSlow(std::string_view number) {
  std::string buf;
  buf.reserve(number.size());
  size_t i = number[0] == '+' ? 1 : 0;
  for (; i < number.size(); ++i) buf += number[i] == 'D' || number[i] == 'd' ? 'E' : number[i];
  double v = 0;
  auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // The exponent's sign tells overflow from underflow.
    size_t e = buf.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < buf.size() && buf[e + 1] == '-';
    const bool negative = buf[0] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) v = -v;
  }
  return v;
}

}  // namespace

// Numbers of at most 15 significant digits with a power of ten within
// 10^22 are an exact integer times an exact power of ten, so one
// multiplication or division gives the correctly rounded double, the value
// the general conversion gives; it takes the rest.
ScannedNumber ScanNumber(std::string_view t) {
  const size_t n = t.size();
  size_t i = 0;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  uint64_t mantissa = 0;
  int significant = 0;
  int scale = 0;  // value = mantissa x 10^scale
  bool digits = false;
  for (; i < n && IsDigit(t[i]); ++i) {
    digits = true;
    if (mantissa == 0 && t[i] == '0') continue;
    if (++significant <= 19)
      mantissa = mantissa * 10 + static_cast<uint64_t>(t[i] - '0');
    else
      ++scale;
  }
  if (i < n && t[i] == '.') {
    for (++i; i < n && IsDigit(t[i]); ++i) {
      digits = true;
      if (mantissa == 0 && t[i] == '0') {
        --scale;
        continue;
      }
      if (++significant <= 19) {
        mantissa = mantissa * 10 + static_cast<uint64_t>(t[i] - '0');
        --scale;
      }
    }
  }
  if (!digits) return {};
  if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    size_t k = i + 1;
    bool expNegative = false;
    if (k < n && (t[k] == '+' || t[k] == '-')) expNegative = t[k++] == '-';
    if (k < n && IsDigit(t[k])) {
      int exponent = 0;
      for (; k < n && IsDigit(t[k]); ++k)
        if (exponent < 100000) exponent = exponent * 10 + (t[k] - '0');
      scale += expNegative ? -exponent : exponent;
      i = k;
    }
  }
  ScannedNumber s{true, i, 0};
  if (significant > 15 || scale > 22 || scale < -22) {
    s.value = ConvertSlow(t.substr(0, i));
    return s;
  }
  const double v = static_cast<double>(mantissa);
  s.value = scale >= 0 ? v * kExactPow10[scale] : v / kExactPow10[-scale];
  if (negative) s.value = -s.value;
  return s;
}

bool ParseNumberText(std::string_view text, double& value) {
  const ScannedNumber s = ScanNumber(text);
  if (!s.found || s.length != text.size() || !std::isfinite(s.value)) return false;
  value = s.value;
  return true;
}

double PowerOfTen(int n) {
  if (n >= 0 && n <= 22) return kExactPow10[n];
  return std::pow(10.0, n);
}

double TextValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return ScanNumber(text.substr(i)).value;
}

}  // namespace vexo
