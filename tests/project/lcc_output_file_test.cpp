// The LCC output file: its exact lines for small alternatives set up by
// hand, write-then-load, the kind and staleness checks with their messages,
// and a loader that fails cleanly on every broken or truncated file.
#include "project/lcc_output_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "common/max_lcc_alternative.h"
#include "common/memory_file_system.h"
#include "common/number_oracle.h"
#include "common/temp_folder.h"
#include "platform/file_system.h"

namespace vexo {
namespace {

const std::string kStamp = "03-04-1995/08:09:10";

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}
std::string Blanks(size_t n) { return std::string(n, ' '); }
// n number items " 0 " joined by ";".
std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 0 ";
  return s;
}

struct Alternative {
  Project p;
  LccResults r;
  std::string inputName;
};

// A: no components, no planning/construction period, no loans, no energy;
// a general analysis (type 3).
Alternative AltA() {
  Alternative a;
  a.inputName = "ALTA";
  Project& p = a.p;
  p.AnalysisType = AnalysisType::General;
  p.DollarBasis = DollarBasis::Constant;
  p.AlternativeName = "Alt A";
  p.Comment = "Base case, no PC";
  p.DateSaved = "01-02-1995/10:11:12";
  p.BaseDate = 1995;
  p.StudyPeriodYears = 3;
  p.PCPeriodYears = 0;
  p.DiscountRate = .04f;
  DerivePeriods(p);
  p.ComponentName(0) = "PROJECT";
  p.ComponentData(0, Cd::EscalatedInitialCost) = 1000;
  LccResults& r = a.r;
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  r.AnnualValueFactor = .25f;
  r.LccTable[lcc::EscalatedInitialCost] = 1000;
  r.LccTable[lcc::ServiceDateCash] = 1000;
  r.LccTable[lcc::InitialCost] = 1000;
  r.LccTable[lcc::TotalLccBeforeTax] = 1250;
  r.PCNetCashFlow(1) = 1000;
  r.ServiceNetCashFlow(1) = 10;
  r.ServiceNetCashFlow(2) = 20.5f;
  r.ServiceNetCashFlow(3) = -30;
  return a;
}

// B: one component, a planning/construction period of 1.5 years (two
// years), an owner-occupied house (type 2) with a temporary and a permanent
// loan, one energy use, a comma in the energy price title.
Alternative AltB() {
  Alternative a;
  a.inputName = "ALTB";
  Project& p = a.p;
  p.AnalysisType = AnalysisType::OwnerOccupiedHouse;
  p.DollarBasis = DollarBasis::Current;
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  ClearProject(p, 2);
  p.AlternativeName = "House, 2 storeys";
  p.Comment = "";
  p.DateSaved = "12-31-1994/23:59:59";
  p.BaseDate = 1995.5f;
  p.StudyPeriodYears = 20;
  p.PCPeriodYears = 1.5f;
  p.GeneralInflationRate = .03f;
  p.DiscountRate = .07f;
  p.TaxParams.FederalIncomeTaxRate = .2f;
  p.TaxParams.StateIncomeTaxRate = .125f;
  p.TaxParams.CombinedIncomeTaxRate = .3f;  // .2 + .125 x .8
  p.TaxParams.PropertyTaxRate = .01f;
  p.TaxParams.RateScheduleType = 1;
  p.NumLoans = 1;
  p.DOERegion = 3;
  p.PropertyTaxDeductibleShare = .5f;
  p.MortgageDeductibleShare = 1;
  p.EnergyPriceFile = "ENCOST93";
  p.EnergyPriceTitle = "April 1993, revised";
  p.StateCode = "MD";
  DerivePeriods(p);  // PCYears 2, ServiceYears 19 (18.5 rounded up)
  p.NumComponents = 1;
  p.ComponentName(1) = "Whole house";
  p.CostPhasing(1, 1) = .25f;
  p.CostPhasing(1, 2) = .5f;
  p.CostPhasing(1, 3) = .25f;
  p.ComponentData(1, Cd::EscalatedInitialCost) = 103022.5f;
  p.TempLoanInterestMode() = 1;
  p.TempFinancing(1, Tf::Draw) = 20000;
  p.TempFinancing(1, Tf::Fee) = 400;
  p.TempFinancing(2, Tf::Draw) = 40000;
  p.TempFinancing(2, Tf::Fee) = 800;
  p.TempFinancing(2, Tf::InterestPaid) = 1200;
  p.TempLoanRate() = .08f;
  p.TempLoanPaymentsPerYear() = 12;
  p.TempLoanFeeRate() = .02f;
  p.LoanData(1, Ld::Term) = 30;
  p.LoanData(1, Ld::Rate) = .075f;
  p.LoanData(1, Ld::PaymentsPerYear) = 12;
  p.LoanData(1, Ld::FeeRate) = .01f;
  p.LoanData(1, Ld::Kind) = 1;
  p.LoanData(1, Ld::Amount) = 82418;
  p.LoanData(1, Ld::FeeAmount) = 824.18f;
  p.NumEnergyUses = 1;
  const float energy[] = {1, 12000, .08f, 240, 2, 1, 0, 0, 15432.1f};
  for (int j = Ed::EnergyTypeCode; j <= Ed::kLast; ++j)
    p.EnergyData(1, j) = energy[j - Ed::EnergyTypeCode];

  LccResults& r = a.r;
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  r.ComponentPayment(1, 1) = 25000;
  r.ComponentPayment(1, 2) = 51500;
  r.ComponentPayment(1, 3) = 26522.5f;
  r.PCYearPayments(Pyp::Equity, 1) = 5000;
  r.PCYearPayments(Pyp::Equity, 2) = 11500;
  r.AnnualValueFactor = .0943929f;
  r.LccTable[lcc::ServiceDateCash] = 20604.5f;
  r.LccTable[lcc::PCEquityPaymentsPV] = 1.5e-8f;
  r.LccTable[lcc::EnergyPV] = 12345678;  // needs the exponent form
  r.LccTable[lcc::RemainingValue] = -1234.5f;
  r.LccTable[lcc::InitialCost] = 95000.25f;
  r.PCNetCashFlow(1) = 5400;
  r.PCNetCashFlow(2) = 12300;
  r.PCNetCashFlow(3) = 20604.5f;
  for (int v = 1; v <= 19; ++v) r.ServiceNetCashFlow(v) = static_cast<float>(100 * v);
  r.ServiceNetCashFlow(1) = -50;
  return a;
}

