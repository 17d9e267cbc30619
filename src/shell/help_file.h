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

using HelpPage = std::vector<std::string>;

/// The pages of a help file text (CR LF, LF or CR line ends; a ^Z ends the
/// file). A text without any marker has no pages.
std::vector<HelpPage> SplitHelpPages(std::string_view text);

}  // namespace vexo
