// The sweep's table as a report and as CSV, for `vexo sweep`. Writers only:
// the points and break-evens come from RunSweep.
//
// The report, every line at most 79 columns:
//   the title, the file(s) and names, one line per varied quantity with its
//   range, an empty line;
//   the table: two heading lines and a rule, then one row per point: the
//   value(s), then for one file the total LCC and the categories that are
//   not 0 anywhere (initial cost, energy, OM&R, replacements, remaining
//   value, financing, tax adjustments, property taxes, as many as fit, in
//   that order), for a pair both total LCCs, the net savings, the SIR, the
//   AIRR in per cent and the discounted payback year ("-" where there is
//   none). A point that could not be computed shows its reason instead;
//   a row where the second file is the base case is marked "*";
//   for a pair, the break-even values (sweep.h): "none in the range", a
//   value (rates also in per cent), "between A and B years" for the study
//   period, and for two quantities one line per value of the other.
// Values are shown with 4 decimals (rates and factors; more when the range
// needs them) or as whole years; money in whole dollars with commas.
#pragma once

#include <string>

#include "sweep/sweep.h"

namespace vexo {

class ReportChannel;

/// Writes the report of `s`. Does not finish the channel.
void WriteSweepReport(ReportChannel& out, const SweepResult& s);

/// The points as CSV (RFC 4180, CR LF rows): the value of each quantity
/// (headed by its name), then for one file the total LCC and every
/// category, for a pair both total LCCs, the base case's file name, the net
/// savings, the SIR, the AIRR (a fraction) and the simple and discounted
/// payback years, each empty where it does not exist; last a note, the
/// reason a point was skipped.
std::string SweepCsv(const SweepResult& s);

/// A value of `range`'s quantity as the report shows it.
std::string SweepValueText(const SweepRange& range, double value);

}  // namespace vexo
