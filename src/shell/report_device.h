// Where a report goes: the device menu (screen, printer, disk file), the
// printer check, and opening the report channel on the chosen device.
#pragma once

#include <memory>
#include <string>

namespace vexo {

struct ProgramState;
class ReportChannel;

/// Device result codes.
inline constexpr int kDeviceCancelled = 1;
inline constexpr int kDeviceScreen = 2;   ///< "temp.fil" in the current directory
inline constexpr int kDevicePrinter = 3;  ///< "LPT1:"
inline constexpr int kDeviceDisk = 4;     ///< DataDirectory + name + the save mode's extension

/// Asks where the report goes and opens `channel` there (left empty after
/// Esc). `name` (in/out) is the default disk file name, `saveMode` the mode
/// of AskSaveFileName for the report kind. With the printer check setting
/// "Y" the printer's status is tested before printing; a printer that
/// cannot be reached at all is said so and the device menu shown again.
void SelectReportDevice(ProgramState& st, std::string& name, int saveMode, int& device,
                        std::unique_ptr<ReportChannel>& channel);

/// Ends a report written to the channel SelectReportDevice opened: a form
/// feed on the printer, the channel closed, and for the screen the scrolling
/// viewer over "temp.fil" until the user leaves it.
void FinishReportOnDevice(ProgramState& st, ReportChannel& channel, int device);

/// The status byte of parallel port `port` (1 = first): bit 7 busy, bit 5
/// out of paper, bit 4 selected, bit 3 error; 2 when no port is installed.
int PrinterStatus(ProgramState& st, int port);

/// True when bit `bit` (0..14) of `value` is set; a bit above 14 tests the
/// sign bit of the 16-bit value.
bool BitIsSet(int value, int bit);

}  // namespace vexo
