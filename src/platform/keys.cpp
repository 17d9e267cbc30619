#include "platform/keys.h"

#include <algorithm>
#include <stdexcept>

#include "base/ascii.h"

namespace vexo {

namespace {

struct Named {
  const char* name;
  int ch;    // ordinary character, or -1
  int scan;  // scan code when ch is -1
};

const Named kNames[] = {
    {"Enter", 13, 0},
    {"Esc", 27, 0},
    {"Tab", 9, 0},
    {"BS", 8, 0},
    {"Backspace", 8, 0},
    {"Space", ' ', 0},
    {"CtrlY", kCtrlY, 0},
    {"CtrlC", kCtrlC, 0},
    {"ShiftTab", -1, Scan::ShiftTab},
    {"F1", -1, Scan::F1},
    {"F2", -1, Scan::F2},
    {"F3", -1, Scan::F3},
    {"F4", -1, Scan::F4},
    {"F5", -1, Scan::F5},
    {"F6", -1, Scan::F6},
    {"F7", -1, Scan::F7},
    {"F8", -1, Scan::F8},
    {"F9", -1, Scan::F9},
    {"F10", -1, Scan::F10},
    {"Home", -1, Scan::Home},
    {"Up", -1, Scan::Up},
    {"PgUp", -1, Scan::PgUp},
    {"Left", -1, Scan::Left},
    {"Right", -1, Scan::Right},
    {"End", -1, Scan::End},
    {"Down", -1, Scan::Down},
    {"PgDn", -1, Scan::PgDn},
    {"Ins", -1, Scan::Ins},
    {"Del", -1, Scan::Del},
    {"CtrlLeft", -1, Scan::CtrlLeft},
    {"CtrlRight", -1, Scan::CtrlRight},
    {"CtrlEnd", -1, Scan::CtrlEnd},
};

bool SameName(std::string_view a, const char* b) { return EqualIgnoringAsciiCase(a, b); }

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      keys.push_back(Key(1, c));
      continue;
    }
    // Tested before the search for a closing brace, so "{{F1}" yields the four keys {, F, 1 and }.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      keys.push_back("{");
      ++i;
      continue;
    }
    size_t close = script.find('}', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("key script: unclosed brace in \"" + std::string(script) + "\"");
    std::string_view name = script.substr(i + 1, close - i - 1);
    // One to three digits after '#' keep stoi within range. A longer number such as {#1234} goes
    // on to the table and is thrown out as an unknown key.
    if (name.size() >= 2 && name.size() <= 4 && name[0] == '#' &&
        std::all_of(name.begin() + 1, name.end(), [](char d) { return d >= '0' && d <= '9'; })) {
      int code = std::stoi(std::string(name.substr(1)));
      if (code > 255)
        throw std::invalid_argument("key script: {" + std::string(name) + "} is not a character");
      keys.push_back(Key(1, static_cast<char>(code)));
      // Stops on the closing brace; the loop's own increment then steps past it.
      i = close;
      continue;
    }
    const Named* found = nullptr;
    for (const Named& n : kNames)
      if (SameName(name, n.name)) found = &n;
    if (!found) throw std::invalid_argument("key script: unknown key {" + std::string(name) + "}");
    keys.push_back(found->ch >= 0 ? Key(1, static_cast<char>(found->ch))
                                  : ExtendedKey(found->scan));
    i = close;
  }
  return keys;
}

std::string KeyName(const Key& k) {
  if (k.empty()) return "{none}";
  for (const Named& n : kNames) {
    // Space is left out so that it is returned as the plain character, not as {Space}.
    if (n.ch >= 0 && n.ch != ' ' && CharCode(k) == n.ch) return "{" + std::string(n.name) + "}";
    if (n.ch < 0 && ScanCode(k) == n.scan) return "{" + std::string(n.name) + "}";
  }
  // A form for display only: ParseKeyScript has no entry for {Scan 99} and would throw, whereas
  // {#130} can be read back.
  if (IsExtended(k)) return "{Scan " + std::to_string(ScanCode(k)) + "}";
  if (int c = CharCode(k); c >= 0 && (c < 32 || c >= 127)) return "{#" + std::to_string(c) + "}";
  return k;
}

}  // namespace vexo
