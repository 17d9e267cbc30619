// The comparisons: `vexo lowest` over 100 maximum-size LCC output files on
// the disk, timed as a whole process (start, reading and checking every
// file, ranking, writing the list to standard output or saving it with its
// sync, exit), and one comparative measures
// report of two of them written to memory (the checks, the measures and the
// writer, the label and titles files already read). The files are the tests'
// maximum-size alternative (an owner-occupied house: six components, nine
// planning/construction years, two loans, four energy uses, 99 years), each
// with its own name and results so that the ranking has work to do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_helpers.h"
#include "common/max_lcc_alternative.h"
#include "common/temp_folder.h"
#include "compare/comparative_measures.h"
#include "compare/comparison_set.h"
#include "compare/consistency.h"
#include "compare/measures_report.h"
#include "program_run.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

constexpr int kFiles = 100;

// Alternative i: the same project on the same footing, its investment and
// total LCC moved by i.
void Alternative(int i, Project& p, LccResults& r) {
  MaximumLccAlternative(1, 2, p, r);
  p.AlternativeName = "Alternative " + std::to_string(i);
  r.LccTable[lcc::InitialCost] = static_cast<Single>(100000 + 977 * ((i * 37) % kFiles));
  r.LccTable[lcc::TotalLcc] = static_cast<Single>(900000 - 1013 * ((i * 53) % kFiles));
}

class Folder {
 public:
  Folder() {
    for (const char* name : {"COMPARE4.FLD", "TITLES.FIL"})
      testing::WriteHostFile(folder_ / name,
                             testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support" / name));
    args_ = {"lowest"};
    for (int i = 0; i < kFiles; ++i) {
      Project p;
      LccResults r;
      Alternative(i, p, r);
      const std::string name = "ALT" + std::to_string(i) + ".LCC";
      testing::WriteHostFile(folder_ / name, WriteLccOutputText(p, r, "ALT" + std::to_string(i),
                                                                "06-15-1995/12:31:00"));
      args_.push_back(name);
    }
  }
  const fs::path& Path() const { return folder_.Path(); }
  const std::vector<std::string>& Args() const { return args_; }

 private:
  testing::TempFolder folder_{"vexo-compare-bench"};
  std::vector<std::string> args_;
};

// Arg 0: the list to standard output (thrown away); 1: saved with -o, which
// syncs the file to the disk before the status.
void BM_LowestOf100MaximumFilesThroughTheCommandLine(benchmark::State& state) {
  static Folder folder;
  const bool saved = state.range(0) == 1;
  std::vector<std::string> args = folder.Args();
  if (saved) args.insert(args.begin() + 1, {"-o", "ALL.LOW"});
  for (auto _ : state) {
    if (bench::RunVexo(folder.Path(), args, !saved) != 0) {
      state.SkipWithError("vexo lowest did not end with status 0");
      break;
    }
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_LowestOf100MaximumFilesThroughTheCommandLine)
    ->ArgName("saved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ComparativeMeasuresReportToMemory(benchmark::State& state) {
  const std::string root = std::string(VEXO_SOURCE_DIR) + "/support/";
  const std::vector<LabelTable> labels = ReadLabelFile(
      "COMPARE4.FLD", testing::ReadHostFile(root + "COMPARE4.FLD"), kComparisonLabelCapacities);
  const TitleLists titles =
      ReadTitlesFile("TITLES.FIL", testing::ReadHostFile(root + "TITLES.FIL"));
  std::vector<ComparisonEntry> pair;
  for (int i : {3, 4}) {
    Project p;
    LccResults r;
    Alternative(i, p, r);
    pair.push_back(MakeComparisonEntry("ALT" + std::to_string(i), p, r, "ALT.LCC"));
  }
  size_t bytes = 0;
  for (auto _ : state) {
    if (!CheckConsistency(pair[0], pair[1], titles).Consistent()) {
      state.SkipWithError("the pair does not agree");
      break;
    }
    const ComparativeMeasures m = ComputeComparativeMeasures(pair[0], pair[1]);
    MemoryReportChannel channel;
    WriteComparativeMeasuresReport(channel, labels[1], titles, pair[0], pair[1], m);
    channel.Close();
    bytes = channel.Text().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["report bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComparativeMeasuresReportToMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
