/*
 * Takes a maximum-size project from the shared generator, then overwrites its computed cells and
 * fills the result tables from one running number series, so neighbouring cells differ and a
 * swapped pair shows.
 */
#include "common/max_lcc_alternative.h"

#include <cmath>

#include "common/random_project.h"

namespace vexo {

void MaximumLccAlternative(uint64_t seed, int type, Project& p, LccResults& r) {
  RandomProjectOptions o;
  o.analysisType = type;
  o.maximumSize = true;
  p = RandomProject(seed, o);
  float x = 1;
  // Each value grows from the one before: 1 gives 1.38, then 1.9006. The remainder keeps it below
  // a million, and FileValue cuts it to what the file's text can hold.
  auto next = [&] { return x = FileValue(std::fmod(x * 1.37 + .01, 1e6)); };
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    p.ComponentData(c, Cd::EscalatedInitialCost) = next();
    p.ComponentData(c, Cd::PropertyTaxPV) = next();
    p.ComponentData(c, Cd::RemainingValuePV) = -next();
    p.ReplacementData(c, Rd::Totals, Rd::TotalPV) = next();
    p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV) = next();
    p.OMRData(c, Omr::AnnualPV) = next();
    p.OMRData(c, Omr::NonAnnualPV) = next();
  }
  // The result arrays take their bounds from the project, so this follows RandomProject and
  // precedes the first result cell.
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  for (int c = 0; c <= p.LastRecord(); ++c)
    for (int t = 1; t <= p.PCYears + 1; ++t) r.ComponentPayment(c, t) = next();
  for (int t = 1; t <= p.PCYears; ++t) {
    p.TempFinancing(t, Tf::Draw) = next();
    p.TempFinancing(t, Tf::Fee) = next();
    p.TempFinancing(t, Tf::InterestPaid) = next();
    r.PCYearPayments(Pyp::Equity, t) = next();
    r.PCNetCashFlow(t) = -next();
  }
  for (int f = 1; f <= p.NumLoans; ++f) {
    p.LoanData(f, Ld::Amount) = next();
    p.LoanData(f, Ld::FeeAmount) = next();
  }
  for (int k = 1; k <= p.NumEnergyUses; ++k) p.EnergyData(k, Ed::PresentValue) = next();
  r.AnnualValueFactor = .0712f;
  for (int i = 1; i <= kLccRows; ++i)
    for (int j = 1; j <= kLccColumns; ++j) r.LccTable[{i, j}] = next();
  for (int v = 1; v <= p.ServiceYears; ++v) r.ServiceNetCashFlow(v) = next();
}

}  // namespace vexo
