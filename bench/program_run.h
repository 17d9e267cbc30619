// The benchmarks that time the command line as a user runs it: the real
// program (VEXO_PROGRAM, defined for them by bench/CMakeLists.txt), or
// another program to compare it with, started in a folder of its own with
// its arguments and the benchmark's standard error, timed as a whole process.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vexo::bench {

/// How a process ran: its exit status (-1 when it did not exit normally),
/// its wall time, its CPU time (user and system, all its threads) and its
/// peak resident memory.
struct ProcessRun {
  int status = -1;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

/// Runs `argv` (argv[0] a path, or a name looked up on PATH) in `folder`
/// with the variables `env` added; `discardOutput`: its standard output
/// goes to /dev/null.
inline ProcessRun RunProcess(const std::filesystem::path& folder,
                             const std::vector<std::string>& argv, bool discardOutput = false,
                             const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    if (discardOutput) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, 1) < 0) ::_exit(127);
    }
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ProcessRun run;
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// Runs the program in `folder` with `args`; its exit status, or -1 when it
/// did not exit normally. `discardOutput`: its standard output goes to
/// /dev/null (a report the benchmark does not want on its own).
inline int RunVexo(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   bool discardOutput = false) {
  std::vector<std::string> argv{VEXO_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(folder, argv, discardOutput).status;
}

}  // namespace vexo::bench
