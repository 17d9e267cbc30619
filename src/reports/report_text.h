// Small pieces the report writers share: durations as years and months,
// names looked up by the codes the record stores (an unknown code gives an
// empty name, never an index out of its list), whole-dollar amounts as the
// reports print them and the column sums that add exactly those amounts, and
// the value lists passed to the output templates. Nothing here writes a line.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/table.h"
#include "reports/output_template.h"

namespace vexo {

class LabelTable;
class ReportChannel;
struct Project;
struct TitleLists;

/// A duration (or a time after a date) in decimal years as whole years and
/// months: INT(x) years and the rest rounded to months (CINT), where a rest
/// that rounds to 12 months is carried into the years (2.9999 is 3 years 0
/// months, not 2 years 12 months).
struct YearsMonths {
  int years = 0;
  int months = 0;
};
YearsMonths SplitYearsMonths(double years);

/// Entry `code` of a title list, or an empty text for a code the list does
/// not have.
const std::string& TitleFor(const Table<std::string, 1>& list, int code);
/// Label `code` of a section that names codes (depreciation methods, units),
/// or an empty text for a code without a label.
const std::string& LabelForCode(const LabelTable& section, int code);

/// True when the computation drew on a temporary loan in some
/// planning/construction year of `p`.
bool HasTemporaryLoanDraws(const Project& p);

/// MonthNames(month), or an empty text outside 1..12.
const std::string& MonthName(const TitleLists& titles, int month);

/// `v` rounded to a whole number as a numeric field without decimals prints
/// it (nearest, halves away from zero).
double Whole(double v);

/// Whole dollars with thousands commas and no blanks ("-1,234,567"), as the
/// command line's tables and the charts' labels show money.
std::string DollarText(double v);

/// Columns of amounts printed in whole units (dollars, kWh) and their sums:
/// each amount is rounded as it is printed and the sums add the rounded
/// amounts, so a total line shows exactly the sum of the rows printed above
/// it.
class PrintedColumns {
 public:
  explicit PrintedColumns(size_t columns) : sums_(columns, 0.0) {}

  /// The amounts of one row, rounded, and added to the sums (the first
  /// amount to the first column); fewer amounts than columns leave the rest.
  std::vector<double> Row(std::initializer_list<double> amounts);
  std::vector<double> Row(const std::vector<double>& amounts);
  /// The sum of column `k` (0-based).
  double Sum(size_t k) const { return sums_[k]; }
  const std::vector<double>& Sums() const { return sums_; }

 private:
  std::vector<double> Add(std::span<const double> amounts);

  std::vector<double> sums_;
};

/// A report's channel and its label table: label k as a line of its own or
/// as the template of a line of values. The writers of one-section label
/// files are built on it.
class LabelledLines {
 public:
  LabelledLines(ReportChannel& out, const LabelTable& labels) : out_(out), labels_(labels) {}

 protected:
  /// Label k (an empty text for a number the file left out).
  const std::string& L(int k) const;
  void Line(int k);
  void Through(int k, std::initializer_list<TemplateValue> values);
  void Through(int k, const std::vector<TemplateValue>& values);

  ReportChannel& out_;

 private:
  const LabelTable& labels_;
};

/// The values of one template line: the texts and numbers of `lead`, then
/// the numbers of `amounts`.
std::vector<TemplateValue> LineValues(std::initializer_list<TemplateValue> lead,
                                      const std::vector<double>& amounts);

/// The provenance of a data edition: `caption` (as wide as the labels of
/// its section) and the file's name, then the edition's title and, for an
/// illustrative one, the plain-words mark, under the name within 80 columns.
void WriteEditionLines(ReportChannel& out, std::string_view caption, std::string_view fileName,
                       std::string_view title);

}  // namespace vexo
