#include "shell/input_editor_run.h"

#include "editor/edit_input_data.h"
#include "shell/compute_run.h"
#include "shell/program_state.h"

namespace vexo {

void RunInputDataEditor(ProgramState& st, EditMode mode) {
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
  const EditorOutcome out = EditInputData(services, st.project, mode);
  if (out.kind != EditorOutcome::Kind::Saved) return;
  ComputeLccRun(st, ComputeRunMode::Compute, out.fileName);
}

}  // namespace vexo
