// BatchFileSystem: the disk file system of the command line, whose saves
// are made for runs over thousands of files. A save is still a temporary
// file renamed over the old one, so no file is ever seen half written, even
// when the process is killed; what it leaves out is the sync of every single
// file and folder, which costs more than the whole computation. Instead the
// command syncs once, with SyncWritten(), before it reports success.
//
// Invariants:
//   1. The save is the DiskFileSystem's (a temporary file in the same
//      folder, renamed over the old file only when complete, each step
//      checked), without its syncs.
//   2. Every folder that received a file is remembered; SyncWritten() makes
//      the files and the new names durable (one sync per file system) and
//      reports a failure, so a run that ends with status 0 has its files on
//      the disk.
//   3. Names are matched without regard to case, as everywhere: a save
//      replaces an existing file whose name differs only in case (the
//      smallest such name, as the DiskFileSystem picks it). Each folder is
//      listed once, at its first save, and the list kept up to date with
//      the run's own saves, so writing n new files costs n, not n x n.
//   4. Files are compared by identity (device and inode): Identity() of a
//      name, and of the file a save of it would replace (SaveIdentity), let
//      the runner refuse an output that is an input or an earlier output of
//      the run, whatever spellings lead there.
// Everything else (reads, folder lists) is the DiskFileSystem's.
#pragma once

#include <sys/types.h>

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vexo {

/// Which file a name leads to: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

class BatchFileSystem : public DiskFileSystem {
 public:
  explicit BatchFileSystem(std::string root = ".") : DiskFileSystem(std::move(root)) {}

  void WriteFileAtomic(const std::string& name, std::string_view data) override;

  /// The file `name` leads to (through links with `followLinks`, else the
  /// entry itself), or nullopt when there is none.
  std::optional<FileIdentity> Identity(const std::string& name, bool followLinks);
  /// The entry a save of `name` would replace (names matched without
  /// regard to case as the save matches them), or nullopt when the save
  /// would make a new one.
  std::optional<FileIdentity> SaveIdentity(const std::string& name);

  /// Syncs everything saved since the last call. Returns an empty text on
  /// success, else what failed ("results: cannot be synced (...)").
  std::string SyncWritten();

 private:
  /// A folder's names as listed once, by their capitals (the smallest name
  /// of each), and its host path.
  struct Folder {
    std::string host;
    std::set<std::string> names;
    std::map<std::string, std::string> byCapitals;
  };
  Folder& FolderOf(const std::string& folderName);
  /// Where a save of `name` goes: its folder, and the stored name of the
  /// file it replaces or the name as given.
  struct SaveTarget {
    Folder& folder;
    std::string stored;
  };
  SaveTarget TargetOf(const std::string& name);

  std::map<std::string, Folder> folders_;  // by the folder as the caller names it
  std::set<std::string> written_;          // host folders that received a file
};

}  // namespace vexo
