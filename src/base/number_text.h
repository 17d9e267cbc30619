// The system's number text, shared by every file and report that writes a
// number without a template:
//   - a single is reduced to at most 7 significant digits, rounded half up
//     at the eighth digit of its exact binary value (so 0.07, held as
//     .0700000003, stays .07; 12345665 becomes 1.234567E+07);
//   - with those n digits read as a whole number D times 10^e, plain notation
//     is used when e >= -7 and e + n <= 7, exponent notation otherwise;
//   - plain notation has no zero before the point (.05) and pads whole values
//     with zeros (1200); exponent notation is 1.234568E+07, 1E-08.
// A number item adds a leading blank (or the minus sign) and a trailing blank.
#pragma once

#include <string>

#include "base/numbers.h"

namespace vexo {

/// Number text without sign position: "1", "-3", ".05", "1.234568E+07".
/// A value that is not finite cannot be written and is a RunError.
std::string NumberText(Single v);

/// Longest number text: "-1.234568E-38" and the like, with room for the
/// way FormatNumberText writes it.
inline constexpr size_t kMaxNumberText = 16;

/// Writes NumberText(v) into `buf` (at least kMaxNumberText characters, all
/// of which it may use: what follows the text is left undefined) and
/// returns its length; the one formatter behind every number text.
size_t FormatNumberText(char* buf, Single v);

/// Appends NumberText(v) to `out`.
void AppendNumberText(std::string& out, Single v);

/// Number item: " 1 ", "-3 ", " .05 ".
std::string NumberItem(Single v);

/// The value `v` comes back as from a file that holds its number text: the
/// figure a report of a stored file shows. A report of a computation in
/// memory prints its values through this, so that it and the report of the
/// file saved from it agree (16,550,068 is stored as 1.655007E+07).
Single AsStoredNumber(Single v);

/// Integer item, written the same way without a point: " 1993 ", "-2 ".
std::string IntegerItem(long v);

/// The overflow mark: what stands where a number cannot be shown.
inline constexpr char kOverflowMark = '%';

/// `v` in fixed notation with `decimals` decimals (0 to 20) for tables and
/// charts ("-0.00" written as "0.00"); a value that is not finite or whose
/// text would pass kMaxFixedText characters is the overflow mark alone.
std::string FixedText(double v, int decimals);
/// Longest text FixedText gives: 1e30 and more is the overflow mark.
inline constexpr size_t kMaxFixedText = 52;

}  // namespace vexo
