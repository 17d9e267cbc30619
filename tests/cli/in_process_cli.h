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

/// `args` run with `folder` as the current folder and the clock at `now`.
inline Ran RunInProcess(const std::string& folder, const std::vector<std::string>& args,
                        DateTime now = {}) {
  BatchFileSystem files(folder);
  FixedClock clock(now);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandLineIo io{files, clock, out, err, false};
  Ran r;
  r.status = RunCommandLine(args, io);
  r.out = DrainAndClose(out);
  r.err = DrainAndClose(err);
  return r;
}

}  // namespace vexo::testing
