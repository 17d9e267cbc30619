#include "uncertainty/statistics.h"

#include <algorithm>
#include <cmath>

namespace vexo {

double Percentile(std::span<const double> sorted, double p) {
  const double h = static_cast<double>(sorted.size() - 1) * p;
  const auto lo = static_cast<std::size_t>(std::floor(h));
  if (lo + 1 >= sorted.size()) return sorted.back();
  return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[lo + 1] - sorted[lo]);
}

SampleSummary Summarize(std::vector<double> values) {
  SampleSummary s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const auto n = static_cast<double>(values.size());
  s.Count = static_cast<long>(values.size());
  double sum = 0;
  for (double v : values) sum += v;
  s.Mean = sum / n;
  if (values.size() > 1) {
    double squares = 0;  // about the mean, a second pass: no cancellation
    for (double v : values) squares += (v - s.Mean) * (v - s.Mean);
    s.StandardDeviation = std::sqrt(squares / (n - 1));
  }
  s.StandardError = s.StandardDeviation / std::sqrt(n);
  s.Minimum = values.front();
  s.Maximum = values.back();
  for (std::size_t k = 0; k < kReportedPercentiles.size(); ++k)
    s.Percentiles[k] = Percentile(values, kReportedPercentiles[k]);
  return s;
}

Share ShareOf(long hits, long count) {
  Share s;
  if (count <= 0) return s;
  s.Value = static_cast<double>(hits) / static_cast<double>(count);
  s.StandardError = std::sqrt(s.Value * (1 - s.Value) / static_cast<double>(count));
  return s;
}

}  // namespace vexo
