// Start-up checks and Set Up: the support file list, loading the setup file
// (both layouts, none, a broken one) with its colour set, and the Set Up
// form saving only valid entries and never on Esc.
#include "shell/setup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "shell/support_files.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

class SetupScreen : public ShellTest {};

// Support files are looked for in every place of the search: one in the
// user's data folder is there, the missing ones are listed with every place
// looked in.
TEST_F(SetupScreen, MissingSupportFilesAreListedWithEveryPlaceLookedIn) {
  LaySupportFiles();
  Remove("TAXREP.SCR");
  Put("home/ann/.local/share/vexo/taxrep.scr", "support file\r\n");
  Remove("MILREP.SCR");
  Remove("CASHFLW4.FLD");
  ProgramState searching(platform, SupportSearchOrder("/home/ann/.local/share/vexo", "",
                                                      "/opt/vexo/share/vexo"));
  Type("x");
  std::vector<std::string> missing = CheckSupportFiles(searching);
  EXPECT_EQ(missing, (std::vector<std::string>{"MILREP.SCR", "CASHFLW4.FLD"}));
  // The release of the title screen and --version.
  EXPECT_EQ(FindText(searching.mem, "Can't run VEXO 4.1 because")->row, 2);
  EXPECT_EQ(FindText(searching.mem, "from every place it looks for them:")->row, 3);
  // The names on one line from row 5, centred: 24 characters from column 28.
  EXPECT_TRUE(TextAtIs(searching.mem, 5, 28, "MILREP.SCR  CASHFLW4.FLD"));
  EXPECT_EQ(FindText(searching.mem, "Looked in:")->row, 7);
  EXPECT_EQ(FindText(searching.mem, "the current folder")->row, 8);
  EXPECT_EQ(FindText(searching.mem, "the user's data folder (/home/ann/.local/share/vexo)")->row, 9);
  EXPECT_EQ(FindText(searching.mem, "the installed support folder (/opt/vexo/share/vexo)")->row, 10);
  EXPECT_EQ(FindText(searching.mem, "Retrieve these files")->row, 12);
}

// All 17 missing still fit the screen: the names take three lines.
TEST_F(SetupScreen, EverySupportFileMissingFitsTheScreen) {
  Type("x");
  EXPECT_EQ(CheckSupportFiles(st).size(), kSupportFiles.size());
  EXPECT_TRUE(ScreenShows(st.mem, "ENERGY.SCR  TAXARC.SCR"));
  EXPECT_TRUE(ScreenShows(st.mem, "TITLES.FIL"));
  EXPECT_EQ(FindText(st.mem, "Retrieve these files")->row, 12);  // names 5..7, places 9..10
}

TEST_F(SetupScreen, AllSupportFilesPresentInAnyCase) {
  LaySupportFiles();
  Remove("ENERGY.SCR");
  Put("energy.scr", "support file\r\n");
  EXPECT_TRUE(CheckSupportFiles(st).empty());
  EXPECT_EQ(plat.console.Waits(), 0);
}

TEST_F(SetupScreen, LoadsTheOlderFourLineLayout) {
  Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nDISRAT93.FIL\r\n");
  LoadSetup(st);
  EXPECT_TRUE(st.setupFileFound);
  EXPECT_EQ(st.settings.DirectorySetting, "EXAMPLES");
  EXPECT_EQ(st.settings.PrinterCheckSetting, PrinterCheck::Unset);
  EXPECT_EQ(st.settings.DiscountRateFile, "DISRAT93.FIL");
  EXPECT_EQ(st.DataDirectory, "EXAMPLES/");
  EXPECT_EQ(st.screen.roles, kColorSet);
  EXPECT_EQ(plat.console.Waits(), 0);  // no notice
}

