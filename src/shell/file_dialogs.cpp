#include "shell/file_dialogs.h"

#include <algorithm>

#include "platform/file_system.h"
#include "shell/file_names.h"
#include "shell/program_state.h"
#include "toolkit/edit_field.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr int kNameCol = 58;

constexpr SaveMode kSaveModes[] = {
    {"Input Data File:         ", ".DAT", 15},
    {"LCC Output File:         ", ".LCC", 15},
    {"LCC Summary Report:         ", ".SUM", 12},
    {"Detailed LCC Report:         ", ".RPT", 11},
    {"Cash-Flow Report:         ", ".CFR", 14},
    {"Comparative Economic Analysis:         ", ".CMP", 1},
    {"Lowest LCC Report:         ", ".LOW", 13},
    {"Input Data File Summary:         ", ".DTS", 7},
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const SaveMode& SaveModeOf(int mode) {
  if (mode < 1 || mode > 8) mode = 1;
  return kSaveModes[mode - 1];
}

void AskSaveFileName(ProgramState& st, std::string& name, std::string& extension, int mode,
                     int& cancelled) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  const SaveMode& m = SaveModeOf(mode);
  extension = m.extension;
  const int promptRow = mode == 2 ? 15 : 9;
  const std::string defaultName = (mode == 6 || mode == 7) ? std::string() : name;

  for (;;) {
    // Step 1..3: the prompt, the default, the note.
    if (mode != 2) scr.mem.Cls();
    if (!defaultName.empty())
      ShowCentered(scr, "Default file name = " + defaultName, 1, promptRow + 1);
    scr.mem.Locate(promptRow, m.column);
    scr.mem.Print(std::string("Enter filename for saving ") + m.label + m.extension);
    ShowCentered(scr, "Note: Do not include drive/directory or extension in filename.", 1, 23);

    // Step 4..7: the name, until it holds no refused character.
    std::string typed;
    for (;;) {
      typed.clear();
      int cursorPos = 1;
      Key exitKey;
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      scr.mem.Locate(promptRow, kNameCol);
      EditField(scr, typed, "????????", cursorPos, exitKey);
      scr.mem.Color(r.NormalFg, r.NormalBg);
      if (exitKey == Key(1, kEsc) || exitKey == ExtendedKey(Scan::PgUp)) {
        cancelled = 1;
        return;
      }
      if (typed.empty() || !HasRefusedNameCharacter(typed)) break;
      ShowCentered(scr, "Illegal character in filename", 1, 20);
    }
    if (typed.empty() && defaultName.empty()) continue;
    if (!typed.empty()) {
      ShowCentered(scr, "", 1, 20);
    } else {
      typed = defaultName;
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      scr.mem.Locate(promptRow, kNameCol);
      scr.mem.Print(typed);
      scr.mem.Color(r.NormalFg, r.NormalBg);
    }

    // Step 8: the overwrite question.
    if (!st.platform.files.Exists(st.DataDirectory + typed + extension)) {
      name = typed;
      cancelled = 0;
      return;
    }
    ClearKeyboard(scr);
    ShowCentered(scr, "File " + typed + extension + " already exists.  Write over (Y/N)? N", 1,
                 promptRow + 3);
    scr.mem.Locate(scr.mem.CursorRow(), scr.mem.CursorPending() ? kScreenCols : scr.mem.CursorCol() - 1);
    scr.mem.ShowCursor(true);
    bool overwrite = false;
    for (;;) {
      Key k = GetKey(scr);
      char c = k.size() == 1 ? Upper(k[0]) : 0;
      if (c == 'Y') {
        overwrite = true;
        break;
      }
      if (c == 'N' || c == kEnter || c == kEsc) break;
    }
    scr.mem.ShowCursor(false);
    if (overwrite) {
      name = typed;
      cancelled = 0;
      return;
    }
  }
}

}  // namespace vexo
