// The file selection dialog: at most 200 files listed and sorted, picking
// one, tagging 2..100 or exactly 2 with the refusals, the empty or
// unreadable directory, and the rate files of the current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_fixture.h"

namespace vexo::testing {
namespace {

class FileChooser : public DialogTest {
 protected:
  void SetUp() override { st.DataDirectory = "DATA\\"; }

  // Files "<prefix>001.<ext>" .. in the data folder, created in reverse
  // order so the folder's own order is not the sorted one.
  void MakeFiles(const std::string& prefix, const std::string& ext, int n) {
    for (int i = n; i >= 1; --i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d.%s", prefix.c_str(), i, ext.c_str());
      Put(std::string("DATA/") + name);
    }
  }
  // The dialog's outcome: the name picked or the names tagged, and
  // cancelled (0 or 1).
  struct Result {
    std::vector<std::string> names;
    int cancelled = -1;
    int Tagged() const { return static_cast<int>(names.size()); }
  };
  Result Choose(ChooseMode mode) {
    Result r;
    DialogContext dialogs = DialogsOf(st);
    if (mode == ChooseMode::LowestLcc || mode == ChooseMode::CompareTwo) {
      std::optional<std::vector<std::string>> tagged = TagProjectFiles(dialogs, mode);
      if (tagged) r.names = std::move(*tagged);
      r.cancelled = tagged ? 0 : 1;
    } else {
      std::optional<std::string> picked = ChooseProjectFile(dialogs, mode);
      if (picked) r.names = {std::move(*picked)};
      r.cancelled = picked ? 0 : 1;
    }
    return r;
  }
  static std::string Repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
  }
};

TEST_F(FileChooser, PickOneByItsBaseName) {
  Put("DATA/alt2.dat");
  Put("DATA/Alt1.DAT");
  Put("DATA/notes.txt");
  // Long names are listed whole beside the 8.3 ones.
  Put("DATA/office-retrofit-2027.dat");
  Put("DATA/plan.v2.DAT");
  Type("{Down}{Enter}");
  Result r = Choose(ChooseMode::EditInputData);
  EXPECT_EQ(r.cancelled, 0);
  // By character code "Alt1.DAT" < "alt2.dat": the second is alt2.
  EXPECT_EQ(r.names.at(0), "alt2");
  EXPECT_EQ(FindText(st.mem, "Select the Input Data File for editing:")->row, 3);
  EXPECT_EQ(FindText(st.mem, "Files shown are from directory DATA\\")->row, 24);
  EXPECT_EQ(FindText(st.mem, "(Use <Esc> to back up.)")->row, 22);
  EXPECT_EQ(FindText(st.mem, "to make selection, then press <Enter>.")->row, 21);
  EXPECT_FALSE(ScreenShows(st.mem, "notes.txt"));
  // A long name is picked by its base name, cut before its last point.
  EXPECT_TRUE(ScreenShows(st.mem, "office-retrofit-2027.dat"));
  Type("{Down}{Down}{Down}{Enter}");
  EXPECT_EQ(Choose(ChooseMode::EditInputData).names.at(0), "plan.v2");
}

TEST_F(FileChooser, EscBacksOut) {
  Put("DATA/ALT1.LCC");
  Type("{Esc}");
  EXPECT_EQ(Choose(ChooseMode::DetailedReport).cancelled, 1);
}

TEST_F(FileChooser, CurrentDirectoryWhenNoDataDirectory) {
  st.DataDirectory.clear();
  Put("HERE.DAT");
  Type("{Enter}");
  Result r = Choose(ChooseMode::ComputeInputData);
  EXPECT_EQ(r.names.at(0), "HERE");
  EXPECT_TRUE(ScreenShows(st.mem, "Files shown are from current directory."));
}

TEST_F(FileChooser, With250FilesTheFirst200InSortedOrderAreListed) {
  MakeFiles("F", "DAT", 250);
  // End picks item 200; so does Down 199 times from item 1, and Down 200
  // times wraps to item 1: exactly 200 are listed.
  Type("{End}{Enter}");
  std::string last = Choose(ChooseMode::CashFlowReport).names.at(0);
  Type(Repeat("{Down}", 199) + "{Enter}");
  EXPECT_EQ(Choose(ChooseMode::CashFlowReport).names.at(0), last);
  Type("{Home}{Enter}");
  std::string first = Choose(ChooseMode::CashFlowReport).names.at(0);
  Type(Repeat("{Down}", 200) + "{Enter}");
  EXPECT_EQ(Choose(ChooseMode::CashFlowReport).names.at(0), first);
  // Sorted first, then cut: F001 to F200, whatever order the folder holds
  // them in (it was filled from F250 down), and the rest is announced.
  EXPECT_EQ(first, "F001");
  EXPECT_EQ(last, "F200");
  auto note = FindText(st.mem, "50 more files not shown: a list holds the first 200.");
  ASSERT_TRUE(note.has_value()) << ScreenDump(st.mem);
  EXPECT_EQ(note->row, 23);

  // The first page, read column by column as the list fills it, ascends.
  // Layout of the file box (rows 4..20, columns 5..75) for 8-character
  // names: width 75 - 5 - 3 = 67, 67 / 9 = 7 columns of 15 rows, gap
  // (67 mod 63) / 7 = 0 raised to 1, so columns 7, 16, 25, ... 61.
  Type("");
  EXPECT_TRUE(RunsDry([&] { Choose(ChooseMode::CashFlowReport); }));
  std::vector<std::string> shown;
  for (int k = 0; k < 7; ++k)
    for (int row = 5; row <= 19; ++row) shown.push_back(TextAt(Shown(), row, 7 + 9 * k, 8));
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ScreenDump(Shown());
  EXPECT_EQ(shown.front(), first + ".DAT");
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());  // no repeats
  for (const std::string& name : shown) EXPECT_EQ(name[0], 'F') << name;
}

