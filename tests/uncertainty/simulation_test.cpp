// The simulation on the worked pair of the comparisons (3 %, 10 years,
// $5,000 more invested for $1,000 a year saved), whose net savings have a
// closed form in the discount rate: NS(r) = 1,000 UPV(r, 10) - 5,000. With
// the rate uniform on 5 %-20 % the net savings fall as the rate rises, so
// their p-th percentile is NS at the rate's (1 - p)-th percentile, .05 +
// .15 (1 - p), and they are positive with the probability (r* - .05) / .15,
// r* the break-even rate. Then: the same bytes for every thread count, other
// seeds other draws, the standard error falling as 1 / sqrt(N), the
// tornado's bars against the engine run point by point, and the report,
// the CSV and the charts read back.
#include "uncertainty/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "common/xml_tree.h"
#include "compute/compute_lcc.h"
#include "reports/report_channel.h"
#include "reports/report_test_support.h"
#include "reports/svg.h"
#include "uncertainty/statistics.h"
#include "uncertainty/uncertainty_chart.h"
#include "uncertainty/uncertainty_report.h"

namespace vexo {
namespace {

using testing::WorkedAlternative;

// UPV(r, n) = (1 - (1 + r)^-n) / r.
double Upv(double r, int n) {
  return (1 - std::pow(1 + r, -n)) / r;
}
double ClosedFormNs(double r) {
  return 1000 * Upv(r, 10) - 5000;
}

UncertainInput Input(const std::string& text) {
  UncertainInputParse p = ParseUncertainInput(text, true);
  EXPECT_TRUE(p.input) << p.error;
  return p.input.value_or(UncertainInput{});
}

class WorkedPairSimulation : public ::testing::Test {
 protected:
  SimulationResult Run(const std::vector<std::string>& dists, long draws, bool lhs,
                       unsigned jobs = 0, std::uint64_t seed = 1) {
    std::vector<UncertainInput> in;
    for (const std::string& d : dists) in.push_back(Input(d));
    SimulationOptions o;
    o.Draws = draws;
    o.LatinHypercube = lhs;
    o.Jobs = jobs;
    o.Seed = seed;
    return RunSimulation(Pair(), in, o);
  }
  std::vector<SimulationInput> Pair() {
    return {{"BASE", WorkedAlternative(3, 10000, 1500), &none_},
            {"ALT", WorkedAlternative(3, 15000, 1000), &none_}};
  }
  MemoryRateFiles none_;
};

std::vector<double> NetSavings(const SimulationResult& s) {
  std::vector<double> v;
  for (const Draw& d : s.Draws)
    if (d.Computed()) v.push_back(d.NetSavings);
  return v;
}

TEST_F(WorkedPairSimulation, LatinHypercubePercentilesMatchTheClosedForm) {
  // r* by bisection of UPV(r, 10) = 5 (the sweep's test works it out:
  // .150984); P(NS > 0) = (.150984 - .05) / .15 = .673227.
  double lo = .1, hi = .2;
  while (hi - lo > 1e-12) ((Upv((lo + hi) / 2, 10) > 5) ? lo : hi) = (lo + hi) / 2;
  const double rStar = (lo + hi) / 2;
  EXPECT_NEAR(rStar, .150984, 5e-7);

  const SimulationResult s = Run({"discount=uniform:5%:20%"}, 10000, true);
  ASSERT_EQ(s.ComputedDraws(), 10000);
  EXPECT_EQ(s.BaseCase, 0);  // the $10,000 file has the lower investment
  const SampleSummary sum = Summarize(NetSavings(s));
  for (size_t k = 0; k < kReportedPercentiles.size(); ++k) {
    const double p = kReportedPercentiles[k];
    // e.g. p = .5: r = .125, UPV = 5.5364, NS = 536.4; p = .25: r = .1625,
    // NS = -211.5; p = .95: r = .0575, NS = 2,369.
    const double expected = ClosedFormNs(.05 + .15 * (1 - p));
    SCOPED_TRACE(p);
    EXPECT_NEAR(sum.Percentiles[k], expected, .005 * std::fabs(expected));
  }
  long positive = 0;
  for (double ns : NetSavings(s)) positive += ns > 0;
  const double share = static_cast<double>(positive) / 10000;
  EXPECT_NEAR(share, (rStar - .05) / .15, .005 * (rStar - .05) / .15);
}

TEST_F(WorkedPairSimulation, PlainSamplingAgreesWithinItsStandardErrors) {
  // The mean of NS over r uniform on [.05, .2] by Simpson's rule on 2,000
  // intervals; the draws' mean and share within four standard errors.
  const int m = 2000;
  double integral = 0;
  for (int k = 0; k <= m; ++k) {
    const double r = .05 + .15 * k / m;
    integral += (k == 0 || k == m ? 1 : (k % 2 ? 4 : 2)) * ClosedFormNs(r);
  }
  const double mean = integral / (3.0 * m);
  const SimulationResult s = Run({"discount=uniform:0.05:0.2"}, 4000, false);
  const SampleSummary sum = Summarize(NetSavings(s));
  EXPECT_NEAR(sum.Mean, mean, 4 * sum.StandardError);
  long positive = 0;
  for (double ns : NetSavings(s)) positive += ns > 0;
  const Share p = ShareOf(positive, 4000);
  EXPECT_NEAR(p.Value, .673227, 4 * p.StandardError);
}

TEST_F(WorkedPairSimulation, TheStandardErrorFallsAsOneOverTheRootOfTheDraws) {
  // Four times the draws halve the standard error (the standard deviation
  // settles: within 10 %), and the mean stays within four of them.
  const SampleSummary a = Summarize(NetSavings(Run({"discount=uniform:0.05:0.2"}, 1000, false)));
  const SampleSummary b = Summarize(NetSavings(Run({"discount=uniform:0.05:0.2"}, 4000, false)));
  const SampleSummary c = Summarize(NetSavings(Run({"discount=uniform:0.05:0.2"}, 16000, false)));
  EXPECT_NEAR(a.StandardError / b.StandardError, 2, .2);
  EXPECT_NEAR(b.StandardError / c.StandardError, 2, .2);
  EXPECT_NEAR(b.Mean, c.Mean, 4 * b.StandardError);
}

// Every output of a run as one text.
std::string Outputs(const SimulationResult& s) {
  MemoryReportChannel channel;
  WriteUncertaintyReport(channel, s);
  channel.Close();
  return channel.Text() + UncertaintyCsv(s) + DistributionChartSvg(s) + TornadoChartSvg(s);
}

TEST_F(WorkedPairSimulation, TheSameSeedGivesTheSameBytesForEveryThreadCount) {
  const std::vector<std::string> d = {"discount=uniform:5%:20%", "cost@2=triangular:0.8:1:1.5",
                                      "price=normal:1:0.1"};
  for (bool lhs : {false, true}) {
    SCOPED_TRACE(lhs);
    const std::string one = Outputs(Run(d, 1000, lhs, 1));
    EXPECT_EQ(Outputs(Run(d, 1000, lhs, 8)), one);
    EXPECT_EQ(Outputs(Run(d, 1000, lhs, 3)), one);
    EXPECT_NE(Outputs(Run(d, 1000, lhs, 8, 2)), one);
  }
  // Another seed: other draws, from the first on.
  const SimulationResult a = Run(d, 10, false, 1, 1), b = Run(d, 10, false, 1, 2);
  for (size_t i = 0; i < 10; ++i) EXPECT_NE(a.Draws[i].Inputs, b.Draws[i].Inputs) << i;
}

TEST_F(WorkedPairSimulation, LatinHypercubePutsOneDrawInEveryStratum) {
  const SimulationResult s = Run({"discount=uniform:0:1", "price=uniform:0:1"}, 500, true);
  for (size_t j = 0; j < 2; ++j) {
    std::vector<int> hits(500, 0);
    for (const Draw& d : s.Draws) ++hits.at(static_cast<size_t>(d.Inputs[j] * 500));
    for (int h : hits) EXPECT_EQ(h, 1);
  }
}

TEST_F(WorkedPairSimulation, TheTornadoBarsAreTheEngineAtTheTenthAndNinetiethPercentiles) {
  // Medians and percentiles by hand: discount uniform .05-.2: .125, .065,
  // .185; cost@2 triangular .8/1/1.5: 1.081670, .918322, 1.312917 (the
  // distribution test works them out); price normal 1, .1: 1, .871859,
  // 1.128141.
  const SimulationResult s =
      Run({"discount=uniform:5%:20%", "cost@2=triangular:0.8:1:1.5", "price=normal:1:0.1"}, 10,
          false);
  ASSERT_EQ(s.Tornado.size(), 3u);
  const double median[3] = {.125, 1.081669987, 1};
  const double low[3] = {.065, .918321596, .87185928};
  const double high[3] = {.185, 1.312917131, 1.12814072};
  // The engine on records set by hand: the rate, the second file's initial
  // cost and both files' energy prices.
  auto ns = [&](const double v[3]) {
    double lcc[2];
    for (int k = 0; k < 2; ++k) {
      Project p = Pair()[static_cast<size_t>(k)].Record;
      p.DiscountRate = ToSingle(v[0]);
      if (k == 1) p.ComponentData(0, Cd::InitialCost) = ToSingle(p.ComponentData(0, Cd::InitialCost) * v[1]);
      p.EnergyData(1, Ed::PricePerUnit) = ToSingle(p.EnergyData(1, Ed::PricePerUnit) * v[2]);
      LccResults r;
      ComputeLcc(p, none_, r);
      lcc[k] = r.LccTable[lcc::TotalLcc];
    }
    return lcc[0] - lcc[1];
  };
  EXPECT_NEAR(s.ReferenceMeasure, ns(median), .01);
  double lastSwing = HUGE_VAL;
  for (const TornadoBar& b : s.Tornado) {
    SCOPED_TRACE(b.Input);
    double at[3] = {median[0], median[1], median[2]};
    at[b.Input] = low[b.Input];
    ASSERT_TRUE(b.AtLow && b.AtHigh);
    EXPECT_NEAR(b.LowValue, low[b.Input], 1e-7);
    EXPECT_NEAR(*b.AtLow, ns(at), .02);
    at[b.Input] = high[b.Input];
    EXPECT_NEAR(b.HighValue, high[b.Input], 1e-7);
    EXPECT_NEAR(*b.AtHigh, ns(at), .02);
    EXPECT_LE(b.Swing(), lastSwing);  // largest first
    lastSwing = b.Swing();
  }
  // cost@2 moves the added investment by (1.312917 - .918322) x 15,000 =
  // $5,919; the rate NS by 1,000 (UPV(.065, 10) - UPV(.185, 10)) = 1,000 x
  // (7.18883 - 4.41520) = $2,773.6; the price the savings by 1,000 x (1.128141
  // - .871859) x UPV(.125, 10) = 256.3 x 5.5364 = $1,419.
  ASSERT_EQ(s.Tornado[0].Input, 1u);
  ASSERT_EQ(s.Tornado[1].Input, 0u);
  EXPECT_NEAR(s.Tornado[0].Swing(), 5919, 1);
  EXPECT_NEAR(s.Tornado[1].Swing(), 2773.6, 1);
  EXPECT_NEAR(s.Tornado[2].Swing(), 1419, 1);
}

TEST_F(WorkedPairSimulation, TheCsvHasARowPerDrawAndTheReportFitsEightyColumns) {
  const SimulationResult s = Run({"discount=uniform:5%:20%", "cost@2=fixed:1"}, 250, true);
  const auto rows = testing::reports::ParseCsv(UncertaintyCsv(s));
  ASSERT_EQ(rows.size(), 251u);
  EXPECT_EQ(rows[0][0], "draw");
  EXPECT_EQ(rows[0][1], "discount");
  EXPECT_EQ(rows[0][2], "cost@2");
  EXPECT_EQ(rows[0][5], "net savings");
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), rows[0].size());
    EXPECT_EQ(rows[i][0], std::to_string(i));
    // The net savings column is the closed form at the drawn rate.
    EXPECT_NEAR(std::stod(rows[i][5]), ClosedFormNs(std::stod(rows[i][1])), .02);
  }
  MemoryReportChannel channel;
  WriteUncertaintyReport(channel, s);
  channel.Close();
  size_t start = 0;
  const std::string text = channel.Text();
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << line;
    for (char c : line) EXPECT_TRUE(c >= ' ' && c < 127) << line;
    start = end == std::string::npos ? text.size() : end + 2;
  }
  EXPECT_NE(text.find("Probability that the net savings are positive: 0.67"), std::string::npos);
}

