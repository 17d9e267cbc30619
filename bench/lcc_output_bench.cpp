// Loading LCC output files from memory, as the lowest-LCC comparison does
// for up to 100 alternatives, and writing one. The files are of maximum size,
// the tests' own (an owner-occupied house, type 2): six components, nine
// planning/construction years, two loans, four energy uses and a 99-year
// study period; the 100 projects come from 100 seeds. Beside the load, the
// same run reads the same 100 files' bytes from the disk, as loading them
// from their folder does first, for the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The maximum-size alternative is the tests' own, so the benchmark measures
// exactly the files the tests use.
#include "common/max_lcc_alternative.h"
#include "common/temp_folder.h"
#include "platform/file_system.h"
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

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration loads the 100 files from memory (the time reported) and,
// paired with it, reads their bytes from a folder of the disk through the
// file system the program reads them with (read_ms; load_vs_read is the
// ratio of the two totals).
void BM_Load100MaximumFiles(benchmark::State& state) {
  const std::vector<std::string> files = HundredFiles();
  testing::TempFolder folder("vexo-lcc-output-bench");
  DiskFileSystem fs(folder.String());
  size_t bytes = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    fs.WriteFileAtomic("ALT" + std::to_string(i) + ".LCC", files[i]);
    bytes += files[i].size();
  }
  double loadSeconds = 0, readSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < files.size(); ++i) {
      Project p;
      LccResults r;
      LccLoadResult res = LoadLccOutputText("ALT" + std::to_string(i), "", files[i],
                                            std::nullopt, p, r);
      if (!res.Loaded()) state.SkipWithError("a file did not load");
      benchmark::DoNotOptimize(r.LccTable[lcc::TotalLccBeforeTax]);
    }
    const double load = SecondsSince(start);
    state.SetIterationTime(load);
    loadSeconds += load;
    start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < files.size(); ++i) {
      std::optional<std::string> text =
          fs.ReadFile("ALT" + std::to_string(i) + ".LCC", kMaxLccOutputFileBytes);
      if (!text || text->size() != files[i].size()) {
        state.SkipWithError("a file did not read");
        break;
      }
      benchmark::DoNotOptimize(text->data());
    }
    readSeconds += SecondsSince(start);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["read_ms"] = readSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["load_vs_read"] = loadSeconds / readSeconds;
}
BENCHMARK(BM_Load100MaximumFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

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
