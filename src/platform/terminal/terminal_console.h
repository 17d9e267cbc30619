// TerminalConsole: display memory and keys on a real terminal, over the
// wide-character curses. This is the only file of the program that includes
// curses.
//
//   1. Page 0 is drawn with every code page 437 character turned into its
//      Unicode equivalent; colours are foreground 0..15 on background 0..7
//      with blink, through the terminal's colours (colour when it has any,
//      else bold, reverse and underline stand for them).
//   2. Present() sends only the cells that changed since the last Present(),
//      so a highlight move costs a few dozen bytes, not a screen.
//   3. Keys are read as bytes and turned into key texts by KeyDecoder; a lone
//      Esc is taken after a short wait for the rest of a sequence.
//   4. A terminal smaller than 80 x 25 shows a notice instead of the screen,
//      and keys are dropped, until it is enlarged; a resize redraws.
//   5. The terminal is given back on every way out: destruction (normal end
//      or unwinding), Release() before a hand-over, exit(), std::terminate,
//      and SIGINT, SIGTERM, SIGHUP and SIGQUIT (which then end the program
//      as the signal would, deleting RemoveOnSignal's file first). Ctrl-C
//      typed on the terminal is no signal but a key (character 3), which
//      the program handles as it waits for keys.
//   6. The cursor's two shapes (full block: overtype, half block: insert)
//      reach the terminal at the Present() that changes them: a block or an
//      underline where terminfo has the cursor style capability, else the
//      very visible and the normal cursor.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"

namespace vexo {

/// Why the program cannot run on this terminal (standard input or output not
/// a terminal), or empty when it can.
std::string TerminalProblem();
/// Ends the program at once, with TerminalProblem()'s message on standard
/// error and exit status 1, when there is a problem.
void RequireTerminal();
/// A file of the program's own (a relative path: from the current folder)
/// that a signal ending the program deletes, as the program's own end does.
void RemoveOnSignal(const std::string& path);

class TerminalConsole : public Console {
 public:
  /// On the program's own terminal (standard input and output, TERM). A
  /// RunError when the terminal type is unknown.
  TerminalConsole();
  /// On any pair of streams with the terminal type `termType` (benchmarks
  /// measure the bytes sent with this). Signal handlers are installed only by
  /// the default constructor.
  TerminalConsole(const std::string& termType, std::FILE* out, std::FILE* in);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Present(const DisplayMemory& screen) override;
  Key WaitKey(const DisplayMemory& screen) override;
  Key PollKey() override;
  void Beep() override;
  bool HasColors() const override { return colors_; }
  void Release() override;

  /// Milliseconds to wait for the rest of an escape sequence after ESC.
  static constexpr int kEscWaitMs = 25;

 private:
  struct Impl;
  void Open(const char* termType, std::FILE* out, std::FILE* in);
  void Resume();
  bool TooSmall() const;
  void DrawNotice();
  void DrawCells(bool all);
  /// The cursor's place, visibility and shape: with the terminal's cursor
  /// style capability (Ss) a block for overtype and an underline for insert
  /// mode, else very visible and normal visibility (cvvis, cnorm).
  void PlaceCursor();
  /// refresh(), then a cursor style PlaceCursor chose.
  void Refresh();
  /// Writes a terminal sequence at once, after what curses has sent.
  void SendNow(const char* sequence);
  /// Reads one byte or event; false on a time-out.
  bool ReadInput(int timeoutMs);
  std::optional<Key> TakeKey();

  Impl* impl_ = nullptr;
  bool colors_ = false;
  bool released_ = false;
  bool full_ = true;  // the next draw sends every cell
  bool noticeShown_ = false;
  bool utf8_ = true;
  bool haveScreen_ = false;
  std::array<uint8_t, 4000> wanted_{};  // page 0 as last presented
  std::array<uint8_t, 4000> shown_{};   // what the terminal shows
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = false;
  CursorShape shape_{};
  int shownCursorMode_ = -1;
  std::string pendingCursorStyle_;
  int failedWaits_ = 0;
  KeyDecoder decoder_;
};

}  // namespace vexo
