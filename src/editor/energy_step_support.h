// What the energy steps share: the record's view of an energy use, the
// emptying of its escalation schedule, the notices and hand-built forms of
// the DOE data steps, and the table screens whose columns or pairs follow
// the record's entries (the energy uses and the pairs screens).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editor/editor_run.h"
#include "project/project.h"
#include "toolkit/edit_form.h"

namespace vexo {

struct EnergyPriceIndex;

inline int Code(Single v) {
  return Cint(v);
}
inline int EnergyType(const Project& p, int u) {
  return Code(p.EnergyData(u, Ed::EnergyTypeCode));
}
inline bool HasDoeRates(const Project& p, int u) {
  return UsesDoeRates(p.EnergyEscalationType(u));
}
inline int PairCount(const Project& p, int u, int element) {
  return std::clamp(Code(p.EnergyData(u, element)), 0, kMaxSchedulePairs);
}

/// The title of energy type `code`; "" for a code without one.
std::string EnergyTypeName(const EditorRun& run, int code);

/// The escalation schedule of use u becomes empty.
void EmptyEscalation(Project& p, int u);

/// Text centred on `row` in reverse colours (NormalBg on NormalFg).
void CentredReverse(Screen& scr, std::string_view text, int row);

/// The fields' values on the highlight background.
void ShowValues(Screen& scr, const std::vector<FormField>& fields,
                const std::vector<std::string>& values);

/// A notice on a cleared screen: the lines (row, text) centred, then a key.
void Notice(Screen& scr, std::initializer_list<std::pair<int, std::string>> lines);

/// EditForm over `fields` 1..n in the editor's colours.
FormExit EditFields(Screen& scr, std::vector<std::string>& values,
                    const std::vector<FormField>& fields, int& current, int messageRow);

/// What a hand-built form's exit means for its step: nullopt to edit again
/// (F1, F2; F10 while a new file is created; F9 not confirmed).
std::optional<StepResult> ExitOf(EditorRun& run, FormExit exit);

/// How a table screen was left, and the record each table position
/// (1..positions) shows then (0: none), as F1/F2 and the compaction of
/// pairs moved them.
struct FollowedTable {
  ScreenOutcome outcome;
  std::vector<int> origins;
};

/// Runs a screen whose table positions (columns or pairs) 1..`positions`
/// show the records 1..`records` in order, the rest none.
FollowedTable RunFollowingTable(EditorRun& run, ScreenRequest req, std::vector<std::string>& values,
                                int positions, int records);

/// A use's schedule of (years, value) pairs in the record.
struct Schedule {
  Table<int, 2>& years;
  Table<Single, 2>& values;
  int countElement;
};

/// The pairs screen (ENESC.SCR, `kind`) of use u's schedule. The screen holds
/// 50 pairs; those after them stay, after the pairs on the screen.
StepResult PairsScreen(EditorRun& run, int u, ScreenKind kind, Schedule s, Single emptyValue);

/// Within the DOE data step: the uses whose own fuel has no series for the
/// rate schedule type choose one that has, or 0 for their own rates. Back
/// returns to the DOE form.
StepResult FuelSubstitution(EditorRun& run, const EnergyPriceIndex& index);

}  // namespace vexo
