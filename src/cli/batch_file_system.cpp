#include "cli/batch_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// The smallest name in `host` equal to `file` without regard to case, or
// `file` when there is none.
std::string SmallestMatch(const std::string& host, const std::string& file) {
  std::string found;
  if (DIR* d = ::opendir(host.c_str())) {
    while (dirent* e = ::readdir(d))
      if (EqualIgnoringAsciiCase(e->d_name, file) && (found.empty() || found > e->d_name))
        found = e->d_name;
    ::closedir(d);
  }
  return found.empty() ? file : found;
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

BatchFileSystem::SaveTarget BatchFileSystem::TargetOf(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..")
    throw RunError(name, 0, 0, "could not be saved (not a file name)");
  Folder& folder = FolderOf(cut == std::string::npos ? std::string() : name.substr(0, cut + 1));
  // The exact name wins; a name of other case only when one may be there.
  struct stat st;
  if (::lstat((folder.host + "/" + file).c_str(), &st) == 0) return {folder, file};
  const uint64_t capitals = CapitalsHash(file);
  const bool listed = std::binary_search(folder.listed.begin(), folder.listed.end(), capitals);
  const bool saved = folder.identity && saved_.count(SaveKey{*folder.identity, capitals});
  if (!listed && !saved) return {folder, file};
  return {folder, SmallestMatch(folder.host, file)};
}

void BatchFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  WriteFileAtomic(name, data, kNoTag);
}

void BatchFileSystem::WriteFileAtomic(const std::string& name, std::string_view data,
                                      uint32_t tag) {
  SaveTarget target = TargetOf(name);
  SaveByRename(name, target.folder.host + "/" + target.stored, data, false,
               target.folder.temporaries);
  if (target.folder.identity)
    saved_[SaveKey{*target.folder.identity, CapitalsHash(target.stored)}] = tag;
  written_.emplace(target.folder.identity ? target.folder.identity->device : 0, target.folder.host);
}

void BatchFileSystem::Reading(const FileIdentity& id) {
  auto at = std::lower_bound(read_.begin(), read_.end(), id);
  if (at == read_.end() || *at != id) read_.insert(at, id);
}

std::optional<uint32_t> BatchFileSystem::EarlierSave(const std::string& name) {
  const std::optional<SaveKey> key = SaveKeyOf(name);
  if (!key) return std::nullopt;
  auto it = saved_.find(*key);
  if (it == saved_.end()) return std::nullopt;
  return it->second;
}

std::optional<FileIdentity> BatchFileSystem::Identity(const std::string& name, bool followLinks) {
  struct stat st;
  const std::string path = HostPath(name);
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

std::optional<FileIdentity> BatchFileSystem::SaveIdentity(const std::string& name) {
  struct stat st;
  const SaveTarget target = TargetOf(name);
  if (::lstat((target.folder.host + "/" + target.stored).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

std::optional<SaveKey> BatchFileSystem::SaveKeyOf(const std::string& name) {
  const SaveTarget target = TargetOf(name);
  if (!target.folder.identity) return std::nullopt;
  return SaveKey{*target.folder.identity, CapitalsHash(target.stored)};
}

std::string BatchFileSystem::SyncWritten() {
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

}  // namespace vexo
