// The file dialogs: choosing (or tagging) project files from a sorted list
// of the matching files in the data directory, and asking for the name of a
// file to write, with the overwrite question. Users never type a drive, a
// directory or an extension: the dialogs add them.
#pragma once

#include <string>
#include <vector>

namespace vexo {

struct ProgramState;

/// Most files a list offers (the first found, then sorted).
inline constexpr size_t kMaxListedFiles = 200;

/// The selection dialog. Modes 1..10 (which prompt, mask and list kind):
///   1, 3, 5, 6, 8  pick one input data file ("*.DAT" in the data directory)
///   2              pick one LCC output file ("*.LCC")
///   4              tag 2..100 LCC output files
///   7              tag exactly 2 LCC output files
///   9, 10          pick a block rate (".BLK") or demand rate (".DMD") file
///                  from the current directory
/// Pick modes put the base name (cut before its first ".") in result[0];
/// tag modes put the tagged base names, in list order, in result[1..] and
/// return their number in `mode`. `cancelled` = 1 when the user backed out
/// or there was nothing to choose from.
void ChooseProjectFile(ProgramState& st, std::vector<std::string>& result, int& mode,
                       int& cancelled);

/// The save modes 1..8: the prompt's label, the extension, the prompt's
/// column (so the name is always typed at column 58).
struct SaveMode {
  const char* label;
  const char* extension;
  int column;
};
/// Mode 1..8; anything else is mode 1.
const SaveMode& SaveModeOf(int mode);

/// The naming dialog: `name` is the default on entry (modes 6 and 7 have
/// none) and the chosen base name on exit; `extension` receives the mode's
/// extension. `cancelled` = 1 after Esc or PgUp.
void AskSaveFileName(ProgramState& st, std::string& name, std::string& extension, int mode,
                     int& cancelled);

}  // namespace vexo
