// vexo report listing | detailed | cashflow and vexo compute --csv, run
// in-process on a temporary folder laid out like a user's (support files in
// the current folder, the examples below it) with a clock of the test's, so
// that the interactive program's "Disk File" choice can be run on the same
// folder at the same time: the command line's files are byte for byte
// those. The CSV is read back by the test's own reader and checked against
// the LCC output file's cells and the computation's totals; the refusals
// and usage errors give their lines and statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/screen_test_helpers.h"
#include "common/temp_folder.h"
#include "common/test_platform.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "reports/csv.h"
#include "reports/report_test_support.h"
#include "shell/file_list_keys.h"
#include "shell/program_state.h"
#include "shell/run_program.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using reports::ParseCsv;

constexpr DateTime kNow{2001, 3, 4, 10, 20, 30};
const fs::path kSource = VEXO_SOURCE_DIR;
const std::vector<std::string> kExamples = {"BARRACKS", "FEDLIGHT", "FEDROOF", "HANGAR",
                                            "HOUSE",    "RETAIL",   "WAREHSE"};

class ReportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(kSource / "support"))
      WriteHostFile(root_ / e.path().filename(), ReadHostFile(e.path()));
    for (const std::string& e : kExamples)
      WriteHostFile(root_ / "EXAMPLES" / (e + ".dat"),
                    ReadHostFile(kSource / "examples" / (e + ".dat")));
    WriteHostFile(root_ / "setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
  }

  /// The command line in-process, in the folder, at kNow.
  Ran Vexo(const std::vector<std::string>& args) {
    return RunInProcess(folder_.String(), args, kNow);
  }

  /// The interactive program on the same folder at kNow, typing `keys`
  /// after the title screen, then EXit.
  void Interactive(const std::string& keys) {
    TestPlatform plat;
    DiskFileSystem disk(folder_.String());
    Platform platform = plat.With(disk);
    plat.clock.Set(kNow);
    ProgramState st(platform);
    plat.console.Type("{Space}" + keys + "x");
    EXPECT_EQ(RunProgram(st).status, 0) << ScreenDump(plat.console.Shown());
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
  }

  std::string PickKeys(const std::string& file) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / "EXAMPLES"))
      names.push_back(e.path().filename().string());
    return FileListKeys(names, file);
  }

  std::string Read(const std::string& relative) const { return ReadHostFile(root_ / relative); }

  TempFolder folder_{"vexo-report"};
  const fs::path root_ = folder_.Path();
};

TEST_F(ReportCommands, TheSameBytesAsTheInteractiveDiskFile) {
  for (const std::string& e : kExamples) {
    SCOPED_TRACE(e);
    const std::string dat = "EXAMPLES/" + e + ".dat";
    ASSERT_EQ(Vexo({"compute", dat}).status, 0);
    const std::string lcc = "EXAMPLES/" + e + ".LCC";

    Interactive("ep" + PickKeys(e + ".dat") + "d{Enter}{Space}");
    Ran listing = Vexo({"report", "listing", dat, "-o", e + ".DTS"});
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(Read(e + ".DTS"), Read("EXAMPLES/" + e + ".DTS"));

    Interactive("id" + PickKeys(e + ".LCC") + "d{Enter}{Space}");
    Ran detailed = Vexo({"report", "detailed", lcc, "-o", e + ".RPT"});
    EXPECT_EQ(detailed.status, 0) << detailed.err;
    EXPECT_EQ(Read(e + ".RPT"), Read("EXAMPLES/" + e + ".RPT"));

    Interactive("ia" + PickKeys(e + ".dat") + "d{Enter}{Space}");
    Ran cashFlow = Vexo({"report", "cashflow", dat, "-o", e + ".CFR"});
    EXPECT_EQ(cashFlow.status, 0) << cashFlow.err;
    EXPECT_EQ(Read(e + ".CFR"), Read("EXAMPLES/" + e + ".CFR"));

    for (const char* report : {".DTS", ".RPT", ".CFR"})
      EXPECT_GT(Read(e + report).size(), 1000u) << report;
  }
  // Without -o: the same lines on standard output, with the host's line ends.
  Ran out = Vexo({"report", "cashflow", "EXAMPLES/HOUSE.dat"});
  EXPECT_EQ(out.status, 0);
  std::string expected = Read("HOUSE.CFR");
  expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
  EXPECT_EQ(out.out, expected);
}

