// A new empty folder of the host for one test (tests run in parallel, and
// never touch the repository's files), removed with everything in it when
// the test is done. Made with mkdtemp, so its name is unique and only its
// owner can reach it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vexo::testing {

class TempFolder {
 public:
  /// A folder "<tag>-XXXXXX" below the system's temporary folder; `tag`
  /// says which test made a folder that a killed run left behind. Throws
  /// std::system_error when the folder cannot be made.
  explicit TempFolder(std::string_view tag = "vexo");
  /// Removes the folder and everything in it, folders a test made
  /// read-only included.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// The folder as a host path string, as DiskFileSystem takes it.
  std::string String() const { return path_.string(); }
  /// `relative` below the folder.
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vexo::testing
