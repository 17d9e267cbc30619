// vexo lowest and vexo compare: the same bytes as the interactive "Disk
// File" choice (the menu flow run here on the same folder), standard output
// and CSV, the mismatches and warnings on standard error with the exit
// status, the files refused, the usage errors, and the support files found
// in the program's folder when the current one has none.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/temp_folder.h"
#include "common/test_platform.h"
#include "common/worked_pair.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/csv.h"
#include "shell/compare_run.h"
#include "shell/program_state.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VEXO_SOURCE_DIR;

class CompareCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"COMPARE4.FLD", "TITLES.FIL"})
      WriteHostFile(folder_ / name, ReadHostFile(kSource / "support" / name));
    Lcc("ALT", WorkedAlternative(3, 15000, 1000));
    Lcc("BASE", WorkedAlternative(3, 10000, 1500));
  }

  /// `p` computed into examples/<name>.LCC.
  void Lcc(const std::string& name, Project p) {
    MemoryRateFiles none;
    LccResults r;
    ComputeLcc(p, none, r);
    WriteHostFile(folder_ / "examples" / (name + ".LCC"),
                  WriteLccOutputText(p, r, name, "06-15-2000/12:00:00"));
  }

  /// The command line in-process, the folder as its current folder.
  Ran Vexo(const std::vector<std::string>& args) { return RunInProcess(folder_.String(), args); }

  /// The interactive program on the same folder, the data directory
  /// examples/, with the keys `keys` for `run`.
  void Interactive(const std::string& keys, void (*run)(ProgramState&)) {
    TestPlatform plat;
    DiskFileSystem disk(folder_.String());
    Platform platform = plat.With(disk);
    ProgramState st(platform);
    st.DataDirectory = "examples/";
    st.SelectionHint = MakeSelectionHint();
    st.titles = ReadTitlesFile("TITLES.FIL", ReadHostFile(folder_ / "TITLES.FIL"));
    plat.console.Type(keys);
    run(st);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
  }

  std::string File(const std::string& relative) const { return ReadHostFile(folder_ / relative); }

  TempFolder folder_{"vexo-compare"};
};

