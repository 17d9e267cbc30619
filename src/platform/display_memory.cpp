/*
 * Turns cell coordinates and printed text into bytes of the paged buffer. The cell calls take a
 * page and leave the cursor alone, while the printing calls write page 0 and share the cursor and
 * current attribute. Print hands row changes to LineFeed, which calls ScrollUp once the cursor is
 * on the last row.
 */
#include "platform/display_memory.h"

#include <cstring>

namespace vexo {

namespace {
bool InPage(int page, int row, int col) {
  return page >= 0 && page < kDisplayPages && row >= 1 && row <= kScreenRows && col >= 1 &&
         col <= kScreenCols;
}
}  // namespace

DisplayMemory::DisplayMemory() {
  // The 96 bytes between pages (4096 - 4000) are not cells and stay zero.
  for (int p = 0; p < kDisplayPages; ++p)
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) Put(p, r, c, ' ', attr_);
}

uint8_t DisplayMemory::Char(int page, int row, int col) const {
  return InPage(page, row, col) ? bytes_[Offset(page, row, col)] : ' ';
}

uint8_t DisplayMemory::Attr(int page, int row, int col) const {
  return InPage(page, row, col) ? bytes_[Offset(page, row, col) + 1] : 0;
}

void DisplayMemory::Put(int page, int row, int col, uint8_t ch, uint8_t attr) {
  if (!InPage(page, row, col)) return;
  size_t o = Offset(page, row, col);
  bytes_[o] = ch;
  bytes_[o + 1] = attr;
}

void DisplayMemory::PutChar(int page, int row, int col, uint8_t ch) {
  if (InPage(page, row, col)) bytes_[Offset(page, row, col)] = ch;
}

void DisplayMemory::PutAttr(int page, int row, int col, uint8_t attr) {
  if (InPage(page, row, col)) bytes_[Offset(page, row, col) + 1] = attr;
}

std::string DisplayMemory::RowText(int page, int row) const {
  std::string s(kScreenCols, ' ');
  for (int c = 1; c <= kScreenCols; ++c) s[c - 1] = static_cast<char>(Char(page, row, c));
  return s;
}

void DisplayMemory::Color(int fg, int bg) {
  fg_ = fg;
  bg_ = bg;
  attr_ = MakeAttr(fg, bg);
}

void DisplayMemory::Locate(int row, int col) {
  // Clamping the column to 80 at most also cancels a pending wrap.
  row_ = row < 1 ? 1 : row > kScreenRows ? kScreenRows : row;
  col_ = col < 1 ? 1 : col > kScreenCols ? kScreenCols : col;
}

void DisplayMemory::ScrollUp() {
  // Rows 2..25 (3840 bytes) move onto rows 1..24; the ranges overlap, hence memmove. Row 25 is
  // blanked only afterwards, or its text would be lost.
  std::memmove(bytes_.data(), bytes_.data() + 160, static_cast<size_t>(160 * (kScreenRows - 1)));
  for (int c = 1; c <= kScreenCols; ++c) Put(0, kScreenRows, c, ' ', attr_);
}

void DisplayMemory::LineFeed() {
  col_ = 1;
  if (row_ < kScreenRows)
    ++row_;
  else
    ScrollUp();
}

void DisplayMemory::Print(std::string_view text, bool newline) {
  // From column 75, 6 characters still fit; 7 start on the next row.
  if (col_ > 1 && col_ <= kScreenCols && text.size() > static_cast<size_t>(kScreenCols - col_ + 1))
    LineFeed();
  for (char ch : text) {
    // Wrapping before a character, not after one, lets text end at row 25, column 80 without
    // scrolling.
    if (col_ > kScreenCols) LineFeed();
    Put(0, row_, col_, static_cast<uint8_t>(ch), attr_);
    ++col_;
  }
  if (newline) LineFeed();
}

void DisplayMemory::Cls() {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) Put(0, r, c, ' ', attr_);
  row_ = 1;
  col_ = 1;
}

}  // namespace vexo
