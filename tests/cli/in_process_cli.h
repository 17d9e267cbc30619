// The command line run in-process on a folder of the host, as the program
// runs it there, with its standard output and error caught: for the suites
// that need many runs and no process of their own per run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_file_system.h"
#include "cli/command_line.h"
#include "common/fake_services.h"
#include "platform/program_folder.h"
#include "platform/support_search.h"

namespace vexo::testing {

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

/// The whole of `f`, which is then closed.
inline std::string DrainAndClose(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

/// The support search of a run in `folder` (an absolute host path): the
/// program's, but with the user's data folder in `folder`/user-data/vexo,
/// so no test reads or writes the data folder of whoever runs it.
inline std::vector<SupportPlace> TestSupportPlaces(const std::string& folder) {
  const std::string program = ProgramFolder();
  return SupportSearchOrder(folder + "/user-data/vexo", program, InstalledSupportFolder(program));
}

/// `args` run with `folder` (absolute) as the current folder and the clock
/// at `now`, with the support search of TestSupportPlaces.
inline Ran RunInProcess(const std::string& folder, const std::vector<std::string>& args,
                        DateTime now = {}) {
  BatchFileSystem files(folder);
  FixedClock clock(now);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandLineIo io{files, clock, out, err, false, TestSupportPlaces(folder)};
  Ran r;
  r.status = RunCommandLine(args, io);
  r.out = DrainAndClose(out);
  r.err = DrainAndClose(err);
  return r;
}

}  // namespace vexo::testing
