// The input data file: its layout line by line (hand-written fixtures), the
// conditions the reader takes from the values it has read, refusal of
// malformed files, the round trip of every example and of generated
// projects, and the safety of a failed save.
#include "common/codes.h"
#include "project/input_data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/random_project.h"
#include "common/temp_folder.h"
#include "platform/file_system.h"
#include "project/editor_rules.h"

namespace vexo {
namespace {

constexpr const char* kStamp = "03-14-1995/09:26:53";

Project Load(std::string_view text, const char* name = "TEST.dat") {
  Project p;
  EXPECT_EQ(ReadInputDataText(name, text, p), InputDataLoadStatus::Loaded);
  return p;
}

std::string Join(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// --- Layout -----------------------------------------------------------------

// A general analysis without components, planning period, loans or energy:
// the smallest file there is. Written out by hand from the layout.
Project SmallestProject() {
  Project p;
  p.AnalysisType = AnalysisType::General;
  p.DollarBasis = DollarBasis::Constant;
  ClearProject(p);
  p.AlternativeName = "Roof \"A\", EPDM";
  p.Comment = "";
  p.DateSaved = "01-02-1995/10:00:00";
  p.BaseDate = 1995;
  p.StudyPeriodYears = 25;
  p.DiscountRate = .04f;
  p.ComponentData(0, Cd::InitialCost) = 120000;
  p.CostPhasing(0, 1) = 1;
  p.ComponentData(0, Cd::CapEscalationRate) = .005f;
  p.ComponentData(0, Cd::UsefulLife) = 20;
  p.ComponentData(0, Cd::RemainingValueShare) = .2f;
  p.OMRData(0, Omr::AnnualOMRCost) = 1500;
  p.OMRData(0, Omr::OMREscalationRate) = -.01f;
  DerivePeriods(p);
  return p;
}

const std::string kSmallestText = Join({
    "LCCDATA4",
    "01-02-1995/10:00:00",
    kStamp,
    "\"Roof 'A', EPDM\"",  // the double quotes typed into the name become apostrophes
    " 1995  25  0  0  .04  3  1  0 ",
    "\"\"",
    " 0 ",                        // NumComponents 0: one block, for record 0
    "\"\"",                       // C1 the (empty) name of record 0
    " 120000 ",                   // C2
    " 1 ",                        // C3: PCYears 0, so one phasing line
    " 0 ",                        // C4 no depreciation, so no C5..C7
    " 0  .005  0  0  20  .2  0 ", // C8, no replacements
    " 1500 -.01  0  0 ",          // C10, no non-annual costs
    " 0 ",                        // F1: no T1 line without a planning period
    " 0 ",                        // E1: no energy lines at all
    " 0  0 ",                     // Z
});

TEST(InputDataLayout, SmallestProjectLineByLine) {
  EXPECT_EQ(WriteInputDataText(SmallestProject(), kStamp), kSmallestText);
  Project back = Load(kSmallestText);
  Project want = SmallestProject();
  want.DateSaved = kStamp;  // line 3 becomes DateSaved
  want.AlternativeName = "Roof 'A', EPDM";
  EXPECT_EQ(ProjectDifferences(want, back), std::vector<std::string>{});
}

// A tax analysis with two components, a 2.5-year planning period, both kinds
// of depreciation, a replacement with a table, a temporary loan, a loan and
// electricity priced from block and demand rate files.
const std::string kTaxText = Join({
    "LCCDATA4",
    "",
    kStamp,
    "\"Office, tax case\"",
    " 1995.5  20  2.5  .04  .09  1  2  0 ",
    "\"Two components\"",
    " .34  .05  .012  .5  2  .1 ",       // line 8, type 1: six values
    " 2 ",
    "\"HVAC\"",
    " 500000 ",
    " .2 ", " .3 ", " .4 ", " .1 ",      // PCYears 3: four phasing lines
    " 4 ",                               // method 4: C5, C6, C7
    " 6  0  0  0 ",
    "\"MACRS5\"",
    " .2  .32  .192  .1152  .1152  .0576 ",
    " .03  .02  .8  .1  15  .25  1 ",
    " 15  300000  4  0  0  15  .1  .8 ", // R1, method 4
    " 8  0  0  0 ",                      // R2
    "\"MACRS7\"",                        // R3
    " .1429  .2449  .1749  .1249  .0893  .0892  .0893  .0446 ",
    " 12000  .01  0  2 ",                // C10, two non-annual costs
    " 5  8000 ",
    " 10.5  9000 ",
    "\"Shell\"",
    " 1500000 ",
    " .25 ", " .25 ", " .25 ", " .25 ",
    " 2 ",                               // method 2: C5 only
    " 39  1.5  .1  0 ",
    " .03  .02  .8  .1  999  .5  0 ",
    " 0  0  0  0 ",
    " .8  .085  12  .01  2 ",            // T1 with a loan
    " 1 ",
    " .75  30  .08  12  .02  1 ",
    " 1 ",
    "ENCOST93",
    "DOE projections 1993",
    "MD",
    " 3  2 ",
    "GSLARGE.BLK",
    "GSLARGE.DMD",
    " 1  0  0  0  2  1  1  0 ",          // N1: electricity, one escalation pair
    " 1 ",                               // N2
    " 78000 ",                           // N3: the sum of the twelve below
    " 5000  5000  6000  6000  7000  8000  9000  9000  7000  6000  5000  5000 ",
    " 1 ",                               // N5
    " 50  50  60  60  70  80  90  90  70  60  50  50 ",
    " 20  .01 ",                         // N7
    " 0  0 ",
});

TEST(InputDataLayout, ComponentsDepreciationFinancingAndMonthlyValues) {
  Project p = Load(kTaxText);
  EXPECT_EQ(p.AnalysisType, AnalysisType::BusinessTax);
  EXPECT_EQ(p.MaxReplacements, 4);
  EXPECT_EQ(p.PCYears, 3);  // CEIL(2.5)
  EXPECT_EQ(p.DateSaved, kStamp);
  EXPECT_EQ(p.NumComponents, 2);
  EXPECT_EQ(p.ComponentName(0), "");
  EXPECT_EQ(p.ComponentName(2), "Shell");
  EXPECT_FLOAT_EQ(p.CostPhasing(1, 4), .1f);
  EXPECT_EQ(p.DeprFile(1), "MACRS5");
  EXPECT_FLOAT_EQ(p.DeprFactors(1, 6), .0576f);
  EXPECT_EQ(p.DeprFactors(1, 7), 0);
  EXPECT_EQ(p.ReplDeprFile(1, 1), "MACRS7");
  EXPECT_FLOAT_EQ(p.ReplDeprFactors(1, 1, 8), .0446f);
  EXPECT_FLOAT_EQ(p.NonAnnualYear(1, 2), 10.5f);
  EXPECT_FLOAT_EQ(p.ComponentData(2, Cd::DeprRateMultiplier), 1.5f);
  EXPECT_EQ(p.DeprFile(2), "");
  EXPECT_FLOAT_EQ(p.TaxParams.GainTaxTreatment, 2);
  EXPECT_FLOAT_EQ(p.TaxParams.CreditBasisReduction, .1f);
  // Combined rate: .34 + .05 x (1 - .34) = .373.
  EXPECT_NEAR(p.TaxParams.CombinedIncomeTaxRate, .373, 1e-7);
  EXPECT_FLOAT_EQ(p.TempLoanRate(), .085f);
  EXPECT_FLOAT_EQ(p.TempLoanInterestMode(), 2);
  EXPECT_EQ(p.TempFinancing.Hi(0), 3);  // one row per planning/construction year
  EXPECT_FLOAT_EQ(p.LoanData(1, Ld::Kind), 1);
  EXPECT_EQ(p.StateCode, "MD");
  EXPECT_EQ(p.DOERegion, 3);
  EXPECT_FLOAT_EQ(p.TaxParams.RateScheduleType, 2);
  EXPECT_EQ(p.BlockRateFile, "GSLARGE.BLK");
  EXPECT_EQ(p.DemandRateFile, "GSLARGE.DMD");
  EXPECT_FLOAT_EQ(p.MonthlyUse(8), 9000);
  EXPECT_FLOAT_EQ(p.MonthlyDemand(12), 50);
  EXPECT_EQ(p.EscalationYear(1, 1), 20);
  EXPECT_EQ(p.PropertyTaxDeductibleShare, 1);
  // The writer gives back the same text line for line.
  EXPECT_EQ(WriteInputDataText(p, kStamp), std::string(kTaxText).replace(10, 0, kStamp));
}

TEST(InputDataLayout, ElectricityWithoutMonthlyValuesWritesZeroFlags) {
  Project p = SmallestProject();
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 1;
  p.EnergyData(1, Ed::AnnualConsumption) = 250000;
  p.EnergyData(1, Ed::PricePerUnit) = .075f;
  p.EnergyData(1, Ed::EscalationType) = 1;
  p.EnergyData(1, Ed::EnergyUnitCode) = 1;
  p.EnergyData(1, Ed::NumEscalationPairs) = 1;
  p.EscalationYear(1, 1) = 25;
  std::string text = WriteInputDataText(p, kStamp);
  const std::string tail = Join({
      " 1 ",     // E1
      "",        // E2..E4: empty plain texts are empty lines
      "",
      "",
      " 0  0 ",  // E5
      "",        // E6, E7
      "",
      " 1  250000  .075  0  1  1  1  0 ",
      " 0 ",     // N2
      " 0 ",     // N3: no monthly kWh, so no N4
      " 0 ",     // N5: no monthly demand, so no N6
      " 25  0 ",
      " 0  0 ",
  });
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(ProjectDifferences(Load(WriteInputDataText(Load(text), kStamp)), Load(text)),
            std::vector<std::string>{});
}

TEST(InputDataLayout, ConditionsUseTheValueAsASaveWritesIt) {
  // 3.9999998 is written as 4 (7 digits), so it is taken as method 4 and its
  // table lines are read; a save writes it back as 4.
  std::string t = kTaxText;
  const std::string method = "\"HVAC\"\r\n 500000 \r\n .2 \r\n .3 \r\n .4 \r\n .1 \r\n 4 ";
  size_t at = t.find(method);
  ASSERT_NE(at, std::string::npos);
  t.replace(at + method.size() - 3, 3, " 3.9999998 ");
  Project p = Load(t);
  EXPECT_EQ(p.ComponentData(1, Cd::DeprMethod), 4);
  EXPECT_EQ(p.DeprFile(1), "MACRS5");
}

TEST(InputDataLayout, OlderVersionKeepsTheTextsItLacks) {
  // Version before 4: no reserved value on line 5, no OMB kind, no E6, E7, N2
  // and no monthly lines, and no line Z.
  const std::string old = Join({
      "LCCDATA",
      "",
      "05-06-1993/07:08:09",
      "\"Clinic\"",
      " 1993  25  0  0  .07  5  1 ",
      "\"\"",
      " 0 ",
      "\"\"",
      " 1000 ",
      " 1 ",
      " 0 ",
      " 0  0  0  0  25  0  0 ",
      " 0  0  0  0 ",
      " 0 ",
      " 1 ",
      "ENCOST93",
      "",
      "VA",
      " 3  2 ",
      " 1  1000  .06  0  1  1  1  0 ",
      " 25  0 ",
  });
  Project p;
  p.OmbRateKind = OmbRateKind::CostEffectiveness;
  p.BlockRateFile = "OLD.BLK";
  p.DemandRateFile = "OLD.DMD";
  p.MonthlyUse(3) = 77;  // the monthly tables are cleared, not kept
  ASSERT_EQ(ReadInputDataText("OLD.dat", old, p), InputDataLoadStatus::Loaded);
  EXPECT_EQ(p.OmbRateKind, OmbRateKind::CostEffectiveness);
  EXPECT_EQ(p.BlockRateFile, "OLD.BLK");
  EXPECT_EQ(p.DemandRateFile, "OLD.DMD");
  EXPECT_EQ(p.MonthlyUse(3), 0);
  EXPECT_EQ(p.DOERateEnergyType(1), 0);
  EXPECT_EQ(p.AlternativeName, "Clinic");
  EXPECT_EQ(p.StateCode, "VA");
  EXPECT_EQ(p.EscalationYear(1, 1), 25);
  // Saved again it is a version 4 file with the kept texts in it.
  std::string text = WriteInputDataText(p, kStamp);
  EXPECT_EQ(text.substr(0, 10), "LCCDATA4\r\n");
  EXPECT_NE(text.find("\r\n2\r\n"), std::string::npos) << "OMB rate kind on line 9";
  EXPECT_NE(text.find("\r\nOLD.BLK\r\nOLD.DMD\r\n"), std::string::npos);
}

TEST(InputDataLayout, NotAnInputDataFileIsAnOutcome) {
  const char* const kTexts[] = {"LCCCOMPS4\r\nx\r\n", "", "LCCDAT", "lccdata4\r\n", "\x1A"};
  for (const char* t : kTexts) {
    SCOPED_TRACE(t);
    Project p = SmallestProject();
    EXPECT_EQ(ReadInputDataText("ALT1.dat", t, p), InputDataLoadStatus::NotInputDataFile);
    EXPECT_EQ(ProjectDifferences(p, SmallestProject()), std::vector<std::string>{});
  }
  EXPECT_EQ(NotInputDataFileMessage("ALT1"), "ALT1 is not a valid project data file.");
}

// Malformed files: the message names the file, the line and what was expected.
TEST(InputDataLayout, MalformedFilesAreRefusedWithFileLineAndWhat) {
  auto replaced = [](std::string from, std::string to) {
    std::string s = kSmallestText;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* message;
  };
  const Case kCases[] = {
      {replaced("\r\n 0 \r\n\"\"\r\n 120000", "\r\n 9 \r\n\"\"\r\n 120000"),
       "TEST.dat:7: \"number of components\" must be 0 to 6, got 9"},
      {replaced("\r\n 0 \r\n\"\"\r\n 120000", "\r\n 1E+39 \r\n\"\"\r\n 120000"),
       "TEST.dat:7: \"number of components\" must be 0 to 6, got 1E+39"},
      {replaced(" 120000 ", " 12O000 "),
       "TEST.dat:9: expected a number for \"initial cost\", got \"12O000\""},
      {replaced(" 1995  25  0 ", " 1995  150  0 "),
       "TEST.dat:5: the study period must be longer than the planning/construction period (0) "
       "and at most 99 years, got 150"},
      {replaced(" 1995  25  0 ", " 1995  25  12 "),
       "TEST.dat:5: the planning/construction period must be 0 to 11 years, got 12"},
      {replaced(" 1995  25  0 ", " 1995  5E+09  0 "),  // checked before the periods are derived
       "TEST.dat:5: the study period must be longer than the planning/construction period (0) "
       "and at most 99 years, got 5E+09"},
      {replaced(" 1995  25  0 ", " 1E+30  25  0 "),
       "TEST.dat:5: the base date must lie in the years 0 to 9999, got 1E+30"},
      {replaced("  3  1  0 ", "  8  1  0 "), "TEST.dat:5: \"analysis type\" must be 1 to 7, got 8"},
      {replaced(" 20  .2  0 ", " 20  .2  9 "),
       "TEST.dat:12: \"number of replacements of the project\" must be 0 to 8, got 9"},
      {replaced(" 1500 -.01  0  0 ", " 1500 -.01  0  51 "),
       "TEST.dat:13: \"number of non-annual OM&R costs of the project\" must be 0 to 50, got 51"},
      // Bounds of what a computation loops over or casts to a whole number.
      {replaced(" 1500 -.01  0  0 ", " 1500 -.01  0  1 \r\n 99999999999  500 "),
       "TEST.dat:14: the year of a non-annual OM&R cost must be at most 9999 in size, got 1E+11"},
      {replaced("\r\n 0 \r\n 0 \r\n 0  0 ",
                "\r\n 1 \r\n 1  10  .05  99999999999  0  1 \r\n 0 \r\n 0  0 "),
       "TEST.dat:15: the loan payments per year must be at most 365 in size, got 1E+11"},
      {replaced(" 20  .2  0 ", " 20  .2  1 \r\n -99999999999  500  0  0  0  10  0  0 "),
       "TEST.dat:13: the replacement time must be at most 9999 in size, got -1E+11"},
      {replaced(" 20  .2  0 ", " 20  .2  1 \r\n 10  500  0  0  0  1E+11  0  0 "),
       "TEST.dat:13: the replacement life must be at most 9999 in size, got 1E+11"},
      {replaced(" 20  .2  0 ", " 1E+11  .2  0 "),
       "TEST.dat:12: the useful life must be at most 9999 in size, got 1E+11"},
      {replaced(" 1 \r\n 0 \r\n 0  .005", " 1 \r\n 1 \r\n 1E+11  1  0  0 \r\n 0  .005"),
       "TEST.dat:12: the depreciation period must be at most 9999 in size, got 1E+11"},
      {replaced("\r\n 0 \r\n 0 \r\n 0  0 ",
                "\r\n 1 \r\n 1  1E+11  .05  12  0  1 \r\n 0 \r\n 0  0 "),
       "TEST.dat:15: the loan term must be at most 100 in size, got 1E+11"},
      // One natural gas use (lines 15 to 23), its first pair on line 24.
      {replaced("\r\n 0 \r\n 0  0 ", "\r\n 1 \r\n\r\n\r\n\r\n 0  0 \r\n\r\n\r\n"
                                       " 4  1000  2  0  1  4  1  0 \r\n 0 \r\n 10000  .01 \r\n 0  0 "),
       "TEST.dat:24: \"years of an escalation rate\" must be 0 to 9999, got 10000"},
      {replaced("\r\n 0 \r\n 0  0 ", "\r\n 1 \r\n\r\n\r\n\r\n 0  0 \r\n\r\n\r\n"
                                       " 4  1000  2  0  1  4  0  1 \r\n 0 \r\n-1  1 \r\n 0  0 "),
       "TEST.dat:24: \"years of a usage index\" must be 0 to 9999, got -1"},
      {replaced(" 120000 ", " 1E+39 "),
       "TEST.dat:9: expected a number from -3.4E+38 to 3.4E+38 for \"initial cost\", got \"1E+39\""},
      {replaced(" 120000 ", " 3.4028235E+38 "),  // the largest single: its text would round past it
       "TEST.dat:9: expected a number from -3.4E+38 to 3.4E+38 for \"initial cost\", got "
       "\"3.4028235E+38\""},
      {replaced("\"Roof 'A', EPDM\"", "\"Roof 'A', EPDM"),
       "TEST.dat:4: expected a closing double quote for \"alternative name\", got the end of the line"},
      {kSmallestText + "junk\r\n", "TEST.dat:17: expected the end of the file after the last line, got more"},
      {kSmallestText.substr(0, kSmallestText.size() - 8),
       "TEST.dat:16: expected a number for \"reserved value of the last line\", got the end of the file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    Project p = SmallestProject();
    try {
      ReadInputDataText("TEST.dat", c.text, p);
      ADD_FAILURE() << "accepted";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(ProjectDifferences(p, SmallestProject()), std::vector<std::string>{})
        << "a refused file leaves the record as it was";
  }
}

TEST(InputDataLayout, WriterRefusesWhatCouldNotBeReadBack) {
  struct Case {
    const char* why;
    void (*spoil)(Project&);
  };
  const Case kCases[] = {
      {"nine replacements in a tax analysis",
       [](Project& p) {
         p.AnalysisType = AnalysisType::BusinessTax;
         p.DollarBasis = DollarBasis::Current;
         p.ComponentData(0, Cd::NumReplacements) = 5;
       }},
      {"negative count", [](Project& p) { p.OMRData(0, Omr::NumNonAnnual) = -1; }},
      {"61 escalation pairs",
       [](Project& p) {
         p.NumEnergyUses = 1;
         p.EnergyData(1, Ed::NumEscalationPairs) = 61;
       }},
      {"study period of 150 years", [](Project& p) { p.StudyPeriodYears = 150; }},
      {"base date beyond four-digit years", [](Project& p) { p.BaseDate = 1e9f; }},
      {"MILCON midpoint beyond four-digit years",
       [](Project& p) {
         p.AnalysisType = AnalysisType::MilitaryConstruction;
         p.MilconMidpointDate = -1;
       }},
      {"seven components", [](Project& p) { p.NumComponents = 7; }},
      {"a value that is not a number",
       [](Project& p) { p.DiscountRate = std::numeric_limits<Single>::quiet_NaN(); }},
      {"the largest single, whose 7-digit text is beyond the range",
       [](Project& p) { p.OMRData(0, Omr::AnnualOMRCost) = std::numeric_limits<Single>::max(); }},
      {"analysis type 0", [](Project& p) { p.AnalysisType = static_cast<AnalysisType>(0); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Project p = SmallestProject();
    c.spoil(p);
    EXPECT_THROW(WriteInputDataText(p, kStamp), RunError);
  }
}

TEST(InputDataLayout, PlainTextsThatWouldNotReadBackAreQuoted) {
  Project p = SmallestProject();
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EnergyTypeCode) = 4;
  p.EnergyPriceFile = " ENCOST93";
  p.EnergyPriceTitle = "Prices, 1993 edition";
  p.StateCode = "\"US";
  p.BlockRateFile = "A.BLK ";
  p.Comment = "Line one\r\nline two";
  Project back = Load(WriteInputDataText(p, kStamp));
  EXPECT_EQ(back.EnergyPriceFile, " ENCOST93");
  EXPECT_EQ(back.EnergyPriceTitle, "Prices, 1993 edition");
  EXPECT_EQ(back.StateCode, "'US");
  EXPECT_EQ(back.BlockRateFile, "A.BLK ");
  EXPECT_EQ(back.Comment, "Line one  line two");
}

// --- Round trips ---------------------------------------------------------

std::vector<std::filesystem::path> ExampleFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(VEXO_SOURCE_DIR "/examples"))
    if (e.path().extension() == ".dat") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The text after line 3 (lines 2 and 3 are the save stamps).
std::string AfterStamps(const std::string& text) {
  size_t at = 0;
  for (int i = 0; i < 3; ++i) at = text.find('\n', at) + 1;
  return text.substr(at);
}

void ExpectRoundTrip(const Project& p, const std::string& why) {
  SCOPED_TRACE(why);
  const std::string first = WriteInputDataText(p, kStamp);
  Project back = Load(first);
  Project want = p;
  want.DateSaved = kStamp;
  EXPECT_EQ(ProjectDifferences(want, back), std::vector<std::string>{});
  const std::string second = WriteInputDataText(back, "12-31-1999/23:59:59");
  EXPECT_EQ(AfterStamps(second), AfterStamps(first));
}

TEST(InputDataRoundTrip, EveryExample) {
  const auto files = ExampleFiles();
  ASSERT_EQ(files.size(), 8u)
      << "one example per analysis type, and FEDBASE the base case of FEDLIGHT";
  bool types[8] = {};
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    const std::string text = testing::ReadHostFile(f);
    Project p = Load(text, f.filename().c_str());
    types[CodeOf(p.AnalysisType)] = true;
    ExpectEditorValid(p);
    // Saved again it is the same file apart from the stamps.
    EXPECT_EQ(AfterStamps(WriteInputDataText(p, kStamp)), AfterStamps(text));
    // With LF line ends (a file copied through another system) it reads the same.
    std::string lf = text;
    std::erase(lf, '\r');
    EXPECT_EQ(ProjectDifferences(Load(lf, f.filename().c_str()), p), std::vector<std::string>{});
    ExpectRoundTrip(p, "saved again");
  }
  for (int t = 1; t <= 7; ++t) EXPECT_TRUE(types[t]) << "no example of type " << t;
}

TEST(InputDataRoundTrip, GeneratedProjects) {
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    ExpectRoundTrip(RandomProject(seed), "seed " + std::to_string(seed));
    if (HasFailure()) return;
  }
  for (int type = 1; type <= 7; ++type)
    ExpectRoundTrip(RandomProject(type, {.analysisType = type, .maximumSize = true}),
                    "maximum size, type " + std::to_string(type));
}

// A batch reads each file into the record the one before it left, larger or
// smaller and of another type: nothing of that record may show, not even
// what no file holds (the state code of a project without energy, the
// deductible shares), and what the load keeps comes from the caller's record.
TEST(InputDataRoundTrip, ARecordLeftByAnotherFileReadsAsIfFresh) {
  Project p, spare;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string text =
        WriteInputDataText(RandomProject(seed, {.maximumSize = seed % 3 == 0}), kStamp);
    p.BlockRateFile = "KEPT" + std::to_string(seed) + ".BLK";
    spare.StateCode = "ZZ";
    spare.DOERegion = 4;
    spare.PropertyTaxDeductibleShare = .5f;
    spare.MortgageDeductibleShare = .25f;
    spare.BlockRateFile = "LEFT.BLK";
    spare.SaveStampText = "left";
    Project fresh = p;
    ASSERT_EQ(ReadInputDataText("TEST.dat", text, fresh), InputDataLoadStatus::Loaded);
    ASSERT_EQ(ReadInputDataText("TEST.dat", text, p, spare), InputDataLoadStatus::Loaded);
    EXPECT_EQ(ProjectDifferences(fresh, p), std::vector<std::string>{});
    EXPECT_TRUE(fresh == p);
  }
}

TEST(InputDataRoundTrip, CreatingNewFileSizesTenTemporaryFinancingRows) {
  Project p = RandomProject(11, {.analysisType = 3});
  Project back;
  ReadInputDataText("NEW.dat", WriteInputDataText(p, kStamp), back, /*creatingNewFile=*/true);
  EXPECT_EQ(back.TempFinancing.Hi(0), 10);
}

// --- Truncated and corrupted files ---------------------------------------

// Loads `text`; true when loaded. Otherwise the record must be untouched and
// the refusal must say where.
// `compareWhole` compares every field of the untouched record; otherwise its
// name stands for it (the record is replaced whole or not at all).
bool LoadsOrRefusesCleanly(const std::string& text, const std::string& name,
                           bool compareWhole = true) {
  static const Project kBefore = SmallestProject();
  Project p = kBefore;
  auto untouched = [&] {
    return compareWhole ? ProjectDifferences(p, kBefore).empty()
                        : p.AlternativeName == kBefore.AlternativeName;
  };
  try {
    if (ReadInputDataText(name, text, p) == InputDataLoadStatus::NotInputDataFile) {
      EXPECT_TRUE(untouched());
      return false;
    }
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message().rfind(name + ":", 0), 0u) << e.Message();
    EXPECT_GT(e.line(), 0) << e.Message();
    EXPECT_TRUE(untouched()) << e.Message();
    return false;
  }
  // Whatever loads is a whole record that saves and loads again unchanged.
  const std::string again = WriteInputDataText(p, kStamp);
  EXPECT_EQ(AfterStamps(WriteInputDataText(Load(again), kStamp)), AfterStamps(again));
  return true;
}

TEST(InputDataCorruption, EveryPrefixOfEveryExampleIsRefused) {
  for (const auto& f : ExampleFiles()) {
    const std::string name = f.filename().string();
    SCOPED_TRACE(name);
    const std::string text = testing::ReadHostFile(f);
    const size_t lastItemEnd = text.find_last_not_of(" \r\n") + 1;
    for (size_t n = 0; n < text.size(); ++n) {
      bool loaded = LoadsOrRefusesCleanly(text.substr(0, n), name);
      EXPECT_EQ(loaded, n >= lastItemEnd) << "prefix of " << n << " bytes";
      if (HasFailure()) return;
    }
  }
}

TEST(InputDataCorruption, SingleByteChangesNeverCrashOrLoadHalfARecord) {
  // One of these at each position, the next one at the next position, and
  // every third byte deleted: every kind of change reaches every kind of item.
  const char kBytes[] = {'x', '9', '-', '.', ',', '"', ' ', '\n', '\0', '\x1A', '4'};
  constexpr size_t kKinds = sizeof kBytes;
  for (const auto& f : ExampleFiles()) {
    const std::string name = f.filename().string();
    SCOPED_TRACE(name);
    const std::string text = testing::ReadHostFile(f);
    for (size_t at = 0; at < text.size(); ++at) {
      const char b = kBytes[at % kKinds] != text[at] ? kBytes[at % kKinds] : kBytes[(at + 1) % kKinds];
      std::string t = text;
      t[at] = b;
      LoadsOrRefusesCleanly(t, name, /*compareWhole=*/false);
      if (at % 3 == 0) LoadsOrRefusesCleanly(std::string(text).erase(at, 1), name, false);
      if (HasFailure()) return;
    }
  }
}

TEST(InputDataCorruption, StructuralChangesAreRefused) {
  // Each of these turns a count, a flag or a text boundary of the tax
  // fixture into something the layout cannot hold.
  struct Case {
    const char* from;
    const char* to;
  };
  const Case kCases[] = {
      {"\r\n 2 \r\n\"HVAC\"", "\r\n 3 \r\n\"HVAC\""},   // one component more than written
      {"\r\n 2 \r\n\"HVAC\"", "\r\n 1 \r\n\"HVAC\""},   // one less: the rest is left over
      {" 6  0  0  0 ", " 7  0  0  0 "},                  // a factor more than the line holds
      {" 15  .25  1 ", " 15  .25  2 "},                  // a replacement more
      {" 12000  .01  0  2 ", " 12000  .01  0  3 "},      // a non-annual cost more
      {" 1 \r\n .75", " 2 \r\n .75"},                    // a second loan
      {" 78000 ", " 0 "},                                // monthly kWh present but flagged absent
      {"\"MACRS5\"", "\"MACRS5"},                        // an unclosed quote
      {" 1  0  0  0  2  1  1  0 ", " 1  0  0  0  2  1  2  0 "},  // an escalation pair more
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    std::string t = kTaxText;
    size_t at = t.find(c.from);
    ASSERT_NE(at, std::string::npos);
    t.replace(at, std::string(c.from).size(), c.to);
    EXPECT_FALSE(LoadsOrRefusesCleanly(t, "TAX.dat"));
  }
}

// --- Saving ----------------------------------------------------------------

class InputDataSave : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_ / "data"); }

  // Removed with its read-only "data" folder too.
  testing::TempFolder folder_{"vexo-input-data"};
  const std::filesystem::path dir_ = folder_.Path();
};

