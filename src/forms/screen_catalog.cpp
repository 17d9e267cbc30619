#include "forms/screen_catalog.h"

namespace vexo {

std::string ProjectScreenFile(AnalysisType t) {
  if (HasTaxes(t)) return "taxproj.scr";
  return IsMilitary(t) ? "milproj.scr" : "genproj.scr";
}

std::string RecurringCostScreenFile(AnalysisType t) {
  if (HasTaxes(t)) return "TAXARC.SCR";
  return IsMilitary(t) ? "MILARC.SCR" : "genARC.SCR";
}

std::string ReplacementScreenFile(AnalysisType t) {
  if (t == AnalysisType::BusinessTax) return "TAXREP.SCR";
  return IsMilitary(t) ? "MILREP.SCR" : "GENREP.SCR";
}

int ReplacementScreenNumber(AnalysisType t) { return t == AnalysisType::BusinessTax ? 2 : 1; }

std::vector<ScreenUse> ScreensFor(AnalysisType t) {
  const bool taxes = HasTaxes(t);
  std::vector<ScreenUse> uses;
  uses.push_back({"general project data", ProjectScreenFile(t), 1, ScreenKind::GeneralData, &GeneralDataFields::kFields});
  if (taxes) uses.push_back({"tax data", ProjectScreenFile(t), 3, ScreenKind::TaxData, &TaxDataFields::kFields});
  uses.push_back({"capital cost data", ProjectScreenFile(t), 2, ScreenKind::CapitalCost, &CapitalCostFields::kFields});
  if (!IsMilitary(t)) uses.push_back({"cost phasing", "genproj.SCR", 3, ScreenKind::CostPhasing, &CostPhasingFields::kFields});
  if (t == AnalysisType::BusinessTax) {
    uses.push_back({"initial investment depreciation", "TAXREP.SCR", 1, ScreenKind::InitialDepreciation, &DepreciationFields::kFields});
  }
  uses.push_back({"annually recurring OM&R", RecurringCostScreenFile(t), 1, ScreenKind::AnnualOMR, &AnnualOMRFields::kFields});
  // 50 pairs for every type, as the record and the input data file hold.
  uses.push_back({"non-annually recurring OM&R", RecurringCostScreenFile(t), 2, ScreenKind::NonAnnualOMR, &NonAnnualOMRFields::kFields});
  uses.push_back({"replacements", ReplacementScreenFile(t), ReplacementScreenNumber(t), ScreenKind::Replacements, &ReplacementFields::kFields});
  if (t == AnalysisType::BusinessTax)
    uses.push_back({"replacement depreciation", "TAXREP.SCR", 1, ScreenKind::ReplacementDepreciation, &DepreciationFields::kFields});
  uses.push_back({"energy uses", "ENERGY.SCR", 1, ScreenKind::EnergyUses, &EnergyUseFields::kFields});
  uses.push_back({"monthly electricity use", "ENERGY.SCR", 2, ScreenKind::TaxData, &MonthlyUseFields::kFields});
  uses.push_back({"monthly electricity use and demand", "ENERGY.SCR", 3, ScreenKind::TaxData, &MonthlyUseAndDemandFields::kFields});
  uses.push_back({"user's escalation rates", "ENESC.SCR", 1, ScreenKind::UserEscalation, &ScheduleFields::kFields});
  uses.push_back({"user-modified DOE rates", "ENESC.SCR", 1, ScreenKind::ModifiedDoeEscalation, &ScheduleFields::kFields});
  uses.push_back({"usage indexes", "ENESC.SCR", 1, ScreenKind::UsageIndexes, &UsageIndexFields::kFields});
  if (CodeOf(t) <= 3) {
    uses.push_back({"temporary financing", "mort.scr", 1, ScreenKind::Financing, &TemporaryFinancingFields::kFields});
    uses.push_back({"loans", "mort.scr", 2, ScreenKind::Financing, &LoanFields::kFields});
  }
  return uses;
}

}  // namespace vexo
