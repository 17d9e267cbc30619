// The sweep on the worked pair of the comparisons (3 %, 10 years, $5,000
// more invested for $1,000 a year saved), where every quantity's net
// savings have a closed form: the break-even value of each quantity from
// its closed form solved by hand, the net savings at three discount rates,
// the break-evens of two quantities along each other's values, the values
// that are skipped, and the rate files read once with their charges scaled
// by the price factor.
#include "sweep/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/input_data_file.h"
#include "support/support_files.h"

namespace vexo {
namespace {

using testing::WorkedAlternative;

// UPV(r, n) = (1 - (1 + r)^-n) / r: the present value of $1 a year for n
// years at the rate r, paid at the ends of the years.
double Upv(double r, int n) {
  return (1 - std::pow(1 + r, -n)) / r;
}

// The root of f in [lo, hi] (f(lo), f(hi) of opposite signs), by plain
// bisection down to 1e-12: the hand method, independent of the sweep's.
double Root(const std::function<double(double)>& f, double lo, double hi) {
  const bool rising = f(lo) < 0;
  while (hi - lo > 1e-12) {
    const double mid = (lo + hi) / 2;
    ((f(mid) < 0) == rising ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The worked pair: base case $10,000 and 1,500 MBtu at $2, the alternative
// $15,000 and 1,000 MBtu; general analysis, 3 %, 10 years, no escalation.
// NS = 1,000 UPV(.03, 10) - 5,000 = 3,530.20.
class WorkedPairSweep : public ::testing::Test {
 protected:
  SweepResult Sweep(std::vector<SweepRange> ranges) {
    std::vector<SweepInput> in;
    in.push_back({"BASE", WorkedAlternative(3, 10000, 1500), &none_});
    in.push_back({"ALT", WorkedAlternative(3, 15000, 1000), &none_});
    return RunSweep(in, ranges);
  }
  MemoryRateFiles none_;
};

const SweepPoint* PointAt(const SweepResult& s, double value) {
  for (const SweepPoint& p : s.Points)
    if (std::fabs(p.Value[0] - value) < 1e-9) return &p;
  ADD_FAILURE() << "no point at " << value;
  return nullptr;
}

TEST_F(WorkedPairSweep, TheBreakEvenDiscountRateIsWhereUpvIsFive) {
  // 1,000 UPV(r, 10) = 5,000: UPV(.15, 10) = 5.0188 > 5 > UPV(.16, 10) =
  // 4.8332, and bisecting UPV(r, 10) - 5 on [.15, .16] by hand gives
  // r = .150984 (15.10 %), the alternative's internal rate of return:
  // -5,000 + 1,000 / 1.150984^t over t = 1..10 is 0.
  const double hand = .150984;
  const double root = Root([](double r) { return Upv(r, 10) - 5; }, .10, .20);
  EXPECT_NEAR(root, hand, 5e-7);

  const SweepResult s = Sweep({{SweepVariable::Discount, .01, .25, .01}});
  ASSERT_EQ(s.Points.size(), 25u);
  ASSERT_EQ(s.BreakEvens.size(), 1u);
  const BreakEvenLine& line = s.BreakEvens[0];
  EXPECT_FALSE(line.Other);
  ASSERT_EQ(line.Crossings.size(), 1u);
  const BreakEven& b = line.Crossings[0];
  // Bracketed by the sweep's .15 and .16, bisected to a bracket of at most
  // .0001: the middle lies within .00005 of the root (and the singles' noise).
  EXPECT_LE(b.High - b.Low, kBreakEvenResolution);
  EXPECT_LE(b.Low, root + 1e-6);
  EXPECT_GE(b.High, root - 1e-6);
  EXPECT_NEAR(b.Value, root, kBreakEvenResolution / 2 + 1e-6);
  EXPECT_TRUE(b.Refined);
  EXPECT_FALSE(b.Exact);
  // .01 / 2^7 < .0001 <= .01 / 2^6: seven middles, both alternatives each.
  EXPECT_EQ(b.EngineRuns, 14);
  EXPECT_LT(b.EngineRuns, 30);
  EXPECT_EQ(s.EngineRuns, 2 * 25 + 14);
}

TEST_F(WorkedPairSweep, NetSavingsAtThreeRatesByTheClosedForm) {
  // NS(r) = 1,000 UPV(r, 10) - 5,000, SIR = UPV(r, 10) / 5.
  const SweepResult s = Sweep({{SweepVariable::Discount, .03, .20, .01}});
  struct Case {
    double rate, netSavings;  // by hand
  };
  const Case cases[] = {
      {.03, 3530.20},  // UPV = 8.530203
      {.10, 1144.57},  // UPV = 6.144567
      {.20, -807.53},  // UPV = 4.192472
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const SweepPoint* p = PointAt(s, c.rate);
    ASSERT_TRUE(p && p->Measures);
    EXPECT_NEAR(p->Measures->NetSavings, 1000 * Upv(c.rate, 10) - 5000, .02);
    EXPECT_NEAR(p->Measures->NetSavings, c.netSavings, .02);
    EXPECT_NEAR(p->Costs[0].TotalLcc, 10000 + 3000 * Upv(c.rate, 10), .02);
    EXPECT_NEAR(p->Costs[1].TotalLcc, 15000 + 2000 * Upv(c.rate, 10), .02);
    EXPECT_EQ(p->Measures->BaseCase, 0);
    ASSERT_TRUE(p->Measures->Sir);
    EXPECT_NEAR(*p->Measures->Sir, Upv(c.rate, 10) / 5, 1e-5);
  }
}

TEST_F(WorkedPairSweep, TheBreakEvenOfEveryQuantityByItsClosedForm) {
  // With a = UPV(.03, 10) = 8.530203 and the yearly energy of $3,000 and
  // $2,000, each quantity changes one part of NS = 1,000 a - 5,000:
  const double a = Upv(.03, 10);
  struct Case {
    const char* why;
    SweepRange range;
    double breakEven;  // from the closed form
  };
  const Case cases[] = {
      // price f: NS = 1,000 f a - 5,000 = 0 at f = 5 / a = .586153.
      {"price", {SweepVariable::Price, .2, 1.2, .1}, 5 / a},
      // cost c on both initial costs: NS = 1,000 a - 5,000 c, c = a / 5.
      {"cost", {SweepVariable::Cost, 1, 2, .25}, a / 5},
      // escalation e on an energy price with no schedule of its own (it
      // escalates at 0, so the shift is its whole rate): the yearly saving
      // grows to 1,000 (1 + e)^v, NS = 1,000 sum_v ((1 + e) / 1.03)^v -
      // 5,000, 0 where that sum is 5: e = -.0997 (by bisection).
      {"escalation",
       {SweepVariable::Escalation, -.15, .05, .05},
       Root(
           [](double e) {
             double sum = 0;
             for (int v = 1; v <= 10; ++v) sum += std::pow((1 + e) / 1.03, v);
             return sum - 5;
           },
           -.15, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const SweepResult s = Sweep({c.range});
    ASSERT_EQ(s.BreakEvens.size(), 1u);
    ASSERT_EQ(s.BreakEvens[0].Crossings.size(), 1u);
    const BreakEven& b = s.BreakEvens[0].Crossings[0];
    EXPECT_NEAR(b.Value, c.breakEven, kBreakEvenResolution / 2 + 1e-6);
    EXPECT_LT(b.EngineRuns, 30);
  }
}

// A break-even far above 1: the base case costs $2e-9, the alternative
// $1.2e-8 and saves $1,000 a year, so NS = 1,000 a - (1.2e-8 - 2e-9) c is 0
// at a cost factor c = 1,000 a / 1e-8 (the singles as stored), about
// 8.5e11, where neighbouring doubles are 1.2e-4 apart: an absolute
// resolution of 1e-4 could never be reached. The search ends, within
// 0.0001 of the value.
TEST(Sweep, ABreakEvenFarAboveOneIsFoundToItsRelativeResolution) {
  MemoryRateFiles none;
  std::vector<SweepInput> in;
  in.push_back({"BASE", testing::WorkedAlternative(3, 2e-9f, 1500), &none});
  in.push_back({"ALT", testing::WorkedAlternative(3, 1.2e-8f, 1000), &none});
  const SweepResult s = RunSweep(in, {{SweepVariable::Cost, 1e11, 2e12, 1e11}});
  const double expected =
      1000 * Upv(.03, 10) / (static_cast<double>(1.2e-8f) - static_cast<double>(2e-9f));
  ASSERT_EQ(s.BreakEvens.size(), 1u);
  ASSERT_EQ(s.BreakEvens[0].Crossings.size(), 1u);
  const BreakEven& b = s.BreakEvens[0].Crossings[0];
  EXPECT_NEAR(b.Value, expected, kBreakEvenResolution * expected);
  EXPECT_LE(b.EngineRuns, 2 * kMaxBisections);
}

// An alternative without an initial cost (a sweep of one used to give it a
// NaN total LCC): its total is its energy alone, $3,000 a year, against the
// other's $15,000 and $2,000 a year, at every discount rate r of the sweep.
TEST(Sweep, AnAlternativeWithoutInitialCostCostsItsEnergyAlone) {
  MemoryRateFiles none;
  std::vector<SweepInput> in;
  in.push_back({"ZERO", testing::WorkedAlternative(3, 0, 1500), &none});
  in.push_back({"ALT", testing::WorkedAlternative(3, 15000, 1000), &none});
  const SweepResult s = RunSweep(in, {{SweepVariable::Discount, .01, .05, .02}});
  ASSERT_EQ(s.Points.size(), 3u);
  for (const SweepPoint& p : s.Points) {
    const double r = p.Value[0];
    SCOPED_TRACE(r);
    ASSERT_TRUE(p.Computed()) << p.Skipped;
    EXPECT_NEAR(p.Costs[0].TotalLcc, 3000 * Upv(r, 10), .05);          // 25,590.61 at 3 %
    EXPECT_NEAR(p.Costs[1].TotalLcc, 15000 + 2000 * Upv(r, 10), .05);  // 32,060.41 at 3 %
  }
}

TEST_F(WorkedPairSweep, TheStudyPeriodBreaksEvenBetweenTwoWholeYears) {
  // NS(T) = 1,000 UPV(.03, T) - 5,000: UPV(.03, 5) = 4.5797 < 5 <
  // UPV(.03, 6) = 5.4172, so between 5 and 6 years. The sweep's points 2,
  // 8, 14 bracket it between 2 (NS < 0) and 8 (NS > 0); the bisection over
  // whole years computes 5 (< 0), then 6 (> 0): two middles, four runs.
  EXPECT_LT(Upv(.03, 5), 5);
  EXPECT_GT(Upv(.03, 6), 5);
  const SweepResult s = Sweep({{SweepVariable::Study, 2, 14, 6}});
  ASSERT_EQ(s.BreakEvens.size(), 1u);
  ASSERT_EQ(s.BreakEvens[0].Crossings.size(), 1u);
  const BreakEven& b = s.BreakEvens[0].Crossings[0];
  EXPECT_EQ(b.Low, 5);
  EXPECT_EQ(b.High, 6);
  EXPECT_EQ(b.Value, 6);
  EXPECT_EQ(b.EngineRuns, 4);
}

TEST_F(WorkedPairSweep, NoneInTheRangeAndAZeroAtAPoint) {
  // Below 15.10 % the net savings stay positive.
  SweepResult s = Sweep({{SweepVariable::Discount, .01, .10, .03}});
  ASSERT_EQ(s.BreakEvens.size(), 1u);
  EXPECT_TRUE(s.BreakEvens[0].Crossings.empty());
  // Cost factors 0, 1, 2: NS = 1,000 a - 5,000 c is 8,530, 3,530, -1,470:
  // one crossing, between 1 and 2.
  s = Sweep({{SweepVariable::Cost, 0, 2, 1}});
  ASSERT_EQ(s.BreakEvens[0].Crossings.size(), 1u);
  EXPECT_GT(s.BreakEvens[0].Crossings[0].Value, 1);
  EXPECT_LT(s.BreakEvens[0].Crossings[0].Value, 2);
  // Equal alternatives: NS is 0 at every point, each an exact break-even.
  std::vector<SweepInput> same;
  same.push_back({"A", WorkedAlternative(3, 10000, 1500), &none_});
  same.push_back({"B", WorkedAlternative(3, 10000, 1500), &none_});
  s = RunSweep(same, {{SweepVariable::Discount, .02, .04, .01}});
  ASSERT_EQ(s.BreakEvens[0].Crossings.size(), 3u);
  for (const BreakEven& b : s.BreakEvens[0].Crossings) {
    EXPECT_TRUE(b.Exact);
    EXPECT_EQ(b.EngineRuns, 0);
  }
}

TEST_F(WorkedPairSweep, TwoQuantitiesGiveTheBreakEvenOfEachAtTheOthersValues) {
  // NS(r, f) = 1,000 f UPV(r, 10) - 5,000: the break-even rate at a price
  // factor f solves UPV(r, 10) = 5 / f (bisection by hand: f = .8 gives
  // r = .096059, f = 1 .150984, f = 1.2 .201822); the break-even factor at
  // a rate r is f = 5 / UPV(r, 10).
  const std::vector<double> rates = {.05, .10, .15, .20, .25};
  const std::vector<double> factors = {.8, 1.0, 1.2};
  const SweepResult s =
      Sweep({{SweepVariable::Discount, .05, .25, .05}, {SweepVariable::Price, .8, 1.2, .2}});
  ASSERT_EQ(s.Points.size(), rates.size() * factors.size());
  // Point (i, j) is rate i and factor j.
  EXPECT_NEAR(s.Points[1 * 3 + 2].Value[0], .10, 1e-12);
  EXPECT_NEAR(s.Points[1 * 3 + 2].Value[1], 1.2, 1e-12);
  ASSERT_EQ(s.BreakEvens.size(), factors.size() + rates.size());
  for (size_t j = 0; j < factors.size(); ++j) {
    const double f = factors[j];
    SCOPED_TRACE(f);
    const BreakEvenLine& line = s.BreakEvens[j];
    EXPECT_EQ(line.Quantity, 0);
    ASSERT_TRUE(line.Other);
    EXPECT_NEAR(*line.Other, f, 1e-12);
    const double hand = Root([f](double r) { return f * Upv(r, 10) - 5; }, .01, .5);
    ASSERT_EQ(line.Crossings.size(), 1u);
    EXPECT_NEAR(line.Crossings[0].Value, hand, kBreakEvenResolution / 2 + 1e-6);
  }
  EXPECT_NEAR(Root([](double r) { return .8 * Upv(r, 10) - 5; }, .01, .5), .096059, 5e-7);
  EXPECT_NEAR(Root([](double r) { return 1.2 * Upv(r, 10) - 5; }, .01, .5), .201822, 5e-7);
  for (size_t i = 0; i < rates.size(); ++i) {
    const double r = rates[i];
    SCOPED_TRACE(r);
    const BreakEvenLine& line = s.BreakEvens[factors.size() + i];
    EXPECT_EQ(line.Quantity, 1);
    ASSERT_TRUE(line.Other);
    const double hand = 5 / Upv(r, 10);
    // Only the factors' range .8 .. 1.2 counts: f = .6475 (5 %), .8137
    // (10 %), .9962 (15 %), 1.1926 (20 %), 1.3952 (25 %).
    if (hand < .8 || hand > 1.2) {
      EXPECT_TRUE(line.Crossings.empty());
    } else {
      ASSERT_EQ(line.Crossings.size(), 1u);
      EXPECT_NEAR(line.Crossings[0].Value, hand, kBreakEvenResolution / 2 + 1e-6);
    }
  }
}

TEST(Sweep, ImpossibleValuesAreSkippedWithTheirReason) {
  MemoryRateFiles none;
  struct Case {
    SweepRange range;
    double skipped;       // the value skipped
    const char* because;  // in the reason
  };
  const Case cases[] = {
      {{SweepVariable::Study, 1, 3, 1}, 1, "2 to 99 years"},
      {{SweepVariable::Study, 98, 100, 1}, 100, "2 to 99 years"},
      {{SweepVariable::Discount, -1, 0, .5}, -1, "-100 % or less"},
      {{SweepVariable::Price, -.5, .5, .5}, -.5, "negative price factor"},
      {{SweepVariable::Cost, -1, 1, 1}, -1, "negative cost factor"},
      {{SweepVariable::Escalation, -1, 0, .5}, -1, "-100 % or less"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.because);
    const SweepResult s = RunSweep({{"ONE", WorkedAlternative(3, 10000, 1500), &none}}, {c.range});
    ASSERT_EQ(s.Points.size(), 3u);
    int skipped = 0;
    for (const SweepPoint& p : s.Points) {
      if (p.Computed()) {
        EXPECT_EQ(p.Costs.size(), 1u);
        continue;
      }
      ++skipped;
      EXPECT_NEAR(p.Value[0], c.skipped, 1e-12);
      EXPECT_NE(p.Skipped.find(c.because), std::string::npos) << p.Skipped;
      EXPECT_TRUE(p.Costs.empty());
    }
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(s.BreakEvens.empty());  // one file: nothing to break even
  }
  // A study period within the planning/construction period + 1 year.
  Project p = WorkedAlternative(3, 10000, 1500);
  p.PCPeriodYears = 1.5f;
  p.StudyPeriodYears = 11.5f;
  const SweepResult s = RunSweep({{"PC", p, &none}}, {{SweepVariable::Study, 2, 3, 1}});
  ASSERT_EQ(s.Points.size(), 2u);
  EXPECT_NE(s.Points[0].Skipped.find("planning/construction period (1.5 years) + 1 year"),
            std::string::npos)
      << s.Points[0].Skipped;
  EXPECT_TRUE(s.Points[1].Computed()) << s.Points[1].Skipped;
}

// A rate file that fails while the engine reads it, as bad content (a
// RunError: that value is skipped) or as a failed internal check (VEXO
// itself is wrong: the sweep must end, not report a skipped value).
class FailingRateFiles : public RateFileSource {
 public:
  explicit FailingRateFiles(bool internal) : internal_(internal) {}
  std::string_view Text(const std::string& name) override {
    if (internal_) throw InternalError(name, 0, 0, "internal check failed: test");
    throw RunError(name, 1, 0, "expected a number for \"block limit\", got \"x\"");
  }

 private:
  bool internal_;
};

TEST(Sweep, AnInternalFailureEndsTheRunWhereBadContentSkipsTheValue) {
  // Electricity priced by a block rate file, so every point reads it.
  Project p = WorkedAlternative(3, 10000, 1500);
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  p.EnergyData(1, Ed::AnnualConsumption) = 0;
  p.EnergyData(1, Ed::PricePerUnit) = 0;
  p.BlockRateFile = "RATES.BLK";
  const std::vector<SweepRange> range = {{SweepVariable::Discount, .02, .04, .01}};

  FailingRateFiles bad(false);
  const SweepResult s = RunSweep({{"ONE", p, &bad}}, range);
  ASSERT_EQ(s.Points.size(), 3u);
  for (const SweepPoint& point : s.Points) {
    EXPECT_FALSE(point.Computed());
    EXPECT_NE(point.Skipped.find("block limit"), std::string::npos) << point.Skipped;
  }

  FailingRateFiles broken(true);
  EXPECT_THROW(RunSweep({{"ONE", p, &broken}}, range), InternalError);
}

TEST(Sweep, ASweptValueOfTheRecordsOwnGivesTheEnginesOwnResults) {
  // Each point starts from the record as loaded: the point at the file's own
  // rate, after points at other rates, equals a plain computation.
  MemoryRateFiles none;
  Project p = WorkedAlternative(3, 10000, 1500);
  const SweepResult s = RunSweep({{"ONE", p, &none}}, {{SweepVariable::Discount, .01, .05, .01}});
  LccResults r;
  ComputeLcc(p, none, r);
  const SweepPoint* at = PointAt(s, .03);
  ASSERT_TRUE(at && at->Computed());
  EXPECT_EQ(at->Costs[0].TotalLcc, r.LccTable[lcc::TotalLcc]);
  EXPECT_EQ(at->Costs[0].Energy, r.LccTable[lcc::EnergyPV]);
  EXPECT_EQ(at->Costs[0].InitialCost, r.LccTable[lcc::InitialCost]);
}

// A rate source that counts how often each file is asked for.
class CountingRateFiles : public RateFileSource {
 public:
  void Add(const std::string& name, std::string text) { files_.Add(name, std::move(text)); }
  std::string_view Text(const std::string& name) override {
    ++reads[name];
    return files_.Text(name);
  }
  std::map<std::string, int> reads;

 private:
  MemoryRateFiles files_;
};

TEST(Sweep, RateFilesAreReadOnceAndTheirChargesScaledByThePriceFactor) {
  // FEDLIGHT prices its electricity from GSLARGE.BLK and SEASONAL.DMD, and
  // its natural gas in the record: at a price factor f every bill, and so
  // the energy costs, are f times those at 1 (to the singles' precision).
  Project p;
  const std::string text =
      testing::ReadHostFile(std::string(VEXO_SOURCE_DIR) + "/examples/FEDLIGHT.dat");
  ASSERT_EQ(ReadInputDataText("FEDLIGHT.dat", text, p), InputDataLoadStatus::Loaded);
  CountingRateFiles files;
  for (const char* name : {"GSLARGE.BLK", "SEASONAL.DMD"})
    files.Add(name, support_test::ReadSupportFile(name));
  const SweepResult s = RunSweep({{"FEDLIGHT", p, &files}}, {{SweepVariable::Price, 0, 2, .5}});
  ASSERT_EQ(s.Points.size(), 5u);
  for (const SweepPoint& point : s.Points) ASSERT_TRUE(point.Computed()) << point.Skipped;
  const double atOne = s.Points[2].Costs[0].Energy;
  ASSERT_GT(atOne, 0);
  for (const SweepPoint& point : s.Points) {
    SCOPED_TRACE(point.Value[0]);
    EXPECT_NEAR(point.Costs[0].Energy, point.Value[0] * atOne, 2e-6 * atOne);
  }
  EXPECT_EQ(files.reads, (std::map<std::string, int>{{"GSLARGE.BLK", 1}, {"SEASONAL.DMD", 1}}));
}

}  // namespace
}  // namespace vexo
