#include "uncertainty/uncertainty_chart.h"

#include <algorithm>
#include <cmath>

#include "reports/report_text.h"
#include "reports/svg.h"
#include "uncertainty/statistics.h"

namespace vexo {

namespace {

// The cumulative line is drawn through at most this many of the sorted
// values (evenly spaced in rank, the first and last included).
constexpr size_t kCumulativePoints = 400;

std::string MeasureTitle(const SimulationResult& s) {
  return s.IsComparison() ? "Net savings (dollars, present value)"
                          : "Total LCC (dollars, present value)";
}

std::string Subject(const SimulationResult& s) {
  if (s.IsComparison())
    return "net savings of " + s.AlternativeNames[static_cast<size_t>(s.Alternative)] +
           " against " + s.AlternativeNames[static_cast<size_t>(s.BaseCase)];
  return "total LCC of " + s.AlternativeNames[0];
}

}  // namespace

std::string DistributionChartSvg(const SimulationResult& s) {
  std::vector<double> values;
  for (const Draw& d : s.Draws)
    if (d.Computed()) values.push_back(s.Measure(d));
  std::sort(values.begin(), values.end());
  const double lo = values.empty() ? 0 : values.front();
  const double hi = values.empty() ? 1 : values.back();

  const ChartScale scale = NiceScale(lo, hi, kMaxHistogramBins, ScaleSteps::Whole);
  ChartAxis x;
  x.scale = scale;
  x.title = MeasureTitle(s);
  // Every bin's edge is a tick; label about ten of them.
  const int labelEvery = std::max(1, (x.scale.Intervals() + 9) / 10);
  x.label = [scale = x.scale, labelEvery](double v) {
    const long k = std::lround((v - scale.lo) / scale.step);
    return k % labelEvery == 0 ? DollarText(v) : std::string();
  };
  ChartAxis y;
  y.scale = {0, 100, 10};
  y.title = "Share of the draws (%)";
  y.label = [](double v) { return TickText(v, 10); };
  SvgChart chart("Distribution of the " + Subject(s) + ", " + std::to_string(values.size()) +
                     " draws",
                 std::move(x), std::move(y));

  const int count = scale.Intervals();
  std::vector<long> inBin(static_cast<size_t>(std::max(count, 1)), 0);
  for (double v : values) {
    auto b = static_cast<long>(std::floor((v - scale.lo) / scale.step));
    b = std::clamp(b, 0L, static_cast<long>(inBin.size()) - 1);
    ++inBin[static_cast<size_t>(b)];
  }
  const double n = static_cast<double>(std::max<size_t>(values.size(), 1));
  for (size_t b = 0; b < inBin.size(); ++b) {
    const double left = scale.lo + static_cast<double>(b) * scale.step;
    chart.Bar(0, left, left + scale.step, 0, 100 * static_cast<double>(inBin[b]) / n);
  }
  std::vector<ChartPoint> cumulative;
  if (!values.empty()) {
    const size_t points = std::min(values.size(), kCumulativePoints);
    for (size_t k = 0; k < points; ++k) {
      const size_t i = points == 1 ? 0 : k * (values.size() - 1) / (points - 1);
      cumulative.push_back({values[i], 100 * static_cast<double>(i + 1) / n});
    }
  }
  chart.Polyline(1, cumulative);
  chart.Legend(0, "Share of the draws in each bin", true);
  chart.Legend(1, "Share of the draws at or below");
  if (!values.empty())
    for (double p : {.1, .5, .9})
      chart.Marker(Percentile(values, p),
                   "P" + std::to_string(std::lround(p * 100)) + " " +
                       DollarText(Percentile(values, p)),
                   "percentile");
  if (scale.lo < 0 && scale.hi > 0) chart.Marker(0, "0", "zero");
  return chart.Text();
}

std::string TornadoChartSvg(const SimulationResult& s) {
  double lo = s.ReferenceMeasure, hi = s.ReferenceMeasure;
  for (const TornadoBar& b : s.Tornado)
    for (const std::optional<double>& v : {b.AtLow, b.AtHigh})
      if (v) {
        lo = std::min(lo, *v);
        hi = std::max(hi, *v);
      }
  const auto bars = static_cast<double>(s.Tornado.size());
  ChartAxis x;
  x.scale = NiceScale(lo, hi, 10, ScaleSteps::Whole);
  x.title = MeasureTitle(s);
  x.label = DollarText;
  // Bar k (largest swing first) is drawn at the top: from bars - k - 1 to
  // bars - k, its middle the tick of its name.
  ChartAxis y;
  y.scale = {0, std::max(bars, 1.0), 1};
  y.title = "Input, from its 10th to its 90th percentile";
  for (size_t k = 0; k < s.Tornado.size(); ++k) y.ticks.push_back(bars - static_cast<double>(k) - 0.5);
  y.label = [&s, bars](double v) {
    const auto k = static_cast<size_t>(std::lround(bars - 0.5 - v));
    return k < s.Tornado.size() ? s.Inputs[s.Tornado[k].Input].Name() : std::string();
  };
  SvgChart chart("Tornado of the " + Subject(s), std::move(x), std::move(y));
  for (size_t k = 0; k < s.Tornado.size(); ++k) {
    const TornadoBar& b = s.Tornado[k];
    if (!b.AtLow || !b.AtHigh) continue;
    const double y0 = bars - static_cast<double>(k) - 0.8, y1 = bars - static_cast<double>(k) - 0.2;
    const double a = std::min(*b.AtLow, *b.AtHigh), c = std::max(*b.AtLow, *b.AtHigh);
    const double ref = s.ReferenceMeasure;
    if (a < ref) chart.Bar(0, a, std::min(c, ref), y0, y1);
    if (c > ref) chart.Bar(1, std::max(a, ref), c, y0, y1);
  }
  chart.Legend(0, "Below the medians' value", true);
  chart.Legend(1, "Above it", true);
  chart.Marker(s.ReferenceMeasure, "at the medians " + DollarText(s.ReferenceMeasure), "reference");
  return chart.Text();
}

}  // namespace vexo
