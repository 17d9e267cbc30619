#include "dialogs/file_dialogs.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/assert.h"
#include "dialogs/file_names.h"
#include "platform/file_system.h"
#include "toolkit/edit_field.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

std::string MakeSelectionHint() {
  return std::string("Use ") + kUpArrow + kDownArrow + " to make selection, then press <Enter>.";
}

namespace {

constexpr int kNameCol = 58;
// Columns the name takes while it is typed (it scrolls inside them); the
// extension stands after them, at the screen's edge.
constexpr int kNameShown = kScreenCols - 4 - kNameCol + 1;
constexpr char kEscText[] = "\x1b";

// The nine blanks after each colon hold the name field, and the column makes it start at kNameCol.
// For the first entry, column 15 + 26 characters of "Enter filename for saving " + 25 of label
// puts the extension at column 66, just after the eight columns 58 to 65. A changed label needs a
// changed column.
constexpr SaveModeText kSaveModes[] = {  // in the order of SaveMode
    {"Input Data File:         ", ".DAT", 15},
    {"LCC Output File:         ", ".LCC", 15},
    {"LCC Summary Report:         ", ".SUM", 12},
    {"Detailed LCC Report:         ", ".RPT", 11},
    {"Cash-Flow Report:         ", ".CFR", 14},
    {"Comparative Economic Analysis:         ", ".CMP", 1},
    {"Lowest LCC Report:         ", ".LOW", 13},
    {"Input Data File Summary:         ", ".DTS", 7},
};


// How many files a tag mode takes, and what it says to too few or too many.
struct TagLimits {
  int minTags = 0;
  int maxTags = 0;                // 0 = pick one
  const char* tooFew = "";        // fewer than minTags (but some) tagged
  const char* tooManyWhat = "";   // "Sorry. You cannot tag more than " + maxTags + this
};

constexpr TagLimits kPickOne{};
constexpr TagLimits kLowestLccTags{2, kMaxLowestLccTags,
                                   "You did not tag at least two LCC files for comparison.",
                                   " LCC files for comparison. "};
constexpr TagLimits kCompareTwoTags{2, 2, "You did not tag two files.", " files."};

struct ChooseModeText {
  std::string prompt2;  // row 2, or empty
  std::string prompt3;  // row 3
  const char* mask;     // after the data directory (modes 1..8) or alone
  bool inDataDirectory;
  TagLimits tags;
  const char* row24;    // modes 9 and 10: on the highlight background
};

const ChooseModeText& ChooseModeOf(ChooseMode mode) {
  static const ChooseModeText modes[] = {  // in the order of ChooseMode
      {"", "Select the Input Data File for editing:", "*.dat", true, kPickOne, nullptr},
      {"", "Select the LCC File for LCC Report:", "*.lcc", true, kPickOne, nullptr},
      {"", "Select the Input Data File for LCC Analysis:", "*.dat", true, kPickOne, nullptr},
      {"To find the alternative with the lowest LCC, tag the LCC file for",
       "each project alternative to be considered. (Tag up to " +
           std::to_string(kLowestLccTags.maxTags) + " files.)",
       "*.lcc", true, kLowestLccTags, nullptr},
      {"", "Select the Input Data File for Cash Flow Analysis:", "*.DAT", true, kPickOne, nullptr},
      {"", "Select the Input Data File to be printed:", "*.DAT", true, kPickOne, nullptr},
      {"For comparative economic analysis of one project alternative relative",
       "to another, tag the LCC file for each.  Tag two files only.", "*.LCC", true,
       kCompareTwoTags, nullptr},
      {"", "Select the Input Data File for Summary Report", "*.DAT", true, kPickOne, nullptr},
      {"", "Select the Block Rate file for monthly kWh calculations", "*.BLK", false, kPickOne,
       "Make one from a CSV: vexo data blockrate FILE.csv -o NAME.BLK (see README)."},
      {"", "Select the Demand Rate file for monthly maximum kW demand calculations", "*.DMD",
       false, kPickOne, "Make one from a CSV: vexo data demand FILE.csv -o NAME.DMD (see README)."},
  };
  return modes[static_cast<size_t>(mode)];
}

// What a list leaves out, for its message row: the files past the first
// kMaxListedFiles in sorted order and those whose names the directory
// search does not take (blanks or other signs, a hidden name, more than 64
// characters; for the rate files, any name that does not fit 8.3); empty
// when nothing is left out.
std::string LeftOutNote(size_t tooMany, size_t badNames, bool rateFiles) {
  auto count = [](size_t n, const char* what) {
    return std::to_string(n) + what + (n == 1 ? " file" : " files");
  };
  const std::string limit = std::to_string(kMaxListedFiles);
  if (tooMany > 0 && badNames > 0)
    return count(tooMany, " more") + " not shown (a list holds " + limit + "), nor " +
           std::to_string(badNames) + " with names no name field takes.";
  if (tooMany > 0)
    return count(tooMany, " more") + " not shown: a list holds the first " + limit + ".";
  if (badNames > 0 && rateFiles)
    return count(badNames, "") + " not shown: a rate file's name fits 8 characters, a point and 3.";
  if (badNames > 0)
    return count(badNames, "") +
           " not shown: " + (badNames == 1 ? "its name has" : "their names have") +
           " blanks or signs, or over 64 characters.";
  return {};
}

// A refusal of the tagged set: the message, then a key, then the dialog
// starts again.
void TagRefusal(Screen& scr, std::string_view line1, std::string_view line2, int waitRow) {
  // The list is wiped here, which is why the caller has to draw its whole screen again after a
  // refusal.
  scr.mem.Cls();
  ShowCentered(scr, line1, 0, 10);
  if (!line2.empty()) ShowCentered(scr, line2, 0, 11);
  WaitForKey(scr, waitRow);
}

}  // namespace

