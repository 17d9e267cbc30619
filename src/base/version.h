// The program's version, for --version and the title screen: the release
// number of this source, and what version control says of the checkout it
// was built from. Both are fixed when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

/// The release number, "4.1.0".
const char* VersionNumber();

/// The release as the program names itself on its screens and reports:
/// the first two parts of the release number ("4.1").
inline std::string ReleaseNumber() {
  const std::string_view version = VersionNumber();
  return std::string(version.substr(0, version.find('.', version.find('.') + 1)));
}

/// `git describe` of the sources the program was built from ("v4.1.0-3-gd3eb40d",
/// "d3eb40d-dirty"), or "" when they were not a git checkout.
const char* BuildDescription();

}  // namespace vexo
