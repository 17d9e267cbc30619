// The energy steps on the headless console over the shipped support files:
// the energy uses screen and what it does to each use's schedules and DOE
// flags, the DOE data form with states and regions, the projection files
// missing or broken, the fuel substitution, the DOE rates derived (checked
// against ratios of the data file's bytes), the escalation schedules with
// the DOE table, and the usage indexes. Screen positions come from the
// screen files and the layouts of the steps, worked out beside each case.
#include "editor/energy_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "common/random_project.h"
#include "project/energy_prices.h"
#include "editor/energy_test_fixture.h"
#include "project/input_data_file.h"

namespace vexo::testing {
namespace {

using EnergyUses = EnergyTest;
using DoeData = EnergyTest;
using EscalationSchedules = EnergyTest;
using UsageIndexes = EnergyTest;

// The record's escalation pairs of use u.
std::vector<std::pair<int, Single>> Pairs(const Project& p, int u) {
  std::vector<std::pair<int, Single>> out;
  for (int i = 1; i <= Cint(p.EnergyData(u, Ed::NumEscalationPairs)); ++i)
    out.emplace_back(p.EscalationYear(u, i), p.EscalationRate(u, i));
  return out;
}

// A projection pair of files of `years` values from 2025, every rate
// schedule type's electricity (fuel 1) only, the same series in each of the
// five regions.
void ProjectionFiles(MemoryFileSystem& files, const std::vector<float>& series,
                     const std::string& title = "TEST.RAN test edition") {
  const int years = static_cast<int>(series.size());
  std::string index = "\"" + title + "\"\r\n" + std::to_string(4 * years) +
                      "\r\n2025\r\n0\r\n" + std::to_string(years) +
                      "\r\n0\r\n0\r\n1\r\n1,0,0,0,0,0\r\n1,0,0,0,0,0\r\n1,0,0,0,0,0\r\n";
  std::string data;
  for (int region = 1; region <= 5; ++region)
    for (float v : series) {
      char bytes[4];
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof v);
      for (int b = 0; b < 4; ++b) bytes[b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
      data.append(bytes, 4);
    }
  files.AddFile("ENCOST93.SEQ", index);
  files.AddFile("TEST.RAN", data);
}

// ---------------------------------------------------------------------------
// Energy uses

TEST_F(EnergyUses, ANewProjectTypesItsFirstUse) {
  // No uses: column 1 shows 1, 1, 8, 5, 7 and 1 shaded cells.
  EXPECT_TRUE(Waits("", EnergyUsesStep));
  EXPECT_EQ(Shown().Char(0, 8, 44), 177);
  EXPECT_TRUE(TextAtIs(Shown(), 10, 36, std::string(8, '\xB1') + " "));
  // Natural gas in therms, 8000 a year at $.60, DOE rates.
  EXPECT_EQ(Run("4{Tab}3{Tab}{CtrlEnd}8000{Tab}{CtrlEnd}.6{Tab}{Tab}2{PgDn}", EnergyUsesStep),
            StepResult::Next);
  EXPECT_EQ(p.NumEnergyUses, 1);
  const Single expected[] = {4, 8000, .6f,
                             0, 2,    3};  // type, consumption, price, demand, escalation, units
  for (int k = Ed::EnergyTypeCode; k <= Ed::EnergyUnitCode; ++k)
    EXPECT_EQ(p.EnergyData(1, k), expected[k - 1]) << k;
  EXPECT_TRUE(run.state.refreshDoeRates[1]);
}

TEST_F(EnergyUses, WhatAChangeOfTypeDoesToTheScheduleAndTheDoeFlag) {
  struct Case {
    int escalation;
    const char* keys;
    bool flagged, scheduleKept;
    const char* why;
  };
  const Case cases[] = {
      {2, "{Tab}{Tab}{Tab}{Tab}{Tab}1{PgDn}", false, false, "DOE to user rates: no pairs kept"},
      {1, "{Tab}{Tab}{Tab}{Tab}{Tab}2{PgDn}", true, true, "user to DOE rates"},
      {1, "{Tab}{Tab}{Tab}{Tab}{Tab}3{PgDn}", true, true, "user to modified DOE rates"},
      {3, "{Tab}{Tab}{Tab}{Tab}{Tab}2{PgDn}", true, true, "modified DOE rates back to DOE rates"},
      {1, "2{PgDn}", true, true, "another fuel"},
      {2, "{PgDn}", false, true, "nothing changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NewProject(AnalysisType::General, DollarBasis::Constant);
    run.state = {};
    Use(1, 4, 3, 8000, .6f, 0, c.escalation);
    Escalation(1, {{10, .01f}, {15, .02f}});
    EXPECT_EQ(Run(c.keys, EnergyUsesStep), StepResult::Next);
    EXPECT_EQ(run.state.refreshDoeRates[1], c.flagged);
    EXPECT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), c.scheduleKept ? 2 : 0);
    if (!c.scheduleKept) {
      EXPECT_EQ(p.EscalationYear(1, 1), 0);
    }
  }
}

TEST_F(EnergyUses, DeletingAColumnKeepsTheNextUsesSchedules) {
  // Electricity on DOE rates, then natural gas on user rates with a usage
  // index. F1 on column 1: the gas use becomes use 1 with all it had.
  Use(1, 1, 1, 150000, .08f, 0, 2);
  Escalation(1, {{25, .01f}});
  Use(2, 4, 3, 8000, .6f, 0, 1);
  Escalation(2, {{25, .03f}});
  p.UsageIndexYear(2, 1) = 25;
  p.UsageIndex(2, 1) = .9f;
  p.EnergyData(2, Ed::NumUsagePairs) = 1;
  p.BlockRateFile = "GSLARGE.BLK";
  EXPECT_EQ(Run("{F1}{PgDn}", EnergyUsesStep), StepResult::Next);
  EXPECT_EQ(p.NumEnergyUses, 1);
  EXPECT_EQ(p.EnergyData(1, Ed::EnergyTypeCode), 4);
  EXPECT_EQ(p.EnergyData(1, Ed::EscalationType), 1);
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{25, .03f}}));
  EXPECT_EQ(p.EnergyData(1, Ed::NumUsagePairs), 1);
  EXPECT_EQ(p.UsageIndex(1, 1), .9f);
  EXPECT_FALSE(run.state.refreshDoeRates[1]) << "nothing of the gas use changed";
  EXPECT_TRUE(p.BlockRateFile.empty()) << "no electricity left to price by block rates";
}

