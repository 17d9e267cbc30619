#include "toolkit/screen.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "base/numbers.h"

namespace vexo {

namespace {

bool ValidPage(int page) {
  return page >= 0 && page < kDisplayPages;
}

// Cell index 0..1999 of (row, col) on a page, as the linear layout of display
// memory has it: a column past 80 is a cell of a following row.
long CellIndex(int row, int col) {
  // Row 2, column 81 gives 80 + 80 = 160, the cell of row 3, column 1. Positions before the page
  // give a negative index, which callers must skip.
  return static_cast<long>(row - 1) * kScreenCols + (col - 1);
}

constexpr long kCellsPerPage = static_cast<long>(kScreenRows) * kScreenCols;

struct BoxChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

BoxChars StyleChars(int style) {
  switch (style) {
    case 1:
      return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    case 2:
      return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case 3:
      return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case 4:
      return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    default: {
      // Any other style number is itself the character code for the whole frame: 42 draws it in
      // asterisks.
      auto v = static_cast<uint8_t>(style);
      return {v, v, v, v, v, v};
    }
  }
}

}  // namespace

const ColorRoles& ChooseColorSet(bool adapterIsColor, std::string_view monitorSetting) {
  constexpr std::string_view kMonoCodes = "ME";
  // The setting is searched for as a whole and case counts: "M", "E" and "ME" are found, "m" is
  // not. An empty setting is found at 0 and so selects monochrome.
  bool mono = kMonoCodes.find(monitorSetting) != std::string_view::npos;
  return adapterIsColor && !mono ? kColorSet : kMonochromeSet;
}

CursorShapes AdapterCursorShapes(bool colorAdapter) {
  if (colorAdapter) return {{0, 7}, {4, 7}};
  return {{0, 13}, {5, 13}};
}

// The cursor shapes are chosen from the colorAdapter member, so the class must declare it before
// cursor: members are initialised in declaration order.
Screen::Screen(DisplayMemory& m, Console& c)
    : mem(m),
      console(c),
      colorAdapter(c.HasColors()),
      roles(kMonochromeSet),
      cursor(AdapterCursorShapes(colorAdapter)) {}

void UseColorSet(Screen& scr, std::string_view monitorSetting) {
  scr.roles = ChooseColorSet(scr.colorAdapter, monitorSetting);
  scr.mem.Color(scr.roles.NormalFg, scr.roles.NormalBg);
  scr.mem.Cls();
}

void WriteText(Screen& scr, std::string_view text, int page, int row, int col, uint8_t attr) {
  if (!ValidPage(page)) return;
  long cell = CellIndex(row, col);
  for (char ch : text) {
    if (cell >= kCellsPerPage) break;
    // Cells before the page are skipped but still counted, so the rest keeps its place: "HELLO" at
    // row 1, column -1 shows "LLO" from column 1.
    if (cell >= 0) {
      int r = static_cast<int>(cell / kScreenCols) + 1;
      int c = static_cast<int>(cell % kScreenCols) + 1;
      scr.mem.Put(page, r, c, static_cast<uint8_t>(ch), attr);
    }
    ++cell;
  }
}

void SetAttributes(Screen& scr, int page, int row, int col, uint8_t attr, int count) {
  if (!ValidPage(page)) return;
  long cell = CellIndex(row, col);
  for (int i = 0; i < count && cell < kCellsPerPage; ++i, ++cell) {
    if (cell < 0) continue;
    scr.mem.PutAttr(page, static_cast<int>(cell / kScreenCols) + 1,
                    static_cast<int>(cell % kScreenCols) + 1, attr);
  }
}

void DrawBox(Screen& scr, uint8_t fillAttr, int style, uint8_t frameAttr, int page, int top,
             int left, int bottom, int right) {
  if (!ValidPage(page)) return;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  const BoxChars b = StyleChars(style);
  const int inner = right - left - 1;
  DisplayMemory& m = scr.mem;

  auto line = [&](int row, uint8_t l, uint8_t r) {
    m.Put(page, row, left, l, frameAttr);
    for (int c = 1; c <= inner; ++c) m.Put(page, row, left + c, b.horizontal, frameAttr);
    m.Put(page, row, right, r, frameAttr);
  };

  line(top, b.topLeft, b.topRight);
  // A box one row high is just its top line; going on would draw the bottom line over it.
  if (top == bottom) return;
  for (int row = top + 1; row < bottom; ++row) {
    m.Put(page, row, left, b.vertical, frameAttr);
    // Fill attribute 0 leaves what is inside the box untouched.
    if (fillAttr != 0)
      for (int c = 1; c <= inner; ++c) m.Put(page, row, left + c, ' ', fillAttr);
    m.Put(page, row, right, b.vertical, frameAttr);
  }
  line(bottom, b.bottomLeft, b.bottomRight);
}

std::string ReadScreenText(const Screen& scr, int page, int row, int col, int count) {
  std::string out;
  if (!ValidPage(page) || count <= 0) return out;
  long cell = CellIndex(row, col);
  // The text stops at the end of the page, so it can be shorter than count: 5 characters from row
  // 25, column 79 give 2.
  for (int i = 0; i < count && cell < kCellsPerPage; ++i, ++cell) {
    if (cell < 0) {
      out += ' ';
      continue;
    }
    out += static_cast<char>(scr.mem.Char(page, static_cast<int>(cell / kScreenCols) + 1,
                                          static_cast<int>(cell % kScreenCols) + 1));
  }
  return out;
}

PageBuffer SavePage(const Screen& scr, int page) {
  PageBuffer buf;
  if (!ValidPage(page)) {
    // The buffer alternates character and attribute bytes; a page that does not exist is returned
    // as blanks, so the result can still be restored.
    for (size_t i = 0; i < buf.size(); i += 2) {
      buf[i] = ' ';
      buf[i + 1] = MakeAttr(7, 0);
    }
    return buf;
  }
  std::memcpy(buf.data(), scr.mem.Bytes() + DisplayMemory::Offset(page, 1, 1), kPageBytes);
  return buf;
}

void RestorePage(Screen& scr, int page, const PageBuffer& saved) {
  if (!ValidPage(page)) return;
  std::memcpy(scr.mem.Bytes() + DisplayMemory::Offset(page, 1, 1), saved.data(), kPageBytes);
}

void MoveBlock(Screen& scr, size_t src, size_t count, size_t dst) {
  const size_t size = DisplayMemory::Size();
  // Offsets are bytes of the whole display memory, so a block may cross pages. They are checked
  // first because the unsigned size - src below would wrap; memmove allows the blocks to overlap.
  if (src >= size || dst >= size) return;
  count = std::min({count, size - src, size - dst});
  std::memmove(scr.mem.Bytes() + dst, scr.mem.Bytes() + src, count);
}

// Keeps the end of the text: "ABCDEFGHIJ" in width 6 gives "...HIJ". Up to width 3 there is no
// room for dots and text, so the dots are left out.
std::string TailThatFits(std::string_view text, size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width <= 3) return std::string(text.substr(text.size() - width));
  return "..." + std::string(text.substr(text.size() - (width - 3)));
}

