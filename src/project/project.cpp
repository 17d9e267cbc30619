#include "project/project.h"

#include <algorithm>
#include <cmath>

namespace vexo {

Project::Project(vexo::AnalysisType type, int tempFinancingRows)
    : AnalysisType(type), MaxReplacements(MaxReplacementsFor(type)) {
  DateYear.Resize(0, Dt::kLast);
  DateMonth.Resize(0, Dt::kLast);
  ClearProject(*this, tempFinancingRows);
}

std::optional<AnalysisType> AnalysisTypeFromCode(int code) {
  // A range test suffices as long as BusinessTax has the lowest code, MilitaryOther the highest,
  // and none between them is unused.
  if (code < CodeOf(AnalysisType::BusinessTax) || code > CodeOf(AnalysisType::MilitaryOther))
    return std::nullopt;
  return static_cast<AnalysisType>(code);
}

std::optional<DollarBasis> DollarBasisFromCode(int code) {
  if (code != CodeOf(DollarBasis::Constant) && code != CodeOf(DollarBasis::Current))
    return std::nullopt;
  return static_cast<DollarBasis>(code);
}

std::string OmbRateKindText(OmbRateKind k) {
  return k == OmbRateKind::Unset ? std::string() : std::to_string(static_cast<int>(k));
}

OmbRateKind OmbRateKindOf(std::string_view text) {
  if (text.empty()) return OmbRateKind::Unset;
  return text == "2" ? OmbRateKind::CostEffectiveness : OmbRateKind::PublicInvestment;
}

int MaxReplacementsFor(AnalysisType type) {
  return HasTaxes(type) ? kMaxReplacementsTaxTypes : kMaxReplacementsDefault;
}

Single CombinedRate(Single federal, Single state) {
  return ToSingle(static_cast<double>(federal) +
                  static_cast<double>(state) * (1.0 - static_cast<double>(federal)));
}

void ClearProject(Project& p, int tempFinancingRows) {
  p.AlternativeName.clear();
  p.Comment.clear();
  p.EnergyPriceFile.clear();
  p.EnergyPriceTitle.clear();  // the file's description goes with it
  p.NumComponents = 0;
  p.NumLoans = 0;
  p.NumEnergyUses = 0;
  p.DiscountRate = 0;
  p.GeneralInflationRate = 0;
  p.MilconMidpointDate = 0;
  p.TaxParams = TaxParams{};

  const int mc = kMaxComponents;
  const int mr = p.MaxReplacements;
  p.ComponentName.Resize(0, mc);
  p.ComponentData.Resize(0, mc, 0, Cd::kLast);
  p.CostPhasing.Resize(0, mc, 0, kMaxPhasingElements);
  p.DeprFile.Resize(0, mc);
  p.DeprFactors.Resize(0, mc, 0, kMaxDeprFactors);
  p.ReplacementData.Resize(0, mc, 0, mr, 0, Rd::kLast);
  p.ReplDeprData.Resize(0, mc, 0, mr, 0, Rdd::kLast);
  p.ReplDeprFile.Resize(0, mc, 0, mr);
  p.ReplDeprFactors.Resize(0, mc, 0, mr, 0, kMaxDeprFactors);
  p.OMRData.Resize(0, mc, 0, Omr::kLast);
  p.NonAnnualYear.Resize(0, mc, 0, kMaxNonAnnual);
  p.NonAnnualCost.Resize(0, mc, 0, kMaxNonAnnual);

  p.TempFinancing.Resize(0, std::max(1, tempFinancingRows), 0, Tf::kLast);
  p.LoanData.Resize(0, kMaxLoans, 0, Ld::kLast);

  p.EnergyData.Resize(0, kMaxEnergyUses, 0, Ed::kLast);
  p.DOERateEnergyType.Resize(0, kMaxEnergyUses);
  p.EscalationYear.Resize(0, kMaxEnergyUses, 0, kMaxSchedulePairs);
  p.EscalationRate.Resize(0, kMaxEnergyUses, 0, kMaxSchedulePairs);
  p.UsageIndexYear.Resize(0, kMaxEnergyUses, 0, kMaxSchedulePairs);
  p.UsageIndex.Resize(0, kMaxEnergyUses, 0, kMaxSchedulePairs);
  p.MonthlyUse.Resize(0, 12);
  p.MonthlyDemand.Resize(0, 12);
}

namespace {

// Year and month of a date. Counting whole months (CINT of date x 12) keeps a
// date that a single holds as 1993.99999 (December 1993 plus one month) in
// January 1994 rather than giving it a thirteenth month.
void SetDate(Project& p, int k, double date) {
  // 1993.5 gives 23922 months: year 1993, month 23922 - 23916 + 1 = 7.
  long months = std::lround(std::nearbyint(date * 12.0));
  // Rounds down for negative counts too: -1 gives year -1 and month 12.
  long year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  p.DateYear(k) = static_cast<int>(year);
  p.DateMonth(k) = static_cast<int>(months - year * 12 + 1);
}

// Year and month of the last month before an end date: an end at 2018.0
// (1 January 2018) gives December 2017; 2018.5 gives June 2018.
void SetEndDate(Project& p, int k, double end) {
  // 2018.5 gives 24222 - 1 = 24221 months, which is 5 past 2018 * 12, hence month 6.
  long months = std::lround(std::nearbyint(end * 12.0)) - 1;
  long year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  p.DateYear(k) = static_cast<int>(year);
  p.DateMonth(k) = static_cast<int>(months - year * 12 + 1);
}

}  // namespace

void DerivePeriods(Project& p) {
  const double base = p.BaseDate;
  const double pc = p.PCPeriodYears;
  const double study = p.StudyPeriodYears;
  p.PCYears = CeilYears(pc);
  p.StudyYears = CeilYears(study);
  p.ServicePeriod = ToSingle(study - pc);
  // Taken from the service period itself, not from StudyYears less PCYears: periods of 10 and 1.5
  // hand 8.5 to CeilYears.
  p.ServiceYears = CeilYears(static_cast<double>(p.ServicePeriod));
  p.ServiceDate = ToSingle(base + pc);
  p.StudyEndDate = ToSingle(base + study);
  p.PCEndDate = pc != 0 ? ToSingle(pc + base) : 0;

  if (p.DateYear.Hi() < Dt::kLast) {
    p.DateYear.Resize(0, Dt::kLast);
    p.DateMonth.Resize(0, Dt::kLast);
  } else {
    // PCEnd and MilconMidpoint are set conditionally below, so entries of an earlier derivation
    // must not linger.
    p.DateYear.Clear();
    p.DateMonth.Clear();
  }
  SetDate(p, Dt::BaseDate, base);
  SetDate(p, Dt::ServiceDate, p.ServiceDate);
  SetEndDate(p, Dt::StudyEnd, p.StudyEndDate);
  if (pc != 0) SetEndDate(p, Dt::PCEnd, p.PCEndDate);
  if (pc > 0 && IsMilitary(p.AnalysisType)) SetDate(p, Dt::MilconMidpoint, p.MilconMidpointDate);
}

}  // namespace vexo
