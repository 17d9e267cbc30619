#include "base/number_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vexo {

// The general conversion, D exponents spelled E, through from_chars
// (correctly rounded); out-of-range results become infinity or zero as a
// double overflows or underflows.
double ConvertNumberText(std::string_view number) {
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

bool ParseNumberText(std::string_view text, double& value) {
  const ScannedNumber s = ScanNumber(text);
  if (!s.found() || s.length != text.size() || !std::isfinite(s.value)) return false;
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
