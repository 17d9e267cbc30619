// The support files VEXO cannot run without: the twelve screen definition
// files, the four report label files and the titles file, all beside the
// program in the current directory.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class FileSystem;

inline constexpr std::array<std::string_view, 17> kSupportFiles = {
    "ENERGY.SCR",   "TAXARC.SCR",   "ENESC.SCR",    "TAXREP.SCR",   "MORT.SCR",
    "TAXPROJ.SCR",  "GENPROJ.SCR",  "MILPROJ.SCR",  "GENARC.SCR",   "MILARC.SCR",
    "GENREP.SCR",   "MILREP.SCR",   "COMPARE4.FLD", "CASHFLW4.FLD", "PRNTDAT4.FLD",
    "PRNTLCC4.FLD", "TITLES.FIL"};

/// The support files not found in the current directory of `fs` (names
/// matched without regard to case), in the order of kSupportFiles.
std::vector<std::string> MissingSupportFiles(FileSystem& fs);

}  // namespace vexo
