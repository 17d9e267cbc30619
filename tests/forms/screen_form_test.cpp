// The form interpreter over the shipped screen files on the headless
// console: the layout rules (visibility classes, table columns in one band
// or two, generated phasing rows), the editing loop with the checks of
// every kind and their messages, table rows and columns inserted and
// deleted with the data kept off the screen, start over, and corrupted
// files. Expected positions come from the screen files' lines and the
// layout rules, worked out beside each case.
#include "forms/screen_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/numbers.h"
#include "base/run_error.h"
#include "common/codes.h"
#include "common/host_helpers.h"
#include "common/memory_file_system.h"
#include "common/screen_test_helpers.h"
#include "forms/field_help.h"
#include "forms/screen_catalog.h"
#include "forms/screen_fields.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

class ScreenForm : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      if (e.path().extension() == ".SCR")
        files.AddFile(e.path().filename().string(), ReadHostFile(e.path()));
    titles = ReadTitlesFile("TITLES.FIL", ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/TITLES.FIL"));
    scr.roles = kColorSet;
    SetType(3);
    p.BaseDate = 1995.5f;
    p.StudyPeriodYears = 25;
    DerivePeriods(p);
  }

  void SetType(int code) {
    p.AnalysisType = TypeOfCode(code);
    p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
    p.DollarBasis = HasTaxes(p.AnalysisType) ? DollarBasis::Current : DollarBasis::Constant;
    ClearProject(p);
  }

  ScreenRequest Request(const char* file, int screen, ScreenKind kind) {
    ScreenRequest r;
    r.fileName = file;
    r.screenNumber = screen;
    r.kind = kind;
    r.dataFileName = "ALT1";
    return r;
  }

  /// Runs the screen with `keys`; the values are the caller's 1..n.
  ScreenOutcome Run(const ScreenRequest& req, std::vector<std::string>& values, const std::string& keys) {
    rig.Type(keys);
    return RunScreenForm(ctx, req, values);
  }
  /// Runs it until the keys run dry: the screen the user sees then.
  ::testing::AssertionResult Waits(const ScreenRequest& req, std::vector<std::string>& values,
                                   const std::string& keys) {
    rig.Type(keys);
    return RunsDry([&] { RunScreenForm(ctx, req, values); });
  }
  const DisplayMemory& Shown() const { return rig.console.Shown(); }

  ScreenRig rig;
  Screen scr{rig.mem, rig.console};
  MemoryFileSystem files;
  Project p;
  EditorState editor;
  TitleLists titles;
  ScreenContext ctx{scr, files, p, editor, titles};
};

std::vector<std::string> Values(int n, std::initializer_list<std::pair<int, std::string>> set = {}) {
  std::vector<std::string> v(static_cast<size_t>(n) + 1);
  for (const auto& [k, text] : set) v[static_cast<size_t>(k)] = text;
  return v;
}

// ---------------------------------------------------------------------------
// Layout

TEST_F(ScreenForm, TheGeneralDataScreenAsDrawn) {
  // GENPROJ.SCR screen 1: frame 5,3 - 14,78; labels from column 5; the
  // fields at column 58 (31 for the name). A constant-dollar analysis gets
  // the discount rate's suffix; the header names the file and the type.
  std::vector<std::string> v = Values(6, {{1, "Office"}, {2, "7/1995"}, {3, "7/1995"}, {4, "25/0"}, {5, " 3.00"}});
  EXPECT_TRUE(Waits(Request("genproj.scr", 1, ScreenKind::GeneralData), v, ""));
  const DisplayMemory& s = Shown();
  EXPECT_TRUE(TextAtIs(s, 1, 5, "file: ALT1.DAT"));
  EXPECT_TRUE(ScreenShows(s, titles.AnalysisTypeNames(3)));
  EXPECT_EQ(s.Char(0, 5, 3), 0xDA);   // the frame, single line
  EXPECT_EQ(s.Char(0, 14, 78), 0xD9);
  EXPECT_TRUE(TextAtIs(s, 11, 5, "Discount Rate (real, excluding inflation)"));
  EXPECT_TRUE(TextAtIs(s, 8, 58, "7/1995"));
  EXPECT_EQ(s.Attr(0, 8, 58), MakeAttr(kColorSet.NormalFg, kColorSet.HighlightBg));
  // Footers below the frame (row 14): rows 15 and 16; row 25 reversed.
  EXPECT_EQ(FindText(s, "Use Tab and Shift-Tab to move forward and backward.")->row, 15);
  EXPECT_EQ(FindText(s, "Press <PgDn> when finished, <PgUp> for previous screen.")->row, 16);
  EXPECT_TRUE(TextAtIs(s, 25, 1, " <F9>=Start Over "));
  EXPECT_EQ(s.Attr(0, 25, 2), MakeAttr(kColorSet.NormalBg, kColorSet.NormalFg));
  EXPECT_FALSE(ScreenShows(s, "<F10>"));  // creating a new file
}

TEST_F(ScreenForm, EightReplacementColumnsInTwoBands) {
  // GENREP.SCR: m = 8, D = 6, x = 11; column 1's fields at rows 7-10 (the
  // assessed share is class 2, the method class 3: hidden in type 3).
  // Columns 2-4 step 11 columns right; column 5 starts a band at row
  // 7 + 6 + q for its q-th field, under column 1; 6-8 step from 5. Each
  // "c" shows as years/months right-aligned in its field of five: "  c/0".
  std::vector<std::string> v = Values(48);
  for (int c = 1; c <= 8; ++c) v[static_cast<size_t>((c - 1) * 6 + 1)] = std::to_string(c);
  EXPECT_TRUE(Waits(Request("GENREP.SCR", 1, ScreenKind::Replacements), v, ""));
  const DisplayMemory& s = Shown();
  struct Where {
    int column, row, col;
  };
  const Where cases[] = {{1, 7, 40}, {2, 7, 51}, {3, 7, 62}, {4, 7, 73},
                         {5, 14, 40}, {6, 14, 51}, {7, 14, 62}, {8, 14, 73}};
  for (const Where& w : cases) {
    SCOPED_TRACE(w.column);
    EXPECT_TRUE(TextAtIs(s, w.row, w.col, "  " + std::to_string(w.column) + "/0"));
  }
  EXPECT_EQ(FindText(s, "Press <F1> to delete column, <F2> to insert column.  Press <PgDn> when finished.")->row,
            22);  // the frame ends on row 20
}

