/*
 * Reads page 0 of a display memory and turns it into strings, positions and googletest results,
 * changing nothing. The plain readers serve the checks: TextAtIs compares what TextAt returns, and
 * ScreenShows succeeds when FindText finds a place. Rows and columns count from 1.
 */
#include "common/screen_test_helpers.h"

#include <cstdio>

namespace vexo::testing {

std::string TextAt(const DisplayMemory& mem, int row, int col, int len) {
  std::string s;
  for (int i = 0; i < len; ++i) s += static_cast<char>(mem.Char(0, row, col + i));
  return s;
}

std::string RowTrimmed(const DisplayMemory& mem, int row) {
  std::string s = mem.RowText(0, row);
  // A row of blanks gives npos and so an empty string; otherwise the last nonblank is kept: for
  // "AB  " end is 1 and two characters stay.
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

uint8_t AttrAt(const DisplayMemory& mem, int row, int col) {
  return mem.Attr(0, row, col);
}

std::optional<ScreenPos> FindText(const DisplayMemory& mem, std::string_view text) {
  for (int r = 1; r <= kScreenRows; ++r) {
    size_t at = mem.RowText(0, r).find(text);
    // find counts from 0 and columns from 1, so a match at index 0 is column 1.
    if (at != std::string::npos) return ScreenPos{r, static_cast<int>(at) + 1};
  }
  return std::nullopt;
}

namespace {
std::string Hex(uint8_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02Xh", v);
  return b;
}
}  // namespace

::testing::AssertionResult TextAtIs(const DisplayMemory& mem, int row, int col,
                                    std::string_view expected) {
  // Reads only as many cells as expected is long, so text further right cannot fail the check.
  std::string got = TextAt(mem, row, col, static_cast<int>(expected.size()));
  if (got == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at row " << row << ", column " << col << " expected \""
                                       << expected << "\", screen has \"" << got << "\"\n"
                                       << ScreenDump(mem);
}

::testing::AssertionResult AttrRunIs(const DisplayMemory& mem, int row, int col, int count,
                                     uint8_t attr) {
  // Stops at the first differing cell, so the message names the leftmost one.
  for (int i = 0; i < count; ++i) {
    uint8_t a = mem.Attr(0, row, col + i);
    if (a != attr)
      return ::testing::AssertionFailure() << "attribute at row " << row << ", column " << col + i
                                           << " is " << Hex(a) << ", expected " << Hex(attr) << "\n"
                                           << ScreenDump(mem);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenShows(const DisplayMemory& mem, std::string_view text) {
  if (FindText(mem, text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" is not on the screen\n"
                                       << ScreenDump(mem);
}

}  // namespace vexo::testing
