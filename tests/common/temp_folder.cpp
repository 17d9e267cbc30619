#include "common/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace vexo::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view tag) {
  std::string name = (fs::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
  if (!::mkdtemp(name.data()))
    throw std::system_error(errno, std::generic_category(), "cannot make a folder " + name);
  path_ = name;
}

TempFolder::~TempFolder() {
  // A folder without write permission keeps its files: give every folder
  // back to its owner first (each before the walk enters it).
  std::error_code ec, ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace vexo::testing