TEST_F(ScreenForm, TaxAnalysesOfferOnlyTheirFourReplacementColumns) {
  // TAXREP.SCR screen 2 has eight columns; type 1 holds four replacements.
  SetType(1);
  std::vector<std::string> v = Values(48);
  for (int c = 1; c <= 8; ++c) v[static_cast<size_t>((c - 1) * 6 + 1)] = std::to_string(c);
  EXPECT_EQ(Run(Request("TAXREP.SCR", 2, ScreenKind::Replacements), v, "{PgDn}"),
            ScreenOutcome::Finished);
  EXPECT_EQ(v[19], "    4");  // column 4 kept (right-aligned in its five columns)
  EXPECT_EQ(v[25], "");   // columns 5-8 are not there to keep
  EXPECT_EQ(v[43], "");
  // Nor are their headings and row labels in the second band.
  EXPECT_TRUE(Waits(Request("TAXREP.SCR", 2, ScreenKind::Replacements), v, ""));
  EXPECT_TRUE(ScreenShows(Shown(), "Repl. #4"));
  EXPECT_FALSE(ScreenShows(Shown(), "Repl. #5"));
  EXPECT_EQ(FindText(Shown(), "Years after Service Date:")->row, 7);
  EXPECT_FALSE(TextAtIs(Shown(), 14, 4, "Years after Service Date:"));
}

TEST_F(ScreenForm, AHiddenFieldComesBackEmpty) {
  // TAXPROJ.SCR screen 2, type 2: the depreciation method is class 3
  // (type 1 only); the tax credit rate is class 2 and stays.
  SetType(2);
  std::vector<std::string> v = Values(8, {{1, "1000"}, {2, "20"}, {6, " 5.0"}, {8, "1"}});
  EXPECT_EQ(Run(Request("TAXPROJ.SCR", 2, ScreenKind::CapitalCost), v, "{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[8], "");
  EXPECT_EQ(v[6], " 5.0");
}

TEST_F(ScreenForm, CostPhasingForTwoAndAHalfYears) {
  // 2.5 years: PCYears 3, so four rows (years 1-3 and the service date); the
  // frame 5,22 grows to 5 + 4 + 4 = 13; the field at row 8, column 46.
  p.PCPeriodYears = 2.5f;
  DerivePeriods(p);
  std::vector<std::string> v = Values(4, {{1, " 20.00"}, {2, " 30.00"}, {3, " 30.00"}, {4, " 20.00"}});
  EXPECT_TRUE(Waits(Request("GENPROJ.SCR", 3, ScreenKind::CostPhasing), v, ""));
  const DisplayMemory& s = Shown();
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(TextAtIs(s, 7 + row, 35, std::to_string(row)));
  EXPECT_TRUE(TextAtIs(s, 11, 27, "At Service Date:"));
  EXPECT_TRUE(TextAtIs(s, 11, 46, " 20.00"));
  EXPECT_EQ(s.Char(0, 13, 22), 0xC0);  // the grown frame's corner
  EXPECT_TRUE(ScreenShows(s, " Planning/Construction Year 3 is a part year (.5 year). "));
  EXPECT_EQ(FindText(s, "Note: Unallocated costs before service date will be added at service date.")->row, 22);
}

TEST_F(ScreenForm, ASecondScreenAfterATableScreen) {
  // ENERGY.SCR screen 1 is a table (its layout line has five items);
  // screen 2 is found after it: twelve months.
  std::vector<std::string> v = Values(12, {{1, "1000"}});
  EXPECT_TRUE(Waits(Request("ENERGY.SCR", 2, ScreenKind::TaxData), v, ""));
  EXPECT_TRUE(ScreenShows(Shown(), "Monthly Electricity Consumption for Block Rates"));
  EXPECT_TRUE(ScreenShows(Shown(), "January"));
}

TEST_F(ScreenForm, TheEnergyScreenWithThreeUses) {
  // ENERGY.SCR screen 1: four columns of six, step 11 from column 36/39/44.
  std::vector<std::string> v = Values(24);
  const char* uses[3][6] = {{"1", "1", "150000", " 0.080", "1200", "2"},
                            {"4", "3", "8000", " 0.600", "", "1"},
                            {"2", "2", "500", " 1.100", "", "3"}};
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 6; ++k) v[static_cast<size_t>(c * 6 + k + 1)] = uses[c][k];
  EXPECT_TRUE(Waits(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, ""));
  const DisplayMemory& s = Shown();
  EXPECT_TRUE(TextAtIs(s, 8, 44, "1"));
  EXPECT_TRUE(TextAtIs(s, 8, 55, "4"));
  EXPECT_TRUE(TextAtIs(s, 8, 66, "2"));
  EXPECT_TRUE(TextAtIs(s, 11, 50, " 0.600"));  // price at 39, step 11
  EXPECT_TRUE(TextAtIs(s, 20, 1, "  *Energy type Code:  1=Elec;"));
  EXPECT_TRUE(TextAtIs(s, 24, 2, "Set electricity price and annual consumption to 0 for block rate calculations."));
  EXPECT_FALSE(ScreenShows(s, "DOE's energy price escalation rates must be used"));
  SetType(4);
  EXPECT_TRUE(Waits(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, ""));
  EXPECT_EQ(FindText(Shown(), " Note: DOE's energy price escalation rates must be used with ")->row, 3);
}

TEST_F(ScreenForm, ScheduleHeadings) {
  // Kind 7 names the use in the highlight colour; a 25-year study: up to
  // 25 pairs, at least 25 years.
  ScreenRequest req = Request("ENESC.SCR", 1, ScreenKind::UserEscalation);
  req.titleSuffix = "Electricity";
  std::vector<std::string> v = Values(100);
  EXPECT_TRUE(Waits(req, v, ""));
  const std::string head = "User's Projected Energy Price Escalation Rates for Electricity";
  auto at = FindText(Shown(), head);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->row, 3);
  EXPECT_EQ(Shown().Attr(0, 3, at->col), MakeAttr(kColorSet.NormalFg, kColorSet.NormalBg));
  EXPECT_EQ(Shown().Attr(0, 3, at->col + static_cast<int>(head.size()) - 1),
            MakeAttr(kColorSet.HighlightFg, kColorSet.NormalBg));
  EXPECT_TRUE(ScreenShows(Shown(), "Starting with first year of study period (1995.5)"));
  EXPECT_TRUE(ScreenShows(Shown(), "(Rates should exclude general inflation.)"));
  EXPECT_TRUE(ScreenShows(Shown(), "(Enter up to 25 pairs; total years must add to at least 25)"));
  EXPECT_TRUE(TextAtIs(Shown(), 9, 5, "Yrs   Rate     Yrs   Rate"));

  // Kind 9: 25 years with 2.5 of planning/construction need 23 service years.
  p.PCPeriodYears = 2.5f;
  DerivePeriods(p);
  req.kind = ScreenKind::UsageIndexes;
  EXPECT_TRUE(Waits(req, v, ""));
  EXPECT_TRUE(ScreenShows(Shown(), "(Enter up to 23 pairs; total years must add to at least 23)"));
  EXPECT_TRUE(ScreenShows(Shown(), "Starting with first year of service period (1998)"));
}