// C: three components (so the per-component present values are written),
// no planning/construction period, a military construction analysis
// (type 6, with its midpoint line), two loans and two energy uses.
Alternative AltC() {
  Alternative a;
  a.inputName = "ALTC";
  Project& p = a.p;
  p.AnalysisType = AnalysisType::MilitaryConstruction;
  p.DollarBasis = DollarBasis::Constant;
  p.AlternativeName = "Barracks";
  p.Comment = "Three components";
  p.DateSaved = "06-15-1996/12:00:00";
  p.BaseDate = 1996;
  p.StudyPeriodYears = 25;
  p.DiscountRate = .031f;
  p.MilconMidpointDate = 1996.25f;
  p.NumLoans = 2;
  p.DOERegion = 5;
  p.TaxParams.RateScheduleType = 2;
  p.StateCode = "US";
  DerivePeriods(p);
  p.NumComponents = 3;
  const char* names[] = {"Roof", "HVAC, north", "Lights"};
  for (int c = 1; c <= 3; ++c) {
    p.ComponentName(c) = names[c - 1];
    p.ComponentData(c, Cd::EscalatedInitialCost) = static_cast<float>(1000 * c);
  }
  p.ComponentData(1, Cd::PropertyTaxPV) = 250.5f;
  p.ComponentData(1, Cd::RemainingValuePV) = -75;
  p.ReplacementData(1, Rd::Totals, Rd::TotalPV) = 1200;
  p.ReplacementData(1, Rd::Totals, Rd::TotalRemainingPV) = .125f;
  p.OMRData(1, Omr::AnnualPV) = 3000;
  p.OMRData(1, Omr::NonAnnualPV) = 45.25f;
  p.OMRData(3, Omr::NonAnnualPV) = 7;
  for (int f = 1; f <= 2; ++f) {
    p.LoanData(f, Ld::Term) = static_cast<float>(10 * f);
    p.LoanData(f, Ld::Rate) = .05f;
    p.LoanData(f, Ld::PaymentsPerYear) = 4;
    p.LoanData(f, Ld::Kind) = static_cast<float>(f);
    p.LoanData(f, Ld::Amount) = 500;
  }
  p.NumEnergyUses = 2;
  for (int k = 1; k <= 2; ++k) {
    p.EnergyData(k, Ed::EnergyTypeCode) = static_cast<float>(k);
    p.EnergyData(k, Ed::PresentValue) = static_cast<float>(111 * k);
  }
  LccResults& r = a.r;
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  r.AnnualValueFactor = .05f;
  return a;
}

// A project at every bound the file can hold, every written result cell set.
Alternative AltMax(uint64_t seed, int type) {
  Alternative a;
  a.inputName = "MAX" + std::to_string(type);
  MaximumLccAlternative(seed, type, a.p, a.r);
  return a;
}

std::string Write(const Alternative& a) { return WriteLccOutputText(a.p, a.r, a.inputName, kStamp); }

