#include "cli/batch_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/ascii.h"
#include "base/run_error.h"

namespace vexo {

namespace {


void Remember(std::set<std::string>& names, std::map<std::string, std::string>& byCapitals,
              const std::string& name) {
  names.insert(name);
  auto [it, isNew] = byCapitals.emplace(AsciiUpper(name), name);
  if (!isNew && name < it->second) it->second = name;
}

}  // namespace

BatchFileSystem::Folder& BatchFileSystem::FolderOf(const std::string& folderName) {
  auto it = folders_.find(folderName);
  if (it != folders_.end()) return it->second;
  Folder f;
  f.host = HostPath(folderName.empty() ? "." : folderName);
  if (DIR* d = ::opendir(f.host.c_str())) {
    while (dirent* e = ::readdir(d)) Remember(f.names, f.byCapitals, e->d_name);
    ::closedir(d);
  }
  return folders_.emplace(folderName, std::move(f)).first->second;
}

BatchFileSystem::SaveTarget BatchFileSystem::TargetOf(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..")
    throw RunError(name, 0, 0, "could not be saved (not a file name)");
  Folder& folder = FolderOf(cut == std::string::npos ? std::string() : name.substr(0, cut + 1));
  std::string stored = file;
  if (!folder.names.count(file))
    if (auto m = folder.byCapitals.find(AsciiUpper(file)); m != folder.byCapitals.end())
      stored = m->second;
  return {folder, std::move(stored)};
}

void BatchFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  SaveTarget target = TargetOf(name);
  SaveByRename(name, target.folder.host + "/" + target.stored, data, false);
  Remember(target.folder.names, target.folder.byCapitals, target.stored);
  written_.insert(target.folder.host);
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

std::string BatchFileSystem::SyncWritten() {
  std::string failure;
  std::vector<dev_t> synced;
  for (const std::string& dir : written_) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      if (failure.empty()) failure = dir + ": cannot be synced (" + std::strerror(errno) + ")";
      continue;
    }
    struct stat st{};
    bool seen = false;
    if (::fstat(fd, &st) == 0)
      for (dev_t d : synced) seen = seen || d == st.st_dev;
    if (!seen) {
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
      synced.push_back(st.st_dev);
    }
    ::close(fd);
  }
  written_.clear();
  return failure;
}

}  // namespace vexo