TEST_F(ScreenForm, EachKindsNotes) {
  // The kinds' fixed texts, where they go and for which analysis types.
  struct Case {
    int type;
    const char* file;
    int screen;
    ScreenKind kind;
    int values;
    const char* text;  // expected at (row, col); col 0: centred on the row
    int row, col;
    bool shown;
  };
  const Case cases[] = {
      {3, "GENPROJ.SCR", 2, ScreenKind::CapitalCost, 8,
       "*Price escalation rates should exclude general inflation.", 19, 5, true},
      {1, "TAXPROJ.SCR", 2, ScreenKind::CapitalCost, 8,
       "*Price escalation rates should include general inflation.", 19, 5, true},
      {4, "GENPROJ.SCR", 2, ScreenKind::CapitalCost, 8, "*Price escalation rates", 19, 5, false},
      {5, "GENARC.SCR", 1, ScreenKind::AnnualOMR, 2,
       "*Annual rate of increase should exclude general inflation.", 19, 5, true},
      {6, "MILARC.SCR", 1, ScreenKind::AnnualOMR, 2, "*Annual rate of increase", 19, 5, false},
      {2, "MORT.SCR", 1, ScreenKind::Financing, 5, "**Interest rates should include general inflation.", 23,
       5, true},
      {3, "GENARC.SCR", 2, ScreenKind::NonAnnualOMR, 100,
       "Entries in years beyond the end of study period will be saved but not used.", 24, 0, true},
      {7, "MILPROJ.SCR", 1, ScreenKind::GeneralData, 6,
       " base date must be set to the current year and month. ", 18, 0, true},
      {5, "GENPROJ.SCR", 1, ScreenKind::GeneralData, 6, "base date must be set", 18, 0, false},
      {1, "TAXREP.SCR", 1, ScreenKind::InitialDepreciation, 4, "Depreciation Data for Initial Investment", 6, 0,
       true},
      {1, "TAXREP.SCR", 1, ScreenKind::ReplacementDepreciation, 4,
       "Depreciation Data for Replacement #3", 6, 0, true},
      {3, "ENESC.SCR", 1, ScreenKind::ModifiedDoeEscalation, 100,
       "User Modifies DOE's Energy Price Escalation Rates for Oil", 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetType(c.type);
    p.PCPeriodYears = HasTaxes(p.AnalysisType) ? 2 : 0;
    DerivePeriods(p);
    ScreenRequest req = Request(c.file, c.screen, c.kind);
    req.replacement = 3;
    req.titleSuffix = "Oil";
    std::vector<std::string> v = Values(c.values);
    EXPECT_TRUE(Waits(req, v, ""));
    auto at = FindText(Shown(), c.text);
    if (!c.shown) {
      EXPECT_FALSE(at.has_value()) << ScreenDump(Shown());
      continue;
    }
    ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
    EXPECT_EQ(at->row, c.row);
    const int col = c.col ? c.col : Cint((80 - static_cast<double>(std::string(c.text).size())) / 2.0);
    EXPECT_EQ(at->col, col);
  }
}

TEST_F(ScreenForm, NonAnnualCostPairsAreCompacted) {
  // Kind 4 (GENARC.SCR screen 2, 50 pairs): an empty pair between two is
  // taken out; a zero duration is refused.
  std::vector<std::string> v = Values(100, {{1, "5"}, {2, "300"}, {5, "10/6"}, {6, "900"}});
  EXPECT_EQ(Run(Request("GENARC.SCR", 2, ScreenKind::NonAnnualOMR), v, "{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[3], "10/6");
  EXPECT_EQ(v[4], "900");
  EXPECT_EQ(v[5], "");
  v = Values(100, {{1, "0/0"}, {2, "300"}});
  EXPECT_TRUE(Waits(Request("GENARC.SCR", 2, ScreenKind::NonAnnualOMR), v, "{PgDn}"));
  EXPECT_TRUE(ScreenShows(Shown(), " Years/Months cannot be set to 0/0. "));
}

// ---------------------------------------------------------------------------
// Checks

TEST_F(ScreenForm, GeneralDataChecks) {
  // Each refused case names its message (row 23) and the field the cursor
  // goes to; the dates are stored as they were read. The fields: 2 base
  // date (row 8), 3 service date (row 9), 4 study period (row 10).
  struct Case {
    int type;
    const char* base;
    const char* service;
    const char* study;
    const char* message;  // nullptr: accepted
    int cursorRow;
  };
  const Case cases[] = {
      {3, "7/1995", "1/1995", "25", "Service Date cannot begin before Date of Study.", 9},
      {3, "0/1995", "1/1995", "25", nullptr, 0},  // month 0 reads as January
      {3, "1995", "1/1996", "25", "Month and year must be separated by '/'", 8},
      {3, "13/1995", "1/1996", "25", "The month must be from 1 to 12.", 8},
      // What a date field may hold but no date is, never stored as another.
      {3, "1/2/1995", "1/1996", "25", "The year must be from 1950 to 2099: month/year, as in 6/2027.", 8},
      {3, "6.5/1995", "1/1996", "25", "The month must be from 1 to 12.", 8},
      {3, "6/95", "1/1996", "25", "The year must be from 1950 to 2099: month/year, as in 6/2027.", 8},
      {3, "1/1995", "6/", "25", "The year must be from 1950 to 2099: month/year, as in 6/2027.", 9},
      {3, "/1995", "1/1996", "25", nullptr, 0},  // no month reads as January
      {4, "1/1995", "1/1997", "28", "Study period must not extend more than 25 years beyond Service Date.", 10},
      {5, "1/1995", "1/1997", "28", nullptr, 0},
      {3, "1/1995", "1/2005", "30", "Service Date must begin within 9 years of Date of Study.", 9},
      {3, "1/1995", "1/2004", "30", nullptr, 0},
      {3, "1/1995", "1/1997", "2/6", "Study period must extend at least one year beyond Service Date.", 10},
      {1, "1995", "1997", "99", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.service + " " + c.study + " type " + std::to_string(c.type));
    SetType(c.type);
    std::vector<std::string> v = Values(6, {{1, "Alt"}, {2, c.base}, {3, c.service}, {4, c.study}, {5, "3"}});
    ScreenRequest req = Request(c.type <= 2 ? "TAXPROJ.SCR" : "GENPROJ.SCR", 1, ScreenKind::GeneralData);
    if (c.message) {
      EXPECT_TRUE(Waits(req, v, "{PgDn}"));
      auto at = FindText(Shown(), c.message);
      ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
      EXPECT_EQ(at->row, 23);
      EXPECT_EQ(Shown().CursorRow(), c.cursorRow);
      // PgUp does not leave a refused screen either.
      rig.console.Type("{PgUp}");
      EXPECT_TRUE(RunsDry([&] { RunScreenForm(ctx, req, v); }));
      EXPECT_TRUE(ScreenShows(Shown(), c.message));
    } else {
      EXPECT_EQ(Run(req, v, "{PgDn}"), ScreenOutcome::Finished) << ScreenDump(Shown());
    }
  }
  // The accepted type 1 case stored its whole-year dates and periods.
  EXPECT_EQ(p.BaseDate, 1995);
  EXPECT_EQ(p.PCPeriodYears, 2);
  EXPECT_EQ(p.StudyPeriodYears, 99);
}

TEST_F(ScreenForm, ANewMessageReplacesTheOld) {
  // The service date before the base date is refused on row 23, the cursor
  // on the service date (row 9); a study period below 2 then is refused by
  // its field on row 24, and the first message is gone.
  std::vector<std::string> v = Values(6, {{1, "Alt"}, {2, "7/1995"}, {3, "1/1995"}, {4, "25"}, {5, "3"}});
  const ScreenRequest req = Request("GENPROJ.SCR", 1, ScreenKind::GeneralData);
  EXPECT_TRUE(Waits(req, v, "{PgDn}"));
  ASSERT_TRUE(ScreenShows(Shown(), "Service Date cannot begin before Date of Study."));
  EXPECT_EQ(Shown().CursorRow(), 9);
  rig.console.Type("{PgDn}{Tab}1{Tab}");
  EXPECT_TRUE(RunsDry([&] { RunScreenForm(ctx, req, v); }));
  EXPECT_FALSE(ScreenShows(Shown(), "Service Date cannot begin before Date of Study.")) << ScreenDump(Shown());
  EXPECT_TRUE(TextAtIs(Shown(), 24, 10, "minimum response: 2       Maximum response: 99"));
  EXPECT_EQ(Shown().CursorRow(), 10) << "on the study period, the field at fault";
}

TEST_F(ScreenForm, DatesAndDurationsTakeNoLetters) {
  // Letters typed into the base date and the study period beep and change
  // nothing: "T7/x1996" is 7/1996, "2x0/6" is 20/6 (2 beeps each).
  std::vector<std::string> v = Values(6, {{1, "Alt"}, {2, "1/1995"}, {3, "1/1997"}, {4, "25"}, {5, "3"}});
  EXPECT_EQ(Run(Request("GENPROJ.SCR", 1, ScreenKind::GeneralData), v,
                "{Tab}T7/x1996{Tab}{Tab}2x0/y6{PgDn}"),
            ScreenOutcome::Finished)
      << ScreenDump(Shown());
  EXPECT_EQ(v[2], "7/1996");
  EXPECT_EQ(v[4], "20/6");
  EXPECT_EQ(rig.console.Beeps(), 4);
  EXPECT_EQ(p.BaseDate, ToSingle(1996 + 6 / 12.0));  // July: month 7 is 6/12 into the year
  EXPECT_EQ(p.StudyPeriodYears, 20.5f);
}

TEST_F(ScreenForm, CostPhasingAddsToOneHundred) {
  p.PCPeriodYears = 3;
  DerivePeriods(p);
  // 40 + 40 + 10 leaves 10 for the service date: set, said, kept on the
  // next PgDn.
  std::vector<std::string> v = Values(4, {{1, "40"}, {2, "40"}, {3, "10"}, {4, "0"}});
  EXPECT_TRUE(Waits(Request("GENPROJ.SCR", 3, ScreenKind::CostPhasing), v, "{PgDn}"));
  EXPECT_EQ(FindText(Shown(), "Cost phasing at service date has been adjusted to make total = 100")->row, 24);
  EXPECT_TRUE(TextAtIs(Shown(), 11, 46, " 10.00"));
  v = Values(4, {{1, "40"}, {2, "40"}, {3, "10"}, {4, "0"}});
  EXPECT_EQ(Run(Request("GENPROJ.SCR", 3, ScreenKind::CostPhasing), v, "{PgDn}{PgDn}"),
            ScreenOutcome::Finished);
  EXPECT_EQ(v[4], " 10.00");
  // 60 + 60 is refused, the cursor on the first row.
  v = Values(4, {{1, "60"}, {2, "60"}});
  EXPECT_TRUE(Waits(Request("GENPROJ.SCR", 3, ScreenKind::CostPhasing), v, "{PgDn}"));
  EXPECT_EQ(FindText(Shown(), "Cost phasing exceeds 100%")->row, 24);
  EXPECT_EQ(Shown().CursorRow(), 8);
}

TEST_F(ScreenForm, EnergyUseChecksAndTheBlockRateMode) {
  struct Case {
    const char* why;
    std::vector<std::vector<const char*>> uses;  // type, units, consumption, price, demand, escalation
    const char* message;
    BlockRateMode mode;
  };
  const Case cases[] = {
      {"electricity twice", {{"1", "1", "100", "0.08", "", "1"}, {"1", "1", "100", "0.08", "", "1"}},
       "Sorry.  Electricity as energy type can only be declared once.", BlockRateMode::None},
      {"a price of 0 with consumption", {{"4", "3", "100", "0", "", "1"}},
       "Sorry.  Price cannot be set to 0 when annual consumption is non-zero.", BlockRateMode::None},
      {"gas in therms, then in MBtu", {{"4", "3", "100", "0.6", "", "1"}, {"4", "4", "10", "6", "", "1"}},
       "Sorry.  Unit type must be the same for all energy use of same type.", BlockRateMode::None},
      {"electricity priced by block rates", {{"1", "1", "0", "0", "0", "1"}}, nullptr,
       BlockRateMode::BlockAndDemandRates},
      {"block rates with an entered demand charge", {{"1", "1", "0", "0", "900", "1"}}, nullptr,
       BlockRateMode::BlockRates},
      {"electricity at a price", {{"1", "1", "1000", "0.08", "", "1"}}, nullptr, BlockRateMode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> v = Values(24);
    for (size_t u = 0; u < c.uses.size(); ++u)
      for (size_t k = 0; k < 6; ++k) v[u * 6 + k + 1] = c.uses[u][k];
    editor.blockRateMode = BlockRateMode::None;
    if (c.message) {
      EXPECT_TRUE(Waits(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, "{PgDn}"));
      EXPECT_EQ(FindText(Shown(), c.message)->row, 24) << ScreenDump(Shown());
    } else {
      EXPECT_EQ(Run(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, "{PgDn}"), ScreenOutcome::Finished);
      EXPECT_EQ(editor.blockRateMode, c.mode);
    }
  }
  // Without electricity no rate file is left to price a later computation.
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "SEASONAL.DMD";
  editor.blockRateMode = BlockRateMode::BlockAndDemandRates;
  std::vector<std::string> v = Values(24, {{1, "4"}, {2, "3"}, {3, "10"}, {4, "0.6"}, {6, "1"}});
  EXPECT_EQ(Run(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, "{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(editor.blockRateMode, BlockRateMode::None);
  EXPECT_EQ(p.BlockRateFile, "");
  EXPECT_EQ(p.DemandRateFile, "");
}

TEST_F(ScreenForm, LoanSharesAtMostOneHundred) {
  std::vector<std::string> v = Values(12, {{1, "60"}, {2, "1"}, {3, "8"}, {4, "12"}, {6, "30"},
                                           {7, "50"}, {8, "1"}, {9, "8"}, {10, "12"}, {12, "30"}});
  EXPECT_TRUE(Waits(Request("MORT.SCR", 2, ScreenKind::Financing), v, "{PgDn}"));
  EXPECT_EQ(FindText(Shown(), " Sum of loan percentages cannot exceed 100% ")->row, 24);
  v[7] = "40";
  EXPECT_EQ(Run(Request("MORT.SCR", 2, ScreenKind::Financing), v, "{PgDn}"), ScreenOutcome::Finished);
}

TEST_F(ScreenForm, PairsAreCheckedCompactedAndTotalled) {
  // Kind 7 over a 25-year study: pairs (10, 2), (), (0/0 refused), ...
  ScreenRequest req = Request("ENESC.SCR", 1, ScreenKind::UserEscalation);
  std::vector<std::string> v = Values(100, {{1, "10"}, {2, "2.00"}, {5, "0/0"}, {6, "1.00"}});
  EXPECT_TRUE(Waits(req, v, "{PgDn}"));
  EXPECT_EQ(FindText(Shown(), " Years/Months cannot be set to 0/0. ")->row, 24);
  EXPECT_EQ(Shown().CursorRow(), 13);  // pair 3's duration, row 11 + 2

  // A gap is taken out; 10 + 5 = 15 years are too few for 25.
  v = Values(100, {{1, "10"}, {2, "2.00"}, {5, "5"}, {6, "1.00"}});
  EXPECT_TRUE(Waits(req, v, "{PgDn}"));
  EXPECT_TRUE(ScreenShows(Shown(), " Total number of years is less than 25.  Add more years. "));
  EXPECT_TRUE(ScreenShows(Shown(), " Then press <PgDn>. "));
  // The last pair counts towards the total: 10 + 5 + ... + 10 in pair 50.
  v = Values(100, {{1, "10"}, {2, "2.00"}, {5, "5"}, {6, "1.00"}, {99, "10"}, {100, "3.00"}});
  EXPECT_EQ(Run(req, v, "{PgDn}"), ScreenOutcome::Finished);
  const std::vector<std::string> compacted = {"", "10", "2.00", "5", "1.00", "10", "3.00"};
  for (size_t k = 1; k < compacted.size(); ++k) EXPECT_EQ(v[k], compacted[k]) << k;
  EXPECT_EQ(v[99], "");
}

TEST_F(ScreenForm, AFieldCheckHoldsWhicheverKeyLeaves) {
  // A caller's value outside its field's range (an index of 1200 % on the
  // usage-index screen, 0..999) is refused on PgUp and F10 as on PgDn; Esc
  // hands back nothing but the caller's own values.
  editor.editingExisting = true;
  ScreenRequest req = Request("ENESC.SCR", 1, ScreenKind::UsageIndexes);
  for (const char* key : {"{PgDn}", "{PgUp}", "{F10}"}) {
    SCOPED_TRACE(key);
    std::vector<std::string> v = Values(100, {{1, "25"}, {2, "1200.00"}});
    EXPECT_TRUE(Waits(req, v, key));
    EXPECT_TRUE(ScreenShows(Shown(), "minimum response: 0       Maximum response: 999")) << ScreenDump(Shown());
  }
  std::vector<std::string> v = Values(100, {{1, "25"}, {2, "100.00"}});
  EXPECT_EQ(Run(req, v, "{F10}"), ScreenOutcome::SkipToEnd);
  v = Values(100, {{1, "25"}, {2, "100.00"}});
  EXPECT_EQ(Run(req, v, "{PgUp}"), ScreenOutcome::BackedUp);
  v = Values(100, {{1, "25"}, {2, "1200.00"}});
  EXPECT_EQ(Run(req, v, "{Tab}7{Esc}"), ScreenOutcome::BackedUp);
  EXPECT_EQ(v[2], "1200.00") << "the 7 typed is not kept";
}

TEST_F(ScreenForm, ReplacementDurationsAndEmptyColumns) {
  ScreenRequest req = Request("GENREP.SCR", 1, ScreenKind::Replacements);
  std::vector<std::string> v = Values(48, {{1, "0"}, {2, "500"}, {3, "10"}});
  EXPECT_TRUE(Waits(req, v, "{PgDn}"));  // the 0 shows as 0/0 in type 3
  EXPECT_EQ(FindText(Shown(), " Years/Months cannot be set to 0/0. ")->row, 24);
  // An empty column before a filled one.
  v = Values(48, {{7, "5"}, {8, "500"}, {9, "10"}});
  EXPECT_TRUE(Waits(req, v, "{PgDn}"));
  EXPECT_EQ(FindText(Shown(), "Please delete or complete this column.")->row, 18);
}

// ---------------------------------------------------------------------------
// Table editing

TEST_F(ScreenForm, F1AndF2OnPairRows) {
  // The cursor on pair 2 (Enter twice from pair 1's duration): F1 deletes
  // it, the later pairs moving up; F2 inserts an empty pair there, which
  // the user fills before leaving (an empty one would be compacted away).
  ScreenRequest req = Request("ENESC.SCR", 1, ScreenKind::UserEscalation);
  std::vector<std::string> v = Values(100, {{1, "5"}, {2, "1.00"}, {3, "10"}, {4, "2.00"}, {5, "20"}, {6, "3.00"}});
  EXPECT_EQ(Run(req, v, "{Enter}{Enter}{F1}{PgDn}"), ScreenOutcome::Finished) << ScreenDump(Shown());
  EXPECT_EQ(v[3], "20");
  EXPECT_EQ(v[4], "3.00");
  EXPECT_EQ(v[5], "");
  v = Values(100, {{1, "5"}, {2, "1.00"}, {3, "10"}, {4, "2.00"}, {5, "10"}, {6, "3.00"}});
  EXPECT_EQ(Run(req, v, "{Enter}{Enter}{F2}7{Enter}5{PgDn}"), ScreenOutcome::Finished)
      << ScreenDump(Shown());
  // (The cursor passed through pair 1's rate, which was shown fixed point.)
  const std::vector<std::string> inserted = {"", "5", "  1.00", "7", "  5.00", "10", "2.00", "10", "3.00"};
  for (size_t k = 1; k < inserted.size(); ++k) EXPECT_EQ(v[k], inserted[k]) << k;
  // F1 on the only pair empties the table; the total then refuses PgDn.
  v = Values(100, {{1, "25"}, {2, "1.00"}});
  EXPECT_TRUE(Waits(req, v, "{F1}{PgDn}"));
  EXPECT_TRUE(ScreenShows(Shown(), " Total number of years is less than 25.  Add more years. "));
}

TEST_F(ScreenForm, F2IsRefusedWhenTheLastPairOrColumnHoldsData) {
  ScreenRequest req = Request("ENESC.SCR", 1, ScreenKind::UserEscalation);
  std::vector<std::string> v = Values(100, {{1, "20"}, {2, "1.00"}, {99, "5"}, {100, "2.00"}});
  EXPECT_TRUE(Waits(req, v, "{F2}"));
  EXPECT_TRUE(ScreenShows(Shown(), "The last row holds data: delete a row before inserting one."));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 5, "20"));  // nothing moved

  std::vector<std::string> loans = Values(12, {{1, "50"}, {2, "1"}, {3, "8"}, {4, "12"}, {6, "30"},
                                               {7, "40"}, {8, "1"}, {9, "8"}, {10, "12"}, {12, "30"}});
  EXPECT_TRUE(Waits(Request("MORT.SCR", 2, ScreenKind::Financing), loans, "{F2}"));
  EXPECT_TRUE(ScreenShows(Shown(), "The last column holds data: delete a column before inserting one."));
}

TEST_F(ScreenForm, EnergyColumnsCarryTheirSchedules) {
  // Use 2 (gas) has an escalation schedule and a usage index; deleting use
  // 1 moves both to use 1, and use 2 starts empty.
  p.NumEnergyUses = 2;
  p.EnergyData(2, Ed::NumEscalationPairs) = 1;
  p.EscalationYear(2, 1) = 25;
  p.EscalationRate(2, 1) = .02f;
  p.EnergyData(2, Ed::NumUsagePairs) = 1;
  p.UsageIndexYear(2, 1) = 25;
  p.UsageIndex(2, 1) = 1.1f;
  p.DOERateEnergyType(2) = 4;
  editor.refreshDoeRates[2] = true;
  std::vector<std::string> v = Values(24, {{1, "2"}, {2, "2"}, {3, "10"}, {4, "1.1"}, {6, "1"},
                                           {7, "4"}, {8, "3"}, {9, "100"}, {10, "0.6"}, {12, "1"}});
  EXPECT_EQ(Run(Request("ENERGY.SCR", 1, ScreenKind::EnergyUses), v, "{F1}{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[1], "4");
  EXPECT_EQ(v[7], "");
  EXPECT_EQ(p.EscalationYear(1, 1), 25);
  EXPECT_EQ(p.EscalationRate(1, 1), .02f);
  EXPECT_EQ(p.UsageIndex(1, 1), 1.1f);
  EXPECT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 1);
  EXPECT_EQ(p.DOERateEnergyType(1), 4);
  EXPECT_TRUE(editor.refreshDoeRates[1]);
  EXPECT_EQ(p.EnergyData(2, Ed::NumUsagePairs), 0);
  EXPECT_EQ(p.EscalationYear(2, 1), 0);
  EXPECT_FALSE(editor.refreshDoeRates[2]);
}

TEST_F(ScreenForm, ReplacementColumnsCarryTheirDepreciation) {
  SetType(1);
  p.ReplDeprData(0, 2, Rdd::Period) = 5;
  p.ReplDeprFile(0, 2) = "MACRS5";
  p.ReplDeprFactors(0, 2, 1) = .2f;
  std::vector<std::string> v = Values(48, {{1, "5"}, {2, "100"}, {3, "10"}, {7, "10"}, {8, "200"}, {9, "10"}});
  // F2 on column 1 moves both replacements one column right; the new
  // first column is filled before leaving (an empty column before a filled
  // one is refused).
  EXPECT_EQ(Run(Request("TAXREP.SCR", 2, ScreenKind::Replacements), v,
                "{F2}3{Enter}50{Enter}5{PgDn}"),
            ScreenOutcome::Finished)
      << ScreenDump(Shown());
  EXPECT_EQ(v[1], "    3");  // right-aligned in the fields of five
  EXPECT_EQ(v[7], "    5");
  EXPECT_EQ(v[13], "   10");
  EXPECT_EQ(p.ReplDeprData(0, 3, Rdd::Period), 5);
  EXPECT_EQ(p.ReplDeprFile(0, 3), "MACRS5");
  EXPECT_EQ(p.ReplDeprFactors(0, 3, 1), .2f);
  EXPECT_EQ(p.ReplDeprFile(0, 1), "");
}

TEST_F(ScreenForm, F1OnASingleFieldIsIgnored) {
  // MORT.SCR screen 1 has no table: F1 does nothing, PgDn finishes.
  p.PCPeriodYears = 2;
  DerivePeriods(p);
  std::vector<std::string> v = Values(5, {{1, "50"}, {2, "1"}, {3, "8"}, {4, "12"}, {5, "1"}});
  EXPECT_EQ(Run(Request("MORT.SCR", 1, ScreenKind::Financing), v, "{F1}{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[1], " 50.0");  // shown fixed point when the cursor left it
}

// ---------------------------------------------------------------------------
// Start over, and files that cannot be used

TEST_F(ScreenForm, F9AsksBeforeStartingOver) {
  std::vector<std::string> v = Values(2, {{1, "500"}});
  ScreenRequest req = Request("GENARC.SCR", 1, ScreenKind::AnnualOMR);
  EXPECT_TRUE(Waits(req, v, "{F9}"));
  EXPECT_TRUE(TextAtIs(Shown(), 25, 1, "   New data is lost if you start over.   Do you want to start over (Y/N)? "));
  EXPECT_EQ(Run(req, v, "{F9}y"), ScreenOutcome::StartOver);
  EXPECT_EQ(v[1], "500");  // untouched
  // N (after keys it ignores) goes on editing, with row 25 as it was.
  EXPECT_TRUE(Waits(req, v, "{F9}xN"));
  EXPECT_TRUE(TextAtIs(Shown(), 25, 1, " <F9>=Start Over "));
  EXPECT_EQ(Run(req, v, "{F9}n{PgDn}"), ScreenOutcome::Finished);
}

TEST_F(ScreenForm, ACorruptedScreenFileIsARunErrorNamingIt) {
  struct Case {
    const char* why;
    std::string text;
    int values;
    const char* says;
  };
  const Case cases[] = {
      {"counts that disagree", "5,3,14,78\r\n0,1\r\n1\r\n6,5,1,1,A\r\n2\r\n6,9,\"9\"\r\n7,9,\"9\"\r\n1,\"\",\"\"\r\n1,\"\",\"\"\r\n",
       1, "the field count 2 differs from the 1 labels of fields"},
      {"the caller's count differs", "5,3,14,78\r\n0,1\r\n1\r\n6,5,1,1,A\r\n1\r\n6,9,\"9\"\r\n1,\"\",\"\"\r\n", 2,
       "screen 1 has 1 values, the editor passes 2"},
      {"a file cut short", "5,3,14,78\r\n0,1\r\n", 1, "the file ends before its label count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    files.AddFile("BAD.SCR", c.text);
    std::vector<std::string> v = Values(c.values);
    try {
      RunScreenForm(ctx, Request("bad.scr", 1, ScreenKind::TaxData), v);
      ADD_FAILURE() << "ran";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "bad.scr");
      EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.Message();
    }
  }
  std::vector<std::string> v = Values(1);
  EXPECT_THROW(RunScreenForm(ctx, Request("GONE.SCR", 1, ScreenKind::TaxData), v), RunError);
}

}  // namespace
}  // namespace vexo::testing

namespace vexo::testing {
namespace {

// ---------------------------------------------------------------------------
// What applies, the table's one form, the field help

TEST_F(ScreenForm, AFieldThatDoesNotApplyIsPassedByAndSaysSo) {
  // TAXREP.SCR screen 1, column 58: period (row 10), declining-balance rate
  // (11), salvage (12), first year (13). The rate is method 2's alone: under
  // any other method Tab goes from the period to the salvage share, and the
  // rate's field shows "n/a" off the field background.
  SetType(1);
  const struct {
    DeprMethod method;
    bool rateApplies;
  } cases[] = {{DeprMethod::StraightLine, false},
               {DeprMethod::DecliningBalance, true},
               {DeprMethod::SumOfYearsDigits, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CodeOf(c.method));
    p.SetComponentDeprMethod(0, c.method);
    ScreenRequest req = Request("TAXREP.SCR", 1, ScreenKind::InitialDepreciation);
    std::vector<std::string> v = Values(4);
    EXPECT_TRUE(Waits(req, v, ""));
    EXPECT_EQ(TextAtIs(Shown(), 11, 58, "n/a"), !c.rateApplies) << ScreenDump(Shown());
    if (!c.rateApplies) {
      EXPECT_EQ(Shown().Attr(0, 11, 58), MakeAttr(kColorSet.NormalFg, kColorSet.NormalBg));
    }
    v = Values(4);
    EXPECT_EQ(Run(req, v, "5{Tab}10{PgDn}"), ScreenOutcome::Finished);
    EXPECT_EQ(v[1], "5");
    EXPECT_EQ(v[2], c.rateApplies ? "10" : "");
    EXPECT_EQ(v[3], c.rateApplies ? "" : "10.0");  // "##.#" shows one decimal
  }
}

TEST_F(ScreenForm, AFieldFollowsTheChoiceMadeOnItsOwnScreen) {
  // MORT.SCR screen 1, column 58: share (row 7), interest handling (8),
  // rate (9), payments a year (10), fee (11). Payments are those of
  // interest paid periodically (2): under accruing interest (1) Tab goes
  // from the rate to the fee and row 10 shows "n/a"; typing 2 brings the
  // field back with what it held.
  SetType(2);
  ScreenRequest req = Request("MORT.SCR", 1, ScreenKind::Financing);
  std::vector<std::string> v = Values(5, {{4, "4"}});
  EXPECT_TRUE(Waits(req, v, "50{Tab}1{Tab}"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 58, "n/a")) << ScreenDump(Shown());
  EXPECT_EQ(Shown().Attr(0, 10, 58), MakeAttr(kColorSet.NormalFg, kColorSet.NormalBg));
  EXPECT_EQ(Run(req, v, "50{Tab}1{Tab}8{Tab}2{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[3], " 8.00");
  EXPECT_EQ(v[4], "4");     // kept, not typed over
  EXPECT_EQ(v[5], " 2.0");  // the fee took the 2
  v = Values(5, {{4, "4"}});
  EXPECT_TRUE(Waits(req, v, "50{Tab}2{Tab}"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 58, "4 ")) << ScreenDump(Shown());
  EXPECT_EQ(Run(req, v, "50{Tab}2{Tab}8{Tab}12{Tab}2{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[4], "12");
  EXPECT_EQ(v[5], " 2.0");
}

TEST_F(ScreenForm, ReplacementYearsReadTheSameGivenOrTyped) {
  // GENREP.SCR, type 3: column 1 as an existing file gives it ("12/0" from
  // the record), column 2 typed as a new one is ("12", "900", "8"). Both
  // read years/months, right-aligned with the other rows of their column:
  // every field of column c ends at column 44 + 11 (c - 1) (years and life
  // at 40 + 5 - 1, cost at 35 + 10 - 1, remaining value at 40 + 5 - 1).
  ScreenRequest req = Request("GENREP.SCR", 1, ScreenKind::Replacements);
  std::vector<std::string> v = Values(48, {{1, "12/0"}, {2, "900"}, {3, "8/0"}, {4, " 10.0"}});
  EXPECT_TRUE(Waits(req, v, "{Tab}{Tab}{Tab}{Tab}12{Tab}900{Tab}8{Tab}10{Tab}"));
  const DisplayMemory& s = Shown();
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    const int end = 44 + 11 * (c - 1);
    EXPECT_TRUE(TextAtIs(s, 7, end - 4, " 12/0")) << ScreenDump(s);
    EXPECT_TRUE(TextAtIs(s, 8, end - 9, "       900"));
    EXPECT_TRUE(TextAtIs(s, 9, end - 4, "  8/0"));
    EXPECT_TRUE(TextAtIs(s, 10, end - 4, " 10.0"));
  }
  // The tax analyses show plain years, the same way in both modes.
  SetType(2);
  v = Values(48, {{1, "12"}});  // five fields a column: the assessed share too
  EXPECT_EQ(Run(req, v, "{Tab}{Tab}{Tab}{Tab}{Tab}12{PgDn}"), ScreenOutcome::Finished);
  EXPECT_EQ(v[1], "   12");
  EXPECT_EQ(v[7], "   12");
}

// The shipped field help beside the shipped screens.
class FieldHelpOnRow24 : public ScreenForm {
 protected:
  void SetUp() override {
    ScreenForm::SetUp();
    files.AddFile("FIELDS.HLP", ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/FIELDS.HLP"));
  }
};

TEST_F(FieldHelpOnRow24, EveryFieldOfEveryScreenHasItsLine) {
  for (int code = 1; code <= 7; ++code) {
    SetType(code);
    p.PCPeriodYears = 2;
    DerivePeriods(p);
    for (const ScreenUse& use : ScreensFor(p.AnalysisType)) {
      SCOPED_TRACE(use.file + " screen " + std::to_string(use.screen) + ", type " + std::to_string(code));
      ScreenRequest req = Request(use.file.c_str(), use.screen, use.kind);
      req.replacement = 1;
      req.fields = use.fields;
      const int n = use.Values() > 0 ? use.Values() : p.PCYears + 1;
      const BuiltScreen b = BuildScreen(ctx, req, Values(n));
      ASSERT_GE(b.H(), 1);
      for (int h = 1; h <= b.H(); ++h) EXPECT_FALSE(b.active[h].form.Help.empty()) << h;
    }
  }
}

TEST_F(FieldHelpOnRow24, TheLineFollowsTheCursorAndGivesWayToAMessage) {
  // GENPROJ.SCR screen 1, the lines of the shipped help file.
  const std::string name = "Name of this alternative, as every report and comparison shows it.";
  const std::string rate = "Rate costs are discounted at, % per year, 0 to 30; real or nominal as shown.";
  ScreenRequest req = Request("genproj.scr", 1, ScreenKind::GeneralData);
  req.fields = &GeneralDataFields::kFields;
  std::vector<std::string> v = Values(6, {{1, "Office"}, {2, "7/1995"}, {3, "7/1995"}, {4, "25/0"}});
  EXPECT_TRUE(Waits(req, v, ""));
  EXPECT_TRUE(TextAtIs(Shown(), 24, 2, name)) << ScreenDump(Shown());
  EXPECT_TRUE(Waits(req, v, "{Tab}{Tab}{Tab}{Tab}"));
  EXPECT_TRUE(TextAtIs(Shown(), 24, 2, rate)) << ScreenDump(Shown());
  // A value the field refuses: the message in its place until the cursor moves.
  EXPECT_TRUE(Waits(req, v, "{Tab}{Tab}{Tab}{Tab}45{Tab}"));
  EXPECT_TRUE(ScreenShows(Shown(), "minimum response: 0       Maximum response: 30")) << ScreenDump(Shown());
  EXPECT_FALSE(ScreenShows(Shown(), rate));
  EXPECT_TRUE(Waits(req, v, "{Tab}{Tab}{Tab}{Tab}45{Tab}5{Tab}"));
  EXPECT_TRUE(TextAtIs(Shown(), 24, 2, "Any note about this alternative")) << ScreenDump(Shown());
  EXPECT_FALSE(ScreenShows(Shown(), "minimum response"));
}

TEST(FieldHelpFile, AMalformedLineIsRefusedNamingItsLine) {
  const struct {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"[general project data]\r\nDiscountRate: the rate\r\n", 2, "expected \"FieldName = help\""},
      {"DiscountRate = the rate\r\n", 1, "before the first [screen name]"},
      {"; note\r\n[loans\r\n", 2, "a screen's heading is"},
      {"[loans]\r\nTerm = a\r\nTerm = b\r\n", 3, "Term of [loans] has help already"},
      {"[loans]\r\nTerm = 1234567890123456789012345678901234567890123456789012345678901234567890123456789\r\n", 2,
       "the help of Term has 79 characters, at most 78"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadFieldHelp("FIELDS.HLP", c.text);
      ADD_FAILURE() << "read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.Message();
    }
  }
  const FieldHelp help = ReadFieldHelp("FIELDS.HLP", "; c\r\n\r\n[loans]\r\nTerm = Years to repay.\r\n");
  ASSERT_NE(help.Find("loans", "Term"), nullptr);
  EXPECT_EQ(*help.Find("loans", "Term"), "Years to repay.");
  EXPECT_EQ(help.Find("loans", "Share"), nullptr);
}

}  // namespace
}  // namespace vexo::testing
