// The cost data of one component: capital cost, cost phasing, annually
// and non-annually recurring OM&R and replacements.
#include "editor/project_steps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/project_step_support.h"
#include "forms/screen_catalog.h"
#include "forms/screen_values.h"
#include "forms/years_months.h"
#include "project/project.h"

namespace vexo {

StepResult CapitalCostStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const AnalysisType t = p.AnalysisType;
  using F = CapitalCostFields::Field;
  FormValues<CapitalCostFields> v;
  v[F::InitialCost] = PlainText(p.ComponentData(c, Cd::InitialCost));
  v[F::UsefulLife] = YearsMonthsText(p.ComponentData(c, Cd::UsefulLife), t);
  v[F::ResaleValue] = PercentText(p.ComponentData(c, Cd::RemainingValueShare), 3, 1);
  if (!FollowsFempRules(t) && p.PCPeriodYears != 0)
    v[F::PCEscalation] = PercentText(p.ComponentData(c, Cd::PCEscalationRate), 2, 1);
  if (!FollowsFempRules(t)) v[F::Escalation] = PercentText(p.ComponentData(c, Cd::CapEscalationRate), 2, 1);
  if (HasTaxes(t)) {
    v[F::TaxCredit] = PercentText(p.ComponentData(c, Cd::TaxCreditRate), 2, 1);
    v[F::AssessedShare] = PercentText(p.ComponentData(c, Cd::PropertyAssessedShare), 3, 1);
  }
  if (Business(p)) v[F::DeprMethod] = PlainText(p.ComponentData(c, Cd::DeprMethod));
  const ScreenOutcome o = run.RunScreen(ProjectScreenFile(t), 2, ScreenKind::CapitalCost, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.ComponentData(c, Cd::InitialCost) = EntryValue(v[F::InitialCost]);
  p.ComponentData(c, Cd::UsefulLife) = EntryYears(v[F::UsefulLife]);
  p.ComponentData(c, Cd::RemainingValueShare) = EntryFraction(v[F::ResaleValue]);
  p.ComponentData(c, Cd::PCEscalationRate) = EntryFraction(v[F::PCEscalation]);
  p.ComponentData(c, Cd::CapEscalationRate) = EntryFraction(v[F::Escalation]);
  p.ComponentData(c, Cd::TaxCreditRate) = EntryFraction(v[F::TaxCredit]);
  p.ComponentData(c, Cd::PropertyAssessedShare) = EntryFraction(v[F::AssessedShare]);
  p.SetComponentDeprMethod(c, DeprMethodOf(EntryValue(v[F::DeprMethod])));
  return ResultOf(o);
}

void PhaseAtMidpoint(Project& p, int component) {
  for (int t = p.CostPhasing.Lo(1); t <= p.CostPhasing.Hi(1); ++t) p.CostPhasing(component, t) = 0;
  const long months =
      std::lround((static_cast<double>(p.MilconMidpointDate) - p.BaseDate) * 12);
  const int year = std::clamp(static_cast<int>(months / 12) + 1, 1, p.PCYears + 1);
  p.CostPhasing(component, year) = 1;
}

StepResult CostPhasingStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  if (p.PCPeriodYears == 0) {
    for (int t = p.CostPhasing.Lo(1); t <= p.CostPhasing.Hi(1); ++t) p.CostPhasing(c, t) = 0;
    p.CostPhasing(c, 1) = 1;
    return StepResult::Next;
  }
  if (IsMilitary(p.AnalysisType)) {
    PhaseAtMidpoint(p, c);
    return StepResult::Next;
  }
  const int rows = p.PCYears + 1;
  FormValues<CostPhasingFields> v(rows);
  for (int t = 1; t <= rows; ++t) v.Row(t) = PercentText(p.CostPhasing(c, t), 3, 2);
  const ScreenOutcome o = run.RunScreen("genproj.SCR", 3, ScreenKind::CostPhasing, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  for (int t = 1; t <= rows; ++t) p.CostPhasing(c, t) = EntryFraction(v.Row(t));
  return ResultOf(o);
}

StepResult AnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  using F = AnnualOMRFields::Field;
  FormValues<AnnualOMRFields> v;
  v[F::Cost] = PlainText(p.OMRData(c, Omr::AnnualOMRCost));
  v[F::Increase] = PercentText(p.OMRData(c, Omr::OMREscalationRate), 2, 2);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 1, ScreenKind::AnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.OMRData(c, Omr::AnnualOMRCost) = EntryValue(v[F::Cost]);
  p.OMRData(c, Omr::OMREscalationRate) = EntryFraction(v[F::Increase]);
  return ResultOf(o);
}

