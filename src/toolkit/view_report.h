// ViewReport: shows a finished report 24 lines at a time and scrolls it by
// line or by page until the user presses Enter or Esc. The report channel
// hands it the lines of the screen-report scratch file (or of a buffer);
// there is no limit on their number.
//
// Keys: Up and Down a line, PgUp and PgDn 23 lines, Home the first line, End
// the last 24; the view never starts past line N - 23 nor before line 1.
// A report with lines longer than 80 columns also scrolls sideways: Left
// and Right move the view kSideStep columns, never past the column that
// shows the end of the longest line, and Home goes back to column 1 too.
// Row 25 then says "more" at its left end when columns lie left of the
// view and at its right end when they lie right of it.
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

/// Columns one Left or Right moves the view of a wide report.
inline constexpr int kSideStep = 10;

/// Shows `lines` until Enter or Esc. Each row shows 80 columns of its line
/// from the view's first column, so the screen never scrolls.
void ViewReport(Screen& scr, const std::vector<std::string>& lines);

/// Reads `name` (the scratch file "temp.fil" of screen reports) and shows
/// it. A file that does not exist is a RunError naming it.
void ViewReportFile(Screen& scr, FileSystem& fs, const std::string& name = "temp.fil");

}  // namespace vexo
