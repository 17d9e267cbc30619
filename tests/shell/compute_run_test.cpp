// The computation run on the headless console, over a folder laid out like
// a user's: the shipped support files beside the program, the example
// projects and a small project computed by hand in the data directory
// EXAMPLES. Covers the main-menu summary to each device, the compute mode's
// LCC output file and its question, the cash-flow mode, and a file that is
// not an input data file.
#include "shell/compute_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/hand_project.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "common/test_platform.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"
#include "shell/run_program.h"
#include "file_list_keys.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHandSummary = HandProjectSummary();

constexpr DateTime kNow{1996, 3, 4, 10, 20, 30};

class ComputeRun : public ShellTest {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      Put(e.path().filename().string(), ReadHostFile(e.path()));
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "examples"))
      if (e.path().extension() == ".dat")
        Put("EXAMPLES/" + e.path().filename().string(), ReadHostFile(e.path()));
    Put("EXAMPLES/HAND.DAT", HandProjectText());
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    plat.clock.Set(kNow);
    // For the runs called directly, as the start-up and the menu set them.
    st.DataDirectory = "EXAMPLES\\";
    st.SelectionHint = MakeSelectionHint();
    st.settings.PrinterCheckSetting = PrinterCheck::No;
    UseColorSet(st.screen, "C");
  }

  /// Keys that move the file list's highlight from the first name to `file`
  /// (names sorted by character code, as the list shows them).
  std::string PickKeys(const std::string& file) const {
    return FileListKeys(plat.files.Names("EXAMPLES"), file);
  }

  /// What the summary of `name` must be: the file read and computed here,
  /// through the same writers.
  std::vector<std::string> ReferenceSummary(const std::string& name) {
    Project p;
    LccResults r;
    EXPECT_EQ(ReadInputDataText(name, Get("EXAMPLES/" + name), p), InputDataLoadStatus::Loaded);
    FileSystemRateFiles rates(plat.files);
    ComputeLcc(p, rates, r);
    MemoryReportChannel ch;
    WriteLccSummary(ch, p, r);
    return ch.Lines();
  }

  std::vector<std::string> ShownRows(size_t count) const {
    std::vector<std::string> rows;
    for (size_t i = 1; i <= count; ++i) rows.push_back(RowTrimmed(Shown(), static_cast<int>(i)));
    return rows;
  }

  static std::vector<std::string> Trimmed(std::vector<std::string> lines) {
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
  }

  static std::vector<std::string> FileLines(const std::string& text) {
    MemoryReportChannel ch;
    ch.WriteText(text);
    return ch.Lines();
  }
};

