#include "common/summary_lines.h"

namespace vexo::testing::summary {

namespace {
std::string Blanks(size_t n) {
  return std::string(n, ' ');
}
}  // namespace

std::string Left(std::string_view s, size_t width) {
  // The size test comes first because the unsigned width - s.size() would wrap for a longer text.
  return s.size() >= width ? std::string(s.substr(0, width))
                           : std::string(s) + Blanks(width - s.size());
}

std::string Right(std::string_view s, size_t width) {
  return s.size() >= width ? std::string(s) : Blanks(width - s.size()) + std::string(s);
}

std::string Add(std::string_view caption, std::string_view pv, std::string_view av) {
  // Fields of 14: $1,000,000,000 fits.
  return "  " + Left(caption, 40) + Right(pv, 14) + Blanks(4) + Right(av, 14);
}

std::string Less(std::string_view caption, std::string_view pv, std::string_view av) {
  return "  " + Left(caption, 39) + "(" + Right(pv, 14) + ")" + Blanks(2) + "(" + Right(av, 14) +
         ")";
}

std::string Rule() {
  return " " + std::string(75, '-');
}

std::vector<std::string> Lines(std::string_view alternativeName,
                               const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {
      "",
      "",
      Blanks(26) + "VEXO SUMMARY FOR " + std::string(alternativeName),
      Rule(),
      Blanks(43) + "PRESENT VALUE" + Blanks(6) + "ANNUAL VALUE",
  };
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

}  // namespace vexo::testing::summary
