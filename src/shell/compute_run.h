// The computation run: picks and loads the input data file of one
// alternative, computes it, and then, by mode, writes the LCC output file
// and offers the LCC summary (compute), sends the summary to a device
// (summary) or hands over to the annual cash flow report (cash flow).
//
//   name given? --no--> ChooseProjectFile (by mode) -----Esc--> cancelled
//       |yes                 |                    ^
//       v                    v                    | not an input data file
//   ReadInputDataFile ----------------------------+ (given name: cancelled)
//       |
//       v
//   ComputeLcc (rate files from the current folder)
//       |
//       +-- compute:   AskSaveFileName (LccOutput, until a name) -> LCC output
//       |              file -> "saved" message, note -> Y/N -> PrintLccSummary
//       +-- summary:   PrintLccSummary
//       +-- cash flow: PrintCashFlowReport (report_run.h)
//
// The project record, the results and the current file name stay in the
// program state afterwards (the cash flow report reads them). A failure
// while reading, computing or writing is a RunError for the main loop; the
// load and the computation are done on copies, so a failure in them leaves
// the program's record and results as they were.
#pragma once

#include <string>

namespace vexo {

struct ProgramState;

enum class ComputeRunMode {
  Compute,   ///< from the editor's save, with the saved file's name
  Summary,   ///< main menu "Print Summary LCC Report"
  CashFlow,  ///< main menu "Print Annual Cash Flow Report"
};

/// The mode the main menu's flags select: the cash-flow flag wins, then a
/// summary flag of 1; neither is compute mode.
ComputeRunMode ModeFromFlags(int cashFlowFlag, int summaryFlag);

/// Compute LCC in `mode`. `fileName` is the input data file's base name, or
/// empty to let the user pick it; on return it is the current file name
/// (also kept in st.ChosenFileName). `cancelled` = 1 when the user left the
/// file choice, there was nothing to choose, or a given file is not an
/// input data file; else 0, whatever happened after the computation.
void ComputeLccRun(ProgramState& st, ComputeRunMode mode, std::string& fileName, int& cancelled);

/// The same with the menu's flags: the mode from ModeFromFlags, then both
/// flags cleared (a flag is read once, so a later run from the editor is in
/// compute mode whatever the menu set before).
void ComputeLccRun(ProgramState& st, int& cashFlowFlag, int& summaryFlag, std::string& fileName,
                   int& cancelled);

/// The main menu's operation for command codes 4 (summary flag 1, cash-flow
/// flag 0) and 6 (cash-flow flag 1), with st.ChosenFileName.
void RunLccComputationFromMenu(ProgramState& st, int& code);

/// The LCC summary of the results in `st`: device choice (".SUM", default
/// name = the current file name), the summary, the finish; after a disk file
/// "Summary report saved as NAME.SUM" and a key. Esc writes nothing.
void PrintLccSummary(ProgramState& st);

}  // namespace vexo
