// The capital components: the question and their number, their names (F2
// adds one, F1 deletes one with all its data) and the component menu of an
// existing file.
#include "editor/project_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/project_step_support.h"
#include "forms/screen_values.h"
#include "platform/pause.h"
#include "project/project.h"
#include "toolkit/edit_form.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

void CopyRow(Table<Single, 2>& t, int to, int from) {
  for (int k = t.Lo(1); k <= t.Hi(1); ++k) t(to, k) = from < 0 ? 0 : t(from, k);
}
void CopyPlane(Table<Single, 3>& t, int to, int from) {
  for (int i = t.Lo(1); i <= t.Hi(1); ++i)
    for (int k = t.Lo(2); k <= t.Hi(2); ++k) t(to, i, k) = from < 0 ? 0 : t(from, i, k);
}

// Component `to` takes every table of component `from` (-1: empties it).
void MoveComponent(Project& p, int to, int from) {
  p.ComponentName(to) = from < 0 ? std::string() : p.ComponentName(from);
  p.DeprFile(to) = from < 0 ? std::string() : p.DeprFile(from);
  for (int i = p.ReplDeprFile.Lo(1); i <= p.ReplDeprFile.Hi(1); ++i)
    p.ReplDeprFile(to, i) = from < 0 ? std::string() : p.ReplDeprFile(from, i);
  for (Table<Single, 2>* t : {&p.ComponentData, &p.CostPhasing, &p.DeprFactors, &p.OMRData,
                              &p.NonAnnualYear, &p.NonAnnualCost})
    CopyRow(*t, to, from);
  for (Table<Single, 3>* t : {&p.ReplacementData, &p.ReplDeprData, &p.ReplDeprFactors})
    CopyPlane(*t, to, from);
}

}  // namespace

StepResult ComponentQuestionStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  static const char* const kOthers[] = {
      " Cost data (initial investment, OM&R, and replacement costs) for a project   ",
      " alternative can be entered for the overall project or for major capital     ",
      " components (e.g., HVAC equipment, thermal envelope, lighting), if relevant. ",
      " If you wish to enter costs by capital component, you must specify the name  ",
      " of each component and enter cost data separately for each.   Up to six      ",
      " capital components can be specified.  Energy usage and financing (if any)   ",
      " are entered for the overall project, not by component.                      "};
  static const char* const kBusiness[] = {
      " Cost data (initial investment, depreciation schedules, OM&R, and replace-   ",
      " ment costs) for a project alternative can be entered for the overall        ",
      " project or for major capital components (e.g., HVAC equipment, thermal      ",
      " envelope, lighting), if relevant.  If you wish to enter costs by capital    ",
      " component, you must specify the name of each component and enter cost data  ",
      " separately for each.  Up to 6 capital components can be specified.  Energy  ",
      " usage and financing are entered for the overall project, not by component.  "};
  const char* const* lines = Business(p) ? kBusiness : kOthers;
  const uint8_t reverse = MakeAttr(r.NormalBg, r.NormalFg);
  for (int i = 0; i < 7; ++i) WriteText(scr, lines[i], 0, 9 + i, 3, reverse);
  WriteText(scr, " Important: You cannot use this feature to evaluate mutually exclusive       ", 0, 17, 3,
            reverse);
  WriteText(scr, " alternatives for the same project.                                          ", 0, 18, 3,
            reverse);
  const Answer a = AskYesNo(scr, "Do you wish to break out cost data by capital component (Y/N)? ",
                            p.NumComponents > 0, 5);
  if (a == Answer::Back) return StepResult::Back;
  if (a == Answer::No) {
    p.NumComponents = 0;
    return StepResult::Next;
  }
  if (p.NumComponents == 0) p.NumComponents = 2;
  const std::string question = "For how many components do you wish to set up separate cost schedules (1-6)? ";
  ShowCentered(scr, question + std::to_string(p.NumComponents), 1, 21);
  scr.mem.Locate(21, scr.mem.CursorCol() - 1);
  scr.mem.ShowCursor(true);
  for (;;) {
    const Key k = GetKey(scr);
    if (k == Key(1, kEsc) || k == ExtendedKey(Scan::PgUp)) {
      scr.mem.ShowCursor(false);
      return StepResult::Back;
    }
    if (k == Key(1, kEnter) || k == ExtendedKey(Scan::PgDn)) break;
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') {
      p.NumComponents = k[0] - '0';
      break;
    }
  }
  scr.mem.ShowCursor(false);
  return StepResult::Next;
}