TEST_F(CompareCommands, TheBytesOfTheDiskFileChoice) {
  Lcc("GAS", WorkedAlternative(3, 12000, 1200));
  // ALT, BASE, GAS tagged in list order; Disk File, a name, the key.
  Interactive("{Space}{Space}{Space}{Enter}dmenu{Enter}{Space}", RunLowestLcc);
  ASSERT_TRUE(fs::exists(folder_ / "examples/MENU.LOW"));
  Ran lowest = Vexo(
      {"lowest", "examples/ALT.LCC", "examples/BASE.LCC", "examples/GAS.LCC", "-o", "CLI.LOW"});
  EXPECT_EQ(lowest.status, 0) << lowest.err;
  EXPECT_EQ(lowest.err, "");
  EXPECT_EQ(lowest.out, "");
  EXPECT_EQ(File("CLI.LOW"), File("examples/MENU.LOW"));
  EXPECT_NE(
      // The name in a field of 32, the file's in 8, the amounts in 13.
      File("CLI.LOW").find("   Worked 15000" + std::string(20, ' ') + " ALT     " +
                           "        15,000        32,060 LOWEST\r\n"),
      std::string::npos)
      << File("CLI.LOW");

  Interactive("{Space}{Space}{Enter}dmenu{Enter}{Space}", RunComparativeMeasures);
  ASSERT_TRUE(fs::exists(folder_ / "examples/MENU.CMP"));
  Ran compare = Vexo({"compare", "examples/ALT.LCC", "examples/BASE.LCC", "--output=CLI.CMP"});
  EXPECT_EQ(compare.status, 0) << compare.err;
  EXPECT_EQ(File("CLI.CMP"), File("examples/MENU.CMP"));
  EXPECT_NE(File("CLI.CMP").find("  SIR =     1.71\r\n"), std::string::npos);

  // Without -o: the same lines on standard output with the host's line ends.
  Ran shown = Vexo({"compare", "examples/ALT.LCC", "examples/BASE.LCC"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  std::string lf = File("CLI.CMP");
  std::erase(lf, '\r');
  EXPECT_EQ(shown.out, lf);
  // Names are matched without regard to case; the report names the file as
  // it was given.
  shown = Vexo({"compare", "examples/alt.lcc", "examples/BASE.LCC"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("ALTERNATIVE LCC FILE:         alt.LCC\n"), std::string::npos);
}

TEST_F(CompareCommands, Csv) {
  Ran lowest = Vexo({"lowest", "--csv", "examples/ALT.LCC", "examples/BASE.LCC"});
  EXPECT_EQ(lowest.status, 0) << lowest.err;
  // In order of investment; the total LCCs (35,590.61 and 32,060.41 by
  // hand) to the cent.
  auto total = [&](const std::string& name) {
    Project p;
    LccResults r;
    EXPECT_TRUE(LoadLccOutputText(name, "", File("examples/" + name + ".LCC"), std::nullopt, p, r)
                    .Loaded());
    return r.LccTable[lcc::TotalLcc];
  };
  EXPECT_NEAR(total("BASE"), 35590.61, .01);
  EXPECT_NEAR(total("ALT"), 32060.41, .01);
  EXPECT_EQ(lowest.out,
            "alternative,file,investment subtotal,total LCC,lowest\n"
            "Worked 10000,BASE,10000.00,35590.61,0\n"
            "Worked 15000,ALT,15000.00,32060.41,1\n");
  Ran compare =
      Vexo({"compare", "--csv", "-o", "PAIR.CSV", "examples/ALT.LCC", "examples/BASE.LCC"});
  EXPECT_EQ(compare.status, 0) << compare.err;
  const std::string csv = File("PAIR.CSV");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "item,base case,alternative,difference");
  EXPECT_NE(csv.find("\r\nfile,BASE,ALT,\r\n"), std::string::npos);
  EXPECT_NE(csv.find("\r\nsimple payback year,,,5\r\ndiscounted payback year,,,6\r\n"),
            std::string::npos)
      << csv;
}

TEST_F(CompareCommands, LongAlternativeNamesAreShownWhole) {
  Project office = WorkedAlternative(3, 15000, 1000);
  office.AlternativeName = "Office retrofit, lights + chiller";  // 33 characters
  Lcc("OFFICE", office);
  Ran lowest = Vexo({"lowest", "examples/BASE.LCC", "examples/OFFICE.LCC"});
  EXPECT_EQ(lowest.status, 0) << lowest.err;
  // The list's name column holds 32 characters, where it held 17: only the
  // 33rd, the "r" of chiller, is cut.
  EXPECT_NE(lowest.out.find("   Office retrofit, lights + chille OFFICE  "), std::string::npos)
      << lowest.out;
  // The cost table's headings: each name in lines of 13 over its column,
  // broken at blanks.
  Ran compare = Vexo({"compare", "examples/BASE.LCC", "examples/OFFICE.LCC"});
  EXPECT_EQ(compare.status, 0) << compare.err;
  auto heading = [](std::string base, std::string alternative) {
    base.resize(13, ' ');
    alternative.resize(13, ' ');
    return std::string(34, ' ') + base + "  " + alternative + "\n";
  };
  EXPECT_NE(compare.out.find(heading("Worked 10000", "Office") + heading("", "retrofit,") +
                             heading("", "lights +") + heading("", "chiller")),
            std::string::npos)
      << compare.out;
}

TEST_F(CompareCommands, MismatchesAreProblemLinesAndNothingIsWritten) {
  Project fed = WorkedAlternative(5, 15000, 1000);
  Lcc("FED", fed);
  Project longer = WorkedAlternative(3, 15000, 1000);
  longer.StudyPeriodYears = 20;
  longer.DiscountRate = .05f;
  DerivePeriods(longer);
  Lcc("LONGER", longer);
  Ran r = Vexo({"lowest", "examples/BASE.LCC", "examples/FED.LCC", "examples/LONGER.LCC",
                "examples/ALT.LCC", "-o", "OUT.LOW"});
  EXPECT_EQ(r.status, 1);
  // Every file checked against the first, one line per mismatch, every
  // mismatch of a file; codes by the names the menus give them.
  EXPECT_EQ(r.err,
            "vexo: examples/FED.LCC: ANALYSIS TYPE FOR FILE BASE = General LCC Analysis; FOR "
            "FILE FED = OMB A-94 Non-Energy Federal Project.\n"
            "vexo: examples/LONGER.LCC: STUDY PERIOD FOR FILE BASE = 10 YEARS; FOR FILE LONGER "
            "= 20 YEARS.\n"
            "vexo: examples/LONGER.LCC: DISCOUNT RATE FOR FILE BASE =  3.00%; FOR FILE LONGER =  "
            "5.00%\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(folder_ / "OUT.LOW"));

  // Gas in other units: a mismatch of three lines on one.
  Project therms = WorkedAlternative(3, 15000, 1000);
  therms.EnergyData(1, Ed::EnergyUnitCode) = 3;
  Lcc("THERMS", therms);
  r = Vexo({"compare", "examples/BASE.LCC", "examples/THERMS.LCC"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vexo: examples/THERMS.LCC: units (MBtu) for Natural Gas in file BASE are not the "
            "same as units (Therm) for Natural Gas in file THERMS. You must use the same units "
            "for the same energy type to compare results.\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(CompareCommands, APriceWarningIsOnlyAWarning) {
  Project dearer = WorkedAlternative(3, 15000, 1000);
  dearer.EnergyData(1, Ed::PricePerUnit) = 2.5f;
  Lcc("DEARER", dearer);
  Ran r = Vexo({"compare", "examples/BASE.LCC", "examples/DEARER.LCC", "-o", "OUT.CMP"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "vexo: warning: examples/DEARER.LCC: Natural Gas price in file BASE ($2.000) is not "
            "the same as in file DEARER ($2.500).\n");
  EXPECT_TRUE(fs::exists(folder_ / "OUT.CMP"));
}

TEST_F(CompareCommands, FilesThatCannotBeCompared) {
  WriteHostFile(folder_ / "examples/DATA.LCC", "LCCDATA4\r\n");
  WriteHostFile(folder_ / "examples/ALT.TXT", File("examples/ALT.LCC"));
  // ALT's input data file saved after its computation.
  Project alt = WorkedAlternative(3, 15000, 1000);
  WriteHostFile(folder_ / "examples/ALT.DAT", WriteInputDataText(alt, "07-01-2000/08:00:00"));
  Ran r = Vexo({"lowest", "examples/BASE.LCC", "examples/DATA.LCC", "examples/ALT.TXT",
                "examples/GONE.LCC", "examples/ALT.LCC"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vexo: examples/DATA.LCC: DATA is not a valid LCC output file.\n"
            "vexo: examples/ALT.TXT: not an LCC output file name (it must end in .LCC)\n"
            "vexo: examples/GONE.LCC: the LCC output file does not exist\n"
            "vexo: examples/ALT.LCC: Error! The LCC output file (examples/ALT.LCC) is older than "
            "the input data file (examples/ALT.DAT).  You must open the input data file in the "
            "file edit mode and resave it to update the LCC output file.\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(CompareCommands, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  std::vector<std::string> many = {"lowest"};
  for (int i = 0; i < 101; ++i) many.push_back("examples/ALT.LCC");
  const Case cases[] = {
      {{"lowest"}, "vexo: lowest: no LCC output file given"},
      {{"lowest", "examples/ALT.LCC"}, "vexo: lowest: at least 2 LCC output files, 1 given"},
      {many, "vexo: lowest: at most 100 LCC output files, 101 given"},
      {{"compare", "examples/ALT.LCC"}, "vexo: compare: at least 2 LCC output files, 1 given"},
      {{"compare", "a.LCC", "b.LCC", "c.LCC"},
       "vexo: compare: at most 2 LCC output files, 3 given"},
      {{"compare", "--csv", "--csv", "a.LCC", "b.LCC"},
       "vexo: compare: --csv given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Ran r = Vexo(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string(c.message) + "\nTry 'vexo --help' for more information.\n");
  }
  const std::string help = HelpText();
  for (const char* line : {"       vexo lowest FILE.LCC... [-o FILE.LOW] [--csv]\n",
                           "       vexo compare FIRST.LCC SECOND.LCC [-o FILE.CMP] [--csv]\n",
                           "label file COMPARE4.FLD and the titles file titles.fil are\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

TEST_F(CompareCommands, SupportFilesFromTheProgramsFolder) {
  // The program beside the support files in bin/, run from work/ that has
  // none; then without them anywhere.
  fs::create_directories(folder_ / "bin");
  fs::copy_file(VEXO_PROGRAM, folder_ / "bin/vexo");
  fs::permissions(folder_ / "bin/vexo", fs::perms::owner_all);
  for (const char* name : {"COMPARE4.FLD", "TITLES.FIL"})
    fs::rename(folder_ / name, folder_ / "bin" / name);
  fs::create_directories(folder_ / "work");
  const std::string run = "cd " + ShellQuote((folder_ / "work").string()) +
                          " && ../bin/vexo compare ../examples/ALT.LCC ../examples/BASE.LCC 2>&1; "
                          "echo status $?";
  std::string out = CommandOutput(run);
  EXPECT_NE(out.find("COMPARATIVE ECONOMIC ANALYSIS"), std::string::npos) << out;
  EXPECT_NE(out.find("status 0\n"), std::string::npos) << out;

  fs::remove(folder_ / "bin/TITLES.FIL");
  out = CommandOutput(run);
  EXPECT_NE(out.find("vexo: titles.fil: the support file is in none of the places looked in: the "
                     "current folder, "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("status 1\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace vexo::testing
