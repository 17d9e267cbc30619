// Display memory: what the program draws on. 4 pages of 25 x 80 cells, each
// cell two bytes (code page 437 character, attribute), laid out as the
// original text mode did: cell (row r, column c) of page p is at byte
// (r - 1) * 160 + (c - 1) * 2 + p * 4096, so a 4000-byte page can be saved
// and put back with one block move. Page 0 is the one a console shows.
//
// It also keeps the cursor and the colours of cursor-based printing, with
// the print rules every screen layout relies on:
//   1. A print that ends with a line feed moves the cursor to column 1 of
//      the next row.
//   2. A text that does not fit into the rest of the row, printed with the
//      cursor not in column 1, starts with a line feed.
//   3. Writing column 80 leaves the cursor pending past the row end; the next
//      character (or a line feed) wraps to column 1 of the next row, so
//      printing exactly to column 80 and then a line feed gives one line
//      feed, not two.
//   4. A line feed on row 25 scrolls the page up one row; the new row 25 is
//      blank in the current colours.
//   5. Clearing fills the page with blanks in the current colours and homes
//      the cursor.
// An attribute byte is background * 16 + foreground, plus 128 for blink.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kDisplayPages = 4;
inline constexpr int kPageStride = 4096;  ///< bytes from one page to the next
inline constexpr int kPageBytes = 4000;   ///< bytes of one 25 x 80 page

/// Attribute byte from a foreground 0..31 (16.. blink) and background 0..7.
constexpr uint8_t MakeAttr(int fg, int bg) {
  return static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15) | ((fg & 16) ? 0x80 : 0));
}

struct CursorShape {
  int start = 0;  ///< first scan line
  int end = 7;    ///< last scan line
  bool operator==(const CursorShape&) const = default;
};

class DisplayMemory {
 public:
  DisplayMemory();

  // --- Cells. A page outside 0..3 or a cell outside the page is ignored
  // on write and reads as a blank.
  uint8_t Char(int page, int row, int col) const;
  uint8_t Attr(int page, int row, int col) const;
  void Put(int page, int row, int col, uint8_t ch, uint8_t attr);
  void PutChar(int page, int row, int col, uint8_t ch);
  void PutAttr(int page, int row, int col, uint8_t attr);
  /// Row `row` of a page as text (80 characters, code page 437 bytes).
  std::string RowText(int page, int row) const;

  /// The raw bytes, kDisplayPages * kPageStride of them.
  uint8_t* Bytes() { return bytes_.data(); }
  const uint8_t* Bytes() const { return bytes_.data(); }
  static constexpr size_t Size() { return kDisplayPages * kPageStride; }
  static constexpr size_t Offset(int page, int row, int col) {
    return static_cast<size_t>((row - 1) * 160 + (col - 1) * 2 + page * kPageStride);
  }

  // --- Cursor printing on page 0.
  /// BASIC COLOR: foreground 0..31 (16 and up blink), background 0..7.
  void Color(int fg, int bg);
  uint8_t CurrentAttr() const { return attr_; }
  int CurrentFg() const { return fg_; }
  int CurrentBg() const { return bg_; }
  void Locate(int row, int col);
  /// Prints `text` at the cursor by the print rules above; a line feed
  /// follows when `newline` is true.
  void Print(std::string_view text, bool newline = false);
  void LineFeed();
  void Cls();
  int CursorRow() const { return row_; }
  /// 1..80 (a pending wrap reports column 80).
  int CursorCol() const { return col_ > kScreenCols ? kScreenCols : col_; }
  bool CursorPending() const { return col_ > kScreenCols; }

  // --- Cursor display.
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorShape(CursorShape s) { shape_ = s; }
  CursorShape Shape() const { return shape_; }

 private:
  void ScrollUp();

  std::array<uint8_t, kDisplayPages * kPageStride> bytes_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  uint8_t attr_ = MakeAttr(7, 0);
  bool cursorVisible_ = false;
  CursorShape shape_{};
};

}  // namespace vexo
