// The command line as a batch user runs it: `vexo compute` over 10,000
// maximum-size input data files, timed as a whole process (start, reading,
// computing, writing every LCC output file, the final sync, exit), paired in
// each repetition with `cp` of the same files into a folder of their own, so
// the ratio of the two comes from one run: with one worker and with as many
// as the process may use. Then 100,000 inputs (ten folders of links to the
// same files), the outputs of one and of sixteen workers compared byte for
// byte, and the system calls per file counted with strace where it is
// installed. The inputs come from the tests' generator of valid projects, in
// maximum-size mode without rate files, written once into a temporary folder.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/parallel.h"
#include "common/random_project.h"
#include "common/temp_folder.h"
#include "program_run.h"
#include "project/input_data_file.h"

namespace {

namespace fs = std::filesystem;
using vexo::bench::ProcessRun;
using vexo::bench::RunProcess;

constexpr int kFiles = 10000;
constexpr int kLinkedFolders = 10;  // 10 x kFiles inputs for the long run
// A fixed clock, so two runs write the same stamps.
const std::vector<std::pair<std::string, std::string>> kFixedClock{
    {"SOURCE_DATE_EPOCH", "800000000"}};

class GeneratedFolder {
 public:
  GeneratedFolder() {
    vexo::RandomProjectOptions options;
    options.maximumSize = true;
    options.rateFiles = false;
    for (int i = 0; i < kFiles; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%05d.dat", i);
      vexo::Project p = vexo::RandomProject(static_cast<uint64_t>(i) + 1, options);
      std::ofstream(path_ / name, std::ios::binary)
          << vexo::WriteInputDataText(p, "06-15-1995/12:30:00");
      names_.emplace_back(name);
    }
  }
  const fs::path& Path() const { return path_; }
  const std::vector<std::string>& Names() const { return names_; }

  /// Removes the LCC output files beside the inputs.
  void RemoveOutputs() const {
    for (const std::string& n : names_) fs::remove(path_ / (n.substr(0, n.size() - 4) + ".LCC"));
  }
  /// A fresh empty folder `name` in the folder.
  fs::path FreshFolder(const std::string& name) const {
    fs::remove_all(path_ / name);
    fs::create_directory(path_ / name);
    return path_ / name;
  }

