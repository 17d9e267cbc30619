/*
 * Splits a report text into lines and pages through them on the screen until Enter or Esc.
 * ViewReportFile reads the whole file and passes its text through ReportLines to ViewReport, which
 * keeps the view as two numbers: the first line shown, and how many columns are hidden at the
 * left. Each pass of its loop draws from those two, waits for a key that changes them, and brings
 * them back into range before the next drawing.
 */
#include "toolkit/view_report.h"

#include <algorithm>

#include "base/run_error.h"

namespace vexo {

std::vector<std::string> ReportLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one line end; without this step the LF would add an empty line after each
    // such line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void ViewReport(Screen& scr, const std::vector<std::string>& lines) {
  DisplayMemory& m = scr.mem;
  const ColorRoles& r = scr.roles;
  const long n = static_cast<long>(lines.size());
  constexpr int kRows = 24;
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  // The view's first column less one: 0 up to what shows the widest line's end.
  const long lastLeft = widest > kScreenCols ? static_cast<long>(widest) - kScreenCols : 0;
  m.Cls();
  long pos = 1;
  long left = 0;
  for (;;) {
    m.Cls();
    for (int row = 1; row <= kRows && pos + row - 1 <= n; ++row) {
      const std::string_view line = lines[static_cast<size_t>(pos + row - 2)];
      m.Locate(row, 1);
      // substr throws for a start past the end, so a line shorter than the hidden part just leaves
      // its row blank.
      if (static_cast<size_t>(left) < line.size())
        m.Print(line.substr(static_cast<size_t>(left), kScreenCols));
    }
    m.Locate(kScreenRows, 1);
    m.Print(std::string(kScreenCols, ' '));
    m.Color(r.NormalBg, r.NormalFg);
    ShowCentered(scr,
                 n < kRows ? "Press <Enter> to return to menu."
                           : "Use cursor keys to scroll; press <Enter> to return to menu.",
                 0, kScreenRows);
    // Taken while the colours are still swapped, so that the markers match the prompt.
    const uint8_t reversed = m.CurrentAttr();
    if (left > 0) WriteText(scr, "\xAE more", 0, kScreenRows, 1, reversed);
    if (left < lastLeft) WriteText(scr, "more \xAF", 0, kScreenRows, kScreenCols - 5, reversed);
    m.Color(r.NormalFg, r.NormalBg);
    ClearKeyboard(scr);
    for (bool moved = false; !moved;) {
      Key k = GetKey(scr);
      const int code = IsExtended(k) ? ScanCode(k) : CharCode(k);
      moved = true;
      switch (code) {
        case Scan::PgUp:
          pos -= 23;
          break;
        case Scan::PgDn:
          pos += 23;
          break;
        case Scan::Up:
          pos -= 1;
          break;
        case Scan::Down:
          pos += 1;
          break;
        case Scan::Home:
          pos = 1;
          left = 0;
          break;
        case Scan::Left:
          left -= kSideStep;
          break;
        case Scan::Right:
          left += kSideStep;
          break;
        case Scan::End:
          pos = n;
          break;
        case kEnter:
        case kEsc:
          return;
        default:
          moved = false;
          break;
      }
    }
    if (pos > n - 23) pos = n - 23;
    if (pos < 1) pos = 1;
    left = std::clamp(left, 0L, lastLeft);
  }
}

void ViewReportFile(Screen& scr, FileSystem& fs, const std::string& name) {
  std::optional<std::string> text = fs.ReadFile(name);
  if (!text) throw RunError(name, 0, 0, "the report file to show does not exist");
  ViewReport(scr, ReportLines(*text));
}

}  // namespace vexo
