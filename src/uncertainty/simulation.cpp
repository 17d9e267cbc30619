#include "uncertainty/simulation.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "base/assert.h"
#include "base/parallel.h"
#include "base/run_error.h"
#include "compare/comparative_measures.h"
#include "uncertainty/random.h"

namespace vexo {

namespace {

constexpr std::uint64_t kDrawDomain = 0;
constexpr std::uint64_t kPermutationDomain = 1;

bool AppliesToFile(const UncertainInput& in, std::size_t file) {
  return in.files == AppliesTo::Both || (in.files == AppliesTo::First && file == 0) ||
         (in.files == AppliesTo::Second && file == 1);
}

// What one worker needs to compute draws: copies of the records, results
// and rate tables of its own.
class DrawEngine {
 public:
  DrawEngine(const std::vector<SimulationInput>& inputs,
             const std::vector<std::unique_ptr<SharedRateTexts>>& texts,
             const std::vector<UncertainInput>& uncertain)
      : inputs_(inputs), uncertain_(uncertain), results_(inputs.size()) {
    for (const auto& t : texts) rates_.push_back(std::make_unique<SweepRateFiles>(*t));
  }

  /// Computes every file at `values` (one per uncertain input) into `d`:
  /// its costs, and a pair's entries for Measures().
  void Compute(const std::vector<double>& values, Draw& d) {
    d.Costs.clear();
    entries_.resize(inputs_.size());
    for (std::size_t k = 0; k < inputs_.size(); ++k) {
      std::vector<QuantityValue> set;
      for (std::size_t j = 0; j < uncertain_.size(); ++j)
        if (AppliesToFile(uncertain_[j], k)) set.push_back({uncertain_[j].variable, values[j]});
      d.Failed = ComputeVaried(inputs_[k].Record, set, *rates_[k], work_, results_[k]);
      if (d.Failed.empty() && inputs_.size() == 2) {
        try {
          entries_[k] = MakeComparisonEntry(inputs_[k].FileName, work_, results_[k],
                                            inputs_[k].FileName);
        } catch (const RunError& e) {
          d.Failed = e.reason();
        }
      }
      if (!d.Failed.empty()) {
        d.Costs.clear();
        return;
      }
      d.Costs.push_back(CostsOf(results_[k]));
    }
  }

  /// A pair's measures of the draw just computed, in the roles baseCase /
  /// alternative.
  void Measures(int baseCase, int alternative, Draw& d) {
    d.NetSavings = static_cast<double>(d.Costs[static_cast<std::size_t>(baseCase)].TotalLcc) -
                   d.Costs[static_cast<std::size_t>(alternative)].TotalLcc;
    try {
      const ComparativeMeasures m = ComputeComparativeMeasures(entries_[0], entries_[1]);
      d.RolesReversed = m.BaseCase != baseCase;
      if (d.RolesReversed) return;
      d.Sir = m.Sir;
      d.Airr = m.Airr;
      d.SimplePayback = LastingPayback(m.SimplePayback);
      d.DiscountedPayback = LastingPayback(m.DiscountedPayback);
    } catch (const RunError& e) {
      d.Failed = e.reason();
    }
  }

  const std::vector<ComparisonEntry>& Entries() const { return entries_; }

