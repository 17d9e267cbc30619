// Letter case of the system's names (files, codes, hot keys, answers): ASCII
// only, never the C library's locale-dependent conversions, so a byte above
// 127 (a code page 437 character, a part of a UTF-8 name) is never changed
// and a name compares the same whatever locale the terminal set.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

/// 'a'..'z' to 'A'..'Z'; every other byte as it is.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// 'A'..'Z' and 'a'..'z'.
constexpr bool IsAsciiLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }

/// The text with AsciiUpper applied to every byte.
inline std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

/// True when the texts differ at most in the case of ASCII letters.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace vexo
