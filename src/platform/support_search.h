// Where the program finds what ships with it and what a user adds to it:
// the support files (screens, report labels, titles, help, depreciation
// tables) and the data editions (ENCOSTyy.SEQ/.RAN, DISRATyy.FIL). They are
// looked for in an ordered list of places, the first that holds a name
// giving it:
//   1. the current folder;
//   2. the user's data folder: $XDG_DATA_HOME/vexo, else ~/.local/share/vexo
//      (where `vexo data` writes an edition by default);
//   3. the program's own folder (where `make run` puts the support files);
//   4. the installed support folder, share/vexo beside the installed bin/
//      (found from the program's folder, so a moved installation still
//      finds its files; the prefix it was built for when that is unknown).
// Paths from the environment are data only: they are used as folder names
// and shown (made printable) in messages, never handed to a shell. A
// relative one is ignored, as the XDG rules say, and so is one holding a
// "\" (this program's names take it for a separator) or a drive letter.
//
// SupportFileSystem reads through such a list. Each name is looked up once
// and where it was found is remembered, so a screen file read again and
// again costs no search; a place whose folder is not there is found out
// once and passed over until Forget, so the start-up check of the support
// files costs a look per file only in the places that exist. A name found nowhere
// is looked up afresh the next time (a file made while the program runs is
// found), and one that has gone is looked for again. An energy price
// edition's two files, ENCOSTyy.SEQ and ENCOSTyy.RAN, are found as a pair:
// the index gives the layout of the data file's records, so a data file of
// another place would be read as the wrong prices. Both come from the first
// place holding both; a place holding one of them only is passed over and
// named (PartialPlacesOf). A discount rate file, DISRATyy.FIL, stands on its
// own and is found as any other name. What it does not do: write (support files are
// only read), or look anywhere for a name with a folder part (read as
// given).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vexo {

/// Which place of the search order a place is.
enum class SupportPlaceKind { CurrentFolder, UserData, ProgramFolder, Installed };

/// One place of the search order.
struct SupportPlace {
  std::string folder;  ///< as the file system names it; "" = the current folder
  std::string what;    ///< for messages: "the user's data folder (/home/ann/.local/share/vexo)"
  SupportPlaceKind kind = SupportPlaceKind::CurrentFolder;
  bool operator==(const SupportPlace&) const = default;
};

/// The folder of the place of `kind` in `places`; nullopt when there is none.
std::optional<std::string> FolderOf(const std::vector<SupportPlace>& places, SupportPlaceKind kind);

/// The user's data folder from the values of XDG_DATA_HOME and HOME
/// (nullptr = not set): $XDG_DATA_HOME/vexo when that is absolute and
/// usable, else $HOME/.local/share/vexo when HOME is; "" when neither is.
std::string UserDataFolder(const char* xdgDataHome, const char* home);
/// The same from this process's environment.
std::string UserDataFolder();

/// The installed support folder for a program in `programFolder` (a host
/// path, "" when unknown): the folder the build's install layout puts them
/// in, taken relative to the program's folder, or the absolute one the
/// build was configured with when the program's folder is unknown.
std::string InstalledSupportFolder(const std::string& programFolder);

/// The search order over the given folders ("" = that place is unknown or
/// unusable, left out), each folder once: a later place naming a folder
/// already in the list (textually, after "." and ".." are taken out) is
/// left out.
std::vector<SupportPlace> SupportSearchOrder(const std::string& userDataFolder,
                                             const std::string& programFolder,
                                             const std::string& installedFolder);
/// The search order of this process: its environment and the folder of its
/// program file; the program's folder or the installed one is left out when
/// it is the current folder itself.
std::vector<SupportPlace> SupportSearchOrderOfThisProgram();
/// The current folder alone, as the program looked before there was a search.
std::vector<SupportPlace> CurrentFolderOnly();

/// The places for messages: "the current folder, the user's data folder
/// (...), the program's folder (...) and the installed support folder (...)".
std::string PlacesText(const std::vector<SupportPlace>& places);

/// The names found only together with `name`, in capitals: for ENCOSTyy.SEQ
/// and ENCOSTyy.RAN (any case) the pair, for any other name none.
std::vector<std::string> PairOf(const std::string& name);

/// A place passed over for a pair it holds only part of.
struct PartialPlace {
  size_t place = 0;                  ///< index in the search order
  std::vector<std::string> missing;  ///< the pair's names it lacks
  bool operator==(const PartialPlace&) const = default;
};

class SupportFileSystem : public FileSystem {
 public:
  /// Searches `places` on `files` (which must outlive this).
  SupportFileSystem(FileSystem& files, std::vector<SupportPlace> places);

  const std::vector<SupportPlace>& Places() const { return places_; }
  /// The index in Places() of the first place holding the bare file name
  /// `name` (an ordinary file, matched without regard to case), and the
  /// rest of its pair (PairOf) when it has one; nullopt when none does.
  std::optional<size_t> PlaceOf(const std::string& name);
  /// `name` as it is to be opened on the underlying file system: in the
  /// folder of the place holding it; `name` itself when no place does, or
  /// when it has a folder part.
  std::string PathOf(const std::string& name);
  /// Forgets where names were found, so that the next lookups see the
  /// folders as they are now (Set Up does, to show an edition just made).
  void Forget();
  /// The places ahead of the one giving `name` (all of them when none
  /// does) that hold part of its pair only, in the search order; none for a
  /// name without a pair.
  std::vector<PartialPlace> PartialPlacesOf(const std::string& name);
  /// "; <place> holds ENCOST27.RAN without ENCOST27.SEQ" for each place
  /// PartialPlacesOf gives, "" when there is none: what a message saying
  /// that `name` cannot be used adds.
  std::string PartialPlacesText(const std::string& name);
  /// "NAME is in none of the places looked in: <PlacesText>", and for a
  /// name of a pair "... (beside OTHER)" with PartialPlacesText.
  std::string NotFoundText(const std::string& name);

  // --- FileSystem: reads search the places; writes are refused.
  using FileSystem::ReadFile;
  std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) override;
  /// A RunError: support files are never written through the search.
  void WriteFileAtomic(const std::string& name, std::string_view data) override;
  bool Exists(const std::string& name) override;
  bool IsDirectory(const std::string& name) override;
  /// Nothing: support files are never removed through the search.
  void Remove(const std::string& name) override;
  std::string HostPath(const std::string& name) override;
  /// A RunError, as WriteFileAtomic.
  std::unique_ptr<OutputStream> CreateOutput(const std::string& name) override;
  /// For "" the entries of every place, the first place's entry of a name
  /// (without regard to case) hiding the later ones, in the order of the
  /// places; any other folder as the underlying file system lists it.
  bool ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) override;
  bool DirectoryUsable(const std::string& setting) override;

 private:
  FileSystem& files_;
  std::vector<SupportPlace> places_;
  std::mutex lock_;  // the workers of a parallel command-line run share one
  std::map<std::string, size_t> found_;  // name in capitals -> place
  std::vector<int> folderThere_;         // per place: -1 not looked at, 0 no, 1 yes

  // Whether place `i`'s folder is there (looked at once until Forget);
  // lock_ held.
  bool FolderThere(size_t i);
};

}  // namespace vexo
