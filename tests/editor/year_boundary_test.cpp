// The turn of the year, through a new project's general data screen and the
// engine's time base: with the clock at the last second of a year and at the
// first of the next, a new project's default dates, a service date in the
// month after the base date, and a base date in December with a service date
// in January of the next year.
#include <gtest/gtest.h>

#include <string>

#include "compute/time_base.h"
#include "editor/edit_input_data.h"
#include "editor_test_fixture.h"

namespace vexo::testing {
namespace {

class YearBoundaryTest : public EditorTest {
 protected:
  /// A new general analysis in constant dollars, named "Office", with the
  /// dates typed as `baseKeys` and `serviceKeys` (empty: the default kept)
  /// and a 21-year study period; the editor then waits at the next screen.
  void TypeGeneralData(const std::string& baseKeys, const std::string& serviceKeys) {
    Type("5{Enter}{Space}Office{Tab}" + baseKeys + "{Tab}" + serviceKeys + "{Tab}21{PgDn}");
    try {
      EditInputData(services, p, EditMode::Create);
      ADD_FAILURE() << "the editor ended before the screen after the general data";
    } catch (const ScriptRanDry&) {
    }
  }
};

TEST_F(YearBoundaryTest, DatesAroundNewYear) {
  const DateTime lastSecond{2026, 12, 31, 23, 59, 59}, firstSecond{2027, 1, 1, 0, 0, 0};
  struct Case {
    DateTime clock;
    const char* base;     // keys typed into the base date, "" keeps the default
    const char* service;  // the same for the service date
    int baseYear, baseMonth, serviceYear, serviceMonth;
    int pcMonths;      // months from the base date to the service date
    int pcYears;       // CEIL(pcMonths / 12)
    int serviceYears;  // CEIL(21 - pcMonths / 12)
  } cases[] = {
      // A new project starts and enters service in January of the clock's year.
      {lastSecond, "", "", 2026, 1, 2026, 1, 0, 0, 21},
      {firstSecond, "", "", 2027, 1, 2027, 1, 0, 0, 21},
      // Service a month after the base date: one planning/construction year.
      {lastSecond, "", "2/2026", 2026, 1, 2026, 2, 1, 1, 21},
      {firstSecond, "", "2/2027", 2027, 1, 2027, 2, 1, 1, 21},
      // December to January of the next year: one month, one year of it.
      {lastSecond, "12/2026", "1/2027", 2026, 12, 2027, 1, 1, 1, 21},
      {firstSecond, "12/2027", "1/2028", 2027, 12, 2028, 1, 1, 1, 21},
      // A whole year of planning and construction across the turn.
      {lastSecond, "12/2026", "12/2027", 2026, 12, 2027, 12, 12, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StampText(c.clock) + " base \"" + c.base + "\" service \"" + c.service + "\"");
    clock.Set(c.clock);
    p = Project{};
    TypeGeneralData(c.base, c.service);
    ASSERT_TRUE(ScreenShows(Shown(), "Do you wish to break out cost data by capital component"))
        << ScreenDump(Shown());
    // Dates are decimal years: year + (month - 1) / 12.
    EXPECT_FLOAT_EQ(p.BaseDate, static_cast<float>(c.baseYear + (c.baseMonth - 1) / 12.0));
    EXPECT_FLOAT_EQ(p.ServiceDate,
                    static_cast<float>(c.serviceYear + (c.serviceMonth - 1) / 12.0));
    EXPECT_FLOAT_EQ(p.PCPeriodYears, static_cast<float>(c.pcMonths / 12.0));
    EXPECT_EQ(p.DateYear(Dt::BaseDate), c.baseYear);
    EXPECT_EQ(p.DateMonth(Dt::BaseDate), c.baseMonth);
    EXPECT_EQ(p.DateYear(Dt::ServiceDate), c.serviceYear);
    EXPECT_EQ(p.DateMonth(Dt::ServiceDate), c.serviceMonth);

    const TimeBase t(p);
    EXPECT_EQ(t.PCYears, c.pcYears);
    EXPECT_EQ(t.StudyYears, 21);
    EXPECT_NEAR(t.ServicePeriod, 21 - c.pcMonths / 12.0, 1e-5);
    EXPECT_EQ(t.ServiceYears, c.serviceYears);
  }
}

}  // namespace
}  // namespace vexo::testing
