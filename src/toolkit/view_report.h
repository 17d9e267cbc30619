// ViewReport: shows a finished report 24 lines at a time and scrolls it by
// line or by page until the user presses Enter or Esc. The report channel
// hands it the lines of the screen-report scratch file (or of a buffer);
// there is no limit on their number.
//
// Keys: Up and Down a line, PgUp and PgDn 23 lines, Home the first line, End
// the last 24; the view never starts past line N - 23 nor before line 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "toolkit/screen.h"

namespace vexo {

/// The lines of a text, each whole and unchanged: lines end in CR LF, LF or
/// CR; a line end at the very end does not start another line.
std::vector<std::string> ReportLines(std::string_view text);

/// Shows `lines` until Enter or Esc. A line longer than 80 columns is shown
/// cut at column 80, so the screen never scrolls.
void ViewReport(Screen& scr, const std::vector<std::string>& lines);

/// Reads `name` (the scratch file "temp.fil" of screen reports) and shows
/// it. A file that does not exist is a RunError naming it.
void ViewReportFile(Screen& scr, FileSystem& fs, const std::string& name = "temp.fil");

}  // namespace vexo