TEST_F(ComputeRun, MenuSummaryOnTheScreenThenBackToTheMainMenu) {
  const std::string keys = "{Space}is" + PickKeys("HOUSE.dat") + "s";
  Type(keys);
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  // The viewer shows the summary from its first line on row 1.
  std::vector<std::string> expected = ReferenceSummary("HOUSE.dat");
  // Two empty lines, title, rule, heading; all nine rows; the rule; two totals.
  ASSERT_EQ(expected.size(), 17u);
  EXPECT_EQ(ShownRows(expected.size()), Trimmed(expected)) << ScreenDump(Shown());
  EXPECT_EQ(FindText(Shown(), "VEXO SUMMARY FOR House with heat pump")->row, 3);
  EXPECT_EQ(FindText(Shown(), "Press <Enter> to return to menu.")->row, 25);

  // Enter leaves the viewer for the main menu; EXit ends the program.
  ProgramState again(platform);
  Type(keys + "{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
  EXPECT_EQ(FindText(Shown(), "MAIN VEXO MENU")->row, 3) << ScreenDump(Shown());
  ProgramState last(platform);
  Type(keys + "{Enter}x");
  EXPECT_EQ(RunProgram(last).status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
  // The summary mode writes no LCC output file.
  EXPECT_FALSE(Has("EXAMPLES/HOUSE.LCC"));
}

TEST_F(ComputeRun, MenuSummaryToADiskFile) {
  // Disk File, Enter takes the default name: the current file name.
  const std::string keys = "{Space}is" + PickKeys("HAND.DAT") + "d{Enter}";
  Type(keys);
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_EQ(FindText(Shown(), "Summary report saved as HAND.SUM")->row, 12) << ScreenDump(Shown());
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 14);
  const std::vector<std::string> saved = FileLines(Get("EXAMPLES/HAND.SUM"));
  EXPECT_EQ(saved, kHandSummary);
  EXPECT_EQ(saved, ReferenceSummary("HAND.DAT"));
  // A disk report ends without a form feed.
  EXPECT_EQ(Get("EXAMPLES/HAND.SUM").find('\f'), std::string::npos);

  // A key, and back to the main menu.
  Remove("EXAMPLES/HAND.SUM");
  ProgramState again(platform);
  Type(keys + "{Space}x");
  EXPECT_EQ(RunProgram(again).status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(ComputeRun, TheSummarySavedOverAFileNamesItAsItIsOnDisk) {
  Put("EXAMPLES/hand.sum", "old");
  Type("{Space}is" + PickKeys("HAND.DAT") + "d{Enter}y");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_EQ(FileLines(Get("EXAMPLES/hand.sum")), kHandSummary);
  EXPECT_EQ(FindText(Shown(), "Summary report saved as hand.sum")->row, 12) << ScreenDump(Shown());
}

TEST_F(ComputeRun, SummaryToADiskFileOfAnotherName) {
  Type(PickKeys("HOUSE.dat") + "dmyhouse{Enter}{Space}");
  std::string name;
  EXPECT_EQ(ComputeLccRun(st, ComputeRunMode::Summary, name), ComputeRunOutcome::Computed);
  EXPECT_EQ(st.ChosenFileName, "HOUSE");
  // The device choice turns the name into capitals.
  EXPECT_EQ(FileLines(Get("EXAMPLES/MYHOUSE.SUM")), ReferenceSummary("HOUSE.dat"));
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(ComputeRun, SummaryOnThePrinterEndsWithOneFormFeed) {
  Type(PickKeys("HAND.DAT") + "p{Space}");
  std::string name;
  ComputeLccRun(st, ComputeRunMode::Summary, name);
  ASSERT_EQ(plat.printer.Printed().size(), 1u);
  std::string expected;
  for (const std::string& l : kHandSummary) expected += l + "\r\n";
  EXPECT_EQ(plat.printer.Printed()[0], expected + "\f\r\n");
}

TEST_F(ComputeRun, EscapesEndTheRunWithoutOutput) {
  // Esc in the file list: no file, nothing computed.
  Type("{Esc}");
  std::string name;
  EXPECT_EQ(ComputeLccRun(st, ComputeRunMode::Summary, name), ComputeRunOutcome::NoFile);
  // Esc on the device menu after the computation: computed, no report.
  Type(PickKeys("HAND.DAT") + "{Esc}");
  EXPECT_EQ(ComputeLccRun(st, ComputeRunMode::Summary, name), ComputeRunOutcome::Computed);
  EXPECT_FALSE(Has("temp.fil"));
  EXPECT_FALSE(Has("EXAMPLES/HAND.SUM"));
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(ComputeRun, ComputeModeSavesTheLccOutputFileThenAsks) {
  std::string name = "HAND";
  // The name prompt shows the input file's name as its default.
  EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Compute, name); }));
  EXPECT_EQ(FindText(Shown(), "Enter filename for saving LCC Output File:")->row, 15);
  EXPECT_TRUE(ScreenShows(Shown(), "Default file name = HAND"));

  Type("{Enter}");
  EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Compute, name); }));
  const DisplayMemory& m = Shown();
  EXPECT_EQ(FindText(m, "LCC computed and results saved in LCC output file HAND.LCC")->row, 6);
  EXPECT_EQ(FindText(m, "Note: for a detailed report of the LCC analysis you must select")->row,
            20);
  auto highlighted =
      FindText(m, "Individual Project Alternative Reports / Print Detailed LCC Report");
  ASSERT_TRUE(highlighted.has_value());
  EXPECT_EQ(highlighted->row, 21);
  const ColorRoles& roles = st.screen.roles;
  ASSERT_EQ(roles, kColorSet);
  const uint8_t highlight = MakeAttr(roles.HighlightFg, roles.NormalBg);
  EXPECT_TRUE(AttrRunIs(m, 21, highlighted->col, 66, highlight));
  auto normalRow = FindText(m, "from the main menu.");
  EXPECT_EQ(normalRow->row, 22);
  EXPECT_NE(m.Attr(0, 22, normalRow->col), highlight);
  // The question with the visible cursor on its default answer.
  const std::string question = "Do you want to see summary of the LCC analysis (Y/N)? Y";
  auto q = FindText(m, question);
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(q->row, 10);
  EXPECT_TRUE(m.CursorVisible());
  EXPECT_EQ(m.CursorRow(), 10);
  EXPECT_EQ(m.CursorCol(), q->col + static_cast<int>(question.size()) - 1);
}