TEST(LccOutputFile, ExactLinesWithoutComponentsOrConstructionPeriod) {
  // Line 7: " 0 "," 3 "," 1995 "," 1995 "," 0 "," 1 " are 24 characters; the
  // "," after the dollar basis pads to column 28.
  const std::string line7 = " 0  3  1995  1995  0  1 " + Blanks(4) +
                            " .04  0  0  0  3  0  0  0  0  0  0  0 ";
  const std::string expect = Join({
      "LCCCOMPS4",
      "ALTA",
      "01-02-1995/10:11:12",
      "\"Alt A\"",
      "\"Base case, no PC\"",
      kStamp,
      line7,
      "",  // energy price file, title and state code: empty lines
      "",
      "",
      " 0 ",  // no components: the block of record 0 alone, no phasing lines
      "\"PROJECT\"",
      " 1000 ",
      // no temporary financing and no loan lines
      " .25 ",
      " 1000  0  0  0  0  1000 " + Zeros(21),        // cells (1,1) and (1,6)
      Zeros(27),
      Zeros(6) + " 1000 " + Zeros(4) + " 1250 " + Zeros(15),  // (3,7) and (3,12)
      " 0 ",    // no energy uses
      " 1 ",    // one planning/construction value: line 25 only
      " 1000 ",
      " 3 ",
      " 10 ",
      " 20.5 ",
      "-30 ",
  });
  EXPECT_EQ(Write(AltA()), expect);
}

TEST(LccOutputFile, ExactLinesWithConstructionPeriodLoansAndEnergy) {
  // Line 7: " 1.5 "," 20 "," 1995.5 "," 1997 "," .03 "," 2 " are 31
  // characters; the zone after the dollar basis pads to column 42.
  const std::string line7 = " 1.5  20  1995.5  1997  .03  2 " + Blanks(11) +
                            " .07  .3  .01  0  2  0  .2  .125  0  1  3  1 ";
  std::vector<std::string> lines = {
      "LCCCOMPS4",
      "ALTB",
      "12-31-1994/23:59:59",
      "\"House, 2 storeys\"",
      "\"\"",
      kStamp,
      line7,
      "ENCOST93",
      "April 1993, revised",
      "MD",
      " 1 ",
      " .25  25000 ",  // t = 1..3: share and payment
      " .5  51500 ",
      " .25  26522.5 ",
      "\"Whole house\"",
      " 103022.5 ",
      // one component: no present-value line
      " 1  20000  400  0  5000 ",   // interest code only in year 1
      " 0  40000  800  1200  11500 ",
      " .08  12  .02 ",
      " 30  .075  12  .01  1  82418  824.18 ",
      " .0943929 ",
      Zeros(5) + " 20604.5 " + Zeros(21),
      " 0  1.5E-08 " + Zeros(22) + " 1.234568E+07 " + Zeros(2),
      "-1234.5 " + Zeros(5) + " 95000.25 " + Zeros(20),
      " .5  1 ",  // the deductible shares of type 2
      " 1 ",
      " 1  12000  .08  240  2  1  0  0  15432.1 ",
      " 3 ",
      " 5400 ",
      " 12300 ",
      " 20604.5 ",
      " 19 ",
      "-50 ",
  };
  for (int v = 2; v <= 19; ++v) lines.push_back(" " + std::to_string(100 * v) + " ");
  EXPECT_EQ(Write(AltB()), Join(lines));
}

TEST(LccOutputFile, ExactLinesWithSeveralComponentsAndTheMidpoint) {
  // Line 7: " 0 "," 25 "," 1996 "," 1996 "," 0 "," 1 " are 25 characters,
  // padded to 28.
  const std::string line7 = " 0  25  1996  1996  0  1 " + Blanks(3) +
                            " .031  0  0  0  6  0  0  0  0  2  5  2 ";
  // Print zones of 14: " 250.5 " is 7 wide (+7), "-75 " ends at 18 (+10),
  // " 1200 " at 34 (+8), " .125 " at 48 (+8), " 3000 " at 62 (+8).
  const std::string pv1 = " 250.5 " + Blanks(7) + "-75 " + Blanks(10) + " 1200 " + Blanks(8) +
                          " .125 " + Blanks(8) + " 3000 " + Blanks(8) + " 45.25 ";
  // Five " 0 " items, each padded by 11 to the next zone, then the last.
  std::string pv0;
  for (int i = 0; i < 5; ++i) pv0 += " 0 " + Blanks(11);
  const std::string pv3 = pv0 + " 7 ";
  pv0 += " 0 ";
  std::vector<std::string> lines = {
      "LCCCOMPS4", "ALTC", "06-15-1996/12:00:00", "\"Barracks\"", "\"Three components\"",
      kStamp, line7,
      " 1996.25 ",  // the construction midpoint of types 6 and 7
      "", "", "US",
      " 3 ",
      "\"Roof\"", " 1000 ", pv1,
      "\"HVAC, north\"", " 2000 ", pv0,
      "\"Lights\"", " 3000 ", pv3,
      " 10  .05  4  0  1  500  0 ",
      " 20  .05  4  0  2  500  0 ",
      " .05 ",
      Zeros(27), Zeros(27), Zeros(27),
      " 2 ",
      " 1 " + Zeros(7) + " 111 ",
      " 2 " + Zeros(7) + " 222 ",
      " 1 ", " 0 ",
      " 25 ",
  };
  for (int v = 1; v <= 25; ++v) lines.push_back(" 0 ");
  EXPECT_EQ(Write(AltC()), Join(lines));
}

