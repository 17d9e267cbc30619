#include "forms/years_months.h"

#include <cmath>

#include "base/number_scan.h"

namespace vexo {

std::string FormatYearsMonths(double years) {
  if (!std::isfinite(years)) return "0/0";
  const bool negative = years < 0;
  // Whole months first, so the carry of a fraction that rounds to 12 months
  // is exact (2.999 years are 36 months, "3/0").
  const long months = std::lround(std::fabs(years) * 12);
  return std::string(negative && months != 0 ? "-" : "") + std::to_string(months / 12) + "/" +
         std::to_string(months % 12);
}

double ParseYearsMonths(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return TextValue(text);
  return TextValue(text.substr(0, slash)) + TextValue(text.substr(slash + 1)) / 12;
}

long WholeMonths(double years) { return std::lround(years * 12); }

}  // namespace vexo
