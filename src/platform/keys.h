// Keys as the system sees them: a text of length 0 (no key), 1 (an ordinary
// character; Enter 13, Esc 27, Backspace 8, Tab 9) or 2 (an extended key:
// character 0 and the scan code). Key scripts for the headless console and
// for tests name special keys in braces: "abc{Tab}{F10}{Esc}".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

using Key = std::string;

/// Scan codes of the extended keys the program uses.
namespace Scan {
inline constexpr int ShiftTab = 15;
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63;
inline constexpr int F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77;
inline constexpr int End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
inline constexpr int CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117;
}  // namespace Scan

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
/// Ctrl-Y empties the field being edited.
inline constexpr char kCtrlY = 25;
/// Ctrl-C: the user wants to stop (the terminal delivers it as a key, not a
/// signal; see Screen::interrupt).
inline constexpr char kCtrlC = 3;

inline Key ExtendedKey(int scan) {
  return Key{'\0', static_cast<char>(scan)};
}
inline bool IsExtended(const Key& k) {
  return k.size() == 2 && k[0] == '\0';
}
/// The scan code of an extended key, else 0.
inline int ScanCode(const Key& k) {
  return IsExtended(k) ? static_cast<unsigned char>(k[1]) : 0;
}
/// The character code of an ordinary key, else -1.
inline int CharCode(const Key& k) {
  return k.size() == 1 ? static_cast<unsigned char>(k[0]) : -1;
}

/// Parses a key script. Names in braces, case-insensitive: {Enter} {Esc}
/// {Tab} {ShiftTab} {BS} {Space} {F1}..{F10} {Up} {Down} {Left} {Right}
/// {Home} {End} {PgUp} {PgDn} {Ins} {Del} {CtrlLeft} {CtrlRight} {CtrlEnd}, {CtrlY} {CtrlC},
/// {Backspace} as another name of {BS}, and {#130} for character code 130
/// (0..255, any code page 437 character); "{{" is a literal brace; every
/// other character is itself. An unknown name is a std::invalid_argument (a
/// mistake in a test, not user input).
std::vector<Key> ParseKeyScript(std::string_view script);

/// Readable name of a key: "a", "{Enter}", "{F10}", "{Scan 99}", and "{#130}"
/// for a character outside printable ASCII that has no name.
std::string KeyName(const Key& k);

}  // namespace vexo
