// One LCC computation of a maximum-size alternative: a 99-year study with a
// 2.5-year planning/construction period, 6 components with 8 replacements
// and 50 non-annual costs each, depreciation by factor tables, 4 electricity
// uses priced month by month from block and demand rate files with 60
// escalation and usage pairs, two loans at 12 payments a year running to the
// end of the study, and a temporary loan with monthly interest. The rate
// files are read in every computation, as the program does (and parsed
// again only when their text changed).
//
// And a fingerprint of everything the engine computes over 20,000 generated
// alternatives, shown as the benchmark's label: a change meant to make the
// engine faster must leave it exactly as it was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/random_project.h"
#include "compute/compute_lcc.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {
namespace {

std::string BlockFile() {
  std::string t = "\"Large general service\"\r\n\"June 1993\"\r\n1,1,1,1,2,2,2,2,2,1,1,1\r\n";
  t += "80000,75000,70000,60000,0,90000,120000,125000,95000,0,70000,80000\r\n2\r\n";
  for (int s = 1; s <= 2; ++s) {
    t += std::to_string(s) + "\r\n0,8.5\r\n1000,.095\r\n4000,.08\r\n20000,.07\r\n100000,.0625\r\n";
    t += "250000,.06\r\n0,.055\r\n";
  }
  return t;
}

std::string DemandFile() {
  std::string t = "\"Demand\"\r\n\"June 1993\"\r\n1,0\r\n1,1,1,1,2,2,2,2,2,1,1,1\r\n";
  t += "400,380,350,300,320,500,650,700,520,300,350,390\r\n2\r\n";
  for (int s = 1; s <= 2; ++s)
    t += std::to_string(s) +
         ",0,0,0,0\r\n50,0\r\n450,9.5\r\n1500,8.25\r\n3000,7.5\r\n5000,7\r\n0,6.5\r\n";
  return t;
}

Project MaximumAlternative() {
  Project p;
  p.AnalysisType = AnalysisType::BusinessTax;
  p.DollarBasis = DollarBasis::Current;
  p.MaxReplacements = kMaxReplacementsDefault;  // beyond the tax types' 4, for the load
  ClearProject(p, 10);
  p.BaseDate = 1993.5f;
  p.StudyPeriodYears = 99;
  p.PCPeriodYears = 2.5f;
  p.DiscountRate = 0.07f;
  p.TaxParams.FederalIncomeTaxRate = 0.34f;
  p.TaxParams.StateIncomeTaxRate = 0.06f;
  p.TaxParams.CombinedIncomeTaxRate = CombinedRate(0.34f, 0.06f);
  p.TaxParams.PropertyTaxRate = 0.012f;
  p.TaxParams.CapitalGainsTaxableShare = 0.4f;
  p.TaxParams.GainTaxTreatment = 3;
  p.TaxParams.CreditBasisReduction = 0.5f;
  DerivePeriods(p);

  p.NumComponents = kMaxComponents;
  for (int c = 1; c <= kMaxComponents; ++c) {
    p.ComponentName(c) = "Component " + std::to_string(c);
    p.ComponentData(c, Cd::InitialCost) = 250000.0f * c;
    p.CostPhasing(c, 1) = 0.3f;
    p.CostPhasing(c, 2) = 0.3f;
    p.CostPhasing(c, 3) = 0.2f;
    p.CostPhasing(c, 4) = 0.2f;
    p.ComponentData(c, Cd::PCEscalationRate) = 0.03f;
    p.ComponentData(c, Cd::CapEscalationRate) = 0.02f;
    p.ComponentData(c, Cd::PropertyAssessedShare) = 0.8f;
    p.ComponentData(c, Cd::TaxCreditRate) = 0.05f;
    p.ComponentData(c, Cd::UsefulLife) = c % 2 ? 999.0f : 40.0f;
    p.ComponentData(c, Cd::RemainingValueShare) = 0.3f;
    p.ComponentData(c, Cd::DeprMethod) = 4;
    p.ComponentData(c, Cd::DeprPeriod) = kMaxDeprFactors;
    for (int j = 1; j <= kMaxDeprFactors; ++j) p.DeprFactors(c, j) = 1.0f / kMaxDeprFactors;
    p.ComponentData(c, Cd::NumReplacements) = kMaxReplacementsDefault;
    for (int i = 1; i <= kMaxReplacementsDefault; ++i) {
      p.ReplacementData(c, i, Rd::Time) = 11.0f * i + c / 12.0f;
      p.ReplacementData(c, i, Rd::Cost) = 40000.0f * c;
      p.ReplacementData(c, i, Rd::DeprMethod) = i % 2 ? 2.0f : 4.0f;
      p.ReplacementData(c, i, Rd::Life) = 15;
      p.ReplacementData(c, i, Rd::RemainingValueShare) = 0.2f;
      p.ReplacementData(c, i, Rd::PropertyAssessedShare) = 0.8f;
      p.ReplDeprData(c, i, Rdd::Period) = i % 2 ? 39.0f : kMaxDeprFactors;
      p.ReplDeprData(c, i, Rdd::RateMultiplier) = 1.5f;
      p.ReplDeprData(c, i, Rdd::SalvageShare) = 0.1f;
      p.ReplDeprData(c, i, Rdd::FirstYearShare) = 0.05f;
      for (int j = 1; j <= kMaxDeprFactors; ++j)
        p.ReplDeprFactors(c, i, j) = 1.0f / kMaxDeprFactors;
    }
    p.OMRData(c, Omr::AnnualOMRCost) = 12000.0f * c;
    p.OMRData(c, Omr::OMREscalationRate) = 0.015f;
    p.OMRData(c, Omr::NumNonAnnual) = kMaxNonAnnual;
    for (int j = 1; j <= kMaxNonAnnual; ++j) {
      p.NonAnnualYear(c, j) = static_cast<Single>(23 * j / 12.0);  // every 1 year 11 months
      p.NonAnnualCost(c, j) = 1500.0f + 10 * j;
    }
  }

  p.TempLoanShare() = 0.7f;
  p.TempLoanRate() = 0.09f;
  p.TempLoanPaymentsPerYear() = 12;
  p.TempLoanFeeRate() = 0.01f;
  p.TempLoanInterestMode() = 2;
  p.NumLoans = kMaxLoans;
  for (int f = 1; f <= kMaxLoans; ++f) {
    p.LoanData(f, Ld::Share) = 0.4f;
    p.LoanData(f, Ld::Term) = 99;
    p.LoanData(f, Ld::Rate) = 0.08f;
    p.LoanData(f, Ld::PaymentsPerYear) = 12;
    p.LoanData(f, Ld::FeeRate) = 0.02f;
    p.LoanData(f, Ld::Kind) = static_cast<Single>(f);
  }

  p.NumEnergyUses = kMaxEnergyUses;
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "GSLARGE.DMD";
  for (int m = 1; m <= 12; ++m) {
    p.MonthlyUse(m) = 40000.0f + 1000 * m;
    p.MonthlyDemand(m) = 150.0f + 10 * m;
  }
  for (int e = 1; e <= kMaxEnergyUses; ++e) {
    p.EnergyData(e, Ed::EnergyTypeCode) = 1;
    p.EnergyData(e, Ed::EnergyUnitCode) = 1;
    p.EnergyData(e, Ed::NumEscalationPairs) = kMaxSchedulePairs;
    for (int j = 1; j <= kMaxSchedulePairs; ++j) {
      p.EscalationYear(e, j) = j < kMaxSchedulePairs ? 1 : 40;
      p.EscalationRate(e, j) = 0.001f * (j % 30) - 0.005f;
    }
    p.EnergyData(e, Ed::NumUsagePairs) = kMaxSchedulePairs;
    for (int j = 1; j <= kMaxSchedulePairs; ++j) {
      p.UsageIndexYear(e, j) = j < kMaxSchedulePairs ? 1 : 40;
      p.UsageIndex(e, j) = 0.9f + 0.005f * (j % 40);
    }
  }
  return p;
}

// Results kept from one computation to the next, as the program keeps them.
void BM_ComputeMaximumAlternative(benchmark::State& state) {
  Project p = MaximumAlternative();
  MemoryRateFiles files;
  files.Add("GSLARGE.BLK", BlockFile());
  files.Add("GSLARGE.DMD", DemandFile());
  LccResults r;
  for (auto _ : state) {
    ComputeLcc(p, files, r);
    benchmark::DoNotOptimize(r.LccTable[lcc::TotalLcc]);
  }
}
BENCHMARK(BM_ComputeMaximumAlternative);

// A fresh result record every time: every table allocated anew.
void BM_ComputeMaximumAlternativeFreshResults(benchmark::State& state) {
  Project p = MaximumAlternative();
  MemoryRateFiles files;
  files.Add("GSLARGE.BLK", BlockFile());
  files.Add("GSLARGE.DMD", DemandFile());
  for (auto _ : state) {
    LccResults r;
    ComputeLcc(p, files, r);
    benchmark::DoNotOptimize(r.LccTable[lcc::TotalLcc]);
  }
}
BENCHMARK(BM_ComputeMaximumAlternativeFreshResults);

// FNV-1a over the bit patterns of every value, so a result that moves by
// one unit in the last place changes the fingerprint.
class Fingerprint {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ULL;
  }
  void Add(const std::string& text) {
    for (char c : text) Add(c);
    Add('\0');
  }
  // Bounds first, then every element in index order.
  template <class T, int R>
  void Add(const Table<T, R>& t) {
    for (int d = 0; d < R; ++d) {
      Add(t.Lo(d));
      Add(t.Hi(d));
    }
    if constexpr (R == 1) {
      for (int i = t.Lo(0); i <= t.Hi(0); ++i) Add(t(i));
    } else if constexpr (R == 2) {
      for (int i = t.Lo(0); i <= t.Hi(0); ++i)
        for (int j = t.Lo(1); j <= t.Hi(1); ++j) Add(t(i, j));
    } else {
      for (int i = t.Lo(0); i <= t.Hi(0); ++i)
        for (int j = t.Lo(1); j <= t.Hi(1); ++j)
          for (int k = t.Lo(2); k <= t.Hi(2); ++k) Add(t(i, j, k));
    }
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ULL;
};

// Every result, and the record's tables that the engine writes into; a
// computation that fails adds its message instead (and returns false).
bool AddComputation(Fingerprint& f, Project& p, MemoryRateFiles& files) {
  LccResults r;
  try {
    ComputeLcc(p, files, r);
  } catch (const RunError& e) {
    f.Add(std::string(e.what()));
    return false;
  }
  for (int row = 1; row <= kLccRows; ++row)
    for (int column = 1; column <= kLccColumns; ++column) f.Add(r.LccTable[{row, column}]);
  for (const Single* v : LccResults::Scalars(r)) f.Add(*v);
  LccResults::ForEachArray(r, [&f](const auto& a, const LccResults::Shape&) { f.Add(a); });
  f.Add(p.ComponentData);
  f.Add(p.ReplacementData);
  f.Add(p.OMRData);
  f.Add(p.LoanData);
  f.Add(p.EnergyData);
  f.Add(p.TempFinancing);
  return true;
}

// 20,000 generated alternatives of every analysis type, one in four of
// maximum size, electricity priced through the shipped rate files.
void BM_ResultsFingerprintOf20000Alternatives(benchmark::State& state) {
  MemoryRateFiles files;
  const std::filesystem::path support = std::filesystem::path(VEXO_SOURCE_DIR) / "support";
  for (const char* name : {"GSLARGE.BLK", "SMALLCOM.BLK", "GSLARGE.DMD", "SEASONAL.DMD"})
    files.Add(name, testing::ReadHostFile(support / name));
  uint64_t value = 0;
  int failed = 0;
  for (auto _ : state) {
    Fingerprint f;
    failed = 0;
    for (uint64_t seed = 1; seed <= 20000; ++seed) {
      Project p = RandomProject(seed, {.maximumSize = seed % 4 == 0});
      if (!AddComputation(f, p, files)) ++failed;
    }
    value = f.Value();
  }
  state.counters["failed"] = failed;
  char label[32];
  std::snprintf(label, sizeof label, "fingerprint=%016llx", static_cast<unsigned long long>(value));
  state.SetLabel(label);
}
BENCHMARK(BM_ResultsFingerprintOf20000Alternatives)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vexo

BENCHMARK_MAIN();
