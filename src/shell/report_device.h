// Where a report goes: the device menu (screen, printer, disk file), the
// printer check, and opening the report channel on the chosen device.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dialogs/file_dialogs.h"
#include "reports/report_channel.h"

namespace vexo {

struct ProgramState;
struct Screen;

/// Where a report goes, opened.
struct ReportTarget {
  ReportDevice device;
  std::unique_ptr<ReportChannel> channel;  ///< never empty
  std::string name;  ///< on disk the file's base name, in capitals; else the default
};

/// Asks where the report goes and opens its channel there: the screen
/// ("temp.fil" in the current directory), the printer ("LPT1:") or a disk
/// file (DataDirectory + name + the save mode's extension). Nothing after
/// Esc. `defaultName` is the default disk file name, `saveMode` the naming
/// dialog's mode for the report kind. With the printer check setting "Y"
/// the printer's status is tested before printing; a printer that cannot be
/// reached at all is said so and the device menu shown again.
std::optional<ReportTarget> SelectReportDevice(ProgramState& st, SaveMode saveMode,
                                               const std::string& defaultName);

/// Ends a report written to the channel SelectReportDevice opened: a form
/// feed on the printer, the channel closed, and for the screen the scrolling
/// viewer over "temp.fil" until the user leaves it.
void FinishReportOnDevice(ProgramState& st, ReportChannel& channel, ReportDevice device);

/// `sentence` + " " + `name` centred on `row`; when that is wider than the
/// screen, the sentence on `row` and the name whole on the row below, so a
/// long file name is never cut at the screen's edge.
void ShowSavedName(Screen& scr, const std::string& sentence, const std::string& name, int row);

/// After a report written to a disk file: a cleared screen, `sentence` and
/// `file` on `row` (as ShowSavedName), then a key asked for on `keyRow`.
/// Each report keeps its own sentence and rows.
void ShowReportSaved(Screen& scr, const std::string& sentence, const std::string& file, int row,
                     int keyRow);

/// The file a report to disk went to, as SelectReportDevice made it:
/// DataDirectory + `name` + the save mode's extension, the name in the case
/// it has on disk.
std::string SavedReportFile(const ProgramState& st, const std::string& name, SaveMode saveMode);
/// The same file's name without the folder (the summary's message gives no folder).
std::string SavedReportName(const ProgramState& st, const std::string& name, SaveMode saveMode);

/// The status byte of parallel port `port` (1 = first): bit 7 busy, bit 5
/// out of paper, bit 4 selected, bit 3 error; 2 when no port is installed.
int PrinterStatus(ProgramState& st, int port);

/// True when bit `bit` (0..14) of `value` is set; a bit above 14 tests the
/// sign bit of the 16-bit value.
bool BitIsSet(int value, int bit);

}  // namespace vexo