TEST_F(SetupScreen, DriveLetterSettingGivesTheDrivePrefix) {
  Put("setup4.fil", "M\r\nD\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
  LoadSetup(st);
  EXPECT_EQ(st.DataDirectory, "D:");
  EXPECT_EQ(st.screen.roles, kMonochromeSet);
}

TEST_F(SetupScreen, WithoutASetupFileTheNoticeWaitsForAKey) {
  EXPECT_TRUE(RunsDry([&] { LoadSetup(st); }));
  EXPECT_TRUE(TextAtIs(Shown(), 8, 32, "VEXO version 4.1"));  // 16 characters: (80 - 16) / 2
  EXPECT_EQ(FindText(Shown(), "Please run the Set Up option first.")->row, 10);
}

TEST_F(SetupScreen, DefaultsAfterTheNotice) {
  Type("x");
  LoadSetup(st);
  EXPECT_FALSE(st.setupFileFound);
  EXPECT_EQ(st.settings, DefaultSetup());
  EXPECT_EQ(st.settings.EnergyPriceFileBase, "encost93");
  EXPECT_EQ(st.settings.DiscountRateFile, "disrat93.fil");
  EXPECT_EQ(st.DataDirectory, "");
  // An empty monitor setting chooses the monochrome set even on colours.
  EXPECT_EQ(st.screen.roles, kMonochromeSet);
}

TEST_F(SetupScreen, ColourSetFollowsMonitorAndConsole) {
  struct Case {
    const char* monitor;
    bool consoleColors;
    bool colorSet;
  };
  const Case cases[] = {{"C", true, true},   {"M", true, false}, {"E", true, false},
                        {"C", false, false}, {"X", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.monitor) + (c.consoleColors ? " colour console" : " mono console"));
    TestPlatform p(c.consoleColors);
    Platform pl = p.Get();
    ProgramState s(pl);
    p.files.AddFile("setup4.fil",
                    std::string(c.monitor) + "\r\n\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n");
    LoadSetup(s);
    EXPECT_EQ(s.screen.roles, c.colorSet ? kColorSet : kMonochromeSet);
  }
}

TEST_F(SetupScreen, BrokenSetupFileIsReportedAndTheDefaultsUsed) {
  Put("setup4.fil", "C\r\nDATA\r\n");
  Type("x");
  LoadSetup(st);
  EXPECT_FALSE(st.setupFileFound);
  EXPECT_EQ(st.settings, DefaultSetup());
  EXPECT_TRUE(ScreenShows(Shown(), "setup4.fil:3: expected a text"));
  EXPECT_TRUE(ScreenShows(Shown(), "Please run the Set Up option first."));
}

class SetUpForm : public ShellTest {
 protected:
  void SetUp() override {
    LaySupportFiles();
    Put("EXAMPLES/readme.txt");
  }
  static constexpr const char* kOld = "C\r\nEXAMPLES\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n";
};

TEST_F(SetUpForm, ShowsTheCurrentSettings) {
  Put("setup4.fil", kOld);
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(st); }));
  EXPECT_EQ(FindText(Shown(), "VEXO SET UP VARIABLES")->row, 9);
  EXPECT_EQ(FindText(Shown(), "Press <PgDn> to save, <Esc> to exit without saving.")->row, 16);
  EXPECT_TRUE(TextAtIs(Shown(), 11, 12, "Monitor (C=Color/M=Monochrome/E=B&W Emulation): C"));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 12, "Directory to save files: EXAMPLES"));
  // The digits field covers the XX of the label: the whole file name shows.
  EXPECT_TRUE(TextAtIs(Shown(), 13, 12, "DOE Energy Price Filename: ENCOST93"));
  EXPECT_TRUE(TextAtIs(Shown(), 14, 12, "Check Printer Status (Y/N): Y"));
  // The box from row 10, column 10 to row 15, column 70, double lines.
  EXPECT_EQ(Shown().Char(0, 10, 10), 0xC9);
  EXPECT_EQ(Shown().Char(0, 15, 70), 0xBC);
}

TEST_F(SetUpForm, EscLeavesTheFileAndTheSettingsUntouched) {
  Put("setup4.fil", kOld);
  LoadSetup(st);
  SetupSettings before = st.settings;
  Type("m{Tab}OTHER{Esc}");
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), kOld);
  EXPECT_EQ(st.settings, before);
}

TEST_F(SetUpForm, EscWithoutASetupFileWritesNone) {
  Type("c{Esc}x");  // the x answers the notice of the final LoadSetup
  RunSetupScreen(st);
  EXPECT_FALSE(Has("setup4.fil"));
}

// Without a setup file the form starts from what a first run wants, so
// PgDn at once saves a usable setup: the data directory `make run` lays
// out when it is there, else the current folder.
TEST_F(SetUpForm, WithoutASetupFilePgDnSavesTheFirstRunDefaults) {
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(st); }));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 12, "Monitor (C=Color/M=Monochrome/E=B&W Emulation): C"));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 12, "Directory to save files: examples"));
  EXPECT_TRUE(TextAtIs(Shown(), 13, 12, "DOE Energy Price Filename: ENCOST93"));
  EXPECT_TRUE(TextAtIs(Shown(), 14, 12, "Check Printer Status (Y/N): N"));

  Type("{PgDn}");
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), "C\r\nexamples\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
  EXPECT_TRUE(st.setupFileFound);
  EXPECT_EQ(st.screen.roles, kColorSet);

  // No examples folder: the current folder.
  Remove("setup4.fil");
  Remove("EXAMPLES/readme.txt");
  Remove("EXAMPLES");
  Type("{PgDn}");
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), "C\r\n\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
  EXPECT_EQ(st.DataDirectory, "");
}

