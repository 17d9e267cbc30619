// Loading LCC output files from memory, as the lowest-LCC comparison does
// for up to 100 alternatives, and writing one. The files are of maximum size:
// six components, nine planning/construction years, two loans, four energy
// uses and a 99-year study period.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "project/lcc_output_file.h"

namespace {

using namespace vexo;

// A maximum-size alternative; `seed` varies its values so that the 100
// files are not all the same text.
void MaximumAlternative(int seed, Project& p, LccResults& r) {
  p.AnalysisType = 2;
  p.DollarBasis = 2;
  p.MaxReplacements = MaxReplacementsFor(2);
  ClearProject(p, 9);
  p.AlternativeName = "Alternative " + std::to_string(seed) + ", maximum size";
  p.Comment = "Six components, nine construction years, two loans, four energy uses";
  p.DateSaved = "06-15-1995/12:30:00";
  p.BaseDate = 1995;
  p.PCPeriodYears = 9;
  p.StudyPeriodYears = 99;
  p.DiscountRate = .07f;
  p.TaxParams.CombinedIncomeTaxRate = .3325f;
  p.NumLoans = 2;
  p.NumComponents = 6;
  p.NumEnergyUses = 4;
  p.EnergyPriceFile = "ENCOST93";
  p.EnergyPriceTitle = "April 1993";
  p.StateCode = "MD";
  p.DOERegion = 3;
  DerivePeriods(p);
  double x = 1000 + seed;
  auto next = [&] {
    x = x * 1.618 + 0.37;
    if (x > 1e7) x /= 997;
    return static_cast<float>(x);
  };
  r.ComponentPayment.Resize(0, 6, 0, p.PCYears + 1);
  r.PCYearPayments.Resize(1, 2, 0, p.PCYears + 1);
  r.PCNetCashFlow.Resize(0, p.PCYears + 1);
  r.ServiceNetCashFlow.Resize(0, p.ServiceYears);
  for (int c = 1; c <= 6; ++c) {
    p.ComponentName(c) = "Component " + std::to_string(c);
    for (int t = 1; t <= p.PCYears + 1; ++t) {
      p.CostPhasing(c, t) = .1f;
      r.ComponentPayment(c, t) = next();
    }
    p.ComponentData(c, Cd::EscalatedInitialCost) = next();
    p.ComponentData(c, Cd::PropertyTaxPV) = next();
    p.ComponentData(c, Cd::RemainingValuePV) = next();
    p.ReplacementData(c, 0, Rd::TotalPV) = next();
    p.ReplacementData(c, 0, Rd::TotalRemainingPV) = next();
    p.OMRData(c, Omr::AnnualPV) = next();
    p.OMRData(c, Omr::NonAnnualPV) = next();
  }
  for (int t = 1; t <= p.PCYears; ++t) {
    p.TempFinancing(t, Tf::Draw) = next();
    p.TempFinancing(t, Tf::Fee) = next();
    p.TempFinancing(t, Tf::InterestPaid) = next();
    r.PCYearPayments(2, t) = next();
    r.PCNetCashFlow(t) = next();
  }
  for (int f = 1; f <= 2; ++f)
    for (int k : {Ld::Term, Ld::Rate, Ld::PaymentsPerYear, Ld::FeeRate, Ld::Kind, Ld::Amount,
                  Ld::FeeAmount})
      p.LoanData(f, k) = next();
  r.AnnualValueFactor = .0701f;
  for (int i = 1; i <= kLccRows; ++i)
    for (int j = 1; j <= kLccColumns; ++j) r.LccTable(i, j) = next();
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= Ed::kLast; ++j) p.EnergyData(k, j) = next();
  for (int v = 1; v <= p.ServiceYears; ++v) r.ServiceNetCashFlow(v) = next();
}

std::vector<std::string> HundredFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) {
    Project p;
    LccResults r;
    MaximumAlternative(i, p, r);
    files.push_back(WriteLccOutputText(p, r, "ALT" + std::to_string(i), "06-15-1995/12:31:00"));
  }
  return files;
}

void BM_Load100MaximumFiles(benchmark::State& state) {
  const std::vector<std::string> files = HundredFiles();
  size_t bytes = 0;
  for (const std::string& f : files) bytes += f.size();
  for (auto _ : state) {
    for (size_t i = 0; i < files.size(); ++i) {
      Project p;
      LccResults r;
      LccLoadResult res = LoadLccOutputText("ALT" + std::to_string(i), "", files[i],
                                            std::nullopt, p, r);
      if (!res.Loaded()) state.SkipWithError("a file did not load");
      benchmark::DoNotOptimize(r.LccTable(3, 12));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Load100MaximumFiles)->Unit(benchmark::kMillisecond);

void BM_WriteMaximumFile(benchmark::State& state) {
  Project p;
  LccResults r;
  MaximumAlternative(1, p, r);
  for (auto _ : state) {
    std::string text = WriteLccOutputText(p, r, "ALT1", "06-15-1995/12:31:00");
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WriteMaximumFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
