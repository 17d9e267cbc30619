// Depreciation table files and the discount rate file: the result codes of
// the table reader, the OMB rate 2 interpolation with its four-decimal cut,
// and missing or malformed files.
#include "project/rate_tables.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/run_error.h"
#include "common/memory_file_system.h"
#include "common/host_helpers.h"
#include "project/edition_title.h"

namespace vexo::testing {
namespace {

TEST(DepreciationTable, ResultCodes) {
  struct Case {
    const char* why;
    std::string text;
    int count;  ///< factors read; 0 with a problem
    DeprTableProblem problem;
  };
  std::string thirtyFive = "35\r\n";
  for (int k = 0; k < 35; ++k) thirtyFive += " .02\r\n";
  const Case cases[] = {
      {"five factors", "5\r\n.2, .32, .192\r\n.1152, .1728\r\n", 5, DeprTableProblem::None},
      {"35 factors, the most", thirtyFive, 35, DeprTableProblem::None},
      {"36 is beyond the most", "36\r\n.5, .5\r\n", 0, DeprTableProblem::CountOutOfRange},
      {"one factor is too few", "1\r\n1\r\n", 0, DeprTableProblem::CountOutOfRange},
      {"a count of 5 with 4 factors", "5\r\n.2, .2, .2, .4\r\n", 0, DeprTableProblem::FactorsMissing},
      {"a factor that is not a number", "2\r\n.5, half\r\n", 0, DeprTableProblem::FactorsMissing},
      {"no count", "", 0, DeprTableProblem::NoCount},
      {"a count that is not a number", "five\r\n", 0, DeprTableProblem::NoCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const DeprTableRead t = ReadDepreciationTableText(c.text);
    EXPECT_EQ(t.problem, c.problem);
    EXPECT_EQ(t.Count(), c.count);
  }
  const DeprTableRead t = ReadDepreciationTableText("3\r\n.5, .25, .25\r\n");
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t.factors, (std::vector<Single>{.5f, .25f, .25f}));
}

TEST(DepreciationTable, TypedNamesNameOnlyFilesOfTheCurrentFolder) {
  for (const char* ok : {"MACRS5", "a", "DEP_2-B", "12345678"}) EXPECT_TRUE(IsTypedFileName(ok)) << ok;
  for (const char* bad : {"", "123456789", "../X", "A/B", "A\\B", "C:X", "A.B", "A B", "*"})
    EXPECT_FALSE(IsTypedFileName(bad)) << bad;
  MemoryFileSystem fs;
  fs.AddFile("T/X.DEP", "2\r\n.5, .5\r\n");
  EXPECT_EQ(ReadDepreciationTable(fs, "T/X").problem, DeprTableProblem::NoCount);  // never opened
}

TEST(DepreciationTable, FromTheCurrentFolder) {
  MemoryFileSystem fs;
  fs.AddFile("MACRS5.DEP", ReadHostFile(std::string(VEXO_SOURCE_DIR) + "/support/MACRS5.DEP"));
  fs.AddFile("GONE.DEP/x", "");  // a folder where a table should be
  // The shipped 5-year table: six yearly factors (a half year at each end)
  // that write off the whole basis.
  const DeprTableRead f = ReadDepreciationTable(fs, "macrs5");
  ASSERT_EQ(f.Count(), 6);
  EXPECT_NEAR(std::accumulate(f.factors.begin(), f.factors.end(), 0.0), 1.0, 1e-6);
  const DeprTableRead missing = ReadDepreciationTable(fs, "MISSING");  // never a stale count
  EXPECT_EQ(missing.problem, DeprTableProblem::NoCount);
  EXPECT_TRUE(missing.factors.empty());
  EXPECT_EQ(ReadDepreciationTable(fs, "GONE").problem, DeprTableProblem::NoCount);
}

const char* const kRates =
    " .03 \r\n .07 \r\n 3 \r\n 3 , .025 \r\n 5 , .028 \r\n 7 , .030 \r\n";

TEST(DiscountRates, OmbRate2IsInterpolatedAndCutToFourDecimals) {
  const DiscountRateFile f = ReadDiscountRateText("R.FIL", kRates);
  struct Case {
    const char* kind;
    double study;
    Single rate;
    const char* why;
  };
  const Case cases[] = {
      {"2", 4, .0265f, ".025 + (.028 - .025) x (4 - 3) / (5 - 3)"},
      {"2", 2, .025f, "below the first pair: its rate"},
      {"2", 3, .025f, "at the first pair's years: the next pair is the first above"},
      {"2", 6.5, .0295f, ".028 + .002 x 1.5 / 2 = .0295"},
      {"2", 30, .03f, "above the last pair: its rate"},
      {"1", 4, .07f, "kind 1: rate 1 whatever the study period"},
      {"", 4, .07f, "no kind yet: rate 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FLOAT_EQ(OmbRateFor(f, OmbRateKindOf(c.kind), c.study), c.rate);
  }
  // The cut keeps four decimals: 5 2/3 years between (5, .028) and (7, .030)
  // is .028 + .002 x (2/3) / 2 = .028666..., cut to .0286.
  EXPECT_FLOAT_EQ(OmbRateFor(f, OmbRateKind::CostEffectiveness, 5 + 2.0 / 3), .0286f);
}

TEST(DiscountRates, MissingOrMalformedFilesGiveTheDefaultsAndSayWhy) {
  MemoryFileSystem fs;
  fs.AddFile("DISRAT93.FIL", kRates);
  fs.AddFile("DOWN.FIL", " .03 \r\n .07 \r\n 2 \r\n 7 , .03 \r\n 5 , .028 \r\n");
  fs.AddFile("SHORT.FIL", " .03 \r\n .07 \r\n 2 \r\n 7 , .03 \r\n");
  FederalDiscountRates ok = ReadDiscountRates(fs, "disrat93.fil", OmbRateKind::CostEffectiveness, 4);
  EXPECT_TRUE(ok.problem.empty()) << ok.problem;
  EXPECT_FLOAT_EQ(ok.FempDiscountRate, .03f);
  EXPECT_FLOAT_EQ(ok.OmbDiscountRate, .0265f);
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"NONE.FIL", "NONE.FIL: the discount rate file cannot be found"},
      {"DOWN.FIL", "DOWN.FIL:5: the study periods of the OMB rate 2 pairs must increase"},
      {"SHORT.FIL", "SHORT.FIL:5:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FederalDiscountRates r = ReadDiscountRates(fs, c.file, OmbRateKind::CostEffectiveness, 4);
    EXPECT_FLOAT_EQ(r.FempDiscountRate, .04f);
    EXPECT_FLOAT_EQ(r.OmbDiscountRate, .04f);
    EXPECT_EQ(r.problem.rfind(c.says, 0), 0u) << r.problem;
    EXPECT_NE(r.problem.find("taken as 4 %"), std::string::npos);
  }
  // The shipped file reads.
  const DiscountRateFile shipped = ReadDiscountRateText(
      "DISRAT93.FIL", ReadHostFile(std::string(VEXO_SOURCE_DIR) + "/support/DISRAT93.FIL"));
  EXPECT_GE(shipped.ombRate2.size(), 1u);
  EXPECT_TRUE(IsIllustrativeEdition(shipped.title)) << shipped.title;
}

// The title line is new; a file of the older layout, beginning with the
// FEMP rate, loads as before, untitled.
TEST(DiscountRates, TitleLineIsReadWhenThereAndAFileWithoutOneLoadsUntitled) {
  struct Case {
    const char* text;
    const char* title;
    float femp;
    const char* why;
  };
  const Case cases[] = {
      {" .03 \r\n .07 \r\n 1 \r\n 5 , .027 \r\n", "", .03f, "the older layout"},
      {"\"FY2027 rates\"\r\n .031 \r\n .07 \r\n 1 \r\n 5 , .027 \r\n", "FY2027 rates", .031f,
       "a title line first"},
      {"  \"Rates, revised\"\n.03\n.07\n1\n5,.027\n", "Rates, revised", .03f,
       "blanks before it, LF ends, a comma inside the quotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const DiscountRateFile f = ReadDiscountRateText("D.FIL", c.text);
    EXPECT_EQ(f.title, c.title);
    EXPECT_FLOAT_EQ(f.fempRate, c.femp);
    EXPECT_FLOAT_EQ(f.ombRate1, .07f);
    ASSERT_EQ(f.ombRate2.size(), 1u);
    EXPECT_EQ(f.ombRate2[0].years, 5);
  }
  // A title that is not quoted is not a title: the FEMP rate must be there.
  try {
    ReadDiscountRateText("D.FIL", "FY2027 rates\r\n .03 \r\n");
    ADD_FAILURE() << "a plain text read as the FEMP rate";
  } catch (const RunError& e) {
    EXPECT_EQ(e.line(), 1);
  }
}

TEST(DiscountRates, WrittenFileReadsBackAndKeepsTheShippedLayout) {
  DiscountRateFile f;
  f.title = "Test rates";
  f.fempRate = .03f;
  f.ombRate1 = .07f;
  f.ombRate2 = {{3, .026f}, {30, .029f}};
  const std::string text = WriteDiscountRateText(f);
  // One item a line, the pairs as "years , rate", as the shipped file has them.
  EXPECT_EQ(text, "\"Test rates\"\r\n .03 \r\n .07 \r\n 2 \r\n 3 , .026 \r\n 30 , .029 \r\n");
  EXPECT_EQ(ReadDiscountRateText("D.FIL", text), f);
  f.title.clear();
  EXPECT_EQ(WriteDiscountRateText(f).substr(0, 7), " .03 \r\n");
  EXPECT_EQ(ReadDiscountRateText("D.FIL", WriteDiscountRateText(f)), f);
}

}  // namespace
}  // namespace vexo::testing
