#include "reports/cash_flow_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "reports/cash_flow_report.h"
#include "reports/output_template.h"
#include "reports/report_text.h"
#include "reports/svg.h"

namespace vexo {

namespace {

// Same order as Amounts returns: the shared index is the bar's series number and picks the legend
// name, so reorder both together.
constexpr std::array<const char*, 5> kStreams = {"Capital", "OM&R", "Energy", "Financing", "Taxes"};
constexpr double kBarShare = 0.7;  // of a year's width
constexpr int kServiceTickEvery = 5;

std::array<double, kStreams.size()> Amounts(const CashFlowStreams& y) {
  return {y.capital, y.omr, y.energy, y.financing, y.taxes};
}

}  // namespace

std::string CashFlowChartSvg(const Project& p, const LccResults& r) {
  const std::vector<CashFlowStreams> years = YearlyCashFlowStreams(p, r);
  const int n = static_cast<int>(years.size());

  // The bars' extents: costs above the line, inflows below.
  double lo = 0, hi = 0;
  for (const CashFlowStreams& y : years) {
    double up = 0, down = 0;
    for (double a : Amounts(y)) (a > 0 ? up : down) += a;
    hi = std::max(hi, up);
    lo = std::min(lo, down);
  }

  // Year k (0-based) fills [k, k + 1]; its tick is at the middle, labelled
  // for every planning/construction year, the first service year and every
  // fifth.
  ChartAxis x;
  x.scale = {0, static_cast<double>(std::max(n, 1)), 1};
  x.title = "Year (P: planning/construction years, then service years)";
  for (int k = 0; k < n; ++k) {
    const CashFlowStreams& y = years[static_cast<size_t>(k)];
    if (y.planning || y.year == 1 || y.year % kServiceTickEvery == 0) x.ticks.push_back(k + 0.5);
  }
  x.label = [years](double at) {
    const auto k = static_cast<size_t>(std::clamp<double>(std::floor(at), 0, years.size() - 1));
    const CashFlowStreams& y = years[k];
    return (y.planning ? "P" : "") + std::to_string(y.year);
  };
  ChartAxis yAxis{
      NiceScale(lo, hi, 8, ScaleSteps::Whole), "Cash flow (dollars of each year)", DollarText, {}};

  SvgChart chart("Yearly cash flows of " + p.AlternativeName + " by stream", std::move(x),
                 std::move(yAxis));
  for (int k = 0; k < n; ++k) {
    const double x0 = k + (1 - kBarShare) / 2, x1 = x0 + kBarShare;
    double up = 0, down = 0;
    const auto amounts = Amounts(years[static_cast<size_t>(k)]);
    for (size_t s = 0; s < amounts.size(); ++s) {
      const double a = amounts[s];
      if (a == 0) continue;
      double& edge = a > 0 ? up : down;
      chart.Bar(static_cast<int>(s), x0, x1, edge, edge + a);
      edge += a;
    }
  }
  for (size_t s = 0; s < kStreams.size(); ++s) chart.Legend(static_cast<int>(s), kStreams[s], true);
  return chart.Text();
}

}  // namespace vexo
