// The results of a simulation as a report and as CSV, for `vexo
// uncertainty`. Writers only: the draws and the tornado come from
// RunSimulation.
//
// The report, every line at most 79 columns, plain ASCII:
//   the title; the file(s) and names; the draws, the sampling and the seed;
//   one line per uncertain input with its distribution; how many draws were
//   computed, and for those that were not, each reason with its count;
//   the table of statistics (statistics.h), a column per measure and a row
//   per statistic: the number of draws, mean, standard deviation, standard
//   error of the mean, minimum, the 5th to 95th percentiles, maximum. One
//   file: the total LCC and each cost category that varies from draw to
//   draw. A pair: the net savings, SIR, AIRR in per cent, the simple and
//   discounted payback years, and each file's total LCC. The columns are
//   set in blocks as wide as a line holds;
//   a pair: the probability that the net savings are positive with its
//   standard error, the share of draws with no payback, and the draws left
//   out of SIR, AIRR and payback because the roles were reversed;
//   the tornado (simulation.h): a line per input, largest swing first, with
//   its 10th and 90th percentile values, the measure at each and the swing,
//   then a text chart of the bars on one scale: "L" at the measure with the
//   input at its 10th percentile, "H" at its 90th, "=" between, "|" at the
//   reference (every input at its median).
// Money is in whole dollars with commas, rates and factors with 4 decimals,
// SIR with 2, AIRR in per cent with 2, years with 1 (whole in the tornado).
#pragma once

#include <string>

#include "uncertainty/simulation.h"

namespace vexo {

class ReportChannel;

/// Writes the report of `s`. Does not finish the channel.
void WriteUncertaintyReport(ReportChannel& out, const SimulationResult& s);

/// One row per draw (RFC 4180, CR LF rows), in draw order: the draw number
/// (1, 2, ...), each drawn input (headed by its name, "cost@2"), then for
/// one file the total LCC and every category, for a pair both total LCCs,
/// the net savings (base case less alternative), the SIR, the AIRR (a
/// fraction) and the simple and discounted payback years, each empty where
/// it does not exist; last a note: why the draw was not computed, or that
/// the roles were reversed.
std::string UncertaintyCsv(const SimulationResult& s);

/// A value of `in`'s quantity as the report shows it.
std::string UncertainValueText(const UncertainInput& in, double value);

}  // namespace vexo
