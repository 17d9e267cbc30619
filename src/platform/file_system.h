// FileSystem: every file operation of the program goes through it, so tests
// can run on a temporary folder and fail any step on purpose.
//
// Names are the system's: separators "\" or "/", and every component is
// matched without regard to case (ALT1.DAT finds alt1.dat). A drive letter
// ("D:", "D:\DATA") names nothing on this platform and is reported as an
// invalid drive or directory. Relative names are taken from the folder the
// file system was made for (the program's current directory).
//
// Saving (WriteFileAtomic) keeps these invariants:
//   1. The data goes to "<name>.tmp" in the same folder, which is flushed,
//      synced and closed, each step checked.
//   2. Only then is it renamed over the old file, and the folder synced.
//   3. On any failure the temporary file is removed, the old file is byte for
//      byte as it was, and a RunError names the file and the failed step.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The whole file, or nullopt when it does not exist. Any other failure
  /// (a folder in its place, a read error) is a RunError.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
  /// Creates or replaces `name` safely (see the invariants above).
  virtual void WriteFileAtomic(const std::string& name, std::string_view data) = 0;
  virtual bool Exists(const std::string& name) = 0;
  virtual bool IsDirectory(const std::string& name) = 0;
  /// Removes a file; a missing file is not an error.
  virtual void Remove(const std::string& name) = 0;
  /// The host path that `name` resolves to (for messages and for handing a
  /// path to another program); a component that does not exist is kept as
  /// written.
  virtual std::string HostPath(const std::string& name) = 0;
};

/// The real file system below a root folder ("." = the current directory).
class DiskFileSystem : public FileSystem {
 public:
  explicit DiskFileSystem(std::string root = ".");

  std::optional<std::string> ReadFile(const std::string& name) override;
  void WriteFileAtomic(const std::string& name, std::string_view data) override;
  bool Exists(const std::string& name) override;
  bool IsDirectory(const std::string& name) override;
  void Remove(const std::string& name) override;
  std::string HostPath(const std::string& name) override;

  /// Fault injection for tests: the n-th low-level step from now (1 = the
  /// next one: open, write, sync, close, rename, read) fails as if the disk
  /// reported an I/O error. 0 turns it off.
  void FailStep(int n) { failStep_ = n; }
  /// Low-level steps taken so far, to find how many a save needs.
  int StepsTaken() const { return steps_; }

 private:
  /// Counts a step; true when it must fail.
  bool Step();
  std::string Resolve(const std::string& name) const;

  std::string root_;
  int failStep_ = 0;
  int steps_ = 0;
};

/// True when `name` begins with a drive letter and a colon.
bool HasDriveLetter(std::string_view name);

}  // namespace vexo
