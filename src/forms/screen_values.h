// The texts of the editor's screens and the values they stand for: how a
// step turns a value of the record into the text of a field, and the text
// the user leaves there back into a value.
//
//   plain         the number without its leading blank, shortest form ("1200",
//                 ".5"); read as the text's number (0 when it has none)
//   percent p.d   the fraction x 100, fixed point with p integer and d decimal
//                 positions ("  7.50"); read as the number / 100
//   years/months  "10/6" for the analyses without taxes, plain years for
//                 the tax analyses; read either way
//   month/year    "7/1995" for 1995.5
//   placeholder   n shaded cells (character 177) in a field that never held
//                 a value; reads as 0, or as an empty text
#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"
#include "project/project.h"

namespace vexo {

std::string PlainText(Single value);
/// `fraction` x 100 with `intDigits` and `decDigits` positions; empty when
/// it does not fit.
std::string PercentText(Single fraction, int intDigits, int decDigits);
/// `value` with `intDigits` and `decDigits` positions, not scaled.
std::string FixedText(Single value, int intDigits, int decDigits);
/// A duration as the analysis type shows it; a duration of 0 gets a leading
/// blank (" 0/0", " 0").
std::string YearsMonthsText(Single years, AnalysisType type);
/// A decimal date as "month/year", counted in whole months ("7/1995" for
/// 1995.5, "12/1995" for 1995 + 11/12).
std::string MonthYearText(Single date);
/// n shaded cells.
std::string Placeholder(int n);

/// `text` without its blanks, right-aligned in `width` columns; an empty
/// entry, a placeholder or a text of `width` or more stays as it is.
std::string RightAligned(std::string_view text, size_t width);
/// A duration typed as years/months or years, in the analysis type's one
/// form ("12" and "12/0" both give "12/0", or "12" for the tax analyses);
/// an empty entry or a placeholder stays as it is.
std::string DurationText(std::string_view text, AnalysisType type);

/// True for an empty text, blanks, or a placeholder.
bool IsEmptyEntry(std::string_view text);
/// The number a field's text stands for: 0 for an empty entry.
Single EntryValue(std::string_view text);
/// The percent of a field as a fraction: the single nearest to the typed
/// percent divided by 100 ("6.28" gives .0628).
Single EntryFraction(std::string_view text);
/// A duration typed as years/months or years.
Single EntryYears(std::string_view text);
/// A text field's entry: empty for a placeholder; double quotes become
/// apostrophes, so the text reads back from the input data file whole.
std::string EntryText(std::string_view text);

/// The value of a field whose text was `shown` for the `stored` value:
/// `stored` itself while the text is unchanged (a value with more decimals
/// than the field shows keeps them), else `read(text)`.
Single EntryOrKept(std::string_view text, std::string_view shown, Single stored,
                   Single (*read)(std::string_view));

}  // namespace vexo
