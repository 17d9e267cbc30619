// The main menu and its three sub-menus. Set Up, General Information and
// the quick input hand-over are handled inside; every other choice comes
// back as a command code for the main loop.
#pragma once

namespace vexo {

struct ProgramState;

/// Command code of "EXit".
inline constexpr int kExitCommand = 11;

/// Shows the menus until a command is chosen and returns its code in
/// `command`: 1..8 for the operations, kExitCommand for EXit. The title
/// screen comes first when `firstShow` is 1.
void RunMainMenu(ProgramState& st, int firstShow, int& command);

}  // namespace vexo
