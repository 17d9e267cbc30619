#include "sweep/sweep.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/assert.h"
#include "base/parallel.h"
#include "base/run_error.h"
#include "compare/comparison_set.h"
#include "project/results.h"
#include "variation/scaled_rate_files.h"

namespace vexo {

namespace {

int Sign(double d) {
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Points of the grid a worker takes at a time.
constexpr std::size_t kPointsPerBlock = 8;
// The blocks a worker should have at least.
constexpr std::size_t kBlocksPerWorker = 4;

// Computes the inputs at given values, each on a fresh copy of its record;
// one engine serves one thread, the rate texts (`texts`, one per input,
// null when it has none) are shared.
class SweepEngine {
 public:
  SweepEngine(const std::vector<SweepInput>& inputs, const std::vector<SweepRange>& ranges,
              const std::vector<std::unique_ptr<SharedRateTexts>>& texts)
      : inputs_(inputs), ranges_(ranges), results_(inputs.size()), entries_(inputs.size()) {
    for (const auto& t : texts) rates_.push_back(t ? std::make_unique<SweepRateFiles>(*t) : nullptr);
  }

  int Runs() const { return runs_; }
  /// The entries of the last point computed, a pair.
  const std::vector<ComparisonEntry>& Entries() const { return entries_; }
  bool IsPair() const { return inputs_.size() == 2; }

  /// Input k at `values` into work_ and results_[k]; the reason when it
  /// cannot be.
  std::string Compute(size_t k, const std::array<double, 2>& values) {
    if (VEXO_NEVER(rates_[k] == nullptr)) return "no rate files";
    std::vector<QuantityValue> set;
    for (size_t i = 0; i < ranges_.size(); ++i) set.push_back({ranges_[i].variable, values[i]});
    return ComputeVaried(inputs_[k].Record, set, *rates_[k], work_, results_[k], &runs_);
  }

  /// The point at `values`, every input computed; a pair's measures are
  /// left to the caller, who checks the entries first.
  SweepPoint Point(const std::array<double, 2>& values) {
    SweepPoint point;
    point.Value = values;
    for (size_t k = 0; k < inputs_.size(); ++k) {
      point.Skipped = Compute(k, values);
      if (point.Skipped.empty() && IsPair()) {
        // The entry copies what it needs out of the record before the next
        // input is computed into the same copy.
        try {
          entries_[k] =
              MakeComparisonEntry(inputs_[k].FileName, work_, results_[k], inputs_[k].FileName);
        } catch (const InternalError&) {
          throw;  // VEXO is wrong, not the value: the run ends
        } catch (const RunError& e) {
          point.Skipped = e.reason();
        }
      }
      if (!point.Skipped.empty()) {
        point.Costs.clear();
        return point;
      }
      point.Costs.push_back(CostsOf(results_[k]));
    }
    return point;
  }

  /// The first input's total LCC less the second's at `values`, or the
  /// reason it cannot be computed.
  std::optional<double> Difference(const std::array<double, 2>& values, std::string& why) {
    double lcc[2] = {};
    for (size_t k = 0; k < 2; ++k) {
      why = Compute(k, values);
      if (!why.empty()) return std::nullopt;
      lcc[k] = results_[k].LccTable[lcc::TotalLcc];
    }
    return lcc[0] - lcc[1];
  }

 private:
  const std::vector<SweepInput>& inputs_;
  const std::vector<SweepRange>& ranges_;
  std::vector<std::unique_ptr<SweepRateFiles>> rates_;
  Project work_;
  std::vector<LccResults> results_;
  std::vector<ComparisonEntry> entries_;
  int runs_ = 0;
};

std::optional<double> DifferenceAt(const SweepPoint& p) {
  if (!p.Computed() || p.Costs.size() != 2) return std::nullopt;
  return static_cast<double>(p.Costs[0].TotalLcc) - p.Costs[1].TotalLcc;
}

// Bisects [lo, hi] of quantity `q` (the other quantity held in `at`), the
// differences at the ends having the signs `signLo` and the opposite.
BreakEven Bisect(SweepEngine& engine, const SweepRange& range, size_t q, std::array<double, 2> at,
                 double lo, double hi, int signLo) {
  BreakEven b;
  const int runsBefore = engine.Runs();
  const bool wholeYears = range.variable == SweepVariable::Study;
  // The resolution is relative above 1: near 4.5e12 neighbouring doubles
  // are farther apart than 0.0001.
  auto unfinished = [&] {
    return wholeYears ? hi - lo > 1
                      : hi - lo > kBreakEvenResolution *
                                      std::max({1.0, std::fabs(lo), std::fabs(hi)});
  };
  for (int step = 0; unfinished(); ++step) {
    const double mid = wholeYears ? std::floor((lo + hi) / 2) : (lo + hi) / 2;
    // A middle that is an end cannot narrow the bracket; nor can a search
    // past kMaxBisections.
    if (!(mid > lo && mid < hi) || step == kMaxBisections) break;
    at[q] = mid;
    std::string why;
    const std::optional<double> d = engine.Difference(at, why);
    if (!d) {
      b.Refined = false;
      b.Why = why;
      break;
    }
    const int s = Sign(*d);
    if (s == 0) {
      lo = hi = mid;
      break;
    }
    (s == signLo ? lo : hi) = mid;
  }
  b.Low = lo;
  b.High = hi;
  b.Value = wholeYears ? hi : (lo + hi) / 2;
  b.EngineRuns = engine.Runs() - runsBefore;
  return b;
}

// The break-evens of quantity `q` along the points `line` (in increasing
// order of its values).
BreakEvenLine Search(SweepEngine& engine, const SweepRange& range, size_t q,
                     const std::vector<const SweepPoint*>& line) {
  BreakEvenLine out;
  out.Quantity = static_cast<int>(q);
  for (size_t k = 0; k < line.size(); ++k) {
    const std::optional<double> d = DifferenceAt(*line[k]);
    if (!d) continue;
    const double v = line[k]->Value[q];
    if (*d == 0) {
      BreakEven b;
      b.Value = b.Low = b.High = v;
      b.Exact = true;
      out.Crossings.push_back(b);
      continue;
    }
    if (k + 1 == line.size()) break;
    const std::optional<double> next = DifferenceAt(*line[k + 1]);
    if (next && Sign(*next) == -Sign(*d))
      out.Crossings.push_back(
          Bisect(engine, range, q, line[k]->Value, v, line[k + 1]->Value[q], Sign(*d)));
  }
  return out;
}

}  // namespace

SweepResult RunSweep(const std::vector<SweepInput>& inputs, const std::vector<SweepRange>& ranges,
                     const SweepPairCheck& check, unsigned jobs) {
  SweepResult result;
  result.Ranges = ranges;
  if (VEXO_NEVER(inputs.empty() || inputs.size() > 2 || ranges.empty() || ranges.size() > 2))
    return result;
  std::vector<std::unique_ptr<SharedRateTexts>> texts;
  for (const SweepInput& in : inputs) {
    result.FileNames.push_back(in.FileName);
    result.AlternativeNames.push_back(in.Record.AlternativeName);
    texts.push_back(in.Rates ? std::make_unique<SharedRateTexts>(*in.Rates) : nullptr);
  }
  const std::vector<double> first = ranges[0].Values();
  const std::vector<double> second = ranges.size() == 2 ? ranges[1].Values() : std::vector{0.0};
  const size_t m = second.size();
  const size_t points = first.size() * m;
  auto valuesAt = [&](size_t i) { return std::array<double, 2>{first[i / m], second[i % m]}; };

  // Up to the first point computed on this thread: a pair is checked there
  // before anything else is computed.
  SweepEngine engine(inputs, ranges, texts);
  result.Points.resize(points);
  size_t next = 0;
  while (next < points) {
    SweepPoint& point = result.Points[next++];
    point = engine.Point(valuesAt(next - 1));
    if (!point.Computed()) continue;
    if (engine.IsPair()) {
      if (check && !check(engine.Entries())) {
        result.Refused = true;
        result.Points.resize(next);
        result.EngineRuns = engine.Runs();
        return result;
      }
      point.Measures = ComputeComparativeMeasures(engine.Entries()[0], engine.Entries()[1]);
    }
    break;
  }

  // The rest of the grid on the workers, a block of points at a time, each
  // worker on an engine of its own (the calling thread on the one above);
  // every point starts from the loaded records, so the engine a point falls
  // to changes nothing.
  const size_t blocks = (points - next + kPointsPerBlock - 1) / kPointsPerBlock;
  // A thread costs about as much to start as a block takes: a short sweep
  // runs on fewer.
  const auto workers = static_cast<unsigned>(
      std::max<size_t>(1, std::min<size_t>(WorkerCount(blocks, jobs), blocks / kBlocksPerWorker)));
  std::vector<std::unique_ptr<SweepEngine>> engines(workers);
  auto engineOf = [&](unsigned worker) -> SweepEngine& {
    if (worker == 0) return engine;
    if (!engines[worker]) engines[worker] = std::make_unique<SweepEngine>(inputs, ranges, texts);
    return *engines[worker];
  };
  auto nothingToDeliver = [](size_t) {};
  ParallelForInOrder(
      blocks, workers, blocks,
      [&](size_t b, unsigned w) {
        SweepEngine& worker = engineOf(w);
        const size_t end = std::min(points, next + (b + 1) * kPointsPerBlock);
        for (size_t i = next + b * kPointsPerBlock; i < end; ++i) {
          SweepPoint& point = result.Points[i];
          point = worker.Point(valuesAt(i));
          if (worker.IsPair() && point.Computed())
            point.Measures = ComputeComparativeMeasures(worker.Entries()[0], worker.Entries()[1]);
        }
      },
      nothingToDeliver);

  if (engine.IsPair()) {
    // The lines of the grid: the first quantity along each value of the
    // second, then the second along each value of the first; each line
    // bisected by one worker.
    struct Line {
      size_t quantity;
      size_t at;  // the other quantity's index
    };
    std::vector<Line> lines;
    for (size_t j = 0; j < m; ++j) lines.push_back({0, j});
    if (ranges.size() == 2)
      for (size_t i = 0; i < first.size(); ++i) lines.push_back({1, i});
    result.BreakEvens.resize(lines.size());
    if (engines.size() < WorkerCount(lines.size(), jobs))
      engines.resize(WorkerCount(lines.size(), jobs));
    ParallelForInOrder(
        lines.size(), jobs, lines.size(),
        [&](size_t k, unsigned w) {
          const Line& line = lines[k];
          std::vector<const SweepPoint*> along;
          if (line.quantity == 0)
            for (size_t i = 0; i < first.size(); ++i) along.push_back(&result.Points[i * m + line.at]);
          else
            for (size_t j = 0; j < m; ++j) along.push_back(&result.Points[line.at * m + j]);
          BreakEvenLine& out = result.BreakEvens[k];
          out = Search(engineOf(w), ranges[line.quantity], line.quantity, along);
          if (ranges.size() == 2) out.Other = line.quantity == 0 ? second[line.at] : first[line.at];
        },
        nothingToDeliver);
  }
  result.EngineRuns = engine.Runs();
  for (const auto& e : engines)
    if (e) result.EngineRuns += e->Runs();
  return result;
}

}  // namespace vexo
