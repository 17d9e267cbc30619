// Load and save of a maximum-size input data file: 6 components with
// MaxReplacements replacements and 50 non-annual costs each, 4 energy uses
// with 60 escalation and 60 usage pairs, monthly use and demand, and for
// type 3 two loans and a temporary loan, for type 1 35-factor depreciation
// tables on every component and replacement (type 1 allows 4 replacements,
// type 3 allows 8). The in-memory pair is what a computation or an editor
// run pays; the disk cases add the file system (cache warm; the save also
// syncs the file and its folder). A batch loads each file into a spare
// record the one before left.
#include <benchmark/benchmark.h>

#include <string>

// The generator of test projects is the tests' own, so the benchmark
// measures exactly the record the tests use.
#include "common/random_project.h"
#include "common/temp_folder.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"

namespace {

using namespace vexo;

constexpr const char* kStamp = "06-30-1996/12:00:00";

Project Maximum(int type) {
  return RandomProject(1, {.analysisType = type, .maximumSize = true});
}

void BM_SaveText(benchmark::State& state) {
  const Project p = Maximum(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteInputDataText(p, kStamp);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadText(benchmark::State& state) {
  const std::string text = WriteInputDataText(Maximum(static_cast<int>(state.range(0))), kStamp);
  Project p;
  for (auto _ : state) {
    ReadInputDataText("MAX.dat", text, p);
    benchmark::DoNotOptimize(p);
  }
}

// A batch's load: into a spare record whose tables were made by the load
// before, then traded with the record in hand.
void BM_LoadTextIntoSpare(benchmark::State& state) {
  const std::string text = WriteInputDataText(Maximum(static_cast<int>(state.range(0))), kStamp);
  Project p, spare;
  for (auto _ : state) {
    ReadInputDataText("MAX.dat", text, p, spare);
    benchmark::DoNotOptimize(p);
  }
}

// The pair of the aim: load the file's text, save it again.
void BM_LoadAndSaveText(benchmark::State& state) {
  const std::string text = WriteInputDataText(Maximum(static_cast<int>(state.range(0))), kStamp);
  Project p;
  for (auto _ : state) {
    ReadInputDataText("MAX.dat", text, p);
    std::string again = WriteInputDataText(p, kStamp);
    benchmark::DoNotOptimize(again);
  }
}

void BM_LoadFile(benchmark::State& state) {
  vexo::testing::TempFolder dir("vexo-project-io-bench");
  DiskFileSystem fs(dir.String());
  Project p = Maximum(static_cast<int>(state.range(0)));
  WriteInputDataFile(fs, "", "MAX", p, kStamp);
  for (auto _ : state) {
    ReadInputDataFile(fs, "", "MAX", p);
    benchmark::DoNotOptimize(p);
  }
}

void BM_SaveFile(benchmark::State& state) {
  vexo::testing::TempFolder dir("vexo-project-io-bench");
  DiskFileSystem fs(dir.String());
  Project p = Maximum(static_cast<int>(state.range(0)));
  for (auto _ : state) WriteInputDataFile(fs, "", "MAX", p, kStamp);
}

}  // namespace

BENCHMARK(BM_SaveText)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadText)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTextIntoSpare)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndSaveText)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFile)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFile)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
