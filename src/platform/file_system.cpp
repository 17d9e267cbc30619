#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cctype>
#include <cstring>
#include <string_view>

#include "base/ascii.h"
#include "base/run_error.h"

namespace vexo {

namespace {


// The entry of `dir` whose name matches `component` without regard to case;
// the exact name wins, then the first in character order (so the answer does
// not depend on the folder's order), and `component` itself is kept when
// none matches.
std::string MatchComponent(const std::string& dir, const std::string& component) {
  struct stat st;
  std::string exact = dir.empty() ? component : dir + "/" + component;
  if (::lstat(exact.c_str(), &st) == 0) return component;
  return MatchInFolder(dir, component);
}

std::string ErrnoText(int e) {
  return std::strerror(e);
}

}  // namespace

std::string MatchInFolder(const std::string& folder, const std::string& file) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return file;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name == file) {
      found = file;
      break;
    }
    if (EqualIgnoringAsciiCase(e->d_name, file) && (found.empty() || found > e->d_name))
      found = e->d_name;
  }
  ::closedir(d);
  return found.empty() ? file : found;
}

std::string InFolder(const std::string& folder, const std::string& file) {
  if (folder == ".") return file;
  return !folder.empty() && folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':';
}

DiskFileSystem::DiskFileSystem(std::string root) : root_(std::move(root)) {}

bool DiskFileSystem::Step() {
  ++steps_;
  return failStep_.load(std::memory_order_relaxed) > 0 && --failStep_ == 0;
}

std::string DiskFileSystem::Resolve(const std::string& name) const {
  if (HasDriveLetter(name)) throw RunError(name, 0, 0, "invalid drive or directory");
  std::string path;
  bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  if (absolute)
    path = "";
  else
    path = root_ == "." ? "" : root_;
  std::string component;
  auto flush = [&] {
    if (component.empty() || component == ".") {
      component.clear();
      return;
    }
    std::string dirForMatch = absolute && path.empty() ? "/" : path;
    std::string m = component == ".." ? component : MatchComponent(dirForMatch, component);
    if (absolute && path.empty())
      path = "/" + m;
    else
      path = path.empty() ? m : path + "/" + m;
    component.clear();
  };
  for (char c : name) {
    if (c == '/' || c == '\\')
      flush();
    else
      component += c;
  }
  flush();
  if (path.empty()) path = absolute ? "/" : (root_.empty() ? "." : root_);
  return path;
}

std::string DiskFileSystem::HostPath(const std::string& name) {
  return Resolve(name);
}

std::string DiskFileSystem::FolderHost(const std::string& folder) { return Resolve(folder); }

bool DiskFileSystem::SplitForLook(const std::string& name, std::string& folderHost,
                                  std::string& file) {
  if (HasDriveLetter(name)) throw RunError(name, 0, 0, "invalid drive or directory");
  const size_t cut = name.find_last_of("/\\");
  file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..") return false;
  folderHost = FolderHost(cut == std::string::npos ? std::string() : name.substr(0, cut + 1));
  return true;
}

namespace {

// Reading rule 1: only an ordinary file.
void RequireOrdinaryFile(const std::string& name, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) throw RunError(name, 0, 0, "is a folder, not a file");
  if (!S_ISREG(st.st_mode))
    throw RunError(name, 0, 0,
                   "is not an ordinary file (a device, a pipe or a socket); it was not read");
}

// Reading rule 3: a size the reader can expect.
void RequireSizeAtMost(const std::string& name, unsigned long long size, size_t maxBytes) {
  if (size > maxBytes)
    throw RunError(name, 0, 0,
                   "is " + std::to_string(size) + " bytes, far more than a file of its kind " +
                       "holds (at most " + std::to_string(maxBytes) + "); it was not read");
}

// Has the system begin writing the data of the open file `fd` to the disk
// and returns without waiting: a sync later finds it written, and the work
// is done by the thread that saved instead of all by the one that syncs.
// Only a hint: a failure shows in that sync.
void BeginWritingOut(int fd) {
#ifdef __linux__
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

}  // namespace

