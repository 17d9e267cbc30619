// The statistics a simulation reports of a sample of values: the mean, the
// sample standard deviation (divided by n - 1), the standard error of the
// mean (sd / sqrt(n)), the extremes and the percentiles, and the share of a
// sample that meets a condition with its standard error
// (sqrt(p (1 - p) / n)). The standard errors are those of independent
// draws; with Latin hypercube sampling the true errors of the mean are
// smaller, so the printed ones are on the safe side.
//
// Percentiles are interpolated between the sorted values x(0) <= ... <=
// x(n-1): the p-th is x(h) at h = (n - 1) p, linearly between x(floor h)
// and x(floor h + 1).
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vexo {

/// The percentiles reported, as fractions.
inline constexpr std::array<double, 7> kReportedPercentiles = {.05, .10, .25, .50, .75, .90, .95};

struct SampleSummary {
  long Count = 0;
  double Mean = 0;
  double StandardDeviation = 0;  ///< 0 for fewer than two values
  double StandardError = 0;      ///< of the mean
  double Minimum = 0;
  double Maximum = 0;
  std::array<double, kReportedPercentiles.size()> Percentiles{};
};

/// The summary of `values` (in any order); all 0 when there are none.
SampleSummary Summarize(std::vector<double> values);

/// The p-th percentile (p in [0, 1]) of `sorted` (increasing, not empty).
double Percentile(std::span<const double> sorted, double p);

/// A share of `count` draws and its standard error.
struct Share {
  double Value = 0;
  double StandardError = 0;
};
Share ShareOf(long hits, long count);

}  // namespace vexo
