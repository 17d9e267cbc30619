// Energy costs through the whole computation: calendar-year price
// escalation with base dates in January and July, the usage index, the
// mid-year placement, and electricity priced by block and demand rate files.
#include "compute/energy_costs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/run_error.h"
#include "common/memory_rate_files.h"
#include "lcc_test_support.h"
#include "rate_file_fixtures.h"

namespace vexo {
namespace {

using test::Compute;
using test::MakeProject;
using test::Near;
using test::S;

// The price index by calendar year w = 1, 2, ... (w = 1: the base year):
// each year's level is the last one times 1 + its rate, stored as a single.
std::vector<double> PriceIndex(const std::vector<std::pair<int, double>>& pairs, int years) {
  std::vector<double> index(static_cast<size_t>(years) + 2, 0.0);
  float level = 1;
  index[1] = 1;
  size_t w = 2;
  for (const auto& [count, rate] : pairs)
    for (int n = 0; n < count && w < index.size(); ++n, ++w)
      index[w] = level = static_cast<float>(level * (1 + S(rate)));
  for (; w < index.size(); ++w) index[w] = level;
  return index;
}

// One energy use of 1,000 units at 2.00 (2,000 a year) with its schedules.
Project WithEnergy(int type, double study, double pc, double baseDate,
                   const std::vector<std::pair<int, double>>& escalation,
                   const std::vector<std::pair<int, double>>& usage = {}) {
  Project p = MakeProject(type, study, pc, 0.05, baseDate);
  if (pc != 0) {
    p.CostPhasing(0, 1) = 0;
    p.CostPhasing(0, p.PCYears + 1) = 1;
  }
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 3;
  p.EnergyData(1, Ed::AnnualConsumption) = 1000;
  p.EnergyData(1, Ed::PricePerUnit) = 2;
  p.EnergyData(1, Ed::NumEscalationPairs) = static_cast<float>(escalation.size());
  for (size_t j = 0; j < escalation.size(); ++j) {
    p.EscalationYear(1, static_cast<int>(j + 1)) = escalation[j].first;
    p.EscalationRate(1, static_cast<int>(j + 1)) = static_cast<float>(escalation[j].second);
  }
  p.EnergyData(1, Ed::NumUsagePairs) = static_cast<float>(usage.size());
  for (size_t j = 0; j < usage.size(); ++j) {
    p.UsageIndexYear(1, static_cast<int>(j + 1)) = usage[j].first;
    p.UsageIndex(1, static_cast<int>(j + 1)) = static_cast<float>(usage[j].second);
  }
  return p;
}

const std::vector<std::pair<int, double>> kSchedule = {{5, 0.03}, {10, 0.05}};  // then 0

TEST(Energy, BaseDateInJanuary) {
  // January: the base date is the start of the base year, B = 1; the payment
  // of service year v is at the start of calendar year v + 1 of the index.
  Project p = WithEnergy(3, 20, 0, 2000.0, kSchedule);
  LccResults r = Compute(p);
  const auto index = PriceIndex(kSchedule, 25);
  const double d = 1 + S(0.05);
  double pv = 0;
  for (int v = 1; v <= 20; ++v) {
    pv += 2000 * index[static_cast<size_t>(v) + 1] / std::pow(d, v);
    EXPECT_TRUE(Near(r.YearEnergyCost(v), 2000 * index[static_cast<size_t>(v) + 1])) << v;
  }
  EXPECT_TRUE(Near(p.EnergyData(1, Ed::PresentValue), pv));
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], pv));
}

TEST(Energy, BaseDateInJuly) {
  // July: half the base year has passed, B = PriceIndex(2)^.5; the payment
  // of year v lies half-way through calendar year v + 1 and is priced between
  // the levels at the starts of years v + 1 and v + 2. Year 20 of a 20-year
  // study lies half-way through calendar year 21.
  Project p = WithEnergy(3, 20, 0, 2000.5, kSchedule);
  LccResults r = Compute(p);
  const auto index = PriceIndex(kSchedule, 25);
  const double d = 1 + S(0.05), b = std::sqrt(index[2]);
  double pv = 0;
  for (int v = 1; v <= 20; ++v) {
    const auto w = static_cast<size_t>(v) + 1;
    const double x = std::sqrt(index[w] * index[w + 1]) / b;
    pv += 2000 * x / std::pow(d, v);
    EXPECT_TRUE(Near(r.YearEnergyCost(v), 2000 * x)) << v;
  }
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], pv));
}

