#include "sweep/sweep.h"

#include <cmath>
#include <memory>

#include "base/assert.h"
#include "base/run_error.h"
#include "compare/comparison_set.h"
#include "project/results.h"
#include "variation/scaled_rate_files.h"

namespace vexo {

namespace {

int Sign(double d) {
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Computes the inputs at given values, each on a fresh copy of its record.
class SweepEngine {
 public:
  SweepEngine(const std::vector<SweepInput>& inputs, const std::vector<SweepRange>& ranges)
      : inputs_(inputs), ranges_(ranges), results_(inputs.size()), entries_(inputs.size()) {
    for (const SweepInput& in : inputs)
      rates_.push_back(in.Rates ? std::make_unique<SweepRateFiles>(*in.Rates) : nullptr);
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
                     const SweepPairCheck& check) {
  SweepResult result;
  result.Ranges = ranges;
  if (VEXO_NEVER(inputs.empty() || inputs.size() > 2 || ranges.empty() || ranges.size() > 2))
    return result;
  for (const SweepInput& in : inputs) {
    result.FileNames.push_back(in.FileName);
    result.AlternativeNames.push_back(in.Record.AlternativeName);
  }
  SweepEngine engine(inputs, ranges);
  const std::vector<double> first = ranges[0].Values();
  const std::vector<double> second = ranges.size() == 2 ? ranges[1].Values() : std::vector{0.0};
  bool checked = false;  // a pair: by `check`, at the first point computed
  for (double a : first)
    for (double b : second) {
      SweepPoint point = engine.Point({a, b});
      if (engine.IsPair() && point.Computed()) {
        if (!checked) {
          checked = true;
          if (check && !check(engine.Entries())) {
            result.Refused = true;
            result.Points.push_back(std::move(point));
            result.EngineRuns = engine.Runs();
            return result;
          }
        }
        point.Measures = ComputeComparativeMeasures(engine.Entries()[0], engine.Entries()[1]);
      }
      result.Points.push_back(std::move(point));
    }

  if (engine.IsPair()) {
    const size_t m = second.size();
    auto at = [&](size_t i, size_t j) { return &result.Points[i * m + j]; };
    // The first quantity along each value of the second.
    for (size_t j = 0; j < m; ++j) {
      std::vector<const SweepPoint*> line;
      for (size_t i = 0; i < first.size(); ++i) line.push_back(at(i, j));
      result.BreakEvens.push_back(Search(engine, ranges[0], 0, line));
      if (ranges.size() == 2) result.BreakEvens.back().Other = second[j];
    }
    // The second quantity along each value of the first.
    if (ranges.size() == 2)
      for (size_t i = 0; i < first.size(); ++i) {
        std::vector<const SweepPoint*> line;
        for (size_t j = 0; j < m; ++j) line.push_back(at(i, j));
        result.BreakEvens.push_back(Search(engine, ranges[1], 1, line));
        result.BreakEvens.back().Other = first[i];
      }
  }
  result.EngineRuns = engine.Runs();
  return result;
}

}  // namespace vexo
