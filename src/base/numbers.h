// Number conventions of the system. Stored values (money, rates, results,
// table cells) are singles; arithmetic between them is double. Whole-number
// conversion is CINT (nearest, halves to even); CEIL and FLOOR of periods
// tolerate the noise a single picks up when a period is entered as
// years/months (10/0, or 20 years 4 months minus 4 months).
//
// The conversions to int are defined for every double: a value beyond the
// range of an int gives the nearest end of it, and NaN gives 0, so no value
// a file holds (a study period of 1e10) can make one undefined behaviour.
// A reader still checks the range of a value before converting it, so that
// its message names the value as the file has it.
#pragma once

#include <climits>
#include <cmath>

namespace vexo {

/// A whole number `x` as an int, saturated at INT_MIN and INT_MAX; NaN
/// gives 0.
inline int SaturatedInt(double x) {
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}

using Single = float;  ///< a stored 32-bit value
using Money = float;   ///< dollars, stored
using Rate = double;   ///< a decimal fraction in arithmetic (.07 = 7 %)

/// Rounds to a stored single, the one place precision is lost.
inline Single ToSingle(double x) { return static_cast<Single>(x); }

/// CINT: nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int Cint(double x) {
  return SaturatedInt(std::nearbyint(x));
}

/// Noise tolerated when a period meant to be whole is rounded up or down:
/// 1e-4 year is under an hour, far below the month that is the smallest step
/// a user can enter, and far above the ~1e-5 year error of a single near 99.
inline constexpr double kWholeYearTolerance = 1e-4;
/// Periods below this size (and their whole neighbours) fit an int.
inline constexpr double kInlineYearsRange = 1e9;

/// CEIL of a period in years: the smallest whole number not below x, where a
/// value within kWholeYearTolerance of a whole number counts as that number.
/// A period that fits an int is done by truncation: std::round and std::ceil
/// are library calls on the base instruction set, and a call inside a loop
/// keeps the loop's running sums in memory.
inline int CeilYears(double x) {
  if (std::fabs(x) < kInlineYearsRange) {
    const int truncated = static_cast<int>(x);
    const int ceil = truncated < x ? truncated + 1 : truncated;
    // Just above the whole number below? The difference is exact near the
    // tolerance, so the answer is that of round() and the test beside it.
    return x - (ceil - 1) < kWholeYearTolerance ? ceil - 1 : ceil;
  }
  double r = std::round(x);
  if (std::fabs(x - r) < kWholeYearTolerance) return SaturatedInt(r);
  return SaturatedInt(std::ceil(x));
}

/// FLOOR of a period in years, with the same tolerance as CeilYears.
inline int FloorYears(double x) {
  if (std::fabs(x) < kInlineYearsRange) {
    const int truncated = static_cast<int>(x);
    const int floor = truncated > x ? truncated - 1 : truncated;
    // Just below the whole number above? Exact near the tolerance, as above.
    return (floor + 1) - x < kWholeYearTolerance ? floor + 1 : floor;
  }
  double r = std::round(x);
  if (std::fabs(x - r) < kWholeYearTolerance) return SaturatedInt(r);
  return SaturatedInt(std::floor(x));
}

}  // namespace vexo
