// The comparison set's entries: what is copied out of a loaded alternative
// and with which sign, the energy by type, the cash-flow lists and the
// files refused because an entry could not hold them; and the load through
// the LCC output file loader with its refusals.
#include "compare/comparison_set.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "common/max_lcc_alternative.h"
#include "common/memory_file_system.h"
#include "common/memory_rate_files.h"
#include "compare_test_support.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"

namespace vexo {
namespace {

using compare_test::ComputedEntry;
using compare_test::WorkedAlternative;

TEST(ComparisonEntry, ResultsWithTheReductionsNegatedAndTheInvestmentSubtotal) {
  Project p = WorkedAlternative(2, 10000, 1500);
  p.AlternativeName = "House";
  p.NumLoans = 1;
  p.TaxParams.FederalIncomeTaxRate = .28f;
  LccResults r;
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  r.LccTable[lcc::RemainingValue] = 100;
  r.LccTable[lcc::PropertyTaxes] = 4;
  r.LccTable[lcc::OMR] = 5;
  r.LccTable[lcc::InitialCost] = 5000;
  r.LccTable[lcc::FinancingCosts] = 9;
  r.LccTable[lcc::ConstructionInterestSaving] = 30;
  r.LccTable[lcc::TotalLcc] = 9000;
  r.LccTable[lcc::TaxSavings] = 40;
  r.LccTable[lcc::ReplacementCosts] = 18;
  r.LccTable[lcc::EnergyCosts] = 19;
  r.LccTable[lcc::TotalLccBeforeTax] = 12;  // every summary cell is copied
  r.LccTable[lcc::FeeDeductions] = 999;     // (3, 20) is not
  const ComparisonEntry e = MakeComparisonEntry("HOUSE", p, r, "HOUSE.LCC");
  EXPECT_EQ(e.FileName, "HOUSE");
  EXPECT_EQ(e.AlternativeName, "House");
  EXPECT_EQ(e.AnalysisType, AnalysisType::OwnerOccupiedHouse);
  EXPECT_EQ(e.FederalIncomeTaxRate, .28f);
  EXPECT_EQ(e.NumLoans, 1);
  EXPECT_EQ(e.R(Rk::RemainingValue), -100);
  EXPECT_EQ(e.R(Rk::ConstructionInterestSaving), -30);
  EXPECT_EQ(e.R(Rk::TaxSavings), -40);
  for (int k : {Rk::PropertyTaxes, Rk::OMR, Rk::FinancingCosts, Rk::ReplacementCosts,
                Rk::EnergyCosts, lcc::TotalLccBeforeTax.column})
    EXPECT_EQ(e.R(k), k) << k;
  EXPECT_EQ(e.R(Rk::TotalLcc), 9000);
  EXPECT_EQ(e.R(Rk::InvestmentSubtotal), 5000 - 30);  // after the sign change
  EXPECT_EQ(e.R.Hi(0), Rk::kLast);
  // January 2000 to December 2009.
  EXPECT_EQ(e.DateYear[Dt::StudyEnd], 2009);
  EXPECT_EQ(e.DateMonth[Dt::StudyEnd], 12);
}

TEST(ComparisonEntry, EnergyByTypeAndTheCashFlowLists) {
  Project p = WorkedAlternative(3, 10000, 1500);
  p.NumEnergyUses = 3;
  const Single rows[3][4] = {{1, 1000, .08f, 1}, {4, 50, 6, 4}, {1, 500, .09f, 9}};
  for (int u = 1; u <= 3; ++u) {
    p.EnergyData(u, Ed::EnergyTypeCode) = rows[u - 1][0];
    p.EnergyData(u, Ed::AnnualConsumption) = rows[u - 1][1];
    p.EnergyData(u, Ed::PricePerUnit) = rows[u - 1][2];
    p.EnergyData(u, Ed::EnergyUnitCode) = rows[u - 1][3];
  }
  const ComparisonEntry e = ComputedEntry(p, "E");
  ASSERT_EQ(e.NumEnergyUses(), 3);
  EXPECT_EQ(e.Energy(3), (EnergyRow{1, 500, .09f, 9}));
  // The later electricity row is the type's row; the quantities add up.
  EXPECT_EQ(e.EnergyRowOfType[1], 3);
  EXPECT_EQ(e.EnergyQuantityOfType[1], 1500);
  EXPECT_EQ(e.EnergyRowOfType[4], 2);
  EXPECT_EQ(e.EnergyQuantityOfType[4], 50);
  EXPECT_EQ(e.EnergyRowOfType[2], 0);
  // No planning/construction period: one value, the $10,000 paid at the
  // service date; then ten service years.
  ASSERT_EQ(e.NumPCCashFlows(), 1);
  EXPECT_EQ(e.PCCashFlows(1), 10000);
  EXPECT_EQ(e.NumServiceCashFlows(), 10);
}

TEST(ComparisonEntry, FilesAnEntryCannotHoldAreRefusedNamingTheFile) {
  // Nine planning/construction years give ten values, as many as an entry
  // keeps; ten years give eleven.
  Project p;
  LccResults r;
  MaximumLccAlternative(1, 3, p, r);
  ASSERT_EQ(p.PCYears, 9);
  EXPECT_EQ(MakeComparisonEntry("MAX", p, r, "MAX.LCC").NumPCCashFlows(), 10);

  struct Case {
    const char* why;
    void (*change)(Project&);
    const char* message;
  };
  const Case cases[] = {
      {"ten planning/construction years",
       [](Project& q) {
         q.PCPeriodYears = 10;
         q.StudyPeriodYears = 30;
         DerivePeriods(q);
       },
       "DATA/MAX.LCC: not a sound LCC output file: it holds 11 planning/construction cash "
       "flows; a comparison takes at most 10 (a planning/construction period of at most 9 "
       "years)"},
      {"energy type 10", [](Project& q) { q.EnergyData(2, Ed::EnergyTypeCode) = 10; },
       "DATA/MAX.LCC: not a sound LCC output file: energy use 2 has the energy type code 10; "
       "the codes are 1 to 9"},
      {"energy type 0", [](Project& q) { q.EnergyData(1, Ed::EnergyTypeCode) = 0; },
       "DATA/MAX.LCC: not a sound LCC output file: energy use 1 has the energy type code 0; "
       "the codes are 1 to 9"},
      {"units 2.5", [](Project& q) { q.EnergyData(4, Ed::EnergyUnitCode) = 2.5f; },
       "DATA/MAX.LCC: not a sound LCC output file: energy use 4 has the units code 2.5; the "
       "codes are 1 to 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Project q = p;
    c.change(q);
    LccResults s;
    s.SizeFor(q, LccResults::Arrays::InLccOutputFile);
    try {
      MakeComparisonEntry("MAX", q, s, "DATA/MAX.LCC");
      ADD_FAILURE() << "not refused";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "DATA/MAX.LCC");
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

class LoadEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    Project p = WorkedAlternative(3, 10000, 1500);
    p.DateSaved = "01-02-2000/09:00:00";
    files_.AddFile("DATA/ALT.DAT", WriteInputDataText(p, "01-02-2000/09:00:00"));
    MemoryRateFiles none;
    LccResults r;
    ComputeLcc(p, none, r);
    files_.AddFile("DATA/ALT.LCC", WriteLccOutputText(p, r, "ALT", "01-02-2000/09:30:00"));
  }
  testing::MemoryFileSystem files_;
};

TEST_F(LoadEntry, AnLccOutputFileGivesItsEntry) {
  const ComparisonLoad load = LoadComparisonEntry(files_, "DATA\\", "ALT");
  ASSERT_TRUE(load.Load.Loaded());
  ASSERT_TRUE(load.Entry.has_value());
  EXPECT_EQ(load.Entry->FileName, "ALT");
  EXPECT_NEAR(load.Entry->R(Rk::TotalLcc), 35590.61, .01);
}

TEST_F(LoadEntry, TheLoadersRefusalsComeBackWithTheirMessages) {
  // An input data file is not an LCC output file.
  files_.AddFile("DATA/NOT.LCC", files_.Contents("DATA/ALT.DAT").value());
  ComparisonLoad load = LoadComparisonEntry(files_, "DATA\\", "NOT");
  EXPECT_FALSE(load.Entry.has_value());
  EXPECT_EQ(load.Load.Status, LccLoadStatus::NotLccOutputFile);
  ASSERT_FALSE(load.Load.Message.empty());
  EXPECT_EQ(load.Load.Message[0].Text, "NOT is not a valid LCC output file.");

  // The input data file saved again after the computation.
  Project p = WorkedAlternative(3, 10000, 1500);
  files_.AddFile("DATA/ALT.DAT", WriteInputDataText(p, "01-02-2000/10:00:00"));
  load = LoadComparisonEntry(files_, "DATA\\", "ALT");
  EXPECT_FALSE(load.Entry.has_value());
  EXPECT_EQ(load.Load.Status, LccLoadStatus::OlderThanInput);

  // A missing file is a failure of the run, not a refusal.
  EXPECT_THROW(LoadComparisonEntry(files_, "DATA\\", "GONE"), RunError);
}

}  // namespace
}  // namespace vexo
