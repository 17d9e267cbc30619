#include "shell/title_screen.h"

#include <string_view>

#include "base/numbers.h"
#include "base/version.h"
#include "shell/program_state.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr int kBoxLeft = 7;
constexpr int kBoxWidth = 66;  // columns 7..72
constexpr int kInner = kBoxWidth - 2;

// One byte per column: Framed takes size() as the width, so multi-byte characters here would shift
// the right border.
constexpr char kBlock = static_cast<char>(219);
constexpr char kDoubleH = static_cast<char>(0xCD);
constexpr char kDoubleV = static_cast<char>(0xBA);

// The logo, 7 rows of 37 columns; '#' becomes the full block.
constexpr const char* kLogo[7] = {
    "##   ##   #######   ##   ##    ##### ",
    "##   ##   ##         ## ##    ##   ##",
    "##   ##   ##          ###     ##   ##",
    " ## ##    ######      ###     ##   ##",
    " ## ##    ##          ###     ##   ##",
    "  ###     ##         ## ##    ##   ##",
    "   #      #######   ##   ##    ##### ",
};

// The left padding is rounded and the right side takes the rest: the 31-character heading gets
// 16.5, so 16 left and 17 right; a 37-column logo row gets 13.5, so 14 and 13.
std::string Framed(std::string_view text) {
  // Centred in the interior by the same half-to-even rule as ShowCentered.
  int pad = Cint((kInner - static_cast<int>(text.size())) / 2.0);
  if (pad < 0) pad = 0;
  std::string inner(static_cast<size_t>(pad), ' ');
  inner += text;
  // Also cuts text longer than the interior, which keeps the right border in its column.
  inner.resize(kInner, ' ');
  return kDoubleV + inner + kDoubleV;
}

}  // namespace

std::vector<std::string> TitleBoxLines() {
  std::vector<std::string> lines;
  lines.push_back(static_cast<char>(0xC9) + std::string(kInner, kDoubleH) + static_cast<char>(0xBB));
  lines.push_back(Framed("Life-Cycle Costing of Buildings"));
  lines.push_back(Framed(""));
  for (const char* row : kLogo) {
    std::string r(row);
    for (char& c : r)
      if (c == '#') c = kBlock;
    lines.push_back(Framed(r));
  }
  lines.push_back(Framed(""));
  lines.push_back(Framed("VEXO  Life-Cycle Cost Analysis   Version " + ReleaseNumber() +
                         "   Oct 1993"));
  lines.push_back(static_cast<char>(0xC8) + std::string(kInner, kDoubleH) + static_cast<char>(0xBC));
  return lines;
}

void ShowTitleScreen(ProgramState& st) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.HighlightFg, r.NormalBg);
  scr.mem.Cls();
  scr.mem.Print("", true);
  for (const std::string& line : TitleBoxLines()) {
    scr.mem.Locate(scr.mem.CursorRow(), kBoxLeft);
    scr.mem.Print(line, true);
  }
  ShowCentered(scr, "Present value, annual value and cash flows of building alternatives", 0, 16);
  ShowCentered(scr, "Rankings by lowest LCC; net savings, SIR, AIRR and payback", 0, 17);
  // Which build this is, for a bug report: the line above the guide's.
  if (*BuildDescription() != '\0')
    ShowCentered(scr, std::string("build ") + BuildDescription(), 0, 23);
  ShowCentered(scr, "VEXO User's Guide is in file README.md", 0, 24);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  WaitForKey(scr, 21);
}

}  // namespace vexo
