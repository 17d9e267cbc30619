// The editor's project, tax, cost, depreciation, financing and midpoint
// steps: what each shows of the record and what it stores back, through the
// shipped screens, with the cases where a value could be lost or wrong.
#include "editor/project_steps.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "editor/financing_steps.h"
#include "editor_test_fixture.h"

namespace vexo::testing {
namespace {

using ProjectSteps = EditorTest;

TEST_F(ProjectSteps, GeneralDataShownAndStored) {
  NewProject(3);
  p.AlternativeName = "Old name";
  p.DiscountRate = .03f;
  // Shown: July 1995, the service date set up to the base date, 25/0, 3.00.
  Type("");
  EXPECT_TRUE(RunsDry([&] { GeneralDataStep(run); }));
  EXPECT_TRUE(TextAtIs(Shown(), 8, 58, "7/1995"));
  EXPECT_TRUE(TextAtIs(Shown(), 9, 58, "7/1995"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 58, "25/0"));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 58, " 3.00"));
  // A new name, a service date two years on, and a comment with quotes.
  Type("{CtrlEnd}New{Tab}{Tab}1/1998{Tab}{Tab}{Tab}say \"hi\"{PgDn}");
  EXPECT_EQ(GeneralDataStep(run), StepResult::Next);
  EXPECT_EQ(p.AlternativeName, "New");
  EXPECT_FLOAT_EQ(p.ServiceDate, 1998.0f);
  EXPECT_FLOAT_EQ(p.PCPeriodYears, 2.5f);  // 1/1998 - 7/1995
  EXPECT_EQ(p.PCYears, 3);                 // derived again
  EXPECT_EQ(p.Comment, "say 'hi'");
  EXPECT_FALSE(run.state.refreshDoeRates[0]);  // same base date, same study period
}

TEST_F(ProjectSteps, AScreenFileWithItsDatesReorderedIsRefusedNotStoredSwapped) {
  // GENPROJ.SCR with the base and service dates' label and field lines
  // traded: read by position, the base date typed would become the service
  // date. The screen is refused as it is read, naming the screen and field,
  // and the record keeps its dates.
  NewProject(3);
  p.AlternativeName = "Office";
  p.ServiceDate = 1997.5f;
  std::string text = *files.Contents("GENPROJ.SCR");
  auto trade = [&text](const std::string& a, const std::string& b) {
    const size_t i = text.find(a), j = text.find(b);
    ASSERT_TRUE(i != std::string::npos && j != std::string::npos && i < j);
    text.replace(j, b.size(), a);
    text.replace(i, a.size(), b);
  };
  trade("8,5,1,1,\"Base Date (Date of Study), month/year:\"",
        "9,5,1,1,\"Service Date (start of operation), month/year:\"");
  const std::string fields = "8,58,\"DDDDDDD\"\r\n9,58,\"DDDDDDD\"";
  ASSERT_NE(text.find(fields), std::string::npos);
  text.replace(text.find(fields), fields.size(), "9,58,\"DDDDDDD\"\r\n8,58,\"DDDDDDD\"");
  files.AddFile("GENPROJ.SCR", text);
  Type("{Tab}6/1996{Tab}7/1995{PgDn}");
  try {
    GeneralDataStep(run);
    ADD_FAILURE() << "the screen ran";
  } catch (const RunError& e) {
    EXPECT_NE(e.reason().find("screen 1 (general project data): field 2, BaseDate, is labelled \"Service Date"),
              std::string::npos)
        << e.Message();
  }
  EXPECT_FLOAT_EQ(p.BaseDate, 1995.5f);
  EXPECT_FLOAT_EQ(p.ServiceDate, 1997.5f);
}

TEST_F(ProjectSteps, TaxDataPlaceholdersOnlyWithoutAnyTaxData) {
  NewProject(2);
  Type("");
  EXPECT_TRUE(RunsDry([&] { TaxDataStep(run); }));
  EXPECT_TRUE(TextAtIs(Shown(), 8, 58, std::string(5, kFillChar))) << ScreenDump(Shown());
  Type("{PgDn}");
  EXPECT_EQ(TaxDataStep(run), StepResult::Next);
  EXPECT_EQ(p.TaxParams.FederalIncomeTaxRate, 0);  // placeholders store 0
  // A house with a property tax and no income tax shows and keeps it.
  p.TaxParams.PropertyTaxRate = .015f;
  Type("{PgDn}");
  EXPECT_EQ(TaxDataStep(run), StepResult::Next);
  EXPECT_FLOAT_EQ(p.TaxParams.PropertyTaxRate, .015f);
}

