// The energy uses screen and the predicates of the steps after it. See
// energy_steps.h for the order and the refresh flags.
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "editor/energy_step_support.h"
#include "editor/energy_steps.h"
#include "forms/screen_fields.h"
#include "forms/screen_values.h"
#include "project/project.h"

namespace vexo {

namespace {

constexpr const char* kEnergyScreens = "ENERGY.SCR";

using E = EnergyUseFields::Entry;
using UseValues = FormValues<EnergyUseFields>;

// Each field of an energy use's column, the record's element it shows and
// the shaded cells of the first column of a project without energy uses.
struct UseField {
  E field;
  int element;
  int placeholder;
};
constexpr UseField kUseFields[] = {
    {E::EnergyType, Ed::EnergyTypeCode, 1}, {E::Units, Ed::EnergyUnitCode, 1},
    {E::Consumption, Ed::AnnualConsumption, 8}, {E::Price, Ed::PricePerUnit, 5},
    {E::DemandCharge, Ed::DemandCharge, 7},  {E::EscalationType, Ed::EscalationType, 1},
};
constexpr size_t kFieldsPerUse = std::size(kUseFields);
// The place of a field's value in a use's row of held values.
constexpr size_t Slot(E field) { return static_cast<size_t>(field) - 1; }

// Nothing of an earlier use stays with use u: its schedules, DOE fuel and flag.
void ClearUse(EditorRun& run, int u) {
  Project& p = run.project;
  EmptyEscalation(p, u);
  for (int i = p.UsageIndexYear.Lo(1); i <= p.UsageIndexYear.Hi(1); ++i) {
    p.UsageIndexYear(u, i) = 0;
    p.UsageIndex(u, i) = 0;
  }
  p.EnergyData(u, Ed::NumUsagePairs) = 0;
  p.EnergyData(u, Ed::PresentValue) = 0;
  p.DOERateEnergyType(u) = 0;
  run.state.refreshDoeRates[static_cast<size_t>(u)] = false;
}

std::string UseText(const Project& p, int u, const UseField& f) {
  const Single v = p.EnergyData(u, f.element);
  return f.element == Ed::PricePerUnit ? FixedText(v, 2, 3) : PlainText(v);
}

}  // namespace

StepResult EnergyUsesStep(EditorRun& run) {
  Project& p = run.project;
  EditorState& e = run.state;
  const int before = p.NumEnergyUses;
  // What each use held when the screen began, by the use's number (the
  // columns may move on F1/F2), and the texts shown for it.
  std::array<std::array<Single, kFieldsPerUse>, kMaxEnergyUses + 1> was{};
  UseValues values;
  for (int u = 1; u <= before; ++u) {
    for (const UseField& f : kUseFields) {
      was[static_cast<size_t>(u)][Slot(f.field)] = p.EnergyData(u, f.element);
      values.At(u, f.field) = UseText(p, u, f);
    }
  }
  if (before == 0)
    for (const UseField& f : kUseFields) values.At(1, f.field) = Placeholder(f.placeholder);
  const UseValues shown = values;

  ScreenRequest req;
  req.fileName = kEnergyScreens;
  req.kind = ScreenKind::EnergyUses;
  req.fields = &EnergyUseFields::kFields;
  const auto [outcome, origins] =
      RunFollowingTable(run, req, values.All(), kMaxEnergyUses, before);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;

  // The filled columns are the uses 1..n (the screen refuses a gap).
  int n = 0;
  while (n < kMaxEnergyUses && EntryValue(values.At(n + 1, E::EnergyType)) > 0) ++n;
  for (int u = 1; u <= kMaxEnergyUses; ++u) {
    const int origin = origins[static_cast<size_t>(u)];
    const bool known = origin >= 1 && origin <= before;
    if (u > n) {
      for (const UseField& f : kUseFields) p.EnergyData(u, f.element) = 0;
      ClearUse(run, u);
      continue;
    }
    if (!known) ClearUse(run, u);  // a new use starts with empty schedules
    const auto& old = was[static_cast<size_t>(known ? origin : 0)];
    for (const UseField& f : kUseFields) {
      const std::string& text = values.At(u, f.field);
      p.EnergyData(u, f.element) =
          known ? EntryOrKept(text, shown.At(origin, f.field), old[Slot(f.field)], EntryValue) : EntryValue(text);
    }
    const EscalationType escalation = p.EnergyEscalationType(u);
    if (EnergyType(p, u) != Code(old[Slot(E::EnergyType)])) e.refreshDoeRates[static_cast<size_t>(u)] = true;
    if (escalation != EscalationTypeOf(old[Slot(E::EscalationType)])) {
      if (escalation == EscalationType::UserRates) EmptyEscalation(p, u);
      if (UsesDoeRates(escalation)) e.refreshDoeRates[static_cast<size_t>(u)] = true;
    }
  }
  p.NumEnergyUses = n;
  return ResultOf(outcome);
}

bool NeedsBlockRateEntry(const EditorRun& run) {
  return run.state.blockRateMode != BlockRateMode::None;
}

bool NeedsDoeRates(const EditorRun& run) {
  for (int u = 1; u <= run.project.NumEnergyUses; ++u)
    if (HasDoeRates(run.project, u)) return true;
  return false;
}

}  // namespace vexo
