#include "shell/compute_run.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"
#include "shell/program_state.h"
#include "shell/report_device.h"
#include "shell/report_run.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

ChooseMode ChooseModeFor(ComputeRunMode mode) {
  switch (mode) {
    case ComputeRunMode::CashFlow: return ChooseMode::CashFlowReport;
    case ComputeRunMode::Summary: return ChooseMode::SummaryReport;
    case ComputeRunMode::Compute: break;
  }
  return ChooseMode::ComputeInputData;
}

// Steps 1 to 3: the file, picked unless `givenName` names it, loaded into
// `work`; its name, or none when the run ends without a file.
std::optional<std::string> ChooseAndLoad(ProgramState& st, ComputeRunMode mode,
                                         const std::string& givenName, Project& work) {
  Screen& scr = st.screen;
  const bool given = !givenName.empty();
  for (;;) {
    std::string fileName = givenName;
    if (!given) {
      DialogContext dialogs = DialogsOf(st);
      std::optional<std::string> chosen = ChooseProjectFile(dialogs, ChooseModeFor(mode));
      if (!chosen || chosen->empty()) return std::nullopt;
      fileName = std::move(*chosen);
    }
    if (ReadInputDataFile(st.platform.files, st.DataDirectory, fileName, work) ==
        InputDataLoadStatus::Loaded)
      return fileName;
    scr.mem.Cls();
    ShowCentered(scr, NotInputDataFileMessage(fileName), 0, 12);
    WaitForKey(scr, 14);
    if (given) return std::nullopt;
  }
}

// Compute mode after the computation: the LCC output file, where it went,
// the note on the detailed report, and the question about the summary.
void SaveAndOffer(ProgramState& st, const std::string& inputName) {
  Screen& scr = st.screen;
  const ColorRoles& roles = scr.roles;

  DialogContext dialogs = DialogsOf(st);
  std::optional<std::string> chosen;
  while (!chosen) chosen = AskSaveFileName(dialogs, SaveMode::LccOutput, inputName);
  const std::string& lccName = *chosen;
  WriteLccOutputFile(st.platform.files, st.DataDirectory, lccName, st.project, st.results,
                     inputName, StampText(st.platform.clock.Now()));

  scr.mem.Color(roles.NormalFg, roles.NormalBg);
  scr.mem.Cls();
  ShowSavedName(scr, "LCC computed and results saved in LCC output file",
                NameOnDisk(st.platform.files, st.DataDirectory + lccName + ".LCC"), 6);
  ShowCentered(scr, "Note: for a detailed report of the LCC analysis you must select", 0, 20);
  scr.mem.Color(roles.HighlightFg, roles.NormalBg);
  ShowCentered(scr, "Individual Project Alternative Reports / Print Detailed LCC Report", 0, 21);
  scr.mem.Color(roles.NormalFg, roles.NormalBg);
  ShowCentered(scr, "from the main menu.", 0, 22);

  scr.mem.ShowCursor(false);
  ShowCentered(scr, "Do you want to see summary of the LCC analysis (Y/N)? Y", 0, 10);
  // The cursor on the default answer, the question's last character.
  scr.mem.Locate(scr.mem.CursorRow(),
                 scr.mem.CursorPending() ? kScreenCols : scr.mem.CursorCol() - 1);
  scr.mem.ShowCursor(true);
  for (;;) {
    Key k = GetKey(scr);
    const int c = k.size() == 1 ? AsciiUpper(k[0]) : 0;
    if (c == 'Y' || c == kEnter) {
      scr.mem.ShowCursor(false);
      PrintLccSummary(st);
      return;
    }
    if (c == 'N') {
      scr.mem.ShowCursor(false);
      return;
    }
  }
}

}  // namespace

ComputeRunOutcome ComputeLccRun(ProgramState& st, ComputeRunMode mode,
                                const std::string& givenName) {
  // The load and the computation work on copies, moved in only when both
  // succeed: a file that cannot be read or computed (a missing rate file)
  // leaves the program's record and last results as they were. The copy
  // starts from the record because a load keeps a few of its fields.
  Project work = st.project;
  const std::optional<std::string> loaded = ChooseAndLoad(st, mode, givenName, work);
  if (!loaded) return ComputeRunOutcome::NoFile;
  const std::string& fileName = *loaded;
  FileSystemRateFiles rates(st.platform.files);
  LccResults results;
  ComputeLcc(work, rates, results);
  st.project = std::move(work);
  st.results = std::move(results);
  st.ChosenFileName = fileName;

  switch (mode) {
    case ComputeRunMode::CashFlow:
      PrintCashFlowReport(st);
      break;
    case ComputeRunMode::Summary:
      PrintLccSummary(st);
      break;
    case ComputeRunMode::Compute:
      SaveAndOffer(st, fileName);
      break;
  }
  return ComputeRunOutcome::Computed;
}

void PrintLccSummary(ProgramState& st) {
  std::optional<ReportTarget> target = SelectReportDevice(st, SaveMode::Summary, st.ChosenFileName);
  if (!target) return;
  ReportChannel& channel = *target->channel;
  const ReportDevice device = target->device;
  WriteLccSummary(channel, st.project, st.results);
  FinishReportOnDevice(st, channel, device);
  if (device == ReportDevice::Disk)
    ShowReportSaved(st.screen, "Summary report saved as",
                    SavedReportName(st, target->name, SaveMode::Summary), 12, 14);
}

}  // namespace vexo
