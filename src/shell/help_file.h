// The help file "help.4": plain lines, read whole, divided into pages by
// marker lines that are exactly "99". A marker ends a page and is not
// shown; lines after the last marker are never shown.
//
// The file was once limited to 200 lines and 12 pages. Nothing here needs
// the limit, so a longer file is shown whole rather than cut short.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

inline constexpr const char* kHelpFileName = "help.4";
/// The most bytes read as a help file: the shipped one is under 10 KB.
inline constexpr size_t kMaxHelpFileBytes = 1024 * 1024;

using HelpPage = std::vector<std::string>;

/// The pages of a help file text (CR LF, LF or CR line ends; a ^Z ends the
/// file). A text without any marker has no pages.
std::vector<HelpPage> SplitHelpPages(std::string_view text);

}  // namespace vexo