void ShowCentered(Screen& scr, std::string_view text, int mode, int row) {
  DisplayMemory& m = scr.mem;
  int col = Cint((kScreenCols - static_cast<double>(text.size())) / 2.0);
  if (col < 1) col = 1;
  // A row below 1 counts from the cursor: 0 is its own row, -2 two rows further down. This is read
  // before Locate moves the cursor.
  if (row < 1) row = m.CursorRow() - row;
  if (row > kScreenRows) row = kScreenRows - 1;
  if (row < 1) row = 1;
  if (mode == 1 || mode == 3) {
    m.Locate(row, 1);
    m.Print(std::string(kScreenCols, ' '));
  }
  m.Locate(row, col);
  if (mode == 2 || mode == 3) {
    // Highlighting ends in the normal colours, not those set before the call; the other modes
    // print in the caller's colours, which WaitForKey relies on.
    m.Color(scr.roles.NormalFg, scr.roles.HighlightBg);
    m.Print(text);
    m.Color(scr.roles.NormalFg, scr.roles.NormalBg);
  } else {
    m.Print(text);
  }
}

namespace {

// Ctrl-C: ends the program unless the question set for it says no. The
// question is cleared while it asks, so a second Ctrl-C ends.
void OnInterrupt(Screen& scr) {
  if (!scr.interruptQuestion) throw Interrupted{};
  const std::function<bool()> question = scr.interruptQuestion;
  ScopedInterruptQuestion asking(scr, nullptr);
  if (question()) throw Interrupted{};
}

}  // namespace

void ClearKeyboard(Screen& scr) {
  while (!ReadKey(scr).empty()) {
  }
}

Key ReadKey(Screen& scr) {
  for (;;) {
    Key k = scr.console.PollKey();
    if (CharCode(k) != kCtrlC) return k;
    OnInterrupt(scr);
  }
}

Key GetKey(Screen& scr) {
  for (;;) {
    Key k = scr.console.WaitKey(scr.mem);
    if (CharCode(k) != kCtrlC) return k;
    OnInterrupt(scr);
  }
}

int WaitForKey(Screen& scr, int row) {
  ClearKeyboard(scr);
  DisplayMemory& m = scr.mem;
  // A row of -2 feeds two lines, then 0 makes ShowCentered use the row the cursor has reached.
  if (row < 0) {
    for (int i = 0; i < -row; ++i) m.LineFeed();
    row = 0;
  }
  const int bg = m.CurrentBg();
  m.Color(scr.roles.NormalFg + 16, bg);
  ShowCentered(scr, "Press any key to continue...", 1, row);
  m.Color(scr.roles.NormalFg, bg);
  Key k = GetKey(scr);
  if (CharCode(k) == kEsc) return 1;
  if (ScanCode(k) == Scan::PgUp) return 2;
  return 0;
}

void EditHeaderLine(Screen& scr, std::string_view fileName, std::string_view analysisTypeName) {
  DisplayMemory& m = scr.mem;
  const ColorRoles& r = scr.roles;
  m.Color(r.NormalFg, r.NormalBg);
  m.Cls();
  std::string head = "file: ";
  if (fileName.empty()) {
    head += "unnamed";
  } else {
    // Columns 5 to 29, before the rule at 30: a long name shows its end.
    head += TailThatFits(AsciiUpper(fileName) + ".DAT", 19);
  }
  m.Locate(1, 5);
  m.Print(head);
  int col = Cint((50 - static_cast<double>(analysisTypeName.size())) / 2.0) + 30;
  m.Locate(1, col);
  m.Print(analysisTypeName);
  m.Color(r.HighlightFg, r.NormalBg);
  m.Locate(2, 1);
  m.Print(std::string(kScreenCols, static_cast<char>(0xC4)));
  m.Locate(1, 30);
  m.Print(std::string(1, static_cast<char>(0xB3)));
  m.Locate(2, 30);
  m.Print(std::string(1, static_cast<char>(0xC1)));
  m.Color(r.NormalFg, r.NormalBg);
}

void ErrorBeep(Screen& scr) {
  scr.console.Beep();
}

}  // namespace vexo
