// The comparisons from the main menu: "Find Lowest LCC" (code 7) and
// "Comparative Measures" (code 8). Both tag LCC output files, load and
// check them (src/compare does the work; this flow shows its messages and
// waits for the keys), then send their report to a device.
//
//   ChooseProjectFile (LowestLcc: 2..100 / CompareTwo: 2) --Esc--> main menu
//       |  the tagged names, in list order
//       v
//   LoadComparisonSet: "Reading and comparing designated LCC files";
//       for each file LoadComparisonEntry ---- refused: the loader's
//       |                                       message, key --> main menu
//       |  file s > 1: CheckConsistency against file 1, its lines from row 4
//       |  (a fresh screen after "Press any key" before row 23 is passed);
//       |  after a price warning, a key after every later energy pair
//       |  a file with a mismatch: a key, and the next file is checked
//       |  ---- any mismatch: after the last file the closing lines,
//       |       key --> main menu
//       v
//   lowest:   RankLowestLcc               measures: ComputeComparativeMeasures
//       |                                      |
//       v                                      v
//   SelectReportDevice (".LOW")           SelectReportDevice (".CMP")
//       |  Esc --> ChooseProjectFile again      |  Esc --> ChooseProjectFile again
//       |  Screen with more than 9 files:       |
//       |  "Sorry. ..." key --> device again    |
//       v                                      v
//   labels: first section of COMPARE4.FLD  labels: its second section
//   screen: the list drawn in a box;       WriteComparativeMeasuresReport,
//   printer, disk: WriteLowestLccReport    FinishReportOnDevice (screen: viewer)
//       |                                      |
//       v                                      v
//   disk: "Report saved to file ..."       disk: "Report saved to file ...", key
//   key (row n + 14, or 13) --> menu       --> main menu
//
// Nothing is written to any project file, and the program's project record
// and results stay as they were: the files are loaded on records of their
// own. A malformed file is a RunError for the main loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compare/comparison_set.h"

namespace vexo {

struct ProgramState;

/// Loads the tagged files `names` one after another and checks each against
/// the first, with the messages and key waits on the screen: the set, or
/// nothing when a file was refused (files after it are not loaded) or did
/// not agree with the first (its messages shown and a key pressed).
std::optional<std::vector<ComparisonEntry>> LoadComparisonSet(
    ProgramState& st, const std::vector<std::string>& names);

/// Main menu "Find Lowest LCC".
void RunLowestLcc(ProgramState& st);

/// Main menu "Comparative Measures".
void RunComparativeMeasures(ProgramState& st);

}  // namespace vexo