// Names that do not fit 8.3 cannot be listed (nor typed), but they are
// counted on the message row, hidden ones among them; other kinds of file
// are not.
TEST_F(FileChooser, NamesThatDoNotFitAreCountedNotHiddenSilently) {
  struct Case {
    const char* folder;  // one of its own per case
    std::vector<std::string> files;
    const char* note;  // row 23, or row 11 below "No files are available ..."
    int row;
  };
  const Case cases[] = {
      {"A",
       {"OK.DAT", ".hidden.dat", "my alt.dat", "notes.txt", "long-notes.text"},
       "2 files not shown: their names have blanks or signs, or over 64 characters.",
       23},
      {"B",
       {"OK.DAT", "my alt.DAT"},
       "1 file not shown: its name has blanks or signs, or over 64 characters.",
       23},
      {"C",
       {"my+alt.dat"},
       "1 file not shown: its name has blanks or signs, or over 64 characters.",
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    st.DataDirectory = std::string(c.folder) + "\\";
    for (const std::string& f : c.files) Put(std::string(c.folder) + "/" + f);
    Type("{Esc}");
    Choose(ChooseMode::EditInputData);
    auto at = FindText(st.mem, c.note);
    ASSERT_TRUE(at.has_value()) << ScreenDump(st.mem);
    EXPECT_EQ(at->row, c.row);
    for (const std::string& f : c.files) {
      if (f != "OK.DAT") {
        EXPECT_FALSE(ScreenShows(st.mem, f)) << f;
      }
    }
  }
  // Too many and names that do not fit: both counts on one row.
  st.DataDirectory = "DATA\\";
  MakeFiles("G", "DAT", 203);
  Put("DATA/G long name.DAT");
  Type("{Esc}");
  Choose(ChooseMode::EditInputData);
  auto both = FindText(st.mem,
                       "3 more files not shown (a list holds 200), nor 1 with names no "
                       "name field takes.");
  ASSERT_TRUE(both.has_value()) << ScreenDump(st.mem);
  EXPECT_EQ(both->row, 23);
}

TEST_F(FileChooser, Tagging100IsAcceptedInListOrder) {
  MakeFiles("L", "LCC", 150);
  Type(Repeat("{Space}", 100) + "{Enter}");
  Result r = Choose(ChooseMode::LowestLcc);
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.Tagged(), 100);
  ASSERT_EQ(r.names.size(), 100u);
  EXPECT_EQ(r.names[0], "L001");
  EXPECT_EQ(r.names[99], "L100");
}

TEST_F(FileChooser, Tagging101IsRefusedAndTheDialogStartsAgain) {
  MakeFiles("L", "LCC", 150);
  Type(Repeat("{Space}", 101) + "{Enter}");
  EXPECT_TRUE(RunsDry([&] { Choose(ChooseMode::LowestLcc); }));
  auto at = FindText(Shown(), "Sorry. You cannot tag more than 100 LCC files for comparison.");
  ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(at->row, 10);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 12);

  // After the key the list comes back with no tags; tag two and finish.
  Type(Repeat("{Space}", 101) + "{Enter}x{Space}{Space}{Enter}");
  Result r = Choose(ChooseMode::LowestLcc);
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.Tagged(), 2);
  EXPECT_EQ(r.names, (std::vector<std::string>{"L001", "L002"}));
}