TEST_F(EnergyUses, AColumnLeftEmptyTakesItsSchedulesAlong) {
  // Use 2 blanked by a 0 type: a use typed there later must not find its
  // usage indexes or rates.
  Use(1, 4, 3, 8000, .6f, 0, 1);
  Escalation(1, {{25, .03f}});
  Use(2, 2, 2, 500, 1.1f, 0, 1);
  Escalation(2, {{25, .04f}});
  p.UsageIndexYear(2, 1) = 25;
  p.UsageIndex(2, 1) = .9f;
  p.EnergyData(2, Ed::NumUsagePairs) = 1;
  EXPECT_EQ(Run("{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}0{PgDn}", EnergyUsesStep), StepResult::Next);
  EXPECT_EQ(p.NumEnergyUses, 1);
  EXPECT_EQ(p.EnergyData(2, Ed::NumUsagePairs), 0);
  EXPECT_EQ(p.EnergyData(2, Ed::NumEscalationPairs), 0);
  EXPECT_EQ(p.EscalationYear(2, 1), 0);
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{25, .03f}}));
}

TEST_F(EnergyUses, AValueLeftAsShownKeepsItsDecimals) {
  // $.0825 shows as " 0.083"; left alone it stays .0825, typed over it is
  // what was typed.
  Use(1, 4, 3, 8000, .0825f, 0, 1);
  Escalation(1, {{25, .03f}});
  EXPECT_EQ(Run("{PgDn}", EnergyUsesStep), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::PricePerUnit), .0825f);
  EXPECT_EQ(Run("{Tab}{Tab}{Tab}{CtrlEnd}.09{PgDn}", EnergyUsesStep), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::PricePerUnit), .09f);
}

TEST_F(EnergyUses, HowTheScreenIsLeft) {
  struct Case {
    const char* keys;
    bool editing;
    StepResult result;
  };
  const Case cases[] = {
      {"{Esc}", false, StepResult::Back},
      {"{PgUp}", true, StepResult::Back},
      {"{F9}y", false, StepResult::StartOver},
      {"{F9}n{PgDn}", false, StepResult::Next},
      {"{F10}", true, StepResult::SkipToEnd},
      {"{F10}{PgDn}", false, StepResult::Next},  // F10 is no key while a file is created
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    run.state.editingExisting = c.editing;
    Use(1, 4, 3, 8000, .6f, 0, 1);
    EXPECT_EQ(Run(c.keys, EnergyUsesStep), c.result);
  }
}

// ---------------------------------------------------------------------------
// DOE data

TEST_F(DoeData, TheStateGivesTheRegionAndTheRatesFollowIt) {
  // Commercial electricity (schedule 2, fuel 1) is record 5 of region 1 and
  // 5 + 15 (r - 1) of region r; base 2025, 25 years, constant dollars.
  struct Case {
    const char* state;
    int region;
  };
  for (const Case& c :
       {Case{"DC", 3}, Case{"US", 5}, Case{"AK", 4}, Case{"ME", 1}, Case{"dc", 3}}) {
    SCOPED_TRACE(c.state);
    NewProject(AnalysisType::General, DollarBasis::Constant);
    Use(1, 1, 1, 150000, .08f, 0, 2);
    run.state.refreshDoeRates = {false, true};
    EXPECT_EQ(Run(std::string("2{Tab}") + c.state + "{PgDn}", DoeDataStep), StepResult::Next);
    EXPECT_EQ(p.DOERegion, c.region);
    EXPECT_EQ(p.StateCode, AsciiUpper(c.state));
    EXPECT_EQ(p.TaxParams.RateScheduleType, 2);
    EXPECT_EQ(p.EnergyPriceFile, "ENCOST93");
    EXPECT_EQ(p.EnergyPriceTitle.substr(0, 12), "Illustrative");
    EXPECT_EQ(p.DOERateEnergyType(1), 1);
    ASSERT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 25) << "one pair a year";
    for (int k = 1; k <= 25; ++k) {
      EXPECT_EQ(p.EscalationYear(1, k), 1);
      EXPECT_EQ(p.EscalationRate(1, k), ShippedRate(5 + 15 * (c.region - 1), 2025, k, 0)) << k;
    }
    EXPECT_FALSE(run.state.refreshDoeRates[1]);
  }
}

