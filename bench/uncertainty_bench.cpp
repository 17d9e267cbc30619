// Uncertainty analysis by simulation: 10,000 draws of a pair of alternatives
// the size of RETAIL, the largest example (five components, replacements,
// loans, electricity priced month by month from a block and a demand rate
// file): RETAIL against a retrofit of it (RETAILX: 15 % more initial cost,
// 25 % less energy), with the discount rate, the energy prices, the
// escalation and the retrofit's cost uncertain. Timed as a whole `vexo
// uncertainty` process on every core (start, reading both inputs and their
// rate files, 20,000 computations, the report to standard output, exit),
// in memory on every core and on one thread, and one computation of RETAIL
// alone: 20,000 times that over the one-thread run is the share of the
// time spent in the engine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/temp_folder.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "program_run.h"
#include "project/input_data_file.h"
#include "project/project.h"
#include "uncertainty/simulation.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VEXO_SOURCE_DIR) / "examples";
const std::vector<std::string> kDists = {"discount=uniform:2%:8%", "price=triangular:0.8:1:1.3",
                                         "escalation=normal:0:0.005", "cost@2=normal:1:0.08"};
constexpr long kDraws = 10000;

Project LoadRetail() {
  Project p;
  if (ReadInputDataText("RETAIL.dat", testing::ReadHostFile(kExamples / "RETAIL.dat"), p) !=
      InputDataLoadStatus::Loaded)
    throw std::runtime_error("RETAIL.dat did not load");
  return p;
}

// The retrofit: 15 % more initial cost, 25 % less of every energy use.
Project Retrofit(Project p) {
  for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r)
    p.ComponentData(r, Cd::InitialCost) = ToSingle(p.ComponentData(r, Cd::InitialCost) * 1.15);
  for (int e = 1; e <= p.NumEnergyUses; ++e)
    p.EnergyData(e, Ed::AnnualConsumption) = ToSingle(p.EnergyData(e, Ed::AnnualConsumption) * 0.75);
  for (int m = 1; m <= 12; ++m) p.MonthlyUse(m) = ToSingle(p.MonthlyUse(m) * 0.75);
  p.AlternativeName = "Retail store retrofit";
  return p;
}

struct RetailPair {
  RetailPair() {
    for (const char* f : {"GSLARGE.BLK", "GSLARGE.DMD"}) rates.Add(f, testing::ReadHostFile(kExamples / f));
    const Project retail = LoadRetail();
    inputs = {{"RETAIL", retail, &rates}, {"RETAILX", Retrofit(retail), &rates}};
    for (const std::string& d : kDists) uncertain.push_back(*ParseUncertainInput(d, true).input);
  }
  MemoryRateFiles rates;
  std::vector<SimulationInput> inputs;
  std::vector<UncertainInput> uncertain;
};

void Simulate(benchmark::State& state, unsigned jobs) {
  const RetailPair pair;
  SimulationOptions o;
  o.Draws = kDraws;
  o.LatinHypercube = true;
  o.Jobs = jobs;
  SimulationResult s;
  for (auto _ : state) {
    s = RunSimulation(pair.inputs, pair.uncertain, o);
    benchmark::DoNotOptimize(s.Draws.data());
  }
  if (s.ComputedDraws() != kDraws) state.SkipWithError("not every draw was computed");
}

void BM_TenThousandDrawsOfARetailPairEveryCore(benchmark::State& state) {
  Simulate(state, 0);
}
BENCHMARK(BM_TenThousandDrawsOfARetailPairEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenThousandDrawsOfARetailPairOneThread(benchmark::State& state) {
  Simulate(state, 1);
}
BENCHMARK(BM_TenThousandDrawsOfARetailPairOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneComputationOfRetail(benchmark::State& state) {
  const RetailPair pair;
  MemoryRateFiles& rates = const_cast<MemoryRateFiles&>(pair.rates);
  LccResults r;
  for (auto _ : state) {
    Project p = pair.inputs[0].Record;
    ComputeLcc(p, rates, r);
    benchmark::DoNotOptimize(r.LccTable[lcc::TotalLcc]);
  }
}
BENCHMARK(BM_OneComputationOfRetail)->Unit(benchmark::kMicrosecond);

void BM_TenThousandDrawsOfARetailPairProcess(benchmark::State& state) {
  testing::TempFolder folder{"vexo-uncertainty-bench"};
  for (const char* name : {"GSLARGE.BLK", "GSLARGE.DMD"})
    testing::WriteHostFile(folder / name, testing::ReadHostFile(kExamples / name));
  // A pair's consistency messages name the energy types from the titles file.
  testing::WriteHostFile(folder / "TITLES.FIL",
                         testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support" / "TITLES.FIL"));
  const Project retail = LoadRetail();
  testing::WriteHostFile(folder / "RETAIL.dat", WriteInputDataText(retail, "01-01-2000/00:00:00"));
  testing::WriteHostFile(folder / "RETAILX.dat",
                         WriteInputDataText(Retrofit(retail), "01-01-2000/00:00:00"));
  std::vector<std::string> args = {"uncertainty", "RETAIL.dat", "RETAILX.dat", "--draws",
                                   std::to_string(kDraws), "--lhs"};
  for (const std::string& d : kDists) {
    args.push_back("--dist");
    args.push_back(d);
  }
  for (auto _ : state)
    if (bench::RunVexo(folder.Path(), args, true) != 0) {
      state.SkipWithError("vexo uncertainty failed");
      return;
    }
}
BENCHMARK(BM_TenThousandDrawsOfARetailPairProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
