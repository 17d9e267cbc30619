#include "shell/general_information.h"

#include <optional>
#include <string>

#include "shell/help_file.h"
#include "shell/program_state.h"
#include "shell/support_files.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr int kFirstTextRow = 2;
constexpr int kLastTextRow = 23;
constexpr int kTextCol = 7;

void ShowPage(ProgramState& st, const HelpPage& page, bool hintPgUp) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  scr.mem.Cls();
  DrawBox(scr, r.BoxTextAttr, r.MenuBoxStyle, r.FrameAttr, 0, 1, 3, 23, 78);
  int row = kFirstTextRow;
  for (const std::string& line : page) {
    if (row > kLastTextRow) break;
    scr.mem.Locate(row++, kTextCol);
    // With 80 columns and text from column 7, at most 74 characters fit.
    scr.mem.Print(std::string_view(line).substr(0, kScreenCols - kTextCol + 1));
  }
  if (hintPgUp) ShowCentered(scr, "Press <PgUp> to return to previous screen.", 0, 24);
}

}  // namespace

void ShowGeneralInformation(ProgramState& st) {
  Screen& scr = st.screen;
  scr.mem.Cls();
  std::optional<std::string> text = st.supportFiles.ReadFile(kHelpFileName, kMaxHelpFileBytes);
  if (!text) {
    ShowCentered(scr, "Can't find file HELP.4.", 0, 8);
    WaitForKey(scr, ShowPlacesLookedIn(scr, st.supportFiles, 10) + 1);
    st.MenuSelection = 1;
    return;
  }
  std::vector<HelpPage> pages = SplitHelpPages(*text);
  for (size_t p = 0; p < pages.size();) {
    ShowPage(st, pages[p], p > 0);
    int key = WaitForKey(scr, 25);
    if (key == 1) break;               // Esc leaves at once
    if (key == 2 && p > 0) --p;        // PgUp, from page 2 on
    else ++p;                          // anything else, PgUp on page 1 too
  }
  st.MenuSelection = 1;
}

}  // namespace vexo