TEST_F(ComputeRun, ComputeModeAnsweringNoStillLeavesTheLccOutputFile) {
  // Esc at the name prompt asks again; other keys at the question are
  // ignored; N returns.
  Type("{Esc}{Enter}xq n");
  std::string name = "HAND";
  EXPECT_EQ(ComputeLccRun(st, ComputeRunMode::Compute, name), ComputeRunOutcome::Computed);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);

  // The file holds exactly what the writer makes of these results, with
  // the clock's stamp and the input file's name.
  EXPECT_EQ(Get("EXAMPLES/HAND.LCC"),
            WriteLccOutputText(st.project, st.results, "HAND", "03-04-1996/10:20:30"));

  // It loads back, with the hand-computed totals.
  Project p;
  LccResults r;
  LccLoadResult loaded = LoadLccOutputFile(plat.files, st.DataDirectory, "HAND", p, r);
  ASSERT_TRUE(loaded.Loaded());
  EXPECT_EQ(loaded.InputFileName, "HAND");
  EXPECT_EQ(loaded.ComputationStamp, "03-04-1996/10:20:30");
  EXPECT_EQ(p.AlternativeName, "Hand check");
  EXPECT_NEAR(r.LccTable[lcc::TotalLccBeforeTax], 1649.391, .01);  // 1000 + 772.173 - 122.783
  EXPECT_NEAR(r.LccTable[lcc::AnnualOMRPV], 772.173, .01);         // 100 x (1 - 1.05^-10) / .05
  EXPECT_NEAR(r.AnnualValueFactor, .1295046, 1e-6);
}

TEST_F(ComputeRun, ComputeModeUnderAnotherNameAndYesShowsTheSummary) {
  for (const char* yes : {"y", "{Enter}"}) {
    SCOPED_TRACE(yes);
    // Another name, typed in lower case: saved in capitals, as the command
    // line names its files.
    Type(std::string("alt{Enter}") + yes + "s");
    std::string name = "HAND";
    EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Compute, name); }));
    EXPECT_TRUE(Has("EXAMPLES/ALT.LCC"));
    EXPECT_EQ(ShownRows(kHandSummary.size()), Trimmed(kHandSummary)) << ScreenDump(Shown());
    Remove("EXAMPLES/ALT.LCC");
  }
}

// The message names the file as it is on disk: a new one in capitals, an
// existing one written over in the case it has.
TEST_F(ComputeRun, TheSaveMessageNamesTheFileAsItIsOnDisk) {
  struct Case {
    const char* existing;  // an LCC output file there before, or nullptr
    const char* keys;
    const char* onDisk;
  };
  const Case cases[] = {
      {nullptr, "alt{Enter}", "ALT.LCC"},
      {"EXAMPLES/alt.LCC", "alt{Enter}y", "alt.LCC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    if (c.existing) Put(c.existing, "old");
    Type(c.keys);  // the summary question waits
    std::string name = "HAND";
    EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Compute, name); }));
    EXPECT_TRUE(Has(std::string("EXAMPLES/") + c.onDisk));
    EXPECT_TRUE(ScreenShows(Shown(), std::string("LCC computed and results saved in LCC output file ") +
                                         c.onDisk))
        << ScreenDump(Shown());
    Remove(std::string("EXAMPLES/") + c.onDisk);
  }
}

// A name too long to share the line stands whole on the next one.
TEST_F(ComputeRun, ALongLccNameStandsWholeOnALineOfItsOwn) {
  const std::string longName(60, 'L');
  Type(longName + "{Enter}");
  std::string name = "HAND";
  EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Compute, name); }));
  EXPECT_TRUE(Has("EXAMPLES/" + longName + ".LCC"));
  const DisplayMemory& m = Shown();
  EXPECT_EQ(FindText(m, "LCC computed and results saved in LCC output file")->row, 6);
  const auto whole = FindText(m, longName + ".LCC");
  ASSERT_TRUE(whole.has_value()) << ScreenDump(m);
  EXPECT_EQ(whole->row, 7);
}

TEST_F(ComputeRun, CashFlowModeComputesThenAsksWhereTheReportGoes) {
  Type("{Space}ia" + PickKeys("HAND.DAT"));
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_EQ(FindText(Shown(), "Send report to")->row, 8) << ScreenDump(Shown());
  EXPECT_FALSE(ScreenShows(Shown(), "is not available in this build"));
  // The computation stays in the program state for the report.
  EXPECT_EQ(st.ChosenFileName, "HAND");
  EXPECT_NEAR(st.results.LccTable[lcc::TotalLccBeforeTax], 1649.391, .01);
  EXPECT_FALSE(Has("EXAMPLES/HAND.LCC"));
}

TEST_F(ComputeRun, EachModesPickerShowsItsOwnPrompt) {
  struct Prompt {
    ComputeRunMode mode;
    const char* prompt;
  };
  const Prompt prompts[] = {
      {ComputeRunMode::Compute, "Select the Input Data File for LCC Analysis:"},
      {ComputeRunMode::Summary, "Select the Input Data File for Summary Report"},
      {ComputeRunMode::CashFlow, "Select the Input Data File for Cash Flow Analysis:"},
  };
  for (const Prompt& c : prompts) {
    SCOPED_TRACE(c.prompt);
    Type("{Esc}");
    EXPECT_EQ(ComputeLccRun(st, c.mode), ComputeRunOutcome::NoFile);
    EXPECT_EQ(FindText(Shown(), c.prompt)->row, 3);
  }
}