StepResult NonAnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const int count = std::clamp(Cint(p.OMRData(c, Omr::NumNonAnnual)), 0, kMaxNonAnnual);
  using E = NonAnnualOMRFields::Entry;
  FormValues<NonAnnualOMRFields> v;
  static_assert(kMaxNonAnnual == 50, "the screen holds 50 pairs");
  for (int i = 1; i <= count; ++i) {
    v.At(i, E::Years) = YearsMonthsText(p.NonAnnualYear(c, i), p.AnalysisType);
    v.At(i, E::Cost) = PlainText(p.NonAnnualCost(c, i));
  }
  if (count == 0) v.At(1, E::Cost) = Placeholder(6);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 2, ScreenKind::NonAnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= kMaxNonAnnual; ++i) {
    const Single year = EntryYears(v.At(i, E::Years));
    if (year == 0) break;
    ++n;
    p.NonAnnualYear(c, n) = year;
    p.NonAnnualCost(c, n) = EntryValue(v.At(i, E::Cost));
  }
  for (int i = n + 1; i <= kMaxNonAnnual; ++i) p.NonAnnualYear(c, i) = p.NonAnnualCost(c, i) = 0;
  p.OMRData(c, Omr::NumNonAnnual) = static_cast<Single>(n);
  return ResultOf(o);
}

StepResult ReplacementsStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const AnalysisType t = p.AnalysisType;
  const int count = std::clamp(Cint(p.ComponentData(c, Cd::NumReplacements)), 0, p.MaxReplacements);
  using E = ReplacementFields::Entry;
  FormValues<ReplacementFields> v;
  for (int i = 1; i <= count; ++i) {
    v.At(i, E::Years) = YearsMonthsText(p.ReplacementData(c, i, Rd::Time), t);
    v.At(i, E::Cost) = PlainText(p.ReplacementData(c, i, Rd::Cost));
    v.At(i, E::Life) = YearsMonthsText(p.ReplacementData(c, i, Rd::Life), t);
    v.At(i, E::RemainingValue) = PercentText(p.ReplacementData(c, i, Rd::RemainingValueShare), 3, 1);
    if (HasTaxes(t)) v.At(i, E::AssessedShare) = PercentText(p.ReplacementData(c, i, Rd::PropertyAssessedShare), 3, 1);
    if (Business(p)) v.At(i, E::DeprMethod) = PlainText(p.ReplacementData(c, i, Rd::DeprMethod));
  }
  if (count == 0) {
    const std::pair<E, int> cells[] = {{E::Years, 2},          {E::Cost, 7},          {E::Life, 2},
                                       {E::RemainingValue, 5}, {E::AssessedShare, 4}, {E::DeprMethod, 1}};
    for (const auto& [field, width] : cells) v.At(1, field) = Placeholder(width);
    if (!HasTaxes(t)) v.At(1, E::AssessedShare).clear();
    if (!Business(p)) v.At(1, E::DeprMethod).clear();
  }
  const ScreenOutcome o = run.RunScreen(ReplacementScreenFile(t), ReplacementScreenNumber(t), ScreenKind::Replacements, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= p.MaxReplacements; ++i) {
    if (IsEmptyEntry(v.At(i, E::Years))) continue;
    ++n;
    if (n != i) {  // a replacement's depreciation data move with it
      for (int k = 1; k <= Rdd::kLast; ++k) p.ReplDeprData(c, n, k) = p.ReplDeprData(c, i, k);
      p.ReplDeprFile(c, n) = p.ReplDeprFile(c, i);
      for (int j = p.ReplDeprFactors.Lo(2); j <= p.ReplDeprFactors.Hi(2); ++j)
        p.ReplDeprFactors(c, n, j) = p.ReplDeprFactors(c, i, j);
    }
    p.ReplacementData(c, n, Rd::Time) = EntryYears(v.At(i, E::Years));
    p.ReplacementData(c, n, Rd::Cost) = EntryValue(v.At(i, E::Cost));
    p.ReplacementData(c, n, Rd::Life) = EntryYears(v.At(i, E::Life));
    p.ReplacementData(c, n, Rd::RemainingValueShare) = EntryFraction(v.At(i, E::RemainingValue));
    p.ReplacementData(c, n, Rd::PropertyAssessedShare) = HasTaxes(t) ? EntryFraction(v.At(i, E::AssessedShare)) : 0;
    p.SetReplacementDeprMethod(c, n, Business(p) ? DeprMethodOf(EntryValue(v.At(i, E::DeprMethod))) : DeprMethod::None);
  }
  p.ComponentData(c, Cd::NumReplacements) = static_cast<Single>(n);
  return ResultOf(o);
}

}  // namespace vexo
