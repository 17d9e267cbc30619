#include "shell/main_menu.h"

#include <string>
#include <vector>

#include "platform/hand_over.h"
#include "shell/general_information.h"
#include "shell/program_state.h"
#include "shell/setup_screen.h"
#include "shell/title_screen.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr char kEscKey[] = "\x1b";

const std::vector<PickItem>& MainItems() {
  static const std::vector<PickItem> items = {
      {"Enter/Edit/Print Input Data", 1,
       " Create or edit input data file for one project alternative. Print input file. "},
      {"Individual Project Alternative Reports", 1,
       " Print Summary LCC/Detailed LCC/Cash Flow report for one project alternative. "},
      {"Comparative Analysis Reports", 1,
       " Find Lowest LCC/ Compare two alternatives (compute NS, SIR, AIRR, Payback) "},
      {"Quick Input Program", 1, " Use VEXO Quick Input Program to solve simple LCC problems. "},
      {"Set Up", 1, " Specify monitor type, directory for data files, filename for DOE energy prices."},
      {"General Information", 1, " An overview of the VEXO program for new users. "},
      {"EXit", 2, " Quit VEXO and return to the command line. "},
  };
  return items;
}

struct SubMenu {
  const char* heading;  // centred on row 17
  int top, left, bottom, right;
  std::vector<PickItem> items;
  const char* hotKeys;  // followed by Esc
  int hintRow;
  MenuCommand first;  // the command of item 1; the others follow in order
};

const SubMenu& SubMenuOf(int item) {
  static const SubMenu menus[] = {
      {"  Input Data Options: ", 18, 26, 22, 55,
       {{"Create New Input File", 1, ""},
        {"Edit Existing Input File", 1, ""},
        {"Print Input Data Report", 1, ""}},
       "CEP", 23, MenuCommand::CreateInputFile},
      {" Individual Project Alternative Report Options", 18, 23, 22, 58,
       {{"Print Summary LCC Report", 7, ""},
        {"Print Detailed LCC Report", 7, ""},
        {"Print Annual Cash Flow Report", 7, ""}},
       "SDA", 23, MenuCommand::SummaryReport},
      {"Comparative Analysis Report Options", 18, 15, 21, 65,
       {{"Find Lowest LCC (up to 100 Alternatives)", 1, ""},
        {"Comparative Measures (Alternative vs Base Case)", 1, ""}},
       "FC", 22, MenuCommand::LowestLcc},
  };
  return menus[item - 1];
}

// Returns the command of the chosen sub-menu item, or None after Esc.
MenuCommand RunSubMenu(ProgramState& st, int item) {
  Screen& scr = st.screen;
  const SubMenu& m = SubMenuOf(item);
  ShowCentered(scr, "", 1, 24);
  ShowCentered(scr, m.heading, 0, 17);
  ShowCentered(scr, "Use <Esc> to back up", 0, m.hintRow);
  st.MenuSelection = 1;
  PickFromList(scr, MenuListBox(scr, m.top, m.left, m.bottom, m.right), st.MenuSelection,
               std::string(m.hotKeys) + kEscKey, m.items);
  int n = static_cast<int>(m.items.size());
  if (st.MenuSelection > n) return MenuCommand::None;
  return static_cast<MenuCommand>(static_cast<int>(m.first) + st.MenuSelection - 1);
}

void StartQuickInput(ProgramState& st) {
  Screen& scr = st.screen;
  scr.mem.Cls();
  ShowCentered(scr, "Loading Quick Input Program", 0, 12);
  // Puts the message on the console now, because a successful Start does not come back to draw
  // anything.
  scr.console.Present(scr.mem);
  HandOver& h = st.platform.handOver;
  std::string path = h.Find("QI");
  std::string why;
  if (path.empty())
    why = "The Quick Input Program (QI) is not in the current directory or on the path.";
  else
    why = "The Quick Input Program could not be started: " + h.Start(path, scr.console);
  // Only a failed hand-over comes back here.
  scr.mem.Cls();
  // The reason text can be of any length, so it is cut to one screen row.
  ShowCentered(scr, std::string_view(why).substr(0, kScreenCols), 0, 12);
  WaitForKey(scr, 14);
}

void ShowInvalidDirectory(ProgramState& st) {
  Screen& scr = st.screen;
  scr.mem.Cls();
  ShowCentered(scr, "Please use 'Setup' on the main menu to specify the drive/subdirectory", 0, 5);
  ShowCentered(scr, "where your data files are to be saved and recalled. The current drive", 0, 6);
  const std::string before = "specification in Setup (", after = ") is invalid.";
  // The fixed text takes 24 + 13 characters, which leaves 43 of 80 columns for the directory. A
  // longer one is shortened to its tail so that the closing words still fit.
  ShowCentered(
      scr,
      before +
          TailThatFits(st.settings.DirectorySetting, kScreenCols - before.size() - after.size()) +
          after,
      0, 7);
  WaitForKey(scr, 10);
}

}  // namespace

MenuCommand RunMainMenu(ProgramState& st, int firstShow) {
  Screen& scr = st.screen;
  if (firstShow == 1) {
    ShowTitleScreen(st);
    // Shown once: a failure inside Set Up or General Information comes back
    // to the main loop before this call returns.
    st.FirstMenuShow = 0;
  }

  // Step 1: the setup may have changed since the menu was last shown.
  LoadSetup(st);
  if (!st.settings.DirectorySetting.empty() && CheckDataDirectory(st, st.settings.DirectorySetting) == DirectoryCheck::Invalid)
    ShowInvalidDirectory(st);

  bool redraw = true;  // steps 2..4 again, highlight on item 1
  for (;;) {
    if (redraw) {
      scr.mem.Cls();
      ShowCentered(scr, "MAIN VEXO MENU", 0, 3);
      ShowCentered(scr, st.SelectionHint, 0, 13);
      ShowCentered(scr, "(or press highlighted character)", 0, 14);
      st.MenuSelection = 1;
      redraw = false;
    }
    PickFromList(scr, MenuListBox(scr, 4, 20, 12, 61), st.MenuSelection,
                 std::string("EICQSGX") + kEscKey, MainItems());
    switch (st.MenuSelection) {
      case 1:
      case 2:
      case 3: {
        const MenuCommand command = RunSubMenu(st, st.MenuSelection);
        if (command != MenuCommand::None) return command;
        redraw = true;
        break;
      }
      case 4:
        StartQuickInput(st);
        redraw = true;
        break;
      case 5:
        RunSetupScreen(st);
        redraw = true;
        break;
      case 6:
        ShowGeneralInformation(st);
        redraw = true;
        break;
      case 7:
        return MenuCommand::Exit;
      default:  // Esc: the highlight moves to EXit
        st.MenuSelection = 7;
        break;
    }
  }
}

}  // namespace vexo
