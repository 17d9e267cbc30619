// The LCC summary: the short table of present values and annual values by
// cost category that the computation offers after every run. A writer only:
// choosing the device, asking the file name and showing the viewer or the
// "saved as" message belong to the caller.
#pragma once

#include "project/project.h"
#include "project/results.h"

namespace vexo {

class ReportChannel;

/// Row template of amounts that add to the LCC: a caption 40 wide, then the
/// present value and the annual value in whole dollars with commas.
inline constexpr const char* kSummaryAddTemplate =
    "  \\                                      \\$$###########,    $$###########,";
/// Row template of amounts that are subtracted: caption 39 wide, values in
/// parentheses.
inline constexpr const char* kSummarySubtractTemplate =
    "  \\                                     \\($$###########,)  ($$###########,)";

/// Writes the summary lines (two empty lines, the title, the rule, the
/// heading and the rows) for the results `r` of project `p`; each row shows
/// a present value and that value x r.AnnualValueFactor. Rows 2 to 7 (the
/// financing, OM&R, energy, property tax and replacement costs) are left
/// out when not positive; the tax rows appear for analysis types 1 and 2,
/// a single "TOTAL LCC" row for the others. Does not finish the channel.
void WriteLccSummary(ReportChannel& out, const Project& p, const LccResults& r);

}  // namespace vexo
