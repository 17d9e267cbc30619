#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "base/run_error.h"

namespace vexo {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The entry of `dir` whose name matches `component` without regard to case;
// the exact name wins, and `component` itself is kept when none matches.
std::string MatchComponent(const std::string& dir, const std::string& component) {
  struct stat st;
  std::string exact = dir.empty() ? component : dir + "/" + component;
  if (::lstat(exact.c_str(), &st) == 0) return component;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return component;
  std::string found = component;
  while (dirent* e = ::readdir(d)) {
    if (EqualNoCase(e->d_name, component)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ErrnoText(int e) { return std::strerror(e); }

}  // namespace

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

DiskFileSystem::DiskFileSystem(std::string root) : root_(std::move(root)) {}

bool DiskFileSystem::Step() {
  ++steps_;
  if (failStep_ > 0 && --failStep_ == 0) return true;
  return false;
}

std::string DiskFileSystem::Resolve(const std::string& name) const {
  if (HasDriveLetter(name))
    throw RunError(name + " is an invalid drive or directory");
  std::string path;
  bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  if (absolute) path = "";
  else path = root_ == "." ? "" : root_;
  std::string component;
  auto flush = [&] {
    if (component.empty() || component == ".") {
      component.clear();
      return;
    }
    std::string dirForMatch = absolute && path.empty() ? "/" : path;
    std::string m = component == ".." ? component : MatchComponent(dirForMatch, component);
    if (absolute && path.empty()) path = "/" + m;
    else path = path.empty() ? m : path + "/" + m;
    component.clear();
  };
  for (char c : name) {
    if (c == '/' || c == '\\') flush();
    else component += c;
  }
  flush();
  if (path.empty()) path = absolute ? "/" : (root_.empty() ? "." : root_);
  return path;
}

std::string DiskFileSystem::HostPath(const std::string& name) { return Resolve(name); }

std::optional<std::string> DiskFileSystem::ReadFile(const std::string& name) {
  std::string path = Resolve(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw RunError(name + ": cannot be read (" + ErrnoText(errno) + ")");
  }
  if (S_ISDIR(st.st_mode)) throw RunError(name + ": is a folder, not a file");
  if (Step()) throw RunError(name + ": cannot be read (" + ErrnoText(EIO) + ")");
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw RunError(name + ": cannot be opened (" + ErrnoText(errno) + ")");
  std::string data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(data.size() + 4096);
    ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      throw RunError(name + ": cannot be read (" + ErrnoText(e) + ")");
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

void DiskFileSystem::WriteFileAtomic(const std::string& name, std::string_view data) {
  const std::string path = Resolve(name);
  const std::string tmp = path + ".tmp";
  std::string dir = ".";
  if (size_t slash = path.rfind('/'); slash != std::string::npos)
    dir = slash == 0 ? "/" : path.substr(0, slash);

  auto fail = [&](const char* step, int e, int fd) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    throw RunError(name + ": could not be saved (" + step + ": " + ErrnoText(e) +
                   "); the previous file is unchanged");
  };

  int fd = Step() ? (errno = EIO, -1) : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail("create", errno, -1);
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = Step() ? (errno = ENOSPC, -1) : ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno, fd);
    }
    done += static_cast<size_t>(n);
  }
  if (Step()) fail("sync", EIO, fd);
  if (::fsync(fd) != 0) fail("sync", errno, fd);
  if (Step()) fail("close", EIO, fd);
  if (::close(fd) != 0) fail("close", errno, -1);
  if (Step()) fail("rename", EIO, -1);
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail("rename", errno, -1);
  // The new name is in place; syncing the folder makes it survive a crash.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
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

}  // namespace vexo
