// Properties that hold for every valid project, over thousands of generated
// alternatives of every analysis type: the computation never fails on one;
// running it twice gives the same results; the dollar basis changes
// nothing; scaling every cost by 4 scales every money result by 4; the
// yearly arrays add up to their totals; the per-item present values add up
// to their cells; the base-date shift is applied exactly when there is a
// planning/construction period; types without taxes have no tax results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "common/codes.h"
#include "common/memory_rate_files.h"
#include "common/random_project.h"
#include "lcc_test_support.h"
#include "rate_file_fixtures.h"

namespace vexo {
namespace {

using test::Near;

// Thousands of alternatives; a tenth of them under the sanitizers, which
// make each computation some twenty times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kProjects = 300;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kProjects = 300;
#else
constexpr int kProjects = 3000;
#endif
#else
// Reached by compilers with neither __SANITIZE_ADDRESS__ nor __has_feature. The query stands in a
// nested #if because a preprocessor without __has_feature could not parse it with its argument.
constexpr int kProjects = 3000;
#endif

// One result in flattened form. Results lists them in a fixed order, so the tests pair two
// computations by index. The name serves only the failure message, and `money` decides whether the
// scaling test expects a factor of 4 or no change.
struct Value {
  std::string name;
  double value;
  bool money;
};

// The default for `money` comes from the element type, so integer tables go in as plain numbers
// and floating ones as amounts. The bounds are the table's own, so a table whose upper bound lies
// below its lower one adds nothing.
template <class T>
void AddTable(std::vector<Value>& out, const Table<T, 1>& t,
              bool money = std::is_floating_point_v<T>) {
  for (int i = t.Lo(0); i <= t.Hi(0); ++i)
    out.push_back(
        {std::string(t.Name()) + "(" + std::to_string(i) + ")", static_cast<double>(t(i)), money});
}
template <class T>
void AddTable(std::vector<Value>& out, const Table<T, 2>& t,
              bool money = std::is_floating_point_v<T>) {
  for (int i = t.Lo(0); i <= t.Hi(0); ++i)
    for (int j = t.Lo(1); j <= t.Hi(1); ++j)
      out.push_back(
          {std::string(t.Name()) + "(" + std::to_string(i) + "," + std::to_string(j) + ")",
           static_cast<double>(t(i, j)), money});
}
template <class T>
void AddTable(std::vector<Value>& out, const Table<T, 3>& t,
              bool money = std::is_floating_point_v<T>) {
  for (int i = t.Lo(0); i <= t.Hi(0); ++i)
    for (int j = t.Lo(1); j <= t.Hi(1); ++j)
      for (int k = t.Lo(2); k <= t.Hi(2); ++k)
        out.push_back({std::string(t.Name()) + "(" + std::to_string(i) + "," + std::to_string(j) +
                           "," + std::to_string(k) + ")",
                       static_cast<double>(t(i, j, k)), money});
}
// This overload takes the one table addressed by a row and column pair. Both count from 1, and
// every cell is taken as money.
void AddTable(std::vector<Value>& out, const LccResultTable& t) {
  for (int i = 1; i <= kLccRows; ++i)
    for (int j = 1; j <= kLccColumns; ++j)
      out.push_back({"LccTable(" + std::to_string(i) + "," + std::to_string(j) + ")",
                     static_cast<double>(t[{i, j}]), true});
}

// Every result of a computation, and whether it is an amount of money.
std::vector<Value> Results(const Project& p, const LccResults& r) {
  // The project must already have been computed: many of the values below are read from elements
  // that the computation writes back into it, not from `r`.
  std::vector<Value> v;
  AddTable(v, r.LccTable);
  v.push_back({"AnnualValueFactor", r.AnnualValueFactor, false});
  v.push_back({"DepreciableInitialCost", r.DepreciableInitialCost, true});
  // Every array, from the lists the results are sized by; the flags are
  // not money.
  LccResults::ForEachArray(r, [&v](const auto& t, const LccResults::Shape&) { AddTable(v, t); });
  // These go out without their names, so the order here is the key to a failure message: counting
  // from 0, Total#3 is TotalPropertyTax. Add new totals at the end to keep the numbers.
  const Single totals[] = {
      r.TotalAnnualOMR,       r.TotalNonAnnualOMR,      r.TotalEnergy,
      r.TotalPropertyTax,     r.TotalOperating,         r.TotalInitialCash,
      r.TotalReplacementCost, r.TotalLoanPrincipal,     r.TotalRemainingValue,
      r.TotalCapitalNet,      r.TotalFinancingCost,     r.TotalCashFlow,
      r.TotalCapitalAfterTax, r.TotalOperatingAfterTax, r.TotalFinancingAfterTax,
      r.TotalAfterTax};
  for (size_t i = 0; i < std::size(totals); ++i)
    v.push_back({"Total#" + std::to_string(i), totals[i], true});
  // The computed elements of the record.
  for (int c = 0; c <= kMaxComponents; ++c) {
    // This one is not money, so it has to stay the same when the costs are scaled.
    v.push_back(
        {"ComponentData(" + std::to_string(c) + ",13)", p.ComponentData(c, Cd::TaxedYears), false});
    for (int k : {Cd::EscalatedInitialCost, Cd::RemainingValuePV, Cd::PropertyTaxPV})
      v.push_back({"ComponentData(" + std::to_string(c) + "," + std::to_string(k) + ")",
                   p.ComponentData(c, k), true});
    for (int k : {Omr::AnnualPV, Omr::NonAnnualPV})
      v.push_back(
          {"OMRData(" + std::to_string(c) + "," + std::to_string(k) + ")", p.OMRData(c, k), true});
    for (int i = 0; i <= p.ReplacementData.Hi(1); ++i)
      for (int k = Rd::EscalatedCost; k <= Rd::TotalRemainingPV; ++k)
        v.push_back({"ReplacementData(" + std::to_string(c) + "," + std::to_string(i) + "," +
                         std::to_string(k) + ")",
                     p.ReplacementData(c, i, k), true});
  }
  for (int t = p.TempFinancing.Lo(0); t <= p.TempFinancing.Hi(0); ++t)
    for (int k = Tf::Draw; k <= Tf::kLast; ++k)
      v.push_back({"TempFinancing(" + std::to_string(t) + "," + std::to_string(k) + ")",
                   p.TempFinancing(t, k), true});
  // All loan slots are read, not just the first NumLoans, so a value that changes in an unused
  // slot is noticed as well.
  for (int f = 1; f <= kMaxLoans; ++f)
    for (int k = Ld::PaymentFactor; k <= Ld::kLast; ++k)
      v.push_back({"LoanData(" + std::to_string(f) + "," + std::to_string(k) + ")",
                   p.LoanData(f, k), k != Ld::PaymentFactor && k != Ld::YearsInStudy});
  for (int e = 1; e <= kMaxEnergyUses; ++e)
    for (int k : {Ed::AnnualConsumption, Ed::PricePerUnit, Ed::DemandCharge, Ed::PresentValue})
      v.push_back({"EnergyData(" + std::to_string(e) + "," + std::to_string(k) + ")",
                   p.EnergyData(e, k), k != Ed::AnnualConsumption});
  return v;
}

// Seeds 50, 100, 150 and so on ask for a project of maximum size. The options follow from the seed
// alone, so the seed in a failure message is enough to get them back.
RandomProjectOptions Options(uint64_t seed) {
  RandomProjectOptions o;
  o.maximumSize = seed % 50 == 0;
  return o;
}

// Takes the project by reference because the computation stores its computed elements there. Each
// call builds its own rate files; `priceScale` multiplies their prices, which are not part of the
// project and so are out of ScaleMoney's reach.
LccResults ComputeWithFiles(Project& p, double priceScale = 1) {
  MemoryRateFiles files;
  test::AddGeneratorRateFiles(files, priceScale);
  return test::Compute(p, files);
}

TEST(Invariants, EveryValidProjectComputesAndAgainGivesTheSame) {
  for (uint64_t seed = 1; seed <= kProjects; ++seed) {
    Project p = RandomProject(seed, Options(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    LccResults first;
    ASSERT_NO_THROW(first = ComputeWithFiles(p));
    const std::vector<Value> a = Results(p, first);
    // Runs on the same project, which now holds the elements computed the first time. Equal
    // results therefore also show that none of these is taken for an input. The first values were
    // copied into `a` before this call overwrites them.
    LccResults second = ComputeWithFiles(p);
    const std::vector<Value> b = Results(p, second);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // Needed besides the comparison below: an infinity equals itself, so it would pass as a
      // repeated result.
      ASSERT_TRUE(std::isfinite(a[i].value)) << a[i].name;
      ASSERT_EQ(a[i].value, b[i].value) << a[i].name;
    }
  }
}

// The program keeps one result record from computation to computation: what
// an earlier, larger or smaller, alternative left in it must not show.
TEST(Invariants, ResultsLeftByAnotherAlternativeAreAsIfFresh) {
  // Declared outside the loop on purpose, so that each computation finds the results of the
  // previous seed in it.
  LccResults kept;
  for (uint64_t seed = 1; seed <= kProjects; seed += 7) {
    Project p = RandomProject(seed, Options(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    // Copied before either computation, so that both start from the project as generated.
    Project q = p;
    MemoryRateFiles files;
    test::AddGeneratorRateFiles(files);
    // Calls the engine directly because the helpers start from a new LccResults, which would
    // defeat the test.
    ComputeLcc(q, files, kept);
    EXPECT_TRUE(kept == ComputeWithFiles(p));
  }
}

TEST(Invariants, ConstantAndCurrentDollarsWithTheSameRatesAgree) {
  for (uint64_t seed = 1; seed <= kProjects; seed += 3) {
    RandomProjectOptions o = Options(seed);
    o.analysisType = 3;  // the type that may take either basis
    Project p = RandomProject(seed, o);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Project q = p;
    // The basis and the inflation rate change together while the discount rate and all else stay,
    // so any use of either in the arithmetic shows up as a difference.
    q.DollarBasis = p.DollarBasis == DollarBasis::Constant ? DollarBasis::Current : DollarBasis::Constant;
    q.GeneralInflationRate = p.GeneralInflationRate + 0.04f;
    // Results holds a reference to `p`, and its body runs after the argument ComputeWithFiles(p)
    // has been evaluated, so it reads the elements just computed.
    const std::vector<Value> a = Results(p, ComputeWithFiles(p));
    const std::vector<Value> b = Results(q, ComputeWithFiles(q));
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].value, b[i].value) << a[i].name;
  }
}

// Every entered amount of money times k.
void ScaleMoney(Project& p, float k) {
  // Starts at 0 because record 0 stands for the whole project when there are no components.
  for (int c = 0; c <= kMaxComponents; ++c) {
    p.ComponentData(c, Cd::InitialCost) *= k;
    p.OMRData(c, Omr::AnnualOMRCost) *= k;
    for (int i = 0; i <= p.ReplacementData.Hi(1); ++i) p.ReplacementData(c, i, Rd::Cost) *= k;
    for (int j = 0; j <= kMaxNonAnnual; ++j) p.NonAnnualCost(c, j) *= k;
  }
  // Only prices and demand charges are scaled, not the consumption. Prices that come from rate
  // files need the same factor through ComputeWithFiles.
  for (int e = 0; e <= kMaxEnergyUses; ++e) {
    p.EnergyData(e, Ed::PricePerUnit) *= k;
    p.EnergyData(e, Ed::DemandCharge) *= k;
  }
}

TEST(Invariants, ScalingEveryCostScalesEveryMoneyResult) {
  // A factor of 4 changes no rounding in binary, so the results are exactly
  // 4 times as large, except where a rule compares an amount with a fixed
  // one (a gain within a dollar of a book value, an undeducted fee under a
  // dime): there the results may differ by such amounts.
  for (uint64_t seed = 1; seed <= kProjects; seed += 2) {
    Project p = RandomProject(seed, Options(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    Project q = p;
    ScaleMoney(q, 4);
    const std::vector<Value> a = Results(p, ComputeWithFiles(p));
    // The price scale must equal the factor given to ScaleMoney; otherwise energy priced from a
    // rate file would stay behind the other costs.
    const std::vector<Value> b = Results(q, ComputeWithFiles(q, 4));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      const double expected = a[i].money ? 4 * a[i].value : a[i].value;
      if (p.AnalysisType == AnalysisType::BusinessTax) {
        // For an expected 2,000,000 this allows 4 + 2 = 6. The fixed part covers the dollar rules,
        // whose limits do not scale with the costs, and also results near zero.
        ASSERT_NEAR(b[i].value, expected, 4 + 1e-6 * std::fabs(expected)) << a[i].name;
      } else {
        ASSERT_EQ(b[i].value, expected) << a[i].name;
      }
    }
  }
}

// |a - b| small against the size of the terms that were added.
::testing::AssertionResult SumNear(double total, double sum, double magnitude) {
  // Measured against the sum of magnitudes because terms may cancel: 1,000,000 and -999,990 add up
  // to 10, yet their rounding belongs to about 2,000,000, which allows about 20. The 0.01 covers
  // arrays of zeros or tiny amounts. A NaN fails the comparison and is reported.
  if (std::fabs(total - sum) <= 1e-5 * magnitude + 0.01) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "total " << total << " against the sum " << sum;
}

TEST(Invariants, YearlyArraysAddUpToTheirTotals) {
  for (uint64_t seed = 1; seed <= kProjects; ++seed) {
    Project p = RandomProject(seed, Options(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    LccResults r = ComputeWithFiles(p);
    const int sy = p.ServiceYears, pc = p.PCYears;
    // A yearly array's sum and the sum of its magnitudes.
    struct Sum {
      double value = 0, magnitude = 0;
    };
    // Adds in double, so the test's own summing brings in next to no rounding. Only service years
    // 1 to `sy` count.
    auto sum = [&](const Table<Single, 1>& t) {
      Sum s;
      for (int v = 1; v <= sy; ++v) {
        s.value += t(v);
        s.magnitude += std::fabs(t(v));
      }
      return s;
    };
    // `more` is the part of a total that falls before the service years and so is not in the
    // yearly array; its magnitude widens the tolerance to match.
    auto matches = [&](Single total, const Table<Single, 1>& t, double more = 0,
                       double moreMagnitude = 0) {
      const Sum s = sum(t);
      return SumNear(total, s.value + more, s.magnitude + moreMagnitude);
    };
    EXPECT_TRUE(matches(r.TotalAnnualOMR, r.YearAnnualOMR));
    EXPECT_TRUE(matches(r.TotalNonAnnualOMR, r.YearNonAnnualOMR));
    EXPECT_TRUE(matches(r.TotalEnergy, r.YearEnergyCost));
    EXPECT_TRUE(matches(r.TotalPropertyTax, r.YearPropertyTax));
    EXPECT_TRUE(matches(r.TotalReplacementCost, r.YearReplacementCost));
    EXPECT_TRUE(matches(r.TotalLoanPrincipal, r.YearLoanPrincipal));
    EXPECT_TRUE(matches(r.TotalRemainingValue, r.YearRemainingValue));
    // Sums over the planning/construction years. Without such a period the loop does not run and
    // they stay 0, so the checks below need no separate case.
    double pcEquity = 0, pcFinancing = 0, pcAfterTax = 0, pcMagnitude = 0;
    for (int t = 1; t <= pc; ++t) {
      pcEquity += r.PCYearPayments(Pyp::Equity, t);
      pcFinancing += p.TempFinancing(t, Tf::FeePlusInterest);
      pcAfterTax += r.PCCashFlowAfterTax(t);
      pcMagnitude += std::fabs(r.PCYearPayments(Pyp::Equity, t)) +
                     std::fabs(p.TempFinancing(t, Tf::FeePlusInterest));
    }
    EXPECT_TRUE(matches(r.TotalCapitalNet, r.YearCapitalNet, pcEquity, pcMagnitude));
    EXPECT_TRUE(matches(r.TotalFinancingCost, r.YearInterest, pcFinancing, pcMagnitude));
    EXPECT_TRUE(SumNear(r.TotalInitialCash, pcEquity + r.LccTable[lcc::ServiceDateCash],
                        pcMagnitude + std::fabs(r.LccTable[lcc::ServiceDateCash])));
    // Widening the first operand makes the whole chain add in double; three singles would
    // otherwise be rounded at each step.
    EXPECT_TRUE(
        SumNear(r.TotalCashFlow,
                static_cast<double>(r.TotalCapitalNet) + r.TotalOperating + r.TotalFinancingCost,
                std::fabs(r.TotalCapitalNet) + std::fabs(r.TotalOperating) +
                    std::fabs(r.TotalFinancingCost)));
    EXPECT_TRUE(matches(r.TotalAfterTax, r.AfterTaxCashFlow, pcAfterTax, pcMagnitude));
    // Each year's parts add up to its cash flow.
    for (int v = 1; v <= sy; ++v) {
      const double parts =
          static_cast<double>(r.YearCapitalNet(v)) + r.YearOperatingTotal(v) + r.YearInterest(v);
      EXPECT_TRUE(SumNear(r.BeforeTaxCashFlow(v), parts,
                          std::fabs(r.YearCapitalNet(v)) + std::fabs(r.YearOperatingTotal(v)) +
                              std::fabs(r.YearInterest(v))))
          << v;
    }
    // The net cash flows the LCC output file carries add up to the totals.
    double net = 0, netMagnitude = 0;
    // There is one entry more than there are planning/construction years. With `pc` = 0 entry 1 is
    // still read: it holds the cash at the service date, which the net cash flow of service year 1
    // leaves out.
    for (int t = 1; t <= pc + 1; ++t) {
      net += r.PCNetCashFlow(t);
      netMagnitude += std::fabs(r.PCNetCashFlow(t));
    }
    for (int v = 1; v <= sy; ++v) {
      net += r.ServiceNetCashFlow(v);
      netMagnitude += std::fabs(r.ServiceNetCashFlow(v));
    }
    const bool taxed = HasTaxes(p.AnalysisType);
    EXPECT_TRUE(SumNear(net, taxed ? r.TotalAfterTax : r.TotalCashFlow, netMagnitude));
  }
}

TEST(Invariants, PerItemPresentValuesAddUpToTheirCellsAndTheShiftIsAppliedOnce) {
  for (uint64_t seed = 1; seed <= kProjects; ++seed) {
    Project p = RandomProject(seed, Options(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    LccResults r = ComputeWithFiles(p);
    const auto& t = r.LccTable;
    double remaining = 0, replRemaining = 0, omr = 0, nonAnnual = 0, repl = 0, property = 0,
           energy = 0;
    // Only the records in use are added, from the first to the last the project reports.
    for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
      remaining += p.ComponentData(c, Cd::RemainingValuePV);
      property += p.ComponentData(c, Cd::PropertyTaxPV);
      omr += p.OMRData(c, Omr::AnnualPV);
      nonAnnual += p.OMRData(c, Omr::NonAnnualPV);
      // Takes the totals entry of each record; adding the entries of the single replacements to it
      // would count them twice.
      repl += p.ReplacementData(c, Rd::Totals, Rd::TotalPV);
      replRemaining += p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV);
    }
    for (int e = 1; e <= p.NumEnergyUses; ++e) energy += p.EnergyData(e, Ed::PresentValue);
    // The tolerance is wider than Near's default because each present value added here was already
    // rounded to a single.
    EXPECT_TRUE(Near(t[lcc::InitialRemainingValue], remaining, 1e-5));
    EXPECT_TRUE(Near(t[lcc::ReplacementRemainingValue], replRemaining, 1e-5));
    EXPECT_TRUE(Near(t[lcc::AnnualOMRPV], omr, 1e-5));
    EXPECT_TRUE(Near(t[lcc::NonAnnualOMRPV], nonAnnual, 1e-5));
    EXPECT_TRUE(Near(t[lcc::ReplacementPV], repl, 1e-5));
    EXPECT_TRUE(Near(t[lcc::EnergyPV], energy, 1e-5));
    if (HasTaxes(p.AnalysisType)) {
      EXPECT_TRUE(Near(t[lcc::PropertyTaxes], property, 1e-5));
    }
    // The cash and fees at the service date were the undiscounted amounts
    // before the shift: exactly equal without a planning/construction period.
    if (p.PCPeriodYears == 0) {
      EXPECT_EQ(t[lcc::ServiceDateCashPV], t[lcc::ServiceDateCash]);
      EXPECT_EQ(t[lcc::LoanFeesPV], t[lcc::LoanFees]);
      EXPECT_EQ(r.PCNetCashFlow.Hi(0), 1);
      EXPECT_EQ(r.TotalInitialCash, t[lcc::ServiceDateCash]);
    } else {
      // At 5% over 2 years the factor is 1.1025, so 11,025 at the service date is 10,000 at the
      // base date. Multiplying back gives 11,025 only if the shift was applied once: left out, it
      // would give about 12,155, and applied twice, 10,000.
      const double shift = std::pow(1.0 + p.DiscountRate, p.PCPeriodYears);
      EXPECT_TRUE(Near(t[lcc::ServiceDateCashPV] * shift, t[lcc::ServiceDateCash]));
      EXPECT_TRUE(Near(t[lcc::LoanFeesPV] * shift, t[lcc::LoanFees]));
    }
  }
}

TEST(Invariants, TypesWithoutTaxesHaveNoTaxResults) {
  for (uint64_t seed = 1; seed <= kProjects; ++seed) {
    RandomProjectOptions o = Options(seed);
    // Cycles through types 3 to 7: seed 1 gives 4, seed 4 gives 7, seed 5 gives 3.
    o.analysisType = 3 + static_cast<int>(seed % 5);
    Project p = RandomProject(seed, o);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << p.AnalysisType);
    LccResults r = ComputeWithFiles(p);
    const auto& t = r.LccTable;
    EXPECT_EQ(t[lcc::TotalLcc], t[lcc::TotalLccBeforeTax]);
    // These must be exactly 0, not just small, since no tax step should have touched them. EXPECT
    // lets one run list every cell that is wrong, by row and column.
    for (LccCell c :
         {lcc::DepreciationPV, lcc::ReplacementDepreciationPV, lcc::TaxCreditPV,
          lcc::ReplacementTaxCreditPV, lcc::RemainingValueGainTaxPV, lcc::ResaleGainTaxPV,
          lcc::PropertyTaxPV, lcc::ReplacementPropertyTaxPV, lcc::GainTax, lcc::Deductions,
          lcc::ConstructionInterestSaving, lcc::DeductibleOperating, lcc::TaxSavings,
          lcc::FeeDeductions, lcc::FeeRestDeduction, lcc::ConstructionFinancingDeductible})
      EXPECT_EQ(t[c], 0) << c.row << "," << c.column;
    EXPECT_EQ(r.TotalAfterTax, 0);
    for (int v = 1; v <= p.ServiceYears; ++v) {
      EXPECT_EQ(r.AfterTaxCashFlow(v), 0);
      EXPECT_EQ(r.YearPropertyTax(v), 0);
      // Year 1 leaves out the cash paid at the service date: a flow of 5,000 with 3,000 of such
      // cash gives 2,000. The tolerance of 1e-7 has room for little more than one rounding to a
      // single.
      EXPECT_TRUE(Near(
          r.ServiceNetCashFlow(v),
          static_cast<double>(r.BeforeTaxCashFlow(v)) - (v == 1 ? t[lcc::ServiceDateCash] : 0.0f),
          1e-7));
    }
  }
}

}  // namespace
}  // namespace vexo
