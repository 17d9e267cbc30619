// Sensitivity sweeps: 100 discount rates of RETAIL, the largest example
// (five components, replacements, loans, electricity priced month by month
// from a block and a demand rate file), computed in memory from the loaded
// record; the break-even search of the Federal retrofit pair; and the same
// 100-point sweep as a whole `vexo sweep` process (start, reading the input
// and its rate files, 100 computations, the table to standard output, exit).
// The counters say how many engine runs each took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/temp_folder.h"
#include "compute/rate_files.h"
#include "program_run.h"
#include "project/input_data_file.h"
#include "project/project.h"
#include "sweep/sweep.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VEXO_SOURCE_DIR) / "examples";

// An example loaded as `vexo sweep` loads it, with the rate files it names.
struct Example {
  explicit Example(const std::string& name, const std::vector<std::string>& rateFiles) {
    input.FileName = name;
    const std::string file = name + ".dat";
    if (ReadInputDataText(file, testing::ReadHostFile(kExamples / file), input.Record) !=
        InputDataLoadStatus::Loaded)
      throw std::runtime_error(file + " did not load");
    for (const std::string& f : rateFiles) rates.Add(f, testing::ReadHostFile(kExamples / f));
    input.Rates = &rates;
  }
  MemoryRateFiles rates;
  SweepInput input;
};

// 0.001, 0.002, ... 0.100: 100 points.
const SweepRange kHundredRates{SweepVariable::Discount, .001, .1, .001};

void BM_HundredPointSweepOfRetail(benchmark::State& state) {
  const Example retail("RETAIL", {"GSLARGE.BLK", "GSLARGE.DMD"});
  SweepResult s;
  for (auto _ : state) {
    s = RunSweep({retail.input}, {kHundredRates});
    benchmark::DoNotOptimize(s.Points.data());
  }
  size_t computed = 0;
  for (const SweepPoint& p : s.Points) computed += p.Computed() ? 1 : 0;
  if (computed != 100) state.SkipWithError("not every point was computed");
  state.counters["engine_runs"] = s.EngineRuns;
}
BENCHMARK(BM_HundredPointSweepOfRetail)->Unit(benchmark::kMillisecond);

// FEDBASE against FEDLIGHT at 1 % to 20 %: 20 points of the pair, and one
// bisection of the step where the net savings change sign.
void BM_BreakEvenDiscountRateOfTheFederalPair(benchmark::State& state) {
  const Example base("FEDBASE", {"GSLARGE.BLK", "SEASONAL.DMD"});
  const Example retrofit("FEDLIGHT", {"GSLARGE.BLK", "SEASONAL.DMD"});
  SweepResult s;
  for (auto _ : state) {
    s = RunSweep({base.input, retrofit.input}, {{SweepVariable::Discount, .01, .2, .01}});
    benchmark::DoNotOptimize(s.BreakEvens.data());
  }
  if (s.BreakEvens.size() != 1 || s.BreakEvens[0].Crossings.size() != 1) {
    state.SkipWithError("expected one break-even rate");
    return;
  }
  state.counters["bisection_runs"] = s.BreakEvens[0].Crossings[0].EngineRuns;
  state.counters["engine_runs"] = s.EngineRuns;
}
BENCHMARK(BM_BreakEvenDiscountRateOfTheFederalPair)->Unit(benchmark::kMillisecond);

// A grid of 100 rates by 100 price factors, 10,000 points of the pair with
// a break-even line along each value of either quantity, on range(0)
// workers (0: every core the process may use): the pool's share.
void BM_TenThousandPointGridOfTheFederalPair(benchmark::State& state) {
  const Example base("FEDBASE", {"GSLARGE.BLK", "SEASONAL.DMD"});
  const Example retrofit("FEDLIGHT", {"GSLARGE.BLK", "SEASONAL.DMD"});
  const std::vector<SweepRange> grid{{SweepVariable::Discount, .002, .2, .002},
                                     {SweepVariable::Price, .02, 2, .02}};
  SweepResult s;
  for (auto _ : state) {
    s = RunSweep({base.input, retrofit.input}, grid, {}, static_cast<unsigned>(state.range(0)));
    benchmark::DoNotOptimize(s.Points.data());
  }
  if (s.Points.size() != 10000) state.SkipWithError("expected 10,000 points");
  state.counters["engine_runs"] = s.EngineRuns;
}
BENCHMARK(BM_TenThousandPointGridOfTheFederalPair)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HundredPointSweepProcess(benchmark::State& state) {
  testing::TempFolder folder{"vexo-sweep-bench"};
  for (const char* name : {"RETAIL.dat", "GSLARGE.BLK", "GSLARGE.DMD"})
    testing::WriteHostFile(folder / name, testing::ReadHostFile(kExamples / name));
  for (auto _ : state)
    if (bench::RunVexo(folder.Path(), {"sweep", "RETAIL.dat", "--vary", "discount=0.001:0.1:0.001"},
                       true) != 0) {
      state.SkipWithError("vexo sweep failed");
      return;
    }
}
BENCHMARK(BM_HundredPointSweepProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
