// The main menu's "Create New Input File" and "Edit Existing Input File":
// the input data editor on the program's record, and after "Save Input Data
// & Compute LCC" the computation run in compute mode on the saved file.
#pragma once

#include "editor/edit_input_data.h"

namespace vexo {

struct ProgramState;

/// Main menu "Create New Input File" (Create) and "Edit Existing Input
/// File" (Edit).
void RunInputDataEditor(ProgramState& st, EditMode mode);

}  // namespace vexo
