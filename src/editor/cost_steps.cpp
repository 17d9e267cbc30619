// The cost data of one component: capital cost, cost phasing, annually
// and non-annually recurring OM&R and replacements.
#include "editor/project_steps.h"

#include <algorithm>
#include <cmath>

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
  Values v(9);
  v[1] = PlainText(p.ComponentData(c, Cd::InitialCost));
  v[2] = YearsMonthsText(p.ComponentData(c, Cd::UsefulLife), t);
  v[3] = PercentText(p.ComponentData(c, Cd::RemainingValueShare), 3, 1);
  if (!FollowsFempRules(t) && p.PCPeriodYears != 0) v[4] = PercentText(p.ComponentData(c, Cd::PCEscalationRate), 2, 1);
  if (!FollowsFempRules(t)) v[5] = PercentText(p.ComponentData(c, Cd::CapEscalationRate), 2, 1);
  if (HasTaxes(t)) {
    v[6] = PercentText(p.ComponentData(c, Cd::TaxCreditRate), 2, 1);
    v[7] = PercentText(p.ComponentData(c, Cd::PropertyAssessedShare), 3, 1);
  }
  if (Business(p)) v[8] = PlainText(p.ComponentData(c, Cd::DeprMethod));
  const ScreenOutcome o = run.RunScreen(ProjectScreenFile(t), 2, ScreenKind::CapitalCost, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.ComponentData(c, Cd::InitialCost) = EntryValue(v[1]);
  p.ComponentData(c, Cd::UsefulLife) = EntryYears(v[2]);
  p.ComponentData(c, Cd::RemainingValueShare) = EntryFraction(v[3]);
  p.ComponentData(c, Cd::PCEscalationRate) = EntryFraction(v[4]);
  p.ComponentData(c, Cd::CapEscalationRate) = EntryFraction(v[5]);
  p.ComponentData(c, Cd::TaxCreditRate) = EntryFraction(v[6]);
  p.ComponentData(c, Cd::PropertyAssessedShare) = EntryFraction(v[7]);
  p.SetComponentDeprMethod(c, DeprMethodOf(EntryValue(v[8])));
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
  Values v(static_cast<size_t>(rows) + 1);
  for (int t = 1; t <= rows; ++t) v[static_cast<size_t>(t)] = PercentText(p.CostPhasing(c, t), 3, 2);
  const ScreenOutcome o = run.RunScreen("genproj.SCR", 3, ScreenKind::CostPhasing, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  for (int t = 1; t <= rows; ++t) p.CostPhasing(c, t) = EntryFraction(v[static_cast<size_t>(t)]);
  return ResultOf(o);
}

StepResult AnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  Values v(3);
  v[1] = PlainText(p.OMRData(c, Omr::AnnualOMRCost));
  v[2] = PercentText(p.OMRData(c, Omr::OMREscalationRate), 2, 2);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 1, ScreenKind::AnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.OMRData(c, Omr::AnnualOMRCost) = EntryValue(v[1]);
  p.OMRData(c, Omr::OMREscalationRate) = EntryFraction(v[2]);
  return ResultOf(o);
}

StepResult NonAnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const int count = std::clamp(Cint(p.OMRData(c, Omr::NumNonAnnual)), 0, kMaxNonAnnual);
  Values v(2 * kMaxNonAnnual + 1);
  for (int i = 1; i <= count; ++i) {
    v[static_cast<size_t>(2 * i - 1)] = YearsMonthsText(p.NonAnnualYear(c, i), p.AnalysisType);
    v[static_cast<size_t>(2 * i)] = PlainText(p.NonAnnualCost(c, i));
  }
  if (count == 0) v[2] = Placeholder(6);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 2, ScreenKind::NonAnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= kMaxNonAnnual; ++i) {
    const Single year = EntryYears(v[static_cast<size_t>(2 * i - 1)]);
    if (year == 0) break;
    ++n;
    p.NonAnnualYear(c, n) = year;
    p.NonAnnualCost(c, n) = EntryValue(v[static_cast<size_t>(2 * i)]);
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
  Values v(49);
  auto at = [&v](int column, int k) -> std::string& { return v[static_cast<size_t>((column - 1) * 6 + k)]; };
  for (int i = 1; i <= count; ++i) {
    at(i, 1) = YearsMonthsText(p.ReplacementData(c, i, Rd::Time), t);
    at(i, 2) = PlainText(p.ReplacementData(c, i, Rd::Cost));
    at(i, 3) = YearsMonthsText(p.ReplacementData(c, i, Rd::Life), t);
    at(i, 4) = PercentText(p.ReplacementData(c, i, Rd::RemainingValueShare), 3, 1);
    if (HasTaxes(t)) at(i, 5) = PercentText(p.ReplacementData(c, i, Rd::PropertyAssessedShare), 3, 1);
    if (Business(p)) at(i, 6) = PlainText(p.ReplacementData(c, i, Rd::DeprMethod));
  }
  if (count == 0) {
    const int widths[] = {2, 7, 2, 5, 4, 1};
    for (int k = 1; k <= 6; ++k) at(1, k) = Placeholder(widths[k - 1]);
    if (!HasTaxes(t)) at(1, 5).clear();
    if (!Business(p)) at(1, 6).clear();
  }
  const ScreenOutcome o = run.RunScreen(ReplacementScreenFile(t), ReplacementScreenNumber(t), ScreenKind::Replacements, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= p.MaxReplacements; ++i) {
    if (IsEmptyEntry(at(i, 1))) continue;
    ++n;
    if (n != i) {  // a replacement's depreciation data move with it
      for (int k = 1; k <= Rdd::kLast; ++k) p.ReplDeprData(c, n, k) = p.ReplDeprData(c, i, k);
      p.ReplDeprFile(c, n) = p.ReplDeprFile(c, i);
      for (int j = p.ReplDeprFactors.Lo(2); j <= p.ReplDeprFactors.Hi(2); ++j)
        p.ReplDeprFactors(c, n, j) = p.ReplDeprFactors(c, i, j);
    }
    p.ReplacementData(c, n, Rd::Time) = EntryYears(at(i, 1));
    p.ReplacementData(c, n, Rd::Cost) = EntryValue(at(i, 2));
    p.ReplacementData(c, n, Rd::Life) = EntryYears(at(i, 3));
    p.ReplacementData(c, n, Rd::RemainingValueShare) = EntryFraction(at(i, 4));
    p.ReplacementData(c, n, Rd::PropertyAssessedShare) = HasTaxes(t) ? EntryFraction(at(i, 5)) : 0;
    p.SetReplacementDeprMethod(c, n, Business(p) ? DeprMethodOf(EntryValue(at(i, 6))) : DeprMethod::None);
  }
  p.ComponentData(c, Cd::NumReplacements) = static_cast<Single>(n);
  return ResultOf(o);
}

}  // namespace vexo
