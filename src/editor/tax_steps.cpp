// The tax data and the depreciation of the initial investment and of the
// replacements: the data screen of methods 1-3 and the depreciation table
// file of method 4.
#include "editor/project_steps.h"

#include <algorithm>
#include <string>

#include "base/ascii.h"
#include "base/number_text.h"
#include "editor/project_step_support.h"
#include "forms/screen_catalog.h"
#include "forms/screen_values.h"
#include "platform/file_system.h"
#include "project/project.h"
#include "project/rate_tables.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

enum class Prompt { Done, Esc, PgUp };

// Asks for the depreciation table file of the initial investment
// (replacement 0) or of replacement `replacement`, and reads it into
// `period`, `file` and `factor(j)`.
template <class Factors>
Prompt AskDepreciationTable(EditorRun& run, int replacement, Single& period, std::string& file,
                            Factors&& factor) {
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  const int c = run.component;
  const bool components = run.project.NumComponents > 0;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  const std::string ask = "Enter file name of depreciation table to be used for ";
  if (replacement == 0) {
    ShowCentered(scr, ask + (components ? "Component #" + std::to_string(c) + ":" : "this project:"), 0, 10);
  } else {
    if (components) ShowCentered(scr, "Component #" + std::to_string(c) + ":", 0, 8);
    const std::string what = "Replacement #" + std::to_string(replacement) + ":";
    ShowCentered(scr, ask + what, 0, 10);
    const int start = std::max(1, Cint((kScreenCols - static_cast<double>(ask.size() + what.size())) / 2.0));
    SetAttributes(scr, 0, 10, start + static_cast<int>(ask.size()), MakeAttr(r.HighlightFg, r.NormalBg),
                  static_cast<int>(what.size()));
  }
  PrintAt(scr, 11, 44, ".DEP");
  std::string name = file;
  for (;;) {
    const Key exitKey = EditOneField(scr, 11, 36, name, "????????");
    if (exitKey == Key(1, kEsc)) return Prompt::Esc;
    if (exitKey == ExtendedKey(Scan::PgUp)) return Prompt::PgUp;
    if (name.empty()) continue;
    if (name == file) return Prompt::Done;  // the table already read
    const std::string upper = AsciiUpper(name);
    for (int row : {15, 16, 17}) ShowCentered(scr, "", 1, row);
    const bool found = IsTypedFileName(upper) && run.services.SupportFiles().Exists(upper + ".DEP");
    if (!found) {
      ShowCentered(scr, "Depreciation file " + upper + " not available. ", 1, 15);
      ShowCentered(scr, "Try again or press <Esc> to respecify depreciation type.", 1, 16);
      continue;
    }
    const DeprTableRead table = ReadDepreciationTable(run.services.SupportFiles(), upper);
    if (table.Read()) {
      const int count = table.Count();
      ShowCentered(scr,
                   "Depreciation data for " + std::to_string(count) + " years retrieved from file " +
                       upper + ".DEP",
                   1, 15);
      WaitForKey(scr, 17);
      period = static_cast<Single>(count);
      file = upper;
      for (int j = 1; j <= count; ++j) factor(j) = table.factors[static_cast<size_t>(j - 1)];
      return Prompt::Done;
    }
    ShowCentered(scr, upper + ".DEP is not a valid depreciation table file.", 1, 15);
    if (table.problem == DeprTableProblem::CountOutOfRange)
      ShowCentered(scr, "Number of depreciation factors must be between 2 and 35", 1, 16);
    if (table.problem == DeprTableProblem::FactorsMissing)
      ShowCentered(scr, "Not enough factors or factors can't be read", 1, 16);
    ShowCentered(scr, "Enter new filename or press <Esc> to respecify depreciation type.", 1, 17);
  }
}

// The depreciation data screen of methods 1-3 (kind 10 for the initial
// investment, 10 + k for replacement k): period, multiplier, salvage share,
// first-year share.
StepResult DepreciationData(EditorRun& run, int replacement, Single& period, Single& multiplier,
                            Single& salvage, Single& firstYear, DeprMethod method) {
  using F = DepreciationFields::Field;
  FormValues<DepreciationFields> v;
  const bool declining = method == DeprMethod::DecliningBalance;
  if (period == 0) {
    v[F::Period] = Placeholder(2);
    v[F::DecliningRate] = declining ? Placeholder(3) : std::string();
    v[F::Salvage] = Placeholder(4);
    v[F::FirstYear] = Placeholder(4);
  } else {
    v[F::Period] = PlainText(period);
    // The multiplier as stored, x 100, so a stored 1.5 stays 1.5.
    v[F::DecliningRate] =
        declining ? PlainText(ToSingle(static_cast<double>(std::max(multiplier, 1.0f)) * 100)) : std::string();
    v[F::Salvage] = PercentText(salvage, 2, 1);
    v[F::FirstYear] = PercentText(firstYear, 2, 1);
  }
  const ScreenKind kind = replacement == 0 ? ScreenKind::InitialDepreciation : ScreenKind::ReplacementDepreciation;
  const ScreenOutcome o = run.RunScreen("TAXREP.SCR", 1, kind, v, run.component, {}, replacement);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  period = static_cast<Single>(Cint(EntryValue(v[F::Period])));
  multiplier = declining ? std::max(1.0f, EntryFraction(v[F::DecliningRate])) : multiplier;
  salvage = EntryFraction(v[F::Salvage]);
  firstYear = EntryFraction(v[F::FirstYear]);
  return ResultOf(o);
}

}  // namespace

