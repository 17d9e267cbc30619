// The program shell on the terminal console: start-up to the first main-menu
// frame (support file check, setup file, titles file, title screen answered
// at once), and one highlight move in the real main menu against a full
// repaint of the same screen. Curses writes into a pipe with TERM fixed to
// xterm-256color; a thread drains it and counts the bytes. Times are CPU
// time of the program's thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/temp_folder.h"
#include "common/test_platform.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/run_program.h"
#include "shell/support_files.h"
#include "terminal_pipe.h"

namespace {

using namespace vexo;
using vexo::bench::PipeTerminal;
using vexo::testing::TestPlatform;
namespace fs = std::filesystem;

// The terminal console for the screen, keys from the benchmark: every wait
// for a key first shows the frame on the terminal, as the console does.
class FedConsole : public Console {
 public:
  FedConsole(TerminalConsole& term, std::function<Key()> next) : term_(term), next_(std::move(next)) {}
  void Present(const DisplayMemory& s) override { term_.Present(s); }
  Key WaitKey(const DisplayMemory& s) override {
    term_.Present(s);
    return next_();
  }
  Key PollKey() override { return {}; }
  void Beep() override {}
  bool HasColors() const override { return true; }

 private:
  TerminalConsole& term_;
  std::function<Key()> next_;
};

// Ends a run at the first main-menu frame; not a std::exception, so the main
// loop's failure handling lets it through.
struct ReachedMenu {};

// A run folder: the shipped support files, a setup file, the examples.
class RunFolder {
 public:
  RunFolder() {
    fs::create_directories(path_ / "EXAMPLES");
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      if (e.is_regular_file()) fs::copy_file(e.path(), path_ / e.path().filename());
    std::ofstream(path_ / "setup4.fil", std::ios::binary)
        << "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n";
  }
  std::string Path() const { return path_.string(); }
  bool Complete() const {
    for (std::string_view name : kSupportFiles)
      if (!fs::exists(path_ / name)) return false;
    return true;
  }

 private:
  vexo::testing::TempFolder folder_{"vexo-shell-bench"};
  const fs::path path_ = folder_.Path();
};

void BM_StartUpToMainMenu(benchmark::State& state) {
  RunFolder folder;
  if (!folder.Complete()) return state.SkipWithError("support files missing from support/");
  PipeTerminal term;
  DiskFileSystem files(folder.Path());
  TestPlatform fakes;  // printer, clock, pause and hand-over are not used
  int waits = 0;
  FedConsole console(term.Console(), [&]() -> Key {
    if (++waits == 1) return " ";  // the title screen
    throw ReachedMenu{};           // the main menu's first frame is on the terminal
  });
  Platform platform{console, files, fakes.printer, fakes.clock, fakes.pauser, fakes.handOver};
  size_t before = term.Bytes();
  for (auto _ : state) {
    waits = 0;
    ProgramState st(platform);
    try {
      RunProgram(st);
    } catch (const ReachedMenu&) {
    }
  }
  state.counters["bytes_per_start"] = static_cast<double>(term.Bytes() - before) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMicrosecond);

// The main menu waits for keys; each wait is one iteration.
enum class Frame {
  MainMove,  // Down in the main menu: the bar and the status text of row 24
  SubMove,   // Down in a sub-menu, which has no status texts: the bar alone
  Repaint,   // the terminal lost the screen before each frame: all of it is sent
};

void MainMenu(benchmark::State& state, Frame frame) {
  RunFolder folder;
  if (!folder.Complete()) return state.SkipWithError("support files missing from support/");
  PipeTerminal term;
  DiskFileSystem files(folder.Path());
  TestPlatform fakes;
  size_t before = 0;
  enum { Opening, Measuring, Leaving, Done } phase = Opening;
  FedConsole console(term.Console(), [&]() -> Key {
    switch (phase) {
      case Opening:
        phase = Measuring;
        if (frame == Frame::SubMove) return "E";  // the first sub-menu
        [[fallthrough]];
      case Measuring:
        if (before == 0) before = term.Bytes();  // the first frame is not a move
        if (state.KeepRunning()) {
          if (frame == Frame::Repaint) {
            term.Console().Release();
            return "";  // no key: the list waits again and the frame is sent whole
          }
          return ExtendedKey(Scan::Down);
        }
        phase = Leaving;
        if (frame == Frame::SubMove) return "\x1b";
        [[fallthrough]];
      case Leaving:
        phase = Done;
        return "X";
      case Done:
        break;
    }
    throw ReachedMenu{};
  });
  Platform platform{console, files, fakes.printer, fakes.clock, fakes.pauser, fakes.handOver};
  ProgramState st(platform);
  RunMainMenu(st, 0);
  const char* counter = frame == Frame::Repaint ? "bytes_per_repaint" : "bytes_per_move";
  state.counters[counter] =
      static_cast<double>(term.Bytes() - before) / static_cast<double>(state.iterations());
}

void BM_MainMenuHighlightMove(benchmark::State& state) { MainMenu(state, Frame::MainMove); }
BENCHMARK(BM_MainMenuHighlightMove)->Unit(benchmark::kMicrosecond);

void BM_SubMenuHighlightMove(benchmark::State& state) { MainMenu(state, Frame::SubMove); }
BENCHMARK(BM_SubMenuHighlightMove)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFullRepaint(benchmark::State& state) { MainMenu(state, Frame::Repaint); }
BENCHMARK(BM_MainMenuFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
