#include "variation/varied_alternative.h"

#include "base/run_error.h"
#include "compute/compute_lcc.h"

namespace vexo {

AlternativeCosts CostsOf(const LccResults& r) {
  const LccResultTable& t = r.LccTable;
  AlternativeCosts c;
  c.TotalLcc = t[lcc::TotalLcc];
  c.InitialCost = t[lcc::InitialCost];
  c.Financing = t[lcc::FinancingCosts];
  c.OMR = t[lcc::OMR];
  c.Energy = t[lcc::EnergyPV];
  c.Replacements = t[lcc::ReplacementPV];
  c.RemainingValue = t[lcc::RemainingValue];
  c.PropertyTaxes = t[lcc::PropertyTaxes];
  c.TaxAdjustments = ToSingle(static_cast<double>(t[lcc::ConstructionInterestSaving]) -
                              t[lcc::GainTax] + t[lcc::TaxSavings]);
  return c;
}

std::string ComputeVaried(const Project& loaded, std::span<const QuantityValue> values,
                          SweepRateFiles& rates, Project& work, LccResults& results,
                          int* engineRuns) {
  work = loaded;
  double priceFactor = 1;
  auto apply = [&](const QuantityValue& q) {
    if (q.variable == SweepVariable::Price) priceFactor *= q.value;
    return ApplySweepValue(q.variable, q.value, work);
  };
  for (const QuantityValue& q : values)
    if (q.variable == SweepVariable::Study)
      if (std::string why = apply(q); !why.empty()) return why;
  for (const QuantityValue& q : values)
    if (q.variable != SweepVariable::Study)
      if (std::string why = apply(q); !why.empty()) return why;
  rates.SetPriceFactor(priceFactor);
  if (engineRuns) ++*engineRuns;
  try {
    ComputeLcc(work, rates, results);
  } catch (const InternalError&) {
    throw;  // VEXO is wrong, not the value: the run ends
  } catch (const RunError& e) {
    return e.Message();
  }
  return {};
}

}  // namespace vexo
