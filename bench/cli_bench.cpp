// The command line as a batch user runs it: `vexo compute` over 10,000
// maximum-size input data files, timed as a whole process (start, reading,
// computing, writing every LCC output file, the final sync, exit), once
// writing every LCC output file anew and once replacing the files of the
// previous run. The inputs come from the tests' generator of valid projects,
// in maximum-size mode without rate files, written once into a temporary
// folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/random_project.h"
#include "common/temp_folder.h"
#include "program_run.h"
#include "project/input_data_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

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

 private:
  vexo::testing::TempFolder folder_{"vexo-cli-bench"};
  const fs::path path_ = folder_.Path();
  std::vector<std::string> names_;
};

GeneratedFolder& Folder() {
  static GeneratedFolder folder;
  return folder;
}

// Runs `vexo compute` on every generated file in the folder; its status.
int RunCompute(const GeneratedFolder& folder) {
  std::vector<std::string> args{"compute"};
  args.insert(args.end(), folder.Names().begin(), folder.Names().end());
  return vexo::bench::RunVexo(folder.Path(), args);
}

void BM_ComputeTenThousandMaximumFiles(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  const bool replacing = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (replacing) {
      // Files of an earlier run to replace (the previous iteration's).
      if (!fs::exists(folder.Path() / "P00000.LCC") && RunCompute(folder) != 0)
        state.SkipWithError("the first run failed");
    } else {
      for (const std::string& n : folder.Names())
        fs::remove(folder.Path() / (n.substr(0, n.size() - 4) + ".LCC"));
    }
    state.ResumeTiming();
    int status = RunCompute(folder);
    if (status != 0) {
      state.SkipWithError("vexo compute did not end with status 0");
      break;
    }
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_ComputeTenThousandMaximumFiles)
    ->ArgName("replacing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
