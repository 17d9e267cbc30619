// The reports: each of the three written to memory for the largest example
// (RETAIL: five components, a planning/construction period, a temporary
// loan and two permanent loans, the business analysis with every section),
// with its label file read beforehand, as an interactive run has done by
// the time it writes; and `vexo report cashflow --csv` as a batch user runs
// it, once per input over 1,000 generated input data files, timed as whole
// processes (start, reading, computing, writing the CSV, exit). The inputs
// come from the tests' generator of valid projects, in maximum-size mode
// without rate files, written once into a temporary folder.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory_rate_files.h"
#include "common/random_project.h"
#include "common/temp_folder.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/input_listing.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace {

namespace fs = std::filesystem;
using namespace vexo;

const fs::path kSource = VEXO_SOURCE_DIR;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<LabelTable> Labels(const LabelFileLayout& layout) {
  const std::string name(layout.fileName);
  return ReadLabelFile(name, Read(kSource / "support" / name), layout.capacities);
}

const TitleLists& Titles() {
  static const TitleLists titles =
      ReadTitlesFile("TITLES.FIL", Read(kSource / "support/TITLES.FIL"));
  return titles;
}

// The largest example, loaded and computed with its rate files.
struct Example {
  Project p;
  LccResults r;
  Project loaded;  // and as its LCC output file gives it back
  LccResults loadedResults;
  Example() {
    ReadInputDataText("RETAIL", Read(kSource / "examples/RETAIL.dat"), p);
    MemoryRateFiles rates;
    for (const char* f : {"GSLARGE.BLK", "GSLARGE.DMD"})
      rates.Add(f, Read(kSource / "support" / f));
    Project computed = p;
    ComputeLcc(computed, rates, r);
    LoadLccOutputText("RETAIL", "",
                      WriteLccOutputText(computed, r, "RETAIL", "06-15-1995/12:31:00"),
                      std::nullopt, loaded, loadedResults);
    p = computed;
  }
};

const Example& Retail() {
  static const Example e;
  return e;
}

void BM_InputListing(benchmark::State& state) {
  const Example& e = Retail();
  const std::vector<LabelTable> labels = Labels(kInputListingLabels);
  size_t bytes = 0;
  for (auto _ : state) {
    MemoryReportChannel ch;
    WriteInputListing(ch, labels, Titles(), e.p, "RETAIL");
    bytes = ch.Text().size();
    benchmark::DoNotOptimize(ch.Text().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_InputListing)->Unit(benchmark::kMicrosecond);

void BM_DetailedReport(benchmark::State& state) {
  const Example& e = Retail();
  const std::vector<LabelTable> labels = Labels(kDetailedReportLabels);
  DetailedReportFacts facts;
  facts.InputFileName = facts.LccFileName = "RETAIL";
  facts.ComputationStamp = "06-15-1995/12:31:00";
  size_t bytes = 0;
  for (auto _ : state) {
    MemoryReportChannel ch;
    WriteDetailedReport(ch, labels[0], Titles(), e.loaded, e.loadedResults, facts);
    bytes = ch.Text().size();
    benchmark::DoNotOptimize(ch.Text().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DetailedReport)->Unit(benchmark::kMicrosecond);

void BM_CashFlowReport(benchmark::State& state) {
  const Example& e = Retail();
  const std::vector<LabelTable> labels = Labels(kCashFlowLabels);
  size_t bytes = 0;
  for (auto _ : state) {
    MemoryReportChannel ch;
    WriteCashFlowReport(ch, labels[0], Titles(), e.p, e.r, CashFlowReportFacts{"RETAIL", {}});
    bytes = ch.Text().size();
    benchmark::DoNotOptimize(ch.Text().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CashFlowReport)->Unit(benchmark::kMicrosecond);

void BM_CashFlowCsv(benchmark::State& state) {
  const Example& e = Retail();
  for (auto _ : state) benchmark::DoNotOptimize(CashFlowCsv(e.p, e.r));
}
BENCHMARK(BM_CashFlowCsv)->Unit(benchmark::kMicrosecond);

constexpr int kFiles = 1000;

class GeneratedFolder {
 public:
  GeneratedFolder() {
    RandomProjectOptions options;
    options.maximumSize = true;
    options.rateFiles = false;
    for (int i = 0; i < kFiles; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%04d.dat", i);
      Project p = RandomProject(static_cast<uint64_t>(i) + 1, options);
      std::ofstream(path_ / name, std::ios::binary) << WriteInputDataText(p, "06-15-1995/12:30:00");
      names_.emplace_back(name);
    }
  }
  const fs::path& Path() const { return path_; }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  testing::TempFolder folder_{"vexo-report-bench"};
  const fs::path path_ = folder_.Path();
  std::vector<std::string> names_;
};

// `vexo report cashflow NAME --csv -o NAME.csv` in the folder; its status.
int RunCashFlowCsv(const GeneratedFolder& folder, const std::string& name) {
  const std::string csv = name.substr(0, name.size() - 4) + ".csv";
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.Path().c_str()) != 0) ::_exit(127);
    ::execl(VEXO_PROGRAM, VEXO_PROGRAM, "report", "cashflow", name.c_str(), "--csv", "-o",
            csv.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CashFlowCsvOfThousandFilesAsProcesses(benchmark::State& state) {
  static const GeneratedFolder folder;
  for (auto _ : state)
    for (const std::string& n : folder.Names())
      if (RunCashFlowCsv(folder, n) != 0) {
        state.SkipWithError("vexo report cashflow --csv did not end with status 0");
        return;
      }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_CashFlowCsvOfThousandFilesAsProcesses)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
