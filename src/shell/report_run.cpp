#include "shell/report_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/rate_tables.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/input_listing.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "shell/program_state.h"
#include "shell/report_device.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

// The file picked in `mode`; empty when the user left the list or there was
// nothing to pick.
std::string PickFile(ProgramState& st, ChooseMode mode) {
  DialogContext dialogs = DialogsOf(st);
  return ChooseProjectFile(dialogs, mode).value_or(std::string());
}

void ShowLoadRefusal(Screen& scr, const std::vector<CentredMessageLine>& message) {
  scr.mem.Cls();
  for (const CentredMessageLine& line : message) ShowCentered(scr, line.Text, 0, line.Row);
  WaitForKey(scr, 14);
}

}  // namespace

void RunInputListing(ProgramState& st) {
  Screen& scr = st.screen;
  FileSystem& fs = st.platform.files;
  for (;;) {
    const std::string name = PickFile(st, ChooseMode::InputListing);
    if (name.empty()) return;
    Project work = st.project;
    if (ReadInputDataFile(fs, st.DataDirectory, name, work) != InputDataLoadStatus::Loaded) {
      scr.mem.Cls();
      ShowCentered(scr, NotInputDataFileMessage(name), 0, 12);
      WaitForKey(scr, 14);
      continue;
    }
    const std::vector<LabelTable> labels = LoadLabelFile(st.supportFiles, kInputListingLabels);
    std::optional<ReportTarget> target = SelectReportDevice(st, SaveMode::InputListing, name);
    if (!target) continue;
    ReportChannel& channel = *target->channel;
    const ReportDevice device = target->device;
    const std::string& reportName = target->name;
    WriteInputListing(channel, labels, st.titles, work, name);
    FinishReportOnDevice(st, channel, device);
    st.project = std::move(work);
    st.ChosenFileName = name;
    if (device == ReportDevice::Disk)
      ShowReportSaved(scr, "Data file report saved as file",
                      SavedReportFile(st, reportName, SaveMode::InputListing), 10, 12);
    return;
  }
}

void RunDetailedReport(ProgramState& st) {
  FileSystem& fs = st.platform.files;
  for (;;) {
    const std::string name = PickFile(st, ChooseMode::DetailedReport);
    if (name.empty()) return;
    Project work = st.project;
    LccResults results;
    const LccLoadResult loaded = LoadLccOutputFile(fs, st.DataDirectory, name, work, results);
    st.ChosenFileName = loaded.InputFileName;
    if (!loaded.Loaded()) {
      ShowLoadRefusal(st.screen, loaded.Message);
      continue;
    }
    std::optional<ReportTarget> target = SelectReportDevice(st, SaveMode::Detailed, name);
    if (!target) continue;
    ReportChannel& channel = *target->channel;
    const ReportDevice device = target->device;
    const std::vector<LabelTable> labels = LoadLabelFile(st.supportFiles, kDetailedReportLabels);
    DetailedReportFacts facts;
    facts.InputFileName = loaded.InputFileName;
    facts.LccFileName = name;
    facts.ComputationStamp = loaded.ComputationStamp;
    facts.PrintedAt = st.platform.clock.Now();
    if (FollowsFempRules(work.AnalysisType))
      facts.FempDiscountRate = ReadDiscountRates(st.supportFiles, st.settings.DiscountRateFile, work.OmbRateKind,
                                                 work.StudyPeriodYears)
                                   .FempDiscountRate;
    WriteDetailedReport(channel, labels[0], st.titles, work, results, facts);
    FinishReportOnDevice(st, channel, device);
    if (device == ReportDevice::Disk)
      ShowReportSaved(st.screen, "Report saved to file",
                      SavedReportFile(st, target->name, SaveMode::Detailed), 10, 12);
    st.project = std::move(work);
    st.results = std::move(results);
    return;
  }
}

void PrintCashFlowReport(ProgramState& st) {
  const std::vector<LabelTable> labels = LoadLabelFile(st.supportFiles, kCashFlowLabels);
  std::optional<ReportTarget> target =
      SelectReportDevice(st, SaveMode::CashFlow, st.ChosenFileName);
  if (!target) return;
  ReportChannel& channel = *target->channel;
  const ReportDevice device = target->device;
  CashFlowReportFacts facts;
  facts.InputFileName = st.ChosenFileName;
  facts.PrintedAt = st.platform.clock.Now();
  WriteCashFlowReport(channel, labels[0], st.titles, st.project, st.results, facts);
  FinishReportOnDevice(st, channel, device);
  if (device == ReportDevice::Disk)
    ShowReportSaved(st.screen, "Report saved to file",
                    SavedReportFile(st, target->name, SaveMode::CashFlow), 10, 12);
}

}  // namespace vexo
