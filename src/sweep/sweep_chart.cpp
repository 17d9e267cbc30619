#include "sweep/sweep_chart.h"

#include <algorithm>

#include "base/ascii.h"
#include "reports/output_template.h"
#include "reports/report_text.h"
#include "reports/svg.h"

namespace vexo {

namespace {

// What the chart draws at a computed point.
double Measure(const SweepResult& s, const SweepPoint& p) {
  // The cast makes the subtraction run in double. A positive result means the second file has the
  // lower total LCC.
  if (s.IsComparison()) return static_cast<double>(p.Costs[0].TotalLcc) - p.Costs[1].TotalLcc;
  return p.Costs[0].TotalLcc;
}

std::string Capitalised(std::string_view text) {
  std::string t(text);
  if (!t.empty()) t[0] = AsciiUpper(t[0]);
  return t;
}

}  // namespace

std::string SweepChartSvg(const SweepResult& s) {
  const SweepRange& across = s.Ranges.at(0);
  // Rates are drawn in per cent.
  const double unit = IsRate(across.variable) ? 100 : 1;
  const size_t lines = s.Ranges.size() == 2 ? static_cast<size_t>(s.Ranges[1].Count()) : 1;

  double lo = 0, hi = 0;
  bool any = false;
  for (const SweepPoint& p : s.Points) {
    if (!p.Computed()) continue;
    const double v = Measure(s, p);
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  if (s.IsComparison()) {
    lo = std::min(lo, 0.0);  // the break-evens sit on the zero line
    hi = std::max(hi, 0.0);
  }

  ChartAxis x;
  x.scale = NiceScale(across.from * unit, across.to * unit, 10);
  x.title = Capitalised(Description(across.variable)) + (unit == 100 ? " (%)" : "");
  x.label = [step = x.scale.step](double v) { return TickText(v, step); };
  ChartAxis y;
  y.scale = NiceScale(lo, hi, 8, ScaleSteps::Whole);
  y.label = DollarText;
  std::string title;
  if (s.IsComparison()) {
    y.title = "Net savings (dollars, present value)";
    title = "Net savings of " + s.AlternativeNames[1] + " against " + s.AlternativeNames[0];
  } else {
    y.title = "Total LCC (dollars, present value)";
    title = "Total LCC of " + s.AlternativeNames[0];
  }
  SvgChart chart(title, std::move(x), std::move(y));

  // Point (i, j) is s.Points[i * lines + j].
  const size_t count = lines ? s.Points.size() / lines : 0;
  for (size_t j = 0; j < lines; ++j) {
    std::vector<ChartPoint> run;
    auto flush = [&] {
      chart.Polyline(static_cast<int>(j), run);
      run.clear();
    };
    for (size_t i = 0; i < count; ++i) {
      const SweepPoint& p = s.Points[i * lines + j];
      if (!p.Computed()) {
        flush();
        continue;
      }
      run.push_back({p.Value[0] * unit, Measure(s, p)});
    }
    flush();
    if (s.Ranges.size() == 2) {
      const SweepRange& other = s.Ranges[1];
      const double per = IsRate(other.variable) ? 100 : 1;
      chart.Legend(static_cast<int>(j), Capitalised(Description(other.variable)) + " " +
                                            TickText(other.Values()[j] * per, other.step * per) +
                                            (per == 100 ? " %" : ""));
    }
  }
  if (s.Ranges.size() == 1) chart.Legend(0, s.IsComparison() ? "Net savings" : "Total LCC");

  // Break-evens of the first quantity.
  size_t series = 0;
  for (const BreakEvenLine& line : s.BreakEvens) {
    if (line.Quantity != 0) continue;
    for (const BreakEven& b : line.Crossings) {
      const double shown = across.variable == SweepVariable::Study
                               ? 1
                               : kBreakEvenResolution * unit;  // 0.01 %, or 0.0001
      const std::string value = TickText(b.Value * unit, shown);
      if (s.Ranges.size() == 1)
        chart.Marker(b.Value * unit, "break-even " + value + (unit == 100 ? " %" : ""),
                     "break-even");
      else
        chart.Dot(static_cast<int>(series), {b.Value * unit, 0}, "break-even");
    }
    ++series;
  }
  return chart.Text();
}

}  // namespace vexo
