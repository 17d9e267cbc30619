// The editor's financing steps (analysis types 1-3): the financing question,
// the temporary financing question, the temporary financing and the loans;
// and the construction midpoint of the military analyses. As the other
// steps, each returns how it ended and leaves the record as edited.
#pragma once

#include "editor/editor_run.h"

namespace vexo {

/// How a question step ended, and on Next the answer.
struct QuestionStep {
  StepResult result = StepResult::Next;
  bool yes = false;
};

/// "Do you want to include financing in this LCC analysis (Y/N)?" (step 21).
/// No: no loans and no temporary loan.
QuestionStep FinancingQuestionStep(EditorRun& run);

/// With a planning/construction period and no temporary loan yet: "Include
/// temporary financing during planning/construction period (Y/N)?" (step 22).
QuestionStep TemporaryFinancingQuestionStep(EditorRun& run);

/// The temporary loan's screen (step 23).
StepResult TemporaryFinancingStep(EditorRun& run);

/// The loans' screen (step 24): a column with a term becomes a loan, a
/// column with a share but no term is refused.
StepResult LoansStep(EditorRun& run);

/// EnterConstructionMidpoint (step 7, types 6 and 7 with a planning/
/// construction period): the month and year at which the initial costs are
/// taken to be incurred, between the base date and the service date.
StepResult ConstructionMidpointStep(EditorRun& run);

}  // namespace vexo