TEST_F(DoeData, TheFormAsDrawnAndAStateNoRegionHas) {
  Use(1, 1, 1, 150000, .08f, 0, 2);
  EXPECT_TRUE(Waits("", DoeDataStep));
  EXPECT_TRUE(TextAtIs(Shown(), 8, 7,
                       "DOE energy price escalation projections require the following data:"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 12, "Rate Schedule Type*  (1-3): "));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 12, "State Abbreviation (2-char): "));
  EXPECT_FALSE(ScreenShows(Shown(), "General Inflation Rate")) << "constant dollars";
  EXPECT_EQ(FindText(Shown(), "Press <PgDn> when complete.")->row, 13);
  EXPECT_EQ(FindText(Shown(), "   2 = Commercial")->row, 20);
  // One letter is found in the list of states but names no state.
  // Both refusals name the field and what it takes.
  const std::string refusal =
      "State Abbreviation: type the 2-letter postal code of a state or DC (e.g. MD)";
  EXPECT_TRUE(Waits("1{Tab}M{PgDn}", DoeDataStep));
  EXPECT_EQ(FindText(Shown(), refusal)->row, 21);
  // Two letters of no state: the field's own check.
  EXPECT_TRUE(Waits("1{Tab}ZZ{PgDn}", DoeDataStep));
  EXPECT_EQ(FindText(Shown(), refusal)->row, 23);
  EXPECT_FALSE(ScreenShows(Shown(), "Invalid entry"));
  // The cursor is on the state again; a state is taken.
  EXPECT_EQ(Run("1{Tab}M{PgDn}{CtrlEnd}VA{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.StateCode, "VA");
  EXPECT_EQ(p.DOERegion, 3);
}

// Under the form stands which edition the rates come from; one whose title
// calls it illustrative is marked so in plain words, highlighted.
TEST_F(DoeData, TheFormNamesTheEditionAndMarksAnIllustrativeOne) {
  Use(1, 1, 1, 150000, .08f, 0, 2);
  EXPECT_TRUE(Waits("", DoeDataStep));  // the shipped edition, its title wrapped at a blank
  const DisplayMemory& s = Shown();
  EXPECT_EQ(FindText(s, "Projection file ENCOST93: Illustrative constant-dollar price")->row, 14);
  EXPECT_EQ(FindText(s, "anchors 2025-2050")->row, 15);
  const ScreenPos note =
      *FindText(s, "These figures are illustrative, not published projections or rates.");
  EXPECT_EQ(note.row, 16);
  EXPECT_EQ(s.Attr(0, note.row, note.col), MakeAttr(kColorSet.HighlightFg, kColorSet.NormalBg));
  struct Case {
    const char* title;  // the index's first line
    const char* shown;
  };
  for (const Case& c : {Case{"TEST.RAN FY2027 prices", "Projection file ENCOST93: FY2027 prices"},
                        Case{"TEST.RAN", "Projection file ENCOST93: untitled"}}) {
    SCOPED_TRACE(c.title);
    ProjectionFiles(files, {100, 102, 102}, c.title);
    EXPECT_TRUE(Waits("", DoeDataStep));
    EXPECT_EQ(FindText(Shown(), c.shown)->row, 14);
    EXPECT_FALSE(ScreenShows(Shown(), "illustrative"));
    EXPECT_FALSE(ScreenShows(Shown(), "The base year")) << "an edition from 2025 fits 2025";
  }
}

// The shipped edition begins in 1993: a project of 2025 is told so.
TEST_F(DoeData, AnEditionThatDoesNotFitTheBaseDateIsNamedOnTheForm) {
  Use(1, 1, 1, 150000, .08f, 0, 2);
  EXPECT_TRUE(Waits("", DoeDataStep));
  EXPECT_EQ(
      FindText(Shown(), "The base year 2025 is 32 years after the first year of ENCOST93 (1993).")
          ->row,
      22);
}

TEST_F(DoeData, CurrentDollarsAskForTheInflationRate) {
  NewProject(AnalysisType::General, DollarBasis::Current);
  p.GeneralInflationRate = .04f;
  Use(1, 4, 3, 8000, .6f, 0, 2);
  Doe(1, "MD", 3);
  run.state.refreshDoeRates = {false, true};
  EXPECT_TRUE(Waits("", DoeDataStep));
  EXPECT_TRUE(
      TextAtIs(Shown(), 12, 12, "General Inflation Rate (projected for study period):  4.00%"));
  // Residential natural gas is record 3, region 3 record 33; 4 % inflation.
  EXPECT_EQ(Run("{PgDn}", DoeDataStep), StepResult::Next);
  for (int k = 1; k <= 25; ++k)
    EXPECT_EQ(p.EscalationRate(1, k), ShippedRate(33, 2025, k, .04f)) << k;
  // A new inflation rate derives the rates again.
  EXPECT_EQ(Run("{Tab}{Tab}{CtrlEnd}5{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.GeneralInflationRate, .05f);
  for (int k = 1; k <= 25; ++k)
    EXPECT_EQ(p.EscalationRate(1, k), ShippedRate(33, 2025, k, .05f)) << k;
}

TEST_F(DoeData, OnlyTheFlaggedUsesAreDerivedAgain) {
  // Use 1: natural gas whose DOE rates the user lowered to 5 %; use 2:
  // electricity, flagged. The same form: use 1 keeps its rates.
  Doe(2, "MD", 3);
  Use(1, 4, 3, 8000, .6f, 0, 3);
  p.DOERateEnergyType(1) = 4;
  Escalation(1, {{25, .05f}});
  Use(2, 1, 1, 150000, .08f, 0, 2);
  run.state.refreshDoeRates = {false, false, true};
  EXPECT_EQ(Run("{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{25, .05f}}));
  EXPECT_EQ(p.EscalationRate(2, 1), ShippedRate(35, 2025, 1, 0));
  // Another region: every DOE use is derived again (commercial natural gas
  // of region 4 is record 8 + 45 = 53).
  EXPECT_EQ(Run("{Tab}CA{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.EscalationRate(1, 1), ShippedRate(53, 2025, 1, 0));
  EXPECT_EQ(p.EscalationRate(2, 1), ShippedRate(50, 2025, 1, 0));
  // Another state of the same region changes no rate: the user's stay.
  Escalation(1, {{25, .05f}});
  EXPECT_EQ(Run("{Tab}WA{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.StateCode, "WA");
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{25, .05f}}));
}

TEST_F(DoeData, MissingOrBrokenProjectionFiles) {
  struct Case {
    const char* what;
    void (*spoil)(MemoryFileSystem&);
    const char* line;
    int escalationAfter;
  };
  const Case cases[] = {
      {"no index", [](MemoryFileSystem& f) { f.Erase("ENCOST93.SEQ"); },
       "Can't find file ENCOST93.SEQ", 1},
      {"no data", [](MemoryFileSystem& f) { f.Erase("ENCOST93.RAN"); },
       "Can't find file ENCOST93.RAN", 2},
      {"102 years",
       [](MemoryFileSystem& f) {
         std::string t = *f.Contents("ENCOST93.SEQ");
         t.replace(t.find(" 101 "), 5, " 102 ");
         f.AddFile("ENCOST93.SEQ", t);
       },
       "The DOE energy price projection files ENCOST93.SEQ and ENCOST93.RAN", 1},
      {"a short data file",
       [](MemoryFileSystem& f) {
         f.AddFile("ENCOST93.RAN", f.Contents("ENCOST93.RAN")->substr(0, 74 * 404));
       },
       "The DOE energy price projection files ENCOST93.SEQ and ENCOST93.RAN", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fresh;
    for (const std::string& n : files.Names()) fresh.AddFile(n, *files.Contents(n));
    c.spoil(fresh);
    EditorServices s{scr, fresh, clock, pauser, titles, dialogs, "ENCOST93", "DISRAT93.FIL"};
    Project q = p;
    EditorRun r(s, q);
    q.NumEnergyUses = 1;
    q.EnergyData(1, Ed::EnergyTypeCode) = 1;
    q.EnergyData(1, Ed::EscalationType) = 2;
    rig.Type("x");
    EXPECT_EQ(DoeDataStep(r), StepResult::ToEnergyUses);
    EXPECT_TRUE(ScreenShows(Shown(), c.line));
    EXPECT_EQ(q.EnergyData(1, Ed::EscalationType), c.escalationAfter);
  }
}

TEST_F(DoeData, AFuelWithoutASeriesTakesAnother) {
  // Central steam on residential rates; residential has no residual oil
  // (3) and no coal (6).
  Doe(1, "MD", 3);
  Use(1, 7, 4, 1000, 10, 0, 2);
  EXPECT_TRUE(Waits("{PgDn}", DoeDataStep));
  const DisplayMemory& s = Shown();
  EXPECT_TRUE(ScreenShows(s, "No DOE energy price escalation rates are available for "));
  EXPECT_TRUE(ScreenShows(s, "the following energy type(s) with Residential rate schedule:"));
  EXPECT_TRUE(TextAtIs(s, 6, 11, " First Energy type (Central Steam): "));
  EXPECT_TRUE(TextAtIs(s, 20, 4, "   1=Electricity;   2=Distillate;"));
  EXPECT_TRUE(TextAtIs(s, 21, 4, "   4=Natural Gas;   5=LPG;"));
  EXPECT_EQ(s.Attr(0, 20, 3), MakeAttr(kColorSet.NormalBg, kColorSet.NormalFg));
  // Residual oil has no series: refused.
  EXPECT_TRUE(Waits("{PgDn}3{PgDn}", DoeDataStep));
  EXPECT_EQ(FindText(Shown(), "invalid code")->row, 24);
  // Natural gas (residential record 3, region 3 record 33).
  EXPECT_EQ(Run("{PgDn}4{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.DOERateEnergyType(1), 4);
  EXPECT_EQ(p.EnergyData(1, Ed::EscalationType), 2);
  EXPECT_EQ(p.EscalationRate(1, 1), ShippedRate(33, 2025, 1, 0));
  // 0: the user's own rates, from an empty schedule.
  EXPECT_EQ(Run("{PgDn}0{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::EscalationType), 1);
  EXPECT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 0);
  // Esc goes back to the DOE data form, nothing switched.
  p.EnergyData(1, Ed::EscalationType) = 2;
  EXPECT_TRUE(Waits("{PgDn}{Esc}", DoeDataStep));
  EXPECT_TRUE(
      ScreenShows(Shown(), "DOE energy price escalation projections require the following data:"));
  EXPECT_EQ(p.EnergyData(1, Ed::EscalationType), 2);
}

TEST_F(DoeData, ABaseDateOutsideTheProjectionYears) {
  NewProject(AnalysisType::General, DollarBasis::Constant, 1990);
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  Escalation(1, {{25, .01f}});
  run.state.refreshDoeRates = {true};
  EXPECT_EQ(Run("{PgDn}x", DoeDataStep), StepResult::ToEnergyUses);
  EXPECT_TRUE(
      ScreenShows(Shown(), "The base date's year, 1990, lies outside the years of the DOE energy"));
  EXPECT_TRUE(ScreenShows(Shown(), "price projections in ENCOST93.SEQ (1993 to 2093)."));
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{25, .01f}}));
}

TEST_F(DoeData, ANinetyNineYearStudyKeepsEveryYearsRate) {
  // From 1993 commercial electricity changes its rate nearly every year to
  // 2050: more pairs than the 50 a screen holds, fewer than the record's 60.
  NewProject(AnalysisType::General, DollarBasis::Constant, 1993, 99);
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  run.state.refreshDoeRates = {true};
  EXPECT_EQ(Run("{PgDn}", DoeDataStep), StepResult::Next);
  const int pairs = Cint(p.EnergyData(1, Ed::NumEscalationPairs));
  EXPECT_GT(pairs, 50);
  EXPECT_LE(pairs, kMaxSchedulePairs);
  for (int k = 1; k <= 99; ++k)
    ASSERT_EQ(ScheduleRate(1, k), ShippedRate(35, 1993, k, 0)) << "year " << k;
  EXPECT_EQ(ScheduleRate(1, 100), -99) << "exactly 99 years";
}

TEST_F(DoeData, ASchedulThatCannotFitIsNotKept) {
  // Prices alternating 1, 2, 1, 2, ...: every one of 99 years has another
  // rate than the year before.
  std::vector<float> series(101);
  for (size_t k = 0; k < series.size(); ++k) series[k] = k % 2 == 0 ? 1.0f : 2.0f;
  ProjectionFiles(files, series);
  NewProject(AnalysisType::General, DollarBasis::Constant, 2025, 99);
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  Escalation(1, {{99, .01f}});
  run.state.refreshDoeRates = {true};
  EXPECT_EQ(Run("{PgDn}x", DoeDataStep), StepResult::ToEnergyUses);
  EXPECT_TRUE(ScreenShows(Shown(), "need 99 pairs of years and rates; a schedule holds 60."));
  EXPECT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 0) << "no cut schedule";
  EXPECT_TRUE(run.state.refreshDoeRates[1]) << "derived again next time";
}

TEST_F(DoeData, HowTheFormIsLeft) {
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  run.state.refreshDoeRates = {true};
  EXPECT_EQ(Run("{Esc}", DoeDataStep), StepResult::Back);
  EXPECT_TRUE(run.state.refreshDoeRates[0]) << "nothing derived on the way back";
  // A half-entered state is not kept on the way back; a whole one is, by
  // PgUp; Esc keeps nothing of what was typed.
  EXPECT_EQ(Run("{Tab}{CtrlEnd}C{PgUp}", DoeDataStep), StepResult::Back);
  EXPECT_EQ(p.StateCode, "MD");
  EXPECT_EQ(Run("{Tab}TX{Esc}", DoeDataStep), StepResult::Back);
  EXPECT_EQ(p.StateCode, "MD");
  EXPECT_EQ(Run("{Tab}TX{PgUp}", DoeDataStep), StepResult::Back);
  EXPECT_EQ(p.StateCode, "TX");
  EXPECT_EQ(Run("{F9}y", DoeDataStep), StepResult::StartOver);
  // F10 while editing: the rates are derived, then the end.
  run.state.editingExisting = true;
  EXPECT_EQ(Run("{F10}", DoeDataStep), StepResult::SkipToEnd);
  EXPECT_EQ(p.EscalationRate(1, 1), ShippedRate(35, 2025, 1, 0));
  EXPECT_FALSE(run.state.refreshDoeRates[0]);
}

// ---------------------------------------------------------------------------
// Escalation schedules

TEST_F(EscalationSchedules, TheDoeTableOfAUse) {
  // Rates k / 1000 for the years 2025-2049: year k in block (k - 1) / 10,
  // row 10 + (k - 1) mod 10.
  Doe(2, "MD", 3);
  p.EnergyPriceFile = "ENCOST93";
  Use(1, 1, 1, 150000, .08f, 0, 2);
  p.DOERateEnergyType(1) = 1;
  for (int k = 1; k <= 25; ++k) {
    p.EscalationYear(1, k) = 1;
    p.EscalationRate(1, k) = static_cast<Single>(k / 1000.0);
  }
  p.EnergyData(1, Ed::NumEscalationPairs) = 25;
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  const DisplayMemory& s = Shown();
  EXPECT_TRUE(ScreenShows(s, "DOE Projected Energy Price Escalation Rates for Electricity"));
  const ScreenPos name = *FindText(s, "Electricity");
  EXPECT_EQ(s.Attr(0, name.row, name.col), MakeAttr(kColorSet.HighlightFg, kColorSet.NormalBg));
  EXPECT_EQ(FindText(s, "(Net of general inflation)")->row, 5);
  EXPECT_EQ(
      FindText(s, "Rate type = Commercial;   DOE Region = 3;   Projection File: ENCOST93")->row, 6);
  EXPECT_TRUE(TextAtIs(
      s, 8, 5, "Year   Rate     Year   Rate     Year   Rate    Year   Rate    Year   Rate"));
  struct Entry {
    int row, yearCol, rateCol;
    const char *year, *rate;
  };
  for (const Entry& e : {Entry{10, 5, 10, "2025 ", "  0.10"}, Entry{10, 21, 26, "2035 ", "  1.10"},
                         Entry{14, 37, 42, "2049 ", "  2.50"}}) {
    EXPECT_TRUE(TextAtIs(s, e.row, e.yearCol, e.year));
    EXPECT_TRUE(TextAtIs(s, e.row, e.rateCol, e.rate));
  }
  EXPECT_FALSE(ScreenShows(s, "Rates beyond"));
  EXPECT_TRUE(ScreenShows(s, "change escalation type code to \"User modifies DOE rates\"."));
  EXPECT_FALSE(ScreenShows(s, "illustrative")) << "an edition not called illustrative";
  p.EnergyPriceTitle = "Illustrative prices";
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_EQ(
      FindText(Shown(), "These figures are illustrative, not published projections or rates.")->row,
      3);
  EXPECT_EQ(Run("{PgDn}", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }),
            StepResult::Next);
  // The U.S. average; current dollars.
  p.DOERegion = 5;
  p.DollarBasis = DollarBasis::Current;
  p.GeneralInflationRate = .04f;
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_TRUE(ScreenShows(
      Shown(), "Rate type = Commercial; DOE Region = U.S. Avg.; Projection File: ENCOST93"));
  EXPECT_TRUE(ScreenShows(Shown(), "(Including general inflation at 4%)"));
  // A July base date stands for the next year, whose rate comes first.
  p.BaseDate = 2025.5f;
  DerivePeriods(p);
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 5, "2026 "));
}

TEST_F(DoeData, APriceRatioOf102With4PercentInflationIs608Percent) {
  // Prices 100, 102, 102 from 2025: 1.02 x 1.04 - 1 = 6.08 % in 2025, then
  // no change of price: the inflation rate, 4.00 %.
  ProjectionFiles(files, {100, 102, 102});
  NewProject(AnalysisType::General, DollarBasis::Current, 2025, 3);
  p.GeneralInflationRate = .04f;
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  run.state.refreshDoeRates = {true};
  EXPECT_EQ(Run("{PgDn}", DoeDataStep), StepResult::Next);
  EXPECT_EQ(p.EnergyPriceTitle, "test edition");
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 5, "2025   6.08"));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 5, "2026   4.00"));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 5, "2027   4.00"));
}

