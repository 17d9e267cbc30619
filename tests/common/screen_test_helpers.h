// Helpers for screen tests on the headless console: a display and a console
// to drive, texts and attributes at a row and column, finding a text on the
// screen, and running a dialog until its key script runs dry so a test can
// look at what the user sees while the dialog waits. Failed checks print the
// whole screen.
//
// Only platform types are used here, so every test suite can link these; a
// test makes its toolkit Screen over the rig: `Screen scr(rig.mem, rig.console)`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display_memory.h"
#include "platform/headless_console.h"

namespace vexo::testing {

/// Display memory and a scripted console, colour by default.
struct ScreenRig {
  explicit ScreenRig(bool colors = true) : console(colors) {}
  DisplayMemory mem;
  HeadlessConsole console;

  /// Appends keys to the script ("abc{Tab}{F10}").
  void Type(std::string_view script) { console.Type(script); }
};

/// `len` characters of page 0 from (row, col).
std::string TextAt(const DisplayMemory& mem, int row, int col, int len);
/// Row `row` of page 0 without trailing blanks.
std::string RowTrimmed(const DisplayMemory& mem, int row);
uint8_t AttrAt(const DisplayMemory& mem, int row, int col);

struct ScreenPos {
  int row;
  int col;
  bool operator==(const ScreenPos&) const = default;
};
/// The first place (reading order) where `text` appears on page 0 within one row.
std::optional<ScreenPos> FindText(const DisplayMemory& mem, std::string_view text);

/// Success when page 0 shows `expected` at (row, col); the failure message
/// holds the screen.
::testing::AssertionResult TextAtIs(const DisplayMemory& mem, int row, int col,
                                    std::string_view expected);
/// Success when `count` cells from (row, col) all have attribute `attr`.
::testing::AssertionResult AttrRunIs(const DisplayMemory& mem, int row, int col, int count,
                                     uint8_t attr);
/// Success when `text` appears somewhere on page 0.
::testing::AssertionResult ScreenShows(const DisplayMemory& mem, std::string_view text);

/// Runs `dialog` and expects its key script to run dry while it waits; the
/// screen the user saw at that moment stays in console.Shown(). A dialog that
/// returns instead fails the test.
template <class Dialog>
::testing::AssertionResult RunsDry(Dialog&& dialog) {
  try {
    dialog();
  } catch (const ScriptRanDry&) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the dialog returned before the key script ran dry";
}

}  // namespace vexo::testing
