// The title screen shown once at start, before the first main menu.
#pragma once

#include <string>
#include <vector>

namespace vexo {

struct ProgramState;

/// The 13 lines of rows 2..14: a double-line box 66 columns wide holding the
/// organisation line, the logo and the version line (code page 437 text).
std::vector<std::string> TitleBoxLines();

/// Draws the title screen in the highlight foreground and waits for a key.
void ShowTitleScreen(ProgramState& st);

}  // namespace vexo
