#include "shell/setup_screen.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include "base/run_error.h"
#include "base/version.h"
#include "base/wrap_words.h"
#include "platform/support_search.h"
#include "project/edition_title.h"
#include "project/energy_prices.h"
#include "shell/program_state.h"
#include "shell/setup_file.h"
#include "shell/support_files.h"
#include "toolkit/edit_form.h"
#include "toolkit/error_trap.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

// The setup file, if there is one that can be read, found as a support file
// is (the current folder first), so that an installed program started in a
// new folder has the settings of the user's data folder; `path` says where
// it was found ("" when nowhere). A file that cannot be read is reported by
// its problem in `problem`: the program then goes on with the defaults, as
// without a file, so that "Set Up" can write a good one. (Left untrapped,
// the check at every return to the main menu would fail again and again.)
std::optional<SetupSettings> ReadSetup(ProgramState& st, std::string& problem, std::string& path) {
  problem.clear();
  path.clear();
  SupportFileSystem& files = st.supportFiles;
  try {
    const std::optional<std::string> text = files.ReadFile(kSetupFileName, kMaxSetupFileBytes);
    if (!text) return std::nullopt;
    path = files.PathOf(kSetupFileName);  // after the read, which looks again for a file gone
    return ReadSetupFile(path, *text);
  } catch (const RunError& e) {
    problem = e.Message();
    return std::nullopt;
  }
}

// Saves the settings where the setup file was read from (`path`), so that
// they hold wherever it is found; in the current folder when there was none
// or that place cannot be written (an installation of another owner), the
// current folder's then being found first.
void SaveSetup(ProgramState& st, const std::string& path, const SetupSettings& s) {
  FileSystem& fs = st.platform.files;
  const std::string text = WriteSetupFile(s);
  bool saved = false;
  if (!path.empty() && path != kSetupFileName) {
    try {
      fs.WriteFileAtomic(path, text);
      saved = true;
    } catch (const RunError&) {
      // Not writable there: the current folder's below.
    }
  }
  if (!saved) fs.WriteFileAtomic(kSetupFileName, text);
  st.supportFiles.Forget();  // the next read finds the file just saved
}

// The three files of the edition of `digits`, in the order they are named.
std::array<std::string, 3> EditionFiles(const std::string& digits) {
  return {"ENCOST" + digits + ".SEQ", "ENCOST" + digits + ".RAN", "DISRAT" + digits + ".FIL"};
}

std::vector<std::string> MissingEditionFiles(SupportFileSystem& files, const std::string& digits) {
  std::vector<std::string> missing;
  for (const std::string& name : EditionFiles(digits))
    if (!files.Exists(name)) missing.push_back(name);
  return missing;
}

// The places ahead of the one giving the edition's projection files (every
// place when none does) that hold one of the two only, as entries of their
// own naming the place.
std::vector<EditionFound> PartialEditions(SupportFileSystem& files, const std::string& digits) {
  std::vector<EditionFound> partial;
  for (const PartialPlace& p : files.PartialPlacesOf(EditionFiles(digits)[0]))
    partial.push_back({digits, "", p.missing, files.Places()[p.place].what});
  return partial;
}

// "A", "A and B", "A, B and C".
std::string NamesInWords(const std::vector<std::string>& names) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i)
    s += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return s;
}

// Rows of the editions list, above the form's title on row 9.
constexpr int kEditionsHeadRow = 2;
constexpr int kFirstEditionRow = 3;
constexpr int kLastEditionRow = 7;
constexpr int kEditionCol = 4;

// The editions list: a row each, its digits and its title or what it
// lacks; when they do not all fit, "... and N more" on the last row.
void ShowEditions(Screen& scr, const std::vector<EditionFound>& editions) {
  if (editions.empty()) {
    ShowCentered(scr, "No editions found: vexo data prices and vexo data discount make one.", 0,
                 kEditionsHeadRow);
    return;
  }
  ShowCentered(scr, "Editions found (their two digits go in the DOE Energy Price Filename):", 0,
               kEditionsHeadRow);
  const size_t room = kLastEditionRow - kFirstEditionRow + 1;
  const size_t shown = editions.size() <= room ? editions.size() : room - 1;
  for (size_t i = 0; i < shown; ++i) {
    const EditionFound& e = editions[i];
    std::string line = e.digits + "  ";
    if (!e.Complete())
      line +=
          "incomplete: no " + NamesInWords(e.missing) + (e.place.empty() ? "" : " in " + e.place);
    else
      line += e.title.empty() ? "(its index file cannot be read)" : e.title;
    scr.mem.Locate(kFirstEditionRow + static_cast<int>(i), kEditionCol);
    scr.mem.Print(std::string_view(line).substr(0, kScreenCols - 2 * (kEditionCol - 1)));
  }
  if (shown < editions.size())
    ShowCentered(scr, "... and " + std::to_string(editions.size() - shown) + " more", 0,
                 kLastEditionRow);
}

}  // namespace

