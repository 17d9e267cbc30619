// The input data listing: everything one input data file holds, printed from
// the project record as it was loaded, with the captions and cell templates
// of the seven sections of "PRNTDAT4.FLD". Nothing is computed beyond unit
// conversions (shares in per cent, durations in years and months), the
// expansion of the escalation and usage schedules by year, and the column
// blocks that keep every line within 80 columns (components in blocks of
// three, replacements of four, depreciation tables and non-annual OM&R of
// four components). A writer only: picking and reading the file, choosing
// the device and the "saved as" message belong to the caller.
#pragma once

#include <string_view>
#include <vector>

#include "project/project.h"

namespace vexo {

class LabelTable;
class ReportChannel;
struct TitleLists;

/// The listing's banner, between two rules of 75 asterisks; it names the
/// program's release as the title screen and --version do.
std::string InputListingBanner();

/// Writes the listing of `p`, read from the input data file `inputFileName`
/// (the base name as chosen, shown on its first line), through `labels`, the
/// seven sections of "PRNTDAT4.FLD" as LoadLabelFile(kInputListingLabels)
/// reads them, and the title lists. A label table of another shape is a
/// RunError. Does not finish the channel.
void WriteInputListing(ReportChannel& out, const std::vector<LabelTable>& labels,
                       const TitleLists& titles, const Project& p, std::string_view inputFileName);

}  // namespace vexo