TEST_F(ProjectSteps, CapitalCostOfAFederalEnergyProjectHasNoEscalation) {
  NewProject(4);
  p.ComponentData(0, Cd::CapEscalationRate) = .02f;  // of an earlier type
  Type("50000{Tab}20{PgDn}");
  EXPECT_EQ(CapitalCostStep(run), StepResult::Next);
  EXPECT_EQ(p.ComponentData(0, Cd::InitialCost), 50000);
  EXPECT_EQ(p.ComponentData(0, Cd::UsefulLife), 20);
  EXPECT_EQ(p.ComponentData(0, Cd::CapEscalationRate), 0);
}

TEST_F(ProjectSteps, NonAnnualCostsPassThroughAllFiftyPairs) {
  // A type 3 record holding 45 costs, the last at 2/6 years: all come back.
  NewProject(3);
  p.OMRData(0, Omr::NumNonAnnual) = 45;
  for (int i = 1; i <= 45; ++i) {
    p.NonAnnualYear(0, i) = static_cast<Single>(i) / 2;
    p.NonAnnualCost(0, i) = static_cast<Single>(100 * i);
  }
  Type("{PgDn}");
  EXPECT_EQ(NonAnnualOMRStep(run), StepResult::Next);
  EXPECT_EQ(p.OMRData(0, Omr::NumNonAnnual), 45);
  EXPECT_FLOAT_EQ(p.NonAnnualYear(0, 45), 22.5f);
  EXPECT_EQ(p.NonAnnualCost(0, 45), 4500);
  EXPECT_FLOAT_EQ(p.NonAnnualYear(0, 5), 2.5f);  // shown as 2/6, read back as 2.5
}

TEST_F(ProjectSteps, NoReplacementsLeavesThePlaceholdersAndTheScreen) {
  // The empty first column shows placeholders; PgDn takes them as no entry
  // (a placeholder in the life field is no life of 0 years).
  for (int type : {1, 3}) {
    SCOPED_TRACE(type);
    NewProject(type);
    Type("{PgDn}");
    EXPECT_EQ(ReplacementsStep(run), StepResult::Next) << ScreenDump(Shown());
    EXPECT_EQ(p.ComponentData(0, Cd::NumReplacements), 0);
  }
}

TEST_F(ProjectSteps, TheDecliningBalanceMultiplierStaysAsStored) {
  NewProject(1);
  p.ComponentData(0, Cd::DeprMethod) = 2;
  p.ComponentData(0, Cd::DeprPeriod) = 10;
  p.ComponentData(0, Cd::DeprRateMultiplier) = 1.5f;
  Type("");
  EXPECT_TRUE(RunsDry([&] { InitialDepreciationStep(run); }));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 58, "150")) << ScreenDump(Shown());
  Type("{PgDn}");
  EXPECT_EQ(InitialDepreciationStep(run), StepResult::Next);
  EXPECT_FLOAT_EQ(p.ComponentData(0, Cd::DeprRateMultiplier), 1.5f);
}

