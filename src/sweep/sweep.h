// A sensitivity sweep: one alternative, or a pair to compare, computed by
// the engine once per value of one varied quantity, or per combination of
// the values of two, each time on a fresh copy of the loaded record with the
// value set (sweep_range.h); and, for a pair, the break-even values, where
// the net savings cross 0. Pure: the records and their rate files come in,
// the table of points and the break-evens go out; nothing is read, written
// or shown, and no LCC output file is made.
//
// Invariants:
//   1. Every point starts from the record as it was loaded, never from the
//      previous point's results (ComputeVaried). A varied study period is
//      set first, so a shift of the escalation rates sees the study period
//      it must reach.
//   2. Rate files are read once for the whole sweep (SharedRateTexts) and
//      parsed once per engine (SweepRateFiles, one per worker);
//      the price factor of a point reaches their charges.
//   3. A value that makes the project impossible, or that the engine
//      refuses (a RunError), skips that point with the reason; the sweep
//      goes on.
//   4. The measures of a pair are those of `vexo compare` on the two
//      computed alternatives (ComputeComparativeMeasures), so the base case
//      is, at each point, the one with the lower investment.
//   5. After the first point computed (where a pair is checked, on the
//      calling thread), the points run on the worker pool in blocks, and
//      the break-even lines one a worker; each result goes to its own slot,
//      so the result is the same for every number of workers.
//
// Break-even search (pairs only). The net savings are taken as the
// difference of the two total LCCs, first file's minus second's, a
// continuous function of the varied value whichever file is the base case
// there (it only changes sign with the roles, and is 0 where the net savings
// are). Along each line of the grid (all points with two quantities: the
// first quantity's values at each value of the second, and the second's at
// each of the first):
//   1. a point where the difference is exactly 0 is a break-even value;
//   2. between two neighbouring computed points whose differences have
//      opposite signs lies one; it is bisected with the engine (both
//      alternatives computed at the middle) until the bracket is at most
//      kBreakEvenResolution wide for rates and factors (that share of the
//      value above 1), the middle is one of its ends (neighbouring doubles)
//      or kMaxBisections middles were taken, and the value is the
//      middle of the last bracket (within half the resolution of the
//      crossing); the study period is bisected over whole years down to two
//      neighbouring years;
//   3. a middle the engine cannot compute ends that bisection with the
//      bracket it has (Refined false);
//   4. no sign change and no 0 on a line: "none in the range".
// From a grid step of h the bisection takes ceil(log2(h / resolution))
// middles, two engine runs each: 12 runs for a step of 0.005.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparative_measures.h"
#include "compute/rate_files.h"
#include "project/project.h"
#include "sweep/sweep_range.h"
#include "variation/varied_alternative.h"

namespace vexo {

/// The width of the last bracket of a bisection: 0.01 % of a rate, 0.0001
/// of a factor; for a value above 1 in size, that share of the value.
inline constexpr double kBreakEvenResolution = 1e-4;
/// Middles a bisection takes at most. At the resolution above a bracket of
/// a grid step needs about 15 (2 x 10^4 brackets of 1e-4 in 2); 64 halve
/// any bracket of one binade down to neighbouring doubles, so only a search
/// that could not end stops there.
inline constexpr int kMaxBisections = 64;

/// One alternative to sweep.
using SweepInput = VariedInput;

/// The cost categories of a computed point.
using SweepCosts = AlternativeCosts;

struct SweepPoint {
  /// The values of the first and (with two quantities) the second quantity.
  std::array<double, 2> Value{};
  /// Why this point could not be computed; empty when it was.
  std::string Skipped;
  /// Per input, in the order given, when computed.
  std::vector<SweepCosts> Costs;
  /// A pair: the comparative measures at these values, when computed.
  std::optional<ComparativeMeasures> Measures;
  bool Computed() const { return Skipped.empty(); }
};

/// A value where the net savings are 0, between Low and High.
struct BreakEven {
  double Value = 0;  ///< the middle of [Low, High]; study: High
  double Low = 0;
  double High = 0;
  bool Exact = false;   ///< 0 at a point of the sweep itself
  bool Refined = true;  ///< false: a middle could not be computed (Why)
  std::string Why;
  int EngineRuns = 0;  ///< spent on this bisection
};

/// The break-even values of one quantity along one line of the grid.
struct BreakEvenLine {
  int Quantity = 0;  ///< 0 the first quantity, 1 the second
  /// With two quantities, the other's value held along the line.
  std::optional<double> Other;
  std::vector<BreakEven> Crossings;  ///< increasing; empty: none in the range
};

struct SweepResult {
  std::vector<SweepRange> Ranges;  ///< one or two
  std::vector<std::string> FileNames;
  std::vector<std::string> AlternativeNames;
  /// Every value of the first quantity, and for each every value of the
  /// second (first quantity outer).
  std::vector<SweepPoint> Points;
  /// A pair: one line for one quantity; with two, a line per value of the
  /// second quantity (break-evens of the first), then per value of the first.
  std::vector<BreakEvenLine> BreakEvens;
  int EngineRuns = 0;  ///< computations of one alternative, bisections included

  /// A pair the check of RunSweep refused at the first point computed:
  /// Points ends with that point, without measures, and nothing else was
  /// computed.
  bool Refused = false;

  bool IsComparison() const { return FileNames.size() == 2; }
};

/// A pair's check (the consistency checks of a comparison) on the two
/// entries of the first point computed, before any measures are: false
/// when the two cannot be compared.
using SweepPairCheck = std::function<bool(const std::vector<ComparisonEntry>&)>;

/// Sweeps one input, or a pair (first and second as given), over one or two
/// ranges of different quantities. A pair is compared only once `check`
/// (when given) has accepted it at the first point computed; the measures
/// of two files of different periods would mean nothing. The points after
/// the first computed, and the break-even lines, run on up to `jobs`
/// workers (0: every core the process may use); the result is the same for
/// every number.
SweepResult RunSweep(const std::vector<SweepInput>& inputs, const std::vector<SweepRange>& ranges,
                     const SweepPairCheck& check = {}, unsigned jobs = 0);

}  // namespace vexo
