// Durations as the editor's screens show and take them: "years/months"
// ("10/6" is ten and a half years), or plain years.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

/// The whole years, "/", and the months of the fraction rounded to the
/// nearest month, both without leading blanks: 10.5 gives "10/6", 2.999
/// gives "3/0" (twelve months carry into a year), 0 gives "0/0". A negative
/// duration keeps its sign in front ("-1/6").
std::string FormatYearsMonths(double years);

/// The years a text stands for: with a "/", the number before it plus the
/// number after it divided by 12 ("10/6" is 10.5); without one, its value
/// as a number. What is not a number counts as 0.
double ParseYearsMonths(std::string_view text);

/// A duration or a date in whole months, as the screens enter them: two
/// values the same month apart from a single's noise are the same.
long WholeMonths(double years);

}  // namespace vexo