std::optional<std::string> DiskFileSystem::ReadFile(const std::string& name, size_t maxBytes) {
  // The exact name first; the folder is searched for another case of it
  // only when that is not there.
  std::string path, folder, file;
  struct stat st;
  int looked = -1;
  if (SplitForLook(name, folder, file)) {
    path = InFolder(folder, file);
    looked = ::stat(path.c_str(), &st);
    if (looked != 0 && errno == ENOENT) {
      if (const std::string stored = MatchInFolder(folder, file); stored != file) {
        path = InFolder(folder, stored);
        looked = ::stat(path.c_str(), &st);
      } else {
        errno = ENOENT;
      }
    }
  } else {
    path = Resolve(name);
    looked = ::stat(path.c_str(), &st);
  }
  if (looked != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw RunError(name, 0, 0, "cannot be read (" + ErrnoText(errno) + ")");
  }
  RequireOrdinaryFile(name, st);
  RequireSizeAtMost(name, static_cast<unsigned long long>(st.st_size), maxBytes);
  return ReadLookedAt(name, path, maxBytes);
}

std::optional<std::string> DiskFileSystem::ReadLookedAt(const std::string& name,
                                                        const std::string& path, size_t maxBytes) {
  if (Step()) throw RunError(name, 0, 0, "cannot be read (" + ErrnoText(EIO) + ")");
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;  // gone since the look
    throw RunError(name, 0, 0, "cannot be opened (" + ErrnoText(errno) + ")");
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // What was opened, which may not be what was looked at (rule 2).
  struct stat st;
  if (::fstat(fd, &st) != 0)
    throw RunError(name, 0, 0, "cannot be read (" + ErrnoText(errno) + ")");
  RequireOrdinaryFile(name, st);
  RequireSizeAtMost(name, static_cast<unsigned long long>(st.st_size), maxBytes);
  Reading(FileIdentity{st.st_dev, st.st_ino});
  // Room for one byte more than the size, so a file that has not changed
  // is read in one call: reading its size and stopping short is its end.
  const auto size = static_cast<size_t>(st.st_size);
  std::string data;
  data.resize(size + 1);
  size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      // Grown since the look: read on, but never past the limit.
      if (data.size() > maxBytes) RequireSizeAtMost(name, data.size(), maxBytes);
      data.resize(std::min(data.size() + 4096, maxBytes + 1));
    }
    const size_t wanted = data.size() - got;
    ssize_t n = ::read(fd, data.data() + got, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RunError(name, 0, 0, "cannot be read (" + ErrnoText(errno) + ")");
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < wanted && got == size) break;
  }
  RequireSizeAtMost(name, got, maxBytes);
  data.resize(got);
  return data;
}

