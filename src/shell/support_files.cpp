/*
 * Tests each name in kSupportFiles for existence alone; the contents of a file are not looked at.
 */
#include "shell/support_files.h"

#include "platform/file_system.h"

namespace vexo {

std::vector<std::string> MissingSupportFiles(FileSystem& fs) {
  std::vector<std::string> missing;
  for (std::string_view name : kSupportFiles)
    if (!fs.Exists(std::string(name))) missing.emplace_back(name);
  return missing;
}

}  // namespace vexo