TEST(Energy, ServiceDateAfterAPlanningPeriodAndAPartialYear) {
  // Base date March 2000 (2000 + 2/12), 1 year 7 months of planning/
  // construction: the service date is October 2001, 19 months after the
  // start of the base year's March, i.e. 1 + 9/12 years after the start of
  // the base year. Service period 10.5 years: the half year is paid at
  // 10.5 years after the service date. The present value is referred to the
  // base date.
  const double pc = 1 + 7 / 12.0;
  Project p = WithEnergy(3, 10.5 + pc, pc, 2000 + 2 / 12.0, kSchedule);
  EXPECT_NEAR(ServiceDateOffset(p), 1 + 9 / 12.0, 1e-12);
  LccResults r = Compute(p);
  const auto index = PriceIndex(kSchedule, 20);
  const double d = 1 + S(0.05);
  auto level = [&](double position) {  // position: years from the start of the base year
    const double whole = std::floor(position), phi = position - whole;
    const auto w = static_cast<size_t>(whole) + 1;
    return index[w] * std::pow(index[w + 1] / index[w], phi);
  };
  const double b = std::pow(index[2], 2 / 12.0);
  const double start = 1 + 9 / 12.0;
  double pv = 0;
  for (int v = 1; v <= 10; ++v) pv += level(start + v) / b / std::pow(d, v);
  pv += 0.5 * level(start + 10.5) / b / std::pow(d, 10.5);
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], 2000 * pv / std::pow(d, S(pc))));
  EXPECT_TRUE(Near(p.EnergyData(1, Ed::PresentValue), 2000 * pv / std::pow(d, S(pc))));
  EXPECT_TRUE(Near(r.YearEnergyCost(11), 2000 * 0.5 * level(start + 10.5) / b));
}

TEST(Energy, MidYearPayments) {
  // Types 6 and 7: year v is paid at v - .5 and discounted over v - .5; a
  // partial last year of .75 at 10.5.
  Project p = WithEnergy(6, 10.75, 0, 2000.0, kSchedule);
  LccResults r = Compute(p);
  const auto index = PriceIndex(kSchedule, 15);
  const double d = 1 + S(0.05);
  auto level = [&](double position) {
    const double whole = std::floor(position), phi = position - whole;
    const auto w = static_cast<size_t>(whole) + 1;
    return index[w] * std::pow(index[w + 1] / index[w], phi);
  };
  double pv = 0;
  for (int v = 1; v <= 10; ++v) pv += level(v - 0.5) / std::pow(d, v - 0.5);
  pv += 0.75 * level(10.5) / std::pow(d, 10.5);
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], 2000 * pv));
  EXPECT_TRUE(Near(r.YearEnergyCost(1), 2000 * level(0.5)));
}

TEST(Energy, UsesOfOneScheduleAndOfAnotherEachPricedByTheirOwn) {
  // Uses 1 and 2 escalate alike, use 3 by its own pairs (and use 4 like use
  // 1 again): each use's present value is that of its own index, in January
  // as above, whatever the use before it.
  Project p = WithEnergy(3, 20, 0, 2000.0, kSchedule);
  const std::vector<std::pair<int, double>> other = {{3, 0.10}, {4, -0.02}};
  p.NumEnergyUses = 4;
  for (int e = 2; e <= 4; ++e) {
    const auto& pairs = e == 3 ? other : kSchedule;
    for (int k : {Ed::EnergyTypeCode, Ed::AnnualConsumption, Ed::PricePerUnit})
      p.EnergyData(e, k) = p.EnergyData(1, k);
    p.EnergyData(e, Ed::NumEscalationPairs) = static_cast<float>(pairs.size());
    for (size_t j = 0; j < pairs.size(); ++j) {
      p.EscalationYear(e, static_cast<int>(j + 1)) = pairs[j].first;
      p.EscalationRate(e, static_cast<int>(j + 1)) = static_cast<float>(pairs[j].second);
    }
  }
  Compute(p);
  const double d = 1 + S(0.05);
  for (int e = 1; e <= 4; ++e) {
    const auto index = PriceIndex(e == 3 ? other : kSchedule, 25);
    double pv = 0;
    for (int v = 1; v <= 20; ++v) pv += 2000 * index[static_cast<size_t>(v) + 1] / std::pow(d, v);
    EXPECT_TRUE(Near(p.EnergyData(e, Ed::PresentValue), pv)) << e;
  }
}

TEST(Energy, WithoutEscalationTheFactorIsThePlainSeriesFactor) {
  // No pairs: every price stays at its base-date level, and the factor is
  // that of an annuity with no escalation, here 1/1.05 + .. + 1/1.05^12.
  Project p = WithEnergy(3, 12, 0, 2000.5, {});
  LccResults r = Compute(p);
  const double d = S(0.05);
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], 2000 * (1 - std::pow(1 + d, -12)) / d));
}

