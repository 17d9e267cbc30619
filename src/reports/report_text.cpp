#include "reports/report_text.h"

#include <climits>
#include <cmath>

#include "base/numbers.h"
#include "project/edition_title.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "reports/label_file.h"
#include "reports/output_template.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {
// Lives at file scope because the lookups return it by reference.
const std::string kNoName;
}  // namespace

YearsMonths SplitYearsMonths(double years) {
  YearsMonths ym;
  const double whole = std::floor(years);
  ym.years = SaturatedInt(whole);  // beyond any column: shown as the overflow mark
  ym.months = Cint((years - whole) * 12);
  if (ym.months >= 12 && ym.years < INT_MAX) {
    ym.years += ym.months / 12;
    ym.months %= 12;
  }
  return ym;
}

const std::string& TitleFor(const Table<std::string, 1>& list, int code) {
  return list.Contains(code) ? list(code) : kNoName;
}

const std::string& LabelForCode(const LabelTable& section, int code) {
  return code >= 0 && code <= section.Capacity() ? section(code) : kNoName;
}

bool HasTemporaryLoanDraws(const Project& p) {
  for (int t = 1; t <= p.PCYears; ++t)
    if (p.TempFinancing(t, Tf::Draw) > 0) return true;
  return false;
}

const std::string& MonthName(const TitleLists& titles, int month) {
  return TitleFor(titles.MonthNames, month);
}

double Whole(double v) {
  return std::round(v);
}

std::string DollarText(double v) {
  const std::string s = FormatTemplate("################,", {v});
  return s.substr(s.find_first_not_of(' '));
}


std::vector<double> PrintedColumns::Row(std::initializer_list<double> amounts) {
  return Add(std::span<const double>(amounts.begin(), amounts.size()));
}

std::vector<double> PrintedColumns::Row(const std::vector<double>& amounts) {
  return Add(amounts);
}

std::vector<double> PrintedColumns::Add(std::span<const double> amounts) {
  std::vector<double> row;
  row.reserve(amounts.size());
  size_t k = 0;
  for (double a : amounts) {
    const double whole = Whole(a);
    // Amounts beyond the last column are still rounded and returned but not summed. Two rows of
    // 10.4 print 10 each and sum to 20, where the raw 20.8 would print 21.
    if (k < sums_.size()) sums_[k] += whole;
    row.push_back(whole);
    ++k;
  }
  return row;
}

const std::string& LabelledLines::L(int k) const {
  return labels_(k);
}

void LabelledLines::Line(int k) {
  out_.WriteLine(labels_(k));
}

void LabelledLines::Through(int k, std::initializer_list<TemplateValue> values) {
  // A label the file left out is an empty template, so passing values through it raises a
  // RunError.
  out_.WriteWithTemplate(labels_(k), values);
}

void LabelledLines::Through(int k, const std::vector<TemplateValue>& values) {
  out_.WriteWithTemplate(labels_(k), values);
}

std::vector<TemplateValue> LineValues(std::initializer_list<TemplateValue> lead,
                                      const std::vector<double>& amounts) {
  std::vector<TemplateValue> values(lead);
  values.reserve(lead.size() + amounts.size());
  for (double a : amounts) values.emplace_back(a);
  return values;
}

void WriteEditionLines(ReportChannel& out, std::string_view caption, std::string_view fileName,
                       std::string_view title) {
  constexpr size_t kReportWidth = 80;
  out.WriteLine(std::string(caption) + std::string(fileName));
  const std::string indent(caption.size(), ' ');
  for (const std::string& line : EditionLines("", title, kReportWidth - caption.size()))
    out.WriteLine(indent + line);
}

}  // namespace vexo
