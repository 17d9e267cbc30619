// The program as a whole on the headless console: start-up and its
// failures, the title screen, the main menu with its hot letters and
// sub-menus, the notice for choices not in this build, the quick input
// hand-over, EXit, and the main loop's handling of a run-time failure.
#include "shell/run_program.h"

#include <gtest/gtest.h>

#include "base/assert.h"
#include "base/run_error.h"
#include "common/fake_services.h"
#include "shell/help_file.h"
#include "shell/main_menu.h"
#include "shell/support_files.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

class Program : public ShellTest {
 protected:
  void SetUp() override {
    LaySupportFiles();
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    Put("EXAMPLES/ALT1.DAT");
    Put("HELP.4", "Help page one\r\n99\r\n");
  }
  /// Runs the program and expects it to wait when the script runs dry.
  ::testing::AssertionResult RunsDryHere() { return RunsDry([&] { RunProgram(st); }); }
};

// Main menu rows: the box 4..12, items on rows 5..11 from column 22 (the
// box's left column 20 + 2); the longest item has 38 characters, so the
// bar is 38 cells wide.
constexpr int kItemCol = 22;
constexpr int kBarWidth = 38;
int ItemRow(int item) { return 4 + item; }

TEST_F(Program, TitleThenMainMenuThenExit) {
  Put("temp.fil", "old screen report\r\n");
  Type("{Space}");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_EQ(FindText(Shown(), "MAIN VEXO MENU")->row, 3);
  EXPECT_EQ(FindText(Shown(), "to make selection, then press <Enter>.")->row, 13);
  EXPECT_EQ(FindText(Shown(), "(or press highlighted character)")->row, 14);
  EXPECT_TRUE(TextAtIs(Shown(), ItemRow(1), kItemCol, "Enter/Edit/Print Input Data"));
  EXPECT_TRUE(TextAtIs(Shown(), ItemRow(7), kItemCol, "EXit"));
  // Item 1 highlighted, its status text on row 24.
  EXPECT_TRUE(AttrRunIs(Shown(), ItemRow(1), kItemCol, kBarWidth, kColorSet.BarAttr));
  EXPECT_TRUE(ScreenShows(Shown(), " Create or edit input data file for one project alternative."));
  // The hot letter of EXit is its second.
  EXPECT_EQ(Shown().Attr(0, ItemRow(7), kItemCol + 1), kColorSet.HotLetterAttr);

  ProgramState again(platform);
  Type("{Space}X");
  ProgramEnd end = RunProgram(again);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
  EXPECT_FALSE(Has("temp.fil"));
  // Plain colours, cleared.
  EXPECT_EQ(again.mem.Attr(0, 12, 40), 0x07);
  EXPECT_EQ(RowTrimmed(again.mem, 3), "");
}

TEST_F(Program, TheTitleScreen) {
  EXPECT_TRUE(RunsDryHere());
  // A double-line box 66 columns wide from column 7 on rows 2..14.
  EXPECT_EQ(Shown().Char(0, 2, 7), 0xC9);
  EXPECT_EQ(Shown().Char(0, 2, 72), 0xBB);
  EXPECT_EQ(Shown().Char(0, 14, 7), 0xC8);
  EXPECT_EQ(Shown().Char(0, 14, 72), 0xBC);
  EXPECT_EQ(Shown().Char(0, 8, 7), 0xBA);
  EXPECT_TRUE(ScreenShows(Shown(), "Version 4.1"));
  EXPECT_EQ(FindText(Shown(), "VEXO User's Guide is in file README.md")->row, 24);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 21);
  // Highlight foreground (yellow) on the normal background (blue).
  EXPECT_EQ(Shown().Attr(0, 24, 30), MakeAttr(14, 1));
}