TEST_F(EscalationSchedules, ASixtyYearStudyShowsFiftyRates) {
  // 2025 + 49 = 2074 is the 50th year, at row 19 of block 5 (column 67).
  NewProject(AnalysisType::General, DollarBasis::Constant, 2025, 60);
  Doe(2, "MD", 3);
  Use(1, 1, 1, 150000, .08f, 0, 2);
  p.DOERateEnergyType(1) = 1;
  Escalation(1, {{40, .01f}, {20, .02f}});
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_TRUE(TextAtIs(Shown(), 19, 67, "2074 "));
  EXPECT_TRUE(TextAtIs(Shown(), 19, 72, "  2.00"));
  const ScreenPos note = *FindText(Shown(), "Rates beyond 2074 are the same as for 2074");
  EXPECT_EQ(note.row, 21);
  EXPECT_EQ(Shown().Attr(0, note.row, note.col),
            MakeAttr(kColorSet.HighlightFg, kColorSet.NormalBg));
  // Later rates that differ are not said to be the same.
  Escalation(1, {{50, .01f}, {10, .02f}});
  EXPECT_TRUE(Waits("", [](EditorRun& r) { return EscalationSchedulesStep(r, false); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Rates beyond 2074 are not shown here."));
}

TEST_F(EscalationSchedules, TwoUsesOfTheSameFuelShowOneTable) {
  Doe(2, "MD", 3);
  for (int u : {1, 2}) {
    Use(u, 4, 3, 8000, .6f, 0, 2);
    p.DOERateEnergyType(u) = 4;
    Escalation(u, {{25, .01f}});
  }
  auto step = [](EditorRun& r) { return EscalationSchedulesStep(r, false); };
  EXPECT_EQ(Run("{PgDn}", step), StepResult::Next);
  // Rates that differ (one use derived anew, the other not) are both shown.
  Escalation(2, {{25, .02f}});
  EXPECT_TRUE(Waits("{PgDn}", step));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 10, "  2.00"));
}

TEST_F(EscalationSchedules, EscWalksBackThroughTheUses) {
  // Use 1 on user rates, use 2 on DOE rates.
  Doe(2, "MD", 3);
  Use(1, 4, 3, 8000, .6f, 0, 1);
  Escalation(1, {{25, .03f}});
  Use(2, 1, 1, 150000, .08f, 0, 2);
  p.DOERateEnergyType(2) = 1;
  Escalation(2, {{25, .01f}});
  auto forward = [](EditorRun& r) { return EscalationSchedulesStep(r, false); };
  auto fromTheEnd = [](EditorRun& r) { return EscalationSchedulesStep(r, true); };
  EXPECT_EQ(Run("{PgDn}{Esc}{Esc}", forward), StepResult::Back);
  EXPECT_EQ(Run("{PgDn}{PgDn}", forward), StepResult::Next);
  EXPECT_TRUE(Waits("", fromTheEnd));
  EXPECT_TRUE(ScreenShows(Shown(), "DOE Projected Energy Price Escalation Rates for Electricity"));
  EXPECT_EQ(Run("{Esc}{PgDn}{PgDn}", fromTheEnd), StepResult::Next);
  // F9 on the pairs screen, F10 on the table while editing.
  EXPECT_EQ(Run("{F9}y", forward), StepResult::StartOver);
  run.state.editingExisting = true;
  EXPECT_EQ(Run("{PgDn}{F10}", forward), StepResult::SkipToEnd);
  // No uses: nothing to show either way.
  p.NumEnergyUses = 0;
  EXPECT_EQ(Run("", forward), StepResult::Next);
  EXPECT_EQ(Run("", fromTheEnd), StepResult::Back);
}

TEST_F(EscalationSchedules, TheUsersRatesOnThePairsScreen) {
  // A use just switched to user rates has no pairs: one rate of 0.00 at the
  // first pair (row 11: year at column 5, rate at 10).
  Use(1, 4, 3, 8000, .6f, 0, 1);
  auto step = [](EditorRun& r) { return EscalationSchedulesStep(r, false); };
  EXPECT_TRUE(Waits("", step));
  EXPECT_TRUE(
      ScreenShows(Shown(), "User's Projected Energy Price Escalation Rates for Natural Gas"));
  EXPECT_EQ(Shown().Char(0, 11, 5), 177);
  EXPECT_TRUE(TextAtIs(Shown(), 11, 10, "  0.00"));
  EXPECT_EQ(Run("10{Tab}{CtrlEnd}3{Tab}15{Tab}{CtrlEnd}2.5{PgDn}", step), StepResult::Next);
  EXPECT_EQ(Pairs(p, 1), (std::vector<std::pair<int, Single>>{{10, .03f}, {15, .025f}}));
}

TEST_F(EscalationSchedules, ModifiedDoeRatesKeepWhatIsNotTyped) {
  // DOE rates with more decimals than the screen's two: untouched, they
  // stay as derived; the one typed over is the typed rate.
  Use(1, 4, 3, 8000, .6f, 0, 3);
  for (int k = 1; k <= 25; ++k) {
    p.EscalationYear(1, k) = 1;
    p.EscalationRate(1, k) = .03876405f + static_cast<Single>(k) * 1e-7f;
  }
  p.EnergyData(1, Ed::NumEscalationPairs) = 25;
  const Project before = p;
  auto step = [](EditorRun& r) { return EscalationSchedulesStep(r, false); };
  EXPECT_TRUE(Waits("", step));
  EXPECT_TRUE(
      ScreenShows(Shown(), "User Modifies DOE's Energy Price Escalation Rates for Natural Gas"));
  EXPECT_EQ(Run("{PgDn}", step), StepResult::Next);
  EXPECT_TRUE(p == before);
  EXPECT_EQ(Run("{Tab}{CtrlEnd}3.5{PgDn}", step), StepResult::Next);
  EXPECT_EQ(p.EscalationRate(1, 1), .035f);
  EXPECT_EQ(p.EscalationRate(1, 2), before.EscalationRate(1, 2));
  // F1 on pair 1 deletes it: the others move up with their own rates.
  EXPECT_EQ(Run("{F1}{PgDn}", step), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 24);
  for (int k = 1; k <= 24; ++k)
    EXPECT_EQ(p.EscalationRate(1, k), before.EscalationRate(1, k + 1)) << k;
}

TEST_F(EscalationSchedules, PairsBeyondTheScreensFiftyStay) {
  // 99 years: 50 one-year pairs on the screen, 10 of five years after
  // them; the screen's total counts them (50 + 50 >= 99).
  NewProject(AnalysisType::General, DollarBasis::Constant, 2025, 99);
  Use(1, 4, 3, 8000, .6f, 0, 1);
  for (int k = 1; k <= 60; ++k) {
    p.EscalationYear(1, k) = k <= 50 ? 1 : 5;
    p.EscalationRate(1, k) = static_cast<Single>(k) / 100;
  }
  p.EnergyData(1, Ed::NumEscalationPairs) = 60;
  const Project before = p;
  auto step = [](EditorRun& r) { return EscalationSchedulesStep(r, false); };
  EXPECT_EQ(Run("{PgDn}", step), StepResult::Next);
  EXPECT_TRUE(p == before);
}

// ---------------------------------------------------------------------------
// Usage indexes

TEST_F(UsageIndexes, NoClearsTheCountsYesStartsAtAHundred) {
  Use(1, 4, 3, 8000, .6f, 0, 1);
  Use(2, 1, 1, 150000, .08f, 0, 1);
  p.UsageIndexYear(2, 1) = 25;
  p.UsageIndex(2, 1) = .9f;
  p.EnergyData(2, Ed::NumUsagePairs) = 1;
  auto step = [](EditorRun& r) { return UsageIndexStep(r, false); };
  EXPECT_TRUE(Waits("", step));
  EXPECT_EQ(
      FindText(Shown(), "Do you want to enter a schedule of annual energy usage indexes ")->row, 9);
  EXPECT_TRUE(ScreenShows(Shown(), "for any energy type with annual consumption (Y/N)? Y"));
  EXPECT_EQ(Shown().Attr(0, 15, 7), MakeAttr(kColorSet.NormalBg, kColorSet.NormalFg));
  EXPECT_EQ(Run("n", step), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::NumUsagePairs), 0);
  EXPECT_EQ(p.EnergyData(2, Ed::NumUsagePairs), 0);
  EXPECT_EQ(p.UsageIndexYear(2, 1), 25) << "the pairs themselves stay";
  // The default is now N; Y gives each use one index of 100.00.
  EXPECT_TRUE(Waits("", step));
  EXPECT_TRUE(ScreenShows(Shown(), "(Y/N)? N"));
  EXPECT_TRUE(Waits("y", step));
  EXPECT_TRUE(ScreenShows(Shown(), "Annual Energy Usage Indexes for Natural Gas"));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 10, "100.00"));
  EXPECT_EQ(Run("y25{PgDn}25{Tab}{CtrlEnd}80{PgDn}", step), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::NumUsagePairs), 1);
  EXPECT_EQ(p.UsageIndex(1, 1), 1);
  EXPECT_EQ(p.UsageIndex(2, 1), .8f);
  // A use left without years has no usage index; one with too few years
  // is refused.
  EXPECT_EQ(Run("y{PgDn}{CtrlEnd}{PgDn}", step), StepResult::Next);
  EXPECT_EQ(p.EnergyData(1, Ed::NumUsagePairs), 1);
  EXPECT_EQ(p.EnergyData(2, Ed::NumUsagePairs), 0);
  EXPECT_TRUE(Waits("y{PgDn}20{PgDn}", step));
  EXPECT_TRUE(ScreenShows(Shown(), " Total number of years is less than 25.  Add more years. "));
}