// A cell of the CSV as a single: its text is the shortest one of the
// stored value, so reading it gives that value back exactly.
float CsvSingle(const std::string& text) {
  return std::strtof(text.c_str(), nullptr);
}

TEST_F(ReportCommands, TheSummaryAndTheDetailedReportShowTheSameTotal) {
  // The total LCC and its annual value, in the summary of a computation and
  // in the detailed report of the LCC output file saved from it. HANGAR's
  // total passes 10 million, where the file's seven digits round it.
  auto figures = [](const std::string& report, const std::string& caption) {
    const size_t at = report.rfind(caption);
    if (at == std::string::npos) return std::string("no " + caption);
    std::string line = report.substr(at + caption.size(), report.find('\n', at) - at - caption.size());
    std::string digits;
    for (char c : line)
      if (std::isdigit(static_cast<unsigned char>(c)) || c == ' ') digits += c;
    std::istringstream in(digits);
    std::string pv, annual;
    in >> pv >> annual;
    return pv + " " + annual;
  };
  for (const char* name : {"HANGAR", "FEDLIGHT", "WAREHSE", "BARRACKS"}) {
    SCOPED_TRACE(name);
    const std::string dat = std::string("EXAMPLES/") + name + ".dat";
    ASSERT_EQ(Vexo({"compute", dat}).status, 0);
    const Ran summary = Vexo({"summary", dat});
    const Ran detailed = Vexo({"report", "detailed", std::string("EXAMPLES/") + name + ".LCC"});
    ASSERT_EQ(summary.status, 0) << summary.err;
    ASSERT_EQ(detailed.status, 0) << detailed.err;
    EXPECT_EQ(figures(summary.out, "TOTAL LCC"), figures(detailed.out, "TOTAL LIFE-CYCLE COST"));
  }
}

TEST_F(ReportCommands, TheDetailedCsvHoldsTheLccOutputFilesCells) {
  for (const std::string& e : kExamples) {
    SCOPED_TRACE(e);
    ASSERT_EQ(Vexo({"compute", "EXAMPLES/" + e + ".dat"}).status, 0);
    Ran run = Vexo({"report", "detailed", "EXAMPLES/" + e + ".LCC", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    Project p;
    LccResults r;
    ASSERT_TRUE(
        LoadLccOutputText(e, "", Read("EXAMPLES/" + e + ".LCC"), std::nullopt, p, r).Loaded());
    const std::vector<std::vector<std::string>> rows = ParseCsv(run.out);
    ASSERT_GE(rows.size(), 18u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Category", "Component", "Component name",
                                                 "Present value", "Annual value"}));
    // The project-wide row of each category named by one cell.
    const std::pair<const char*, LccCell> cells[] = {
        {"Initial investment", lcc::InitialCost},
        {"Loan principal", lcc::LoanPrincipalPV},
        {"Loan interest", lcc::LoanInterestPV},
        {"Financing costs", lcc::FinancingCosts},
        {"Annually recurring OM&R", lcc::AnnualOMRPV},
        {"Non-annually recurring OM&R", lcc::NonAnnualOMRPV},
        {"Property taxes", lcc::PropertyTaxes},
        {"Energy", lcc::EnergyPV},
        {"Replacements", lcc::ReplacementPV},
        {"Remaining value of the initial investment", lcc::InitialRemainingValue},
        {"Remaining value of replacements", lcc::ReplacementRemainingValue},
        {"Total LCC without tax adjustments", lcc::TotalLccBeforeTax},
        {"Total LCC", lcc::TotalLcc},
    };
    for (const auto& [category, cell] : cells) {
      SCOPED_TRACE(category);
      auto row =
          std::find_if(rows.begin(), rows.end(), [&](const std::vector<std::string>& fields) {
            return fields.size() == 5 && fields[0] == category && fields[1].empty();
          });
      ASSERT_NE(row, rows.end());
      // To the cent (the money format has its own cases).
      EXPECT_EQ((*row)[3], CsvMoney(r.LccTable[cell]));
      EXPECT_EQ((*row)[4],
                CsvMoney(ToSingle(static_cast<double>(r.LccTable[cell]) * r.AnnualValueFactor)));
    }
    // With two or more components, their rows of a category add up to it.
    if (p.NumComponents >= 2) {
      double replacements = 0;
      for (const std::vector<std::string>& row : rows)
        if (row[0] == "Replacements" && !row[1].empty()) replacements += CsvSingle(row[3]);
      EXPECT_NEAR(replacements, r.LccTable[lcc::ReplacementPV],
                  1e-4 * (1 + r.LccTable[lcc::ReplacementPV]));
    }
  }
}

