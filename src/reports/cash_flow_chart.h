// The yearly cash flows of one computed alternative as an SVG bar chart
// (svg.h), for `vexo report cashflow --svg`: one stacked bar a year, the
// planning/construction years first ("P1", "P2", ...) and then the service
// years (1, 2, ...), each bar split into the five streams of
// CashFlowStreams (capital, OM&R, energy, financing, taxes). Amounts above 0
// (costs) stack upwards from the zero line in that order, amounts below 0
// (remaining values, tax savings) downwards, so the height above the line
// less the depth below it is the year's total cash flow. A writer only.
#pragma once

#include <string>

#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// The chart of `p`, `r` (a computation's results, every array filled): a
/// rect of class "bar series-k" for every stream k (0 capital .. 4 taxes)
/// of every year whose amount is not 0, and a legend entry per stream.
std::string CashFlowChartSvg(const Project& p, const LccResults& r);

}  // namespace vexo
