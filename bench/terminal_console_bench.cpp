// What the terminal console sends for one highlight move in a menu, against
// a full repaint of the screen: CPU time per Present and the bytes that reach
// the terminal (curses writes into a pipe, TERM fixed to xterm-256color, and
// a thread drains and counts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/display_memory.h"
#include "platform/terminal/terminal_console.h"

namespace {

using namespace vexo;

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
    // A pipe has no size; curses takes it from these.
    ::setenv("LINES", "25", 1);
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
  // Bytes so far, once the pipe has gone quiet.
  size_t Bytes() {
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

// A main menu: blue screen, a double-line box, seven items, a status line.
void DrawMenu(DisplayMemory& s) {
  s.Color(15, 1);
  s.Cls();
  const char* items[] = {"Enter/Edit/Print Input Data",
                         "Individual Project Alternative Reports",
                         "Comparative Analysis Reports",
                         "Quick Input Program",
                         "Set Up",
                         "General Information",
                         "EXit"};
  for (int c = 20; c <= 61; ++c) {
    s.Put(0, 4, c, 0xCD, 0x1E);
    s.Put(0, 12, c, 0xCD, 0x1E);
  }
  for (int r = 5; r <= 11; ++r) {
    s.Put(0, r, 20, 0xBA, 0x1E);
    s.Put(0, r, 61, 0xBA, 0x1E);
    s.Locate(r, 22);
    s.Print(items[r - 5]);
  }
  s.Locate(3, 33);
  s.Print("MAIN VEXO MENU");
}

void Highlight(DisplayMemory& s, int item, bool on) {
  for (int c = 21; c <= 60; ++c) s.PutAttr(0, 4 + item, c, on ? 0x79 : 0x1F);
}

void BM_MenuHighlightMove(benchmark::State& state) {
  PipeTerminal term;
  DisplayMemory screen;
  DrawMenu(screen);
  Highlight(screen, 1, true);
  term.Console().Present(screen);
  const size_t before = term.Bytes();
  int item = 1;
  for (auto _ : state) {
    Highlight(screen, item, false);
    item = item % 7 + 1;
    Highlight(screen, item, true);
    term.Console().Present(screen);
  }
  state.counters["bytes_per_move"] =
      static_cast<double>(term.Bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuHighlightMove)->MeasureProcessCPUTime()->UseRealTime();

void BM_FullRepaint(benchmark::State& state) {
  PipeTerminal term;
  DisplayMemory a, b;
  DrawMenu(a);
  b.Color(14, 3);
  b.Cls();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) b.PutChar(0, r, c, static_cast<uint8_t>(0xB0 + (r + c) % 3));
  term.Console().Present(a);
  const size_t before = term.Bytes();
  bool flip = false;
  for (auto _ : state) {
    term.Console().Present(flip ? a : b);
    flip = !flip;
  }
  state.counters["bytes_per_repaint"] =
      static_cast<double>(term.Bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullRepaint)->MeasureProcessCPUTime()->UseRealTime();

void BM_PresentUnchanged(benchmark::State& state) {
  PipeTerminal term;
  DisplayMemory screen;
  DrawMenu(screen);
  term.Console().Present(screen);
  const size_t before = term.Bytes();
  for (auto _ : state) term.Console().Present(screen);
  state.counters["bytes_per_present"] =
      static_cast<double>(term.Bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PresentUnchanged)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
