// The report runs of the main menu on the headless console, over a folder
// laid out like a user's (the shipped support files beside the program, the
// example projects and their LCC output files in the data directory
// EXAMPLES): each report of each example to the screen and to a disk file,
// byte for byte what its writer makes of the same file; the printer's form
// feed; Esc at the device choice back to the file list; the loader's and
// the reader's refusals; and a failure that leaves the record as it was.
#include "shell/report_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/host_helpers.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/rate_tables.h"
#include "file_list_keys.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/input_listing.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "shell/run_program.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

constexpr DateTime kNow{2001, 3, 4, 10, 20, 30};
const char* const kComputed = "02-01-2001/09:00:00";  // after every example's save
const std::vector<std::string> kExamples = {"BARRACKS", "FEDLIGHT", "FEDROOF", "HANGAR",
                                            "HOUSE",    "RETAIL",   "WAREHSE"};

class ReportRun : public ShellTest {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      Put(e.path().filename().string(), ReadHostFile(e.path()));
    for (const std::string& e : kExamples) {
      Put("EXAMPLES/" + e + ".dat",
          ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "examples" / (e + ".dat")));
      Project p;
      LccResults r;
      Compute(e, p, r);
      Put("EXAMPLES/" + e + ".LCC", WriteLccOutputText(p, r, e, kComputed));
    }
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    plat.clock.Set(kNow);
    titles_ = ReadTitlesFile("TITLES.FIL", Get("TITLES.FIL"));
  }

  void Compute(const std::string& name, Project& p, LccResults& r) {
    ASSERT_EQ(ReadInputDataText(name, Get("EXAMPLES/" + name + ".dat"), p),
              InputDataLoadStatus::Loaded);
    FileSystemRateFiles rates(plat.files);
    ComputeLcc(p, rates, r);
  }

  std::string PickKeys(const std::string& file) const {
    return FileListKeys(plat.files.Names("EXAMPLES"), file);
  }

  // What each report must be, through its writer on the same files.
  std::string ListingText(const std::string& name) {
    Project p;
    EXPECT_EQ(ReadInputDataText(name, Get("EXAMPLES/" + name + ".dat"), p),
              InputDataLoadStatus::Loaded);
    MemoryReportChannel ch;
    WriteInputListing(ch, LoadLabelFile(plat.files, kInputListingLabels), titles_, p, name);
    ch.Close();
    return ch.Text();
  }
  std::string DetailedText(const std::string& name) {
    Project p;
    LccResults r;
    LccLoadResult loaded =
        LoadLccOutputText(name, "EXAMPLES\\", Get("EXAMPLES/" + name + ".LCC"), std::nullopt, p, r);
    EXPECT_TRUE(loaded.Loaded());
    DetailedReportFacts f;
    f.InputFileName = name;
    f.LccFileName = name;
    f.ComputationStamp = kComputed;
    f.PrintedAt = kNow;
    f.FempDiscountRate =
        ReadDiscountRates(plat.files, "DISRAT93.FIL", p.OmbRateKind, p.StudyPeriodYears)
            .FempDiscountRate;
    MemoryReportChannel ch;
    WriteDetailedReport(ch, LoadLabelFile(plat.files, kDetailedReportLabels)[0], titles_, p, r, f);
    ch.Close();
    return ch.Text();
  }
  std::string CashFlowText(const std::string& name) {
    Project p;
    LccResults r;
    Compute(name, p, r);
    MemoryReportChannel ch;
    WriteCashFlowReport(ch, LoadLabelFile(plat.files, kCashFlowLabels)[0], titles_, p, r,
                        CashFlowReportFacts{name, kNow});
    ch.Close();
    return ch.Text();
  }

  static std::vector<std::string> Lines(const std::string& text) {
    MemoryReportChannel ch;
    ch.WriteText(text);
    return ch.Lines();
  }
  std::vector<std::string> ShownRows(size_t count) const {
    std::vector<std::string> rows;
    for (size_t i = 1; i <= count; ++i) rows.push_back(RowTrimmed(Shown(), static_cast<int>(i)));
    return rows;
  }
  static std::vector<std::string> Trimmed(std::vector<std::string> lines, size_t count) {
    lines.resize(std::min(lines.size(), count));
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
  }

  TitleLists titles_;
};

struct ReportKind {
  const char* name;
  const char* menuKeys;   // from the title screen to the file list
  const char* extension;  // of the file picked
  const char* saved;      // of the disk file
};
const ReportKind kListing{"listing", "{Space}ep", ".dat", ".DTS"};
const ReportKind kDetailed{"detailed", "{Space}id", ".LCC", ".RPT"};
const ReportKind kCashFlow{"cash flow", "{Space}ia", ".dat", ".CFR"};

