// FileSystem: every file operation of the program goes through it, so tests
// can run on a temporary folder or in memory and fail any step on purpose.
//
// Names are the system's: separators "\" or "/", and every component is
// matched without regard to case (ALT1.DAT finds alt1.dat). A drive letter
// ("D:", "D:\DATA") names nothing on this platform and is reported as an
// invalid drive or directory. Relative names are taken from the folder the
// file system was made for (the program's current directory).
// A failure is a RunError whose file field is the name as the caller gave
// it ("DATA\ALT1.DAT: cannot be read (...)").
//
// Reading (ReadFile), the rules every reader gets from here:
//   1. Only an ordinary file is read: a folder, a device (/dev/zero, a
//      terminal), a pipe or a socket is refused with a RunError before a
//      byte is read, so nothing can hang or grow without end.
//   2. The file is opened without blocking (O_NONBLOCK, O_NOCTTY) and looked
//      at again through what was opened, so a pipe put in its place between
//      the look and the open is refused too.
//   3. A file larger than the reader's limit (far above any valid file of
//      its kind: kMaxInputDataFileBytes and the like, beside each reader) is
//      refused before it is read, and one that grows past it while it is
//      read is refused as well.
//
// Saving (WriteFileAtomic) keeps these invariants:
//   1. The data goes to a temporary file of its own in the same folder,
//      ".<name>.<pid>.<serial>.tmp" (the writer's process id and a serial,
//      8 hex digits each), created exclusively and never through a link
//      (O_EXCL | O_NOFOLLOW), with the permissions of any new file (they
//      become the saved file's); it is flushed, synced and closed, each step
//      checked. So a link planted in the folder is never written through,
//      and two runs saving into one folder never touch each other's files.
//      When the folder's names are too short for the whole name, <name> is
//      cut so the temporary name just fits. Where the caller's look found
//      nothing at the place, the file is instead made unnamed (O_TMPFILE)
//      and linked in under its name only when complete, which fails where
//      anything has come since (then the save goes the named way).
//   2. Only then is it renamed over the old file, and the folder synced.
//      Only an ordinary file or nothing is ever renamed over: a character
//      device or a pipe (/dev/null, /dev/stdout, a FIFO), directly or
//      through a link, is written straight into, as a stream; anything else
//      that is not an ordinary file (a link to a file, a block device, a
//      socket) is refused and left as it is; only a link to the very file
//      that is the process's standard output (/dev/stdout > file) is
//      written, into standard output.
//   3. On any failure the temporary file is removed, the old file is byte for
//      byte as it was, and a RunError names the file (its file field) and
//      the failed step, adding "the previous file is unchanged" when there
//      was one. A file too large for the process's file size limit fails
//      as a full disk does (EFBIG; IgnoreFileSizeSignal keeps the signal
//      from ending the program first).
//   4. A temporary file left by a killed run is hidden (its name begins
//      with a point), so no directory search lists it and no name the
//      program makes reaches it: it is never read. The next save of the same
//      name removes it once its writer's process is gone; one whose writer
//      still runs (or may: another user's) is left alone.
//
// Directory searches (FindFile, ListDirectory) follow the old 8.3 rules,
// and take long names beside them:
//   1. Names that fit 8.3 are found: a base of 1 to 8 characters, then
//      optionally a point and an extension of 1 to 3, no second point, no
//      blank, not beginning with a point. So are long names, the longest a
//      name field takes: a base of up to kMaxLongBaseName letters, digits,
//      "_", "-" and points, not beginning with a point, then a point and an
//      extension of 1 to 3 letters or digits ("office-retrofit-2027.dat").
//   2. A mask is split at its last separator into a folder (resolved like any
//      name) and a file part; the file part is split at its point into a base
//      and an extension, each cut to 8 and 3 characters and padded with
//      blanks. A "*" fills the rest of its part with "?"; a "?" matches any
//      character, including the padding (so "A?.DAT" finds A.DAT); every other
//      character matches itself without regard to case. A mask without a
//      point therefore finds only names without an extension ("*.*" finds
//      them all).
//   3. Ordinary files are always candidates; folders (FileAttr::Directory)
//      and special files (FileAttr::System) only when the search's attribute
//      mask asks for them. Names beginning with a point never fit 8.3, so
//      hidden files stay hidden.
//   4. A long name is matched part by part at any length: its base (before
//      its last point) against the mask's base, its extension against the
//      mask's ("*.DAT" finds "office-retrofit-2027.dat").
//   5. So that no file goes missing without a word, a search also counts
//      the ordinary files it leaves out for their names alone: a name that
//      is neither 8.3 nor long (a hidden one among them) whose extension,
//      taken after its last point, the mask's extension matches at any
//      length ("a name with blanks.dat" for "*.DAT").
#pragma once

