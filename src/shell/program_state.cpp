#include "shell/program_state.h"

#include "toolkit/screen.h"

namespace vexo {

ProgramState::ProgramState(Platform& p, std::vector<SupportPlace> supportPlaces)
    : platform(p),
      supportFiles(p.files, std::move(supportPlaces)),
      screen(mem, p.console),
      SelectionHint(MakeSelectionHint()) {}

DialogContext DialogsOf(ProgramState& st) {
  return DialogContext{st.screen, st.platform.files, st.DataDirectory, st.SelectionHint, st.MenuSelection};
}

}  // namespace vexo