namespace {

// The dialog of either kind: the name picked, or the names tagged.
std::optional<std::vector<std::string>> ChooseFiles(DialogContext& st, ChooseMode mode) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  const ChooseModeText& m = ChooseModeOf(mode);
  const bool tagMode = m.tags.maxTags > 0;
  const ListBox box = MenuListBox(scr, 4, 5, 20, 75);

  for (;;) {
    // Step 1: prompt and status lines.
    scr.mem.ShowCursor(false);
    scr.mem.Cls();
    st.menuSelection = 1;
    if (!m.prompt2.empty()) ShowCentered(scr, m.prompt2, 0, 2);
    ShowCentered(scr, m.prompt3, 0, 3);
    if (m.row24)
      ShowCentered(scr, m.row24, 2, 24);
    else if (st.dataDirectory.empty())
      ShowCentered(scr, "Files shown are from current directory.", 0, 24);
    else
      ShowCentered(scr, "Files shown are from directory " + TailThatFits(st.dataDirectory, 49), 0, 24);
    scr.mem.Color(r.NormalFg, r.NormalBg);

    // Step 2, 3: the matching files sorted by character code, the first 200
    // of them, and a word on what is left out.
    std::string mask = (m.inDataDirectory ? st.dataDirectory : std::string()) + m.mask;
    DirectoryListing listing = ListDirectory(st.files, mask, 0, 0, std::numeric_limits<size_t>::max());
    // A rate file is named inside an input data file, where its name is
    // 8.3: a long one could be picked but not used, so it is left out.
    if (!m.inDataDirectory)
      listing.leftOut += static_cast<size_t>(std::erase_if(
          listing.names, [](const std::string& n) { return !FitsEightDotThree(n); }));
    if (listing.names.empty()) {
      scr.mem.Cls();
      ShowCentered(
          scr, "No files are available for selection in directory " + TailThatFits(st.dataDirectory, 30), 0,
          10);
      if (std::string note = LeftOutNote(0, listing.leftOut, !m.inDataDirectory); !note.empty()) ShowCentered(scr, note, 0, 11);
      WaitForKey(scr, 12);
      return std::nullopt;
    }
    std::vector<std::string> names = std::move(listing.names);
    std::sort(names.begin(), names.end());
    const size_t tooMany = names.size() > kMaxListedFiles ? names.size() - kMaxListedFiles : 0;
    names.resize(names.size() - tooMany);
    if (std::string note = LeftOutNote(tooMany, listing.leftOut, !m.inDataDirectory); !note.empty()) ShowCentered(scr, note, 0, 23);

    if (!tagMode) {
      // Step 4: pick one.
      ShowCentered(scr, st.selectionHint, 0, 21);
      ShowCentered(scr, "(Use <Esc> to back up.)", 0, 22);
      std::vector<PickItem> items;
      items.reserve(names.size());
      for (const std::string& n : names) items.push_back({n, 0, ""});
      ListKey k = PickFromList(scr, box, st.menuSelection, kEscText, items);
      if (k.CharCode == kEsc) return std::nullopt;
      return std::vector<std::string>{
          std::string(BaseName(names[static_cast<size_t>(st.menuSelection) - 1]))};
    }

    // Step 5: tag several.
    ShowCentered(scr, std::string("Use ") + kUpArrow + kDownArrow +
                          " to make selection; toggle space bar to tag (untag) file.", 0, 21);
    ShowCentered(scr, "Press <Enter> when finished; <Esc> to back up.", 0, 22);
    std::vector<int> tags;
    ListKey k = TagFromList(scr, box, st.menuSelection, std::string(kEscText) + "\r", tags, names);
    if (k.CharCode == kEsc) return std::nullopt;
    std::vector<std::string> result;
    for (size_t i = 0; i < names.size(); ++i)
      if (tags[i] == 1) result.emplace_back(BaseName(names[i]));
    const int tagged = static_cast<int>(result.size());
    if (tagged == 0) {
      TagRefusal(scr, "You did not tag any LCC files.",
                 "Press <SpaceBar> to tag files; <Enter> when finished.", 14);
    } else if (tagged < m.tags.minTags) {
      TagRefusal(scr, m.tags.tooFew, "", 14);
    } else if (tagged > m.tags.maxTags) {
      TagRefusal(scr,
                 "Sorry. You cannot tag more than " + std::to_string(m.tags.maxTags) +
                     m.tags.tooManyWhat,
                 "", 12);
    } else {
      return result;
    }
  }
}

}  // namespace

