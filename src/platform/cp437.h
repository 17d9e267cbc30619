// Code page 437, the character set of display memory and of the system's
// files, and its Unicode equivalents: the terminal console draws with them,
// the printer sends them as UTF-8, and typed non-ASCII characters come back
// through the reverse map. Codes 1..31 and 127 are the old screen symbols
// (smileys, arrows 24 and 25, the house); code 0 shows as a blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

/// The Unicode code point shown for code page 437 character `c`.
char32_t Cp437ToUnicode(uint8_t c);
/// The code page 437 character for `u`: ASCII 32..126 as itself, and every
/// code point of characters 128..255; nullopt when there is none (control
/// characters and the symbols of 1..31 are never typed).
std::optional<uint8_t> UnicodeToCp437(char32_t u);
/// `u` as UTF-8.
std::string Utf8(char32_t u);
/// A text of code page 437 bytes as UTF-8 (CR, LF, tab and form feed kept as
/// they are, for reports sent to a printer).
std::string Cp437TextToUtf8(std::string_view text);

}  // namespace vexo
