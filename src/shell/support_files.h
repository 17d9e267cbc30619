// The support files VEXO cannot run without: the twelve screen definition
// files, the four report label files and the titles file, found in the
// places of the search order (platform/support_search.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class FileSystem;
class SupportFileSystem;
struct Screen;

inline constexpr std::array<std::string_view, 17> kSupportFiles = {
    "ENERGY.SCR",   "TAXARC.SCR",   "ENESC.SCR",    "TAXREP.SCR",   "MORT.SCR",
    "TAXPROJ.SCR",  "GENPROJ.SCR",  "MILPROJ.SCR",  "GENARC.SCR",   "MILARC.SCR",
    "GENREP.SCR",   "MILREP.SCR",   "COMPARE4.FLD", "CASHFLW4.FLD", "PRNTDAT4.FLD",
    "PRNTLCC4.FLD", "TITLES.FIL"};

/// The support files `fs` does not find (names matched without regard to
/// case), in the order of kSupportFiles.
std::vector<std::string> MissingSupportFiles(FileSystem& fs);

/// "Looked in:" centred on `row`, then each place of `files` centred on a
/// row of its own; returns the row after the last.
int ShowPlacesLookedIn(Screen& scr, const SupportFileSystem& files, int row);

}  // namespace vexo
