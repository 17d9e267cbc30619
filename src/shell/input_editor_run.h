// The main menu's "Create New Input File" and "Edit Existing Input File":
// the input data editor on the program's record, and after "Save Input Data
// & Compute LCC" the computation run in compute mode on the saved file.
#pragma once

namespace vexo {

struct ProgramState;

/// Main-menu command codes 1 (create) and 2 (edit).
void RunInputDataEditor(ProgramState& st, int& code);

}  // namespace vexo