TEST_F(UsageIndexes, BackThroughTheUsesToTheQuestion) {
  for (int u : {1, 2}) {
    Use(u, u == 1 ? 4 : 1, u == 1 ? 3 : 1, 1000, .5f, 0, 1);
    p.UsageIndexYear(u, 1) = 25;
    p.UsageIndex(u, 1) = .9f;
    p.EnergyData(u, Ed::NumUsagePairs) = 1;
  }
  auto forward = [](EditorRun& r) { return UsageIndexStep(r, false); };
  auto fromTheEnd = [](EditorRun& r) { return UsageIndexStep(r, true); };
  EXPECT_EQ(Run("y{PgDn}{Esc}{Esc}{Esc}", forward), StepResult::Back);
  EXPECT_TRUE(Waits("", fromTheEnd));
  EXPECT_TRUE(ScreenShows(Shown(), "Annual Energy Usage Indexes for Electricity"));
  EXPECT_EQ(Run("{Esc}{Esc}n", fromTheEnd), StepResult::Next);
  // Without usage indexes the way back starts at the question.
  EXPECT_TRUE(Waits("", fromTheEnd));
  EXPECT_TRUE(ScreenShows(Shown(), "(Y/N)? N"));
  EXPECT_EQ(Run("{Esc}", fromTheEnd), StepResult::Back);
  // F9 on a use's schedule; F10 there while editing.
  EXPECT_EQ(Run("y{F9}y", forward), StepResult::StartOver);
  run.state.editingExisting = true;
  EXPECT_EQ(Run("y{CtrlEnd}25{F10}", forward), StepResult::SkipToEnd);
  EXPECT_EQ(p.UsageIndexYear(1, 1), 25);
  // No uses: no question.
  p.NumEnergyUses = 0;
  EXPECT_EQ(Run("", forward), StepResult::Next);
  EXPECT_EQ(Run("", fromTheEnd), StepResult::Back);
}

