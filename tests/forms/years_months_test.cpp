// Durations in years/months: formatting with the carry of twelve months,
// and parsing both forms.
#include "forms/years_months.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(YearsMonths, Formatting) {
  struct Case {
    double years;
    const char* text;
  };
  const Case cases[] = {
      {10.5, "10/6"},   {0, "0/0"},      {25, "25/0"},       {2.25, "2/3"},
      {2.999, "3/0"},   // 35.988 months round to 36: a year, not "2/12"
      {1.0 / 24, "0/1"},  // half a month rounds up
      {99 + 11.0 / 12, "99/11"}, {-1.5, "-1/6"}, {-0.01, "0/0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatYearsMonths(c.years), c.text) << c.years;
}

TEST(YearsMonths, Parsing) {
  struct Case {
    const char* text;
    double years;
  };
  const Case cases[] = {
      {"10/6", 10.5}, {"25", 25},   {" 2/3", 2.25}, {"0/18", 1.5},
      {"", 0},        {"abc", 0},   {"7.5", 7.5},   {"/6", 0.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseYearsMonths(c.text), c.years) << c.text;
}

}  // namespace
}  // namespace vexo
