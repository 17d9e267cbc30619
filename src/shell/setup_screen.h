// Start-up checks and the "Set Up" screen: the support file check, loading
// the setup file (with the colour set it chooses), the data directory test
// and the form that edits and saves the four settings.
#pragma once

#include <string>
#include <vector>

namespace vexo {

struct ProgramState;
class SupportFileSystem;

/// One edition the support search finds: its two digits, the title of its
/// projection file, and which of its three files (ENCOSTyy.SEQ,
/// ENCOSTyy.RAN, DISRATyy.FIL) no place holds; or, with `place`, a place
/// passed over for holding one of the two projection files only, and the
/// one it lacks.
struct EditionFound {
  std::string digits;  ///< "27"
  std::string title;   ///< as shown (ShownEditionTitle); "" without a readable index
  std::vector<std::string> missing;
  std::string place;  ///< "" for the edition as found, else the place's words (SupportPlace::what)
  bool Complete() const { return missing.empty(); }
};

/// Every edition with at least one file in a place of `files`, in the order
/// of its digits, each followed by the places passed over for it. Reads the
/// index of each to give its title.
std::vector<EditionFound> FindEditions(SupportFileSystem& files);

/// Looks up every support file. When some are missing, lists them on the
/// screen, waits for a key (the terminal is given back when the program
/// ends, so the list would otherwise vanish) and returns their names; the
/// caller ends the program. Empty when all are there.
std::vector<std::string> CheckSupportFiles(ProgramState& st);

/// Reads the setup file, the first in the places of st.supportFiles (the
/// current folder first), into st.settings and derives st.DataDirectory;
/// without one (or with one that cannot be read, whose problem is shown
/// first) shows the "Please run the Set Up option first." notice and uses
/// the defaults. Then chooses the colour set from the monitor setting, sets
/// the normal colours and clears the screen.
void LoadSetup(ProgramState& st);

enum class DirectoryCheck { Usable, Invalid };

/// Whether the directory setting can be used as the data directory: Invalid
/// for a folder that cannot be entered, or a drive, which this platform has
/// not. Runs under the error trap (ErrorOccurred tells the same); never
/// throws.
DirectoryCheck CheckDataDirectory(ProgramState& st, const std::string& setting);

/// The "Set Up" screen. Above the form it lists the editions found
/// (FindEditions), each with its title or the files it lacks; field 3 takes
/// the digits of one. PgDn (or any exit other than Esc and PgUp) saves the
/// entries once they are valid, an edition missing a file being refused
/// with its name: into the setup file it read, or into the current folder
/// when it read none or cannot write that one. Esc and PgUp leave the setup
/// file as it was. Always ends with LoadSetup.
void RunSetupScreen(ProgramState& st);

}  // namespace vexo