// ---------------------------------------------------------------------------
// The whole energy section

// Runs the energy steps as the flow does, with PgDn (or the default
// answer) on every screen they show; every key is taken.
::testing::AssertionResult PassThrough(ScreenRig& rig, EditorRun& run,
                                       const EnergyPriceIndex& index) {
  const Project& p = run.project;
  auto pgdn = [](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{PgDn}";
    return keys;
  };
  auto step = [&](const char* what, const std::string& keys, auto&& f) {
    rig.Type(keys);
    const StepResult r = f(run);
    if (r != StepResult::Next) return ::testing::AssertionFailure() << what << " did not go on";
    if (rig.console.KeysLeft() != 0) return ::testing::AssertionFailure() << what << " left keys";
    return ::testing::AssertionSuccess();
  };
  ::testing::AssertionResult ok = step("energy uses", pgdn(1), EnergyUsesStep);
  if (ok && NeedsBlockRateEntry(run)) {
    const bool demand = run.state.blockRateMode == BlockRateMode::BlockAndDemandRates;
    ok = step("block rate entry",
              demand && p.DemandRateFile.empty() ? "{PgDn}n{PgDn}" : pgdn(demand ? 3 : 2),
              BlockRateEntryStep);
  }
  if (ok && NeedsDoeRates(run)) {
    bool substitution = false;
    for (int u = 1; u <= p.NumEnergyUses; ++u) {
      const int esc = Cint(p.EnergyData(u, Ed::EscalationType));
      substitution |=
          (esc == 2 || esc == 3) && !index.HasSeries(Cint(p.TaxParams.RateScheduleType),
                                                     Cint(p.EnergyData(u, Ed::EnergyTypeCode)));
    }
    ok = step("DOE data", pgdn(substitution ? 2 : 1), DoeDataStep);
  }
  // One screen per use, but one DOE table for uses of a fuel with the same rates.
  int screens = 0;
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    bool shown = true;
    for (int v = 1; v < u && Cint(p.EnergyData(u, Ed::EscalationType)) == 2; ++v)
      shown &= !(Cint(p.EnergyData(v, Ed::EscalationType)) == 2 &&
                 p.DOERateEnergyType(v) == p.DOERateEnergyType(u) && Pairs(p, v) == Pairs(p, u));
    screens += shown;
  }
  if (ok)
    ok = step("escalation", pgdn(screens),
              [](EditorRun& r) { return EscalationSchedulesStep(r, false); });
  bool indexes = false;
  for (int u = 1; u <= p.NumEnergyUses; ++u) indexes |= p.EnergyData(u, Ed::NumUsagePairs) > 0;
  if (ok)
    ok = step("usage indexes", pgdn(indexes ? 1 + p.NumEnergyUses : 1),
              [](EditorRun& r) { return UsageIndexStep(r, false); });
  return ok;
}

