// The comparisons from the main menu on the headless console, over the
// shipped support files and a data directory of LCC output files computed
// here from the worked pair: tagging, loading and checking with the
// messages, their key waits and a fresh screen when they would pass row
// 23; the lowest-LCC list on the screen (in its box, the lowest in reverse
// colours), on the printer and in a disk file, and ten files refused for
// the screen; the comparative measures to a disk file; Esc on the device
// menu bringing the tag list back; a file the loader refuses.
#include "shell/compare_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "compare/comparative_measures.h"
#include "compare/lowest_lcc.h"
#include "compare/measures_report.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/lcc_output_file.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "shell/run_program.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kClosing1 =
    "These must be the same to compare files or compute net savings, SIR and AIRR.";
constexpr const char* kClosing2 = "Edit these files to make these variables consistent.";

class CompareRun : public ShellTest {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      Put(e.path().filename().string(), ReadHostFile(e.path()));
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    st.DataDirectory = "EXAMPLES\\";
    st.SelectionHint = MakeSelectionHint();
    st.settings.PrinterCheckSetting = PrinterCheck::No;
    st.titles = ReadTitlesFile("TITLES.FIL", Get("TITLES.FIL"));
    UseColorSet(st.screen, "C");
    // The worked pair, the alternative's name first in the list.
    PutLcc("ALT", WorkedAlternative(3, 15000, 1000));
    PutLcc("BASE", WorkedAlternative(3, 10000, 1500));
  }

  /// `p` computed and saved as EXAMPLES/<name>.LCC (no input data file
  /// beside it, so no staleness check).
  void PutLcc(const std::string& name, Project p) {
    MemoryRateFiles none;
    LccResults r;
    ComputeLcc(p, none, r);
    Put("EXAMPLES/" + name + ".LCC", WriteLccOutputText(p, r, name, "06-15-2000/12:00:00"));
  }

  /// The entries of `names` as a comparison loads them.
  std::vector<ComparisonEntry> Entries(const std::vector<std::string>& names) {
    std::vector<ComparisonEntry> set;
    for (const std::string& n : names)
      set.push_back(*LoadComparisonEntry(plat.files, "EXAMPLES\\", n).Entry);
    return set;
  }

  std::string LowestReport(const std::vector<std::string>& names) {
    const std::vector<ComparisonEntry> set = Entries(names);
    MemoryReportChannel ch;
    WriteLowestLccReport(ch, LoadLabelFile(plat.files, kComparisonLabels)[0], set,
                         RankLowestLcc(set));
    ch.Close();
    return ch.Text();
  }

  std::string MeasuresReport(const std::vector<std::string>& names) {
    const std::vector<ComparisonEntry> set = Entries(names);
    MemoryReportChannel ch;
    WriteComparativeMeasuresReport(ch, LoadLabelFile(plat.files, kComparisonLabels)[1], st.titles,
                                   set[0], set[1], ComputeComparativeMeasures(set[0], set[1]));
    ch.Close();
    return ch.Text();
  }

  const DisplayMemory& m() const { return Shown(); }
};