TEST_F(WorkedPairSimulation, TheChartsParseBack) {
  const SimulationResult s = Run({"discount=uniform:5%:20%", "cost@2=triangular:0.8:1:1.5"}, 2000,
                                 true);
  const testing::XmlParse xml = testing::ParseXml(DistributionChartSvg(s));
  ASSERT_TRUE(xml.root) << xml.error;
  const testing::XmlElement& svg = *xml.root;
  EXPECT_TRUE(svg.FindAll("script").empty());
  // The bars' heights add up to 100 % of the draws: the plot's height.
  double height = 0;
  for (const auto* bar : svg.FindAll("rect", "bar series-0")) height += std::stod(bar->Attribute("height"));
  EXPECT_NEAR(height, SvgChart::kPlotBottom - SvgChart::kPlotTop, .5);
  const auto line = svg.FindAll("polyline", "series series-1");
  ASSERT_EQ(line.size(), 1u);
  const auto points = testing::PolylinePoints(*line[0]);
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points.back().second, SvgChart::kPlotTop, .01);  // 100 % at the largest value
  for (size_t k = 1; k < points.size(); ++k) EXPECT_LE(points[k].second, points[k - 1].second);
  EXPECT_EQ(svg.FindAll("g", "marker percentile").size(), 3u);
  EXPECT_EQ(svg.FindAll("g", "marker zero").size(), 1u);  // NS runs from below 0 to above

  const testing::XmlParse tornado = testing::ParseXml(TornadoChartSvg(s));
  ASSERT_TRUE(tornado.root) << tornado.error;
  // Each bar straddles the medians' value: a part below it and one above.
  EXPECT_EQ(tornado.root->FindAll("rect", "bar series-0").size(), 2u);
  EXPECT_EQ(tornado.root->FindAll("rect", "bar series-1").size(), 2u);
  EXPECT_EQ(tornado.root->FindAll("g", "marker reference").size(), 1u);
  std::string labels;
  for (const auto* t : tornado.root->FindAll("g", "tick-labels y"))
    labels += t->AllText();
  EXPECT_NE(labels.find("discount"), std::string::npos);
  // The largest swing at the top: cost@2 ($5,919) above discount ($2,774).
  EXPECT_LT(labels.find("cost@2"), labels.find("discount"));
}