TEST(Energy, AUsageScheduleShorterThanTheServicePeriod) {
  // Usage 1.0 for 10 years and .5 for 5: years 11-15 use half, years 16-20
  // nothing at all.
  Project p = WithEnergy(3, 20, 0, 2000.0, {}, {{10, 1.0}, {5, 0.5}});
  LccResults r = Compute(p);
  for (int v = 1; v <= 10; ++v) EXPECT_TRUE(Near(r.YearEnergyCost(v), 2000)) << v;
  for (int v = 11; v <= 15; ++v) EXPECT_TRUE(Near(r.YearEnergyCost(v), 1000)) << v;
  for (int v = 16; v <= 20; ++v) EXPECT_EQ(r.YearEnergyCost(v), 0) << v;
  const double d = 1 + S(0.05);
  double pv = 0;
  for (int v = 1; v <= 15; ++v) pv += (v <= 10 ? 2000 : 1000) / std::pow(d, v);
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], pv));
  EXPECT_TRUE(Near(r.TotalEnergy, 10 * 2000 + 5 * 1000));
}

TEST(Energy, OtherEnergyTypesAndAnElectricityUseWithoutRateFiles) {
  // Consumption x price + the demand charge, for every type, electricity
  // included when no rate file is named (none is read: the source is empty).
  Project p = WithEnergy(3, 10, 0, 2000.0, {});
  p.NumEnergyUses = 2;
  p.EnergyData(1, Ed::DemandCharge) = 500;
  p.EnergyData(2, Ed::EnergyTypeCode) = 1;
  p.EnergyData(2, Ed::AnnualConsumption) = 20000;
  p.EnergyData(2, Ed::PricePerUnit) = 0.1f;
  p.EnergyData(2, Ed::DemandCharge) = 300;
  LccResults r = Compute(p);
  const double d = S(0.05), f = (1 - std::pow(1 + d, -10)) / d;
  EXPECT_TRUE(Near(p.EnergyData(1, Ed::PresentValue), 2500 * f));
  EXPECT_TRUE(Near(p.EnergyData(2, Ed::PresentValue), (20000 * S(0.1) + 300) * f));
  EXPECT_TRUE(Near(r.YearEnergyCost(4), 2500 + 20000 * S(0.1) + 300));
}

TEST(Energy, ElectricityPricedByBlockAndDemandRateFiles) {
  // The block-rate worked example (base 5,000 kWh, project 1,000 kWh a
  // month, 60.00 a month) and a demand file without ratchet charging 100 kW
  // in the second block, 400 a month: 720 + 4,800 a year. The record then
  // shows 12,000 kWh at .06 and a demand charge of 4,800.
  using namespace test;
  const BlockScheduleText twoStep{10, {{{4000, 0.08}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0.06};
  const DemandScheduleText demand{{{{200, 5}, {300, 4}, {0, 0}, {0, 0}, {0, 0}}}, 3};
  MemoryRateFiles files;
  files.Add("GSLARGE.BLK", BlockFileText(Every(1), Every(5000.0), {twoStep}));
  files.Add("SEASONAL.DMD", DemandFileText(0, Every(1), Every(300.0), {demand}));
  Project p = WithEnergy(3, 10, 0, 2000.0, {});
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  p.EnergyData(1, Ed::DemandCharge) = 999;  // replaced by the file's
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "seasonal.dmd";
  for (int m = 1; m <= 12; ++m) {
    p.MonthlyUse(m) = 1000;
    p.MonthlyDemand(m) = 100;
  }
  LccResults r = Compute(p, files);
  EXPECT_EQ(p.EnergyData(1, Ed::AnnualConsumption), 12000);
  EXPECT_TRUE(Near(p.EnergyData(1, Ed::PricePerUnit), 0.06, 1e-6));
  EXPECT_TRUE(Near(p.EnergyData(1, Ed::DemandCharge), 4800));
  const double d = S(0.05), f = (1 - std::pow(1 + d, -10)) / d;
  EXPECT_TRUE(Near(r.LccTable[lcc::EnergyPV], (720 + 4800) * f));
  EXPECT_TRUE(Near(r.YearEnergyCost(1), 720 + 4800));
}

TEST(Energy, RateFilesAreReadOnlyForElectricityAndTheirFailuresNameThem) {
  Project p = WithEnergy(3, 10, 0, 2000.0, {});
  p.BlockRateFile = "MISSING.BLK";
  EXPECT_NO_THROW(Compute(p));  // gas: the file is not needed
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  try {
    Compute(p);
    FAIL() << "computed";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "MISSING.BLK");
  }
  MemoryRateFiles files;
  files.Add("MISSING.BLK", "\"title\"\r\n\"date\"\r\n1,1,1\r\n");
  try {
    Compute(p, files);
    FAIL() << "computed";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "MISSING.BLK");
  }
}

}  // namespace
}  // namespace vexo
