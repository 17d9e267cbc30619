#include "compare_test_support.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/codes.h"
#include "common/memory_rate_files.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/lcc_output_file.h"

namespace vexo::compare_test {

ComparisonEntry ComputedEntry(Project p, const std::string& name) {
  MemoryRateFiles none;
  return ComputedEntry(std::move(p), name, none);
}

ComparisonEntry ComputedEntry(Project p, const std::string& name, RateFileSource& rates) {
  LccResults r;
  ComputeLcc(p, rates, r);
  const std::string text = WriteLccOutputText(p, r, name, "06-15-2000/12:00:00");
  Project loaded;
  LccResults results;
  const LccLoadResult load = LoadLccOutputText(name, "", text, std::nullopt, loaded, results);
  EXPECT_TRUE(load.Loaded()) << name;
  return MakeComparisonEntry(name, loaded, results, name + ".LCC");
}

ComparisonEntry BareEntry(const std::string& name, int type) {
  ComparisonEntry e;
  e.FileName = name;
  e.AlternativeName = "Alt " + name;
  e.AnalysisType = TypeOfCode(type);
  e.StudyPeriodYears = 10;
  e.BaseDate = 2000;
  e.DiscountRate = .03f;
  // January 2000 to December 2009, the service date at the base date.
  e.DateYear = {0, 2000, 2000, 2009, 2000};
  e.DateMonth = {0, 1, 1, 12, 1};
  e.R.Resize(1, Rk::kLast);
  e.Energy.Resize(1, 0);
  // The bounds 1 to 0 make an empty table: there are no cash flows until SetCashFlows resizes
  // both.
  e.PCCashFlows.Resize(1, 0);
  e.ServiceCashFlows.Resize(1, 0);
  return e;
}

ComparisonEntry InvestedEntry(const std::string& name, int type, double investment, double lcc) {
  ComparisonEntry e = BareEntry(name, type);
  // Nothing here adds up the subtotal from its parts, so both are set alike.
  e.R(Rk::InitialCost) = e.R(Rk::InvestmentSubtotal) = static_cast<Single>(investment);
  e.R(Rk::TotalLcc) = static_cast<Single>(lcc);
  return e;
}

void SetCashFlows(ComparisonEntry& e, Single atServiceDate, int years, Single yearly) {
  // Without a planning/construction period there is a single value, the cash at the service date.
  // Amounts of 3,000, then 1,000 for 10 years, give PCCashFlows(1) = 3000 and ServiceCashFlows(1)
  // to (10) = 1000.
  e.PCCashFlows.Resize(1, 1);
  e.PCCashFlows(1) = atServiceDate;
  e.ServiceCashFlows.Resize(1, years);
  for (int y = 1; y <= years; ++y) e.ServiceCashFlows(y) = yearly;
}

// Each title names its list and index, such as "ET.4", so output shows which entry was looked up.
TitleLists NumberedTitles() {
  TitleLists t;
  auto fill = [](Table<std::string, 1>& list, const char* tag) {
    for (int i = list.Lo(0); i <= list.Hi(0); ++i)
      list(i) = std::string(tag) + "." + std::to_string(i);
  };
  fill(t.EnergyTypeNames, "ET");
  fill(t.EnergyUnitNames, "EU");
  fill(t.RateScheduleNames, "RS");
  fill(t.AnalysisTypeNames, "AT");
  fill(t.DollarBasisNames, "DB");
  fill(t.ReportLabelNames, "RL");
  fill(t.MonthNames, "MN");
  return t;
}

}  // namespace vexo::compare_test
