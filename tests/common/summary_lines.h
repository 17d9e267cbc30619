// Expected lines of the LCC summary report, built from its layout: the head
// (two blank lines, the title, a rule, the column heading), rows that add
// and rows that subtract. The dollar texts are the test's own, worked out by
// hand; nothing here calls the report writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::testing::summary {

/// `s` padded with blanks on the right to `width`, or cut to it.
std::string Left(std::string_view s, size_t width);
/// `s` padded with blanks on the left to `width` (longer texts as they are).
std::string Right(std::string_view s, size_t width);

/// A row that adds: the caption 40 wide, then the present and the annual
/// value right-aligned in 12 columns each, 6 blanks apart.
std::string Add(std::string_view caption, std::string_view pv, std::string_view av);
/// A row that subtracts: the caption 39 wide, both values in parentheses,
/// 4 blanks apart.
std::string Less(std::string_view caption, std::string_view pv, std::string_view av);
/// The rule under the head and above the totals.
std::string Rule();

/// The summary of `alternativeName`: its five head lines, then `rows`.
std::vector<std::string> Lines(std::string_view alternativeName,
                               const std::vector<std::string>& rows);

}  // namespace vexo::testing::summary
