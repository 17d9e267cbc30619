// The chart of the alternative's cumulative savings by service year, simple
// (undiscounted) and discounted as the paybacks sum them: drawn in text in
// the comparative measures report after the payback lines, and the same
// chart as an SVG picture for the command line. Writers only: the sums come
// from ComputeComparativeMeasures.
//
// Text layout, every line at most 79 columns of plain ASCII, so that it
// prints on every device:
//
//   label kChartTitleLabel                      (the title, with the unit)
//   an empty line
//   the plot, one line per row of amounts, the highest on top
//          5,000 +                                                      *
//          4,000 +                                                *
//            ...
//              0 +-----------------------------*---o---------------------
//            ...
//         -5,000 #
//   the year axis  +-----+-----+-----+-----+-----+-----+-----+-----+----
//   the years      0     1     2     3     4     5     6     7     8
//   payback marks  PAYBACK                      S     D
//   label kChartYearsLabel                      (the year axis's caption)
//   label kChartLegendLabel                     (the marks explained)
//
//   1. Columns 1-14 hold the amount of a labelled row, right-aligned in
//      whole dollars with thousands commas (-1,000,000,000 fits); column 15
//      is blank; column 16 is the amounts' axis: '+' on a labelled row, '|'
//      on the others.
//   2. Year y (0 = the service date, after every planning/construction
//      year) stands in column 16 + x(y): x(y) = c x y with c = min(6, 63 / q)
//      columns a year when there are q <= 63 service years, else
//      x(y) = 63 x y / q in whole columns, several years sharing one.
//   3. The rows are the multiples of a whole-dollar step of 1, 2, 2.5 or 5
//      times a power of ten (NiceScale, at most 12 steps) from the lowest to
//      the highest sum, 0 included; a sum is drawn in the row nearest to
//      it (halves to the lower row). Every row
//      is labelled when there are at most 11, else every other one counted
//      from the row of 0.
//   4. '*' marks the simple sum, 'o' the discounted one, '#' both in one
//      place; the row of 0 is the zero line, '-' where no sum is drawn.
//   5. The year axis has '+' at every T-th year, T the first of 1, 2, 5, 10,
//      20, 25, 50 that puts the ticks at least 4 columns apart; each year
//      number ends in its tick's column.
//   6. The payback line (left out when payback is never reached) marks the
//      years in which the sums turn non-negative: 'S' simple, 'D'
//      discounted, 'B' both in one column; label kChartPaybackLabel is its
//      caption, right-aligned in columns 1-14.
//   7. Trailing blanks are cut.
#pragma once

#include <string>

#include "compare/comparative_measures.h"
#include "compare/comparison_set.h"

namespace vexo {

class LabelTable;
class ReportChannel;

/// The chart's labels in the second section of "COMPARE4.FLD".
inline constexpr int kChartTitleLabel = 100;
inline constexpr int kChartYearsLabel = 16;
inline constexpr int kChartPaybackLabel = 17;
inline constexpr int kChartLegendLabel = 25;

/// Widths of the layout above: the amounts' field, and the last column a
/// year can stand in after the axis column.
inline constexpr int kChartAmountWidth = 14;
inline constexpr int kChartYearColumns = 63;

/// Writes the chart of `m`'s cumulative sums through `labels` (the second
/// section of "COMPARE4.FLD"); nothing when they were not computed (no
/// investment difference). Does not finish the channel.
void WriteSavingsChart(ReportChannel& out, const LabelTable& labels, const ComparativeMeasures& m);

/// The same chart as an SVG picture (svg.h), titled with the two names:
/// the sums as two polylines of q + 1 points (class "series series-0"
/// simple, "series-1" discounted), a marker at each payback year (class
/// "marker payback simple" or "... discounted"). `first` and `second` in
/// tagging order. Empty when the sums were not computed.
std::string SavingsChartSvg(const ComparisonEntry& first, const ComparisonEntry& second,
                            const ComparativeMeasures& m);

}  // namespace vexo
