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

// A mantissa of at most 2^53 times a power of ten within 10^22 is an exact
// integer times an exact power of ten, so one multiplication or division
// gives the correctly rounded double, the value the general conversion
// gives; it takes the rest.
ScannedNumber FinishNumber(std::string_view text, const NumberStart& start) {
  const char* p = text.data() + start.length;
  const char* const end = text.data() + text.size();
  // The value of the digit at p, or above 9 when p holds no digit.
  const auto digit = [&p] { return static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0'; };
  long scale = -static_cast<long>(start.fraction);  // value = mantissa x 10^scale
  if (p < end && IsExponentMark(*p)) {
    const char* const mark = p++;
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    if (p < end && digit() <= 9) {
      long exponent = 0;
      for (; p < end && digit() <= 9; ++p)
        if (exponent < 100000) exponent = exponent * 10 + digit();
      scale += expNegative ? -exponent : exponent;
    } else {
      p = mark;  // a mark without digits is not part of the number
    }
  }
  const size_t length = static_cast<size_t>(p - text.data());
  // Past 19 digits the mantissa has wrapped.
  if (start.digits > 19 || start.mantissa > (uint64_t{1} << 53) || scale > 22 || scale < -22)
    return {length, ConvertNumberText(text.substr(0, length))};
  const double v = static_cast<double>(start.mantissa);
  const double magnitude = scale >= 0 ? v * kExactPow10[scale] : v / kExactPow10[-scale];
  return {length, start.negative ? -magnitude : magnitude};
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
