#include "shell/support_files.h"

#include "platform/file_system.h"
#include "platform/support_search.h"
#include "toolkit/screen.h"

namespace vexo {

std::vector<std::string> MissingSupportFiles(FileSystem& fs) {
  std::vector<std::string> missing;
  for (std::string_view name : kSupportFiles)
    if (!fs.Exists(std::string(name))) missing.emplace_back(name);
  return missing;
}

int ShowPlacesLookedIn(Screen& scr, const SupportFileSystem& files, int row) {
  ShowCentered(scr, "Looked in:", 0, row++);
  for (const SupportPlace& place : files.Places())
    ShowCentered(scr, TailThatFits(place.what, kScreenCols - 2), 0, row++);
  return row;
}

}  // namespace vexo
