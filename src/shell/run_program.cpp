#include "shell/run_program.h"

#include <exception>
#include <optional>

#include "base/ascii.h"
#include "base/run_error.h"
#include "shell/compare_run.h"
#include "shell/compute_run.h"
#include "shell/input_editor_run.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "shell/report_run.h"
#include "shell/setup_screen.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

/// The main-menu commands and the operation behind each. The computations
/// ask for their file (ChosenFileName is empty).
struct MenuOperation {
  MenuCommand command;
  void (*run)(ProgramState& st);
};

constexpr MenuOperation kOperations[] = {
    {MenuCommand::CreateInputFile,
     [](ProgramState& st) { RunInputDataEditor(st, EditMode::Create); }},
    {MenuCommand::EditInputFile, [](ProgramState& st) { RunInputDataEditor(st, EditMode::Edit); }},
    {MenuCommand::InputListing, RunInputListing},
    {MenuCommand::SummaryReport,
     [](ProgramState& st) { ComputeLccRun(st, ComputeRunMode::Summary); }},
    {MenuCommand::DetailedReport, RunDetailedReport},
    {MenuCommand::CashFlowReport,
     [](ProgramState& st) { ComputeLccRun(st, ComputeRunMode::CashFlow); }},
    {MenuCommand::LowestLcc, RunLowestLcc},
    {MenuCommand::ComparativeMeasures, RunComparativeMeasures},
};

// Prints `text` from column 2 of `row` on, wrapped at 78 columns; returns
// the row after the last one used.
int PrintWrapped(Screen& scr, std::string_view text, int row, int lastRow) {
  constexpr size_t kWidth = 78;
  while (!text.empty() && row <= lastRow) {
    size_t n = text.size() <= kWidth ? text.size() : kWidth;
    if (n < text.size()) {
      size_t blank = text.substr(0, kWidth).rfind(' ');
      if (blank != std::string_view::npos && blank > kWidth / 2) n = blank + 1;
    }
    WriteText(scr, text.substr(0, n), 0, row++, 2, scr.mem.CurrentAttr());
    text.remove_prefix(n);
  }
  return row;
}

void StartUp(ProgramState& st, ProgramEnd& end) {
  Screen& scr = st.screen;
  std::vector<std::string> missing = CheckSupportFiles(st);
  if (!missing.empty()) {
    end.status = 1;
    end.message = "VEXO cannot run: support files missing:";
    for (const std::string& m : missing) end.message += " " + m;
    end.message += " (looked in " + PlacesText(st.supportFiles.Places()) + ")";
    return;
  }
  LoadSetup(st);
  scr.mem.SetCursorShape(scr.cursor.Full);
  scr.mem.ShowCursor(false);
  st.SelectionHint = MakeSelectionHint();
  st.project.MaxReplacements = kMaxReplacementsDefault;
  st.FirstMenuShow = 1;
  std::optional<std::string> titles =
      st.supportFiles.ReadFile(kTitlesFileName, kMaxTitlesFileBytes);
  if (!titles) throw RunError(kTitlesFileName, 0, 0, "the file cannot be found");
  st.titles = ReadTitlesFile(kTitlesFileName, *titles);
}

// The main menu and the operations it runs, until EXit.
void MainLoop(ProgramState& st, CommandDispatch dispatch);

void EndThroughExit(ProgramState& st) {
  Screen& scr = st.screen;
  scr.mem.Color(7, 0);
  scr.mem.Cls();
  scr.console.Present(scr.mem);
  st.platform.files.Remove("temp.fil");
}

}  // namespace

void DispatchCommand(ProgramState& st, MenuCommand command) {
  for (const MenuOperation& op : kOperations) {
    if (op.command != command) continue;
    op.run(st);
    return;
  }
}

void ShowRunFailure(ProgramState& st, const RunError& e, FailureAftermath aftermath) {
  const bool atStartUp = aftermath == FailureAftermath::ProgramEnds;
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  ShowCentered(scr, atStartUp ? "VEXO cannot start:" : "VEXO could not finish this operation:", 0, 3);
  int row = PrintWrapped(scr, e.Message(), 6, 12);
  std::string detail = e.Detail(78);
  if (!detail.empty()) {
    size_t nl = detail.find('\n');
    ++row;
    WriteText(scr, detail.substr(0, nl), 0, row++, 2, r.BoxTextAttr);
    if (nl != std::string::npos) WriteText(scr, detail.substr(nl + 1), 0, row++, 2, r.BoxTextAttr);
  }
  std::string after = "The program will end.";
  if (aftermath == FailureAftermath::RecordUnchanged) {
    after = "Back to the main menu; the project in memory is unchanged.";
  } else if (aftermath == FailureAftermath::RecordChanged) {
    after = st.ChosenFileName.empty()
                ? "Back to the main menu; the project in memory is as the operation left it."
                : "Back to the main menu; the project in memory is now " +
                      AsciiUpper(st.ChosenFileName) + ".";
  }
  ShowCentered(scr, after, 0, 19);
  WaitForKey(scr, 21);
}

ProgramEnd RunProgram(Platform& platform, std::vector<SupportPlace> supportPlaces) {
  ProgramState st(platform, std::move(supportPlaces));
  return RunProgram(st);
}

ProgramEnd RunProgram(ProgramState& st, CommandDispatch dispatch) {
  ProgramEnd end;
  try {
    StartUp(st, end);
  } catch (const RunError& e) {
    ShowRunFailure(st, e, FailureAftermath::ProgramEnds);
    return {1, e.Message()};
  }
  if (end.status != 0) return end;

  try {
    MainLoop(st, dispatch);
  } catch (const Interrupted&) {
    // Ctrl-C wherever a key was awaited (the editor asked first when it
    // held a project): the program ends as EXit ends it.
    end.status = kInterruptedStatus;
  }
  EndThroughExit(st);
  return end;
}

namespace {

void MainLoop(ProgramState& st, CommandDispatch dispatch) {
  for (;;) {
    // The record as the operation found it, so that a failure's screen says
    // truly whether it is still so.
    const Project before = st.project;
    auto aftermath = [&] {
      return st.project == before ? FailureAftermath::RecordUnchanged
                                  : FailureAftermath::RecordChanged;
    };
    try {
      const MenuCommand command = RunMainMenu(st, st.FirstMenuShow);
      st.LastCommand = command;
      st.FirstMenuShow = 0;
      st.ChosenFileName.clear();
      if (command == MenuCommand::Exit) break;
      dispatch(st, command);
    } catch (const RunError& e) {
      ShowRunFailure(st, e, aftermath());
    } catch (const std::exception& e) {
      // A fault of the program itself; still no crash, and the record stays.
      // Whatever is not a std::exception is no failure of the program but
      // the end of a run that a stand-in for a service brings about (a
      // headless console whose key script is used up, a hand-over that does
      // not replace the process): it goes through to RunProgram's caller.
      ShowRunFailure(st, RunError(std::string("internal failure: ") + e.what()), aftermath());
    }
  }
}

}  // namespace

}  // namespace vexo