#include <sys/types.h>

#include <atomic>
#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_stream.h"

namespace vexo {

/// Attribute bits of a directory entry, as the old file system had them.
namespace FileAttr {
inline constexpr int ReadOnly = 0x01;
inline constexpr int Hidden = 0x02;
inline constexpr int System = 0x04;  ///< here: anything not a file or a folder
inline constexpr int Directory = 0x10;
inline constexpr int Archive = 0x20;  ///< every ordinary file has it
}  // namespace FileAttr

/// A report file (CreateOutput) is written in pieces of this size; each is
/// one write step of the fault injection.
inline constexpr size_t kReportBufferBytes = 1 << 16;

/// The limit of ReadFile(name) for files without a limit of their own
/// (reports shown on the screen, support files): 64 MiB.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

/// Which file a name leads to: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

/// One entry of a folder: its name as stored (real case) and FileAttr bits.
struct DirEntry {
  std::string name;
  int attr = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The whole file, or nullopt when it does not exist. Anything but an
  /// ordinary file of at most `maxBytes` bytes (reading rules 1 to 3) and a
  /// read error are RunErrors naming the file.
  virtual std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) = 0;
  /// The same with the limit kMaxReadBytes.
  std::optional<std::string> ReadFile(const std::string& name) {
    return ReadFile(name, kMaxReadBytes);
  }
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
  /// Creates or overwrites `name` for a report written in pieces. A RunError
  /// names the file when it cannot be created.
  virtual std::unique_ptr<OutputStream> CreateOutput(const std::string& name) = 0;
  /// The entries of folder `dir` ("" = the current folder), "." and ".."
  /// left out, in the order the folder holds them. False when it cannot be
  /// read: missing, not a folder, no permission or a drive letter.
  virtual bool ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) = 0;
  /// The data directory test: true when `setting` resolves to a folder that
  /// could be made the current folder (it opens as a folder and grants
  /// search permission). The process's current folder is never changed. A
  /// drive-only setting ("D:") or any name with a drive letter is not usable
  /// here. Never throws: every failure, including a RunError inside, is the
  /// answer false, as under the error trap.
  virtual bool DirectoryUsable(const std::string& setting) = 0;
};

/// The real file system below a root folder ("." = the current directory).
class DiskFileSystem : public FileSystem {
 public:
  explicit DiskFileSystem(std::string root = ".");

  using FileSystem::ReadFile;
  std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) override;
  void WriteFileAtomic(const std::string& name, std::string_view data) override;
  bool Exists(const std::string& name) override;
  bool IsDirectory(const std::string& name) override;
  void Remove(const std::string& name) override;
  std::string HostPath(const std::string& name) override;
  std::unique_ptr<OutputStream> CreateOutput(const std::string& name) override;
  bool ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) override;
  bool DirectoryUsable(const std::string& setting) override;

  /// Fault injection for tests: the n-th low-level step from now (1 = the
  /// next one: open, write, sync, close, rename, read, a folder read, a
  /// data directory test) fails as if the disk reported an I/O error. 0
  /// turns it off.
  void FailStep(int n) { failStep_ = n; }
  /// Low-level steps taken so far, to find how many a save needs.
  int StepsTaken() const { return steps_; }

 protected:
  /// Called with every file ReadFile reads, as opened.
  virtual void Reading(const FileIdentity&) {}
  /// The host path of `folder`, a name's part up to and with its last
  /// separator ("" for none), resolved as every name is (HostPath).
  virtual std::string FolderHost(const std::string& folder);
  /// `name` as the host path of its folder and its last component as
  /// written, so the exact name can be looked at before the folder is
  /// searched for another case of it; false when the last component is no
  /// plain name ("", ".", ".."). A drive letter is a RunError.
  bool SplitForLook(const std::string& name, std::string& folderHost, std::string& file);
  /// ReadFile of `name` at host `path`, which a look (stat) found to be an
  /// ordinary file: opened, looked at again through what was opened
  /// (reading rules 1 to 3) and read. nullopt when it is gone since.
  std::optional<std::string> ReadLookedAt(const std::string& name, const std::string& path,
                                          size_t maxBytes);
  /// What the caller of SaveByRename found at the save's place (lstat),
  /// so the save need not look again.
  struct PlaceLook {
    bool found = false;
    mode_t mode = 0;
  };
  /// How a save reaches the disk.
  enum class SaveSync {
    Now,    ///< the file and its folder synced before the save returns
    Later,  ///< left to the caller, which syncs a whole run of saves at its end
    Begun,  ///< as Later, but the writing of the file's data is begun at once
  };
  /// The save of WriteFileAtomic to the resolved host `path` (`name` is for
  /// messages), made durable as `sync` says; the old file is replaced only
  /// by a complete new one whatever `sync` is.
  /// `temporaries`: the names in the save's folder that have the form of a
  /// temporary file (IsTemporaryName); the stale ones of this save's name
  /// are removed first, and leave the list.
  /// `looked`: what the caller found at `path`, or null for a look here.
  void SaveByRename(const std::string& name, const std::string& path, std::string_view data,
                    SaveSync sync, std::vector<std::string>& temporaries,
                    const PlaceLook* looked = nullptr);

 private:
  friend class DiskOutputStream;
  /// A save into a character device or a pipe at `path`: opened, written
  /// and closed, each step checked; no temporary file, no rename. With
  /// `openFd` (standard output) that descriptor is written instead.
  void WriteIntoStream(const std::string& name, const std::string& path, std::string_view data,
                       int openFd);
  /// The save of a file where a look found nothing: an unnamed file in
  /// `dir` (O_TMPFILE) written whole, then linked in as `path`, which
  /// succeeds only where there is still nothing. One change of the folder
  /// instead of a create and a rename, so parallel saves wait less on the
  /// folder, and a killed run leaves no temporary file. False, nothing
  /// written, where the system cannot (or a file came since): the caller
  /// saves by rename.
  bool SaveNewByLink(const std::string& name, const std::string& dir, const std::string& path,
                     std::string_view data, SaveSync sync);
  /// Counts a step; true when it must fail.
  bool Step();
  std::string Resolve(const std::string& name) const;

  std::string root_;
  // Atomic so the batch's workers may read and save at once; fault
  // injection itself is for single-threaded tests.
  std::atomic<int> failStep_{0};
  std::atomic<int> steps_{0};
};