struct Loaded {
  Project p;
  LccResults r;
  LccLoadResult result;
};

Loaded Load(const std::string& text, std::optional<std::string_view> dat = std::nullopt) {
  Loaded l;
  l.result = LoadLccOutputText("ALT", "", text, dat, l.p, l.r);
  return l;
}

TEST(LccOutputFile, WriteThenLoadGivesTheSameValues) {
  for (const Alternative& a : {AltA(), AltB(), AltC()}) {
    SCOPED_TRACE(a.inputName);
    const std::string text = Write(a);
    Loaded l = Load(text);
    ASSERT_TRUE(l.result.Loaded());
    EXPECT_EQ(l.result.InputFileName, a.inputName);
    EXPECT_EQ(l.result.ComputationStamp, kStamp);
    // Everything written comes back to the same place: writing the loaded
    // records again gives the same text.
    EXPECT_EQ(WriteLccOutputText(l.p, l.r, l.result.InputFileName, l.result.ComputationStamp),
              text);
    EXPECT_EQ(l.p.PCYears, a.p.PCYears);
    EXPECT_EQ(l.p.ServiceYears, a.p.ServiceYears);
    EXPECT_EQ(l.p.ServiceDate, a.p.ServiceDate);
    EXPECT_EQ(l.p.DateYear(Dt::ServiceDate), a.p.DateYear(Dt::ServiceDate));
    EXPECT_EQ(l.p.DateMonth(Dt::ServiceDate), a.p.DateMonth(Dt::ServiceDate));
  }
  // Spot checks that the values land in the fields the reports read.
  Loaded b = Load(Write(AltB()));
  EXPECT_EQ(b.p.AlternativeName, "House, 2 storeys");
  EXPECT_EQ(b.p.EnergyPriceTitle, "April 1993, revised");  // read whole, comma and all
  EXPECT_EQ(b.p.DateSaved, "12-31-1994/23:59:59");
  EXPECT_EQ(b.p.TempLoanRate(), .08f);
  EXPECT_EQ(b.p.TempFinancing(2, Tf::InterestPaid), 1200);
  EXPECT_EQ(b.p.LoanData(1, Ld::FeeAmount), 824.18f);
  EXPECT_EQ(b.p.CostPhasing(1, 3), .25f);
  EXPECT_EQ(b.p.PropertyTaxDeductibleShare, .5f);
  EXPECT_EQ(b.r.ComponentPayment(1, 3), 26522.5f);
  EXPECT_EQ(b.r.PCYearPayments(Pyp::Equity, 2), 11500);
  EXPECT_EQ(b.r.PCNetCashFlow(3), 20604.5f);
  EXPECT_EQ(b.r.ServiceNetCashFlow(19), 1900);
  EXPECT_EQ(b.r.LccTable[lcc::PCEquityPaymentsPV], 1.5e-8f);
  // Seven significant digits are kept: 12345678 comes back as 12345680.
  EXPECT_EQ(b.r.LccTable[lcc::EnergyPV], 12345680.0f);
  Loaded c = Load(Write(AltC()));
  EXPECT_EQ(c.p.MilconMidpointDate, 1996.25f);
  EXPECT_EQ(c.p.ComponentName(2), "HVAC, north");
  EXPECT_EQ(c.p.ReplacementData(1, Rd::Totals, Rd::TotalRemainingPV), .125f);
  EXPECT_EQ(c.p.EnergyData(2, Ed::PresentValue), 222);
}