StepResult TaxDataStep(EditorRun& run) {
  Project& p = run.project;
  TaxParams& t = p.TaxParams;
  const bool business = Business(p);
  // Placeholders only for a project with no tax data at all: a house with a
  // property tax and no income tax keeps its property tax.
  const bool none = t.FederalIncomeTaxRate == 0 && t.StateIncomeTaxRate == 0 && t.PropertyTaxRate == 0 &&
                    t.CapitalGainsTaxableShare == 0 && t.GainTaxTreatment == 0 &&
                    t.CreditBasisReduction == 0;
  using F = TaxDataFields::Field;
  FormValues<TaxDataFields> v;
  if (none) {
    v[F::FederalIncomeTax] = Placeholder(5);
    v[F::StateIncomeTax] = Placeholder(5);
    v[F::PropertyTax] = Placeholder(5);
    v[F::CapitalGainsShare] = Placeholder(6);
    if (business) {
      v[F::GainTreatment] = Placeholder(1);
      v[F::BasisReduction] = Placeholder(5);
    }
  } else {
    v[F::FederalIncomeTax] = PercentText(t.FederalIncomeTaxRate, 2, 2);
    v[F::StateIncomeTax] = PercentText(t.StateIncomeTaxRate, 2, 2);
    v[F::PropertyTax] = PercentText(t.PropertyTaxRate, 2, 2);
    v[F::CapitalGainsShare] = PercentText(t.CapitalGainsTaxableShare, 3, 2);
    if (business) {
      v[F::GainTreatment] = PlainText(t.GainTaxTreatment);
      v[F::BasisReduction] = PercentText(t.CreditBasisReduction, 2, 2);
    }
  }
  const ScreenOutcome o = run.RunScreen(ProjectScreenFile(p.AnalysisType), 3, ScreenKind::TaxData, v);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  t.FederalIncomeTaxRate = EntryFraction(v[F::FederalIncomeTax]);
  t.StateIncomeTaxRate = EntryFraction(v[F::StateIncomeTax]);
  t.PropertyTaxRate = EntryFraction(v[F::PropertyTax]);
  t.CapitalGainsTaxableShare = EntryFraction(v[F::CapitalGainsShare]);
  if (business) {
    t.GainTaxTreatment = EntryValue(v[F::GainTreatment]);
    t.CreditBasisReduction = EntryFraction(v[F::BasisReduction]);
  }
  t.CombinedIncomeTaxRate = CombinedRate(t.FederalIncomeTaxRate, t.StateIncomeTaxRate);
  return ResultOf(o);
}

StepResult InitialDepreciationStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const DeprMethod method = p.ComponentDeprMethod(c);
  if (!Business(p) || !AsksDepreciation(method)) return StepResult::Next;
  if (method == DeprMethod::FactorTable) {
    const Prompt a = AskDepreciationTable(run, 0, p.ComponentData(c, Cd::DeprPeriod), p.DeprFile(c),
                                          [&](int j) -> Single& { return p.DeprFactors(c, j); });
    return a == Prompt::Done ? StepResult::Next : StepResult::Back;
  }
  return DepreciationData(run, 0, p.ComponentData(c, Cd::DeprPeriod), p.ComponentData(c, Cd::DeprRateMultiplier),
                          p.ComponentData(c, Cd::DeprSalvageShare), p.ComponentData(c, Cd::DeprFirstYearShare),
                          method);
}

StepResult ReplacementDepreciationStep(EditorRun& run, bool fromTheEnd) {
  Project& p = run.project;
  const int c = run.component;
  if (!Business(p)) return StepResult::Next;
  std::vector<int> withMethod;
  for (int i = 1; i <= Cint(p.ComponentData(c, Cd::NumReplacements)); ++i)
    if (AsksDepreciation(p.ReplacementDeprMethod(c, i))) withMethod.push_back(i);
  if (withMethod.empty()) return StepResult::Next;
  int k = fromTheEnd ? static_cast<int>(withMethod.size()) - 1 : 0;
  while (k < static_cast<int>(withMethod.size())) {
    const int i = withMethod[static_cast<size_t>(k)];
    const DeprMethod method = p.ReplacementDeprMethod(c, i);
    StepResult result;
    if (method == DeprMethod::FactorTable) {
      const Prompt a = AskDepreciationTable(run, i, p.ReplDeprData(c, i, Rdd::Period), p.ReplDeprFile(c, i),
                                            [&](int j) -> Single& { return p.ReplDeprFactors(c, i, j); });
      // Esc changes the method on the replacements screen; PgUp goes back.
      if (a == Prompt::Esc) return StepResult::Back;
      result = a == Prompt::Done ? StepResult::Next : StepResult::Back;
    } else {
      result = DepreciationData(run, i, p.ReplDeprData(c, i, Rdd::Period), p.ReplDeprData(c, i, Rdd::RateMultiplier),
                                p.ReplDeprData(c, i, Rdd::SalvageShare), p.ReplDeprData(c, i, Rdd::FirstYearShare),
                                method);
    }
    if (result == StepResult::Back) {
      if (k == 0) return StepResult::Back;
      --k;
      continue;
    }
    if (result != StepResult::Next) return result;
    ++k;
  }
  return StepResult::Next;
}

}  // namespace vexo
