#include "shell/input_editor_run.h"

#include <string>

#include "editor/edit_input_data.h"
#include "shell/compute_run.h"
#include "shell/program_state.h"

namespace vexo {

void RunInputDataEditor(ProgramState& st, int& code) {
  DialogContext dialogs = DialogsOf(st);
  EditorServices services{st.screen,
                          st.platform.files,
                          st.platform.clock,
                          st.platform.pauser,
                          st.titles,
                          dialogs,
                          st.settings.EnergyPriceFileBase,
                          st.settings.DiscountRateFile,
                          &st.supportFiles};
  const EditorOutcome out =
      EditInputData(services, st.project, code == 1 ? EditMode::Create : EditMode::Edit);
  if (out.kind != EditorOutcome::Kind::Saved) return;
  std::string name = out.fileName;
  int cancelled = 0;
  ComputeLccRun(st, ComputeRunMode::Compute, name, cancelled);
}

}  // namespace vexo
