// Derived periods and dates of the project record.
#include "project/project.h"

#include <gtest/gtest.h>

#include "common/codes.h"

namespace vexo {
namespace {

// A table of cases drives DerivePeriods: each one puts a base date, study and construction
// periods, an analysis type and a midpoint date into a fresh record, then reads back the
// whole-year counts, the service period and five calendar dates. The inputs have to be in the
// record before the call, since the dates are derived from them. The second test fills a record
// and checks what ClearProject keeps, what it empties and how it sizes two of the arrays.
TEST(DerivePeriods, PeriodsAndCalendarMonths) {
  struct Case {
    const char* why;
    float base, study, pc;
    int type;
    float midpoint;
    int pcYears, studyYears, serviceYears;
    float servicePeriod;
    // Dates 1 to 5 in DateYear/DateMonth order: base date, service date, last month of the study,
    // last month of construction, midpoint. A pair of 0, 0 stands for a date the case does not
    // have, such as the construction end when pc is 0.
    int y1, m1, y2, m2, y3, m3, y4, m4, y5, m5;
  };
  const Case kCases[] = {
      // 1993 + 25 ends 1 Jan 2018: the last month is December 2017.
      {"January base, 25 years", 1993.0f, 25, 0, 3, 0, 0, 25, 25, 25, 1993, 1, 1993, 1, 2017, 12, 0, 0, 0, 0},
      // July 1993 + 25 ends 1 July 2018: the last month is June 2018.
      {"July base, 25 years", 1993.5f, 25, 0, 3, 0, 0, 25, 25, 25, 1993, 7, 1993, 7, 2018, 6, 0, 0, 0, 0},
      // 2.5 years of construction: 3 construction years, service 22.5 -> 23 years;
      // service date 1996.0 (January), construction ends December 1995.
      {"2.5-year construction", 1993.5f, 25, 2.5f, 6, 1994.75f, 3, 25, 23, 22.5f, 1993, 7, 1996, 1, 2018, 6, 1995, 12, 1994, 10},
      // 2 years 3 months: CEIL 3; 25 - 2.25 = 22.75 service years -> 23.
      {"2.25-year construction", 1993.0f, 25, 2.25f, 4, 0, 3, 25, 23, 22.75f, 1993, 1, 1995, 4, 2017, 12, 1995, 3, 0, 0},
      // Service date December 1993 + 1 month held as 1993.99999: January 1994.
      {"month carry", 1993.0f + 11.0f / 12, 10, 1.0f / 12, 3, 0, 1, 10, 10, 10.0f - 1.0f / 12,
       1993, 12, 1994, 1, 2003, 11, 1993, 12, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Project p;
    p.BaseDate = c.base;
    p.StudyPeriodYears = c.study;
    p.PCPeriodYears = c.pc;
    p.AnalysisType = TypeOfCode(c.type);
    p.MilconMidpointDate = c.midpoint;
    DerivePeriods(p);
    EXPECT_EQ(p.PCYears, c.pcYears);
    EXPECT_EQ(p.StudyYears, c.studyYears);
    EXPECT_EQ(p.ServiceYears, c.serviceYears);
    EXPECT_FLOAT_EQ(p.ServicePeriod, c.servicePeriod);
    const int want[5][2] = {{c.y1, c.m1}, {c.y2, c.m2}, {c.y3, c.m3}, {c.y4, c.m4}, {c.y5, c.m5}};
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(p.DateYear(k), want[k - 1][0]) << "date " << k;
      EXPECT_EQ(p.DateMonth(k), want[k - 1][1]) << "date " << k;
    }
  }
}

TEST(ClearProject, KeepsTheCodesTheEditorAsksForAndEmptiesTheRest) {
  Project p;
  p.AnalysisType = AnalysisType::FederalNonEnergy;
  p.OmbRateKind = OmbRateKind::CostEffectiveness;
  p.StateCode = "MD";
  p.AlternativeName = "Old";
  p.NumComponents = 3;
  p.ComponentData(3, Cd::InitialCost) = 100;
  ClearProject(p, 10);
  EXPECT_EQ(p.AnalysisType, AnalysisType::FederalNonEnergy);
  EXPECT_EQ(p.OmbRateKind, OmbRateKind::CostEffectiveness);
  EXPECT_EQ(p.StateCode, "MD");
  EXPECT_EQ(p.AlternativeName, "");
  EXPECT_EQ(p.NumComponents, 0);
  EXPECT_EQ(p.ComponentData(3, Cd::InitialCost), 0);
  EXPECT_EQ(p.TempFinancing.Hi(0), 10);
  EXPECT_EQ(p.ReplacementData.Hi(1), p.MaxReplacements);
}

// A project made for a type and a number of temporary financing rows is
// the default project given that type, its replacements' bound and cleared
// for those rows: sized once instead of twice, the same record.
TEST(Project, MadeForATypeIsTheDefaultClearedForIt) {
  struct Case {
    AnalysisType type;
    int rows;
    int maxReplacements;  // 4 for the tax types, else 8
  };
  const Case cases[] = {
      {AnalysisType::BusinessTax, 1, 4},     {AnalysisType::OwnerOccupiedHouse, 11, 4},
      {AnalysisType::General, 1, 8},         {AnalysisType::FederalEnergy, 5, 8},
      {AnalysisType::FederalNonEnergy, 2, 8}, {AnalysisType::MilitaryConstruction, 11, 8},
      {AnalysisType::MilitaryOther, 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CodeOf(c.type));
    Project cleared;
    cleared.AnalysisType = c.type;
    cleared.MaxReplacements = c.maxReplacements;
    ClearProject(cleared, c.rows);
    const Project made(c.type, c.rows);
    EXPECT_EQ(made.MaxReplacements, c.maxReplacements);
    EXPECT_EQ(made.TempFinancing.Hi(0), c.rows);
    EXPECT_TRUE(made == cleared);
  }
}

// The codes the files hold as numbers or texts, as the record's enums. A
// hand-made file may hold a code the editor never writes: such a code must
// keep the meaning the computation has always given it.
TEST(RecordCodes, StoredCodesAndTheirEnums) {
  struct DeprCase {
    Single code;
    bool depreciated;  // the files' and the engine's rule: any code but 0
    DeprMethod method; // CINT of the code
  };
  const DeprCase depr[] = {
      {0, false, DeprMethod::None},
      {1, true, DeprMethod::StraightLine},
      {2.4f, true, DeprMethod::DecliningBalance},   // CINT(2.4) = 2
      {3.5f, true, DeprMethod::FactorTable},        // CINT(3.5) = 4, halves to even
      {0.3f, true, DeprMethod::None},               // depreciated, but builds no schedule
  };
  for (const DeprCase& c : depr) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(HasDeprMethod(c.code), c.depreciated);
    EXPECT_EQ(DeprMethodOf(c.code), c.method);
  }
  // Loan kinds: 1 level, 2 interest only, every other code compounds.
  EXPECT_EQ(LoanKindOf(1), LoanKind::LevelPayments);
  EXPECT_EQ(LoanKindOf(2.2f), LoanKind::InterestOnly);
  for (Single other : {0.0f, 3.0f, 7.0f, -1.0f}) EXPECT_EQ(LoanKindOf(other), LoanKind::Compounded);
  EXPECT_TRUE(UsesDoeRates(EscalationTypeOf(2)));
  EXPECT_TRUE(UsesDoeRates(EscalationTypeOf(3)));
  EXPECT_FALSE(UsesDoeRates(EscalationTypeOf(1)));
  EXPECT_FALSE(UsesDoeRates(EscalationTypeOf(4)));  // no such type: the user's rates

  // The OMB rate kind is a text: "" not chosen, "2" the rate by study
  // period, any other text the rate the discount rate file gives first.
  struct OmbCase {
    const char* text;
    OmbRateKind kind;
    const char* written;
  };
  const OmbCase omb[] = {
      {"", OmbRateKind::Unset, ""},
      {"1", OmbRateKind::PublicInvestment, "1"},
      {"2", OmbRateKind::CostEffectiveness, "2"},
      {"3", OmbRateKind::PublicInvestment, "1"},
  };
  for (const OmbCase& c : omb) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OmbRateKindOf(c.text), c.kind);
    EXPECT_EQ(OmbRateKindText(OmbRateKindOf(c.text)), c.written);
  }
}

}  // namespace
}  // namespace vexo
