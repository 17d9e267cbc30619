// Where the running program's own file is: the command line looks there for
// the support files (report labels, titles) and the shipped rate files when
// they are not in the current folder, so that `run/vexo` works from any
// folder a user stands in.
#pragma once

#include <string>

namespace vexo {

/// The folder holding the running program, as a host path without a
/// trailing separator ("/" for the root), or "" when the system does not
/// say (then only the current folder is searched).
std::string ProgramFolder();

}  // namespace vexo