StepResult ComponentNamesStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  int current = 1;
  std::string notice;  // a refusal, shown over the redrawn screen on noticeRow
  int noticeRow = 20;
  for (;;) {
    const int n = p.NumComponents;
    run.Header();
    ShowCentered(scr, "Enter/Edit Names of Capital Components", 0, 4);
    DrawBox(scr, 0, 1, r.FrameAttr, 0, 5, 20, n + 6, 60);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    std::vector<FormField> fields(static_cast<size_t>(n) + 1);
    std::vector<std::string> values(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      PrintAt(scr, i + 5, 22, "Component #" + std::to_string(i) + ": ");
      // Any text: a range check would refuse names such as "2nd floor".
      fields[static_cast<size_t>(i)] = {i + 5, 37, std::string(12, '?'), 0, CheckType::TextRange, "",
                                        std::string(12, '\xff')};
      values[static_cast<size_t>(i)] = p.ComponentName(i);
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      PrintAt(scr, i + 5, 37, p.ComponentName(i));
      scr.mem.Color(r.NormalFg, r.NormalBg);
    }
    ShowCentered(scr, "Press <PgDn> when complete.", 0, n + 7);
    if (run.state.editingExisting)
      ShowCentered(scr, "<F1>= delete component; <F2>=add component", 0, n + 8);
    else
      ShowCentered(scr, " Note: Component names must be entered before leaving this screen. ", 2, 23);
    DrawStartOverLine(scr, run.state.editingExisting);
    if (!notice.empty()) ShowCentered(scr, notice, noticeRow == 16 ? 2 : 0, noticeRow);
    notice.clear();
    int cursorPos = 1;
    Key exitKey;
    scr.mem.Color(r.NormalFg, r.HighlightBg);
    const FormExit exit = EditForm(scr, n, values, fields, current, cursorPos, exitKey, 16);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    if (exit == FormExit::F9) {
      if (ConfirmStartOver(scr, run.state.editingExisting)) return StepResult::StartOver;
      continue;
    }
    for (int i = 1; i <= n; ++i) p.ComponentName(i) = values[static_cast<size_t>(i)];
    if (exit == FormExit::EscOrPgUp) return StepResult::Back;
    // Every name is needed before anything else is done with them.
    const int empty = [&] {
      for (int i = 1; i <= n; ++i)
        if (IsEmptyEntry(values[static_cast<size_t>(i)])) return i;
      return 0;
    }();
    if (empty != 0) {
      notice = "Component name required here";
      noticeRow = 16;
      current = empty;
      ErrorBeep(scr);
      continue;
    }
    if (exit == FormExit::F2) {
      if (n == kMaxComponents) {
        notice = "Sorry.  Maximum number of components is " + std::to_string(kMaxComponents) + ".";
        noticeRow = 20;
        ShowCentered(scr, notice, 0, 20);
        run.services.pauser.Pause(2000);
        continue;
      }
      p.NumComponents = n + 1;
      MoveComponent(p, n + 1, -1);
      current = n + 1;
      continue;
    }
    if (exit == FormExit::F1) {
      const std::string question =
          "Are you sure you want to delete component #" + std::to_string(current) + " (Y/N)? ";
      if (AskYesNo(scr, question, false, 20) != Answer::Yes) continue;
      for (int i = current; i < n; ++i) MoveComponent(p, i, i + 1);
      MoveComponent(p, n, -1);
      p.NumComponents = n - 1;
      current = std::max(1, std::min(current, n - 1));
      if (p.NumComponents == 0) return StepResult::Back;  // to the component question
      continue;
    }
    if (!run.state.editingExisting) {
      DrawBox(scr, r.BoxTextAttr, r.MenuBoxStyle, r.FrameAttr, 0, n + 8, 3, n + 16, 78);
      scr.mem.Color(r.NormalFg, r.NormalBg);
      const char* note[] = {"Component-related costs, including capital costs, operating and",
                            "maintenance costs, and replacement costs, are to be entered for",
                            "each designated component in the following screens.   Energy-  ",
                            "related costs and mortgage data (if any) will be entered as    ",
                            "common building costs (not component-related) on later screens."};
      for (int i = 0; i < 5; ++i) ShowCentered(scr, note[i], 0, n + 10 + i);
      if (WaitForKey(scr, 24) != 0) continue;
    }
    return exit == FormExit::F10 ? StepResult::SkipToEnd : StepResult::Next;
  }
}

ComponentChoice ComponentMenuStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  run.Header();
  ShowCentered(scr, "Select Component for Review/Edit:", 0, 8);
  std::vector<PickItem> items = {{"All Components ", 1, ""}};
  std::string hot = "A";
  for (int i = 1; i <= p.NumComponents; ++i) {
    items.push_back({"Component #" + std::to_string(i) + ": " + p.ComponentName(i), 12, ""});
    hot += static_cast<char>('0' + i);
  }
  items.push_back({"Components Finished--Move On", 12, ""});
  hot += "F\x1b";
  hot += std::string(1, '\0') + static_cast<char>(Scan::PgUp);
  hot += std::string(1, '\0') + static_cast<char>(Scan::F10);
  const int n = static_cast<int>(items.size());
  int selection = 1;
  PickFromList(scr, MenuListBox(scr, 9, 20, 10 + n, 60), selection, hot, items);
  if (selection == n + 1 || selection == n + 2) return {StepResult::Back, 0};
  if (selection == n + 3) return {StepResult::SkipToEnd, 0};
  if (selection == n) return {StepResult::Next, -1};
  return {StepResult::Next, selection - 1};
}

}  // namespace vexo
