/*
 * Reads the /proc/self/exe link and cuts the path at its last slash: "/vexo" gives "/", a failed
 * read an empty string.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <climits>

namespace vexo {

std::string ProgramFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace vexo