TEST_F(ProjectSteps, DepreciationTableFiles) {
  NewProject(1);
  p.ComponentData(0, Cd::DeprMethod) = 4;
  files.AddFile("BIG.DEP", "36\r\n.5, .5\r\n");
  files.AddFile("SHORT.DEP", "5\r\n.2, .2, .2, .2\r\n");
  struct Case {
    const char* keys;
    const char* line15;
    const char* line16;
  };
  const Case cases[] = {
      {"big{Enter}", "BIG.DEP is not a valid depreciation table file.",
       "Number of depreciation factors must be between 2 and 35"},
      {"short{Enter}", "SHORT.DEP is not a valid depreciation table file.",
       "Not enough factors or factors can't be read"},
      {"none{Enter}", "Depreciation file NONE not available. ",
       "Try again or press <Esc> to respecify depreciation type."},
      {"../x{Enter}", "Depreciation file ../X not available. ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    EXPECT_TRUE(RunsDry([&] { InitialDepreciationStep(run); }));
    EXPECT_EQ(FindText(Shown(), c.line15)->row, 15) << ScreenDump(Shown());
    if (c.line16) {
      EXPECT_EQ(FindText(Shown(), c.line16)->row, 16);
    }
  }
  // The shipped 5-year table: six factors, read and kept.
  Type("macrs5{Enter}{Space}");
  EXPECT_EQ(InitialDepreciationStep(run), StepResult::Next);
  EXPECT_EQ(p.DeprFile(0), "MACRS5");
  EXPECT_EQ(p.ComponentData(0, Cd::DeprPeriod), 6);
  EXPECT_FLOAT_EQ(p.DeprFactors(0, 1), .2f);
  // The same name again keeps the table without reading a file.
  files.Erase("MACRS5.DEP");
  Type("{Enter}");
  EXPECT_EQ(InitialDepreciationStep(run), StepResult::Next);
  EXPECT_EQ(p.ComponentData(0, Cd::DeprPeriod), 6);
  // Esc goes back to change the method.
  Type("{Esc}");
  EXPECT_EQ(InitialDepreciationStep(run), StepResult::Back);
}

TEST_F(ProjectSteps, DeletingAComponentMovesEveryTableOfTheLaterOnes) {
  NewProject(1);
  p.NumComponents = 3;
  for (int c = 1; c <= 3; ++c) {
    p.ComponentName(c) = "C" + std::to_string(c);
    p.ComponentData(c, Cd::InitialCost) = static_cast<Single>(1000 * c);
    p.CostPhasing(c, 1) = 1;
    p.OMRData(c, Omr::AnnualOMRCost) = static_cast<Single>(10 * c);
    p.ComponentData(c, Cd::NumReplacements) = 1;
    p.ReplacementData(c, 1, Rd::Cost) = static_cast<Single>(100 * c);
    p.ReplDeprFile(c, 1) = "T" + std::to_string(c);
    p.NonAnnualCost(c, 1) = static_cast<Single>(7 * c);
    p.DeprFile(c) = "D" + std::to_string(c);
  }
  run.state.editingExisting = true;
  // The cursor on component 2, F1, Y; then PgDn.
  Type("{Enter}{F1}y{PgDn}");
  EXPECT_EQ(ComponentNamesStep(run), StepResult::Next) << ScreenDump(Shown());
  EXPECT_EQ(p.NumComponents, 2);
  EXPECT_EQ(p.ComponentName(2), "C3");
  EXPECT_EQ(p.ComponentData(2, Cd::InitialCost), 3000);
  EXPECT_EQ(p.OMRData(2, Omr::AnnualOMRCost), 30);
  EXPECT_EQ(p.ReplacementData(2, 1, Rd::Cost), 300);
  EXPECT_EQ(p.ReplDeprFile(2, 1), "T3");
  EXPECT_EQ(p.NonAnnualCost(2, 1), 21);
  EXPECT_EQ(p.DeprFile(2), "D3");
  EXPECT_EQ(p.ComponentName(3), "");
  EXPECT_EQ(p.ComponentData(3, Cd::InitialCost), 0);
  // A name left empty is asked for.
  p.ComponentName(2).clear();
  Type("{PgDn}");
  EXPECT_TRUE(RunsDry([&] { ComponentNamesStep(run); }));
  EXPECT_EQ(FindText(Shown(), "Component name required here")->row, 16);
  EXPECT_EQ(Shown().CursorRow(), 7);  // component 2's name
  // A seventh component is refused, with the two-second pause.
  p.NumComponents = 6;
  for (int c = 1; c <= 6; ++c) p.ComponentName(c) = "N" + std::to_string(c);
  Type("{F2}");
  EXPECT_TRUE(RunsDry([&] { ComponentNamesStep(run); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Sorry.  Maximum number of components is 6."));
  EXPECT_EQ(pauser.Pauses().back(), 2000);
}

TEST_F(ProjectSteps, FinancingQuestionAndLoans) {
  NewProject(3);
  p.NumLoans = 1;
  p.LoanData(1, Ld::Term) = 20;
  p.TempLoanShare() = .5f;
  // N removes both the loans and the temporary loan.
  Type("n");
  const QuestionStep q = FinancingQuestionStep(run);
  EXPECT_EQ(q.result, StepResult::Next);
  EXPECT_FALSE(q.yes);
  EXPECT_EQ(p.NumLoans, 0);
  EXPECT_EQ(p.TempLoanShare(), 0);
  // A share without a term is refused; with one it is a loan.
  Type("60{Tab}1{Tab}8{Tab}12{Tab}{Tab}{PgDn}");
  EXPECT_TRUE(RunsDry([&] { LoansStep(run); }));
  EXPECT_TRUE(ScreenShows(Shown(), "minimum response: 1       Maximum response: 99") ||
              ScreenShows(Shown(), " Loan term required "))
      << ScreenDump(Shown());
  Type("60{Tab}1{Tab}8{Tab}12{Tab}1{Tab}30{PgDn}");
  EXPECT_EQ(LoansStep(run), StepResult::Next);
  EXPECT_EQ(p.NumLoans, 1);
  EXPECT_FLOAT_EQ(p.LoanData(1, Ld::Share), .6f);
  EXPECT_EQ(p.LoanData(1, Ld::Term), 30);
  EXPECT_FLOAT_EQ(p.LoanData(1, Ld::FeeRate), .01f);
}

TEST_F(ProjectSteps, TheConstructionMidpoint) {
  NewProject(6);
  p.BaseDate = 1995;
  p.PCPeriodYears = 2;
  DerivePeriods(p);  // service date 1/1997
  // Proposed half way, 1/1996; 6/1996 stores 1996 + 5/12.
  Type("");
  EXPECT_TRUE(RunsDry([&] { ConstructionMidpointStep(run); }));
  EXPECT_TRUE(ScreenShows(Shown(), "(M/Y): 1/1996"));
  Type("{CtrlEnd}6/1996{Enter}");
  EXPECT_EQ(ConstructionMidpointStep(run), StepResult::Next);
  EXPECT_FLOAT_EQ(p.MilconMidpointDate, 1996 + 5.f / 12);
  Type("{CtrlEnd}1996{Enter}");
  EXPECT_EQ(ConstructionMidpointStep(run), StepResult::Next);
  EXPECT_FLOAT_EQ(p.MilconMidpointDate, 1996);
  // A month past 12, and a date after the service date, are refused.
  for (const char* bad : {"13/1995", "3/1997"}) {
    SCOPED_TRACE(bad);
    Type(std::string("{CtrlEnd}") + bad + "{Enter}");
    EXPECT_TRUE(RunsDry([&] { ConstructionMidpointStep(run); }));
    EXPECT_TRUE(ScreenShows(Shown(), "The month must be from 1 to 12.") ||
                ScreenShows(Shown(), "Midpoint must lie between Date of Study and Beneficial Occupancy Date."));
  }
  // Esc leaves the date it had.
  p.MilconMidpointDate = 1996;
  Type("{CtrlEnd}7/1996{Esc}");
  EXPECT_EQ(ConstructionMidpointStep(run), StepResult::Back);
  EXPECT_FLOAT_EQ(p.MilconMidpointDate, 1996);
  // The phasing puts the whole cost in the midpoint's year: 1996 is year 2.
  PhaseAtMidpoint(p, 0);
  EXPECT_EQ(p.CostPhasing(0, 1), 0);
  EXPECT_EQ(p.CostPhasing(0, 2), 1);
}

TEST_F(ProjectSteps, TheOmbNoticeSelectsTheRateForTheStudyPeriod) {
  // DISRAT93.FIL's rate 2 pairs: (3, .026), (5, .027), (7, .027), (10, .027),
  // (30, .029); a 20-year study lies between 10 and 30: .027 + .002 x 10 / 20.
  NewProject(5);
  p.StudyPeriodYears = 0;
  Type("2{CtrlEnd}20{Enter}");
  EXPECT_EQ(OmbRateNotice(run), StepResult::Next);
  EXPECT_EQ(p.OmbRateKind, OmbRateKind::CostEffectiveness);
  EXPECT_FLOAT_EQ(p.StudyPeriodYears, 20);
  EXPECT_FLOAT_EQ(p.DiscountRate, .028f);
  // Kind 1 takes rate 1, .07.
  Type("1");
  EXPECT_EQ(OmbRateNotice(run), StepResult::Next);
  EXPECT_FLOAT_EQ(p.DiscountRate, .07f);
  // Out of range study periods are refused.
  p.StudyPeriodYears = 0;
  Type("2{CtrlEnd}120{Enter}");
  EXPECT_TRUE(RunsDry([&] { OmbRateNotice(run); }));
  EXPECT_EQ(FindText(Shown(), "study period must be between 2 and 99")->row, 24);
}

TEST_F(ProjectSteps, AStudyPeriodChangesOnlyWhenItsMonthsChange) {
  // 20/7 as a file keeps it (20.58333) and as the screen reads it back
  // (20 + 7/12) are different singles, but the same period: no notice of a
  // changed OMB rate, no DOE rates derived again.
  NewProject(5);
  p.AlternativeName = "Roof";
  p.OmbRateKind = OmbRateKind::PublicInvestment;
  p.StudyPeriodYears = 20.58333f;
  Type("{PgDn}");
  EXPECT_EQ(GeneralDataStep(run), StepResult::Next);
  EXPECT_FALSE(run.state.refreshDoeRates[0]);
  // A month longer: the notice, and every use's DOE rates are due again.
  Type("{Tab}{Tab}{Tab}{CtrlEnd}20/8{PgDn}");
  EXPECT_TRUE(RunsDry([&] { GeneralDataStep(run); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Change in Study Period Length may have changed OMB Discount Rate."));
  EXPECT_TRUE(run.state.refreshDoeRates[0]);
}

}  // namespace
}  // namespace vexo::testing
