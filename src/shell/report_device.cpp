#include "shell/report_device.h"

#include <cstdint>
#include <utility>

#include "base/ascii.h"
#include "platform/output_stream.h"
#include "platform/printer.h"
#include "reports/report_channel.h"
#include "shell/program_state.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"
#include "toolkit/view_report.h"

namespace vexo {

namespace {

// The report channel on the printer: each piece goes straight to the print
// command's stream, whose checked writes report a printer that goes away.
class PrinterReportChannel : public ReportChannel {
 public:
  // Takes ownership of the stream, which lives as long as the channel.
  explicit PrinterReportChannel(std::unique_ptr<OutputStream> out) : out_(std::move(out)) {}

 protected:
  void Put(std::string_view chars) override { out_->Write(chars); }
  void DoClose() override { out_->Close(); }

 private:
  std::unique_ptr<OutputStream> out_;
};

void ShowPrinterProblem(Screen& scr, const std::string& why) {
  scr.mem.Cls();
  ShowCentered(scr, "The printer cannot be reached:", 0, 10);
  ShowCentered(scr, std::string_view(why).substr(0, kScreenCols), 0, 11);
  WaitForKey(scr, 14);
}

enum class PrinterOutcome { Ready, BackToMenu };

// Step 5 up to opening: "ready?" and, with the check on, the status test.
PrinterOutcome WaitForPrinter(ProgramState& st) {
  Screen& scr = st.screen;
  scr.mem.Cls();
  for (;;) {
    ShowCentered(scr, "Press any key when printer is ready...", 0, 10);
    scr.mem.ShowCursor(true);
    Key k = GetKey(scr);
    scr.mem.ShowCursor(false);
    if (k == Key(1, kEsc)) return PrinterOutcome::BackToMenu;
    if (st.settings.PrinterCheckSetting != PrinterCheck::Yes) return PrinterOutcome::Ready;
    int status = PrinterStatus(st, 1);
    if (status == 0) return PrinterOutcome::Ready;
    scr.mem.Cls();
    if (BitIsSet(status, 5)) {
      ShowCentered(scr, "No paper!", 0, 8);
      ShowCentered(scr, "Press <Esc> to return to device selection menu, or", 0, 12);
    } else if (BitIsSet(status, 2) || BitIsSet(status, 3) || BitIsSet(status, 7)) {
      ShowCentered(scr, "Printer busy or not on line.", 0, 8);
      ShowCentered(scr, "Press <Esc> to return to device selection menu.", 0, 12);
    } else {
      return PrinterOutcome::Ready;
    }
  }
}

}  // namespace

void FinishReportOnDevice(ProgramState& st, ReportChannel& channel, ReportDevice device) {
  // The viewer is handed over as a callback, so FinishReport decides when it runs.
  FinishReport(channel, device,
               [&] { ViewReportFile(st.screen, st.platform.files, kScreenReportFile); });
}

void ShowSavedName(Screen& scr, const std::string& sentence, const std::string& name, int row) {
  if (sentence.size() + 1 + name.size() <= static_cast<size_t>(kScreenCols)) {
    ShowCentered(scr, sentence + " " + name, 0, row);
    return;
  }
  ShowCentered(scr, sentence, 0, row);
  ShowCentered(scr, name, 0, row + 1);
}

void ShowReportSaved(Screen& scr, const std::string& sentence, const std::string& file, int row,
                     int keyRow) {
  scr.mem.Cls();
  ShowSavedName(scr, sentence, file, row);
  WaitForKey(scr, keyRow);
}

std::string SavedReportName(const ProgramState& st, const std::string& name, SaveMode saveMode) {
  // A file written over keeps its name on disk, and is named so.
  return NameOnDisk(st.platform.files, st.DataDirectory + name + SaveModeOf(saveMode).extension);
}

std::string SavedReportFile(const ProgramState& st, const std::string& name, SaveMode saveMode) {
  return st.DataDirectory + SavedReportName(st, name, saveMode);
}

int PrinterStatus(ProgramState& st, int port) {
  return st.platform.printer.Status(port);
}

bool BitIsSet(int value, int bit) {
  // Only the low 16 bits count, so a negative value is tested by its two's complement pattern. For
  // example, 40 has bits 5 and 3 set.
  auto v = static_cast<uint16_t>(value);
  if (bit > 14) return (v & 0x8000u) != 0;
  if (bit < 0) return false;
  return (v & (1u << bit)) != 0;
}

std::optional<ReportTarget> SelectReportDevice(ProgramState& st, SaveMode saveMode,
                                               const std::string& defaultName) {
  Screen& scr = st.screen;
  FileSystem& fs = st.platform.files;
  std::string name = defaultName;
  std::unique_ptr<ReportChannel> channel;
  const std::vector<PickItem> items = {{"Screen", 1, ""}, {"Printer", 1, ""}, {"Disk File", 1, ""}};
  scr.mem.ShowCursor(false);
  for (;;) {
    scr.mem.Cls();
    ShowCentered(scr, "Send report to", 0, 8);
    ShowCentered(scr, st.SelectionHint, 0, 14);
    ShowCentered(scr, "(Use <Esc> to return to main menu.)", 0, 15);
    st.MenuSelection = 1;
    PickFromList(scr, MenuListBox(scr, 9, 34, 13, 46), st.MenuSelection, "SPD\x1b", items);

    switch (st.MenuSelection) {
      case 1:
        channel = std::make_unique<FileReportChannel>(fs, kScreenReportFile);
        scr.mem.Cls();
        return ReportTarget{ReportDevice::Screen, std::move(channel), name};
      case 2: {
        std::string why;
        if (!st.platform.printer.Available(why)) {
          ShowPrinterProblem(scr, why);
          break;
        }
        if (WaitForPrinter(st) == PrinterOutcome::BackToMenu) break;
        std::unique_ptr<OutputStream> out = st.platform.printer.Open(why);
        if (!out) {
          ShowPrinterProblem(scr, why);
          break;
        }
        channel = std::make_unique<PrinterReportChannel>(std::move(out));
        scr.mem.Cls();
        ShowCentered(scr, "Printing Report", 0, 12);
        return ReportTarget{ReportDevice::Printer, std::move(channel), name};
      }
      case 3: {
        DialogContext dialogs = DialogsOf(st);
        const std::optional<std::string> chosen = AskSaveFileName(dialogs, saveMode, name);
        if (!chosen) break;
        name = AsciiUpper(*chosen);
        channel = std::make_unique<FileReportChannel>(
            fs, st.DataDirectory + name + SaveModeOf(saveMode).extension);
        return ReportTarget{ReportDevice::Disk, std::move(channel), name};
      }
      default:  // Esc
        return std::nullopt;
    }
  }
}

}  // namespace vexo