TEST_F(FileChooser, TagRefusals) {
  MakeFiles("L", "LCC", 5);
  struct Case {
    ChooseMode mode;
    int tags;
    const char* message;
    int waitRow;
  };
  const Case cases[] = {
      {ChooseMode::LowestLcc, 0, "You did not tag any LCC files.", 14},
      {ChooseMode::LowestLcc, 1, "You did not tag at least two LCC files for comparison.", 14},
      {ChooseMode::CompareTwo, 0, "You did not tag any LCC files.", 14},
      {ChooseMode::CompareTwo, 1, "You did not tag two files.", 14},
      {ChooseMode::CompareTwo, 3, "Sorry. You cannot tag more than 2 files.", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Type(Repeat("{Space}", c.tags) + "{Enter}");
    EXPECT_TRUE(RunsDry([&] { Choose(c.mode); }));
    auto at = FindText(Shown(), c.message);
    ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
    EXPECT_EQ(at->row, 10);
    EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, c.waitRow);
    if (c.tags == 0) {
      EXPECT_EQ(FindText(Shown(), "Press <SpaceBar> to tag files; <Enter> when finished.")->row, 11);
    }
  }
}

TEST_F(FileChooser, TagTwoExactlyAndEscClears) {
  MakeFiles("L", "LCC", 5);
  Type("{Down}{Space}{Space}{Enter}");
  Result r = Choose(ChooseMode::CompareTwo);
  EXPECT_EQ(r.Tagged(), 2);
  EXPECT_EQ(r.names, (std::vector<std::string>{"L002", "L003"}));
  EXPECT_EQ(FindText(st.mem, "to another, tag the LCC file for each.  Tag two files only.")->row, 3);

  Type("{Space}{Esc}");
  Result esc = Choose(ChooseMode::CompareTwo);
  EXPECT_EQ(esc.cancelled, 1);
  EXPECT_TRUE(esc.names.empty());
}

TEST_F(FileChooser, NoFilesOrAnUnreadableDirectory) {
  for (const char* dir : {"DATA\\", "NOSUCH\\"}) {
    SCOPED_TRACE(dir);
    st.DataDirectory = dir;
    Put("DATA/ALT1.LCC");  // the wrong kind for editing
    Type("x");
    Result r = Choose(ChooseMode::EditInputData);
    EXPECT_EQ(r.cancelled, 1);
    auto at = FindText(st.mem, std::string("No files are available for selection in directory ") + dir);
    ASSERT_TRUE(at.has_value()) << ScreenDump(st.mem);
    EXPECT_EQ(at->row, 10);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
  }
}

TEST_F(FileChooser, RateFilesComeFromTheCurrentDirectory) {
  Put("DATA/OTHER.BLK");
  Put("RATES.BLK");
  Put("PEAK.DMD");
  st.screen.roles = kColorSet;
  Type("{Enter}");
  Result r = Choose(ChooseMode::BlockRateFile);
  EXPECT_EQ(r.names.at(0), "RATES");
  EXPECT_FALSE(ScreenShows(st.mem, "OTHER"));
  auto at = FindText(st.mem,
                     "Make one from a CSV: vexo data blockrate FILE.csv -o NAME.BLK (see README).");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->row, 24);
  // On the highlight background: bright white on cyan, 3 * 16 + 15.
  EXPECT_EQ(st.mem.Attr(0, 24, at->col), 0x3F);

  Type("{Enter}");
  EXPECT_EQ(Choose(ChooseMode::DemandRateFile).names.at(0), "PEAK");

  // An input data file names its rate files in 8.3: a long name is left
  // out, with a word why.
  Put("summer-peak.DMD");
  Type("{Enter}");
  EXPECT_EQ(Choose(ChooseMode::DemandRateFile).names.at(0), "PEAK");
  EXPECT_FALSE(ScreenShows(st.mem, "summer-peak"));
  EXPECT_TRUE(
      ScreenShows(st.mem, "1 file not shown: a rate file's name fits 8 characters, a point and 3."));
}

}  // namespace
}  // namespace vexo::testing
