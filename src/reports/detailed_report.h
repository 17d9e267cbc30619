// The detailed LCC report: the results of one LCC output file as its loader
// gives them back (the project record and the results the file carries):
// the project and its dates, the initial investment by component and year,
// the cash requirements and financing, the energy data, and the LCC summary
// table with every category as a present value and an annual value, and the
// tax adjustments of the tax analyses. Captions and templates are the labels
// of "PRNTLCC4.FLD".
//
// Conventions:
//   1. Present values are the file's cells, each annual value its present
//      value x AnnualValueFactor. Both are rounded to whole dollars on their
//      own, so a subtotal of present values can differ from the sum of its
//      printed rows by the rounding of those rows (at most half a dollar
//      each); every row that enters a subtotal is shown unless it is 0.
//   2. The undiscounted tables (initial investment, cash requirements,
//      loans) print their totals as the sums of the whole-dollar amounts
//      printed above them.
//   3. Calendar years come from the dates' own years (DateYear), never from
//      a decimal date.
// A writer only: picking and loading the file, choosing the device and
// reading the discount rate file belong to the caller.
#pragma once

#include <string>
#include <vector>

#include "base/numbers.h"
#include "platform/clock.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

class LabelTable;
class ReportChannel;
struct TitleLists;

/// What the detailed report shows beyond the record and the results.
struct DetailedReportFacts {
  std::string InputFileName;     ///< line 2 of the LCC output file
  std::string LccFileName;       ///< the LCC output file's name, no folder or extension
  std::string ComputationStamp;  ///< line 6, "mm-dd-yyyy/hh:mm:ss"
  DateTime PrintedAt;            ///< when the report starts, for the print stamps
  /// The FEMP discount rate of the discount rate file: for analysis types 4
  /// and 6 the report notes a study that uses it with a service period of at
  /// most 25 years.
  Single FempDiscountRate = 0;
};

/// Writes the detailed report of `p` and `r` (as LoadLccOutputText gives them)
/// through `labels`, the one section of "PRNTLCC4.FLD" (0..136). Does not
/// finish the channel.
void WriteDetailedReport(ReportChannel& out, const LabelTable& labels, const TitleLists& titles,
                         const Project& p, const LccResults& r, const DetailedReportFacts& facts);

/// The LCC summary table for spreadsheets (RFC 4180, CR LF rows, plain
/// decimal numbers): a header row, then one row per cost category with its
/// present value (the file's cell, or the sum of cells the category is)
/// and its annual value (present value x AnnualValueFactor, stored as a
/// single). Every alternative has the same category rows, in the order of
/// the report, zeros included; with two or more components the categories
/// that the file carries by component have a row per component first (its
/// number and name), then the category's row. Remaining values and tax
/// adjustments are amounts that the totals subtract.
std::string DetailedCsv(const Project& p, const LccResults& r);

/// The name of permanent loan kind `kind` from ReportLabelNames, whose
/// entries 1..3 follow the kinds' codes.
const std::string& LoanKindName(const TitleLists& titles, LoanKind kind);
/// The name of the temporary loan's interest handling `mode`: 2 paid
/// periodically (interest only), any other positive value accrues
/// (compounded); 0 or less, no interest, has no name.
const std::string& TemporaryInterestName(const TitleLists& titles, int mode);

}  // namespace vexo
