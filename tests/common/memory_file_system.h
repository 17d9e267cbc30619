// MemoryFileSystem: the FileSystem of tests that need files but not a disk.
// Files and folders live in memory; the program sees the same rules as on
// DiskFileSystem, and a test of both keeps them in agreement:
//   1. Names: "\" and "/" separate components; each component is matched
//      without regard to case, the exact name first, else the first match in
//      character order, else it is kept as written (a new file). "." is
//      skipped, ".." goes up (not above the top). A drive letter is an
//      invalid drive or directory. Relative and absolute names alike are
//      taken from the top folder, which is the current folder.
//   2. Listings (ReadDirectory): folders have FileAttr::Directory, files
//      Archive (and ReadOnly when set so), special entries System; a name
//      beginning with a point is Hidden. The order is the order the entries
//      were added in (a new file saved goes last, a replaced one keeps its
//      place), so a test controls what the disk leaves to chance.
//   3. Saving (WriteFileAtomic) takes the disk's steps (create, write, sync,
//      close, rename) and changes the file only after the last of them: on
//      a failure the old content is untouched. Failures give the disk's
//      messages, with the name in the RunError's file field.
//   4. FailStep(n): the n-th low-level step from now fails as on the disk;
//      the steps are the disk's (a read, each step of a save, a report
//      file's open, each write of kReportBufferBytes and its close, a folder
//      read, a data directory test).
// Read-only is only an attribute here: nothing refuses to write the file,
// as a disk does not for its superuser. Special entries (the disk's devices
// and pipes) are listed but cannot be read or written; a read refuses them,
// and a file beyond its limit, with the disk's messages.
//
// The set-up and inspection methods (AddFile, Contents, ...) take exact
// names, "/" or "\" separated, so a test states what is stored, in which
// case, without going through the rules it checks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexo::testing {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;

  // --- Setting up and looking: exact names; the folders above are made as
  // needed. A name that runs through a file is a defect of the test
  // (std::logic_error).

  /// Creates or replaces the file `path` (a replaced one keeps its place).
  void AddFile(const std::string& path, std::string_view content = "");
  /// Creates the folder `path` (nothing happens when it exists).
  void AddFolder(const std::string& path);
  /// Creates an entry that is neither file nor folder (a device, a pipe).
  void AddSpecial(const std::string& path);
  /// Sets or clears the read-only attribute of the file `path`.
  void SetReadOnly(const std::string& path, bool readOnly = true);
  /// The content of the file stored under exactly `path`; nullopt when
  /// there is no such file.
  std::optional<std::string> Contents(const std::string& path) const;
  /// True when an entry of any kind is stored under exactly `path`.
  bool Holds(const std::string& path) const;
  /// Takes away the entry stored under exactly `path`, a folder with all it
  /// holds; false when there is none.
  bool Erase(const std::string& path);
  /// The names in folder `folder` ("" = the top), in their order.
  std::vector<std::string> Names(const std::string& folder = "") const;

  /// Fault injection as DiskFileSystem::FailStep; 0 turns it off.
  void FailStep(int n) { failStep_ = n; }
  /// Low-level steps taken so far.
  int StepsTaken() const { return steps_; }

  // --- FileSystem, with the rules above.
  using FileSystem::ReadFile;
  std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) override;
  void WriteFileAtomic(const std::string& name, std::string_view data) override;
  bool Exists(const std::string& name) override;
  bool IsDirectory(const std::string& name) override;
  void Remove(const std::string& name) override;
  /// The resolved name relative to the top, "/" separated ("." for the top).
  std::string HostPath(const std::string& name) override;
  std::unique_ptr<OutputStream> CreateOutput(const std::string& name) override;
  bool ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) override;
  bool DirectoryUsable(const std::string& setting) override;

 private:
  friend class MemoryOutputStream;
  enum class Kind { File, Folder, Special };
  struct Node;
  struct Walk;

  /// Counts a step; true when it must fail.
  bool Step();
  /// Where `name` leads by the rules above; a drive letter is a RunError.
  Walk Resolve(const std::string& name) const;
  /// The node stored under exactly `path`, or nullptr.
  Node* Exact(const std::string& path) const;
  /// The node of exactly `path`, made (with the folders above) when absent.
  Node* Make(const std::string& path, Kind kind);

  std::shared_ptr<Node> top_;
  int failStep_ = 0;
  int steps_ = 0;
};

}  // namespace vexo::testing
