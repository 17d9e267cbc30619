// An oracle of the number grammar, apart from the scanner it checks:
// [+-] digits [. digits] [E|D [+-] digits], at least one digit before the
// exponent mark, matched by a regular expression and valued by strtod
// (which rounds correctly) with a D exponent spelled E.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace vexo::testing {

struct OracleNumber {
  size_t length = 0;  ///< characters of the longest number at the start
  double value = 0;
};

/// The longest number at the very start of `text`, or nullopt.
inline std::optional<OracleNumber> OracleNumberAtStart(std::string_view text) {
  static const std::regex kNumber(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([EeDd][+-]?[0-9]+)?)");
  const std::string s(text);
  std::smatch m;
  if (!std::regex_search(s, m, kNumber, std::regex_constants::match_continuous)) return std::nullopt;
  std::string number = m.str(0);
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'E';
  return OracleNumber{static_cast<size_t>(m.length(0)), std::strtod(number.c_str(), nullptr)};
}

}  // namespace vexo::testing