/// True when `entry` (a name in a folder) has the form of a save's
/// temporary file (saving invariant 1).
bool IsTemporaryName(std::string_view entry);

/// The entry of host folder `folder` ("" = ".") that `file` names without
/// regard to case: `file` itself when the folder holds it, else the first
/// such name in character order, else `file`. One listing of the folder.
std::string MatchInFolder(const std::string& folder, const std::string& file);

/// `file` in host folder `folder` ("." as the current folder gives `file`).
std::string InFolder(const std::string& folder, const std::string& file);

/// Keeps a process over its file size limit (RLIMIT_FSIZE) alive: the write
/// that would pass it fails with EFBIG instead, reported as a full disk is.
/// A program started from here gets the default action back.
void IgnoreFileSizeSignal();

/// True when `name` begins with a drive letter and a colon.
bool HasDriveLetter(std::string_view name);

/// Most characters of a long base name (rule 1 above).
inline constexpr size_t kMaxLongBaseName = 64;
/// True when `name` fits 8.3 (rule 1 above).
bool FitsEightDotThree(std::string_view name);
/// True when `name` is a long name with an extension (rule 1 above).
bool IsLongFileName(std::string_view name);
/// True when the 8.3 or long name `name` matches the file part `mask`
/// (rules 2 and 4).
bool MatchesMask(std::string_view mask, std::string_view name);
/// True when `name` is neither 8.3 nor long but the mask would take it if
/// the lengths did not count (rule 5).
bool LeftOutForItsName(std::string_view mask, std::string_view name);

// Error codes of the directory search, the old system's numbers.
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrInvalidDrive = 15;
inline constexpr int kErrNoMoreFiles = 18;

/// What a FindFile search remembers between its steps.
struct FindFileState {
  std::vector<DirEntry> matches;
  size_t next = 0;
  size_t leftOut = 0;  ///< ordinary files left out for their names (rule 4)
};

/// The directory search. `step` 1 finds the first entry matching `spec`
/// (a folder and a file mask, e.g. "EXAMPLES\*.DAT") with attribute mask
/// `attr`; `step` 2 the next one of the same search; any other step fails
/// with `error` 1. On success `name` receives the entry's name (real case),
/// `attr` its attribute bits and `error` 0. On failure `error` is 256 + the
/// error code: 258 no file matches, 274 no more files, 259 the folder cannot
/// be read, 271 a drive letter.
void FindFile(FileSystem& fs, FindFileState& state, const std::string& spec, int& attr,
              std::string& name, int step, int& error);

struct DirectoryListing {
  std::vector<std::string> names;  ///< in the order found, at most maxNames
  int error = 0;                   ///< 0, or kErrPathNotFound / kErrInvalidDrive
  size_t leftOut = 0;              ///< files left out for their names (rule 4)
};

/// The names matching `mask` (FindFile with attribute mask `attributes`);
/// when `wantedAttributes` is non-zero only entries sharing a bit with it are
/// taken. At most `maxNames` names; "no file matches" is not an error.
DirectoryListing ListDirectory(FileSystem& fs, const std::string& mask, int attributes,
                               int wantedAttributes, size_t maxNames);

}  // namespace vexo
