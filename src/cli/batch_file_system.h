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
//   2. Every file system that received a file is remembered by one folder
//      of it; SyncWritten() makes the files and the new names durable (one
//      sync per file system) and reports a failure, so a run that ends with
//      status 0 has its files on the disk. What a run on several workers
//      does to have less to wait for then (StartWritingAt, StartWriting)
//      only starts writing sooner; SyncWritten is still what makes it
//      durable.
//   3. Names are matched without regard to case, as everywhere: a save
//      replaces an existing file whose name differs only in case (the exact
//      name first, else the smallest such name, as the DiskFileSystem picks
//      it). A folder is listed once, at its first save, into the sorted
//      hashes of its names in capitals; the run's own saves are remembered
//      by SaveKey. Only when a name's hash is among them is the name looked
//      at (and only when the exact name is not there is the folder searched
//      for it). So writing n new files costs n, not n x n, and a new file
//      costs no look before its save.
//   4. What it keeps grows with the run by a few dozen bytes a save (the
//      SaveKey of each and what its claim found there, which the runner
//      needs to refuse one output over another) and the identity of each
//      file read, nothing more: the listings of at most kRememberedFolders
//      folders and as many resolved folder names (the oldest are forgotten
//      and looked at again when needed), and one folder per file system to
//      sync.
//   5. Files are compared by identity (device and inode): LookAtInput of a
//      name (its entry and the file it leads to) and PlaceOf, the file a
//      save of it would replace, let the runner refuse an output that is an
//      input of the run; the SaveKey, the folder's identity and the name in
//      capitals, one that is an earlier output of the run, whatever
//      spellings lead there. Every file the run reads (ReadFile: inputs,
//      rate files, support files, the input data file an LCC output file
//      names) is remembered by identity (WasRead).
//   6. Each check once: a claimed save keeps what PlaceOf found at its
//      place, and the save itself does not look again (a file put there by
//      another program since is replaced, never written through), nor lists
//      its folder again when that was forgotten since (the folder's
//      identity finds the claim) unless it held temporary files; an input
//      LookAtInput found to be an ordinary file is opened without another
//      look (what was opened is still looked at, reading rule 2).
//   7. The temporary files of killed runs (IsTemporaryName) are noted when
//      a folder is listed; a save removes the stale ones of its name
//      (DiskFileSystem, saving invariant 4) without another look at the
//      folder.
//   8. Every public call may come from several threads at once (the
//      workers of a parallel compute): the bookkeeping is behind three
//      brief locks (the folders and saves, the files read, the resolved
//      folder names), the looks at the disk and the saves themselves run
//      outside them.
// Everything else (reads, folder lists) is the DiskFileSystem's.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/parallel.h"
#include "platform/file_system.h"

namespace vexo {

/// Where a save lands: its folder by identity and its name in capitals (by
/// hash), so every spelling of one file gives one key, and a new file that
/// reuses the inode of a replaced one does not pass for it.
struct SaveKey {
  FileIdentity folder;
  uint64_t name = 0;
  bool operator==(const SaveKey&) const = default;
};

struct SaveKeyHash {
  size_t operator()(const SaveKey& k) const {
    return static_cast<size_t>(k.name ^
                               (static_cast<uint64_t>(k.folder.inode) * 0x9E3779B97F4A7C15ull) ^
                               static_cast<uint64_t>(k.folder.device));
  }
};

class BatchFileSystem : public DiskFileSystem {
 public:
  /// Folders whose names a BatchFileSystem keeps at once (invariant 4).
  static constexpr size_t kRememberedFolders = 64;

  explicit BatchFileSystem(std::string root = ".") : DiskFileSystem(std::move(root)) {}

  void WriteFileAtomic(const std::string& name, std::string_view data) override;
  /// Makes the folder `name` and the folders above it that are missing
  /// (as `mkdir -p`); "" when it is there now, else why not.
  std::string MakeFolders(const std::string& name);

  /// What a look at an input found: the entry the name leads to without
  /// following links and the file it leads to through them (nullopt when
  /// there is none), and whether that is an ordinary file named as stored,
  /// which ReadLookedAt reads without a second look.
  struct InputLook {
    std::optional<FileIdentity> entry, target;
    bool ordinary = false;
  };
  InputLook LookAtInput(const std::string& name);
  /// ReadFile of a name LookAtInput found `ordinary`.
  std::optional<std::string> ReadLookedAt(const std::string& name, size_t maxBytes);