TEST_F(InputDataSave, SavesLoadsAndKeepsTheStamp) {
  DiskFileSystem fs(dir_.string());
  Project p = RandomProject(3);
  WriteInputDataFile(fs, "data\\", "alt1", p, kStamp);
  EXPECT_EQ(p.SaveStampText, kStamp);
  EXPECT_EQ(testing::ReadHostFile(dir_ / "data" / "alt1.dat"), WriteInputDataText(p, kStamp));
  Project back;
  // Names without regard to case.
  EXPECT_EQ(ReadInputDataFile(fs, "DATA\\", "ALT1", back), InputDataLoadStatus::Loaded);
  EXPECT_EQ(back.DateSaved, kStamp);
  std::ofstream(dir_ / "data" / "notes.dat") << "Some notes\r\n";
  EXPECT_EQ(ReadInputDataFile(fs, "data/", "notes", back), InputDataLoadStatus::NotInputDataFile);
  EXPECT_THROW(ReadInputDataFile(fs, "data/", "missing", back), RunError);
}

TEST_F(InputDataSave, AFailureAtAnyStepLeavesTheOldFileIntact) {
  DiskFileSystem fs(dir_.string());
  Project old = RandomProject(4);
  WriteInputDataFile(fs, "data/", "ALT", old, kStamp);
  const std::string before = testing::ReadHostFile(dir_ / "data" / "ALT.dat");
  Project p = RandomProject(5);
  const int stepsBefore = fs.StepsTaken();
  WriteInputDataFile(fs, "data/", "ALT", p, "01-01-2000/00:00:00");
  const int steps = fs.StepsTaken() - stepsBefore;
  ASSERT_GT(steps, 3);
  WriteInputDataFile(fs, "data/", "ALT", old, kStamp);  // back to the old file
  for (int n = 1; n <= steps; ++n) {
    SCOPED_TRACE("failing step " + std::to_string(n));
    fs.FailStep(n);
    Project q = p;
    q.SaveStampText = "stamp before";
    EXPECT_THROW(WriteInputDataFile(fs, "data/", "ALT", q, "01-01-2000/00:00:00"), RunError);
    EXPECT_EQ(testing::ReadHostFile(dir_ / "data" / "ALT.dat"), before);
    EXPECT_EQ(q.SaveStampText, "stamp before") << "a failed save keeps no stamp";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "data"),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file is left";
  }
  fs.FailStep(0);
  WriteInputDataFile(fs, "data/", "ALT", p, "01-01-2000/00:00:00");
  EXPECT_NE(testing::ReadHostFile(dir_ / "data" / "ALT.dat"), before);
}

