#include "common/worked_pair.h"

#include <string>

#include "common/codes.h"

namespace vexo::testing {

Project WorkedAlternative(int type, Single initial, Single mbtu, Single remaining) {
  Project p;
  p.AnalysisType = TypeOfCode(type);
  p.DollarBasis = DollarBasis::Constant;
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  ClearProject(p);
  p.AlternativeName = "Worked " + std::to_string(static_cast<int>(initial));
  p.BaseDate = 2000;
  p.StudyPeriodYears = 10;
  p.DiscountRate = .03f;
  p.CostPhasing(0, 1) = 1;
  p.ComponentData(0, Cd::InitialCost) = initial;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  // Without an initial cost there is nothing to keep a share of (and 0 / 0
  // would make every total of the computation NaN).
  p.ComponentData(0, Cd::RemainingValueShare) = initial != 0 ? remaining / initial : 0;
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 4;
  p.EnergyData(1, Ed::EnergyUnitCode) = 4;
  p.EnergyData(1, Ed::AnnualConsumption) = mbtu;
  p.EnergyData(1, Ed::PricePerUnit) = 2;
  p.EnergyData(1, Ed::EscalationType) = 1;
  DerivePeriods(p);
  return p;
}

}  // namespace vexo::testing