TEST(LccOutputFile, MaximumSizeAlternativesOfEveryType) {
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    const Alternative a = AltMax(40 + static_cast<uint64_t>(type), type);
    const Project& p = a.p;
    ASSERT_EQ(p.NumComponents, kMaxComponents);
    ASSERT_GT(p.PCYears, 0);
    ASSERT_EQ(p.NumEnergyUses, kMaxEnergyUses);
    const std::string text = Write(a);
    // The lines by the layout's conditions, counted apart from the writer.
    const int perComponent = (p.PCYears + 1) + 2 + 1;
    const int expectLines = 6 + 1 + (type >= 6) + 3 + 1 + p.NumComponents * perComponent +
                            (p.PCYears + 1) + p.NumLoans + 1 + 3 + (type == 2) + 1 +
                            p.NumEnergyUses + 1 + p.PCYears + 1 + 1 + p.ServiceYears;
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
      ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(expectLines));
    Loaded l = Load(text);
    ASSERT_TRUE(l.result.Loaded());
    EXPECT_EQ(WriteLccOutputText(l.p, l.r, l.result.InputFileName, l.result.ComputationStamp),
              text);
  }
}

TEST(LccOutputFile, BusinessAnalysisLoadsWithFullDeductibleShares) {
  Alternative a = AltA();
  a.p.AnalysisType = AnalysisType::BusinessTax;
  Loaded l;
  l.p.PropertyTaxDeductibleShare = .25f;
  l.result = LoadLccOutputText("ALT", "", Write(a), std::nullopt, l.p, l.r);
  ASSERT_TRUE(l.result.Loaded());
  EXPECT_EQ(l.p.PropertyTaxDeductibleShare, 1);
  EXPECT_EQ(l.p.MortgageDeductibleShare, 1);
  EXPECT_EQ(l.p.MaxReplacements, 4);
}

