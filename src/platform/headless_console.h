// HeadlessConsole: the console without a terminal, for screen tests, the
// benchmarks and tools that draw screens headless. Keys come from a script;
// the caller reads any cell, row or the whole screen as text. Scripted keys
// are delivered only when the program waits for a key, so clearing the
// type-ahead buffer does not eat them; TypeAhead() puts keys in the buffer
// itself, to test that they are ignored. When the program waits and the
// script has run dry, WaitKey throws ScriptRanDry carrying the screen, so a
// test fails with what the user would have seen instead of hanging. A
// responder (RespondWith) can instead supply keys for each screen as it
// comes, for runs whose screens a test cannot list beforehand.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace vexo {

/// Thrown by HeadlessConsole::WaitKey when no scripted key is left: the end
/// of the headless run, not a failure of the program. It is deliberately no
/// std::exception, so the main loop, which takes RunError and the standard
/// exceptions as the program's own failures, lets it through to the caller.
class ScriptRanDry {
 public:
  explicit ScriptRanDry(std::string screen);
  /// "the key script ran dry ...; the screen:" and the screen dump.
  const std::string& Message() const { return message_; }
  const std::string& Screen() const { return screen_; }

 private:
  std::string screen_;
  std::string message_;
};

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(bool colors = true) : colors_(colors) {}

  /// Appends keys (a key script, see ParseKeyScript) delivered on waits.
  void Type(std::string_view script);
  /// Puts keys into the type-ahead buffer, where PollKey sees them.
  void TypeAhead(std::string_view script);
  size_t KeysLeft() const { return script_.size(); }
  /// Asked for a key script whenever the program waits and the script is
  /// empty, with the screen then shown; an empty answer is the end of the run.
  using Responder = std::function<std::string(const DisplayMemory& screen)>;
  void RespondWith(Responder responder) { responder_ = std::move(responder); }
  int Beeps() const { return beeps_; }
  int Waits() const { return waits_; }
  /// The screen as shown at the latest Present or WaitKey.
  const DisplayMemory& Shown() const { return shown_; }

  void Present(const DisplayMemory& screen) override;
  Key WaitKey(const DisplayMemory& screen) override;
  Key PollKey() override;
  void Beep() override { ++beeps_; }
  bool HasColors() const override { return colors_; }

 private:
  bool colors_;
  std::deque<Key> script_;
  std::deque<Key> typeAhead_;
  Responder responder_;
  DisplayMemory shown_;
  int beeps_ = 0;
  int waits_ = 0;
};

/// The 25 rows of page 0 as text, one line each, with row numbers; code page
/// 437 box characters are drawn as + - | and the fill character as #, so a
/// failing test prints a readable screen.
std::string ScreenDump(const DisplayMemory& screen);

}  // namespace vexo
