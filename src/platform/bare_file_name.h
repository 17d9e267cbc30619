// Bare file names: the rule for every name of a file that a file or a user
// supplies (the block and demand rate files named in an input data file,
// the depreciation tables named there or typed on a screen, the energy
// price projection file and the discount rate file named in the setup
// file, the input data file an LCC output file names). Such a name only
// names a file in a folder the program chooses itself (the current folder,
// beside the input, the program's folder, the data directory), so it may
// not lead anywhere else: it holds no folder separator ("/" or "\"), no
// drive (no ":" at all), is not "." or "..", holds no control character
// (NUL among them) and is not longer than its format allows. A name that
// breaks the rule is refused before anything is opened.
//
// Folder paths chosen on purpose (the data directory of Set Up, paths on
// the command line) are not bare names and are not checked here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexo {

/// An 8.3 name with its extension ("SEASONAL.DMD"): rate files, the
/// discount rate file.
inline constexpr size_t kMaxBareFileName = 12;
/// An 8.3 base name without extension ("ENCOST93", "MACRS7").
inline constexpr size_t kMaxBareBaseName = 8;
/// A name of this system's folders, for a base name the command line took
/// from an ordinary path (255 less room for an extension).
inline constexpr size_t kMaxHostBaseName = 251;

/// Why `name` is not a bare file name of at most `maxLength` characters
/// ("holds a folder separator", "names a drive", "is \"..\"", "holds a
/// control character", "is empty", "is longer than 12 characters"), or ""
/// when it is one.
std::string BareFileNameProblem(std::string_view name, size_t maxLength);

/// A RunError naming `name` (its file field) when it is not a bare file
/// name of at most `maxLength` characters: "<what> must be a bare file
/// name: this one <problem>; nothing was opened". `what` says whose name it
/// is ("the block rate file name").
void RequireBareFileName(std::string_view name, std::string_view what, size_t maxLength);

}  // namespace vexo