namespace {

// The temporary name adds a point before the name and
// ".<8 hex digits>.<8 hex digits>.tmp" after it.
constexpr size_t kTemporarySuffix = 22;
constexpr size_t kTemporaryExtra = 1 + kTemporarySuffix;

// This process's id, asked of the system once per process: a child made by
// fork forgets it and asks again.
std::atomic<pid_t> processId{0};

pid_t ProcessId() {
  static const bool forgottenInChildren =
      ::pthread_atfork(nullptr, nullptr, [] { processId.store(0, std::memory_order_relaxed); }) ==
      0;
  pid_t pid = processId.load(std::memory_order_relaxed);
  if (pid == 0 || !forgottenInChildren) {
    pid = ::getpid();
    processId.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

// The temporary name of a save of `file` by this process, its serial
// `serial`, with `file` cut so the whole name has at most `nameMax`
// characters (never inside a UTF-8 sequence); "" when even one character
// of `file` does not fit.
std::string TemporaryName(std::string_view file, unsigned serial, size_t nameMax) {
  if (file.size() + kTemporaryExtra > nameMax) {
    if (nameMax <= kTemporaryExtra) return {};
    size_t keep = nameMax - kTemporaryExtra;
    while (keep > 0 && (static_cast<unsigned char>(file[keep]) & 0xC0) == 0x80) --keep;
    if (keep == 0) return {};
    file = file.substr(0, keep);
  }
  char suffix[kTemporarySuffix + 1];
  std::snprintf(suffix, sizeof suffix, ".%08lx.%08x.tmp",
                static_cast<unsigned long>(ProcessId()) & 0xFFFFFFFFul, serial);
  return "." + std::string(file) + suffix;
}

bool IsHexDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// True when the process `pid` is gone: it cannot be signalled because it
// does not exist (a process of another user answers EPERM: it runs).
bool ProcessGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

// The names in host folder `dir` ("." or a path) that have the form of a
// temporary file.
std::vector<std::string> TemporariesIn(const std::string& dir) {
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (IsTemporaryName(e->d_name)) found.emplace_back(e->d_name);
    ::closedir(d);
  }
  return found;
}

// Removes the stale temporary files of saves of `file` among `temporaries`
// (names in the folder `dir`, whose path ends in `folderPrefix`): those whose
// writer is gone. A temporary name cut to the folder's limit belongs to
// every name it is the beginning of.
void RemoveStaleTemporaries(const std::string& dir, const std::string& folderPrefix,
                            std::string_view file, std::vector<std::string>& temporaries) {
  long nameMax = 0;  // asked only for a name that may have been cut
  auto it = temporaries.begin();
  while (it != temporaries.end()) {
    const std::string_view t = *it;
    const std::string_view base = t.substr(1, t.size() - kTemporaryExtra);
    bool ours = base == file;
    if (!ours && base.size() < file.size() && file.substr(0, base.size()) == base) {
      if (nameMax == 0) nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
      ours = nameMax > 0 && t.size() + 4 > static_cast<size_t>(nameMax);
    }
    const pid_t writer = static_cast<pid_t>(
        std::strtoul(std::string(t.substr(t.size() - kTemporarySuffix + 1, 8)).c_str(), nullptr, 16));
    if (ours && ProcessGone(writer)) {
      ::unlink((folderPrefix + *it).c_str());
      it = temporaries.erase(it);
    } else {
      ++it;
    }
  }
}

// What a save finds at the place of the file it writes.
enum class SavePlace {
  Replace,         ///< nothing, an ordinary file (or a folder, which the rename refuses)
  Stream,          ///< a character device or a pipe, maybe through a link: write into it
  StandardOutput,  ///< a link to the file that is standard output (/dev/stdout > file)
};

// Where a save to `path` goes; a RunError naming `name` when it must not go
// there at all. `place` is lstat's answer for `path` (`found` false: nothing).
SavePlace SavePlaceOf(const std::string& name, const std::string& path, bool found,
                      struct stat& place) {
  // A folder is left to the rename, which refuses it.
  if (!found || S_ISREG(place.st_mode) || S_ISDIR(place.st_mode)) return SavePlace::Replace;
  const bool link = S_ISLNK(place.st_mode);
  if (link && ::stat(path.c_str(), &place) != 0)
    throw RunError(name, 0, 0, "is a link to nothing that exists; it was not replaced");
  if (S_ISCHR(place.st_mode) || S_ISFIFO(place.st_mode)) return SavePlace::Stream;
  struct stat out;
  if (link && S_ISREG(place.st_mode) && ::fstat(STDOUT_FILENO, &out) == 0 &&
      out.st_dev == place.st_dev && out.st_ino == place.st_ino)
    return SavePlace::StandardOutput;
  if (link)
    throw RunError(name, 0, 0,
                   "is a link to another file or folder; it was not replaced (name that one "
                   "instead)");
  throw RunError(name, 0, 0, "is a device or a socket that is not written to; it was left as it is");
}

#if defined(__linux__) && defined(O_TMPFILE)
// Links the unnamed file open as `fd` in as `path`; false (errno set) where
// linkat refuses. By the descriptor itself, which costs less than through
// its name in /proc and which the system allows the file's opener since
// Linux 6.10 (before, only a privileged one); where that is refused and the
// name in /proc works, the name is used from then on.
bool LinkDescriptor(int fd, const std::string& path) {
  static std::atomic<bool> byDescriptor{true};
  if (byDescriptor.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
  }
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
  byDescriptor.store(false, std::memory_order_relaxed);
  return true;
}
#endif

}  // namespace

bool IsTemporaryName(std::string_view entry) {
  if (entry.size() < kTemporaryExtra + 1 || entry[0] != '.') return false;
  const std::string_view suffix = entry.substr(entry.size() - kTemporarySuffix);
  return suffix[0] == '.' && IsHexDigits(suffix.substr(1, 8)) && suffix[9] == '.' &&
         IsHexDigits(suffix.substr(10, 8)) && suffix.substr(18) == ".tmp";
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void DiskFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  const std::string path = Resolve(name);
  const size_t slash = path.rfind('/');
  std::vector<std::string> temporaries =
      TemporariesIn(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
  SaveByRename(name, path, data, SaveSync::Now, temporaries);
}

void DiskFileSystem::SaveByRename(const std::string& name, const std::string& path,
                                  std::string_view data, SaveSync sync,
                                  std::vector<std::string>& temporaries,
                                  const PlaceLook* looked) {
  std::string dir = ".";
  std::string folderPrefix;  // path up to and with its last "/"
  std::string file = path;
  if (size_t slash = path.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    folderPrefix = path.substr(0, slash + 1);
    file = path.substr(slash + 1);
  }
  struct stat old{};
  bool found = false;
  if (looked) {
    found = looked->found;
    old.st_mode = looked->mode;
  } else {
    found = ::lstat(path.c_str(), &old) == 0;
  }
  switch (SavePlaceOf(name, path, found, old)) {
    case SavePlace::Replace:
      break;
    case SavePlace::Stream:
      WriteIntoStream(name, path, data, -1);
      return;
    case SavePlace::StandardOutput:
      WriteIntoStream(name, path, data, STDOUT_FILENO);
      return;
  }
  if (!temporaries.empty()) RemoveStaleTemporaries(dir, folderPrefix, file, temporaries);
  if (looked && !found && SaveNewByLink(name, dir, path, data, sync)) return;
  std::string tmp;

  // Said only when there is a previous file to keep.
  const char* unchanged = found && S_ISREG(old.st_mode) ? "; the previous file is unchanged" : "";
  bool created = false;
  auto fail = [&](const char* step, int e, int fd) {
    if (fd >= 0) ::close(fd);
    if (created) ::unlink(tmp.c_str());
    throw RunError(
        name, 0, 0,
        std::string("could not be saved (") + step + ": " + ErrnoText(e) + ")" + unchanged);
  };

  // Created anew, never opened through a link or over a file already there
  // (a planted link, or a temporary file of another run into the folder),
  // with the permissions of any new file (not the owner-only ones of
  // mkstemp): they are the saved file's.
  static std::atomic<unsigned> serial{0};
  int fd = -1;
  if (Step()) {
    errno = EIO;
  } else {
    size_t nameMax = std::numeric_limits<size_t>::max();
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      tmp = TemporaryName(file, serial.fetch_add(1), nameMax);
      if (tmp.empty()) {
        errno = ENAMETOOLONG;
        break;
      }
      tmp.insert(0, folderPrefix);
      fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) break;
      if (errno == ENAMETOOLONG && nameMax == std::numeric_limits<size_t>::max()) {
        // Longer than the folder's names may be: cut to its limit, once.
        const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
        if (limit <= 0) break;
        nameMax = static_cast<size_t>(limit);
        continue;
      }
      if (errno != EEXIST) break;
    }
  }
  if (fd < 0) fail("create", errno, -1);
  created = true;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = Step() ? (errno = ENOSPC, -1) : ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno, fd);
    }
    done += static_cast<size_t>(n);
  }
  if (sync == SaveSync::Now) {
    if (Step()) fail("sync", EIO, fd);
    if (::fsync(fd) != 0) fail("sync", errno, fd);
  }
  if (sync == SaveSync::Begun) BeginWritingOut(fd);
  if (Step()) fail("close", EIO, fd);
  if (::close(fd) != 0) fail("close", errno, -1);
  if (Step()) fail("rename", EIO, -1);
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail("rename", errno, -1);
  if (sync != SaveSync::Now) return;
  // The new name is in place; syncing the folder makes it survive a crash.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool DiskFileSystem::SaveNewByLink(const std::string& name, const std::string& dir,
                                   const std::string& path, std::string_view data,
                                   SaveSync sync) {
#if defined(__linux__) && defined(O_TMPFILE)
  // Off for the rest of the process once the system cannot do it.
  static std::atomic<bool> unavailable{false};
  if (unavailable.load(std::memory_order_relaxed)) return false;
  auto fail = [&](const char* step, int e, int fd) {
    if (fd >= 0) ::close(fd);
    throw RunError(name, 0, 0, std::string("could not be saved (") + step + ": " + ErrnoText(e) + ")");
  };
  if (Step()) fail("create", EIO, -1);
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Not on this file system (or no folder: the usual save says why).
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
      unavailable.store(true, std::memory_order_relaxed);
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = Step() ? (errno = ENOSPC, -1) : ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno, fd);  // the unnamed file goes with its descriptor
    }
    done += static_cast<size_t>(n);
  }
  if (sync == SaveSync::Now && ::fsync(fd) != 0) fail("sync", errno, fd);
  if (sync == SaveSync::Begun) BeginWritingOut(fd);
  if (Step()) fail("rename", EIO, fd);
  if (!LinkDescriptor(fd, path)) {
    // A file that came since the look is replaced the usual way; any other
    // refusal (neither way to link works) turns this way off.
    if (errno != EEXIST) unavailable.store(true, std::memory_order_relaxed);
    ::close(fd);
    return false;
  }
  const bool injected = Step();
  if (::close(fd) != 0 || injected) {
    const int e = injected ? EIO : errno;
    ::unlink(path.c_str());  // there was nothing before it
    throw RunError(name, 0, 0, std::string("could not be saved (close: ") + ErrnoText(e) + ")");
  }
  if (sync == SaveSync::Now) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
