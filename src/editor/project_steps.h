// The editor's steps for the general project data, the tax data, the
// capital components and the cost data of each component: capital cost,
// cost phasing, depreciation (business tax analyses), annually and
// non-annually recurring OM&R and replacements. Each step turns the record's
// values into the texts of its screen, runs the screen and stores the texts
// back (also after Back and SkipToEnd; never after StartOver). The flow
// (edit_input_data) decides where each result leads. The steps are in
// general_data_steps, tax_steps (tax data and depreciation),
// component_steps and cost_steps.
#pragma once

#include "editor/editor_run.h"
#include "project/rate_tables.h"

namespace vexo {

/// The OMB discount-rate notice of analysis type 5 (before the general
/// data): the rate kind and, for kind "2" before the study period is set,
/// the study period that selects the rate. Back when the user backs out.
StepResult OmbRateNotice(EditorRun& run);

/// The Federal discount rates of the rate file into the editor's state, and
/// the analysis type's own (FEMP or OMB) into the record: the one place
/// besides the general data screen that sets the project's discount rate.
void AdoptFederalRates(EditorRun& run, const FederalDiscountRates& rates);

/// The general project data (step 4); DerivePeriods afterwards.
StepResult GeneralDataStep(EditorRun& run);

/// The tax data of analysis types 1 and 2 (step 5).
StepResult TaxDataStep(EditorRun& run);

/// "Do you wish to break out cost data by capital component (Y/N)?" and the
/// number of components (step 6).
StepResult ComponentQuestionStep(EditorRun& run);

/// The names of the components, with F2 to add and F1 to delete one
/// (step 8). Back also when the last component was deleted.
StepResult ComponentNamesStep(EditorRun& run);

/// The component selection menu of an existing file's components (step 9):
/// 0 for all components, 1..n for one, -1 to move on to the energy data.
struct ComponentChoice {
  StepResult result = StepResult::Next;
  int component = 0;
};
ComponentChoice ComponentMenuStep(EditorRun& run);

/// The cost steps of component `run.component`.
StepResult CapitalCostStep(EditorRun& run);
/// Skipped (Next, nothing shown) without a planning/construction period and
/// for the military analyses, whose phasing follows from the midpoint.
StepResult CostPhasingStep(EditorRun& run);
/// Whether the depreciation steps ask for the data of `m`: a code above 0
/// (entry rounds the code, so one of the methods unless a file had another).
constexpr bool AsksDepreciation(DeprMethod m) { return CodeOf(m) > 0; }

/// Type 1 with a depreciation method: the depreciation data (methods 1-3)
/// or the depreciation table file (method 4) of the initial investment.
StepResult InitialDepreciationStep(EditorRun& run);
StepResult AnnualOMRStep(EditorRun& run);
StepResult NonAnnualOMRStep(EditorRun& run);
StepResult ReplacementsStep(EditorRun& run);
/// Type 1: the depreciation of every replacement with a method, in turn;
/// `fromTheEnd` when entered by Back from the step after it.
StepResult ReplacementDepreciationStep(EditorRun& run, bool fromTheEnd);

/// The cost phasing of the military analyses: the whole initial cost in
/// the planning/construction year that holds the construction midpoint,
/// counted in whole months.
void PhaseAtMidpoint(Project& p, int component);

}  // namespace vexo