TEST_F(SetUpForm, PgDnSavesFiveLinesAndLoadsThem) {
  Put("setup4.fil", "C\r\n\r\nENCOST93\r\nDISRAT93.FIL\r\n");  // older layout
  Type("m{Tab}examples{Tab}{Tab}y{PgDn}");
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), "M\r\nexamples\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n");
  EXPECT_EQ(st.settings.MonitorSetting, "M");
  EXPECT_EQ(st.DataDirectory, "examples/");
  EXPECT_EQ(st.screen.roles, kMonochromeSet);
}

TEST_F(SetUpForm, ADriveLetterIsAnInvalidDriveHere) {
  Put("setup4.fil", kOld);
  // "d" becomes the drive "D:", which this platform has not.
  Type("{Tab}d{CtrlEnd}{PgDn}");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(st); }));
  auto at = FindText(Shown(), "D: is an invalid drive or directory.  Please respecify.");
  ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(at->row, 17);
  EXPECT_EQ(Get("setup4.fil"), kOld);
  // Back on the directory field.
  EXPECT_EQ(Shown().CursorRow(), 12);
}

TEST_F(SetUpForm, AnInvalidDirectoryIsEditedAgainThenSaved) {
  Put("setup4.fil", "C\r\n\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n");
  Type("{Tab}NOSUCH{PgDn}");        // refused: no such folder
  Type("{CtrlEnd}EXAMPLES{PgDn}");  // the cursor is back on field 2
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), kOld);
  EXPECT_EQ(st.settings.DirectorySetting, "EXAMPLES");
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

// A data directory is a path of this system: typed deep and in its own
// case, it is stored and shown as typed, with room for 80 characters that
// scroll inside the field's 32 columns; it is still found without regard
// to case.
TEST_F(SetUpForm, ALongPathIsKeptAsTypedAndScrollsInItsField) {
  Put("setup4.fil", kOld);
  const std::string path = "/Projects/Federal/Courthouse-2024/Roof-and-Envelope/alternatives-2025";
  ASSERT_EQ(path.size(), 69u);
  // The folder, in other case than typed: absolute names are taken from the
  // top of the files in memory.
  Put("projects/federal/COURTHOUSE-2024/Roof-and-Envelope/Alternatives-2025/readme.txt");
  Type("{Tab}{CtrlEnd}" + path);
  // Typed past the field's 32 columns (37..68), the field shows the path's
  // last 31 characters with the cursor after them, and the box's frame stays.
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(st); }));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 37, path.substr(path.size() - 31)));
  EXPECT_EQ(Shown().CursorCol(), 68);
  EXPECT_EQ(Shown().Char(0, 12, 70), 0xBA);

  Type("{Tab}{CtrlEnd}" + path + "{PgDn}");
  RunSetupScreen(st);
  EXPECT_EQ(Get("setup4.fil"), "C\r\n" + path + "\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n");
  EXPECT_EQ(st.DataDirectory, path + "/");
  // Shown again from its start when the form comes back.
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(st); }));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 12, "Directory to save files: " + path.substr(0, 32)));
}

// Editions are looked for in every place of the support search and listed
// above the form, each with its title or the files it lacks.
class SetUpEditions : public SetUpForm {
 protected:
  static constexpr const char* kUserData = "/home/ann/.local/share/vexo";
  static constexpr const char* kInstalled = "/opt/vexo/share/vexo";
  // An index with the title `title` (the shipped one's records).
  static std::string IndexTitled(const std::string& digits, const std::string& title) {
    std::string text = ReadHostFile(std::filesystem::path(VEXO_SOURCE_DIR) / "support/ENCOST93.SEQ");
    return "\"ENCOST" + digits + ".RAN " + title + "\"" + text.substr(text.find("\r\n"));
  }
  void SetUp() override {
    SetUpForm::SetUp();
    Put("setup4.fil", kOld);
    Put(std::string(kUserData) + "/encost27.seq", IndexTitled("27", "FY2027 prices"));
    Put(std::string(kUserData) + "/ENCOST27.RAN");
    Put(std::string(kInstalled) + "/DISRAT27.FIL");
    Put(std::string(kInstalled) + "/ENCOST26.SEQ", IndexTitled("26", "FY2026 prices"));
    Put(std::string(kInstalled) + "/ENCOST26.RAN");
    Put("DISRAT25.FIL");
  }
  ProgramState searching{platform, SupportSearchOrder(kUserData, "", kInstalled)};
};

