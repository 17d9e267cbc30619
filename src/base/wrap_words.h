// Breaking a text into lines of at most a given width at its blanks, for
// texts of files (an edition's title, a message) shown on an 80-column
// screen or report. A word longer than the width is cut where it must be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

/// `text` in lines of at most `width` (> 0) characters, broken at blanks
/// (which are dropped at the breaks); no line for an empty text.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

}  // namespace vexo