std::vector<EditionFound> FindEditions(SupportFileSystem& files) {
  std::set<std::string> digits;
  for (const char* mask : {"ENCOST??.SEQ", "ENCOST??.RAN", "DISRAT??.FIL"}) {
    const DirectoryListing listing =
        ListDirectory(files, mask, 0, 0, std::numeric_limits<size_t>::max());
    for (const std::string& name : listing.names) {
      const std::string d = name.substr(6, 2);
      if (std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
        digits.insert(d);
    }
  }
  std::vector<EditionFound> found;
  for (const std::string& d : digits) {
    EditionFound e{d, "", MissingEditionFiles(files, d), ""};
    const std::string index = EditionFiles(d)[0];
    std::vector<EditionFound> partial = PartialEditions(files, d);
    if (!files.Exists(index) && !partial.empty()) {
      // No place holds the pair: the places holding one of them say what
      // they lack, this entry only what else is missing (if anything).
      std::erase_if(e.missing, [](const std::string& n) { return !PairOf(n).empty(); });
    }
    try {
      if (const std::optional<std::string> text = files.ReadFile(index))
        e.title = ShownEditionTitle(ReadEnergyPriceIndex(index, *text).edition);
    } catch (const RunError&) {
      // Listed without a title; choosing it, the DOE data screen says why.
    }
    if (files.Exists(index) || !e.missing.empty()) found.push_back(std::move(e));
    std::move(partial.begin(), partial.end(), std::back_inserter(found));
  }
  return found;
}

std::vector<std::string> CheckSupportFiles(ProgramState& st) {
  std::vector<std::string> missing = MissingSupportFiles(st.supportFiles);
  if (missing.empty()) return missing;
  Screen& scr = st.screen;
  scr.mem.Cls();
  ShowCentered(scr, "Can't run VEXO " + ReleaseNumber() + " because the following support files are missing", 0, 2);
  ShowCentered(scr, "from every place it looks for them:", 0, 3);
  // Names several to a line, so that all 17 and every place fit the screen.
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : "  ") + name;
  int row = 5;
  for (const std::string& line : WrapWords(names, kScreenCols - 4)) ShowCentered(scr, line, 0, row++);
  row = ShowPlacesLookedIn(scr, st.supportFiles, row + 1);
  ShowCentered(scr, "Retrieve these files from the VEXO " + ReleaseNumber() + " distribution before continuing.", 0, row + 1);
  WaitForKey(scr, 25);
  return missing;
}

void LoadSetup(ProgramState& st) {
  Screen& scr = st.screen;
  std::string problem;
  std::string path;
  std::optional<SetupSettings> s = ReadSetup(st, problem, path);
  st.setupFileFound = s.has_value();
  if (s) {
    st.settings = *s;
  } else {
    scr.mem.Cls();
    if (!problem.empty()) {
      ShowCentered(scr, "The setup file cannot be read:", 0, 4);
      ShowCentered(scr, std::string_view(problem).substr(0, kScreenCols), 0, 5);
    }
    ShowCentered(scr, "VEXO version " + ReleaseNumber(), 0, 8);
    ShowCentered(scr, "Please run the Set Up option first.", 0, 10);
    WaitForKey(scr, 12);
    st.settings = DefaultSetup();
  }
  st.DataDirectory = DataDirectoryPrefix(st.settings.DirectorySetting);
  UseColorSet(scr, st.settings.MonitorSetting);
}

DirectoryCheck CheckDataDirectory(ProgramState& st, const std::string& setting) {
  ErrorTrap trap(st.ErrorOccurred);
  trap.Step([&] {
    if (!st.platform.files.DirectoryUsable(setting)) st.ErrorOccurred = 1;
  });
  return st.ErrorOccurred != 0 ? DirectoryCheck::Invalid : DirectoryCheck::Usable;
}

