// Rules for the names a user types for project and report files: a base
// name of up to kMaxTypedFileName characters, no drive, directory or
// extension, and none of the characters that this program's own file
// handling cannot take. A point may stand inside a name ("plan.v2"), not
// first, where it would hide the file.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexo {

/// Most characters of a typed base name: the long names the directory
/// search lists (8.3 names are among them).
inline constexpr size_t kMaxTypedFileName = 64;

/// The characters refused in a typed file name: ` ~ ! @ # $ % ^ & * ( ) + =
/// | \ ' : ; < > , / ? blank and the double quote.
inline constexpr std::string_view kRefusedNameCharacters = "`~!@#$%^&*()+=|\\':;<>,/? \"";

/// True when `name` holds a refused character or begins with a point.
bool HasRefusedNameCharacter(std::string_view name);

/// `name` cut before its extension, its last "." ("ALT1.DAT" -> "ALT1",
/// "plan.v2.dat" -> "plan.v2").
std::string_view BaseName(std::string_view name);

}  // namespace vexo
