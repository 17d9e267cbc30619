#include "forms/field_help.h"

#include "base/run_error.h"

namespace vexo {

namespace {

std::string_view Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

const std::string* FieldHelp::Find(std::string_view screen, std::string_view name) const {
  const auto it = help_.find(std::make_pair(std::string(screen), std::string(name)));
  return it == help_.end() ? nullptr : &it->second;
}

void FieldHelp::Add(std::string screen, std::string name, std::string help) {
  help_[{std::move(screen), std::move(name)}] = std::move(help);
}

FieldHelp ReadFieldHelp(const std::string& fileName, std::string_view text) {
  FieldHelp help;
  std::string screen;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == ';') continue;
    auto fail = [&](const std::string& what) { throw RunError(fileName, number, 0, what); };
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) fail("a screen's heading is \"[screen name]\"");
      screen = std::string(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const size_t eq = line.find(" = ");
    if (eq == std::string_view::npos) fail("expected \"FieldName = help\", got \"" + std::string(line) + "\"");
    if (screen.empty()) fail("a field's help before the first [screen name]");
    const std::string name(Trim(line.substr(0, eq)));
    const std::string_view said = Trim(line.substr(eq + 3));
    if (said.size() > kMaxHelpLength)
      fail("the help of " + name + " has " + std::to_string(said.size()) + " characters, at most " +
           std::to_string(kMaxHelpLength) + " fit the row");
    if (help.Find(screen, name) != nullptr) fail(name + " of [" + screen + "] has help already");
    help.Add(screen, name, std::string(said));
  }
  return help;
}

}  // namespace vexo
