// The text screen as every dialog of the program sees it: a Screen context
// (display memory, console, colour roles, cursor shapes) and the primitives
// drawn on it besides ordinary cursor printing: writing text and attributes
// straight into display memory, framed boxes, reading characters back, saving
// and restoring whole pages, centred lines, waiting for a key, the type-ahead
// buffer, the editor's header line and the error beep.
//
// Rows run 1..25 and columns 1..80 from the top left; pages 0..3, page 0 is
// the one the console shows. Operations on a page outside 0..3 do nothing.
// The directory search lives in the platform layer, not here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/keys.h"

namespace vexo {

/// Code page 437 characters the widgets use.
inline constexpr char kFillChar = static_cast<char>(177);  ///< shaded block of empty field cells
inline constexpr char kUpArrow = 24;
inline constexpr char kDownArrow = 25;

/// The colour roles of the program, one value each for the current set.
/// Foregrounds 0..15, backgrounds 0..7; the *Attr roles are whole attribute
/// bytes (background * 16 + foreground).
struct ColorRoles {
  int NormalFg;
  int NormalBg;
  int HighlightFg;  ///< titles, rules
  int HighlightBg;  ///< input fields, highlighted lines
  uint8_t FrameAttr;
  uint8_t BoxTextAttr;  ///< box text and fill
  uint8_t BarAttr;      ///< selection bar
  uint8_t HotLetterAttr;
  int MenuBoxStyle;  ///< DrawBox style of menus and lists
  bool operator==(const ColorRoles&) const = default;
};

inline constexpr ColorRoles kColorSet{15, 1, 14, 3, 0x1E, 0x1F, 0x79, 0x1C, 2};
inline constexpr ColorRoles kMonochromeSet{7, 0, 7, 0, 0x07, 0x07, 0x70, 0x0F, 2};

/// The colour set only when the adapter shows colours and the monitor
/// setting is a text that does not occur within "ME": "C" gives colours;
/// "M", "E" and an empty setting give the monochrome set.
const ColorRoles& ChooseColorSet(bool adapterIsColor, std::string_view monitorSetting);

/// Cursor shapes (scan lines) of the adapter: the full block shows overtype,
/// the half block insert mode.
struct CursorShapes {
  CursorShape Full;
  CursorShape Half;
};
CursorShapes AdapterCursorShapes(bool colorAdapter);

/// What every widget draws on. The shell's program state holds one; tests
/// make one over a headless console.
struct Screen {
  Screen(DisplayMemory& m, Console& c);

  DisplayMemory& mem;
  Console& console;
  bool colorAdapter;  ///< the console shows colours
  ColorRoles roles;   ///< the current colour set (monochrome until chosen)
  CursorShapes cursor;
  /// Asked when Ctrl-C is typed, whoever waits for the key: true lets the
  /// program end (the key functions throw Interrupted), false goes on as if
  /// the key had not been typed. Empty: Ctrl-C ends the program at once.
  /// A dialog that holds unsaved work sets it for as long as it runs
  /// (ScopedInterruptQuestion); a second Ctrl-C while it asks ends.
  std::function<bool()> interruptQuestion;
};

/// Thrown by the key functions when Ctrl-C ends the program. Not a
/// std::exception: no failure, it goes through every handler of run-time
/// failures to the one place that ends the program.
struct Interrupted {};

/// Sets `scr.interruptQuestion` to `question` for the life of this object.
class ScopedInterruptQuestion {
 public:
  ScopedInterruptQuestion(Screen& scr, std::function<bool()> question)
      : scr_(scr), saved_(std::exchange(scr.interruptQuestion, std::move(question))) {}
  ~ScopedInterruptQuestion() { scr_.interruptQuestion = std::move(saved_); }
  ScopedInterruptQuestion(const ScopedInterruptQuestion&) = delete;
  ScopedInterruptQuestion& operator=(const ScopedInterruptQuestion&) = delete;