TEST_F(SetUpEditions, TheEditionsFoundAreListedWithTheirTitlesOrWhatTheyLack) {
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  EXPECT_EQ(FindText(Shown(), "Editions found (their two digits go in the DOE Energy Price Filename):")->row, 2);
  // In the order of their digits, from column 4; the fixture's 93 has an
  // index that cannot be read.
  EXPECT_TRUE(TextAtIs(Shown(), 3, 4, "25  incomplete: no ENCOST25.SEQ and ENCOST25.RAN"));
  EXPECT_TRUE(TextAtIs(Shown(), 4, 4, "26  incomplete: no DISRAT26.FIL"));
  EXPECT_TRUE(TextAtIs(Shown(), 5, 4, "27  FY2027 prices"));
  EXPECT_TRUE(TextAtIs(Shown(), 6, 4, "93  (its index file cannot be read)"));
  EXPECT_TRUE(TextAtIs(Shown(), 13, 12, "DOE Energy Price Filename: ENCOST93"));

  // Made while the program runs: listed the next time.
  Put(std::string(kUserData) + "/DISRAT26.FIL");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  EXPECT_TRUE(TextAtIs(Shown(), 4, 4, "26  FY2026 prices"));
}

TEST_F(SetUpEditions, AnEditionMissingAFileIsRefusedNamingIt) {
  struct Case {
    const char* digits;
    const char* says;
  };
  const Case cases[] = {
      {"26", "Edition 26 is incomplete: can't find DISRAT26.FIL."},
      {"25", "Edition 25 is incomplete: can't find ENCOST25.SEQ and ENCOST25.RAN."},
      {"94", "Can't find files ENCOST94.SEQ, ENCOST94.RAN and DISRAT94.FIL."},
      {"89", "Can't find files ENCOST89.SEQ, ENCOST89.RAN and DISRAT89.FIL."},  // any digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    Type(std::string("{Tab}{Tab}") + c.digits + "{PgDn}");
    EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
    EXPECT_EQ(FindText(Shown(), c.says)->row, 17) << ScreenDump(Shown());
    EXPECT_EQ(FindText(Shown(), "Please respecify the digits of one of the editions listed above.")->row, 18);
    EXPECT_EQ(Shown().CursorRow(), 13);  // back on the digits
    EXPECT_FALSE(ScreenShows(Shown(), "minimum response"));
    EXPECT_EQ(Get("setup4.fil"), kOld);
  }
}

