// The comparative measures report (".CMP"): the base case and the
// alternative with their general data, the present-value cost table side
// by side with the savings, net savings, SIR and AIRR in every sign case,
// the Federal notes, simple and discounted payback with the chart of the
// cumulative savings (savings_chart.h) and the energy use table,
// through the second section of "COMPARE4.FLD" (labels M(1..100)); and the
// same results as CSV for the command line. Writers only: the measures
// come from ComputeComparativeMeasures, the device and the finish from the
// caller.
#pragma once

#include <string>

#include "compare/comparative_measures.h"
#include "compare/comparison_set.h"
#include "project/titles_file.h"

namespace vexo {

class LabelTable;
class ReportChannel;

/// Writes the report of `first` and `second` (tagging order) with their
/// measures `m`. `labels` is the second section of "COMPARE4.FLD"; `titles`
/// names the analysis type, the dollar basis, the months and the energy
/// types and units. Does not finish the channel.
void WriteComparativeMeasuresReport(ReportChannel& out, const LabelTable& labels,
                                    const TitleLists& titles, const ComparisonEntry& first,
                                    const ComparisonEntry& second, const ComparativeMeasures& m);

/// The measures as CSV: a heading row (item, base case, alternative,
/// difference); the file and alternative names of both; one row per cost
/// category, shown or not, with the two present values and base case minus
/// alternative; then one row per measure with its value in the last column
/// (net savings, operational savings, added investment, SIR, AIRR as a
/// decimal fraction, each payback year), empty where it is not computed.
std::string ComparativeMeasuresCsv(const ComparisonEntry& first, const ComparisonEntry& second,
                                   const ComparativeMeasures& m);

}  // namespace vexo