TEST_F(ReportRun, EveryReportOfEveryExampleOnTheScreen) {
  for (const ReportKind& k : {kListing, kDetailed, kCashFlow})
    for (const std::string& e : kExamples) {
      SCOPED_TRACE(std::string(k.name) + " " + e);
      ProgramState run(platform);
      Type(k.menuKeys + PickKeys(e + k.extension) + "s");
      EXPECT_TRUE(RunsDry([&] { RunProgram(run); }));
      const std::string text = k.saved == std::string(".DTS")   ? ListingText(e)
                               : k.saved == std::string(".RPT") ? DetailedText(e)
                                                                : CashFlowText(e);
      // The viewer shows the report from its first line.
      EXPECT_EQ(ShownRows(20), Trimmed(Lines(text), 20)) << ScreenDump(Shown());
      const auto hint =
          FindText(Shown(), "Use cursor keys to scroll; press <Enter> to return to menu.");
      ASSERT_TRUE(hint.has_value());
      EXPECT_EQ(hint->row, 25);
      EXPECT_EQ(Get("temp.fil"), text);
    }
}

TEST_F(ReportRun, EveryReportOfEveryExampleToADiskFile) {
  for (const ReportKind& k : {kListing, kDetailed, kCashFlow})
    for (const std::string& e : kExamples) {
      SCOPED_TRACE(std::string(k.name) + " " + e);
      ProgramState run(platform);
      // Disk File, Enter takes the default name: the file's own.
      Type(k.menuKeys + PickKeys(e + k.extension) + "d{Enter}");
      EXPECT_TRUE(RunsDry([&] { RunProgram(run); }));
      const std::string saved = "EXAMPLES/" + e + k.saved;
      const std::string text = k.saved == std::string(".DTS")   ? ListingText(e)
                               : k.saved == std::string(".RPT") ? DetailedText(e)
                                                                : CashFlowText(e);
      EXPECT_EQ(Get(saved), text);
      EXPECT_EQ(Get(saved).find('\f'), std::string::npos);  // no form feed on a disk
      // Every report says where it went and waits; the listing in words of its own.
      const std::string sentence = k.saved == std::string(".DTS")
                                       ? "Data file report saved as file "
                                       : "Report saved to file ";
      const auto said = FindText(Shown(), sentence + saved);
      ASSERT_TRUE(said.has_value()) << ScreenDump(Shown());
      EXPECT_EQ(said->row, 10);
      EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 12);
      Remove(saved);
    }
}