// A complete edition is taken wherever its files are: 27's in the user's
// data folder and in the installed one.
TEST_F(SetUpEditions, ACompleteEditionIsSavedWithItsDiscountRateFile) {
  Type("{Tab}{Tab}26{PgDn}");  // refused, then corrected on the same form
  Type("27{Tab}n{PgDn}");
  RunSetupScreen(searching);
  EXPECT_EQ(Get("setup4.fil"), "C\r\nEXAMPLES\r\nENCOST27\r\nN\r\nDISRAT27.FIL\r\n");
  EXPECT_EQ(searching.settings.DiscountRateFile, "DISRAT27.FIL");
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

// An edition's projection files are taken from one place, the first that
// holds both; a place holding one of them only is listed as incomplete
// there, and digits no place holds both of are refused naming that place.
TEST_F(SetUpEditions, AProjectionFileAloneIsPassedOverNamingItsPlace) {
  Put(std::string(kUserData) + "/ENCOST26.RAN");  // ahead of the installed pair
  Put("ENCOST24.SEQ", IndexTitled("24", "FY2024 prices"));
  Put(std::string(kInstalled) + "/ENCOST24.RAN");
  Put(std::string(kInstalled) + "/DISRAT24.FIL");
  Put(std::string(kInstalled) + "/DISRAT26.FIL");
  Remove("DISRAT25.FIL");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  EXPECT_TRUE(TextAtIs(Shown(), 3, 4, "24  incomplete: no ENCOST24.RAN in the current folder"));
  EXPECT_TRUE(
      TextAtIs(Shown(), 4, 4, "24  incomplete: no ENCOST24.SEQ in the installed support folder"));
  EXPECT_TRUE(TextAtIs(Shown(), 5, 4, "26  FY2026 prices"));
  EXPECT_TRUE(TextAtIs(Shown(), 6, 4, "26  incomplete: no ENCOST26.SEQ in the user's data folder"));

  Type("{Tab}{Tab}24{PgDn}");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  EXPECT_EQ(
      FindText(Shown(), "Edition 24 is incomplete: no ENCOST24.RAN in the current folder.")->row,
      17)
      << ScreenDump(Shown());
  EXPECT_EQ(Get("setup4.fil"), kOld);

  Type("{Tab}{Tab}26{PgDn}");  // the installed pair
  RunSetupScreen(searching);
  EXPECT_EQ(Get("setup4.fil"), "C\r\nEXAMPLES\r\nENCOST26\r\nY\r\nDISRAT26.FIL\r\n");
}

// The files in memory with the folder `refused` written to as the disk
// refuses a folder of another owner.
class RefusingFolder : public FileSystem {
 public:
  RefusingFolder(FileSystem& files, std::string refused)
      : files_(files), refused_(std::move(refused)) {}
  using FileSystem::ReadFile;
  std::optional<std::string> ReadFile(const std::string& name, size_t maxBytes) override {
    return files_.ReadFile(name, maxBytes);
  }
  void WriteFileAtomic(const std::string& name, std::string_view data) override {
    if (name.rfind(refused_, 0) == 0) throw RunError(name, 0, 0, "permission denied");
    files_.WriteFileAtomic(name, data);
  }
  bool Exists(const std::string& name) override { return files_.Exists(name); }
  bool IsDirectory(const std::string& name) override { return files_.IsDirectory(name); }
  void Remove(const std::string& name) override { files_.Remove(name); }
  std::string HostPath(const std::string& name) override { return files_.HostPath(name); }
  std::unique_ptr<OutputStream> CreateOutput(const std::string& name) override {
    return files_.CreateOutput(name);
  }
  bool ReadDirectory(const std::string& dir, std::vector<DirEntry>& entries) override {
    return files_.ReadDirectory(dir, entries);
  }
  bool DirectoryUsable(const std::string& setting) override {
    return files_.DirectoryUsable(setting);
  }

 private:
  FileSystem& files_;
  std::string refused_;
};

// The setup file is looked for as a support file is, the current folder
// first, so a program started in a new folder has the user's settings; Set
// Up saves it where it was found, or in the current folder when that place
// cannot be written.
TEST_F(SetUpEditions, TheSetupFileOfTheFirstPlaceHoldingItIsReadAndSavedThere) {
  const std::string user = std::string(kUserData) + "/setup4.fil";
  const std::string installed = std::string(kInstalled) + "/setup4.fil";
  constexpr const char* kUsers = "M\r\nEXAMPLES\r\nENCOST27\r\nN\r\nDISRAT27.FIL\r\n";
  Remove("setup4.fil");
  Put(user, kUsers);
  Put(installed, kOld);
  RefusingFolder files(plat.files, kInstalled);
  Platform refusing = plat.With(files);
  ProgramState s(refusing, SupportSearchOrder(kUserData, "", kInstalled));
  LoadSetup(s);
  EXPECT_TRUE(s.setupFileFound);
  EXPECT_EQ(s.settings.EnergyPriceFileBase, "ENCOST27");
  EXPECT_EQ(plat.console.Waits(), 0);  // no notice

  Type("c{PgDn}");
  RunSetupScreen(s);
  EXPECT_EQ(Get(user), "C\r\nEXAMPLES\r\nENCOST27\r\nN\r\nDISRAT27.FIL\r\n");
  EXPECT_FALSE(Has("setup4.fil"));
  EXPECT_EQ(s.settings.MonitorSetting, "C");

  // The installed one cannot be written: the current folder's is saved,
  // and read from then on.
  Remove(user);
  Type("m{PgDn}");
  RunSetupScreen(s);
  EXPECT_EQ(Get(installed), kOld);
  EXPECT_EQ(Get("setup4.fil"), "M\r\nEXAMPLES\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n");
  EXPECT_EQ(s.settings.MonitorSetting, "M");
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(SetUpEditions, MoreEditionsThanRowsEndWithHowManyMore) {
  for (const char* d : {"30", "31", "32"}) Put(std::string("DISRAT") + d + ".FIL");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  // Seven editions, five rows: four, then the rest counted.
  EXPECT_TRUE(TextAtIs(Shown(), 6, 4, "30  incomplete: no ENCOST30.SEQ and ENCOST30.RAN"));
  EXPECT_EQ(FindText(Shown(), "... and 3 more")->row, 7);

  for (const std::string& name : plat.files.Names())
    if (name.rfind("DISRAT", 0) == 0 || name.rfind("ENCOST", 0) == 0) Remove(name);
  Remove("home");
  Remove("opt");
  EXPECT_TRUE(RunsDry([&] { RunSetupScreen(searching); }));
  EXPECT_EQ(FindText(Shown(), "No editions found: vexo data prices and vexo data discount make one.")->row, 2);
}

}  // namespace
}  // namespace vexo::testing