TEST_F(ReportCommands, TheCashFlowCsvAddsUpToTheComputationsTotals) {
  for (const std::string& e : kExamples) {
    SCOPED_TRACE(e);
    Ran run = Vexo({"report", "cashflow", "EXAMPLES/" + e + ".dat", "--csv", "-o", e + ".csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Read(e + ".csv");
    EXPECT_NE(text.find("\r\n"), std::string::npos);  // RFC 4180 rows in the file
    const std::vector<std::vector<std::string>> rows = ParseCsv(text);
    Project p;
    LccResults r;
    ASSERT_EQ(ReadInputDataText(e, Read("EXAMPLES/" + e + ".dat"), p), InputDataLoadStatus::Loaded);
    DiskFileSystem files(folder_.String());
    FileSystemRateFiles rates(files);
    ComputeLcc(p, rates, r);
    ASSERT_EQ(rows.size(), static_cast<size_t>(1 + p.PCYears + p.ServiceYears));
    auto column = [&](const std::string& name) {
      auto at = std::find(rows[0].begin(), rows[0].end(), name);
      EXPECT_NE(at, rows[0].end()) << name;
      const size_t c = static_cast<size_t>(at - rows[0].begin());
      double sum = 0;
      for (size_t i = 1; i < rows.size(); ++i) sum += std::stod(rows[i].at(c));
      return sum;
    };
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-5 * (std::fabs(b) + 1000); };
    EXPECT_PRED2(near, column("Initial cash"), r.TotalInitialCash);
    EXPECT_PRED2(near, column("Net capital"), r.TotalCapitalNet);
    EXPECT_PRED2(near, column("Operating total"), r.TotalOperating);
    EXPECT_PRED2(near, column("Financing costs"), r.TotalFinancingCost);
    EXPECT_PRED2(near, column("Total before tax"), r.TotalCashFlow);
    EXPECT_PRED2(near, column("Total after tax"), r.TotalAfterTax);
    // The planning/construction years first, then the service years.
    EXPECT_EQ(rows[1][0], p.PCYears > 0 ? "planning/construction" : "service");
    EXPECT_EQ(rows.back()[0], "service");
  }
}

TEST_F(ReportCommands, ComputeWritesTheCategoriesBesideTheLccOutputFiles) {
  fs::create_directory(root_ / "csv");
  Ran run = Vexo({"compute", "--csv", "csv", "EXAMPLES/HOUSE.dat", "EXAMPLES/RETAIL.dat"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* e : {"HOUSE", "RETAIL"}) {
    SCOPED_TRACE(e);
    Ran detailed = Vexo({"report", "detailed", std::string("EXAMPLES/") + e + ".LCC", "--csv", "-o",
                         std::string(e) + ".csv"});
    ASSERT_EQ(detailed.status, 0) << detailed.err;
    EXPECT_EQ(Read(std::string("csv/") + e + ".CSV"), Read(std::string(e) + ".csv"));
  }
  // A folder that does not exist: nothing is computed.
  run = Vexo({"compute", "--csv", "nowhere", "EXAMPLES/HOUSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vexo: nowhere: the output folder does not exist\n");
  // Two inputs of one base name would write the same CSV: the second is refused.
  WriteHostFile(root_ / "other/house.dat", Read("EXAMPLES/HOUSE.dat"));
  run = Vexo({"compute", "--csv", "csv", "EXAMPLES/HOUSE.dat", "other/house.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: other/house.dat: not written: csv/HOUSE.CSV already holds the results of "
            "EXAMPLES/HOUSE.dat\n");
}

TEST_F(ReportCommands, FilesThatCannotBeUsed) {
  ASSERT_EQ(Vexo({"compute", "EXAMPLES/HOUSE.dat"}).status, 0);
  // An LCC output file older than its input data file (saved again after).
  std::string dat = Read("EXAMPLES/HOUSE.dat");
  WriteHostFile(root_ / "EXAMPLES/STALE.dat",
                dat.replace(dat.find("01-23-1995/19:05:31"), 19, "12-31-2001/23:59:59"));
  std::string lcc = Read("EXAMPLES/HOUSE.LCC");
  WriteHostFile(root_ / "EXAMPLES/STALE.LCC",
                lcc.replace(lcc.find("\r\nHOUSE\r\n"), 9, "\r\nSTALE\r\n"));
  WriteHostFile(root_ / "EXAMPLES/OLD.LCC", "LCCCOMPS3\r\nOLD\r\n01-01-1995/00:00:00\r\n");
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"report", "detailed", "EXAMPLES/NONE.LCC"},
       "vexo: EXAMPLES/NONE.LCC: the file does not exist"},
      {{"report", "detailed", "EXAMPLES/HOUSE.dat"},
       "vexo: EXAMPLES/HOUSE.dat:1: not an LCC output file (its first line does not begin with "
       "\"LCCCOMPS\")"},
      {{"report", "detailed", "EXAMPLES/OLD.LCC"},
       "vexo: EXAMPLES/OLD.LCC:1: an LCC output file of an earlier version; compute "
       "EXAMPLES/OLD.DAT again"},
      {{"report", "detailed", "EXAMPLES/STALE.LCC"},
       "vexo: EXAMPLES/STALE.LCC: older than its input data file EXAMPLES/STALE.DAT; compute "
       "EXAMPLES/STALE.DAT again"},
      {{"report", "listing", "EXAMPLES/HOUSE.LCC"},
       "vexo: EXAMPLES/HOUSE.LCC:1: not an input data file (its first line does not begin with "
       "\"LCCDATA\")"},
      {{"report", "cashflow", "none.dat"}, "vexo: none.dat: the file does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.line) + "\n");
  }
}

TEST_F(ReportCommands, AMissingSupportFileNamesEveryPlaceLookedIn) {
  // Without the label file beside it (and none in the test program's
  // folder): the problem names the file and the places of the search.
  fs::remove(root_ / "PRNTDAT4.FLD");
  Ran run = Vexo({"report", "listing", "EXAMPLES/HOUSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err.rfind("vexo: EXAMPLES/HOUSE.dat: PRNTDAT4.FLD: the support file is in none of the "
                    "places looked in: the current folder, the user's data folder (" +
                        (root_ / "user-data/vexo").string() + "), the program's folder (",
                    0),
      0u)
      << run.err;
}

TEST_F(ReportCommands, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      // The report kind is what is unknown, and is named.
      {{"report"}, "vexo: report: which one? (listing, detailed, cashflow)"},
      {{"report", "summary", "a.dat"},
       "vexo: report: unknown kind 'summary' (listing, detailed, cashflow)"},
      {{"report", "listing"}, "vexo: report listing: no input data file given"},
      {{"report", "detailed", "a.LCC", "b.LCC"},
       "vexo: report detailed: one LCC output file only, 2 given"},
      {{"report", "listing", "a.dat", "--csv"}, "vexo: report listing: unknown option '--csv'"},
      {{"report", "cashflow", "a.dat", "--csv", "--csv"},
       "vexo: report cashflow: --csv given more than once"},
      {{"compute", "--csv", "a.dat"}, "vexo: compute: no input data file given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "\nTry 'vexo --help' for more information.\n");
  }
}

}  // namespace
}  // namespace vexo::testing
