#include "platform/hand_over.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <sstream>

#include "base/ascii.h"
#include "platform/console.h"

namespace vexo {

namespace {


// The executable entry of `dir` named `program` in any case; the exact
// spelling wins, then the first in character order, so the answer does not
// depend on the order the folder lists its entries in.
std::string FindIn(const std::string& dir, const std::string& program) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return "";
  std::vector<std::string> names;
  const std::string wanted = AsciiUpper(program);
  while (dirent* e = ::readdir(d))
    if (AsciiUpper(e->d_name) == wanted) names.emplace_back(e->d_name);
  ::closedir(d);
  std::sort(names.begin(), names.end());
  auto exact = std::find(names.begin(), names.end(), program);
  // Moves the exact spelling to the front and keeps the rest sorted: for "qi", the list QI, Qi, qi
  // becomes qi, QI, Qi.
  if (exact != names.end()) std::rotate(names.begin(), exact, exact + 1);
  for (const std::string& n : names) {
    std::string path = dir + "/" + n;
    struct stat st;
    // Folders often carry execute permission too, so the regular file test is what keeps them out.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0)
      return path;
  }
  return "";
}

}  // namespace

std::string FindProgram(const std::string& program, const std::string& currentDir,
                        const std::string& searchPath) {
  if (program.empty() || program.find('/') != std::string::npos) return "";
  if (std::string p = FindIn(currentDir.empty() ? "." : currentDir, program); !p.empty()) return p;
  std::istringstream folders(searchPath);
  for (std::string dir; std::getline(folders, dir, ':');)
    if (std::string p = FindIn(dir.empty() ? "." : dir, program); !p.empty()) return p;
  return "";
}

std::string ExecHandOver::Find(const std::string& program) {
  const char* path = std::getenv("PATH");
  return FindProgram(program, ".", path ? path : "");
}

std::string ExecHandOver::Start(const std::string& path, Console& console) {
  console.Release();
  std::fflush(nullptr);
  std::string arg0 = path.substr(path.rfind('/') + 1);
  char* argv[] = {arg0.data(), nullptr};
  // The program handed over to gets the default file size signal back
  // (IgnoreFileSizeSignal); this one keeps ignoring it if the start fails.
  const auto fileSize = std::signal(SIGXFSZ, SIG_DFL);
  ::execv(path.c_str(), argv);
  std::signal(SIGXFSZ, fileSize);
  return arg0 + " could not be started (" + std::strerror(errno) + ")";
}

}  // namespace vexo
