// The benchmarks that time the command line as a user runs it: the real
// program (VEXO_PROGRAM, defined for them by bench/CMakeLists.txt) started
// in a folder of its own with its arguments and the benchmark's standard
// error, the whole process timed by the caller.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::bench {

/// Runs the program in `folder` with `args`; its exit status, or -1 when it
/// did not exit normally. `discardOutput`: its standard output goes to
/// /dev/null (a report the benchmark does not want on its own).
inline int RunVexo(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   bool discardOutput = false) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    if (discardOutput) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, 1) < 0) ::_exit(127);
    }
    std::vector<char*> argv{const_cast<char*>(VEXO_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VEXO_PROGRAM, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vexo::bench