// A report file name too long to share the line stands whole below it.
TEST_F(ReportRun, ALongReportFileNameStandsWholeOnTheRowBelow) {
  const std::string longName(60, 'R');
  Type(kDetailed.menuKeys + PickKeys("RETAIL.LCC") + "d" + longName + "{Enter}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  const std::string saved = "EXAMPLES/" + longName + ".RPT";
  EXPECT_EQ(Get(saved), DetailedText("RETAIL"));
  EXPECT_EQ(FindText(Shown(), "Report saved to file")->row, 10) << ScreenDump(Shown());
  const auto whole = FindText(Shown(), saved);
  ASSERT_TRUE(whole.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(whole->row, 11);
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 12);
}

// A report written over a file of another case keeps that name, and the
// message names the file so.
TEST_F(ReportRun, TheSavedMessageNamesAFileWrittenOverAsItIsOnDisk) {
  Put("EXAMPLES/retail.rpt", "old");
  Type(kDetailed.menuKeys + PickKeys("RETAIL.LCC") + "dretail{Enter}y");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_EQ(Get("EXAMPLES/retail.rpt"), DetailedText("RETAIL"));
  const auto said = FindText(Shown(), "Report saved to file EXAMPLES/retail.rpt");
  ASSERT_TRUE(said.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(said->row, 10);
}

TEST_F(ReportRun, TheLoadedRecordBecomesTheProgramsAfterTheReport) {
  // The listing: the input data file's record.
  Type(kListing.menuKeys + PickKeys("HOUSE.dat") + "d{Enter}{Space}x");
  EXPECT_EQ(RunProgram(st).status, 0);
  EXPECT_EQ(st.project.AlternativeName, "House with heat pump");
  // The detailed report: the LCC output file's record and results.
  ProgramState again(platform);
  Type(kDetailed.menuKeys + PickKeys("RETAIL.LCC") + "d{Enter}{Space}x");
  EXPECT_EQ(RunProgram(again).status, 0);
  Project p;
  LccResults r;
  ASSERT_TRUE(
      LoadLccOutputText("RETAIL", "EXAMPLES\\", Get("EXAMPLES/RETAIL.LCC"), std::nullopt, p, r)
          .Loaded());
  EXPECT_TRUE(again.project == p);
  EXPECT_TRUE(again.results == r);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(ReportRun, ThePrinterGetsTheReportAndOneFormFeed) {
  // Printer, a key when it is ready, then back at the main menu: EXit.
  Type(kCashFlow.menuKeys + PickKeys("HOUSE.dat") + "p{Space}x");
  EXPECT_EQ(RunProgram(st).status, 0);
  ASSERT_EQ(plat.printer.Printed().size(), 1u);
  EXPECT_EQ(plat.printer.Printed()[0], CashFlowText("HOUSE") + "\f\r\n");
}

TEST_F(ReportRun, EscAtTheDeviceChoiceGoesBackToTheFileList) {
  for (const ReportKind& k : {kListing, kDetailed}) {
    SCOPED_TRACE(k.name);
    ProgramState run(platform);
    Type(k.menuKeys + PickKeys(std::string("HOUSE") + k.extension) + "{Esc}");
    EXPECT_TRUE(RunsDry([&] { RunProgram(run); }));
    EXPECT_TRUE(ScreenShows(Shown(), k.extension == std::string(".dat")
                                         ? "Select the Input Data File to be printed:"
                                         : "Select the LCC File for LCC Report:"))
        << ScreenDump(Shown());
    // Esc there returns to the main menu; nothing was written.
    ProgramState back(platform);
    Type(k.menuKeys + PickKeys(std::string("HOUSE") + k.extension) + "{Esc}{Esc}x");
    EXPECT_EQ(RunProgram(back).status, 0);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
  }
  // The cash flow report after Esc: back to the main menu, nothing written.
  ProgramState cash(platform);
  Type(kCashFlow.menuKeys + PickKeys("HOUSE.dat") + "{Esc}x");
  EXPECT_EQ(RunProgram(cash).status, 0);
  EXPECT_FALSE(Has("temp.fil"));
  for (const char* ext : {".DTS", ".RPT", ".CFR"})
    EXPECT_FALSE(Has(std::string("EXAMPLES/HOUSE") + ext));
}

TEST_F(ReportRun, RefusedFilesShowTheirMessageAndTheListAgain) {
  // An LCC output file older than its input data file.
  Put("EXAMPLES/STALE.dat", Get("EXAMPLES/HOUSE.dat"));
  std::string stale = Get("EXAMPLES/HOUSE.LCC");
  stale.replace(stale.find("\r\nHOUSE\r\n"), 9, "\r\nSTALE\r\n");
  const std::string computed = std::string(kComputed);
  stale.replace(stale.find(computed), computed.size(), "01-01-1990/00:00:00");
  Put("EXAMPLES/STALE.LCC", stale);
  ProgramState run(platform);
  Type(kDetailed.menuKeys + PickKeys("STALE.LCC"));
  EXPECT_TRUE(RunsDry([&] { RunProgram(run); }));
  EXPECT_EQ(
      FindText(Shown(), "Error! The LCC output file (EXAMPLES/STALE.LCC) is older than the input")
          ->row,
      10)
      << ScreenDump(Shown());
  EXPECT_EQ(FindText(Shown(), "Press any key to continue...")->row, 14);
  ProgramState again(platform);
  Type(kDetailed.menuKeys + PickKeys("STALE.LCC") + "{Space}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(again); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the LCC File for LCC Report:"));

  // A file that is not an input data file, for the listing.
  Put("EXAMPLES/JUNK.DAT", "not a project\r\n");
  ProgramState junk(platform);
  Type(kListing.menuKeys + PickKeys("JUNK.DAT"));
  EXPECT_TRUE(RunsDry([&] { RunProgram(junk); }));
  EXPECT_EQ(FindText(Shown(), "JUNK is not a valid project data file.")->row, 12);
  ProgramState list(platform);
  Type(kListing.menuKeys + PickKeys("JUNK.DAT") + "{Space}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(list); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the Input Data File to be printed:"));
}

TEST_F(ReportRun, AMalformedLabelFileChangesNothingAndSaysSo) {
  // HOUSE listed first: the record a failure must keep.
  Type(kListing.menuKeys + PickKeys("HOUSE.dat") + "d{Enter}{Space}");
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  ASSERT_EQ(st.project.AlternativeName, "House with heat pump");
  Put("PRNTDAT4.FLD", " 1 \r\nfirst,\"a label number that is not a number\"\r\n");
  Type(kListing.menuKeys + PickKeys("RETAIL.dat"));
  EXPECT_TRUE(RunsDry([&] { RunProgram(st); }));
  EXPECT_TRUE(ScreenShows(Shown(), "VEXO could not finish this operation:")) << ScreenDump(Shown());
  EXPECT_TRUE(ScreenShows(Shown(), "PRNTDAT4.FLD"));
  EXPECT_TRUE(ScreenShows(Shown(), "Back to the main menu; the project in memory is unchanged."));
  EXPECT_EQ(st.project.AlternativeName, "House with heat pump");
}

}  // namespace
}  // namespace vexo::testing
