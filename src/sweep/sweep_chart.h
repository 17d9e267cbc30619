// The swept measure as an SVG line chart (svg.h), for `vexo sweep --svg`:
// across, the first varied quantity (rates in per cent); up, the total LCC
// of one file, or for a pair the net savings of the second file against the
// first (the first's total LCC less the second's, so the line does not jump
// where the base case changes; it is the net savings the table shows while
// the first file is the base case). One line per value of the second
// quantity, if there is one, each broken where points were skipped; a
// marker at each break-even value of the first quantity (one quantity), or
// a dot on the zero line at each (two). A writer only.
#pragma once

#include <string>

#include "sweep/sweep.h"

namespace vexo {

/// Classes for a test: "series series-j" per line (j the second quantity's
/// index, 0 with one quantity), "marker break-even" or "dot series-j
/// break-even" per break-even value.
std::string SweepChartSvg(const SweepResult& s);

}  // namespace vexo
