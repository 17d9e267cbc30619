// Loading LCC output files from memory, as the lowest-LCC comparison does
// for up to 100 alternatives, and writing one. The files are of maximum size,
// the tests' own (an owner-occupied house, type 2): six components, nine
// planning/construction years, two loans, four energy uses and a 99-year
// study period; the 100 projects come from 100 seeds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// The maximum-size alternative is the tests' own, so the benchmark measures
// exactly the files the tests use.
#include "common/max_lcc_alternative.h"
#include "project/lcc_output_file.h"

namespace {

using namespace vexo;

std::vector<std::string> HundredFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) {
    Project p;
    LccResults r;
    MaximumLccAlternative(static_cast<uint64_t>(i) + 1, 2, p, r);
    files.push_back(WriteLccOutputText(p, r, "ALT" + std::to_string(i), "06-15-1995/12:31:00"));
  }
  return files;
}

void BM_Load100MaximumFiles(benchmark::State& state) {
  const std::vector<std::string> files = HundredFiles();
  size_t bytes = 0;
  for (const std::string& f : files) bytes += f.size();
  for (auto _ : state) {
    for (size_t i = 0; i < files.size(); ++i) {
      Project p;
      LccResults r;
      LccLoadResult res = LoadLccOutputText("ALT" + std::to_string(i), "", files[i],
                                            std::nullopt, p, r);
      if (!res.Loaded()) state.SkipWithError("a file did not load");
      benchmark::DoNotOptimize(r.LccTable[lcc::TotalLccBeforeTax]);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Load100MaximumFiles)->Unit(benchmark::kMillisecond);

void BM_WriteMaximumFile(benchmark::State& state) {
  Project p;
  LccResults r;
  MaximumLccAlternative(1, 2, p, r);
  for (auto _ : state) {
    std::string text = WriteLccOutputText(p, r, "ALT1", "06-15-1995/12:31:00");
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WriteMaximumFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
