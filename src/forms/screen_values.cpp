#include "forms/screen_values.h"

#include <algorithm>
#include <cmath>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "forms/years_months.h"
#include "toolkit/edit_form.h"
#include "toolkit/screen.h"

namespace vexo {

std::string PlainText(Single value) { return NumberText(value); }

std::string FixedText(Single value, int intDigits, int decDigits) {
  double v = value;
  std::string text;
  int status = 0;
  FormatFixed(v, text, intDigits, decDigits, status);
  return text;
}

std::string PercentText(Single fraction, int intDigits, int decDigits) {
  return FixedText(ToSingle(static_cast<double>(fraction) * 100), intDigits, decDigits);
}

std::string YearsMonthsText(Single years, AnalysisType type) {
  const std::string text = HasTaxes(type) ? NumberText(years) : FormatYearsMonths(years);
  return years == 0 ? " " + text : text;
}

// In whole months, as DerivePeriods counts them, so a single's noise never
// turns December into a thirteenth month or a year early.
std::string MonthYearText(Single date) {
  const long months = std::lround(static_cast<double>(date) * 12);
  return std::to_string(months % 12 + 1) + "/" + std::to_string(months / 12);
}

std::string Placeholder(int n) { return std::string(static_cast<size_t>(std::max(0, n)), kFillChar); }

bool IsEmptyEntry(std::string_view text) {
  return text.find_first_not_of(std::string{' ', kFillChar}) == std::string_view::npos;
}

Single EntryValue(std::string_view text) {
  if (IsEmptyEntry(text) || text.find(kFillChar) != std::string_view::npos) return 0;
  return ToSingle(TextValue(text));
}

// From the text, not from EntryValue's single: 6.28 as a single is a little
// above 6.28, and a hundredth of that rounds to the single above .0628.
Single EntryFraction(std::string_view text) {
  if (IsEmptyEntry(text) || text.find(kFillChar) != std::string_view::npos) return 0;
  return ToSingle(TextValue(text) / 100);
}

Single EntryYears(std::string_view text) {
  if (IsEmptyEntry(text)) return 0;
  return ToSingle(ParseYearsMonths(text));
}

std::string RightAligned(std::string_view text, size_t width) {
  if (IsEmptyEntry(text) || text.find(kFillChar) != std::string_view::npos) return std::string(text);
  const size_t a = text.find_first_not_of(' ');
  const std::string_view bare = text.substr(a, text.find_last_not_of(' ') - a + 1);
  if (bare.size() >= width) return std::string(bare);
  return std::string(width - bare.size(), ' ') + std::string(bare);
}

std::string DurationText(std::string_view text, AnalysisType type) {
  if (IsEmptyEntry(text) || text.find(kFillChar) != std::string_view::npos) return std::string(text);
  return YearsMonthsText(EntryYears(text), type);
}

std::string EntryText(std::string_view text) {
  if (!text.empty() && text.front() == kFillChar) return {};
  std::string out(text);
  std::replace(out.begin(), out.end(), '"', '\'');
  return out;
}

Single EntryOrKept(std::string_view text, std::string_view shown, Single stored,
                   Single (*read)(std::string_view)) {
  return text == shown ? stored : read(text);
}

}  // namespace vexo