void RunSetupScreen(ProgramState& st) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  FileSystem& fs = st.platform.files;

  // Fields 1..4: monitor, directory, projection file digits, printer check;
  // without a setup file (or with one that cannot be read) what a first
  // run would want.
  std::vector<std::string> values(5);
  std::string problem;
  std::string setupPath;
  const SetupSettings s = ReadSetup(st, problem, setupPath)
                              .value_or(FirstSetupSettings(fs.IsDirectory(kExamplesFolder)));
  values[1] = s.MonitorSetting;
  values[2] = s.DirectorySetting;
  values[3] = ProjectionDigits(s.EnergyPriceFileBase);
  values[4] = PrinterCheckText(s.PrinterCheckSetting);
  std::vector<FormField> fields(5);
  fields[1] = {11, 60, "A", 0, CheckType::OneOf, "CME", ""};
  // A real path is long: the directory field holds kMaxDirectorySetting
  // characters and scrolls inside the box's 32 columns from 37 to 68.
  constexpr int kDirectoryColumns = 32;
  fields[2] = {12, 37, std::string(kMaxDirectorySetting, '?'), 0, CheckType::RangeIfGiven, "", ""};
  fields[2].ShownWidth = kDirectoryColumns;
  // Any two digits: editions are made for the year they are made in
  // (`vexo data prices ... --edition 27`), not only in the 1990s.
  fields[3] = {13, 45, "99", 0, CheckType::Range, "00", "99"};
  fields[4] = {14, 40, "A", 0, CheckType::OneOf, "YN", ""};

  scr.mem.Cls();
  st.supportFiles.Forget();  // an edition made since the last look is listed
  ShowEditions(scr, FindEditions(st.supportFiles));
  ShowCentered(scr, "VEXO SET UP VARIABLES", 0, 9);
  ShowCentered(scr, "Press <PgDn> to save, <Esc> to exit without saving.", 0, 16);
  DrawBox(scr, r.BoxTextAttr, r.MenuBoxStyle, r.FrameAttr, 0, 10, 10, 15, 70);
  const char* labels[] = {"Monitor (C=Color/M=Monochrome/E=B&W Emulation): ",
                          "Directory to save files: ", "DOE Energy Price Filename: ENCOSTXX",
                          "Check Printer Status (Y/N): "};
  for (int i = 0; i < 4; ++i) {
    scr.mem.Locate(11 + i, 12);
    scr.mem.Print(labels[i]);
  }
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  for (int i = 1; i <= 4; ++i) {
    scr.mem.Locate(fields[i].Row, fields[i].Col);
    scr.mem.Print(i == 2 ? values[i].substr(0, kDirectoryColumns) : values[i]);
  }

  int currentField = 1;
  for (;;) {
    int cursorPos = 1;
    Key exitKey;
    scr.mem.Color(r.NormalFg, r.HighlightBg);
    const FormExit exit = EditForm(scr, 4, values, fields, currentField, cursorPos, exitKey, 23);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    if (exit == FormExit::EscOrPgUp) break;  // nothing saved

    const SetupSettings entered = SettingsFromSetupForm(values[1], values[2], values[3], values[4]);
    if (!entered.DirectorySetting.empty() &&
        CheckDataDirectory(st, entered.DirectorySetting) == DirectoryCheck::Invalid) {
      const std::string why = " is an invalid drive or directory.  Please respecify.";
      ShowCentered(scr, TailThatFits(entered.DirectorySetting, kScreenCols - why.size()) + why, 1,
                   17);
      currentField = 2;
      continue;
    }
    const std::vector<std::string> missing = MissingEditionFiles(st.supportFiles, values[3]);
    if (missing.empty()) {
      SaveSetup(st, setupPath, entered);
      break;
    }
    const std::vector<EditionFound> partial = PartialEditions(st.supportFiles, values[3]);
    const std::string cannot =
        !partial.empty() ? "Edition " + values[3] + " is incomplete: no " +
                               NamesInWords(partial[0].missing) + " in " + partial[0].place + "."
        : missing.size() == EditionFiles(values[3]).size()
            ? "Can't find files " + NamesInWords(missing) + "."
            : "Edition " + values[3] + " is incomplete: can't find " + NamesInWords(missing) + ".";
    ShowCentered(scr, std::string_view(cannot).substr(0, kScreenCols), 1, 17);
    ShowCentered(scr, "Please respecify the digits of one of the editions listed above.", 1, 18);
    currentField = 3;
  }
  LoadSetup(st);
}

}  // namespace vexo
