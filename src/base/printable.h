// Text taken from a file or an argument, made safe to show in a message on
// a terminal (standard error, a line of the screen, a report on standard
// output): a control character in it could move the cursor, change the
// colours or the window title, or worse. Every control byte becomes its
// "\xNN" text, so the user still sees what was there. UTF-8 characters are
// kept, so a name in any language reads as it is.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

/// `text` with every byte below 32 and 127, every byte that is not part of
/// a well-formed UTF-8 character, and each byte of a UTF-8 encoded C1
/// control (U+0080..U+009F, which terminals obey as well) written as
/// "\x1b", "\x9b" etc. Text without such bytes comes back unchanged, so
/// PrintableText(PrintableText(t)) == PrintableText(t).
std::string PrintableText(std::string_view text);

}  // namespace vexo
