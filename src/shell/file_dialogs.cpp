/*
 * Bundles the parts of the program state that the file dialogs work on.
 */
#include "shell/file_dialogs.h"

#include "shell/program_state.h"

namespace vexo {

DialogContext DialogsOf(ProgramState& st) {
  return DialogContext{st.screen, st.platform.files, st.DataDirectory, st.SelectionHint, st.MenuSelection};
}

}  // namespace vexo