TEST(LccOutputFile, KindAndVersionChecksWithTheirMessages) {
  const std::string good = Write(AltA());
  std::string earlier = good;
  earlier.replace(0, 9, "LCCCOMPS3");
  struct Case {
    const char* why;
    std::string text;
    LccLoadStatus status;
    std::vector<CentredMessageLine> message;
  };
  const std::vector<Case> cases = {
      {"an earlier version", earlier, LccLoadStatus::EarlierVersion,
       {{8, "DATA\\ALT.LCC is not an LCC output file of VEXO version 4."},
        {10, "You must open the corresponding input fileDATA\\ALTA.DAT in the file edit mode"},
        {11, "and resave it to recalculate the LCC generate the LCC output file."}}},
      {"an input data file", "LCCDATA4\r\n\r\n01-01-1995/00:00:00\r\n\"X\"\r\n",
       LccLoadStatus::NotLccOutputFile, {{12, "ALT is not a valid LCC output file."}}},
      {"an empty file", "", LccLoadStatus::NotLccOutputFile,
       {{12, "ALT is not a valid LCC output file."}}},
      {"a magic cut short", "LCCCOMP\r\n", LccLoadStatus::NotLccOutputFile,
       {{12, "ALT is not a valid LCC output file."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Project p;
    LccResults r;
    p.AlternativeName = "kept";
    LccLoadResult res = LoadLccOutputText("ALT", "DATA\\", c.text, std::nullopt, p, r);
    EXPECT_EQ(res.Status, c.status);
    ASSERT_EQ(res.Message.size(), c.message.size());
    for (size_t i = 0; i < c.message.size(); ++i) {
      EXPECT_EQ(res.Message[i].Row, c.message[i].Row);
      EXPECT_EQ(res.Message[i].Text, c.message[i].Text);
    }
    EXPECT_EQ(p.AlternativeName, "kept");  // nothing of the file is used
  }
}

TEST(LccOutputFile, StalenessAgainstTheInputDataFileStamp) {
  const std::string text = Write(AltA());  // computed at 03-04-1995/08:09:10
  auto dat = [](const std::string& stamp) {
    return "LCCDATA4\r\n01-01-1995/00:00:00\r\n" + stamp + "\r\n\"Alt A\"\r\n";
  };
  struct Case {
    const char* why;
    std::string stamp;
    bool older;
  };
  const Case cases[] = {
      {"saved a second after the computation", "03-04-1995/08:09:11", true},
      {"saved at the same second: not older", kStamp, false},
      {"saved before the computation", "03-04-1995/08:09:09", false},
      {"saved the next year, an earlier month", "01-01-1996/00:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string d = dat(c.stamp);
    Project p;
    LccResults r;
    p.AlternativeName = "kept";
    LccLoadResult res = LoadLccOutputText("ALT", "DATA\\", text, d, p, r);
    if (c.older) {
      EXPECT_EQ(res.Status, LccLoadStatus::OlderThanInput);
      ASSERT_EQ(res.Message.size(), 3u);
      EXPECT_EQ(res.Message[0].Row, 10);
      EXPECT_EQ(res.Message[0].Text,
                "Error! The LCC output file (DATA\\ALT.LCC) is older than the input ");
      EXPECT_EQ(res.Message[1].Row, 11);
      EXPECT_EQ(res.Message[1].Text,
                "data file (DATA\\ALTA.DAT).  You must open the input data file");
      EXPECT_EQ(res.Message[2].Row, 12);
      EXPECT_EQ(res.Message[2].Text,
                "in the file edit mode and resave it to update the LCC output file.");
      EXPECT_EQ(p.AlternativeName, "kept");
    } else {
      EXPECT_TRUE(res.Loaded());
      EXPECT_EQ(p.AlternativeName, "Alt A");
    }
  }
  // An input data file too short to hold its stamp is named in the failure.
  Project p;
  LccResults r;
  try {
    LoadLccOutputText("ALT", "", text, std::string_view("LCCDATA4\r\n"), p, r);
    ADD_FAILURE() << "no RunError";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message().rfind("ALTA.DAT:2:", 0), 0u) << e.Message();
  }
}

TEST(LccOutputFile, StampComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool later;  // a later than b
  };
  const Case cases[] = {
      {"03-04-1995/08:09:11", "03-04-1995/08:09:10", true},   // second
      {"03-04-1995/08:09:10", "03-04-1995/08:09:10", false},  // equal is not later
      {"03-04-1995/08:10:00", "03-04-1995/08:09:59", true},   // minute before second
      {"03-04-1995/09:00:00", "03-04-1995/08:59:59", true},   // hour
      {"03-05-1995/00:00:00", "03-04-1995/23:59:59", true},   // day
      {"04-01-1995/00:00:00", "03-31-1995/23:59:59", true},   // month before day
      {"01-01-1996/00:00:00", "12-31-1995/23:59:59", true},   // year first
      {"12-31-1995/23:59:59", "01-01-1996/00:00:00", false},
      {"", "01-01-1995/00:00:00", false},                     // no stamp counts as zeros
      {"01-01-1995/00:00:00", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(StampIsLater(c.a, c.b), c.later);
  }
}

// Replaces the whole line `line` (1-based) of `text`.
std::string WithLine(const std::string& text, int line, const std::string& replacement) {
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
  size_t end = text.find("\r\n", start);
  return text.substr(0, start) + replacement + text.substr(end);
}

TEST(LccOutputFile, BadCountsAndItemsFailWithFileAndLine) {
  const std::string a = Write(AltA());
  const std::string b = Write(AltB());
  struct Bad {
    const char* why;
    std::string text;
    const char* message;  // start of RunError::Message()
  };
  const std::string line7 = " 0  3  1995  1995  0  1     .04  0  0  0  3  0  0  0  0  0  0  0 ";
  auto line7With = [&](size_t at, const std::string& item) {
    std::string l = line7;
    return WithLine(a, 7, l.replace(at, 3, item));
  };
  const std::vector<Bad> bad = {
      {"seven components", WithLine(a, 11, " 7 "),
       "ALT.LCC:11: \"number of components\" must be 0 to 6, got 7"},
      {"analysis type 8", line7With(42, " 8 "), "ALT.LCC:7: \"analysis type\" must be 1 to 7"},
      {"three loans", line7With(57, " 3 "), "ALT.LCC:7: \"number of loans\" must be 0 to 2"},
      {"a planning/construction period of 12 years", line7With(0, "12 "),
       "ALT.LCC:7: the planning/construction period must be 0 to 11 years, got 12"},
      {"a study period of 0", line7With(3, " 0 "), "ALT.LCC:7: the study period must be above 0"},
      // Beyond the range of an int: checked before any conversion (the
      // fuzzer's find, kept in the corpus as crash-period-beyond-int).
      {"a study period of 1E+10", line7With(3, "1E+10 "),
       "ALT.LCC:7: the study period must be above 0 and at most 99 years, got 1E+10"},
      {"a planning/construction period of 1E+10", line7With(0, "1E+10 "),
       "ALT.LCC:7: the planning/construction period must be 0 to 11 years, got 1E+10"},
      {"a count beyond the range of a single", WithLine(a, 11, " 1E+39 "),
       "ALT.LCC:11: \"number of components\" must be 0 to 6, got 1E+39"},
      {"five energy uses", WithLine(a, 18, " 5 "),
       "ALT.LCC:18: \"number of energy uses\" must be 0 to 4"},
      {"a planning/construction count that disagrees", WithLine(a, 19, " 2 "),
       "ALT.LCC:19: expected 1 for \"number of planning/construction cash flows\""},
      {"a service-year count that disagrees", WithLine(a, 21, " 4 "),
       "ALT.LCC:21: expected 3 for \"number of service-year cash flows\""},
      {"a number beyond a single", WithLine(a, 14, " 1E+39 "),
       "ALT.LCC:14: the number for \"annual value factor\" is too large for a single"},
      {"a text where a number belongs", WithLine(a, 13, " lots "),
       "ALT.LCC:13: expected a number for \"escalated initial cost\", got \"lots\""},
      {"an unclosed quote", WithLine(a, 12, "\"PROJECT"),
       "ALT.LCC:12: expected a closing double quote"},
      {"two components announced where one is written", WithLine(b, 11, " 2 "), "ALT.LCC:"},
  };
  for (const Bad& x : bad) {
    SCOPED_TRACE(x.why);
    Project p;
    LccResults r;
    p.AlternativeName = "kept";
    try {
      LoadLccOutputText("ALT", "", x.text, std::nullopt, p, r);
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message().rfind(x.message, 0), 0u) << e.Message();
    }
    EXPECT_EQ(p.AlternativeName, "kept");
  }
}

// No cut of a file loads: one inside the first line is no LCC output file
// (or an earlier version), any other is a RunError at a line, the cut
// inside the last number and the one between the last CR and LF among them.
TEST(LccOutputFile, EveryTruncationIsRefused) {
  for (const Alternative& a : {AltA(), AltB(), AltC(), AltMax(41, 1)}) {
    const std::string text = Write(a);
    const size_t firstLineEnd = text.find("\r\n");
    for (size_t n = 0; n < text.size(); ++n) {
      SCOPED_TRACE(n);
      Project p;
      LccResults r;
      try {
        LccLoadResult res = LoadLccOutputText("ALT", "", text.substr(0, n), std::nullopt, p, r);
        EXPECT_FALSE(res.Loaded());
        EXPECT_LE(n, firstLineEnd + 1) << "refused by its first line only";
      } catch (const RunError& e) {
        ASSERT_EQ(e.Message().rfind("ALT.LCC:", 0), 0u) << e.Message();
      }
    }
    // Whole, with LF line ends or a blank line after it, it loads; with
    // anything more after its last line it does not.
    Project p;
    LccResults r;
    EXPECT_TRUE(LoadLccOutputText("ALT", "", text, std::nullopt, p, r).Loaded());
    EXPECT_TRUE(LoadLccOutputText("ALT", "", text + "\r\n", std::nullopt, p, r).Loaded());
    std::string lf = text;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_TRUE(LoadLccOutputText("ALT", "", lf, std::nullopt, p, r).Loaded());
    EXPECT_THROW(LoadLccOutputText("ALT", "", text + " 0 \r\n", std::nullopt, p, r), RunError);
  }
  // The message of the cut inside the last number.
  const std::string text = Write(AltA());
  Project p;
  LccResults r;
  try {
    LoadLccOutputText("ALT", "", text.substr(0, text.size() - 4), std::nullopt, p, r);
    FAIL() << "loaded";
  } catch (const RunError& e) {
    // At the last line: the file has as many lines as line ends.
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(e.Message(), "ALT.LCC:" + std::to_string(lines) +
                               ": the file ends inside its last line (no line end after it): it "
                               "is cut short");
  }
}

// Many maximum-size files with one service-year cash flow changed by hand,
// a character of its item replaced, put in, taken out or swapped with the
// next: each loads exactly when every cash flow is one whole number a
// single holds, as the grammar's oracle reads it, and then with that value;
// any other is a RunError at a line. No change of a number item's
// characters can split it, so the lines keep one item each.
TEST(LccOutputFile, ChangedCashFlowsLoadAsTheirItemsSay) {
  enum class Change { Replace, Insert, Erase, Swap };
  const Change changes[] = {Change::Replace, Change::Insert, Change::Erase, Change::Swap};
  const std::string alphabet = "0123456789.+-EeDdx";
  const Alternative a = AltMax(7, 3);
  const std::string text = Write(a);
  // The service-year cash flows are the last lines, one item each.
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  const int years = a.p.ServiceYears;
  const size_t first = lines.size() - static_cast<size_t>(years);
  std::mt19937 rng(2027);
  auto next = [&rng] { return static_cast<size_t>(rng()); };
  int loaded = 0, refused = 0;
  for (Change change : changes) {
    for (int n = 0; n < 500; ++n) {
      std::vector<std::string> changed = lines;
      std::string& line = changed[first + next() % static_cast<size_t>(years)];
      // The item's characters, between the blank before and after it.
      const size_t b = line.find_first_not_of(' '), e = line.find_last_not_of(' ') + 1;
      const size_t at = b + next() % (e - b);
      const char c = alphabet[next() % alphabet.size()];
      switch (change) {
        case Change::Replace: line[at] = c; break;
        case Change::Insert: line.insert(at, 1, c); break;
        case Change::Erase: line.erase(at, 1); break;
        case Change::Swap: if (at + 1 < e) std::swap(line[at], line[at + 1]); break;
      }
      std::string file;
      for (const std::string& l : changed) file += l + "\r\n";
      // What the oracle reads in each cash flow's item.
      std::vector<Single> want;
      bool loads = true;
      for (size_t i = first; i < changed.size() && loads; ++i) {
        const std::string& l = changed[i];
        const size_t ib = l.find_first_not_of(' ');
        const std::string item = ib == std::string::npos ? "" : l.substr(ib, l.find_last_not_of(' ') + 1 - ib);
        const auto number = testing::OracleNumberAtStart(item);
        loads = number && number->length == item.size() && std::fabs(number->value) <= FLT_MAX;
        if (loads) want.push_back(static_cast<Single>(number->value));
      }
      SCOPED_TRACE(line);
      Project p;
      LccResults r;
      try {
        ASSERT_TRUE(LoadLccOutputText("ALT", "", file, std::nullopt, p, r).Loaded());
        ASSERT_TRUE(loads) << "loaded, though an item is no number a single holds";
        for (int v = 1; v <= years; ++v)
          ASSERT_EQ(r.ServiceNetCashFlow(v), want[static_cast<size_t>(v - 1)]) << v;
        ++loaded;
      } catch (const RunError& err) {
        ASSERT_FALSE(loads) << err.Message();
        ASSERT_EQ(err.Message().rfind("ALT.LCC:", 0), 0u) << err.Message();
        ++refused;
      }
    }
  }
  // The changes reach both outcomes.
  EXPECT_GT(loaded, 100);
  EXPECT_GT(refused, 100);
}

TEST(LccOutputFile, FilesInTheDataDirectory) {
  testing::TempFolder dir("vexo-lcc");
  DiskFileSystem fs(dir.String());
  std::filesystem::create_directory(dir / "data");
  // The input data file as the editor saved it, in lower case.
  fs.WriteFileAtomic("data/alta.dat", "LCCDATA4\r\n\r\n01-02-1995/10:11:12\r\n");
  Alternative a = AltA();
  WriteLccOutputFile(fs, "DATA\\", "ALTA", a.p, a.r, a.inputName, kStamp);
  EXPECT_EQ(fs.ReadFile("data/ALTA.LCC").value_or(""), Write(a));

  Project p;
  LccResults r;
  EXPECT_TRUE(LoadLccOutputFile(fs, "DATA\\", "alta", p, r).Loaded());
  // Saving the input data file again after the computation makes it stale.
  fs.WriteFileAtomic("data/alta.dat", "LCCDATA4\r\n01-02-1995/10:11:12\r\n03-04-1995/08:10:00\r\n");
  EXPECT_EQ(LoadLccOutputFile(fs, "DATA\\", "alta", p, r).Status, LccLoadStatus::OlderThanInput);
  // Without an input data file there is no check.
  fs.Remove("data/alta.dat");
  EXPECT_TRUE(LoadLccOutputFile(fs, "DATA\\", "alta", p, r).Loaded());
  EXPECT_THROW(LoadLccOutputFile(fs, "DATA\\", "nofile", p, r), RunError);
}

// Line 2 names the input data file of the staleness check: a name that
// leads out of the data directory refuses the file, and the file it names
// is never opened.
TEST(LccOutputFile, TheInputDataFileNameMustBeBare) {
  testing::MemoryFileSystem fs;
  fs.AddFile("SECRET.DAT", "LCCDATA4\r\n\r\n01-01-2099/00:00:00\r\n");  // would be "later"
  Alternative a = AltA();
  const std::string good = Write(a);
  for (const char* name : {"../SECRET", "/SECRET", "..", "D:SECRET"}) {
    SCOPED_TRACE(name);
    fs.AddFile("data/ALT.LCC", WithLine(good, 2, name));
    Project p;
    LccResults r;
    const int before = fs.StepsTaken();
    try {
      LoadLccOutputFile(fs, "data/", "ALT", p, r);
      ADD_FAILURE() << "loaded";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message().rfind("data/ALT.LCC:2: the input data file name must be a bare file "
                                  "name: this one ",
                                  0),
                0u)
          << e.Message();
    }
    EXPECT_EQ(fs.StepsTaken() - before, 1) << "only the LCC output file was read";
  }
}

// Refreshes the fuzz corpus from the alternatives above:
//   VEXO_WRITE_LCC_CORPUS=<folder> vexo_project_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzCorpus'
TEST(LccOutputFile, DISABLED_WriteFuzzCorpus) {
  const char* dir = std::getenv("VEXO_WRITE_LCC_CORPUS");
  ASSERT_NE(dir, nullptr);
  for (const Alternative& a : {AltA(), AltB(), AltC(), AltMax(41, 1), AltMax(42, 2), AltMax(46, 6)})
    std::ofstream(std::string(dir) + "/" + a.inputName + ".LCC", std::ios::binary) << Write(a);
}

}  // namespace
}  // namespace vexo
