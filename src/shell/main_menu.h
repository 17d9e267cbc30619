// The main menu and its three sub-menus. Set Up, General Information and
// the quick input hand-over are handled inside; every other choice comes
// back as a command for the main loop.
#pragma once

#include "shell/program_state.h"

namespace vexo {

/// Shows the menus until a command is chosen and returns it: one of the
/// operations, or Exit. The title screen comes first when `firstShow` is 1.
MenuCommand RunMainMenu(ProgramState& st, int firstShow);

}  // namespace vexo
