// The file dialogs on the program's state: the dialogs of dialogs/ with the
// screen, the file system, the data directory, the selection hint and the
// shared highlight of the program state.
#pragma once

#include <string>
#include <vector>

#include "dialogs/file_dialogs.h"

namespace vexo {

struct ProgramState;

/// The dialogs' view of the program state (the highlight by reference).
DialogContext DialogsOf(ProgramState& st);

inline void ChooseProjectFile(ProgramState& st, std::vector<std::string>& result, ChooseMode mode,
                              int& cancelled) {
  DialogContext d = DialogsOf(st);
  ChooseProjectFile(d, result, mode, cancelled);
}

inline void AskSaveFileName(ProgramState& st, std::string& name, std::string& extension,
                            SaveMode mode, int& cancelled) {
  DialogContext d = DialogsOf(st);
  AskSaveFileName(d, name, extension, mode, cancelled);
}

}  // namespace vexo