#else
  (void)name, (void)dir, (void)path, (void)data, (void)sync;
  return false;
#endif
}

void DiskFileSystem::WriteIntoStream(const std::string& name, const std::string& path,
                                     std::string_view data, int openFd) {
  const bool own = openFd < 0;
  auto fail = [&](const char* step, int e, int fd) {
    if (fd >= 0 && own) ::close(fd);
    throw RunError(name, 0, 0,
                   std::string("could not be written (") + step + ": " + ErrnoText(e) + ")");
  };
  int fd = openFd;
  if (own) {
    // Opened as found (a pipe waits for its reader, as for any writer);
    // what was opened is looked at again, so an ordinary file put in its
    // place meanwhile is never written into without the rename.
    fd = Step() ? (errno = EIO, -1) : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail("open", errno, -1);
    struct stat st;
    if (::fstat(fd, &st) != 0) fail("open", errno, fd);
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
      ::close(fd);
      throw RunError(name, 0, 0, "changed while it was opened; it was not written");
    }
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = Step() ? (errno = ENOSPC, -1) : ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno, fd);
    }
    done += static_cast<size_t>(n);
  }
  if (!own) return;  // standard output stays open for the rest of the run
  if (Step()) fail("close", EIO, fd);
  if (::close(fd) != 0) fail("close", errno, -1);
}

