// A tiny program on the terminal console for the terminal tests: it draws a
// known screen (double-line box, the fill character 177, the arrows 24 and
// 25, an accented letter), then logs the name of every key to the file named
// by its first argument, one per line, and shows it on row 20. "q" ends it
// with status 0; "x" throws a RunError, which main() reports with status 1;
// "c" shows the full block cursor; "h" the half block cursor. Its process id
// goes to "<key log>.pid", for the tests that signal it.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/run_error.h"
#include "platform/display_memory.h"
#include "platform/keys.h"
#include "platform/terminal/terminal_console.h"

namespace {

void Draw(vexo::DisplayMemory& s, bool colors) {
  s.Color(colors ? 15 : 7, colors ? 1 : 0);
  s.Cls();
  const uint8_t frame = colors ? vexo::MakeAttr(14, 1) : vexo::MakeAttr(7, 0);
  s.Put(0, 2, 10, 0xC9, frame);
  s.Put(0, 2, 30, 0xBB, frame);
  s.Put(0, 6, 10, 0xC8, frame);
  s.Put(0, 6, 30, 0xBC, frame);
  for (int c = 11; c < 30; ++c) {
    s.Put(0, 2, c, 0xCD, frame);
    s.Put(0, 6, c, 0xCD, frame);
  }
  for (int r = 3; r < 6; ++r) {
    s.Put(0, r, 10, 0xBA, frame);
    s.Put(0, r, 30, 0xBA, frame);
  }
  s.Locate(4, 12);
  s.Print("PROBE READY");
  for (int c = 1; c <= 10; ++c) s.PutChar(0, 8, c, 177);
  s.Locate(9, 1);
  s.Print(std::string("Use ") + char(24) + char(25) + " caf" + char(130));
  s.Locate(25, 1);
  s.Print("bottom row");
  s.PutChar(0, 25, 80, '*');
}

}  // namespace

int main(int argc, char** argv) {
  vexo::RequireTerminal();
  if (argc < 2) {
    std::fprintf(stderr, "usage: terminal_probe <key log>\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;
  if (std::FILE* pid = std::fopen((std::string(argv[1]) + ".pid").c_str(), "w")) {
    std::fprintf(pid, "%d\n", static_cast<int>(getpid()));
    std::fclose(pid);
  }
  try {
    vexo::TerminalConsole console;
    vexo::DisplayMemory screen;
    Draw(screen, console.HasColors());
    for (;;) {
      vexo::Key k = console.WaitKey(screen);
      std::string name = vexo::KeyName(k);
      std::fprintf(log, "%s\n", name.c_str());
      std::fflush(log);
      screen.Locate(20, 1);
      screen.Print("Last key: " + name + "          ");
      if (k == "q") break;
      if (k == "x") throw vexo::RunError("probe failure on request");
      if (k == "c" || k == "h") {
        screen.ShowCursor(true);
        screen.SetCursorShape(k == "c" ? vexo::CursorShape{0, 7} : vexo::CursorShape{4, 7});
        screen.Locate(22, 5);
      }
    }
  } catch (const vexo::RunError& e) {
    std::fprintf(stderr, "terminal_probe: %s\n", e.Message().c_str());
    std::fclose(log);
    return 1;
  }
  std::fclose(log);
  return 0;
}