class EnergySection : public EnergyTest {
 protected:
  /// `before` edited as an existing file, PgDn through the section: the
  /// record it leaves is the same.
  void ExpectPassesThrough(const Project& before) {
    p = before;
    run.state = {};
    run.state.editingExisting = true;
    ASSERT_TRUE(PassThrough(rig, run, index)) << ScreenDump(Shown());
    const std::vector<std::string> diff = ProjectDifferences(before, p);
    EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
  }

  const EnergyPriceIndex index =
      ReadEnergyPriceIndex("ENCOST93.SEQ", *files.Contents("ENCOST93.SEQ"));
};

TEST_F(EnergySection, EveryExamplePassesThroughUnchanged) {
  namespace fs = std::filesystem;
  int withEnergy = 0;
  for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "examples")) {
    if (e.path().extension() != ".dat") continue;
    SCOPED_TRACE(e.path().filename().string());
    Project loaded;
    ASSERT_EQ(ReadInputDataText(e.path().filename().string(), ReadHostFile(e.path()), loaded),
              InputDataLoadStatus::Loaded);
    if (loaded.NumEnergyUses == 0) continue;
    ++withEnergy;
    ExpectPassesThrough(loaded);
  }
  EXPECT_GE(withEnergy, 5);
}

TEST_F(EnergySection, GeneratedProjectsPassThroughUnchanged) {
  int tried = 0;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    const Project generated = RandomProject(seed);
    if (generated.NumEnergyUses == 0) continue;
    ++tried;
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectPassesThrough(generated);
  }
  EXPECT_GE(tried, 30);
}

