#include "compare/savings_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reports/label_file.h"
#include "reports/output_template.h"
#include "reports/report_channel.h"
#include "reports/svg.h"

namespace vexo {

namespace {

constexpr int kMaxSteps = 12;
constexpr int kAllLabelledRows = 11;
constexpr int kMaxColumnsPerYear = 6;
constexpr int kMinTickSpacing = 4;
constexpr int kTickYears[] = {1, 2, 5, 10, 20, 25, 50};
constexpr const char* kAmountField = "#############,";  // kChartAmountWidth wide

std::string Trimmed(std::string s) {
  // On an all-blank string the search returns npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string LeftTrimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Where each year stands, in columns after the axis column (rule 2).
class YearColumns {
 public:
  // A series with only year 0 passes 0 here; raising it to 1 keeps both divisions by years_ away
  // from zero.
  explicit YearColumns(int years) : years_(std::max(years, 1)) {
    if (years_ <= kChartYearColumns)
      perYear_ = std::min(kMaxColumnsPerYear, kChartYearColumns / years_);
  }
  // With 25 years perYear_ is min(6, 66 / 25) = 2 and year 25 stands in column 50. With 99 years
  // perYear_ stays 0 and year 50 stands in 66 * 50 / 99 = 33; multiplying first means only the
  // final quotient is truncated.
  int At(int y) const { return perYear_ ? perYear_ * y : kChartYearColumns * y / years_; }
  // Rule 5.
  int TickYears() const {
    // At 2 columns a year, 1 year gives 2 columns and 2 years give 4, so T is 2. With 99 years, 5
    // years give 3 columns and 10 give 6, so T is 10.
    for (int t : kTickYears)
      if (At(t) - At(0) >= kMinTickSpacing) return t;
    return kTickYears[std::size(kTickYears) - 1];
  }

 private:
  int years_;
  int perYear_ = 0;  // 0: several years to a column
};

// Blanks and zero-line dashes give way to the new mark, and a mark drawn over itself stays.
// Anything else turns into the shared sign, which later marks leave as it is.
char Combined(char was, char mark, char both) {
  if (was == ' ' || was == '-' || was == mark) return mark;
  return both;
}

}  // namespace

void WriteSavingsChart(ReportChannel& out, const LabelTable& labels, const ComparativeMeasures& m) {
  const std::vector<double>& simple = m.SimpleCumulative;
  const std::vector<double>& discounted = m.DiscountedCumulative;
  if (simple.empty() || simple.size() != discounted.size()) return;
  const int q = static_cast<int>(simple.size()) - 1;
  const YearColumns columns(q);

  // Starting both bounds at 0 keeps zero inside the range even when the sums all have one sign, so
  // the zero line has a row.
  double lo = 0, hi = 0;
  for (const std::vector<double>* sums : {&simple, &discounted})
    for (double v : *sums) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  const ChartScale scale = NiceScale(lo, hi, kMaxSteps, ScaleSteps::Whole);
  const int rows = scale.Intervals() + 1;
  auto rowOf = [&](double v) {
    // Adding 0.5 before floor sends halves down the page: with hi 5,000 and step 1,000, a sum of
    // 2,500 gives 2.5 + 0.5 = 3, the row of 2,000. The clamp keeps rounding from indexing outside
    // the plot.
    return std::clamp(static_cast<int>(std::floor((scale.hi - v) / scale.step + 0.5)), 0, rows - 1);
  };
  const int zeroRow = rowOf(0);
  const int width = columns.At(q) + 1;  // the axis column and the years after it

  // The plot area, rows x (year columns), then the marks.
  std::vector<std::string> plot(static_cast<size_t>(rows),
                                std::string(static_cast<size_t>(width), ' '));
  // The zero line goes in before the marks so that Combined can replace its dashes.
  plot[static_cast<size_t>(zeroRow)].assign(static_cast<size_t>(width), '-');
  for (int y = 0; y <= q; ++y) {
    const auto x = static_cast<size_t>(columns.At(y));
    char& s = plot[static_cast<size_t>(rowOf(simple[static_cast<size_t>(y)]))][x];
    s = Combined(s, '*', '#');
    char& d = plot[static_cast<size_t>(rowOf(discounted[static_cast<size_t>(y)]))][x];
    d = Combined(d, 'o', '#');
  }

  out.WriteLine(labels(kChartTitleLabel));
  out.WriteLine();
  const int labelEvery = rows <= kAllLabelledRows ? 1 : 2;
  for (int i = 0; i < rows; ++i) {
    // Rows above the zero row give a negative difference, but the remainder is still 0 exactly for
    // the even ones, so labels alternate outwards from 0 in both directions.
    const bool labelled = (i - zeroRow) % labelEvery == 0;
    std::string line = labelled ? FormatTemplate(kAmountField, {scale.hi - i * scale.step})
                                : std::string(kChartAmountWidth, ' ');
    line += ' ';
    std::string cells = plot[static_cast<size_t>(i)];
    // The axis column shows a sum of year 0 where there is one.
    if (cells[0] == ' ' || cells[0] == '-') cells[0] = labelled ? '+' : '|';
    out.WriteLine(Trimmed(line + cells));
  }

  // The year axis and its numbers.
  const std::string margin(kChartAmountWidth + 1, ' ');
  const int tick = columns.TickYears();
  std::string axis(static_cast<size_t>(width), '-');
  std::string years(static_cast<size_t>(width), ' ');
  for (int y = 0; y <= q; y += tick) {
    const int x = columns.At(y);
    axis[static_cast<size_t>(x)] = '+';
    // Ticks after the first are at least 4 columns in, room for 3 digits.
    const std::string number = std::to_string(y);
    // The start is chosen so that the last digit falls in column x: \"10\" on a tick at column 20
    // covers columns 19 and 20.
    years.replace(static_cast<size_t>(x + 1) - number.size(), number.size(), number);
  }
  out.WriteLine(margin + axis);
  out.WriteLine(Trimmed(margin + years));

  // Rule 6.
  std::string marks(static_cast<size_t>(width), ' ');
  bool any = false;
  auto mark = [&](const std::vector<PaybackEvent>& events, char c) {
    for (const PaybackEvent& e : events) {
      // marks ends at the column of year q, so a payback outside 0..q has no cell to go into.
      if (!e.Reached || e.Year < 0 || e.Year > q) continue;
      char& at = marks[static_cast<size_t>(columns.At(e.Year))];
      at = Combined(at, c, 'B');
      any = true;
    }
  };
  mark(m.SimplePayback, 'S');
  mark(m.DiscountedPayback, 'D');
  if (any) {
    // Cutting the caption to the field width first keeps the padding count below from going
    // negative and wrapping to a huge size.
    std::string caption = labels(kChartPaybackLabel).substr(0, kChartAmountWidth);
    caption.insert(0, static_cast<size_t>(kChartAmountWidth) - caption.size(), ' ');
    out.WriteLine(Trimmed(caption + " " + marks));
  }
  out.WriteLine(labels(kChartYearsLabel));
  out.WriteLine(labels(kChartLegendLabel));
}

std::string SavingsChartSvg(const ComparisonEntry& first, const ComparisonEntry& second,
                            const ComparativeMeasures& m) {
  const std::vector<double>& simple = m.SimpleCumulative;
  const std::vector<double>& discounted = m.DiscountedCumulative;
  if (simple.empty() || simple.size() != discounted.size()) return {};
  // BaseCase 0 makes the first entry the base; other values make it the second. The title names
  // the alternative before the base.
  const ComparisonEntry& base = m.BaseCase == 0 ? first : second;
  const ComparisonEntry& alt = m.BaseCase == 0 ? second : first;
  const int q = static_cast<int>(simple.size()) - 1;

  double lo = 0, hi = 0;
  for (const std::vector<double>* sums : {&simple, &discounted})
    for (double v : *sums) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  ChartAxis x{NiceScale(0, q, 10, ScaleSteps::Whole), "Service year (0 = the service date)",
              [](double v) { return std::to_string(std::lround(v)); }};
  // FormatTemplate pads to the width of the field, which lines up text rows but would leave
  // leading blanks in an axis label, so they are cut.
  ChartAxis y{NiceScale(lo, hi, 8, ScaleSteps::Whole), "Cumulative savings (dollars)",
              [](double v) { return LeftTrimmed(FormatTemplate(kAmountField, {v})); }};
  SvgChart chart(
      "Cumulative savings of " + alt.AlternativeName + " compared to " + base.AlternativeName,
      std::move(x), std::move(y));
  const std::vector<double>* sums[] = {&simple, &discounted};
  // Index 0 is simple and 1 discounted; the Legend calls below rely on the same numbering.
  for (int s = 0; s < 2; ++s) {
    std::vector<ChartPoint> points;
    for (int yr = 0; yr <= q; ++yr)
      points.push_back({static_cast<double>(yr), (*sums[s])[static_cast<size_t>(yr)]});
    chart.Polyline(s, points);
  }
  chart.Legend(0, "Simple (undiscounted)");
  chart.Legend(1, "Discounted");
  for (const PaybackEvent& e : m.SimplePayback)
    if (e.Reached)
      chart.Marker(e.Year, "simple payback, year " + std::to_string(e.Year), "payback simple");
  for (const PaybackEvent& e : m.DiscountedPayback)
    if (e.Reached)
      chart.Marker(e.Year, "discounted payback, year " + std::to_string(e.Year),
                   "payback discounted");
  return chart.Text();
}

}  // namespace vexo
