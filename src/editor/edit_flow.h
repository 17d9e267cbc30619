// The order of the editor's steps as a table: each step's function, the
// predicate that says whether it applies to the project, and the step that
// follows it. A step that does not apply is passed by going forward and is
// not remembered, so Back never returns to it; the cost phasing, passed by,
// still sets the phasing that follows without a screen. The menus around
// the steps (the file choice, the section menu, the end-of-entry menu, the
// exit question) are the flow's own (edit_input_data.cpp); the diagram at
// the head of edit_input_data.h is this table's reading.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "editor/editor_run.h"

namespace vexo {

/// The steps of the editor (their numbers are those of the step notes in
/// the step headers), and the menus around them.
enum class Step {
  Leave = 1,
  AnalysisTypeMenu = 2,
  DollarBasis = 3,
  GeneralData = 4,
  TaxData = 5,
  ComponentQuestion = 6,
  Midpoint = 7,
  ComponentNames = 8,
  ComponentMenu = 9,
  CapitalCost = 10,
  CostPhasing = 11,
  InitialDepreciation = 12,
  AnnualOMR = 13,
  NonAnnualOMR = 14,
  Replacements = 15,
  ReplacementDepreciation = 16,
  EnergyUses = 17,
  DoeData = 18,
  Escalation = 19,
  UsageIndexes = 20,
  FinancingQuestion = 21,
  TemporaryQuestion = 22,
  TemporaryFinancing = 23,
  Loans = 24,
  SectionMenu = 25,
  BlockRateEntry = 26,
  EndMenu,       ///< the end-of-entry menu
  ExitQuestion,  ///< "Are you sure you want to exit without saving ..."
  FileChoice,    ///< the file to edit
};

/// A completed step and the component it was for.
struct Visit {
  Step step;
  int component;
};

/// Where one run of the editor is in the table, and what the steps'
/// answers decided for the steps after them.
struct FlowState {
  explicit FlowState(EditorRun& run) : run(run) {}

  EditorRun& run;
  Step step = Step::Leave;
  bool byBack = false;  ///< the step was entered by Back
  std::vector<Visit> history = {{Step::Leave, 0}};
  int lastComponent = 0;           ///< the cost steps run up to this component
  bool fromComponentMenu = false;  ///< and then return to the component menu
  /// The component menu's choice, for the step after it: 0 all components,
  /// k component k, -1 the energy data; none when the menu was passed by.
  std::optional<int> componentChoice;
  bool sectionChosen = false;
  bool wantsFinancing = false;
  bool wantsTemporary = false;

  /// The cost steps from component `first` to `last`.
  void StartCostSteps(int first, int last, bool fromMenu) {
    run.component = first;
    lastComponent = last;
    fromComponentMenu = fromMenu;
  }
};

struct FlowStep {
  Step step;
  const char* name;  ///< as the diagram names it
  StepResult (*run)(FlowState&);
  bool (*applies)(const FlowState&);  ///< nullptr: always
  Step (*next)(FlowState&);           ///< the step after a Next
  void (*passed)(FlowState&);         ///< what the step sets when passed by; nullptr: nothing
};

/// The conditions the section menu shares with the table: the project has
/// components; its analysis type has financing (types 1-3).
bool WithComponents(const FlowState& f);
bool WithFinancing(const FlowState& f);

/// The table, in the order of the diagram.
std::span<const FlowStep> FlowSteps();

/// The row of `step`; nullptr for the menus, which are not in the table.
const FlowStep* FlowStepOf(Step step);

/// The step that follows `step` when it ends with Next: its follower,
/// passing those that do not apply.
Step FollowingStep(FlowState& f, Step step);

}  // namespace vexo
