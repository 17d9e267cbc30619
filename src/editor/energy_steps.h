// The energy section of the input data editor: the energy uses, the block
// and demand rate file entry for electricity priced month by month, the DOE
// data (rate schedule type, state and region, general inflation) with the
// reading of the energy price projection files and the DOE escalation rates
// derived from them, the escalation-rate schedule of every energy use, and
// the usage-index schedules, one file a step (energy_uses_step,
// block_rate_entry, doe_data_step with fuel_substitution,
// escalation_schedules_step, usage_index_step; what they share is in
// energy_step_support.h). The flow (editor/edit_input_data.h) calls the
// steps in this order and keeps the step history:
//
//   EnergyUsesStep (17) ------------------------------------+
//      | NeedsBlockRateEntry                                 |
//      v                                                     |
//   BlockRateEntryStep (26)                                  |
//      | NeedsDoeRates                                       |
//      v                                                     |
//   DoeDataStep (18): index file --missing/bad--> ToEnergyUses
//      |  DOE data form (rate schedule type, state, inflation)
//      |  fuel substitution (uses whose fuel has no series)
//      |  the rates of the flagged uses --cannot derive--> ToEnergyUses
//      v
//   EscalationSchedulesStep (19): per use, the DOE table (type 2, once per
//      |  fuel) or the pairs screen (kind 7 user rates, 107 modified DOE)
//      v
//   UsageIndexStep (20): the question, then kind 9 per use
//
// Within the steps repeated per use, Esc/PgUp on use k > 1 goes to use k - 1
// and from use 1 the step returns Back. F9 (confirmed) gives StartOver; F10
// gives SkipToEnd while an existing file is edited and is ignored while a
// new one is created. Every step writes only the record and the editor's
// state; nothing is saved here.
//
// The DOE refresh flags (EditorState::refreshDoeRates) say which uses'
// DOE rates are derived again: a use's flag when its energy type or
// escalation type changed or its DOE fuel was chosen anew, flag 0 (all uses)
// when the rate schedule type, the state or the inflation rate changed (the
// flow sets it too for a new base date or a longer study). Only flagged uses
// are derived again, so a user's changes to the DOE rates of another use
// stay.
#pragma once

#include "editor/editor_run.h"

namespace vexo {

/// Step 17: the energy uses screen (ENERGY.SCR 1, kind 6).
StepResult EnergyUsesStep(EditorRun& run);

/// Electricity is priced from a block rate file: run.state.blockRateMode
/// is not None.
bool NeedsBlockRateEntry(const EditorRun& run);

/// Step 26: the block rate file, in mode BlockAndDemandRates the demand rate
/// file, and the monthly consumption (and maximum demand) of electricity.
/// Back when the user backs out of the first file choice.
StepResult BlockRateEntryStep(EditorRun& run);

/// Some energy use has DOE rates (escalation type 2 or 3).
bool NeedsDoeRates(const EditorRun& run);

/// Step 18: reads the projection index, runs the DOE data form, the fuel
/// substitution, and derives the DOE rates of the flagged uses.
/// ToEnergyUses when the projection files are missing or unusable, or the
/// rates cannot be derived (the notice says why).
StepResult DoeDataStep(EditorRun& run);

/// Step 19: each energy use's escalation rates. `fromTheEnd`: entered by
/// Back from the next step, so it starts at the last use.
StepResult EscalationSchedulesStep(EditorRun& run, bool fromTheEnd);

/// Step 20: whether usage indexes are wanted, then each use's usage-index
/// schedule. `fromTheEnd` as above: it starts at the last use's schedule
/// when usage indexes are in use, else at the question.
StepResult UsageIndexStep(EditorRun& run, bool fromTheEnd);

}  // namespace vexo