TEST_F(ComputeRun, AComputationThatFailsChangesNothingAndSaysSo) {
  // HAND.DAT computed first: the record and results a failure must keep.
  Type("{Space}is" + PickKeys("HAND.DAT") + "s{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  ASSERT_EQ(st.project.AlternativeName, HandProject().AlternativeName);
  const Project project = st.project;
  const LccResults results = st.results;

  // FEDLIGHT prices its electricity from GSLARGE.BLK, which is gone: the
  // load succeeds, the computation fails part way.
  ASSERT_TRUE(plat.files.Erase("GSLARGE.BLK"));
  Type("{Space}is" + PickKeys("FEDLIGHT.dat"));
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_TRUE(ScreenShows(Shown(), "VEXO could not finish this operation:"));
  EXPECT_TRUE(ScreenShows(Shown(), "GSLARGE.BLK")) << ScreenDump(Shown());
  EXPECT_TRUE(ScreenShows(Shown(), "Back to the main menu; the project in memory is unchanged."));
  EXPECT_TRUE(st.project == project);
  EXPECT_TRUE(st.results == results);
}

TEST_F(ComputeRun, AFailureAfterTheComputationSaysWhichProjectIsInMemory) {
  // The summary's disk file cannot be written (a folder holds its name):
  // the computation had succeeded, so the record is the new file's.
  Put("EXAMPLES/HAND.SUM/x");
  Type("{Space}is" + PickKeys("HAND.DAT") + "d{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_TRUE(ScreenShows(Shown(), "VEXO could not finish this operation:")) << ScreenDump(Shown());
  EXPECT_TRUE(ScreenShows(Shown(), "Back to the main menu; the project in memory is now HAND."));
  EXPECT_EQ(st.project.AlternativeName, HandProject().AlternativeName);
}

TEST_F(ComputeRun, AFileThatIsNotAnInputDataFile) {
  Put("EXAMPLES/JUNK.DAT", "not a project\r\n");
  // Picked from the list: the loader's message, then the list again.
  Type(PickKeys("JUNK.DAT"));
  std::string name;
  EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Summary, name); }));
  EXPECT_EQ(FindText(Shown(), "JUNK is not a valid project data file.")->row, 12);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 14);
  Type(PickKeys("JUNK.DAT") + "{Space}");
  name.clear();
  EXPECT_TRUE(RunsDry([&] { ComputeLccRun(st, ComputeRunMode::Summary, name); }));
  EXPECT_EQ(FindText(Shown(), "Select the Input Data File for Summary Report")->row, 3);

  // Given by the caller: the message, then the run ends without a file and
  // writes nothing.
  Type("{Space}");
  std::string given = "JUNK";
  EXPECT_EQ(ComputeLccRun(st, ComputeRunMode::Compute, given), ComputeRunOutcome::NoFile);
  EXPECT_FALSE(Has("EXAMPLES/JUNK.LCC"));
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

// The interactive summary reads the rate files of the current folder: one
// that is a pipe there is refused at once (a child process with an alarm
// stands guard, so a wait on the pipe fails the test instead of hanging
// it), and so is a name that leads out of the folder.
TEST(ComputeRunOnDisk, ARateFileThatIsAPipeOrLeadsElsewhereIsRefused) {
  struct Case {
    const char* blockRateFile;  // as line E6 of RETAIL.dat names it
    const char* message;
  };
  const Case cases[] = {
      {"GSLARGE.BLK",
       "GSLARGE.BLK: is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {"../outside.blk",
       "../outside.blk: the block rate file name must be a bare file name: this one holds a "
       "folder separator; nothing was opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blockRateFile);
    TempFolder dir("vexo-pipe");
    fs::create_directory(dir / "EXAMPLES");
    std::string retail = ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "examples/RETAIL.dat");
    const size_t at = retail.find("\r\nGSLARGE.BLK\r\n") + 2;
    WriteHostFile(dir / "EXAMPLES/RETAIL.dat", retail.replace(at, 11, c.blockRateFile));
    ASSERT_EQ(::mkfifo((dir / "GSLARGE.BLK").c_str(), 0600), 0);
    EXPECT_EXIT(
        {
          ::alarm(10);
          TestPlatform plat;
          DiskFileSystem disk(dir.String());
          Platform platform = plat.With(disk);
          ProgramState st(platform);
          st.DataDirectory = "EXAMPLES/";
          std::string name = "RETAIL";
          try {
            ComputeLccRun(st, ComputeRunMode::Summary, name);
          } catch (const RunError& e) {
            std::_Exit(e.Message() == c.message ? 0 : 3);
          }
          std::_Exit(2);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace vexo::testing