TEST_F(Program, EscOnTheMainMenuMovesToExit) {
  Type("{Space}{Esc}");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_TRUE(AttrRunIs(Shown(), ItemRow(7), kItemCol + 2, kBarWidth - 2, kColorSet.BarAttr));
  // The line below the menu says what EXit does here, with no DOS.
  EXPECT_TRUE(ScreenShows(Shown(), " Quit VEXO and return to the command line. "));
  // Esc again stays there; Enter then ends the program.
  ProgramState again(platform);
  Type("{Space}{Esc}{Esc}{Enter}");
  EXPECT_EQ(RunProgram(again).status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(Program, HotLettersInEitherCaseStartAtOnce) {
  struct Case {
    const char* key;
    const char* shows;  // what the screen shows once the script runs dry
    int row;
  };
  const Case cases[] = {
      {"s", "VEXO SET UP VARIABLES", 9},
      {"S", "VEXO SET UP VARIABLES", 9},
      {"g", "Help page one", 2},
      {"G", "Help page one", 2},
      {"e", "  Input Data Options: ", 17},
      {"I", " Individual Project Alternative Report Options", 17},
      {"c", "Comparative Analysis Report Options", 17},
      // As many as the tag list takes ("Tag up to 100 files").
      {"c", "Find Lowest LCC (up to 100 Alternatives)", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ProgramState fresh(platform);
    plat.console.Type(std::string("{Space}") + c.key);
    EXPECT_TRUE(RunsDry([&] { RunProgram(fresh); }));
    auto at = FindText(Shown(), c.shows);
    ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
    EXPECT_EQ(at->row, c.row);
  }
  for (const char* exitKey : {"x", "X"}) {
    ProgramState fresh(platform);
    plat.console.Type(std::string("{Space}") + exitKey);
    EXPECT_EQ(RunProgram(fresh).status, 0);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
  }
}

TEST_F(Program, SubMenusAndEscBack) {
  Type("{Space}i");
  EXPECT_TRUE(RunsDryHere());
  // Box 18..22, 23..58: items from column 25 on rows 19..21.
  EXPECT_TRUE(TextAtIs(Shown(), 19, 25, "Print Summary LCC Report"));
  EXPECT_TRUE(TextAtIs(Shown(), 21, 25, "Print Annual Cash Flow Report"));
  EXPECT_EQ(FindText(Shown(), "Use <Esc> to back up")->row, 23);
  // The main menu stays visible above, and row 24 is cleared.
  EXPECT_TRUE(TextAtIs(Shown(), ItemRow(2), kItemCol, "Individual Project Alternative Reports"));
  EXPECT_FALSE(ScreenShows(Shown(), "Print Summary LCC/Detailed LCC"));
  // Hot letter at position 7: the D of "Detailed" (item 1 is under the bar).
  EXPECT_EQ(Shown().Attr(0, 20, 25 + 6), kColorSet.HotLetterAttr);

  // Esc: the main menu again, highlight on item 1, the sub-menu gone.
  ProgramState again(platform);
  plat.console.Type("{Space}c{Esc}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
  EXPECT_FALSE(ScreenShows(Shown(), "Comparative Analysis Report Options"));
  EXPECT_TRUE(AttrRunIs(Shown(), ItemRow(1), kItemCol, kBarWidth, kColorSet.BarAttr));
}

TEST_F(Program, AfterSetUpTheMenuComesBackWithoutTheTitle) {
  // If the title were shown again, it would take the final x.
  Type("{Space}s{Esc}gxx");
  EXPECT_EQ(RunProgram(st).status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(Program, QuickInputHandsOver) {
  plat.handOver.Install("qi", "/opt/lcc/QI");
  Type("{Space}q");
  try {
    RunProgram(st);
    FAIL() << "no hand-over";
  } catch (const HandedOver& h) {
    EXPECT_EQ(h.Path(), "/opt/lcc/QI");
  }
  EXPECT_EQ(FindText(Shown(), "Loading Quick Input Program")->row, 12);
}

TEST_F(Program, QuickInputMissingOrFailingComesBackToTheMenu) {
  Type("{Space}q");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_TRUE(ScreenShows(Shown(), "The Quick Input Program (QI) is not in the current directory"));

  plat.handOver.Install("QI", "/opt/lcc/QI");
  plat.handOver.FailStart("permission denied");
  ProgramState again(platform);
  plat.console.Type("{Space}Q");
  EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
  EXPECT_TRUE(ScreenShows(Shown(), "could not be started: permission denied"));
  ProgramState third(platform);
  plat.console.Type("{Space}q{Space}x");
  EXPECT_EQ(RunProgram(third).status, 0);
}

// Installed elsewhere: the support files, the help file and the edition
// only in the installed folder, the program starts and reads them there.
TEST_F(Program, RunsWithItsSupportFilesInTheInstalledFolderAlone) {
  std::vector<std::string> moved(kSupportFiles.begin(), kSupportFiles.end());
  for (const char* name : {"HELP.4", "ENCOST93.SEQ", "ENCOST93.RAN", "DISRAT93.FIL"})
    moved.emplace_back(name);
  for (const std::string& name : moved) {
    Put("opt/vexo/share/vexo/" + name, Get(name));
    Remove(name);
  }
  ProgramState installed(platform, SupportSearchOrder("", "/opt/vexo/bin", "/opt/vexo/share/vexo"));
  Type("{Space}g");
  EXPECT_TRUE(RunsDry([&] { RunProgram(installed); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Help page one"));
  EXPECT_EQ(installed.titles.MonthNames(12), "MN.12");
}

TEST_F(Program, MissingSupportFilesEndTheProgram) {
  Remove("MILREP.SCR");
  Type("{Space}");
  ProgramEnd end = RunProgram(st);
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.message.find("MILREP.SCR"), std::string::npos);
  EXPECT_TRUE(ScreenShows(Shown(), "MILREP.SCR"));
}

TEST_F(Program, AStartUpFailureEndsWithTheMessageAndStatus1) {
  // An unterminated quote on line 3 of the titles file.
  std::string titles = NumberedTitlesFile();
  titles.replace(titles.find("ET.3"), 4, "\"ET.3");
  Put("TITLES.FIL", titles);
  Type("{Space}");
  ProgramEnd end = RunProgram(st);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.message.rfind("titles.fil:3: expected a closing double quote", 0), 0u) << end.message;
  EXPECT_EQ(FindText(Shown(), "VEXO cannot start:")->row, 3);
  EXPECT_TRUE(TextAtIs(Shown(), 6, 2, "titles.fil:3:"));
  // The line and a caret under the end of it (column 6, after "ET.3).
  auto line = FindText(Shown(), "\"ET.3");
  ASSERT_TRUE(line.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(Shown().Char(0, line->row + 1, 2 + 5), '^');
}

TEST_F(Program, AFailureInsideAnOperationReturnsToTheMenu) {
  // A help file past its reader's limit: reading it fails.
  Put("HELP.4", std::string(kMaxHelpFileBytes + 1, 'x'));
  st.project.AlternativeName = "KEEP ME";
  Type("{Space}g");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_TRUE(ScreenShows(Shown(), "VEXO could not finish this operation:"));
  EXPECT_TRUE(ScreenShows(Shown(), "HELP.4") || ScreenShows(Shown(), "help.4")) << ScreenDump(Shown());

  ProgramState again(platform);
  again.project.AlternativeName = "KEEP ME";
  plat.console.Type("{Space}g{Space}x");
  EXPECT_EQ(RunProgram(again).status, 0);
  EXPECT_EQ(again.project.AlternativeName, "KEEP ME");
}

// A failure quoting a file's bytes: the screen shows an escape sequence in
// it as text, and no cell holds a control character.
void FailsQuotingAnEscape(ProgramState&, MenuCommand) {
  throw RunError("EVIL.DAT", 5, 2, "expected a number for \"base date\", got \"\x1b[2J\"");
}

TEST_F(Program, AFailureShowsControlCharactersAsTextOnItsScreen) {
  Type("{Space}id");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st, FailsQuotingAnEscape); }));
  EXPECT_TRUE(ScreenShows(Shown(),
                          "EVIL.DAT:5: expected a number for \"base date\", got "
                          "\"\\x1b[2J\""))
      << ScreenDump(Shown());
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) ASSERT_NE(Shown().Char(0, row, col), 0x1B);
}

// An operation that finds one of the program's own invariants broken.
void BrokenInvariant(ProgramState& st, MenuCommand) {
  if (VEXO_NEVER(st.MenuSelection > 0)) return;
}

#if defined(VEXO_CHECKS_ABORT)
TEST_F(Program, ABrokenInvariantStopsTheSanitizerBuild) {
  Type("{Space}id{Space}x");
  EXPECT_DEATH(RunProgram(st, BrokenInvariant), "internal check failed");
}
#else
TEST_F(Program, ABrokenInvariantIsReportedAndTheMenuComesBack) {
  Type("{Space}id{Space}x");
  ProgramEnd end = RunProgram(st, BrokenInvariant);
  EXPECT_EQ(end.status, 0);  // back at the menu, then EXit
  EXPECT_EQ(st.LastCommand, MenuCommand::Exit);
  Type("{Space}id");
  ProgramState again(platform);
  EXPECT_TRUE(RunsDry([&] { RunProgram(again, BrokenInvariant); }));
  EXPECT_TRUE(ScreenShows(Shown(), "VEXO could not finish this operation:"));
  EXPECT_TRUE(ScreenShows(Shown(), "tests/shell/run_program_test.cpp:"));
  EXPECT_TRUE(ScreenShows(Shown(), "internal check failed: st.MenuSelection"))
      << ScreenDump(Shown());
}
#endif

TEST_F(Program, WithoutASetupFileTheNoticeAtStartAndAtEveryMenu) {
  Remove("setup4.fil");
  // Keys: the start-up notice, the title, the notice before the menu.
  Type("a{Space}");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_TRUE(ScreenShows(Shown(), "Please run the Set Up option first."));
  ProgramState again(platform);
  // ... and again after an operation returns.
  plat.console.Type("a{Space}bep{Space}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Please run the Set Up option first."));
}

TEST_F(Program, AnInvalidDataDirectoryIsReportedBeforeTheMenu) {
  Put("setup4.fil", "C\r\nNOSUCH\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
  Type("{Space}");
  EXPECT_TRUE(RunsDryHere());
  EXPECT_EQ(FindText(Shown(), "Please use 'Setup' on the main menu")->row, 5);
  EXPECT_EQ(FindText(Shown(), "where your data files are to be saved")->row, 6);
  EXPECT_EQ(FindText(Shown(), "specification in Setup (NOSUCH) is invalid.")->row, 7);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 10);
}

}  // namespace
}  // namespace vexo::testing