bool DiskFileSystem::Exists(const std::string& name) {
  if (HasDriveLetter(name)) return false;
  struct stat st;
  return ::stat(Resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DiskFileSystem::IsDirectory(const std::string& name) {
  if (HasDriveLetter(name)) return false;
  struct stat st;
  return ::stat(Resolve(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void DiskFileSystem::Remove(const std::string& name) {
  if (HasDriveLetter(name)) return;
  ::unlink(Resolve(name).c_str());
}

// --- Report files

// A report file on disk, written through a buffer; each flush, the open and
// the close are steps of the file system's fault injection.
class DiskOutputStream : public OutputStream {
 public:
  DiskOutputStream(DiskFileSystem& fs, std::string name, int fd)
      : fs_(fs), name_(std::move(name)), fd_(fd) {}
  ~DiskOutputStream() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view data) override {
    if (fd_ < 0) throw RunError(name_, 0, 0, "written after the file was closed");
    buffer_ += data;
    if (buffer_.size() >= kReportBufferBytes) Flush();
  }

  void Close() override {
    if (fd_ < 0) return;
    Flush();
    int fd = fd_;
    fd_ = -1;
    if (fs_.Step()) {
      ::close(fd);
      Fail("close", EIO);
    }
    if (::close(fd) != 0) Fail("close", errno);
  }

  const std::string& Name() const override { return name_; }

 private:
  [[noreturn]] void Fail(const char* step, int e) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw RunError(name_, 0, 0,
                   std::string("could not be written (") + step + ": " + ErrnoText(e) + ")");
  }

  void Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
      if (fs_.Step()) Fail("write", ENOSPC);
      ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("write", errno);
      }
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
  }

  DiskFileSystem& fs_;
  std::string name_;
  int fd_;
  std::string buffer_;
};

std::unique_ptr<OutputStream> DiskFileSystem::CreateOutput(const std::string& name) {
  const std::string path = Resolve(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw RunError(name, 0, 0, "is a folder, not a file");
  int fd = Step() ? (errno = EIO, -1)
                  : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw RunError(name, 0, 0, "could not be created (" + ErrnoText(errno) + ")");
  return std::make_unique<DiskOutputStream>(*this, name, fd);
}

// --- Folders

bool DiskFileSystem::ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) {
  entries.clear();
  if (HasDriveLetter(dir)) return false;
  const std::string path = Resolve(dir);
  if (Step()) return false;
  DIR* d = ::opendir(path.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st;
    if (::stat((path + "/" + e->d_name).c_str(), &st) != 0) continue;  // a dangling link
    int attr = S_ISDIR(st.st_mode)   ? FileAttr::Directory
               : S_ISREG(st.st_mode) ? FileAttr::Archive
                                     : FileAttr::System;
    if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) attr |= FileAttr::ReadOnly;
    if (n[0] == '.') attr |= FileAttr::Hidden;
    entries.push_back(DirEntry{e->d_name, attr});
  }
  ::closedir(d);
  return true;
}

