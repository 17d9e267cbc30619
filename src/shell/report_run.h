// The report runs of the main menu: the input data listing (command 3), the
// detailed LCC report (command 5) and the annual cash flow report that the
// computation runs in cash-flow mode (command 6). Each picks and loads its
// file into copies, reads its label file, asks for the device and hands the
// copies to its writer in src/reports; the loaded record becomes the
// program's only when the report is done.
//
//   RunInputListing:
//     ChooseProjectFile(InputListing) --Esc, nothing to pick--> menu
//       |     ^ ^
//       v     | +-- not an input data file: its message, a key
//     ReadInputDataFile (a copy)
//       |     |
//       |     +---- Esc at the device choice
//     LoadLabelFile(PRNTDAT4.FLD) -> SelectReportDevice(".DTS")
//       |
//       v
//     WriteInputListing -> FinishReportOnDevice -> disk: "Data file report
//     saved as file ..." and a key -> the copy is the program's record
//
//   RunDetailedReport:
//     ChooseProjectFile(DetailedReport) --Esc, nothing to pick--> menu
//       |     ^ ^
//       v     | +-- refused (not an LCC file, earlier version, older than
//     LoadLccOutputFile (copies)     its input data file): the message, a key
//       |     |
//       |     +---- Esc at the device choice
//     SelectReportDevice(".RPT") -> LoadLabelFile(PRNTLCC4.FLD),
//     ReadDiscountRates (types 4 and 6)
//       |
//       v
//     WriteDetailedReport -> FinishReportOnDevice -> the copies are the
//     program's record and results
//
//   PrintCashFlowReport (after ComputeLccRun in cash-flow mode):
//     LoadLabelFile(CASHFLW4.FLD) -> SelectReportDevice(".CFR") --Esc--> back
//       |
//       v
//     WriteCashFlowReport(st.project, st.results) -> FinishReportOnDevice
//
// A malformed file, a missing label file or a report that cannot be saved
// is a RunError for the main loop; the program's record is then as it was.
#pragma once

namespace vexo {

struct ProgramState;

/// Main-menu command 3, "Print Input Data Report".
void RunInputListing(ProgramState& st);

/// Main-menu command 5, "Print Detailed LCC Report".
void RunDetailedReport(ProgramState& st);

/// The annual cash flow report of the computation in `st` (project record,
/// results, st.ChosenFileName as the input file's name and the disk file's
/// default name). Esc at the device choice writes nothing.
void PrintCashFlowReport(ProgramState& st);

}  // namespace vexo
