#include "cli/batch_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/ascii.h"
#include "base/run_error.h"

namespace vexo {

namespace {

// FNV-1a of `name` in capitals: names differing only in case hash alike.
uint64_t CapitalsHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    h ^= static_cast<unsigned char>(AsciiUpper(c));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

BatchFileSystem::Folder& BatchFileSystem::FolderOf(const std::string& folderName) {
  auto it = folders_.find(folderName);
  if (it != folders_.end()) return it->second;
  if (folders_.size() >= kRememberedFolders) folders_.clear();
  Folder f;
  f.host = HostPath(folderName.empty() ? "." : folderName);
  struct stat st;
  if (::stat(f.host.c_str(), &st) == 0) f.identity = FileIdentity{st.st_dev, st.st_ino};
  if (DIR* d = ::opendir(f.host.c_str())) {
    while (dirent* e = ::readdir(d)) {
      f.listed.push_back(CapitalsHash(e->d_name));
      if (IsTemporaryName(e->d_name)) f.temporaries.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  std::sort(f.listed.begin(), f.listed.end());
  f.listed.shrink_to_fit();
  return folders_.emplace(folderName, std::move(f)).first->second;
}

BatchFileSystem::SaveTarget BatchFileSystem::TargetOf(const std::string& name, bool useClaim) {
  const size_t cut = name.find_last_of("/\\");
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..")
    throw RunError(name, 0, 0, "could not be saved (not a file name)");
  const uint64_t capitals = CapitalsHash(file);
  SaveTarget target;
  target.stored = target.requested = file;
  target.folderName = cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
  // A claimed save whose folder was forgotten since (a run over more
  // folders than are remembered) needs only the folder's identity to find
  // its claim, not another listing; unless the folder held temporary files,
  // which the save must see.
  bool remembered = false;
  {
    const std::lock_guard<BriefMutex> held(lock_);
    remembered = folders_.count(target.folderName) > 0;
  }
  if (!remembered && useClaim) {
    target.host = FolderHost(target.folderName);
    struct stat st;
    if (::stat(target.host.c_str(), &st) == 0) {
      const FileIdentity folder{st.st_dev, st.st_ino};
      const std::lock_guard<BriefMutex> held(lock_);
      auto it = saved_.find(SaveKey{folder, capitals});
      if (it != saved_.end() && it->second.looked && !it->second.temporaries) {
        target.folder = folder;
        target.claimed = true;
        target.look = it->second.look;
        if (target.look.found) target.existing = it->second.existing;
        return target;
      }
    }
  }
  bool mayBeThere = false;  // a name of this one's capitals may be in the folder
  {
    const std::lock_guard<BriefMutex> held(lock_);
    const Folder& folder = FolderOf(target.folderName);
    target.host = folder.host;
    target.folder = folder.identity;
    target.temporaries = folder.temporaries;  // mostly none
    mayBeThere = std::binary_search(folder.listed.begin(), folder.listed.end(), capitals);
    if (folder.identity) {
      auto it = saved_.find(SaveKey{*folder.identity, capitals});
      if (it != saved_.end() && useClaim && it->second.looked) {
        target.claimed = true;
        target.look = it->second.look;
        if (target.look.found) target.existing = it->second.existing;
        return target;
      }
      mayBeThere = mayBeThere || (it != saved_.end() && it->second.made);  // a claim made no file
    }
  }
  if (!mayBeThere) return target;  // not there when the folder was listed
  // The exact name wins; a name of other case only when it is not there.
  // The looks are outside the lock: the kernel may make them wait on the
  // folder.
  struct stat st;
  if (::lstat(InFolder(target.host, file).c_str(), &st) != 0) {
    target.stored = MatchInFolder(target.host, file);
    if (target.stored == file || ::lstat(InFolder(target.host, target.stored).c_str(), &st) != 0)
      return target;
  }
  target.existing = FileIdentity{st.st_dev, st.st_ino};
  target.look = PlaceLook{true, st.st_mode};
  return target;
}

void BatchFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  Save(name, data, kNoTag, false);
}

bool BatchFileSystem::WriteFileAtomic(const std::string& name, std::string_view data,
                                      uint32_t tag) {
  return Save(name, data, tag, true);
}

bool BatchFileSystem::Save(const std::string& name, std::string_view data, uint32_t tag,
                           bool refuseRead) {
  SaveTarget target = TargetOf(name, true);
  if (refuseRead && target.existing && WasRead(*target.existing)) return false;
  const size_t temporaries = target.temporaries.size();
  SaveByRename(name, InFolder(target.host, target.stored), data,
               writingBacklog_.load(std::memory_order_relaxed) ? SaveSync::Begun : SaveSync::Later,
               target.temporaries, &target.look);
  const std::lock_guard<BriefMutex> held(lock_);
  if (target.folder)
    saved_[SaveKey{*target.folder, CapitalsHash(target.stored)}] = {tag, true, false, false, {}, {}};
  written_.emplace(target.folder ? target.folder->device : 0, target.host);
  if (target.temporaries.size() != temporaries) {
    // The save removed stale temporary files: the folder forgets them too.
    auto it = folders_.find(target.folderName);
    if (it != folders_.end()) it->second.temporaries = std::move(target.temporaries);
  }
  return true;
}

void BatchFileSystem::Reading(const FileIdentity& id) {
  const std::lock_guard<BriefMutex> held(readLock_);
  // Kept aside and merged a few hundred at a time, so a read costs no move
  // of the sorted identities, in whatever order the files come.
  reading_.push_back(id);
  if (reading_.size() >= kPendingReads) MergeReading();
}

void BatchFileSystem::MergeReading() {
  std::sort(reading_.begin(), reading_.end());
  const auto middle = static_cast<std::ptrdiff_t>(read_.size());
  read_.insert(read_.end(), reading_.begin(), reading_.end());
  std::inplace_merge(read_.begin(), read_.begin() + middle, read_.end());
  read_.erase(std::unique(read_.begin(), read_.end()), read_.end());
  reading_.clear();
}

bool BatchFileSystem::WasRead(const FileIdentity& id) {
  const std::lock_guard<BriefMutex> held(readLock_);
  return std::binary_search(read_.begin(), read_.end(), id) ||
         std::find(reading_.begin(), reading_.end(), id) != reading_.end();
}

std::optional<uint32_t> BatchFileSystem::SaveAt(const SaveKey& key) {
  const std::lock_guard<BriefMutex> held(lock_);
  auto it = saved_.find(key);
  if (it == saved_.end()) return std::nullopt;
  return it->second.tag;
}

void BatchFileSystem::Claim(const SavePlace& place, uint32_t tag) {
  if (!place.key) return;
  const std::lock_guard<BriefMutex> held(lock_);
  saved_.emplace(*place.key, SaveMade{tag, false, place.asStored, place.temporaries, place.look,
                                      place.replaces.value_or(FileIdentity{})});
}

std::string BatchFileSystem::FolderHost(const std::string& folder) {
  {
    const std::lock_guard<BriefMutex> held(hostsLock_);
    auto it = folderHosts_.find(folder);
    if (it != folderHosts_.end()) return it->second;
  }
  std::string host = DiskFileSystem::FolderHost(folder);
  const std::lock_guard<BriefMutex> held(hostsLock_);
  if (folderHosts_.size() >= kRememberedFolders) folderHosts_.clear();
  folderHosts_.emplace(folder, host);
  return host;
}

BatchFileSystem::InputLook BatchFileSystem::LookAtInput(const std::string& name) {
  InputLook look;
  if (HasDriveLetter(name)) return look;  // names nothing here; its read says so
  struct stat st;
  std::string folder, file;
  if (SplitForLook(name, folder, file)) {
    const std::string path = InFolder(folder, file);
    if (::lstat(path.c_str(), &st) == 0) {
      // The name as stored: one look, and one more through a link.
      look.entry = look.target = FileIdentity{st.st_dev, st.st_ino};
      if (S_ISLNK(st.st_mode)) {
        look.target.reset();
        if (::stat(path.c_str(), &st) == 0) look.target = FileIdentity{st.st_dev, st.st_ino};
      }
      look.ordinary = look.target && S_ISREG(st.st_mode);
      return look;
    }
  }
  // Another case of the name, or nothing there.
  const std::string path = HostPath(name);
  if (::lstat(path.c_str(), &st) == 0) look.entry = FileIdentity{st.st_dev, st.st_ino};
  if (::stat(path.c_str(), &st) == 0) look.target = FileIdentity{st.st_dev, st.st_ino};
  return look;
}

std::optional<std::string> BatchFileSystem::ReadLookedAt(const std::string& name,
                                                         size_t maxBytes) {
  std::string folder, file;
  if (!SplitForLook(name, folder, file)) return ReadFile(name, maxBytes);
  return DiskFileSystem::ReadLookedAt(name, InFolder(folder, file), maxBytes);
}

BatchFileSystem::SavePlace BatchFileSystem::PlaceOf(const std::string& name) {
  const SaveTarget target = TargetOf(name, false);
  SavePlace place;
  if (target.folder) place.key = SaveKey{*target.folder, CapitalsHash(target.stored)};
  place.replaces = target.existing;
  place.look = target.look;
  place.asStored = target.stored == target.requested;
  place.temporaries = !target.temporaries.empty();
  return place;
}

namespace {

// Has the file system of the host folder `dir` write what it holds, without
// a word of failure.
void StartWritingHost(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
#ifdef __linux__
  ::syncfs(fd);
#endif
  ::close(fd);
}

}  // namespace

void BatchFileSystem::StartWriting() {
  std::vector<std::string> folders;
  {
    const std::lock_guard<BriefMutex> held(lock_);
    for (const auto& entry : written_) folders.push_back(entry.second);
  }
  for (const std::string& dir : folders) StartWritingHost(dir);  // SyncWritten says what fails
}

void BatchFileSystem::StartWritingAt(const std::string& folder) {
  // Names nothing here (HostPath would refuse it); its input's read says so.
  if (HasDriveLetter(folder)) return;
  writingBacklog_.store(true, std::memory_order_relaxed);
  StartWritingHost(HostPath(folder.empty() ? "." : folder));
  writingBacklog_.store(false, std::memory_order_relaxed);
}

std::string BatchFileSystem::SyncWritten() {
  const std::lock_guard<BriefMutex> held(lock_);
  std::string failure;
  for (const auto& [device, dir] : written_) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      if (failure.empty()) failure = dir + ": cannot be synced (" + std::strerror(errno) + ")";
      continue;
    }
#ifdef __linux__
    // One sync of the whole file system: the files' data and the folders'
    // new names alike.
    if (::syncfs(fd) != 0 && failure.empty())
      failure = dir + ": cannot be synced (" + std::strerror(errno) + ")";
#else
    ::sync();
    if (::fsync(fd) != 0 && failure.empty())
      failure = dir + ": cannot be synced (" + std::strerror(errno) + ")";
#endif
    ::close(fd);
  }
  written_.clear();
  return failure;
}

std::string BatchFileSystem::MakeFolders(const std::string& name) {
  std::error_code e;
  std::filesystem::create_directories(HostPath(name), e);
  if (e) return e.message();
  return IsDirectory(name) ? "" : "it is not a folder";
}

}  // namespace vexo