  /// Where a save of `name` lands (nullopt when its folder is not there),
  /// the entry it would replace (nullopt when it would make a new one) and
  /// what was there for the save (Claim keeps it).
  struct SavePlace {
    std::optional<SaveKey> key;
    std::optional<FileIdentity> replaces;
    PlaceLook look;
    bool asStored = true;      // the name is spelt as the folder holds it (or new)
    bool temporaries = false;  // the folder holds temporary files (IsTemporaryName)
  };
  SavePlace PlaceOf(const std::string& name);
  /// The tag of the save of this run at `key` (made or claimed), or nullopt.
  std::optional<uint32_t> SaveAt(const SaveKey& key);
  /// Takes the save's place `place` for the save tagged `tag` before it is
  /// made, so a later SaveAt sees it while the save is still to come, and
  /// the save itself uses what PlaceOf found there (invariant 6).
  void Claim(const SavePlace& place, uint32_t tag);

  /// WriteFileAtomic, remembering the save with `tag` (the runner's number
  /// of the input it is for).
  /// False (and nothing written) when the file the save would replace is
  /// one the run has read (invariant 5).
  bool WriteFileAtomic(const std::string& name, std::string_view data, uint32_t tag);
  static constexpr uint32_t kNoTag = UINT32_MAX;

  /// True when the run has read the file `id` (invariant 5).
  bool WasRead(const FileIdentity& id);

  /// Has the file systems written to so far write what they hold, while
  /// the run goes on, so the last SyncWritten has less to wait for; says
  /// nothing of failures (SyncWritten does).
  void StartWriting();
  /// StartWriting for the file system of `folder` (named as the caller
  /// names it, "" for the current folder), for a run that has saved
  /// nothing yet: the files other programs left unwritten there, which the
  /// last sync would wait for too, are written while the run works. Until
  /// that is done each save begins the writing of its own file at once
  /// (SaveSync::Begun), on the thread that saves, instead of waiting behind
  /// it for the system's one writer; after, the writer keeps up with the
  /// saves, which are left to it (so a long run spends no time of its own
  /// on the writing).
  void StartWritingAt(const std::string& folder);
  /// Syncs everything saved since the last call. Returns an empty text on
  /// success, else what failed ("results: cannot be synced (...)").
  std::string SyncWritten();

 protected:
  void Reading(const FileIdentity& id) override;
  std::string FolderHost(const std::string& folder) override;

 private:
  /// A folder's host path and the hashes of its names in capitals, as
  /// listed at its first save and added to by the run's saves.
  struct Folder {
    std::string host;
    std::optional<FileIdentity> identity;  // nullopt: not there at its first save
    std::vector<uint64_t> listed;          // CapitalsHash of its names, sorted
    std::vector<std::string> temporaries;  // names of the form of a temporary file
  };
  Folder& FolderOf(const std::string& folderName);  // with lock_ held
  /// Where a save of `name` goes: its folder (host path and identity), the
  /// name as given and the stored name of the file it replaces (or the name
  /// as given), what is there (`existing`, `look`), and its claim's look
  /// when it has one (`claimed`).
  struct SaveTarget {
    std::string host;
    std::optional<FileIdentity> folder;
    std::string folderName, requested, stored;
    std::optional<FileIdentity> existing;
    PlaceLook look;
    bool claimed = false;
    std::vector<std::string> temporaries;  // the folder's, when it has any
  };
  /// Takes lock_ itself; with `useClaim` the look of a claim of the place
  /// stands for a new one.
  SaveTarget TargetOf(const std::string& name, bool useClaim);
  /// WriteFileAtomic; with `refuseRead`, false (nothing written) over a
  /// file the run has read.
  bool Save(const std::string& name, std::string_view data, uint32_t tag, bool refuseRead);

  std::atomic<bool> writingBacklog_{false};  // StartWritingAt is under way
  BriefMutex lock_;  // over the folders and the saves (invariant 8)

  std::map<std::string, Folder> folders_;  // by the folder as the caller names it
  struct SaveMade {
    uint32_t tag;
    bool made;     // written, not only claimed
    bool looked;   // claimed with the look below, which the save uses
    bool temporaries;  // its folder held temporary files when claimed
    PlaceLook look;
    FileIdentity existing;  // when look.found
  };
  std::unordered_map<SaveKey, SaveMade, SaveKeyHash> saved_;  // this run's saves and claims
  std::map<dev_t, std::string> written_;  // a host folder per file system written to

  BriefMutex readLock_;  // over the two below
  std::vector<FileIdentity> read_;     // every file read, sorted
  std::vector<FileIdentity> reading_;  // read since, at most kPendingReads
  static constexpr size_t kPendingReads = 512;
  void MergeReading();  // reading_ into read_, with readLock_ held

  BriefMutex hostsLock_;  // over folderHosts_
  std::unordered_map<std::string, std::string> folderHosts_;  // FolderHost's answers
};

}  // namespace vexo
