/*
 * Stands in for the user in a run without a terminal, handing out queued keys and keeping the last
 * screen shown. WaitKey empties the type-ahead queue before it turns to the script, while PollKey
 * sees the type-ahead alone. An empty script is refilled by the responder if there is one; failing
 * that, ScriptRanDry is thrown with the text made by ScreenDump.
 */
#include "platform/headless_console.h"

#include <cstdio>

namespace vexo {

ScriptRanDry::ScriptRanDry(std::string screen)
    : screen_(std::move(screen)),
      message_("the key script ran dry while the program waited for a key; the screen:\n" +
               screen_) {}

void HeadlessConsole::Type(std::string_view script) {
  for (Key& k : ParseKeyScript(script)) script_.push_back(std::move(k));
}

void HeadlessConsole::TypeAhead(std::string_view script) {
  for (Key& k : ParseKeyScript(script)) typeAhead_.push_back(std::move(k));
}

void HeadlessConsole::Present(const DisplayMemory& screen) {
  shown_ = screen;
}

Key HeadlessConsole::WaitKey(const DisplayMemory& screen) {
  Present(screen);
  ++waits_;
  if (!typeAhead_.empty()) {
    Key k = typeAhead_.front();
    typeAhead_.pop_front();
    return k;
  }
  // Asked once per wait: an answer of "{Tab}{Enter}" serves this wait and the next before the
  // responder is called again.
  if (script_.empty() && responder_) Type(responder_(screen));
  if (script_.empty()) throw ScriptRanDry(ScreenDump(screen));
  Key k = script_.front();
  script_.pop_front();
  return k;
}

Key HeadlessConsole::PollKey() {
  if (typeAhead_.empty()) return {};
  Key k = typeAhead_.front();
  typeAhead_.pop_front();
  return k;
}

std::string ScreenDump(const DisplayMemory& screen) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    char num[8];
    std::snprintf(num, sizeof num, "%2d|", r);
    out += num;
    for (int c = 1; c <= kScreenCols; ++c) {
      // The codes 0xBA, 0xC4 and 0xCD lie inside the range 0xB4 to 0xDA, so they must be tested
      // before it or they would print as '+'.
      unsigned char ch = screen.Char(0, r, c);
      char shown;
      if (ch >= 32 && ch < 127)
        shown = static_cast<char>(ch);
      else if (ch == 0xB3 || ch == 0xBA)
        shown = '|';
      else if (ch == 0xC4 || ch == 0xCD)
        shown = '-';
      else if (ch >= 0xB0 && ch <= 0xB2)
        shown = '#';
      else if (ch >= 0xB4 && ch <= 0xDA)
        shown = '+';
      else if (ch == 0)
        shown = ' ';
      else
        shown = '?';
      out += shown;
    }
    out += "|\n";
  }
  return out;
}

}  // namespace vexo