std::optional<std::string> ChooseProjectFile(DialogContext& d, ChooseMode mode) {
  if (VEXO_NEVER(ChooseModeOf(mode).tags.maxTags > 0)) return std::nullopt;  // a tag mode
  std::optional<std::vector<std::string>> names = ChooseFiles(d, mode);
  if (!names) return std::nullopt;
  return std::move(names->front());
}

std::optional<std::vector<std::string>> TagProjectFiles(DialogContext& d, ChooseMode mode) {
  if (VEXO_NEVER(ChooseModeOf(mode).tags.maxTags == 0)) return std::nullopt;  // a pick mode
  return ChooseFiles(d, mode);
}

std::string NameOnDisk(FileSystem& files, const std::string& name) {
  const std::string path = files.HostPath(name);
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const SaveModeText& SaveModeOf(SaveMode mode) { return kSaveModes[static_cast<size_t>(mode)]; }

std::optional<std::string> AskSaveFileName(DialogContext& st, SaveMode mode,
                                           const std::string& name) {
  Screen& scr = st.screen;
  const ColorRoles& r = scr.roles;
  const SaveModeText& m = SaveModeOf(mode);
  const std::string extension = m.extension;
  const bool belowMessage = mode == SaveMode::LccOutput;
  const int promptRow = belowMessage ? 15 : 9;
  const bool hasDefault = mode != SaveMode::Comparison && mode != SaveMode::Lowest;
  const std::string defaultName = hasDefault ? name : std::string();

  for (;;) {
    // Step 1..3: the prompt, the default, the note.
    if (!belowMessage) scr.mem.Cls();
    if (!defaultName.empty())
      ShowCentered(scr, "Default file name = " + TailThatFits(defaultName, 58), 1, promptRow + 1);
    scr.mem.Locate(promptRow, m.column);
    scr.mem.Print(std::string("Enter filename for saving ") + m.label + m.extension);
    ShowCentered(scr, "Note: Do not include drive/directory or extension in filename.", 1, 23);

    // Step 4..7: the name, until it holds no refused character.
    std::string typed;
    for (;;) {
      typed.clear();
      int cursorPos = 1;
      Key exitKey;
      scr.mem.Locate(promptRow, kNameCol + kNameShown);
      scr.mem.Print(extension);
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      scr.mem.Locate(promptRow, kNameCol);
      EditField(scr, typed, std::string(kMaxTypedFileName, '?'), cursorPos, exitKey, kNameShown);
      scr.mem.Color(r.NormalFg, r.NormalBg);
      if (exitKey == Key(1, kEsc) || exitKey == ExtendedKey(Scan::PgUp)) return std::nullopt;
      if (typed.empty() || !HasRefusedNameCharacter(typed)) break;
      ShowCentered(scr, "Illegal character in filename", 1, 20);
    }
    if (typed.empty() && defaultName.empty()) continue;
    if (!typed.empty())
      ShowCentered(scr, "", 1, 20);
    else
      typed = defaultName;
    // A point may stand in a name now, so the extension typed after all
    // ("ALT1.DAT") is taken off rather than doubled.
    const size_t ext = std::string_view(extension).size();
    if (typed.size() > ext &&
        EqualIgnoringAsciiCase(std::string_view(typed).substr(typed.size() - ext), extension))
      typed.resize(typed.size() - ext);
    // The name taken, with its extension after it as the prompt showed it.
    const std::string shown = TailThatFits(typed, kNameShown);
    scr.mem.Color(r.NormalFg, r.HighlightBg);
    scr.mem.Locate(promptRow, kNameCol);
    scr.mem.Print(shown);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    scr.mem.Print(extension + std::string(kNameShown - shown.size(), ' '));

    // Step 8: the overwrite question. A new file is named in capitals, as
    // the command line names its files; an existing one keeps its name on
    // disk, since names match without regard to case.
    typed = AsciiUpper(typed);
    if (!st.files.Exists(st.dataDirectory + typed + extension)) return typed;
    ClearKeyboard(scr);
    ShowCentered(scr,
                 "File " +
                     TailThatFits(NameOnDisk(st.files, st.dataDirectory + typed + extension), 40) +
                     " already exists.  Write over (Y/N)? N",
                 1,
                 promptRow + 3);
    scr.mem.Locate(scr.mem.CursorRow(), scr.mem.CursorPending() ? kScreenCols : scr.mem.CursorCol() - 1);
    scr.mem.ShowCursor(true);
    bool overwrite = false;
    for (;;) {
      Key k = GetKey(scr);
      char c = k.size() == 1 ? AsciiUpper(k[0]) : 0;
      if (c == 'Y') {
        overwrite = true;
        break;
      }
      if (c == 'N' || c == kEnter || c == kEsc) break;
    }
    scr.mem.ShowCursor(false);
    if (overwrite) {
      scr.mem.Print("Y");  // over the N, so the answer shows while the next prompt comes
      return typed;
    }
  }
}

}  // namespace vexo
