// Reading numbers written as text: the one scanner behind the item reader of
// every file, the form editor's field values and the screen definitions.
//
// A number is [+-] digits [. digits] [E|D [+-] digits], with at least one
// digit before the exponent mark (".5", "5." and "1D2" are numbers; "-" and
// "." are not). ScanNumber takes the longest number at the start of a text,
// so "12.5xyz" is 12.5 ending at 4, and "1E" is 1 ending at 1: an exponent
// mark without digits is not part of the number. The value is the double
// nearest the decimal number written (correctly rounded); one too large for
// a double is infinite, one too small is zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexo {

/// 10^0 .. 10^22, every power of ten a double holds exactly.
inline constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
/// 10^0 .. 10^19, every power of ten a 64-bit unsigned integer holds.
inline constexpr uint64_t kPow10Int[] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull,
                                         10000000000000000000ull};

/// The number at the start of a text.
struct ScannedNumber {
  size_t length = 0;  ///< characters it takes, 0 when not found
  double value = 0;   ///< 0 when not found
  /// The text begins with a number.
  bool found() const { return length > 0; }
};

/// The value of `number`, a whole number text of the form above, by the
/// general conversion (any length of digits, any exponent).
double ConvertNumberText(std::string_view number);

/// The sign and mantissa of a number, as ScanNumber reads them first.
struct NumberStart {
  size_t length = 0;      ///< characters up to the end of the digits
  uint64_t mantissa = 0;  ///< the digits, the point left out (wrapped past 19)
  size_t digits = 0;      ///< how many
  size_t fraction = 0;    ///< how many of them after the point
  bool negative = false;
};

inline bool IsExponentMark(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

/// The rest of ScanNumber for a number that does not end after its mantissa
/// or has more than 15 digits: the exponent, and the general conversion
/// where it is needed. Out of line: rare in files.
ScannedNumber FinishNumber(std::string_view text, const NumberStart& start);

/// The longest number at the very start of `text` (no blanks skipped).
/// Inline: the item reader of every file scans each number through it.
///
/// The numbers of a file are mostly a sign, at most 15 digits and a point:
/// their mantissa is an exact integer below 2^53 and 10^(digits after the
/// point) an exact double, so one division gives the correctly rounded
/// double, the value the general conversion gives. Such a number is read
/// here in one pass; an exponent or more digits are left to FinishNumber.
[[gnu::always_inline]] inline ScannedNumber ScanNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // The value of the digit at p, or above 9 when p holds no digit.
  const auto digit = [&p] { return static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0'; };
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  // The digits before and after the point in one mantissa.
  uint64_t mantissa = 0;
  const char* const wholeStart = p;
  for (; p < end && digit() <= 9; ++p) mantissa = mantissa * 10 + digit();
  size_t digits = static_cast<size_t>(p - wholeStart);
  size_t fraction = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    for (; p < end && digit() <= 9; ++p) mantissa = mantissa * 10 + digit();
    fraction = static_cast<size_t>(p - fractionStart);
    digits += fraction;
  }
  if (digits == 0) return {};
  const size_t length = static_cast<size_t>(p - text.data());
  if (digits > 15 || (p < end && IsExponentMark(*p))) [[unlikely]]
    return FinishNumber(text, {length, mantissa, digits, fraction, negative});
  // Below 10^15 the mantissa converts as a signed integer, in one step.
  const double magnitude =
      static_cast<double>(static_cast<int64_t>(mantissa)) / kExactPow10[fraction];
  return {length, negative ? -magnitude : magnitude};
}

/// True when the whole of `text` is one number with a finite value, which
/// goes to `value`; a token of a file. False leaves `value` as it was.
bool ParseNumberText(std::string_view text, double& value);

/// The value of the number a text starts with, after leading blanks, and 0
/// when it starts with none: how a field's text is taken as a number
/// ("  12.5xyz" is 12.5, "abc" is 0).
double TextValue(std::string_view text);

/// 10^n: exact from the table for 0..22, std::pow beyond.
double PowerOfTen(int n);

}  // namespace vexo