TEST_F(InputDataSave, ARecordThatCannotBeSavedLeavesTheOldFileAndSaysWhy) {
  DiskFileSystem fs(dir_.string());
  Project p = SmallestProject();
  WriteInputDataFile(fs, "data/", "ALT", p, kStamp);
  const std::string before = testing::ReadHostFile(dir_ / "data" / "ALT.dat");
  p.NumComponents = 9;
  try {
    WriteInputDataFile(fs, "data/", "ALT", p, kStamp);
    ADD_FAILURE() << "saved";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message(),
              "data/ALT.dat: could not be saved (the number of components must be 0 to 6, not 9); "
              "the previous file is unchanged");
    EXPECT_EQ(e.file(), "data/ALT.dat");
  }
  EXPECT_EQ(testing::ReadHostFile(dir_ / "data" / "ALT.dat"), before);
}

TEST_F(InputDataSave, AReadOnlyFolderLeavesTheOldFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  DiskFileSystem fs(dir_.string());
  Project p = SmallestProject();
  WriteInputDataFile(fs, "data/", "ALT", p, kStamp);
  const std::string before = testing::ReadHostFile(dir_ / "data" / "ALT.dat");
  ::chmod((dir_ / "data").c_str(), 0555);
  p.AlternativeName = "Changed";
  EXPECT_THROW(WriteInputDataFile(fs, "data/", "ALT", p, "01-01-2000/00:00:00"), RunError);
  EXPECT_EQ(testing::ReadHostFile(dir_ / "data" / "ALT.dat"), before);
}

TEST_F(InputDataSave, AFolderThatIsAFileFailsCleanly) {
  DiskFileSystem fs(dir_.string());
  std::ofstream(dir_ / "plain") << "x";
  Project p = SmallestProject();
  EXPECT_THROW(WriteInputDataFile(fs, "plain/", "ALT", p, kStamp), RunError);
  EXPECT_EQ(p.SaveStampText, "");
  EXPECT_EQ(testing::ReadHostFile(dir_ / "plain"), "x");
}

}  // namespace
}  // namespace vexo
