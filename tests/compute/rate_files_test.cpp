// Block rate and demand rate files: reading, the monthly cost rules, and
// the refusals (a file out of order, too short, or naming a schedule it does
// not have).
#include "compute/rate_files.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "common/memory_rate_files.h"
#include "rate_file_fixtures.h"

namespace vexo {
namespace {

using test::BlockFileText;
using test::BlockScheduleText;
using test::DemandFileText;
using test::DemandScheduleText;
using test::Every;

// Prices are stored singles: amounts agree to about 7 digits, here
// within 1e-6 of a year's bills of a few thousand dollars.

// The tariff of the worked example: a fixed charge of 10, the first 4,000
// kWh at .08 and everything beyond at .06.
const BlockScheduleText kTwoStep{10, {{{4000, 0.08}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0.06};

Table<Single, 1> Monthly(const std::array<double, 12>& v) {
  Table<Single, 1> t("Monthly");
  t.Resize(0, 12);
  for (int m = 1; m <= 12; ++m) t(m) = static_cast<Single>(v[static_cast<size_t>(m - 1)]);
  return t;
}

TEST(BlockRateFile, ReadsEveryItemInItsPlace) {
  std::array<int, 12> months{1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
  std::array<double, 12> base{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
  const BlockScheduleText summer{
      12.5, {{{500, 0.1}, {1500, 0.09}, {3000, 0.08}, {5000, 0.07}, {10000, 0.065}}}, 0.05};
  BlockRateTable t = ReadBlockRateFile("GS.BLK", BlockFileText(months, base, {kTwoStep, summer}));
  EXPECT_EQ(t.numSchedules, 2);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(t.monthSchedule[static_cast<size_t>(m)], months[static_cast<size_t>(m - 1)]);
    EXPECT_EQ(t.baseUse[static_cast<size_t>(m)],
              static_cast<float>(base[static_cast<size_t>(m - 1)]));
  }
  EXPECT_EQ(t.schedule[2].FixedCharge(), 12.5f);
  EXPECT_EQ(t.schedule[2].size[3], 3000);
  EXPECT_EQ(t.schedule[2].price[5], 0.065f);
  EXPECT_EQ(t.schedule[2].price[6], 0.05f);
  EXPECT_EQ(t.schedule[1].size[1], 4000);
}

TEST(BlockRateFile, MonthlyCosts) {
  struct Case {
    const char* why;
    double base, use, annual;
  } cases[] = {
      // Base 5,000 kWh and project 1,000 kWh: the project's 1,000 kWh all
      // fall beyond the first block, 1,000 x .06 = 60 a month; the fixed
      // charge cancels.
      {"worked example", 5000, 1000, 12 * 60.0},
      // No base use: the fixed charge plus the blocks, 10 + 4000 x .08 +
      // 1000 x .06 = 390 a month.
      {"no base use", 0, 5000, 12 * 390.0},
      // Base 3,000 and project 2,000: 1,000 at .08 and 1,000 at .06.
      {"straddling the block", 3000, 2000, 12 * 140.0},
      // Nothing used at all: nothing charged, not even the fixed charge.
      {"no consumption", 0, 0, 0},
      // Whole kWh, halves to even: 4000.5 -> 4000, so 10 + 320 a month.
      {"half a kWh rounds to even", 0, 4000.5, 12 * 330.0},
      // 4001.5 -> 4002: 10 + 320 + 2 x .06.
      {"and up to the even neighbour", 0, 4001.5, 12 * 330.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BlockRateTable t =
        ReadBlockRateFile("T.BLK", BlockFileText(Every(1), Every(c.base), {kTwoStep}));
    EXPECT_NEAR(BlockRateCost(t, Monthly(Every(c.use))), c.annual, 1e-6 * 12 * 400);
  }
}

TEST(BlockRateFile, TheFixedChargeFallsOnlyInMonthsWithoutBaseUse) {
  // Base use in the first six months only, project 1,000 kWh every month:
  // six months of 60, six months of 10 + 1000 x .08 = 90.
  std::array<double, 12> base{5000, 5000, 5000, 5000, 5000, 5000, 0, 0, 0, 0, 0, 0};
  BlockRateTable t = ReadBlockRateFile("T.BLK", BlockFileText(Every(1), base, {kTwoStep}));
  EXPECT_NEAR(BlockRateCost(t, Monthly(Every(1000.0))), 6 * 60.0 + 6 * 90.0, 1e-6 * 12 * 400);
}

TEST(BlockRateFile, EachMonthUsesItsOwnSchedule) {
  const BlockScheduleText flat{0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0.1};
  std::array<int, 12> months{2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  BlockRateTable t =
      ReadBlockRateFile("T.BLK", BlockFileText(months, Every(5000.0), {kTwoStep, flat}));
  // Four months of 1000 x .1 = 100 and eight of 60.
  EXPECT_NEAR(BlockRateCost(t, Monthly(Every(1000.0))), 4 * 100.0 + 8 * 60.0, 1e-6 * 12 * 400);
}

// Demand: the first 200 kW at 5, the next 300 at 4, beyond 500 at 3.
const DemandScheduleText kDemand{{{{200, 5}, {300, 4}, {0, 0}, {0, 0}, {0, 0}}}, 3};
// A schedule without a demand charge (no price beyond block 5).
const DemandScheduleText kNoCharge{{{{200, 5}, {300, 4}, {0, 0}, {0, 0}, {0, 0}}}, 0};

TEST(DemandRateFile, MonthlyChargesWithoutRatchet) {
  // Base 300 kW, project 100 kW: 300 -> 400 lies in the second block, 100 x 4.
  // Months 1-3 on the schedule without a charge do not count.
  std::array<int, 12> months{2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  DemandRateTable t =
      ReadDemandRateFile("T.DMD", DemandFileText(0, months, Every(300.0), {kDemand, kNoCharge}));
  EXPECT_NEAR(DemandCost(t, Monthly(Every(100.0))), 9 * 400.0, 1e-6 * 12 * 400);
}

TEST(DemandRateFile, AnnualRatchet) {
  // Base demand peaks at 500 kW in July.
  std::array<double, 12> base{300, 300, 300, 350, 400, 450, 500, 450, 400, 350, 300, 300};
  {
    // The project adds 50 kW in January only: 350 < 500, so the year's peak
    // is the base peak, Tmax = Bmax, and there is no demand cost.
    std::array<double, 12> project{};
    project[0] = 50;
    DemandRateTable t = ReadDemandRateFile("T.DMD", DemandFileText(1, Every(1), base, {kDemand}));
    EXPECT_EQ(DemandCost(t, Monthly(project)), 0);
  }
  {
    // 100 kW more in July: peak 600 against 500, every month is charged
    // dcost(600) - dcost(500) = (1000 + 1200 + 300) - (1000 + 1200) = 300.
    std::array<double, 12> project{};
    project[6] = 100;
    DemandRateTable t = ReadDemandRateFile("T.DMD", DemandFileText(1, Every(1), base, {kDemand}));
    EXPECT_NEAR(DemandCost(t, Monthly(project)), 12 * 300.0, 1e-6 * 12 * 400);
  }
  {
    // Months on a schedule without a charge neither set the peaks nor pay:
    // July's 600 kW is on it, so the peak of the charged months is 450 + 100
    // in June against their base peak 450: dcost(550) - dcost(450) =
    // (1000 + 1200 + 150) - (1000 + 1000) = 350 a month.
    std::array<int, 12> months{1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1};
    std::array<double, 12> project{};
    project[6] = 100;
    project[5] = 100;
    DemandRateTable t =
        ReadDemandRateFile("T.DMD", DemandFileText(1, months, base, {kDemand, kNoCharge}));
    EXPECT_NEAR(DemandCost(t, Monthly(project)), 11 * 350.0, 1e-6 * 12 * 400);
  }
}

TEST(RateFiles, ScheduleNumbersOutOfOrderAreRefusedWithTheSystemsMessage) {
  // The system's own text, at the line of the number out of order.
  try {
    ReadBlockRateFile("GSLARGE.BLK",
                      BlockFileText(Every(1), Every(0.0), {kTwoStep, kTwoStep}, {1, 3}));
    FAIL() << "read";
  } catch (const RunError& e) {
    EXPECT_EQ(e.reason(), "Block numbering out of order in file GSLARGE.BLK");
    EXPECT_EQ(e.file(), "GSLARGE.BLK");
    EXPECT_EQ(e.line(), 14);  // 5 lines before the schedules, 8 for schedule 1
  }
  try {
    ReadDemandRateFile("SEASONAL.DMD",
                       DemandFileText(0, Every(1), Every(0.0), {kDemand, kDemand}, {2, 1}));
    FAIL() << "read";
  } catch (const RunError& e) {
    EXPECT_EQ(e.reason(), "Block numbering out of order in file SEASONAL.DMD");
    EXPECT_EQ(e.file(), "SEASONAL.DMD");
    EXPECT_EQ(e.line(), 7);  // the first schedule, after 6 lines
  }
}

TEST(RateFiles, RefusalsNameTheFileTheLineAndTheItem) {
  std::array<int, 12> fifthNamesThree = Every(1);
  fifthNamesThree[4] = 3;
  std::array<int, 12> twelfthNamesNone = Every(1);
  twelfthNamesNone[11] = 0;
  const std::string block = BlockFileText(Every(1), Every(0.0), {kTwoStep});
  const std::string cutAfterCount = block.substr(0, block.find("\r\n1\r\n") + 5);
  struct Case {
    const char* why;
    bool demand;
    std::string text;
    int line, column;  // counted on the layout of rate_file_fixtures.h
    const char* reason;
  };
  const Case cases[] = {
      // Month schedules are on line 3 (line 4 of a demand file), "1," each,
      // so month m stands at column 2m - 1.
      {"a month naming a schedule the file has not", false,
       BlockFileText(fifthNamesThree, Every(0.0), {kTwoStep, kTwoStep}), 3, 9,
       "month 5 names rate schedule 3, but the file has schedules 1 to 2"},
      {"a demand month naming schedule 0", true,
       DemandFileText(0, twelfthNamesNone, Every(0.0), {kDemand}), 4, 23,
       "month 12 names rate schedule 0, but the file has schedules 1 to 1"},
      // The schedule count is line 5 of a block file.
      {"more schedules than the tables hold", false,
       BlockFileText(Every(1), Every(0.0), std::vector<BlockScheduleText>(7, kTwoStep)), 5, 1,
       "\"number of rate schedules\" must be 1 to 6, got 7"},
      {"a file that ends after its count", false, cutAfterCount, 6, 1,
       "expected a number for \"rate schedule number\", got the end of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string name = c.demand ? "T.DMD" : "T.BLK";
    try {
      if (c.demand)
        ReadDemandRateFile(name, c.text);
      else
        ReadBlockRateFile(name, c.text);
      ADD_FAILURE() << "read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), name);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.column(), c.column);
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
}

TEST(RateFiles, EveryTruncationIsReadOrRefusedNamingTheFile) {
  const std::string block = BlockFileText(Every(1), Every(5000.0), {kTwoStep});
  const std::string demand = DemandFileText(1, Every(1), Every(300.0), {kDemand});
  for (size_t n = 0; n < block.size(); ++n) {
    try {
      ReadBlockRateFile("CUT.BLK", std::string_view(block).substr(0, n));
      // Only a cut inside the last item leaves a complete file.
      EXPECT_GT(n, block.rfind(',') + 1) << n;
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "CUT.BLK") << e.Message();
    }
  }
  for (size_t n = 0; n < demand.size(); ++n) {
    try {
      ReadDemandRateFile("CUT.DMD", std::string_view(demand).substr(0, n));
      EXPECT_GT(n, demand.rfind(',') + 1) << n;
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "CUT.DMD") << e.Message();
    }
  }
}

TEST(RateFiles, SchedulesTheTablesCannotHoldOrThatAreMissing) {
  std::vector<BlockScheduleText> seven(7, kTwoStep);
  EXPECT_THROW(ReadBlockRateFile("T.BLK", BlockFileText(Every(1), Every(0.0), seven)), RunError);
  std::array<int, 12> months = Every(1);
  months[4] = 3;  // May names schedule 3 of 2
  try {
    ReadBlockRateFile("T.BLK", BlockFileText(months, Every(0.0), {kTwoStep, kTwoStep}));
    FAIL() << "read";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "T.BLK");
    EXPECT_NE(e.reason().find("month 5"), std::string::npos) << e.reason();
  }
  months[4] = 0;
  EXPECT_THROW(ReadDemandRateFile("T.DMD", DemandFileText(0, months, Every(0.0), {kDemand})),
               RunError);
}

TEST(RateFileSources, AChangedFileIsParsedAgain) {
  // The source keeps the last parsed table, but only for the same text.
  MemoryRateFiles files;
  files.Add("T.BLK", BlockFileText(Every(1), Every(5000.0), {kTwoStep}));
  EXPECT_EQ(files.BlockTable("T.BLK").baseUse[3], 5000.0f);
  EXPECT_EQ(files.BlockTable("T.BLK").baseUse[3], 5000.0f);
  files.Add("T.BLK", BlockFileText(Every(1), Every(700.0), {kTwoStep}));
  EXPECT_EQ(files.BlockTable("T.BLK").baseUse[3], 700.0f);
  files.Add("T.BLK", "\"cut short\"\r\n");
  EXPECT_THROW(files.BlockTable("T.BLK"), RunError);
  files.Add("U.BLK", BlockFileText(Every(1), Every(800.0), {kTwoStep}));
  EXPECT_EQ(files.BlockTable("U.BLK").baseUse[3], 800.0f);
  files.Add("T.BLK", BlockFileText(Every(1), Every(700.0), {kTwoStep}));
  EXPECT_EQ(files.BlockTable("T.BLK").baseUse[3], 700.0f);
  files.Add("T.DMD", DemandFileText(1, Every(1), Every(300.0), {kDemand}));
  EXPECT_EQ(files.DemandTable("T.DMD").ratchetCode, 1);
  files.Add("T.DMD", DemandFileText(0, Every(1), Every(300.0), {kDemand}));
  EXPECT_EQ(files.DemandTable("T.DMD").ratchetCode, 0);
}

TEST(RateFileSources, FindNamesWithoutRegardToCaseAndNameWhatIsMissing) {
  MemoryRateFiles files;
  files.Add("GSLarge.blk", "x");
  EXPECT_EQ(files.Text("GSLARGE.BLK"), "x");
  try {
    files.Text("NONE.DMD");
    FAIL() << "found";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "NONE.DMD");
  }
}

// A rate file name comes from an input data file, so it may name any file:
// only a bare name is asked for, and a refused one is never looked up.
TEST(RateFileSources, ANameThatIsNotBareIsRefusedBeforeAnythingIsRead) {
  class Counting : public MemoryRateFiles {
   public:
    std::string_view Text(const std::string& name) override {
      ++asked;
      return MemoryRateFiles::Text(name);
    }
    int asked = 0;
  };
  Counting files;
  files.Add("GOOD.BLK", BlockFileText(Every(1), Every(5000.0), {kTwoStep}));
  const std::vector<std::string> names = {
      "/etc/shadow", "../../etc/passwd",           "..\\GOOD.BLK", "D:GOOD.BLK",
      "..",          std::string("GOOD\0.BLK", 9), "GOODRATES.BLK"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    try {
      files.BlockTable(name);
      ADD_FAILURE() << "read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), name);
      EXPECT_NE(e.reason().find("the block rate file name must be a bare file name"),
                std::string::npos)
          << e.reason();
    }
    EXPECT_THROW(files.DemandTable(name), RunError);
  }
  EXPECT_EQ(files.asked, 0);
  EXPECT_EQ(files.BlockTable("good.blk").baseUse[1], 5000.0f);
  EXPECT_EQ(files.asked, 1);
}

}  // namespace
}  // namespace vexo
