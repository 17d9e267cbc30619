// The form interpreter on the largest screen, the eight replacement columns
// of GENREP.SCR in two bands: building and drawing it (reading the screen
// file from memory, laying out 32 active fields, printing labels and
// values), and one key inside the running form, as the user types: Tab to
// the next field (the field left is checked and, when numeric, reformatted)
// and a character typed into a field. Keys come from the benchmark loop on a
// console that shows nothing, so the times are the program's own work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/host_helpers.h"
#include "common/memory_file_system.h"
#include "forms/screen_file.h"
#include "forms/screen_form.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/keys.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

// Keys from the benchmark loop; when it is done, F9 and Y leave the form.
class LoopConsole : public Console {
 public:
  LoopConsole(benchmark::State& state, Key key) : state_(state), key_(std::move(key)) {}
  void Present(const DisplayMemory&) override {}
  Key WaitKey(const DisplayMemory&) override {
    if (leaving_ == 0 && state_.KeepRunning()) return key_;
    return ++leaving_ == 1 ? ExtendedKey(Scan::F9) : Key("y");
  }
  Key PollKey() override { return {}; }
  void Beep() override {}
  bool HasColors() const override { return true; }

 private:
  benchmark::State& state_;
  Key key_;
  int leaving_ = 0;
};

struct Rig {
  Rig() {
    files.AddFile("GENREP.SCR", vexo::testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/GENREP.SCR"));
    titles = ReadTitlesFile("TITLES.FIL",
                            vexo::testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/TITLES.FIL"));
    p.AnalysisType = AnalysisType::General;
    ClearProject(p);
    p.StudyPeriodYears = 25;
    DerivePeriods(p);
    req.fileName = "GENREP.SCR";
    req.kind = ScreenKind::Replacements;
    req.dataFileName = "BENCH";
    values.assign(49, "");
    for (int c = 0; c < 8; ++c) {
      values[static_cast<size_t>(c * 6 + 1)] = std::to_string(3 * c + 2);
      values[static_cast<size_t>(c * 6 + 2)] = "15000";
      values[static_cast<size_t>(c * 6 + 3)] = "10";
      values[static_cast<size_t>(c * 6 + 4)] = " 10.0";
    }
  }
  vexo::testing::MemoryFileSystem files;
  Project p;
  EditorState editor;
  TitleLists titles;
  ScreenRequest req;
  std::vector<std::string> values;
  DisplayMemory mem;
};

void BM_BuildTheReplacementScreen(benchmark::State& state) {
  Rig rig;
  LoopConsole console(state, {});
  Screen scr(rig.mem, console);
  scr.roles = kColorSet;
  ScreenContext ctx{scr, rig.files, rig.p, rig.editor, rig.titles};
  for (auto _ : state) {
    BuiltScreen b = BuildScreen(ctx, rig.req, rig.values);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_BuildTheReplacementScreen)->Unit(benchmark::kMicrosecond);

// The part of a build that reads the screen file: parsing its 36 lines.
void BM_ReadTheReplacementScreenFile(benchmark::State& state) {
  const std::string text =
      vexo::testing::ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/GENREP.SCR");
  for (auto _ : state) {
    ScreenDefinition d = ReadScreen("GENREP.SCR", text, 1);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadTheReplacementScreenFile)->Unit(benchmark::kMicrosecond);

void KeyInTheForm(benchmark::State& state, Key key) {
  Rig rig;
  LoopConsole console(state, std::move(key));
  Screen scr(rig.mem, console);
  scr.roles = kColorSet;
  ScreenContext ctx{scr, rig.files, rig.p, rig.editor, rig.titles};
  RunScreenForm(ctx, rig.req, rig.values);
}

void BM_TabToTheNextField(benchmark::State& state) { KeyInTheForm(state, Key(1, '\t')); }
BENCHMARK(BM_TabToTheNextField)->Unit(benchmark::kMicrosecond);

void BM_TypeACharacter(benchmark::State& state) { KeyInTheForm(state, Key("5")); }
BENCHMARK(BM_TypeACharacter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
