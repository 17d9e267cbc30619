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
  bool found = false;  ///< the text begins with a number
  size_t length = 0;   ///< characters it takes, 0 when not found
  double value = 0;    ///< 0 when not found
};

/// The longest number at the very start of `text` (no blanks skipped).
ScannedNumber ScanNumber(std::string_view text);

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
