// Rules for the names a user types for project and report files: at most
// eight characters of a base name, no drive, directory or extension, and
// none of the characters that DOS names or this program's own file
// handling cannot take.
#pragma once

#include <string_view>

namespace vexo {

/// The characters refused in a typed file name: ` ~ ! @ # $ % ^ & * ( ) + =
/// | \ ' : ; < > , . / ? blank and the double quote.
inline constexpr std::string_view kRefusedNameCharacters = "`~!@#$%^&*()+=|\\':;<>,./? \"";

/// True when `name` holds a refused character.
bool HasRefusedNameCharacter(std::string_view name);

/// `name` cut before its first "." ("ALT1.DAT" -> "ALT1").
std::string_view BaseName(std::string_view name);

}  // namespace vexo
