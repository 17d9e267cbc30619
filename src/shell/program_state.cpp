#include "shell/program_state.h"

#include "toolkit/screen.h"

namespace vexo {

ProgramState::ProgramState(Platform& p)
    : platform(p), screen(mem, p.console), SelectionHint(MakeSelectionHint()) {}

DialogContext DialogsOf(ProgramState& st) {
  return DialogContext{st.screen, st.platform.files, st.DataDirectory, st.SelectionHint, st.MenuSelection};
}

}  // namespace vexo
