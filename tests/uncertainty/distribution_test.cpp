// The uncertain inputs: each distribution's inverse at chosen uniform
// numbers against its formula worked by hand, the normal's inverse against
// an independent oracle (bisection of the distribution function written
// with erfc), the study period's whole years, the random streams'
// independence of each other, and the usage errors of the text, each naming
// what is wrong.
#include "uncertainty/distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "uncertainty/random.h"

namespace vexo {
namespace {

UncertainInput Parsed(const std::string& text, bool pair = false) {
  UncertainInputParse p = ParseUncertainInput(text, pair);
  EXPECT_TRUE(p.input) << text << ": " << p.error;
  return p.input.value_or(UncertainInput{});
}

TEST(Distribution, InverseAtChosenUniformNumbers) {
  struct Case {
    const char* text;
    double u;
    double expected;
    const char* how;
  };
  const Case cases[] = {
      {"discount=uniform:0.05:0.2", .25, .0875, ".05 + .25 x .15"},
      {"discount=uniform:5%:20%", .5, .125, "per cent: .05 + .5 x .15"},
      {"cost=triangular:0.8:1:1.5", .1, .918321596, "u < c = .2/.7: .8 + sqrt(.1 x .7 x .2)"},
      {"cost=triangular:0.8:1:1.5", .9, 1.312917131, "1.5 - sqrt(.035) = 1.5 - .187082869"},
      {"cost=triangular:0.8:1:1.5", .5, 1.081669987, "1.5 - sqrt(.175) = 1.5 - .418330013"},
      {"cost=triangular:0:0:1", .75, .5, "mode at LO: 1 - sqrt(.25)"},
      {"cost=triangular:0:1:1", .25, .5, "mode at HI: sqrt(.25)"},
      {"price=normal:1:0.1", .5, 1, "the mean"},
      // q = P(-4) + .1 (1 - 2 P(-4)) = .10002534; z(q) = z(.1) + (q - .1) /
      // phi(z(.1)) = -1.2815516 + 2.534e-5 / .1754983 = -1.2814072.
      {"price=normal:1:0.1", .1, .87185928, "cut at 4 SD"},
      {"escalation=fixed:0.01", .7, .01, "always V"},
      {"study=uniform:10:12", .01, 10, "three years, each a third"},
      {"study=uniform:10:12", .34, 11, "floor(.34 x 3) = 1"},
      {"study=uniform:10:12", .99, 12, "floor(.99 x 3) = 2"},
      {"study=triangular:10:20:30", .5, 20, "20 exactly"},
      {"study=triangular:10:20:30", .1, 14, "10 + sqrt(.1 x 20 x 10) = 14.47, rounded"},
      {"study=normal:20:2", .9, 23, "20 + 2 x 1.28145 = 22.56, rounded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.u) + ": " + c.how);
    EXPECT_NEAR(Parsed(c.text).Quantile(c.u), c.expected, 1e-7);
  }
}

// P(z) = erfc(-z / sqrt 2) / 2, inverted by bisection: independent of the
// rational approximation under test.
double OracleQuantile(double p) {
  double lo = -40, hi = 40;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TEST(Distribution, StandardNormalInverseAgreesWithTheOracle) {
  // Both tails, the joins at .02425 and .97575, and the cut at 4 SD.
  for (double p : {3.167124183311992e-05, 1e-4, .01, .02425, .025, .1, .3, .5, .7, .9, .975,
                   .97575, .99, 1 - 1e-4}) {
    SCOPED_TRACE(p);
    const double z = OracleQuantile(p);
    EXPECT_NEAR(StandardNormalQuantile(p), z, 1.2e-9 * std::max(1.0, std::fabs(z)) + 1e-12);
  }
  EXPECT_NEAR(StandardNormalQuantile(3.167124183311992e-05), -4, 1e-8);
}

TEST(Distribution, TheNormalStaysWithinFourStandardDeviations) {
  const UncertainInput in = Parsed("price=normal:1:0.1");
  EXPECT_NEAR(in.Quantile(1e-16), .6, 1e-7);
  EXPECT_NEAR(in.Quantile(1 - 1e-16), 1.4, 1e-7);
}

TEST(Distribution, UsageErrorsNameTheArgumentAndWhatIsWrong) {
  struct Case {
    const char* text;
    bool pair;
    const char* error;
  };
  const Case cases[] = {
      {"discount", false, "'discount': expected NAME=KIND:ARGS"},
      {"interest=uniform:0:1", false, "unknown quantity 'interest'"},
      {"discount=lognormal:0:1", false, "unknown distribution 'lognormal'"},
      {"discount=uniform:0.1", false, "expected uniform:LO:HI, 2 numbers"},
      {"discount=uniform:0.1:0.2:0.3", false, "expected uniform:LO:HI, 2 numbers"},
      {"discount=uniform:a:0.2", false, "expected uniform:LO:HI"},
      {"discount=uniform:0.2:0.1", false, "LO must be below HI"},
      {"discount=uniform:0.1:0.1", false, "LO must be below HI"},
      {"cost=triangular:1:2:1.5", false, "the MODE must lie from LO to HI"},
      {"cost=normal:1:0", false, "the SD must be more than 0"},
      {"cost=normal:1:0.3", false, "cut at MEAN +- 4 SD, reaches from -.2 to 2.2"},
      {"price=uniform:-0.1:1", false, "energy price factor must be 0 or more"},
      {"discount=uniform:-1:0.1", false, "discount rate must be above -1"},
      {"discount=normal:0.05:0.3", false, "cut at MEAN +- 4 SD"},
      {"study=uniform:1:20", false, "study period must be 2 to 99 years"},
      {"study=uniform:10.5:20", false, "the study period is drawn in whole years"},
      {"study=normal:95:2", false, "reaches from 87 to 103"},
      {"cost=uniform:5%:10%", false, "only the rates"},
      {"cost@2=fixed:1", false, "with one file, '@' can only name 1"},
      {"cost@3=fixed:1", true, "after '@' comes 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UncertainInputParse p = ParseUncertainInput(c.text, c.pair);
    EXPECT_FALSE(p.input);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find("'" + std::string(c.text) + "'"), 0u) << p.error;
  }
}

TEST(Distribution, TogetherAQuantityOncePerFileAndThePairSharesRateAndPeriod) {
  struct Case {
    std::vector<const char*> texts;
    const char* error;  // "" for none
  };
  const Case cases[] = {
      {{"cost@1=fixed:1", "cost@2=fixed:1.1"}, ""},
      {{"cost=fixed:1", "cost@2=fixed:1.1"}, "given twice for one file (cost and cost@2)"},
      {{"cost@2=fixed:1", "cost@2=fixed:1.1"}, "given twice"},
      {{"discount@1=fixed:0.05"}, "applies to both files"},
      {{"study@2=fixed:20"}, "applies to both files"},
  };
  for (const Case& c : cases) {
    std::vector<UncertainInput> in;
    for (const char* t : c.texts) in.push_back(Parsed(t, true));
    const std::string error = CheckUncertainInputs(in, true);
    SCOPED_TRACE(c.texts[0]);
    if (*c.error == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RandomStream, StreamsOfOtherSeedsDomainsAndIndexesDiffer) {
  std::set<std::uint64_t> first;
  for (std::uint64_t seed : {0, 1, 2})
    for (std::uint64_t domain : {0, 1})
      for (std::uint64_t index : {0, 1, 2, 1000}) first.insert(RandomStream(seed, domain, index).Next());
  EXPECT_EQ(first.size(), 3u * 2 * 4);
  RandomStream a(7, 0, 3), b(7, 0, 3);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomStream, UniformNumbersFillTheUnitIntervalEvenly) {
  // 100,000 numbers in ten bins: each bin's count has a standard deviation
  // of sqrt(10,000 x .9) = 95, so 5 of them (475) is far outside chance.
  RandomStream r(42, 0, 0);
  int bins[10] = {};
  double lo = 1, hi = 0;
  for (int k = 0; k < 100000; ++k) {
    const double u = r.Uniform();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    ++bins[static_cast<int>(u * 10)];
  }
  EXPECT_GT(lo, 0);
  EXPECT_LT(hi, 1);
  for (int b : bins) EXPECT_NEAR(b, 10000, 475);
}

}  // namespace
}  // namespace vexo