TEST_F(EnergySection, TheRetailExamplesDoeRatesAreWhatTheEditorDerives) {
  // RETAIL.dat: commercial electricity of Maryland (region 3), base 1995, 27
  // years, 3.5 % inflation. The example was made with other arithmetic: its
  // rates agree to the seventh digit (a year or a region off would differ
  // in the third).
  Project loaded;
  ASSERT_EQ(
      ReadInputDataText(
          "RETAIL.dat",
          ReadHostFile(std::filesystem::path(VEXO_SOURCE_DIR) / "examples/RETAIL.dat"), loaded),
      InputDataLoadStatus::Loaded);
  ASSERT_EQ(loaded.EnergyData(1, Ed::EscalationType), 2);
  p = loaded;
  run.state.refreshDoeRates = {false, true};
  EXPECT_EQ(Run("{PgDn}", DoeDataStep), StepResult::Next);
  ASSERT_EQ(p.EnergyData(1, Ed::NumEscalationPairs), 27);
  for (int k = 1; k <= 27; ++k) {
    EXPECT_NEAR(p.EscalationRate(1, k), loaded.EscalationRate(1, k), 1e-8) << k;
    EXPECT_EQ(p.EscalationRate(1, k), ShippedRate(35, 1995, k, .035f)) << k;
  }
  EXPECT_EQ(Pairs(p, 2), Pairs(loaded, 2)) << "the user's lowered gas rates stay";
}

}  // namespace
}  // namespace vexo::testing
