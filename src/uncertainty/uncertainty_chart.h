// The charts of a simulation as SVG (reports/svg.h), for `vexo uncertainty
// --svg` and `--tornado`. Writers only.
//
// The distribution: across, the measure (total LCC of one file, net savings
// of a pair); up, per cent of the computed draws: a histogram (a bar per
// bin of the nice scale's step, the share of draws in it, class "bar
// series-0"; a bin holds the values from its left edge up to, not
// including, its right edge, the last one both) and the cumulative
// distribution (the share at or below each value, class "series
// series-1", through the sorted values), with markers at the 10th, 50th
// and 90th percentiles ("marker percentile") and at 0 when it is within
// the scale ("marker zero").
//
// The tornado: a horizontal bar per input, largest swing at the top, from
// the measure at its 10th percentile to the measure at its 90th (class "bar
// series-0" for the part below the reference, "bar series-1" above it; the
// input's name as the tick label), and a marker at the reference measure
// ("marker reference").
#pragma once

#include <string>

#include "uncertainty/simulation.h"

namespace vexo {

/// How many bins the histogram has at most.
inline constexpr int kMaxHistogramBins = 30;

std::string DistributionChartSvg(const SimulationResult& s);
std::string TornadoChartSvg(const SimulationResult& s);

}  // namespace vexo
