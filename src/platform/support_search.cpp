#include "platform/support_search.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/ascii.h"
#include "base/printable.h"
#include "base/run_error.h"
#include "platform/program_folder.h"

// The install layout, from the build (src/platform/CMakeLists.txt): the
// support folder relative to the program's bin/ folder, and as configured.
#ifndef VEXO_SUPPORT_FROM_PROGRAM
#define VEXO_SUPPORT_FROM_PROGRAM "../share/vexo"
#endif
#ifndef VEXO_INSTALLED_SUPPORT
#define VEXO_INSTALLED_SUPPORT "/usr/local/share/vexo"
#endif

namespace vexo {

namespace {

bool HasFolderPart(const std::string& name) {
  return name.find_first_of("/\\") != std::string::npos || HasDriveLetter(name);
}

// A folder from outside (the environment, the build) this program can name:
// absolute, and without the "\" its names take for a separator.
bool UsableFolder(const std::string& folder) {
  return !folder.empty() && folder[0] == '/' && folder.find('\\') == std::string::npos;
}

std::string Normal(const std::string& folder) {
  std::string n = std::filesystem::path(folder).lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return n;
}

std::string In(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && UsableFolder(xdgDataHome)) return Normal(In(xdgDataHome, "vexo"));
  if (home != nullptr && UsableFolder(home)) return Normal(In(home, ".local/share/vexo"));
  return "";
}

std::string UserDataFolder() {
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string InstalledSupportFolder(const std::string& programFolder) {
  if (UsableFolder(programFolder)) return Normal(In(programFolder, VEXO_SUPPORT_FROM_PROGRAM));
  return UsableFolder(VEXO_INSTALLED_SUPPORT) ? Normal(VEXO_INSTALLED_SUPPORT) : "";
}

std::vector<SupportPlace> SupportSearchOrder(const std::string& userDataFolder,
                                             const std::string& programFolder,
                                             const std::string& installedFolder) {
  std::vector<SupportPlace> places{{"", "the current folder", SupportPlaceKind::CurrentFolder}};
  auto add = [&](const std::string& folder, const char* what, SupportPlaceKind kind) {
    if (!UsableFolder(folder)) return;
    const std::string n = Normal(folder);
    for (const SupportPlace& p : places)
      if (p.folder == n) return;
    places.push_back({n, std::string(what) + " (" + PrintableText(n) + ")", kind});
  };
  add(userDataFolder, "the user's data folder", SupportPlaceKind::UserData);
  add(programFolder, "the program's folder", SupportPlaceKind::ProgramFolder);
  add(installedFolder, "the installed support folder", SupportPlaceKind::Installed);
  return places;
}

std::optional<std::string> FolderOf(const std::vector<SupportPlace>& places, SupportPlaceKind kind) {
  for (const SupportPlace& p : places)
    if (p.kind == kind) return p.folder;
  return std::nullopt;
}

std::vector<SupportPlace> SupportSearchOrderOfThisProgram() {
  const std::string program = ProgramFolder();
  std::vector<SupportPlace> places =
      SupportSearchOrder(UserDataFolder(), program, InstalledSupportFolder(program));
  // `make run` starts the program in its own folder: that is the current
  // folder, looked in first already.
  std::erase_if(places, [](const SupportPlace& p) {
    std::error_code e;
    return (p.kind == SupportPlaceKind::ProgramFolder || p.kind == SupportPlaceKind::Installed) &&
           std::filesystem::equivalent(p.folder, ".", e);
  });
  return places;
}

std::vector<SupportPlace> CurrentFolderOnly() { return SupportSearchOrder("", "", ""); }

std::string PlacesText(const std::vector<SupportPlace>& places) {
  std::string text;
  for (size_t i = 0; i < places.size(); ++i) {
    if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
    text += places[i].what;
  }
  return text;
}

std::vector<std::string> PairOf(const std::string& name) {
  const std::string n = AsciiUpper(name);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (n.size() != 12 || n.rfind("ENCOST", 0) != 0 || !digit(n[6]) || !digit(n[7]) ||
      (n.substr(8) != ".SEQ" && n.substr(8) != ".RAN"))
    return {};
  const std::string base = n.substr(0, 8);
  return {base + ".SEQ", base + ".RAN"};
}

SupportFileSystem::SupportFileSystem(FileSystem& files, std::vector<SupportPlace> places)
    : files_(files), places_(std::move(places)), folderThere_(places_.size(), -1) {}

std::optional<size_t> SupportFileSystem::PlaceOf(const std::string& name) {
  if (HasFolderPart(name)) return std::nullopt;
  const std::string key = AsciiUpper(name);
  const std::lock_guard<std::mutex> held(lock_);
  if (auto it = found_.find(key); it != found_.end()) return it->second;
  std::vector<std::string> names = PairOf(name);
  if (names.empty()) names.push_back(name);
  for (size_t i = 0; i < places_.size(); ++i) {
    if (!FolderThere(i)) continue;
    if (std::all_of(names.begin(), names.end(), [&](const std::string& n) {
          return files_.Exists(In(places_[i].folder, n));
        })) {
      found_.emplace(key, i);
      return i;
    }
  }
  return std::nullopt;
}

bool SupportFileSystem::FolderThere(size_t i) {
  if (folderThere_[i] < 0)
    folderThere_[i] = places_[i].folder.empty() || files_.IsDirectory(places_[i].folder) ? 1 : 0;
  return folderThere_[i] == 1;
}

std::vector<PartialPlace> SupportFileSystem::PartialPlacesOf(const std::string& name) {
  const std::vector<std::string> pair = PairOf(name);
  if (pair.empty()) return {};
  const size_t end = PlaceOf(name).value_or(places_.size());
  std::vector<PartialPlace> partial;
  const std::lock_guard<std::mutex> held(lock_);
  for (size_t i = 0; i < end; ++i) {
    if (!FolderThere(i)) continue;
    PartialPlace p{i, {}};
    for (const std::string& n : pair)
      if (!files_.Exists(In(places_[i].folder, n))) p.missing.push_back(n);
    if (p.missing.size() < pair.size()) partial.push_back(std::move(p));
  }
  return partial;
}

std::string SupportFileSystem::PartialPlacesText(const std::string& name) {
  std::string text;
  const std::vector<std::string> pair = PairOf(name);
  for (const PartialPlace& p : PartialPlacesOf(name)) {
    std::string held;
    for (const std::string& n : pair)
      if (std::find(p.missing.begin(), p.missing.end(), n) == p.missing.end()) held = n;
    text += "; " + places_[p.place].what + " holds " + held + " without " + p.missing.front();
  }
  return text;
}

std::string SupportFileSystem::PathOf(const std::string& name) {
  const std::optional<size_t> at = PlaceOf(name);
  return at ? In(places_[*at].folder, name) : name;
}

void SupportFileSystem::Forget() {
  const std::lock_guard<std::mutex> held(lock_);
  found_.clear();
  std::fill(folderThere_.begin(), folderThere_.end(), -1);
}

std::string SupportFileSystem::NotFoundText(const std::string& name) {
  std::string beside;
  for (const std::string& n : PairOf(name))
    if (n != AsciiUpper(name)) beside = " beside " + n;
  return name + " is in none of the places looked in" + beside + ": " + PlacesText(places_) +
         PartialPlacesText(name);
}

std::optional<std::string> SupportFileSystem::ReadFile(const std::string& name, size_t maxBytes) {
  if (HasFolderPart(name)) return files_.ReadFile(name, maxBytes);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::optional<size_t> at = PlaceOf(name);
    if (!at) return std::nullopt;
    std::optional<std::string> text = files_.ReadFile(In(places_[*at].folder, name), maxBytes);
    if (text) return text;
    // Gone since it was found: look again, a later place may hold it.
    const std::lock_guard<std::mutex> held(lock_);
    found_.erase(AsciiUpper(name));
  }
  return std::nullopt;
}

void SupportFileSystem::WriteFileAtomic(const std::string& name, std::string_view) {
  throw RunError(name, 0, 0, "a support file is never written by the program");
}

bool SupportFileSystem::Exists(const std::string& name) {
  return HasFolderPart(name) ? files_.Exists(name) : PlaceOf(name).has_value();
}

bool SupportFileSystem::IsDirectory(const std::string& name) { return files_.IsDirectory(name); }

void SupportFileSystem::Remove(const std::string&) {}

std::string SupportFileSystem::HostPath(const std::string& name) {
  return files_.HostPath(PathOf(name));
}

std::unique_ptr<OutputStream> SupportFileSystem::CreateOutput(const std::string& name) {
  throw RunError(name, 0, 0, "a support file is never written by the program");
}

bool SupportFileSystem::ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) {
  if (!dir.empty()) return files_.ReadDirectory(dir, entries);
  entries.clear();
  std::set<std::string> seen;  // names in capitals
  bool any = false;
  std::vector<DirEntry> place;
  for (const SupportPlace& p : places_) {
    if (!files_.ReadDirectory(p.folder, place)) continue;
    any = true;
    for (DirEntry& e : place)
      if (seen.insert(AsciiUpper(e.name)).second) entries.push_back(std::move(e));
  }
  return any;
}

bool SupportFileSystem::DirectoryUsable(const std::string& setting) {
  return files_.DirectoryUsable(setting);
}

}  // namespace vexo