 private:
  const std::vector<SimulationInput>& inputs_;
  const std::vector<UncertainInput>& uncertain_;
  std::vector<std::unique_ptr<SweepRateFiles>> rates_;
  Project work_;
  std::vector<LccResults> results_;
  std::vector<ComparisonEntry> entries_;
};

std::vector<double> Medians(const std::vector<UncertainInput>& uncertain) {
  std::vector<double> v;
  for (const UncertainInput& in : uncertain) v.push_back(in.Quantile(0.5));
  return v;
}

}  // namespace

long SimulationResult::ComputedDraws() const {
  return std::count_if(Draws.begin(), Draws.end(), [](const Draw& d) { return d.Computed(); });
}

std::vector<double> DrawUniforms(const SimulationOptions& options, std::size_t inputs) {
  const auto n = static_cast<std::size_t>(std::max(options.Draws, 0L));
  std::vector<double> u(n * inputs);
  for (std::size_t i = 0; i < n; ++i) {
    RandomStream stream(options.Seed, kDrawDomain, i);
    for (std::size_t j = 0; j < inputs; ++j) u[i * inputs + j] = stream.Uniform();
  }
  if (options.LatinHypercube)
    for (std::size_t j = 0; j < inputs; ++j) {
      std::vector<std::size_t> stratum(n);
      std::iota(stratum.begin(), stratum.end(), std::size_t{0});
      RandomStream shuffle(options.Seed, kPermutationDomain, j);
      for (std::size_t k = n; k-- > 1;) std::swap(stratum[k], stratum[shuffle.Below(k + 1)]);
      for (std::size_t i = 0; i < n; ++i)
        u[i * inputs + j] = (static_cast<double>(stratum[i]) + u[i * inputs + j]) /
                            static_cast<double>(n);
    }
  return u;
}

SimulationResult RunSimulation(const std::vector<SimulationInput>& inputs,
                               const std::vector<UncertainInput>& uncertain,
                               const SimulationOptions& options, const SimulationPairCheck& check) {
  SimulationResult result;
  result.Inputs = uncertain;
  result.Options = options;
  if (VEXO_NEVER(inputs.empty() || inputs.size() > 2 || options.Draws < 1)) return result;
  for (const SimulationInput& in : inputs) {
    result.FileNames.push_back(in.FileName);
    result.AlternativeNames.push_back(in.Record.AlternativeName);
    if (VEXO_NEVER(in.Rates == nullptr)) return result;
  }
  std::vector<std::unique_ptr<SharedRateTexts>> texts;
  for (const SimulationInput& in : inputs) texts.push_back(std::make_unique<SharedRateTexts>(*in.Rates));
  const bool pair = inputs.size() == 2;

  // The reference point, the pair's check and roles, and the tornado: a few
  // computations on this thread.
  DrawEngine engine(inputs, texts, uncertain);
  const std::vector<double> medians = Medians(uncertain);
  Draw reference;
  engine.Compute(medians, reference);
  if (!reference.Computed()) {
    result.ReferenceFailed = reference.Failed;
    return result;
  }
  if (pair) {
    if (check && !check(engine.Entries())) {
      result.Refused = true;
      result.ReferenceFailed = "the files cannot be compared";
      return result;
    }
    result.BaseCase = ComputeComparativeMeasures(engine.Entries()[0], engine.Entries()[1]).BaseCase;
    result.Alternative = 1 - result.BaseCase;
    engine.Measures(result.BaseCase, result.Alternative, reference);
  }
  result.ReferenceMeasure = result.Measure(reference);

  for (std::size_t j = 0; j < uncertain.size(); ++j) {
    TornadoBar bar;
    bar.Input = j;
    bar.LowValue = uncertain[j].Quantile(0.1);
    bar.HighValue = uncertain[j].Quantile(0.9);
    for (const auto& [value, at] : {std::pair{bar.LowValue, &bar.AtLow}, {bar.HighValue, &bar.AtHigh}}) {
      std::vector<double> values = medians;
      values[j] = value;
      Draw d;
      engine.Compute(values, d);
      if (d.Computed() && pair) engine.Measures(result.BaseCase, result.Alternative, d);
      if (d.Computed())
        *at = result.Measure(d);
      else if (bar.Failed.empty())
        bar.Failed = d.Failed;
    }
    result.Tornado.push_back(bar);
  }
  std::stable_sort(result.Tornado.begin(), result.Tornado.end(),
                   [](const TornadoBar& a, const TornadoBar& b) { return a.Swing() > b.Swing(); });

  // The draws (invariants 1 to 3).
  const std::size_t n = static_cast<std::size_t>(options.Draws), k = uncertain.size();
  const std::vector<double> u = DrawUniforms(options, k);
  result.Draws.resize(n);
  const std::size_t blocks = (n + kDrawsPerBlock - 1) / kDrawsPerBlock;
  ParallelFor(blocks, options.Jobs, [&](std::size_t b) {
    DrawEngine worker(inputs, texts, uncertain);
    const std::size_t end = std::min(n, (b + 1) * kDrawsPerBlock);
    for (std::size_t i = b * kDrawsPerBlock; i < end; ++i) {
      Draw& d = result.Draws[i];
      d.Inputs.resize(k);
      for (std::size_t j = 0; j < k; ++j) d.Inputs[j] = uncertain[j].Quantile(u[i * k + j]);
      worker.Compute(d.Inputs, d);
      if (d.Computed() && pair) worker.Measures(result.BaseCase, result.Alternative, d);
    }
  });
  return result;
}

}  // namespace vexo