bool DiskFileSystem::DirectoryUsable(const std::string& setting) {
  // What entering the folder needs, asked without entering it: changing the
  // process's folder, even for a moment, touches every relative name in the
  // process, may fail to come back, and needs the current folder readable.
#ifdef O_PATH
  constexpr int kOpenFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs no read permission
#else
  constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  try {
    if (HasDriveLetter(setting)) return false;
    const std::string path = Resolve(setting);
    if (Step()) return false;
    int fd = ::open(path.c_str(), kOpenFolder);
    if (fd < 0) return false;
    const bool searchable = ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
    ::close(fd);
    return searchable;
  } catch (...) {
    return false;
  }
}

// --- The directory search

namespace {

constexpr std::string_view kNotInNames = "*?\"<>|+=;,[]:\\/";

// The 11 positions of an 8.3 name or mask, blank padded; `*` fills the rest
// of its part with `?` when `mask` is true.
std::string Positions(std::string_view text, bool mask) {
  std::string out(11, ' ');
  size_t point = text.find('.');
  std::string_view base = text.substr(0, point);
  std::string_view ext =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  auto fill = [&](std::string_view part, size_t from, size_t width) {
    for (size_t i = 0; i < width && i < part.size(); ++i) {
      if (mask && part[i] == '*') {
        for (size_t j = i; j < width; ++j) out[from + j] = '?';
        return;
      }
      out[from + i] = AsciiUpper(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

}  // namespace

bool FitsEightDotThree(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c >= 127 || kNotInNames.find(ch) != std::string_view::npos) return false;
  }
  size_t point = name.find('.');
  if (point == std::string_view::npos) return name.size() <= 8;
  size_t extLength = name.size() - point - 1;
  return point <= 8 && extLength >= 1 && extLength <= 3 &&
         name.find('.', point + 1) == std::string_view::npos;
}

bool IsLongFileName(std::string_view name) {
  const size_t point = name.rfind('.');
  if (name.empty() || name[0] == '.' || point == std::string_view::npos) return false;
  const std::string_view base = name.substr(0, point);
  const std::string_view ext = name.substr(point + 1);
  auto letterOrDigit = [](char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); };
  if (base.size() > kMaxLongBaseName || ext.empty() || ext.size() > 3) return false;
  for (char c : base)
    if (!letterOrDigit(c) && c != '_' && c != '-' && c != '.') return false;
  for (char c : ext)
    if (!letterOrDigit(c)) return false;
  return true;
}

namespace {

// `text` against one part of a mask at any length: "*" takes the rest, "?"
// one character or the end (as it matches padding), other characters
// themselves without regard to case.
bool MatchesPartLoosely(std::string_view mask, std::string_view text) {
  size_t i = 0;
  for (char m : mask) {
    if (m == '*') return true;
    if (i >= text.size()) {
      if (m != '?') return false;
      continue;
    }
    if (m != '?' && AsciiUpper(m) != AsciiUpper(text[i])) return false;
    ++i;
  }
  return i == text.size();
}

// `name` against `mask` part by part at any length: the base before the
// name's last point, the extension after it.
bool MatchesByParts(std::string_view mask, std::string_view name) {
  const size_t maskPoint = mask.find('.');
  const std::string_view maskBase = mask.substr(0, maskPoint);
  const std::string_view maskExt =
      maskPoint == std::string_view::npos ? std::string_view{} : mask.substr(maskPoint + 1);
  const size_t point = name.rfind('.');
  const std::string_view base = name.substr(0, point);
  const std::string_view ext =
      point == std::string_view::npos ? std::string_view{} : name.substr(point + 1);
  return MatchesPartLoosely(maskBase, base) && MatchesPartLoosely(maskExt, ext);
}

}  // namespace

bool LeftOutForItsName(std::string_view mask, std::string_view name) {
  if (name.empty() || FitsEightDotThree(name) || IsLongFileName(name)) return false;
  return MatchesByParts(mask, name);
}

bool MatchesMask(std::string_view mask, std::string_view name) {
  if (IsLongFileName(name) && !FitsEightDotThree(name)) return MatchesByParts(mask, name);
  if (!FitsEightDotThree(name)) return false;
  const std::string m = Positions(mask, true);
  const std::string n = Positions(name, false);
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i] != '?' && m[i] != n[i]) return false;
  return true;
}

