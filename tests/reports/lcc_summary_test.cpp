// The LCC summary: its exact lines, which rows show and hide, and the tax
// rows by analysis type. The results are set by hand, so the expected
// dollars are plain arithmetic: annual value = present value x .125.
#include "common/codes.h"
#include "reports/lcc_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/summary_lines.h"
#include "reports/report_channel.h"

namespace vexo {
namespace {

using testing::summary::Add;
using testing::summary::Left;
using testing::summary::Less;
using testing::summary::Right;
using testing::summary::Rule;

struct Fixture {
  Project p;
  LccResults r;
  Fixture(int type, int loans) {
    p.AnalysisType = TypeOfCode(type);
    p.NumLoans = loans;
    p.AlternativeName = "OFFICE, GAS HEAT";
    r.AnnualValueFactor = .125f;
  }
  std::vector<std::string> Lines() {
    MemoryReportChannel ch;
    WriteLccSummary(ch, p, r);
    return ch.Lines();
  }
};

TEST(LccSummary, GeneralAnalysisWithoutLoans) {
  Fixture f(3, 0);
  f.r.LccTable[lcc::InitialCost] = 10000;               // initial cost
  f.r.LccTable[lcc::FinancingCosts] = 0;                // no financing: hidden
  f.r.LccTable[lcc::AnnualOMRPV] = 2000;                // annual OM&R
  f.r.LccTable[lcc::NonAnnualOMRPV] = 0;                // hidden
  f.r.LccTable[lcc::EnergyPV] = -5;                     // negative: hidden
  f.r.LccTable[lcc::PropertyTaxes] = 0;                 // hidden
  f.r.LccTable[lcc::ReplacementPV] = 800;               // replacements
  f.r.LccTable[lcc::RemainingValue] = 0;                // remaining value: always shown, as $0
  f.r.LccTable[lcc::TotalLccBeforeTax] = 12795;         // total
  f.r.LccTable[lcc::ConstructionInterestSaving] = 999;  // tax cells are ignored for type 3
  const std::vector<std::string> rows = {
      Add("INITIAL COST (AS OF SERVICE DATE)", "$10,000", "$1,250"),
      Add("ANNUALLY RECURRING OM&R COSTS", "$2,000", "$250"),
      Add("REPLACEMENT COSTS", "$800", "$100"),
      Less("LESS: REMAINING VALUE", "$0", "$0"),
      Rule(),
      Add("TOTAL LCC", "$12,795", "$1,599"),  // 12795 x .125 = 1599.375
  };
  EXPECT_EQ(f.Lines(), testing::summary::Lines("OFFICE, GAS HEAT", rows));
}

TEST(LccSummary, BusinessAnalysisWithALoanShowsEveryRowAndTheTaxRows) {
  Fixture f(1, 1);
  f.r.LccTable[lcc::InitialCost] = 4000;
  f.r.LccTable[lcc::FinancingCosts] = 1600;
  f.r.LccTable[lcc::AnnualOMRPV] = 800;
  f.r.LccTable[lcc::NonAnnualOMRPV] = 400;
  // The single 12345678, which the LCC output file stores as 1.234568E+07:
  // the summary shows the stored figure, as the detailed report does.
  f.r.LccTable[lcc::EnergyPV] = 12345678.4f;
  f.r.LccTable[lcc::PropertyTaxes] = 240;
  f.r.LccTable[lcc::ReplacementPV] = 80;
  f.r.LccTable[lcc::ConstructionInterestSaving] = 300;  // tax adjustments: 300 - 100 + 600 = 800
  f.r.LccTable[lcc::GainTax] = 100;
  f.r.LccTable[lcc::TaxSavings] = 600;
  f.r.LccTable[lcc::RemainingValue] = 1000;
  f.r.LccTable[lcc::TotalLccBeforeTax] = 1e9f;  // a billion fits the field
  f.r.LccTable[lcc::TotalLcc] = 56000;
  const std::vector<std::string> rows = {
      Add("CASH REQUIREMENTS (AS OF SERVICE DATE)", "$4,000", "$500"),
      Add("FINANCING-RELATED COSTS", "$1,600", "$200"),
      Add("ANNUALLY RECURRING OM&R COSTS", "$800", "$100"),
      Add("NON-AN. RECURRING OM&R COSTS", "$400", "$50"),
      Add("ENERGY COSTS", "$12,345,680", "$1,543,210"),  // 12345680 x .125 = 1543210
      Add("PROPERTY TAXES", "$240", "$30"),
      Add("REPLACEMENT COSTS", "$80", "$10"),
      Less("LESS: TAX ADJUSTMENTS", "$800", "$100"),
      Less("LESS: REMAINING VALUE", "$1,000", "$125"),
      Rule(),
      Add("TOTAL LCC (WITHOUT TAX ADJUSTMENTS)", "$1,000,000,000", "$125,000,000"),
      Add("TOTAL LCC (WITH TAX ADJUSTMENTS)", "$56,000", "$7,000"),
  };
  EXPECT_EQ(f.Lines(), testing::summary::Lines("OFFICE, GAS HEAT", rows));
}

TEST(LccSummary, TaxRowsOnlyForTypesOneAndTwo) {
  struct Case {
    int type;
    bool taxRows;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false},
                        {5, false}, {6, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Fixture f(c.type, 0);
    f.r.LccTable[lcc::TotalLccBeforeTax] = 100;
    f.r.LccTable[lcc::TotalLcc] = 90;
    std::vector<std::string> lines = f.Lines();
    // A row whose caption field (columns 3 to 41) holds exactly `caption`.
    auto has = [&](const std::string& caption) {
      for (const std::string& l : lines)
        if (l.size() > 41 && l.substr(2, 39) == Left(caption, 39)) return true;
      return false;
    };
    EXPECT_EQ(has("LESS: TAX ADJUSTMENTS"), c.taxRows);
    EXPECT_EQ(has("TOTAL LCC (WITHOUT TAX ADJUSTMENTS)"), c.taxRows);
    EXPECT_EQ(has("TOTAL LCC (WITH TAX ADJUSTMENTS)"), c.taxRows);
    EXPECT_EQ(has("TOTAL LCC"), !c.taxRows);
    EXPECT_TRUE(has("LESS: REMAINING VALUE"));
    // Title, rules and rows 1, 9 and a total always; the tax types add three.
    EXPECT_EQ(lines.size(), c.taxRows ? 11u : 9u);
  }
}

}  // namespace
}  // namespace vexo