 private:
  vexo::testing::TempFolder folder_{"vexo-cli-bench"};
  const fs::path path_ = folder_.Path();
  std::vector<std::string> names_;
};

GeneratedFolder& Folder() {
  static GeneratedFolder folder;
  return folder;
}

// `vexo compute` with `options` on the first `files` generated inputs (all
// when 0), in the generated folder.
ProcessRun RunCompute(const GeneratedFolder& folder, std::vector<std::string> options,
                      size_t files = 0) {
  std::vector<std::string> argv{VEXO_PROGRAM, "compute"};
  argv.insert(argv.end(), options.begin(), options.end());
  const auto& names = folder.Names();
  argv.insert(argv.end(), names.begin(),
              files ? names.begin() + static_cast<std::ptrdiff_t>(files) : names.end());
  return RunProcess(folder.Path(), argv, false, kFixedClock);
}

std::string JobsOption(int jobs) { return "-j" + std::to_string(jobs); }

// Paired runs: cp of the inputs into a fresh folder, then vexo compute of
// them writing every LCC output file anew, with range(0) workers (0 = as
// many as the process may use). The time is the batch's; the counters give
// cp's and the ratios of wall and CPU time, and the batch's peak memory.
void BM_ComputeVsCopyTenThousandFiles(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  const int jobs = static_cast<int>(state.range(0));
  const unsigned workers = vexo::WorkerCount(kFiles, static_cast<unsigned>(jobs));
  ProcessRun copy, batch;
  for (auto _ : state) {
    const fs::path copies = folder.FreshFolder("copies");
    folder.RemoveOutputs();
    std::vector<std::string> cp{"cp", "--"};
    cp.insert(cp.end(), folder.Names().begin(), folder.Names().end());
    cp.push_back(copies.filename().string());
    copy = RunProcess(folder.Path(), cp);
    batch = RunCompute(folder, {JobsOption(static_cast<int>(workers))});
    if (copy.status != 0 || batch.status != 0) {
      state.SkipWithError("cp or vexo compute did not end with status 0");
      break;
    }
    state.SetIterationTime(batch.wallSeconds);
  }
  state.counters["workers"] = workers;
  state.counters["copy_ms"] = copy.wallSeconds * 1e3;
  state.counters["cpu_ms"] = batch.cpuSeconds * 1e3;
  state.counters["copy_cpu_ms"] = copy.cpuSeconds * 1e3;
  state.counters["wall_vs_copy"] = batch.wallSeconds / copy.wallSeconds;
  state.counters["cpu_vs_copy"] = batch.cpuSeconds / copy.cpuSeconds;
  state.counters["peak_MB"] = batch.peakMegabytes;
}
BENCHMARK(BM_ComputeVsCopyTenThousandFiles)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Replacing the LCC output files of an earlier run instead of making them.
void BM_ComputeTenThousandReplacing(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  if (!fs::exists(folder.Path() / "P00000.LCC")) RunCompute(folder, {});
  for (auto _ : state) {
    const ProcessRun batch = RunCompute(folder, {});
    if (batch.status != 0) {
      state.SkipWithError("vexo compute did not end with status 0");
      break;
    }
    state.SetIterationTime(batch.wallSeconds);
  }
}
BENCHMARK(BM_ComputeTenThousandReplacing)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// 100,000 inputs: kLinkedFolders folders of hard links to the generated
// files, each input's LCC output file beside it and new; all workers.
void BM_ComputeHundredThousandFiles(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  std::vector<std::string> argv{VEXO_PROGRAM, "compute"};
  for (int k = 0; k < kLinkedFolders; ++k) {
    const std::string sub = "linked" + std::to_string(k);
    if (!fs::exists(folder.Path() / sub)) {
      fs::create_directory(folder.Path() / sub);
      for (const std::string& n : folder.Names())
        fs::create_hard_link(folder.Path() / n, folder.Path() / sub / n);
    }
    for (const std::string& n : folder.Names()) argv.push_back(sub + "/" + n);
  }
  // 100,000 names are more than the usual 2 MB of arguments a program may
  // get (a quarter of the stack limit): the stack limit is raised for the
  // program, as a user would with `ulimit -s`, where the hard limit allows.
  struct rlimit stack {};
  ::getrlimit(RLIMIT_STACK, &stack);
  const struct rlimit usual = stack;
  constexpr rlim_t kRoomyStack = rlim_t{64} << 20;
  if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < kRoomyStack)
    stack.rlim_cur = stack.rlim_max == RLIM_INFINITY ? kRoomyStack : std::min(kRoomyStack, stack.rlim_max);
  ::setrlimit(RLIMIT_STACK, &stack);
  ProcessRun batch;
  for (auto _ : state) {
    // New outputs each time, as in the runs against cp (replacing 100,000
    // files adds the file system's freeing of the old ones).
    for (size_t a = 2; a < argv.size(); ++a)
      fs::remove(folder.Path() / (argv[a].substr(0, argv[a].size() - 4) + ".LCC"));
    batch = RunProcess(folder.Path(), argv, false, kFixedClock);
    if (batch.status != 0) {
      state.SkipWithError("vexo compute did not end with status 0");
      break;
    }
    state.SetIterationTime(batch.wallSeconds);
  }
  ::setrlimit(RLIMIT_STACK, &usual);
  state.counters["files"] = kFiles * kLinkedFolders;
  state.counters["cpu_ms"] = batch.cpuSeconds * 1e3;
  state.counters["peak_MB"] = batch.peakMegabytes;
}
BENCHMARK(BM_ComputeHundredThousandFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The outputs of the 10,000 inputs with one worker and with sixteen, with
// the clock fixed, compared byte for byte; the time is the sixteen's run.
void BM_SameOutputsForOneAndSixteenJobs(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  size_t differing = 0, compared = 0;
  for (auto _ : state) {
    folder.FreshFolder("one");
    folder.FreshFolder("sixteen");
    const ProcessRun one = RunCompute(folder, {"-j1", "-o", "one", "--csv", "one"});
    const ProcessRun sixteen = RunCompute(folder, {"-j16", "-o", "sixteen", "--csv", "sixteen"});
    if (one.status != 0 || sixteen.status != 0) {
      state.SkipWithError("vexo compute did not end with status 0");
      break;
    }
    state.SetIterationTime(sixteen.wallSeconds);
    differing = compared = 0;
    for (const auto& e : fs::directory_iterator(folder.Path() / "one")) {
      const fs::path other = folder.Path() / "sixteen" / e.path().filename();
      ++compared;
      if (!fs::exists(other) || FileBytes(e.path()) != FileBytes(other)) ++differing;
    }
    for (const auto& e : fs::directory_iterator(folder.Path() / "sixteen"))
      if (!fs::exists(folder.Path() / "one" / e.path().filename())) ++differing;
    if (differing != 0) state.SkipWithError("the outputs of -j1 and -j16 differ");
  }
  state.counters["files_compared"] = static_cast<double>(compared);
  state.counters["differing"] = static_cast<double>(differing);
}
BENCHMARK(BM_SameOutputsForOneAndSixteenJobs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);

// The system calls of `vexo compute -j1` on `files` inputs, as strace
// counts them; -1 when strace did not run.
long CountCalls(const GeneratedFolder& folder, size_t files) {
  const std::string summary = (folder.Path() / "calls.txt").string();
  std::vector<std::string> argv{"strace", "-f", "-c", "-o", summary, VEXO_PROGRAM, "compute", "-j1"};
  argv.insert(argv.end(), folder.Names().begin(),
              folder.Names().begin() + static_cast<std::ptrdiff_t>(files));
  if (RunProcess(folder.Path(), argv, false, kFixedClock).status != 0) return -1;
  std::istringstream lines(FileBytes(summary));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    if (w.size() >= 5 && w.back() == "total") return std::stol(w[3]);
  }
  return -1;
}

// System calls per input file: all the calls of a 200-file run over 200,
// and the calls a file adds (a 200-file run less a 1-file run, over 199).
void BM_SystemCallsPerFile(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  long one = -1, many = -1;
  for (auto _ : state) {
    folder.RemoveOutputs();
    one = CountCalls(folder, 1);
    folder.RemoveOutputs();
    many = CountCalls(folder, 200);
  }
  if (one < 0 || many < 0) {
    state.SkipWithError("strace is not installed or did not run");
    return;
  }
  state.counters["calls_per_file"] = double(many) / 200;
  state.counters["calls_a_file_adds"] = double(many - one) / 199;
}
BENCHMARK(BM_SystemCallsPerFile)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
