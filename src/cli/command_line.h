// The command line: batch use of the LCC engine and the same file writers
// as the interactive program, for scripts and for programs that read the
// results. It never touches the terminal (no console, no curses):
//
//   vexo compute FILE.dat... [-o DIR]   one LCC output file per input
//   vexo summary FILE.dat [-o FILE.SUM] the LCC summary, to stdout or a file
//   vexo lowest FILE.LCC... [-o FILE]    the lowest-LCC list of 2..100 files
//   vexo compare FIRST.LCC SECOND.LCC    the comparative measures of two
//   vexo --help | --version
// (the commands are described in commands.h and run on batch_runner.h).
//
// Paths are ordinary paths (no data directory before them); rate files named
// inside an input data file are looked up beside it, then in the places of
// the support search order (platform/support_search.h), as support files
// and editions are. Every input runs on a fresh
// project record, so nothing of one file leaks into the next. A file that
// cannot be used is one line on standard error, "vexo: FILE:LINE: what was
// wrong", and the others still run.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/support_search.h"

namespace vexo {

class BatchFileSystem;
class Clock;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitInputProblem = 1;  ///< an input could not be used
inline constexpr int kExitUsage = 2;         ///< the command line itself is wrong

/// What a command line run writes to and reads from.
struct CommandLineIo {
  BatchFileSystem& files;  ///< relative paths from the current folder
  Clock& clock;            ///< the computation stamps
  std::FILE* out;          ///< the summary without -o
  std::FILE* err;          ///< problems, usage errors, the progress line
  bool progress = false;   ///< standard error is a terminal: show the progress line
  /// Where support files, editions and rate files are looked for;
  /// nullopt = this program's search order (SupportSearchOrderOfThisProgram).
  std::optional<std::vector<SupportPlace>> supportPlaces;
};

/// Runs the command in `args` (the arguments after the program name, not
/// empty) and returns the exit status.
int RunCommandLine(std::vector<std::string> args, CommandLineIo& io);

/// The same on the process's own files, clock and streams.
int RunCommandLine(int argc, char** argv);

/// The manual page of --help.
std::string HelpText();
/// The line of --version.
std::string VersionText();

/// Where `vexo compute` writes the LCC output file of `input`: the input's
/// base name (folder and last extension taken off) in capitals + ".LCC", in
/// `outputDir`, or beside the input when `outputDir` is empty.
std::string LccOutputPathFor(const std::string& input, const std::string& outputDir);

}  // namespace vexo
