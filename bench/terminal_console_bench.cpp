// What the terminal console sends for one highlight move in a menu, against
// a full repaint of the screen: CPU time per Present and the bytes that reach
// the terminal (curses writes into a pipe, TERM fixed to xterm-256color, and
// a thread drains and counts).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/display_memory.h"
#include "terminal_pipe.h"

namespace {

using namespace vexo;
using vexo::bench::PipeTerminal;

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
