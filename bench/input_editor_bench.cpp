// The input data editor as the user moves through it, the program's own
// work without a terminal (the headless console keeps only a copy of each
// screen shown): the step from the general project data to the capital
// cost screen (<PgDn> on the general data, the default answer of the
// component question, the capital cost screen built and drawn), and a whole
// pass of the largest example through every screen, saved over itself into
// a file system in memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "common/editor_rig.h"
#include "common/host_helpers.h"
#include "common/pass_through_user.h"
#include "common/screen_test_helpers.h"
#include "editor/edit_input_data.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "project/project.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

// One editor run over one example in EXAMPLES, as the program sets it up.
struct Rig : vexo::testing::EditorRig {
  explicit Rig(const std::string& example) : EditorRig("EXAMPLES\\") {
    files.AddFile("EXAMPLES/" + example,
                  vexo::testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "examples" / example));
    clock.Set(DateTime{2026, 3, 4, 10, 20, 30});
  }
  EditorOutcome Run(EditMode mode) { return EditInputData(services, p, mode); }
  HeadlessConsole& console = rig.console;
  Project p;
};

// Thrown by the responder to end a run once the screen timed is up.
struct Reached {};

// FEDROOF (no components): the file, General Project Data, the OMB notice;
// timed from the <PgDn> on the general data, through the component
// question's default, to the capital cost screen.
void BM_GeneralDataToCapitalCost(benchmark::State& state) {
  for (auto _ : state) {
    Rig rig("FEDROOF.dat");
    std::chrono::steady_clock::time_point start;
    int step = 0;
    rig.console.RespondWith([&](const DisplayMemory& s) -> std::string {
      switch (step++) {
        case 0:
          return "{Enter}G{Enter}";  // the file, the section, the OMB notice
        case 1:
          if (!vexo::testing::FindText(s, "General Project Data")) return "";
          start = std::chrono::steady_clock::now();
          return "{PgDn}";
        default: {
          const auto stop = std::chrono::steady_clock::now();
          if (vexo::testing::FindText(s, "by capital component (Y/N)?")) return "{PgDn}";
          if (!vexo::testing::FindText(s, "Initial Investment Cost")) return "";
          state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
          throw Reached{};
        }
      }
    });
    try {
      rig.Run(EditMode::Edit);
      state.SkipWithError("the editor ended before the capital cost screen");
      return;
    } catch (const Reached&) {
    } catch (const ScriptRanDry&) {
      state.SkipWithError("the capital cost screen did not come");
      return;
    }
  }
}
BENCHMARK(BM_GeneralDataToCapitalCost)->UseManualTime()->Unit(benchmark::kMicrosecond);

// RETAIL, the largest example: five components with replacements and
// depreciation tables, two loans, energy with DOE rates and block rates.
void BM_PassTheLargestExampleThrough(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Rig rig("RETAIL.dat");
    rig.console.RespondWith(vexo::testing::PassThroughUser());
    state.ResumeTiming();
    const EditorOutcome out = rig.Run(EditMode::Edit);
    if (out.kind != EditorOutcome::Kind::Saved) {
      state.SkipWithError("the pass did not end with the save");
      return;
    }
  }
}
BENCHMARK(BM_PassTheLargestExampleThrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