TEST_F(CompareRun, TheMenuChoicesRunTheComparisons) {
  // Past the title screen, "Comparative Analysis Reports", then each choice
  // shows its tag list.
  Type("{Space}cf");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_EQ(FindText(m(), "each project alternative to be considered. (Tag up to 100 files.)")->row,
            3)
      << ScreenDump(m());
  for (const char* keys : {"{Space}cc", "{Space}c{Down}{Enter}"}) {
    SCOPED_TRACE(keys);
    ProgramState again(platform);
    Type(keys);
    EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
    EXPECT_EQ(FindText(m(), "to another, tag the LCC file for each.  Tag two files only.")->row, 3)
        << ScreenDump(m());
  }
  // Esc in the tag list: back to the main menu; EXit.
  ProgramState last(platform);
  Type("{Space}cf{Esc}x");
  EXPECT_EQ(RunProgram(last).status, 0);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(CompareRun, ComparativeMeasuresToADiskFile) {
  const Project before = st.project;
  // Tag both, Disk File, a name; then the saved message and a key.
  Type("{Space}{Space}{Enter}dpair{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_EQ(FindText(m(), "Report saved to file EXAMPLES\\PAIR.CMP")->row, 6) << ScreenDump(m());
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 14);
  // The writer's text for the files in tagging order, without a form feed.
  EXPECT_EQ(Get("EXAMPLES/PAIR.CMP"), MeasuresReport({"ALT", "BASE"}));
  EXPECT_EQ(Get("EXAMPLES/PAIR.CMP").find('\f'), std::string::npos);
  EXPECT_NE(Get("EXAMPLES/PAIR.CMP").find("BASE CASE:    Worked 10000"), std::string::npos);

  // The key ends the run.
  Type("{Space}{Space}{Enter}dpair{Enter}y{Space}");
  RunComparativeMeasures(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
  EXPECT_EQ(st.project, before);  // the files were loaded on records of their own
}

TEST_F(CompareRun, ComparativeMeasuresOnTheScreenAndTheEscapes) {
  // Esc on the device menu brings the tag list back; the screen shows the
  // report in the viewer.
  Type("{Space}{Space}{Enter}{Esc}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_TRUE(ScreenShows(m(), "to another, tag the LCC file for each.  Tag two files only."));
  Type("{Space}{Space}{Enter}{Esc}{Space}{Space}{Enter}s");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_TRUE(ScreenShows(m(), "COMPARATIVE ECONOMIC ANALYSIS")) << ScreenDump(m());
  EXPECT_EQ(Get("temp.fil"), MeasuresReport({"ALT", "BASE"}));
  // Esc in the tag list ends the run.
  Type("{Esc}");
  RunComparativeMeasures(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(CompareRun, LowestLccOnTheScreen) {
  PutLcc("GAS", WorkedAlternative(3, 12000, 1200));
  // ALT, BASE, GAS in list order.
  Type("{Space}{Space}{Space}{Enter}s");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  const std::vector<ComparisonEntry> set = Entries({"ALT", "BASE", "GAS"});
  const LowestLccRanking ranking = RankLowestLcc(set);
  // BASE (10,000), GAS (12,000), ALT (15,000); ALT has the lowest LCC.
  EXPECT_EQ(ranking.Order, (std::vector<size_t>{1, 2, 0}));
  EXPECT_EQ(ranking.Lowest, 2u);
  const std::vector<LowestLccLine> lines =
      LowestLccLines(LoadLabelFile(plat.files, kComparisonLabels)[0], set, ranking);
  ASSERT_EQ(lines.size(), 8u);
  const ColorRoles& r = st.screen.roles;
  for (const LowestLccLine& l : lines) {
    EXPECT_TRUE(TextAtIs(m(), l.Row, 3, l.Text)) << l.Row;
    const uint8_t attr =
        l.Lowest ? MakeAttr(r.NormalBg, r.NormalFg) : MakeAttr(r.NormalFg, r.NormalBg);
    EXPECT_TRUE(AttrRunIs(m(), l.Row, 3, static_cast<int>(l.Text.size()), attr)) << l.Row;
  }
  EXPECT_EQ(lines[0].Row, 3);
  EXPECT_EQ(lines[7].Row, 11);
  EXPECT_TRUE(lines[7].Lowest);
  EXPECT_NE(lines[7].Text.find("Worked 15000"), std::string::npos);
  // The box (style 0: every frame character is character 0) from row 5 to
  // row n + 9 = 12, the screen's width (columns 1 to 80, room for names of
  // 32 characters); the key on row n + 14 = 17; no scratch file.
  for (auto [row, col] : {std::pair{5, 1}, {5, 80}, {12, 1}, {12, 80}})
    EXPECT_EQ(TextAt(m(), row, col, 1), std::string(1, '\0')) << row << "," << col;
  EXPECT_EQ(TextAt(m(), 4, 1, 1), " ");
  EXPECT_EQ(TextAt(m(), 13, 80, 1), " ");
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 17);
  EXPECT_FALSE(Has("temp.fil"));
  Type("{Space}{Space}{Space}{Enter}s{Space}");
  RunLowestLcc(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(CompareRun, TenFilesAreTooManyForTheScreenThenADiskFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) {
    names.push_back("ALT" + std::to_string(i));
    PutLcc(names.back(), WorkedAlternative(3, 11000 + 500 * i, 1400 - 30 * i));
  }
  Remove("EXAMPLES/ALT.LCC");
  Remove("EXAMPLES/BASE.LCC");
  std::string tags;
  for (int i = 0; i < 10; ++i) tags += "{Space}";
  Type(tags + "{Enter}s");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_EQ(FindText(m(), "Sorry.  Too many alternatives to display to screen.")->row, 15)
      << ScreenDump(m());
  EXPECT_EQ(FindText(m(), "Choose either printer or disk file for report output.")->row, 16);
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 18);
  // A key: the device menu again; the disk file this time.
  Type(tags + "{Enter}s{Space}dten{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_EQ(FindText(m(), "Report saved to file EXAMPLES\\TEN.LOW")->row, 6) << ScreenDump(m());
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 13);
  EXPECT_EQ(Get("EXAMPLES/TEN.LOW"), LowestReport(names));
  EXPECT_FALSE(Has("temp.fil"));
}

TEST_F(CompareRun, LowestLccOnThePrinter) {
  Type("{Space}{Space}{Enter}p{Space}");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 13);
  ASSERT_EQ(plat.printer.Printed().size(), 1u);
  EXPECT_EQ(plat.printer.Printed()[0], LowestReport({"ALT", "BASE"}) + "\f\r\n");
}

TEST_F(CompareRun, AMismatchShowsItsLinesAndEndsTheRun) {
  PutLcc("FED", WorkedAlternative(5, 15000, 1000));
  // ALT, BASE, FED: BASE agrees with ALT, FED does not.
  Type("{Space}{Space}{Space}{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_EQ(FindText(m(), "Reading and comparing designated LCC files")->row, 2);
  // The types by their menu names; the line too wide for the screen goes
  // on at the next row, broken at a blank.
  EXPECT_TRUE(TextAtIs(
      m(), 4, 1, "ANALYSIS TYPE FOR FILE ALT = General LCC Analysis; FOR FILE FED = OMB A-94"));
  EXPECT_TRUE(TextAtIs(m(), 5, 1, "  Non-Energy Federal Project."));
  EXPECT_EQ(RowTrimmed(m(), 6), "");
  EXPECT_EQ(FindText(m(), kClosing1)->row, 8) << ScreenDump(m());
  EXPECT_EQ(FindText(m(), kClosing2)->row, 9);
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 11);
  Type("{Space}{Space}{Space}{Enter}{Space}");
  RunLowestLcc(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
  EXPECT_FALSE(Has("temp.fil"));
}

TEST_F(CompareRun, EveryFileWithAMismatchIsReportedBeforeTheRunEnds) {
  PutLcc("FED", WorkedAlternative(5, 15000, 1000));
  PutLcc("HOUSE", WorkedAlternative(2, 15000, 1000));
  // ALT, BASE, FED, HOUSE: FED's mismatch, a key, then HOUSE's and the
  // closing lines.
  const std::string tags = "{Space}{Space}{Space}{Space}{Enter}";
  Type(tags);
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_TRUE(ScreenShows(m(), "FOR FILE FED = OMB A-94")) << ScreenDump(m());
  EXPECT_FALSE(ScreenShows(m(), kClosing1));
  Type(tags + "{Space}");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_TRUE(TextAtIs(m(), 4, 1,
                       "ANALYSIS TYPE FOR FILE ALT = General LCC Analysis; FOR FILE HOUSE = Tax"))
      << ScreenDump(m());
  EXPECT_FALSE(ScreenShows(m(), "FOR FILE FED"));
  EXPECT_TRUE(ScreenShows(m(), kClosing1));
  Type(tags + "{Space}{Space}");
  RunLowestLcc(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(CompareRun, PriceWarningsWaitForAKeyAfterEveryLaterPair) {
  // Three gas uses in each file; the second file's first price differs: a
  // warning and a key after it, then a key after each of the two other
  // pairs, warning or not.
  auto threeGas = [](Single initial, Single firstPrice) {
    Project p = WorkedAlternative(3, initial, 1000);
    p.NumEnergyUses = 3;
    for (int u = 1; u <= 3; ++u) {
      for (int k = Ed::EnergyTypeCode; k <= Ed::kLast; ++k) p.EnergyData(u, k) = p.EnergyData(1, k);
      p.EnergyData(u, Ed::PricePerUnit) = u == 1 ? firstPrice : 2;
    }
    return p;
  };
  PutLcc("ALT", threeGas(15000, 2));
  PutLcc("BASE", threeGas(10000, 2.5f));
  Type("{Space}{Space}{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_TRUE(
      TextAtIs(m(), 4, 1, "WARNING: Natural Gas price in file ALT ($2.000) is not the same"))
      << ScreenDump(m());
  EXPECT_TRUE(TextAtIs(m(), 5, 1, "as in file BASE ($2.500)."));
  // Two empty rows after the warning, then the key.
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 8);
  Type("{Space}{Space}{Enter}{Space}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_EQ(TextAt(m(), 11, 26, 28), "Press any key to continue...");  // after the second pair
  Type("{Space}{Space}{Enter}{Space}{Space}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_EQ(TextAt(m(), 14, 26, 28), "Press any key to continue...");  // after the third
  // The third key, and the device menu.
  Type("{Space}{Space}{Enter}{Space}{Space}{Space}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_TRUE(ScreenShows(m(), "Send report to"));
}

TEST_F(CompareRun, MessagesThatWouldPassRow23GoOnAFreshScreen) {
  // Four gas uses at other prices, the last also in other units: each
  // warning and its key take 5 rows from row 4, the last pair's 5 lines
  // end on row 23, and the closing lines would need rows 25 and 26.
  auto fourUses = [](Single initial, Single price, Single lastUnits) {
    Project p = WorkedAlternative(3, initial, 1000);
    p.NumEnergyUses = 4;
    for (int u = 1; u <= 4; ++u) {
      for (int k = Ed::EnergyTypeCode; k <= Ed::kLast; ++k) p.EnergyData(u, k) = p.EnergyData(1, k);
      p.EnergyData(u, Ed::PricePerUnit) = price;
    }
    p.EnergyData(4, Ed::EnergyUnitCode) = lastUnits;
    return p;
  };
  PutLcc("ALT", fourUses(15000, 2, 4));
  PutLcc("BASE", fourUses(10000, 3, 3));
  std::string keys = "{Space}{Space}{Enter}{Space}{Space}{Space}";
  Type(keys);
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_TRUE(
      TextAtIs(m(), 19, 1, "WARNING: Natural Gas price in file ALT ($2.000) is not the same"))
      << ScreenDump(m());
  EXPECT_EQ(TextAt(m(), 18, 26, 28), "Press any key to continue...");
  EXPECT_TRUE(
      TextAtIs(m(), 21, 1, "  WARNING: units (MBtu) for Natural Gas in file ALT are not the same"));
  EXPECT_TRUE(TextAtIs(
      m(), 23, 1, "  You must use the same units for the same energy type to compare results."));
  EXPECT_EQ(TextAt(m(), 25, 26, 28), "Press any key to continue...");
  EXPECT_FALSE(ScreenShows(m(), kClosing1));
  // The key: a fresh screen with the heading and the closing lines.
  Type(keys + "{Space}");
  EXPECT_TRUE(RunsDry([&] { RunComparativeMeasures(st); }));
  EXPECT_EQ(FindText(m(), "Reading and comparing designated LCC files")->row, 2) << ScreenDump(m());
  EXPECT_EQ(FindText(m(), kClosing1)->row, 6);
  EXPECT_EQ(FindText(m(), kClosing2)->row, 7);
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 9);
  EXPECT_FALSE(ScreenShows(m(), "WARNING"));
  Type(keys + "{Space}{Space}");
  RunComparativeMeasures(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(CompareRun, AFileTheLoaderRefusesEndsTheRunAfterItsMessage) {
  Put("EXAMPLES/BAD.LCC", "LCCDATA4\r\n");
  // ALT, BAD, BASE: BAD is the second.
  Type("{Space}{Space}{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunLowestLcc(st); }));
  EXPECT_EQ(FindText(m(), "BAD is not a valid LCC output file.")->row, 12) << ScreenDump(m());
  EXPECT_EQ(FindText(m(), "Press any key to continue...")->row, 14);
  Type("{Space}{Space}{Enter}{Space}");
  RunLowestLcc(st);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace vexo::testing
