#include "toolkit/view_report.h"

#include "base/run_error.h"

namespace vexo {

std::vector<std::string> ReportLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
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
  m.Cls();
  long pos = 1;
  for (;;) {
    m.Cls();
    for (int row = 1; row <= kRows && pos + row - 1 <= n; ++row) {
      m.Locate(row, 1);
      m.Print(std::string_view(lines[static_cast<size_t>(pos + row - 2)]).substr(0, kScreenCols));
    }
    m.Locate(kScreenRows, 1);
    m.Print(std::string(kScreenCols, ' '));
    m.Color(r.NormalBg, r.NormalFg);
    ShowCentered(scr,
                 n < kRows ? "Press <Enter> to return to menu."
                           : "Use cursor keys to scroll; press <Enter> to return to menu.",
                 0, kScreenRows);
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
  }
}

void ViewReportFile(Screen& scr, FileSystem& fs, const std::string& name) {
  std::optional<std::string> text = fs.ReadFile(name);
  if (!text) throw RunError(name, 0, 0, "the report file to show does not exist");
  ViewReport(scr, ReportLines(*text));
}

}  // namespace vexo
