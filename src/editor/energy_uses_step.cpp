// The energy uses screen and the predicates of the steps after it. See
// energy_steps.h for the order and the refresh flags.
#include <array>
#include <string>
#include <vector>

#include "editor/energy_step_support.h"
#include "editor/energy_steps.h"
#include "forms/screen_values.h"
#include "project/project.h"

namespace vexo {

namespace {

constexpr const char* kEnergyScreens = "ENERGY.SCR";
constexpr int kFieldsPerUse = 6;  // a column of the energy uses screen

// The record's element of each field of an energy column, in screen order.
constexpr int kUseElement[kFieldsPerUse + 1] = {0,
                                                Ed::EnergyTypeCode,
                                                Ed::EnergyUnitCode,
                                                Ed::AnnualConsumption,
                                                Ed::PricePerUnit,
                                                Ed::DemandCharge,
                                                Ed::EscalationType};
constexpr int kTypeField = 1, kEscalationField = 6;
// Shaded cells of the first column of a project without energy uses.
constexpr int kPlaceholderWidth[kFieldsPerUse + 1] = {0, 1, 1, 8, 5, 7, 1};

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

int UseValue(int column, int field) {
  return (column - 1) * kFieldsPerUse + field;
}

std::string UseText(const Project& p, int u, int field) {
  const Single v = p.EnergyData(u, kUseElement[field]);
  return kUseElement[field] == Ed::PricePerUnit ? FixedText(v, 2, 3) : PlainText(v);
}

}  // namespace

StepResult EnergyUsesStep(EditorRun& run) {
  Project& p = run.project;
  EditorState& e = run.state;
  const int before = p.NumEnergyUses;
  // What each use held when the screen began, by the use's number (the
  // columns may move on F1/F2), and the texts shown for it.
  std::array<std::array<Single, kFieldsPerUse + 1>, kMaxEnergyUses + 1> was{};
  std::vector<std::string> values(static_cast<size_t>(kMaxEnergyUses * kFieldsPerUse) + 1);
  for (int u = 1; u <= before; ++u) {
    for (int k = 1; k <= kFieldsPerUse; ++k) {
      was[static_cast<size_t>(u)][static_cast<size_t>(k)] = p.EnergyData(u, kUseElement[k]);
      values[static_cast<size_t>(UseValue(u, k))] = UseText(p, u, k);
    }
  }
  if (before == 0)
    for (int k = 1; k <= kFieldsPerUse; ++k)
      values[static_cast<size_t>(k)] = Placeholder(kPlaceholderWidth[k]);
  const std::vector<std::string> shown = values;

  ScreenRequest req;
  req.fileName = kEnergyScreens;
  req.kind = ScreenKind::EnergyUses;
  std::vector<int> origins;
  const ScreenOutcome outcome =
      RunFollowingTable(run, req, values, kMaxEnergyUses, before, origins);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;

  // The filled columns are the uses 1..n (the screen refuses a gap).
  int n = 0;
  while (n < kMaxEnergyUses &&
         EntryValue(values[static_cast<size_t>(UseValue(n + 1, kTypeField))]) > 0)
    ++n;
  for (int u = 1; u <= kMaxEnergyUses; ++u) {
    const int origin = origins[static_cast<size_t>(u)];
    const bool known = origin >= 1 && origin <= before;
    if (u > n) {
      for (int k = 1; k <= kFieldsPerUse; ++k) p.EnergyData(u, kUseElement[k]) = 0;
      ClearUse(run, u);
      continue;
    }
    if (!known) ClearUse(run, u);  // a new use starts with empty schedules
    const auto& old = was[static_cast<size_t>(known ? origin : 0)];
    for (int k = 1; k <= kFieldsPerUse; ++k) {
      const std::string& text = values[static_cast<size_t>(UseValue(u, k))];
      p.EnergyData(u, kUseElement[k]) =
          known ? EntryOrKept(text, shown[static_cast<size_t>(UseValue(origin, k))],
                              old[static_cast<size_t>(k)], EntryValue)
                : EntryValue(text);
    }
    const EscalationType escalation = p.EnergyEscalationType(u);
    if (EnergyType(p, u) != Code(old[kTypeField])) e.refreshDoeRates[static_cast<size_t>(u)] = true;
    if (escalation != EscalationTypeOf(old[kEscalationField])) {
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