void FindFile(FileSystem& fs, FindFileState& state, const std::string& spec, int& attr,
              std::string& name, int step, int& error) {
  if (step == 1) {
    state = FindFileState{};
    if (HasDriveLetter(spec)) {
      error = 256 + kErrInvalidDrive;
      return;
    }
    size_t sep = spec.find_last_of("/\\");
    std::string folder = sep == std::string::npos ? "" : spec.substr(0, sep + 1);
    std::string mask = sep == std::string::npos ? spec : spec.substr(sep + 1);
    std::vector<DirEntry> entries;
    bool read = false;
    try {
      read = fs.ReadDirectory(folder, entries);
    } catch (const RunError&) {
      read = false;
    }
    if (!read) {
      error = 256 + kErrPathNotFound;
      return;
    }
    const int special = FileAttr::Hidden | FileAttr::System | FileAttr::Directory;
    for (DirEntry& e : entries) {
      if ((e.attr & (FileAttr::System | FileAttr::Directory)) == 0 &&
          LeftOutForItsName(mask, e.name))
        ++state.leftOut;
      else if ((e.attr & special & ~attr) == 0 && MatchesMask(mask, e.name))
        state.matches.push_back(std::move(e));
    }
    if (state.matches.empty()) {
      error = 256 + kErrFileNotFound;
      return;
    }
  } else if (step != 2) {
    error = 1;
    return;
  }
  if (state.next >= state.matches.size()) {
    error = 256 + kErrNoMoreFiles;
    return;
  }
  const DirEntry& e = state.matches[state.next++];
  name = e.name;
  attr = e.attr;
  error = 0;
}

DirectoryListing ListDirectory(FileSystem& fs, const std::string& mask, int attributes,
                               int wantedAttributes, size_t maxNames) {
  DirectoryListing out;
  FindFileState state;
  int step = 1;
  while (out.names.size() < maxNames) {
    int attr = attributes;
    std::string name;
    int error = 0;
    FindFile(fs, state, mask, attr, name, step, error);
    if (step == 1) out.leftOut = state.leftOut;
    step = 2;
    if (error != 0) {
      int code = error > 256 ? error - 256 : error;
      out.error = code == kErrFileNotFound || code == kErrNoMoreFiles ? 0 : code;
      break;
    }
    if (wantedAttributes == 0 || (attr & wantedAttributes) != 0) out.names.push_back(name);
  }
  return out;
}

}  // namespace vexo
