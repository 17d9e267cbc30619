// The program shell on the terminal console: start-up to the first main-menu
// frame (support file check, setup file, titles file, title screen answered
// at once), and one highlight move in the real main menu against a full
// repaint of the same screen. Curses writes into a pipe with TERM fixed to
// xterm-256color; a thread drains it and counts the bytes. Times are CPU
// time of the program's thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/platform.h"
#include "platform/terminal/terminal_console.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/run_program.h"
#include "shell/support_files.h"

namespace {

using namespace vexo;
namespace fs = std::filesystem;

// A terminal that is a pipe, with its bytes counted.
class PipeTerminal {
 public:
  PipeTerminal() {
    int out[2];
    if (::pipe(out) != 0) std::abort();
    readFd_ = out[0];
    outFile_ = ::fdopen(out[1], "w");
    inFile_ = std::fopen("/dev/null", "r");
    drain_ = std::thread([this] {
      char buf[65536];
      for (ssize_t n; (n = ::read(readFd_, buf, sizeof buf)) > 0;) bytes_ += static_cast<size_t>(n);
    });
    ::setenv("LINES", "25", 1);  // a pipe has no size; curses takes it from these
    ::setenv("COLUMNS", "80", 1);
    console_ = new TerminalConsole("xterm-256color", outFile_, inFile_);
  }
  ~PipeTerminal() {
    delete console_;
    std::fclose(outFile_);
    drain_.join();
    ::close(readFd_);
    std::fclose(inFile_);
  }
  TerminalConsole& Console() { return *console_; }
  /// Bytes so far, once the pipe has gone quiet.
  size_t Bytes() {
    std::fflush(outFile_);
    size_t last;
    do {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (last != bytes_);
    return last;
  }

 private:
  int readFd_ = -1;
  std::FILE* outFile_ = nullptr;
  std::FILE* inFile_ = nullptr;
  std::atomic<size_t> bytes_{0};
  std::thread drain_;
  TerminalConsole* console_ = nullptr;
};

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
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("vexo-shell-bench-" + std::to_string(rd()));
    fs::create_directories(path_ / "EXAMPLES");
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      if (e.is_regular_file()) fs::copy_file(e.path(), path_ / e.path().filename());
    std::ofstream(path_ / "setup4.fil", std::ios::binary)
        << "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n";
  }
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }
  bool Complete() const {
    for (std::string_view name : kSupportFiles)
      if (!fs::exists(path_ / name)) return false;
    return true;
  }

 private:
  fs::path path_;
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
  int command = 0;
  RunMainMenu(st, 0, command);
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