 private:
  Screen& scr_;
  std::function<bool()> saved_;
};

/// Chooses the colour set (ChooseColorSet), sets NormalFg on NormalBg and
/// clears the screen.
void UseColorSet(Screen& scr, std::string_view monitorSetting);

// --- Display memory, no cursor movement.

/// Writes `text` into consecutive cells from (row, col), each with `attr`;
/// a text running past column 80 continues on the next row, and stops at the
/// end of the page.
void WriteText(Screen& scr, std::string_view text, int page, int row, int col, uint8_t attr);
/// Sets the attribute of `count` cells from (row, col), keeping the characters.
void SetAttributes(Screen& scr, int page, int row, int col, uint8_t attr, int count);
/// A frame of `style` in `frameAttr` (styles below); the corners are put in
/// order first. Rows strictly inside get blanks in `fillAttr` between the
/// verticals, or are left untouched when `fillAttr` is 0. top = bottom draws
/// only the top line.
///   1 single line, 2 double line, 3 double horizontal and single vertical,
///   4 single horizontal and double vertical, any other v: all six are v.
void DrawBox(Screen& scr, uint8_t fillAttr, int style, uint8_t frameAttr, int page, int top,
             int left, int bottom, int right);
/// The characters (not attributes) of `count` cells from (row, col).
std::string ReadScreenText(const Screen& scr, int page, int row, int col, int count);

// --- Whole pages and blocks of display memory.

using PageBuffer = std::array<uint8_t, kPageBytes>;
/// The 4000 bytes of a page; a page outside 0..3 reads as blanks.
PageBuffer SavePage(const Screen& scr, int page);
void RestorePage(Screen& scr, int page, const PageBuffer& saved);
/// Copies `count` bytes of display memory from byte offset `src` to `dst`,
/// correctly when the blocks overlap; bytes outside display memory are not
/// copied.
void MoveBlock(Screen& scr, size_t src, size_t count, size_t dst);

// --- Cursor printing helpers.

/// `text` as it fits `width` columns: whole when it does, else "..." and its
/// last width - 3 characters (the end of a long path says most).
std::string TailThatFits(std::string_view text, size_t width);

/// Prints `text` centred on `row` by cursor printing:
///   - column = (80 - length) / 2 rounded half to even, at least 1;
///   - a row below 1 counts from the cursor (row used = cursor row - row, so
///     0 is the cursor's row and -1 the row below it); above 25 it is 24;
///   - mode 1 or 3 first blanks the whole row in the current colours;
///   - mode 2 or 3 prints in NormalFg on HighlightBg and then returns to
///     NormalFg on NormalBg.
/// The cursor stays right after the text.
void ShowCentered(Screen& scr, std::string_view text, int mode, int row);

/// Empties the type-ahead buffer, shows "Press any key to continue..." in
/// blinking NormalFg centred on `row` (a negative row prints -row line feeds
/// and uses the cursor's row) and waits for one key: 1 for Esc, 2 for PgUp,
/// else 0.
int WaitForKey(Screen& scr, int row);

/// Empties the type-ahead buffer.
void ClearKeyboard(Screen& scr);
/// The next key typed ahead, without waiting; empty when none.
Key ReadKey(Screen& scr);
/// Shows the screen and waits for the next key.
/// All three never return Ctrl-C: they ask Screen::interruptQuestion and
/// either throw Interrupted or go on.
Key GetKey(Screen& scr);

/// The two header rows of the input data editor on a cleared screen: "file: "
/// + the name in capitals + ".DAT" (its last 19 characters after "..."
/// when longer; or "file: unnamed") at row 1 column 5,
/// `analysisTypeName` centred in columns 31-80, a rule on row 2 and the
/// joint at column 30.
void EditHeaderLine(Screen& scr, std::string_view fileName, std::string_view analysisTypeName);

/// The error beep.
void ErrorBeep(Screen& scr);

}  // namespace vexo