TEST_F(WorkedPairSimulation, ADrawTheProjectCannotTakeIsCountedWithItsReason) {
  // The worked alternatives' planning/construction period is 0, so every
  // study period of 2 to 99 years is possible; a record with a 5-year one
  // makes the drawn periods below 6 years impossible.
  std::vector<SimulationInput> one{{"ALT", WorkedAlternative(3, 15000, 1000), &none_}};
  one[0].Record.PCPeriodYears = 5;
  one[0].Record.StudyPeriodYears = 15;
  SimulationOptions o;
  o.Draws = 100;
  o.LatinHypercube = true;
  const SimulationResult s = RunSimulation(one, {Input("study=uniform:2:11")}, o);
  long failed = 0;
  for (const Draw& d : s.Draws)
    if (!d.Computed()) {
      ++failed;
      EXPECT_LT(d.Inputs[0], 6);
      EXPECT_NE(d.Failed.find("planning/construction period"), std::string::npos) << d.Failed;
    }
  // Ten years equally likely, four of them (2 to 5) impossible: 40 of 100.
  EXPECT_EQ(failed, 40);
  MemoryReportChannel channel;
  WriteUncertaintyReport(channel, s);
  channel.Close();
  EXPECT_NE(channel.Text().find("Computed:     60 of 100 draws; not computed:"), std::string::npos)
      << channel.Text();
}

}  // namespace
}  // namespace vexo
