// The computation run: picks and loads the input data file of one
// alternative, computes it, and then, by mode, writes the LCC output file
// and offers the LCC summary (compute), sends the summary to a device
// (summary) or hands over to the annual cash flow report (cash flow).
//
//   name given? --no--> ChooseProjectFile (by mode) -----Esc--> NoFile
//       |yes                 |                    ^
//       v                    v                    | not an input data file
//   ReadInputDataFile ----------------------------+ (given name: NoFile)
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

/// How a computation run ended.
enum class ComputeRunOutcome {
  Computed,  ///< whatever happened after the computation
  NoFile,    ///< the user left the file choice, there was nothing to choose,
             ///< or the given file is not an input data file
};

/// Compute LCC in `mode`. `fileName` is the input data file's base name, or
/// empty to let the user pick it; the file computed becomes the current file
/// name, st.ChosenFileName.
ComputeRunOutcome ComputeLccRun(ProgramState& st, ComputeRunMode mode,
                                const std::string& fileName = {});

/// The LCC summary of the results in `st`: device choice (".SUM", default
/// name = the current file name), the summary, the finish; after a disk file
/// "Summary report saved as NAME.SUM" and a key. Esc writes nothing.
void PrintLccSummary(ProgramState& st);

}  // namespace vexo
