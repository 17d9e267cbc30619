// Uncertainty analysis by simulation: one alternative, or a pair to
// compare, computed by the engine once per draw of its uncertain inputs
// (distribution.h), each draw on fresh copies of the loaded records with
// the drawn values set (variation/varied_alternative.h); and a tornado of
// each input moved alone. Pure: the records and their rate files come in,
// every draw's inputs and results go out; nothing is read from disk but
// through the rate sources, nothing is written or shown.
//
// Invariants:
//   1. Draw i's uniform numbers come from the random stream (seed, 0, i)
//      (random.h), the j-th number for the j-th input, and nothing else; with
//      Latin hypercube sampling, input j's number for draw i is
//      (pi_j(i) + v) / N, pi_j a permutation of 0..N-1 shuffled (Fisher-
//      Yates, from the last place down) by the stream (seed, 1, j), and v the
//      j-th number of draw i's stream: every one of the N equal strata of
//      each input holds exactly one draw. So the draws, and every output
//      made of them, are the same for every number of threads.
//   2. A quantity that applies to both files of a pair takes the same value
//      in both within a draw; NAME@1 and NAME@2 are drawn on their own.
//   3. The draws run on the worker pool in blocks of kDrawsPerBlock; each
//      block has its own copies of the records, results and rate tables
//      (the rate files' texts are read once for all, SharedRateTexts), and
//      each draw writes only its own slot.
//   4. A draw the engine cannot compute keeps its reason and is counted; it
//      is left out of every statistic, never dropped silently.
//   5. A pair's roles are those `vexo compare` gives at the reference point
//      (every input at its median): the base case is the file with the
//      lower investment there. The net savings of every draw are the base
//      case's total LCC less the alternative's, so they are one continuous
//      function of the inputs. SIR, AIRR and payback are compare's at each
//      draw; in a draw where the other file has the lower investment
//      (RolesReversed), they belong to the reversed pair and are left out of
//      their statistics (and counted).
//   6. The tornado moves one input at a time from its 10th to its 90th
//      percentile (Quantile(.1), Quantile(.9)), every other at its median;
//      its measure is the total LCC (one file) or the net savings (a pair).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparison_set.h"
#include "compute/rate_files.h"
#include "project/project.h"
#include "uncertainty/distribution.h"
#include "variation/varied_alternative.h"

namespace vexo {

/// Draws per block of work handed to one worker.
inline constexpr std::size_t kDrawsPerBlock = 32;
/// The most draws a run takes.
inline constexpr long kMaxDraws = 100000;

/// One alternative to simulate.
using SimulationInput = VariedInput;

struct SimulationOptions {
  long Draws = 1000;
  std::uint64_t Seed = 1;
  bool LatinHypercube = false;
  unsigned Jobs = 0;  ///< workers; 0 = every core the process may use
};

/// What one draw gave.
struct Draw {
  std::vector<double> Inputs;  ///< the drawn value of each uncertain input
  std::string Failed;          ///< why it could not be computed; "" when it was
  std::vector<AlternativeCosts> Costs;  ///< per file, in the order given
  // A pair, in the roles of invariant 5:
  double NetSavings = 0;
  bool RolesReversed = false;
  std::optional<double> Sir;
  std::optional<double> Airr;
  std::optional<int> SimplePayback;  ///< LastingPayback: the year it lasts from
  std::optional<int> DiscountedPayback;
  bool Computed() const { return Failed.empty(); }
};

/// One input of the tornado: its 10th and 90th percentile values and the
/// measure at each, the others at their medians.
struct TornadoBar {
  std::size_t Input = 0;  ///< index into SimulationResult::Inputs
  double LowValue = 0;    ///< at its 10th percentile
  double HighValue = 0;   ///< at its 90th
  std::optional<double> AtLow;  ///< the measure, when it could be computed
  std::optional<double> AtHigh;
  std::string Failed;
  double Swing() const { return AtLow && AtHigh ? std::abs(*AtHigh - *AtLow) : 0; }
};

struct SimulationResult {
  std::vector<std::string> FileNames;
  std::vector<std::string> AlternativeNames;
  std::vector<UncertainInput> Inputs;
  SimulationOptions Options;

  /// Why the reference point (every input at its median) could not be
  /// computed, or the pair's check refused it; then nothing else was run.
  std::string ReferenceFailed;
  bool Refused = false;  ///< the check refused the pair
  /// A pair: the base case and the alternative (0 first file, 1 second).
  int BaseCase = 0;
  int Alternative = 1;
  /// The measure at the reference point: total LCC, or net savings.
  double ReferenceMeasure = 0;

  std::vector<Draw> Draws;
  /// Sorted by swing, largest first (ties in the order given).
  std::vector<TornadoBar> Tornado;

  bool IsComparison() const { return FileNames.size() == 2; }
  /// The measure of a computed draw: its total LCC, or its net savings.
  double Measure(const Draw& d) const { return IsComparison() ? d.NetSavings : d.Costs[0].TotalLcc; }
  long ComputedDraws() const;
};

/// A pair's check (the consistency checks of a comparison) on the two
/// entries at the reference point: false when the two cannot be compared.
using SimulationPairCheck = std::function<bool(const std::vector<ComparisonEntry>&)>;

/// Simulates one input, or a pair (first and second as given).
SimulationResult RunSimulation(const std::vector<SimulationInput>& inputs,
                               const std::vector<UncertainInput>& uncertain,
                               const SimulationOptions& options,
                               const SimulationPairCheck& check = {});

/// The uniform numbers of the draws (invariant 1), draw-major: number j of
/// draw i at [i x inputs + j]. For tests and the run itself.
std::vector<double> DrawUniforms(const SimulationOptions& options, std::size_t inputs);

}  // namespace vexo
