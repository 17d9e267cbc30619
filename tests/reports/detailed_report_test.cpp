// The detailed LCC report: its exact lines for records and results set by
// hand (a general analysis without components or planning/construction
// period; a business analysis with one component, a period of 2.5 years, a
// temporary loan alone and every tax section; five and six components), the
// fixes of the layout's faults, and for generated projects of every type
// computed, written to an LCC output file and loaded back: the present
// values are the file's cells and each annual value is its present value x
// AnnualValueFactor to the printed precision. Annual value factors of .125
// keep the hand arithmetic to eighths.
#include "reports/detailed_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "common/max_lcc_alternative.h"
#include "project/lcc_output_file.h"
#include "report_test_support.h"
#include "reports/report_channel.h"

namespace vexo::testing::reports {
namespace {

// 79 columns, one more than a row of the summary table, so SummaryRows never takes a line of stars
// or a full rule for a row of amounts.
const std::string kStars(79, '*');
const std::string kRule(79, '-');
// Month and day differ, so the expected "03-04-1996" also fixes their order: the month comes
// first.
constexpr DateTime kPrinted{1996, 3, 4, 10, 20, 30};

// The tables are built on the first call and kept for the whole run, so the returned reference
// stays valid for later tests. The first table is the one used.
const LabelTable& Labels() {
  static const std::vector<LabelTable> labels = ShippedLabels(kDetailedReportLabels);
  return labels[0];
}

// The report goes to a channel in memory and comes back as separate lines. Labels and titles are
// the shipped ones, so a change to their wording shows up in the tests that compare exact lines.
std::vector<std::string> Report(const Project& p, const LccResults& r,
                                const DetailedReportFacts& facts) {
  MemoryReportChannel ch;
  WriteDetailedReport(ch, Labels(), ShippedTitles(), p, r, facts);
  return ch.Lines();
}

// The print time and the computation stamp are fixed, not taken from the clock; otherwise the
// heading would differ from run to run. A test that needs a FEMP rate sets it on the returned
// facts.
DetailedReportFacts Facts(const std::string& name) {
  DetailedReportFacts f;
  f.InputFileName = name;
  f.LccFileName = name;
  f.ComputationStamp = "03-02-1995/11:00:00";
  f.PrintedAt = kPrinted;
  return f;
}

// A row of the summary table: caption in 49 columns, the present and the
// annual value in 13 each ($1,000,000,000 fits), 3 blanks apart.
std::string Row(std::string_view caption, std::string_view pv, std::string_view av) {
  return Left(caption, 49) + Right(pv, 13) + Blanks(3) + Right(av, 13);
}
const std::string kSubtotalRule =
    Blanks(49) + std::string(13, '-') + Blanks(3) + std::string(13, '-');

std::vector<std::string> Heading() {
  return {kStars,
          "*        D E T A I L E D   L I F E - C Y C L E   C O S T   R E P O R T        *",
          kStars,
          "",
          "PROJECT DESCRIPTION",
          kRule,
          ""};
}

std::vector<std::string> SummaryHead(const std::string& name, const std::string& rate,
                                     const std::string& basis) {
  return {"",
          "",
          kStars,
          kStars,
          "",
          "LIFE-CYCLE COST SUMMARY",
          "(DISCOUNT RATE " + rate + "%, " + basis + ")",
          kRule,
          "FOR " + name + "   (PRINTED 03-04-1996/10:20:30)",
          "",
          "COST CATEGORY                                    PRESENT VALUE    ANNUAL VALUE",
          Blanks(51) + "AT JAN 1995   FROM JAN 1995",
          "--------------------------------------------     -------------   -------------",
          ""};
}

TEST(DetailedReport, GeneralAnalysisWithoutComponentsOrPlanningPeriod) {
  Project p = SizedProject(AnalysisType::General, 1995, 3, 0);
  p.AlternativeName = "Shed";
  p.DateSaved = "03-01-1995/10:00:00";
  p.DiscountRate = .04f;
  p.ComponentData(0, Cd::EscalatedInitialCost) = 12000;
  LccResults r;
  r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
  r.AnnualValueFactor = .125f;
  auto& t = r.LccTable;
  t[lcc::InitialCost] = 12000;  // annual 1,500
  t[lcc::AnnualOMRPV] = 2000;   // 250
  t[lcc::OMR] = 2000;
  t[lcc::ReplacementPV] = 800;           // 100
  t[lcc::InitialRemainingValue] = 1000;  // 125
  t[lcc::TotalLccBeforeTax] = 13800;     // 12,000 + 2,000 + 800 - 1,000; annual 1,725
  t[lcc::TotalLcc] = 13800;
  const std::vector<std::string> expected =
      Join({Heading(),
            {
                "PROJECT ALTERNATIVE:          Shed",
                "REPORT PRINTED:               03-04-1996 10:20:30",
                "ANALYSIS TYPE:                General LCC Analysis",
                "COMMENT: ",
                "INPUT DATA FILE:              SHED   (SAVED 03-01-1995/10:00:00)",
                "LCC OUTPUT FILE:              SHED   (COMPUTED 03-02-1995/11:00:00)",
                "BASE DATE (DATE OF STUDY):    JANUARY   1995",
                // No planning/construction period: the base date again.
                "SERVICE DATE:                 JANUARY   1995",
                "STUDY PERIOD:                  3.00 YEARS JANUARY   1995 THROUGH DECEMBER  1997",
                "DISCOUNT RATE:                 4.00%  CONSTANT DOLLARS",
                "PRESENT VALUES ARE AT THE BASE DATE; PAYMENTS ARE IN CONSTANT 1995 DOLLARS.",
                "",
                "",
                "INITIAL INVESTMENT COSTS",
                kRule,
                "",
                // No year columns and no rows: the record's cost is the total.
                "COMPONENT                                  INITIAL COST",
                "----------------------                    -------------",
                Left("TOTAL INITIAL INVESTMENT", 43) + Right("12,000", 12),
                "",
                "",
            },
            SummaryHead("Shed", " 4.00", "CONSTANT DOLLARS"),
            {
                Row("INITIAL INVESTMENT COSTS", "12,000", "1,500"),
                "",
                // A general analysis has no property taxes.
                "OM&R COSTS:",
                Row("  ANNUALLY RECURRING OPERATING COSTS", "2,000", "250"),
                kSubtotalRule,
                Row("    SUBTOTAL", "2,000", "250"),
                "",
                Row("REPLACEMENT COSTS", "800", "100"),
                "",
                Row("LESS: REMAINING VALUE OF INITIAL COSTS", "1,000", "125"),
                "",
                Row("LESS: REMAINING VALUE OF REPLACEMENTS", "0", "0"),
                "",
                Row("TOTAL LIFE-CYCLE COST", "13,800", "1,725"),
                "",
                kStars,
            }});
  EXPECT_EQ(Report(p, r, Facts("SHED")), expected);
}

// Type 1 from January 1995 with a planning/construction period of 2.5 years
// (service date July 1997) and a study period of 6 years; one component
// paid in four parts; a temporary loan at 8 % with interest paid monthly
// and no permanent loan; one electricity use.
struct Store {
  // 2.5 years from January 1995 touch three calendar years, 1995 to 1997. That gives three yearly
  // payments and a fourth at the service date in July 1997, so 1997 appears twice with different
  // months.
  Project p = SizedProject(AnalysisType::BusinessTax, 1995, 6, 2.5);
  LccResults r;
  Store() {
    p.AlternativeName = "Store, tax case";
    p.Comment = "Roof and energy";
    p.DateSaved = "05-06-1994/07:08:09";
    p.DiscountRate = .07f;
    p.TaxParams.CombinedIncomeTaxRate = CombinedRate(.3f, .05f);  // .3 + .05 x .7 = .335
    p.TaxParams.PropertyTaxRate = .01f;
    p.TaxParams.CapitalGainsTaxableShare = .4f;
    // The count is set before SizeFor is called, because SizeFor takes the project and the
    // component payments are written into the results just after it.
    p.NumComponents = 1;
    p.ComponentName(1) = "Roof";
    r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
    r.AnnualValueFactor = .125f;
    // The shares add to 1. The first three belong to the planning/construction years and the
    // fourth to the service date.
    const float phasing[] = {.2f, .3f, .1f, .4f};
    // Both halves follow an even number, so rounding to the nearest even would give 5,304 and
    // 21,000. The expected 5,305 and 21,001 therefore pin down rounding upward.
    const float paid[] = {10000, 15450, 5304.5f, 21000.5f};  // halves print rounded up
    for (int t = 1; t <= 4; ++t) {
      p.CostPhasing(1, t) = phasing[t - 1];
      r.ComponentPayment(1, t) = paid[t - 1];
    }
    p.ComponentData(1, Cd::EscalatedInitialCost) = 51755;
    // In each year equity and draw make up the component payment: 4,000 + 6,000 = 10,000, 6,180 +
    // 9,270 = 15,450 and 2,121.8 + 3,182.7 = 5,304.5. The fees are 1 % of the draws, such as 92.7
    // on 9,270.
    const float equity[] = {4000, 6180, 2121.8f}, fee[] = {60, 92.7f, 31.8f},
                interest[] = {160, 450.25f, 600.5f}, draw[] = {6000, 9270, 3182.7f};
    // There is no fourth row: what is paid at the service date comes from the ServiceDateCash cell
    // below, which gives the JUL 1997 line its 37,000.
    for (int t = 1; t <= 3; ++t) {
      r.PCYearPayments(Pyp::Equity, t) = equity[t - 1];
      p.TempFinancing(t, Tf::Fee) = fee[t - 1];
      p.TempFinancing(t, Tf::InterestPaid) = interest[t - 1];
      p.TempFinancing(t, Tf::Draw) = draw[t - 1];
    }
    // The loader keeps the interest handling in the first row only.
    p.TempFinancing(1, Tf::TempLoanInterestMode) = 2;
    p.TempLoanRate() = .08f;
    p.TempLoanFeeRate() = .01f;
    p.TempLoanPaymentsPerYear() = 12;
    p.NumEnergyUses = 1;
    // These two codes are printed as "Electricity" and "kWh". No demand cost is set, so that
    // column shows 0.
    p.EnergyData(1, Ed::EnergyTypeCode) = 1;
    p.EnergyData(1, Ed::EnergyUnitCode) = 1;
    p.EnergyData(1, Ed::AnnualConsumption) = 10000;
    p.EnergyData(1, Ed::PricePerUnit) = .07f;
    // The same amount goes into the energy cells of the cost table, so the energy section and the
    // summary both print 4,322.
    p.EnergyData(1, Ed::PresentValue) = 4321.6f;
    auto& t = r.LccTable;
    // This is the payment itself, shown in the cash table. Its present value is a cell of its own,
    // 30,000, and the summary uses that one.
    t[lcc::ServiceDateCash] = 37000;
    t[lcc::PCEquityPaymentsPV] = 11000;
    t[lcc::TempLoanFeesPV] = 180;
    t[lcc::TempLoanInterestPV] = 1020;
    t[lcc::ServiceDateCashPV] = 30000;
    // The sum of the parts above: 11,000 + 180 + 1,020 + 30,000. The summary prints the first
    // three as one row of 12,200, so the subtotal agrees with its two rows.
    t[lcc::InitialCost] = 42200;
    t[lcc::AnnualOMRPV] = 1600;
    t[lcc::OMR] = 1600;
    t[lcc::PropertyTaxes] = 800;
    t[lcc::EnergyPV] = 4321.6f;
    t[lcc::EnergyCosts] = 4321.6f;
    t[lcc::ReplacementPV] = 2400;
    t[lcc::InitialRemainingValue] = 8000;
    t[lcc::ReplacementRemainingValue] = 400;
    // Operating costs, property taxes and energy, 1,600 + 800 + 4,321.6 = 6,721.6, taken to the
    // whole dollar. The report splits the tax saving on it into an energy row and a row for the
    // rest, 6,722 - 4,321.6 = 2,400.4.
    t[lcc::DeductibleOperating] = 6722;
    t[lcc::DepreciationPV] = 30000;
    t[lcc::ReplacementDepreciationPV] = 2000;
    t[lcc::TaxCreditPV] = 5000;
    t[lcc::ReplacementTaxCreditPV] = 300;
    t[lcc::GainTax] = 1200;
    // .335 x (6,722 + 30,000 + 2,000) + 5,000 + 300
    t[lcc::TaxSavings] = 18271.87f;
    // 42,200 + 2,400 + 4,321.6 + 2,400 - 8,400
    t[lcc::TotalLccBeforeTax] = 42921.6f;
    // 42,921.6 - 18,271.87 + 1,200
    t[lcc::TotalLcc] = 25849.73f;
  }
};

std::string PhasingRow(std::string_view name, std::string_view month, int year,
                       std::string_view share, std::string_view paid) {
  return Left(name, 22) + " " + std::string(month) + " " + std::to_string(year) + "   " +
         Right(share, 6) + "%  " + Right(paid, 12);
}
std::string CashRow(std::string_view date, std::vector<std::string> amounts) {
  std::string s = Left(date, 8);
  for (const std::string& a : amounts) s += " " + Right(a, 13);
  return s;
}

TEST(DetailedReport, BusinessAnalysisWithATemporaryLoanAloneAndEveryTaxSection) {
  Store s;
  const std::vector<std::string> expected = Join(
      {Heading(),
       {
           "PROJECT ALTERNATIVE:          Store, tax case",
           "REPORT PRINTED:               03-04-1996 10:20:30",
           "ANALYSIS TYPE:                Tax Analysis: Business Project",
           "COMMENT: Roof and energy",
           "INPUT DATA FILE:              STORE   (SAVED 05-06-1994/07:08:09)",
           "LCC OUTPUT FILE:              STORE   (COMPUTED 03-02-1995/11:00:00)",
           "BASE DATE (DATE OF STUDY):    JANUARY   1995",
           "SERVICE DATE:                 JULY      1997",
           "STUDY PERIOD:                  6.00 YEARS JANUARY   1995 THROUGH DECEMBER  2000",
           "PLANNING/CONSTRUCTION PERIOD:  2.50 YEARS JANUARY   1995 THROUGH JUNE      1997",
           "SERVICE PERIOD:                3.50 YEARS JULY      1997 THROUGH DECEMBER  2000",
           "DISCOUNT RATE:                 7.00%  CURRENT DOLLARS",
           "PRESENT VALUES ARE AT THE BASE DATE; PAYMENTS ARE IN DOLLARS OF THEIR YEAR.",
           "",
           "COMBINED INCOME TAX RATE:     33.50%",
           "CAPITAL GAINS TAX RATE:       13.40%",  // .4 x 33.5 %
           "PROPERTY TAX RATE:             1.00%",
           "",
           "INITIAL INVESTMENT COSTS",
           "(PAID IN THE PLANNING/CONSTRUCTION YEARS AND AT THE SERVICE DATE)",
           kRule,
           "",
           Blanks(27) + "YEAR",
           "COMPONENT              MONTH   % OF COST        PAYMENT",
           "---------------------- --------   ------  -------------",
           // Years 1995, 1996, 1997 begin in January; the service date's part is
           // paid in July 1997 (its own year, not 1995 + 2.5 read as 1998).
           PhasingRow("Roof", "JAN", 1995, "20.00", "10,000"),
           PhasingRow("Roof", "JAN", 1996, "30.00", "15,450"),
           PhasingRow("Roof", "JAN", 1997, "10.00", "5,305"),
           PhasingRow("Roof", "JUL", 1997, "40.00", "21,001"),
           // The printed payments add to 51,756 (the stored ones to 51,755).
           Left("Roof", 43) + Right("51,756", 12),
           "",
           "                                          -------------",
           Left("TOTAL INITIAL INVESTMENT", 43) + Right("51,756", 12),
           "",
           "",
           // Section C for the temporary loan alone.
           "",
           "CASH REQUIREMENTS AND FINANCING OF THE INITIAL INVESTMENT",
           "(CASH PAID DURING THE PLANNING/CONSTRUCTION PERIOD AND AT THE SERVICE DATE)",
           kRule,
           "(AMOUNTS BEFORE INCOME TAX ADJUSTMENTS)",
           "",
           "                EQUITY     LOAN FEES      INTEREST         TOTAL",
           "    YEAR      PAYMENTS      (POINTS)          PAID          CASH",
           // Each row's total is the sum of its printed amounts.
           CashRow("JAN 1995", {"4,000", "60", "160", "4,220"}),
           CashRow("JAN 1996", {"6,180", "93", "450", "6,723"}),
           CashRow("JAN 1997", {"2,122", "32", "601", "2,755"}),
           CashRow("JUL 1997", {"37,000", "0", "0", "37,000"}),
           "         ------------- ------------- ------------- -------------",
           // 4,000 + 6,180 + 2,122 + 37,000; 60 + 93 + 32; 160 + 450 + 601
           CashRow("TOTAL", {"49,302", "185", "1,211", "50,698"}),
           "",
           "CASH REQUIREMENTS OF THE INITIAL INVESTMENT USED IN THE TAX ANALYSIS:",
           Blanks(48) + Right("50,698", 12),
           "",
           "",
           "FINANCING",
           kRule,
           "TEMPORARY FINANCING DURING THE PLANNING/CONSTRUCTION PERIOD",
           "",
           "                  LOAN   INT.    LOAN           LOAN  INTEREST        PMTS",
           "    YEAR          DRAW  RATE*  POINTS            FEE  TREATMENT      /YEAR",
           "-------- -------------  -----   -----  -------------  ---------------   --",
           // Interest handling 2 (paid periodically) in every row, though the
           // later rows of the file hold 0 there.
           "JAN 1995  " + Right("6,000", 12) + "   8.00%   1.00%  " + Right("60", 12) +
               "  INTEREST ONLY     12",
           "JAN 1996  " + Right("9,270", 12) + "   8.00%   1.00%  " + Right("93", 12) +
               "  INTEREST ONLY     12",
           "JAN 1997  " + Right("3,183", 12) + "   8.00%   1.00%  " + Right("32", 12) +
               "  INTEREST ONLY     12",
           "TOTAL     " + Right("18,453", 12) + Blanks(18) + Right("185", 12),
           "",
           "  *Interest rates are NOMINAL (i.e., general inflation is included).",
           "",
           "",
           "ENERGY DATA",
           kRule,
           "ENERGY          UNITS         ANNUAL      PRICE        ANNUAL       PRESENT",
           "TYPE                     CONSUMPTION   PER UNIT   DEMAND COST         VALUE",
           "--------------  ------- ------------  --------- ------------- -------------",
           "Electricity     kWh     " + Right("10,000", 12) + "     $0.070 " + Right("0", 13) +
               " " + Right("4,322", 13),
       },
       SummaryHead("Store, tax case", " 7.00", "CURRENT DOLLARS"),
       {
           "INITIAL INVESTMENT COSTS:",
           Row("  PAID DURING PLANNING/CONSTRUCTION", "12,200", "1,525"),  // 11,000 + 180 + 1,020
           Row("  PAID AT THE SERVICE DATE", "30,000", "3,750"),
           kSubtotalRule,
           Row("    SUBTOTAL", "42,200", "5,275"),
           "",
           "OM&R COSTS AND PROPERTY TAXES:",
           Row("  ANNUALLY RECURRING OPERATING COSTS", "1,600", "200"),
           Row("  PROPERTY TAXES", "800", "100"),
           kSubtotalRule,
           Row("    SUBTOTAL", "2,400", "300"),
           "",
           Row("ENERGY COSTS", "4,322", "540"),  // 4,321.6 x .125 = 540.2
           "",
           Row("REPLACEMENT COSTS", "2,400", "300"),
           "",
           Row("LESS: REMAINING VALUE OF INITIAL COSTS", "8,000", "1,000"),
           "",
           Row("LESS: REMAINING VALUE OF REPLACEMENTS", "400", "50"),
           "",
           "LESS: TAX ADJUSTMENTS:",
           // .335 x (6,722 - 4,321.6) = 804.13, annual 100.52
           Row("  TAX SAVINGS, DEDUCTIBLE OPERATING COSTS", "804", "101"),
           // .335 x 4,321.6 = 1,447.74, annual 180.97
           Row("  TAX SAVINGS, DEDUCTIBLE ENERGY COSTS", "1,448", "181"),
           "  TAX SAVINGS FROM DEPRECIATION:",
           Row("    ON THE INITIAL INVESTMENT", "10,050", "1,256"),  // .335 x 30,000
           Row("    ON REPLACEMENTS", "670", "84"),                  // .335 x 2,000; 83.75
           "  TAX CREDITS:",
           Row("    ON THE INITIAL INVESTMENT", "5,000", "625"),
           Row("    ON REPLACEMENTS", "300", "38"),  // 37.5
           Row("  LESS: TAX ON GAINS FROM REMAINING VALUES", "1,200", "150"),
           kSubtotalRule,
           // 18,271.87 - 1,200: the printed rows add to it as well
           Row("    TOTAL TAX ADJUSTMENTS", "17,072", "2,134"),
           "",
           "TOTAL LIFE-CYCLE COST:",
           Row("  WITHOUT TAX ADJUSTMENTS", "42,922", "5,365"),
           Row("  WITH TAX ADJUSTMENTS", "25,850", "3,231"),
           "",
           kStars,
           "  *Income tax savings are discounted from the end of the year in which they are",
           "   earned; tax credits are credited at the end of the first year of service pd.",
       }});
  EXPECT_EQ(Report(s.p, s.r, Facts("STORE")), expected);
}

// Components named "C1".. with escalated costs of 1,000 x k, OM&R of 10 x k,
// property taxes of 5 x k, replacements of 20 x k and remaining values of
// 30 x k and 2 x k; the project's cells are their sums.
struct Several {
  // Without a planning/construction period the investment section has one line per component and
  // no table of yearly payments.
  Project p = SizedProject(AnalysisType::General, 1995, 10, 0);
  LccResults r;
  explicit Several(int n) {
    p.AlternativeName = "Several";
    p.DiscountRate = .03f;
    p.NumComponents = n;
    r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
    r.AnnualValueFactor = .125f;
    double cost = 0, omr = 0, tax = 0, repl = 0, rv = 0, rrv = 0;
    // Every amount grows with k, so a row printed for the wrong component, or printed twice, shows
    // a wrong number.
    for (int k = 1; k <= n; ++k) {
      p.ComponentName(k) = "C" + std::to_string(k);
      p.ComponentData(k, Cd::EscalatedInitialCost) = 1000.0f * k;
      p.OMRData(k, Omr::AnnualPV) = 10.0f * k;
      p.ComponentData(k, Cd::PropertyTaxPV) = 5.0f * k;
      p.ReplacementData(k, Rd::Totals, Rd::TotalPV) = 20.0f * k;
      p.ComponentData(k, Cd::RemainingValuePV) = 30.0f * k;
      p.ReplacementData(k, Rd::Totals, Rd::TotalRemainingPV) = 2.0f * k;
      // The sums are kept in double and turned into singles when stored. They are small whole
      // numbers, so the conversion changes nothing.
      cost += 1000.0 * k, omr += 10.0 * k, tax += 5.0 * k, repl += 20.0 * k, rv += 30.0 * k,
          rrv += 2.0 * k;
    }
    auto& t = r.LccTable;
    t[lcc::InitialCost] = ToSingle(cost);
    // Annually recurring costs are the only OM&R set here, so the part and the OM&R cell hold the
    // same sum.
    t[lcc::AnnualOMRPV] = t[lcc::OMR] = ToSingle(omr);
    t[lcc::PropertyTaxes] = ToSingle(tax);
    t[lcc::ReplacementPV] = ToSingle(repl);
    t[lcc::InitialRemainingValue] = ToSingle(rv);
    t[lcc::ReplacementRemainingValue] = ToSingle(rrv);
    // Each component adds k x (1,000 + 10 + 5 + 20 - 30 - 2) = 1,003 x k, so five components give
    // 15,045. No tax is set, so the totals before and after tax are equal.
    t[lcc::TotalLccBeforeTax] = t[lcc::TotalLcc] = ToSingle(cost + omr + tax + repl - rv - rrv);
  }
};

// Takes whole, non-negative amounts: the cast drops any fraction, and a minus sign would be
// counted as a digit when the commas are placed.
std::string Money(double v) {
  std::string digits = std::to_string(static_cast<long>(v));
  // Works from the right, so commas already set do not shift the places still to come. 21000 has
  // five digits, i starts at 2 and the result is "21,000"; 750 starts at 0 and gets no comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<size_t>(i), ",");
  return digits;
}
// Dividing by 8 matches the annual value factor of .125 in Several. Halves go up, as in the
// report: 20 / 8 = 2.5 gives "3".
std::string Eighth(double v) {
  return Money(std::round(v / 8));
}

TEST(DetailedReport, FiveAndSixComponentsHaveTheirOwnRows) {
  for (int n : {5, 6}) {
    SCOPED_TRACE(n);
    Several s(n);
    const std::vector<std::string> lines = Report(s.p, s.r, Facts("SEVERAL"));
    // Initial investment: a line per component, each followed by an empty
    // line, then the total of the printed costs: 1,000 x (1 + .. + n).
    std::vector<std::string> investment = {
        "COMPONENT                                  INITIAL COST",
        "----------------------                    -------------"};
    for (int k = 1; k <= n; ++k) {
      investment.push_back(Left("C" + std::to_string(k), 43) + Right(Money(1000.0 * k), 12));
      investment.push_back("");
    }
    const double sum = n * (n + 1) / 2.0;  // 15 or 21
    investment.push_back("                                          -------------");
    investment.push_back(Left("TOTAL INITIAL INVESTMENT", 43) + Right(Money(1000 * sum), 12));
    auto at = std::find(lines.begin(), lines.end(), investment[0]);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(investment.size())), investment);

    // The summary's OM&R, replacement and remaining value parts, per component.
    std::vector<std::string> summary = {"OM&R COSTS AND PROPERTY TAXES:"};
    for (int k = 1; k <= n; ++k) {
      if (k > 1) summary.push_back("");
      summary.push_back("    C" + std::to_string(k) + ":");
      summary.push_back(
          Row("  ANNUALLY RECURRING OPERATING COSTS", Money(10.0 * k), Eighth(10.0 * k)));
      summary.push_back(Row("  PROPERTY TAXES", Money(5.0 * k), Eighth(5.0 * k)));
    }
    summary.push_back(kSubtotalRule);
    summary.push_back(Row("    SUBTOTAL", Money(15 * sum), Eighth(15 * sum)));
    summary.push_back("");
    auto part = [&](const std::string& head, double each) {
      summary.push_back(head);
      for (int k = 1; k <= n; ++k)
        summary.push_back(Row("  C" + std::to_string(k), Money(each * k), Eighth(each * k)));
      summary.push_back(kSubtotalRule);
      summary.push_back(Row("    SUBTOTAL", Money(each * sum), Eighth(each * sum)));
    };
    part("  REPLACEMENT COSTS", 20);
    summary.push_back("");
    part("  LESS: REMAINING VALUE OF INITIAL COSTS", 30);
    summary.push_back("");
    part("  LESS: REMAINING VALUE OF REPLACEMENTS", 2);
    summary.push_back("");
    at = std::find(lines.begin(), lines.end(), summary[0]);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(summary.size())), summary);
    for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
  }
}

// The line under the discount rate names the dollars the payments are in:
// constant dollars are those of the base year, not of each payment's year.
TEST(DetailedReport, PaymentsAreInTheDollarsOfTheDollarBasis) {
  struct Case {
    AnalysisType type;
    DollarBasis basis;
    const char* line;
  };
  const Case cases[] = {
      {AnalysisType::General, DollarBasis::Constant,
       "PRESENT VALUES ARE AT THE BASE DATE; PAYMENTS ARE IN CONSTANT 1995 DOLLARS."},
      {AnalysisType::General, DollarBasis::Current,
       "PRESENT VALUES ARE AT THE BASE DATE; PAYMENTS ARE IN DOLLARS OF THEIR YEAR."},
      {AnalysisType::MilitaryConstruction, DollarBasis::Constant,
       "PRESENT VALUES ARE AT THE DATE OF STUDY; PAYMENTS IN CONSTANT 1995 DOLLARS."},
      {AnalysisType::MilitaryConstruction, DollarBasis::Current,
       "PRESENT VALUES ARE AT THE DATE OF STUDY; PAYMENTS IN DOLLARS OF THEIR YEAR."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Project p = SizedProject(c.type, 1995, 20, 0);
    p.DollarBasis = c.basis;
    LccResults r;
    r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
    const std::vector<std::string> lines = Report(p, r, Facts("FED"));
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("PRESENT VALUES ARE AT", 0) == 0;
    });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*at, c.line);
  }
}

// A Federal analysis has no property taxes, so its OM&R part is headed
// without them; a component without OM&R gets no heading of its own.
TEST(DetailedReport, TheOmrPartNamesWhatItHoldsAndSkipsComponentsWithoutIt) {
  Several s(3);
  s.p.AnalysisType = AnalysisType::FederalEnergy;
  for (int k = 1; k <= 3; ++k) s.p.ComponentData(k, Cd::PropertyTaxPV) = 0;
  s.p.OMRData(2, Omr::AnnualPV) = 0;
  s.r.LccTable[lcc::PropertyTaxes] = 0;
  s.r.LccTable[lcc::AnnualOMRPV] = s.r.LccTable[lcc::OMR] = 40;  // 10 + 30
  const std::vector<std::string> lines = Report(s.p, s.r, Facts("FED"));
  const std::vector<std::string> omr = {
      "OM&R COSTS:",
      "    C1:",
      Row("  ANNUALLY RECURRING OPERATING COSTS", "10", "1"),  // annual 10 / 8
      "",
      "    C3:",
      Row("  ANNUALLY RECURRING OPERATING COSTS", "30", "4"),  // 30 / 8 = 3.75
      kSubtotalRule,
      Row("    SUBTOTAL", "40", "5"),
  };
  auto at = std::find(lines.begin(), lines.end(), omr[0]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(omr.size())), omr);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    C2:"), 0);
}

TEST(DetailedReport, TheFempNoteForTypesFourAndSix) {
  struct Case {
    AnalysisType type;
    float discount, femp;
    double study;
    const char* first;  // the note's first line, or nullptr
  };
  // The note needs one of the two analysis types, a discount rate equal to the FEMP rate given,
  // and a service period of no more than 25 years. The last three cases each break one of these
  // conditions, and 25 itself still gets the note.
  const Case cases[] = {
      {AnalysisType::FederalEnergy, .03f, .03f, 25, "THIS ANALYSIS USES THE FEMP DISCOUNT RATE"},
      {AnalysisType::MilitaryConstruction, .03f, .03f, 20, "THIS MILCON ANALYSIS USES THE FEMP"},
      {AnalysisType::FederalEnergy, .03f, .031f, 25, nullptr},   // another rate
      {AnalysisType::FederalEnergy, .03f, .03f, 25.5, nullptr},  // a longer service period
      {AnalysisType::FederalNonEnergy, .03f, .03f, 20, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CodeOf(c.type));
    // The planning/construction period is 0, so the service period is as long as the study period
    // and the study column tests its limit directly.
    Project p = SizedProject(c.type, 1995, c.study, 0);
    p.DiscountRate = c.discount;
    LccResults r;
    r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
    DetailedReportFacts f = Facts("FED");
    // The rate to compare with comes from the facts and not from the project, so a case can set
    // the two apart.
    f.FempDiscountRate = c.femp;
    const std::vector<std::string> lines = Report(p, r, f);
    bool found = false;
    // rfind with position 0 matches only at the start of a line. Looking for "THIS " alone catches
    // the wording of both notes, so a case without a note also fails if the wrong one is printed.
    for (const std::string& l : lines) found = found || l.rfind("THIS ", 0) == 0;
    if (!c.first) {
      EXPECT_FALSE(found);
      continue;
    }
    // After the line on present values and an empty line.
    auto note = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(c.first, 0) == 0; });
    ASSERT_NE(note, lines.end());
    // Stepping back is valid because the heading lines precede the note, so it is never the first
    // line of the report.
    EXPECT_EQ(*(note - 1), "");
  }
}

// Under the energy data stands the DOE edition the escalation came from,
// worded and aligned as in the input data listing; none without DOE rates.
TEST(DetailedReport, DoeRatesNameTheEditionTheyComeFrom) {
  const std::string indent = Blanks(28);
  struct Case {
    int escalation;
    const char* title;
    std::vector<std::string> lines;  // after the energy rows; empty: none
  };
  const Case cases[] = {
      {2, "FY2027 prices", {"", "DOE ENERGY PRICE FILE:      ENCOST27", indent + "FY2027 prices"}},
      {3,
       "Illustrative prices",
       {"", "DOE ENERGY PRICE FILE:      ENCOST27", indent + "Illustrative prices",
        indent + "These figures are illustrative, not published", indent + "projections or rates."}},
      {1, "FY2027 prices", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Project p = DoeEditionProject(c.escalation, c.title);
    LccResults r;
    r.SizeFor(p, LccResults::Arrays::InLccOutputFile);
    const std::vector<std::string> lines = Report(p, r, Facts("DOE"));
    auto row = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Elec", 0) == 0; });
    ASSERT_NE(row, lines.end()) << "the energy row";
    ++row;
    if (c.lines.empty()) {
      EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("DOE ENERGY PRICE FILE", 0) == 0;
      }));
      continue;
    }
    ASSERT_GE(static_cast<size_t>(lines.end() - row), c.lines.size());
    EXPECT_EQ(std::vector<std::string>(row, row + static_cast<long>(c.lines.size())), c.lines);
  }
}

TEST(DetailedReport, LoanKindsAndInterestHandlingAreNamedFromTheirList) {
  const TitleLists& t = ShippedTitles();
  struct Case {
    int code;
    const char* loan;
    const char* temporary;
  };
  // Loans: 1 level, 2 interest only, any other code compounds, as the
  // engine takes them. The temporary loan: 2 paid periodically, any other
  // positive code accrues, 0 has no interest.
  const Case cases[] = {
      {1, "LEVEL PAYMENT", "COMPOUNDED"}, {2, "INTEREST ONLY", "INTEREST ONLY"},
      {3, "COMPOUNDED", "COMPOUNDED"},    {0, "COMPOUNDED", ""},
      {7, "COMPOUNDED", "COMPOUNDED"},    {-1, "COMPOUNDED", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LoanKindName(t, LoanKindOf(static_cast<Single>(c.code))), c.loan);
    EXPECT_EQ(TemporaryInterestName(t, c.code), c.temporary);
  }
}

// The largest project of each type with every amount of the file at
// $1,000,000,000: each fits its field (no overflow mark), the rows of a
// table keep their right ends, and no line passes 79 columns.
TEST(DetailedReport, AmountsOfABillionFitTheirFields) {
  const Single billion = 1e9f;
  const std::regex overflow("(?:^| )%(-?[0-9][0-9,]*)");
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    Project p;
    LccResults r;
    MaximumLccAlternative(1, type, p, r);
    for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
      for (int t = 1; t <= p.PCYears + 1; ++t) r.ComponentPayment(c, t) = billion;
      p.ComponentData(c, Cd::EscalatedInitialCost) = billion;
      p.ComponentData(c, Cd::PropertyTaxPV) = billion;
      p.ComponentData(c, Cd::RemainingValuePV) = billion;
      p.ReplacementData(c, Rd::Totals, Rd::TotalPV) = billion;
      p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV) = billion;
      p.OMRData(c, Omr::AnnualPV) = p.OMRData(c, Omr::NonAnnualPV) = billion;
    }
    for (int t = 1; t <= p.PCYears; ++t) {
      p.TempFinancing(t, Tf::Draw) = p.TempFinancing(t, Tf::Fee) = billion;
      p.TempFinancing(t, Tf::InterestPaid) = r.PCYearPayments(Pyp::Equity, t) = billion;
    }
    for (int f = 1; f <= p.NumLoans; ++f)
      p.LoanData(f, Ld::Amount) = p.LoanData(f, Ld::FeeAmount) = billion;
    for (int k = 1; k <= p.NumEnergyUses; ++k)
      p.EnergyData(k, Ed::DemandCharge) = p.EnergyData(k, Ed::PresentValue) = billion;
    for (int i = 1; i <= kLccRows; ++i)
      for (int j = 1; j <= kLccColumns; ++j) r.LccTable[{i, j}] = billion;
    r.AnnualValueFactor = 1;
    const std::vector<std::string> lines = Report(p, r, Facts("BILLION"));
    bool shown = false;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 79u) << l;
      // An overflow mark may only stand before a total of many billions,
      // which needs more than 13 characters.
      std::smatch m;
      if (std::regex_search(l, m, overflow)) {
        EXPECT_GT(m[1].length(), 13) << l;
      }
      if (l.find("1,000,000,000") == std::string::npos) continue;
      shown = true;
      // A summary row ends both amounts where the rules under them end.
      if (l.size() == 78 && l.compare(49, 13, "1,000,000,000") == 0) {
        EXPECT_EQ(l.substr(65), "1,000,000,000") << l;
      }
    }
    EXPECT_TRUE(shown);
  }
}

// A row of the summary table as printed: caption, present value, annual.
struct PrintedRow {
  // Holds the full 50 columns, with leading blanks and padding. The indentation is needed to match
  // captions, and the test trims the padding itself.
  std::string caption;
  double pv = 0, av = 0;
};

// The commas must go first because stod stops at the first character that is not part of a number:
// "12,000" would read as 12. It skips leading blanks by itself, so a right-aligned field can be
// passed as it is.
double Amount(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return std::stod(text);
}

std::vector<PrintedRow> SummaryRows(const std::vector<std::string>& lines) {
  std::vector<PrintedRow> rows;
  bool inSummary = false;
  for (const std::string& l : lines) {
    if (l.rfind("COST CATEGORY", 0) == 0) {
      inSummary = true;
      continue;
    }
    if (!inSummary || l.size() != 78 || l[61] == '-' || l.compare(51, 2, "AT") == 0) continue;
    if (l.find_first_not_of(" 0123456789,-", 49) != std::string::npos) {
      ADD_FAILURE() << "not a row of two amounts: " << l;
      continue;
    }
    rows.push_back({l.substr(0, 49), Amount(l.substr(49, 13)), Amount(l.substr(65, 13))});
  }
  return rows;
}

// Checks relations instead of fixed lines, since the amounts are generated: 7 types with 20 seeds
// each give 140 projects.
TEST(DetailedReport, GeneratedProjectsShowTheFilesCellsAndTheirAnnualValues) {
  for (int type = 1; type <= 7; ++type) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("type " + std::to_string(type) + " seed " + std::to_string(seed));
      Project computed;
      LccResults results;
      ComputedProject(type, seed, computed, results);
      const std::string text = WriteLccOutputText(computed, results, "GEN", "01-01-1996/00:00:00");
      // A second, empty pair receives the loaded text. The report and the expected cells come from
      // this pair, so a value that does not survive writing and loading cannot be supplied by the
      // computed one.
      Project p;
      LccResults r;
      ASSERT_TRUE(LoadLccOutputText("GEN", "", text, std::nullopt, p, r).Loaded());
      const std::vector<std::string> lines = Report(p, r, Facts("GEN"));
      // Within 80 columns, but for an amount too large for its field, which
      // is printed whole after a "%".
      for (const std::string& l : lines)
        if (l.find('%') == std::string::npos || l.size() < 79) {
          EXPECT_LE(l.size(), 80u) << l;
        }

      // Every row: the annual value is the printed present value times the
      // factor, within the rounding of both to the dollar (half a dollar each).
      const double f = r.AnnualValueFactor;
      const std::vector<PrintedRow> rows = SummaryRows(lines);
      // Without this, a report whose rows were not recognised would pass, because the loops below
      // would have nothing to check.
      ASSERT_FALSE(rows.empty());
      // Rounding the annual value can shift it by .5, and rounding the present value shifts the
      // product by up to .5 x f. With a factor of .125 the limit is .5625: 4,322 and 540 differ by
      // .25 after the multiplication and pass. The 1e-6 covers floating-point error.
      for (const PrintedRow& row : rows)
        EXPECT_LE(std::fabs(row.av - row.pv * f), .5 * (1 + f) + 1e-6)
            << row.caption << ": " << row.pv << " " << row.av << " " << f;

      // The rows named by one cell show that cell, to the dollar.
      auto cell = [&r](LccCell c) { return std::round(static_cast<double>(r.LccTable[c])); };
      // Some cells have two captions, depending on the analysis and its sections. The leading
      // blanks belong to the keys, so a row with another indentation is not matched.
      std::map<std::string, double> byCaption = {
          {"ENERGY COSTS", cell(lcc::EnergyPV)},
          {"REPLACEMENT COSTS", cell(lcc::ReplacementPV)},
          {"LESS: REMAINING VALUE OF INITIAL COSTS", cell(lcc::InitialRemainingValue)},
          {"LESS: REMAINING VALUE OF REPLACEMENTS", cell(lcc::ReplacementRemainingValue)},
          {"INITIAL INVESTMENT COSTS", cell(lcc::InitialCost)},
          {"INITIAL INVESTMENT COSTS (AT BOD)", cell(lcc::InitialCost)},
          {"  LOAN PRINCIPAL", cell(lcc::LoanPrincipalPV)},
          {"  LOAN INTEREST", cell(lcc::LoanInterestPV)},
          {"TOTAL LIFE-CYCLE COST", cell(lcc::TotalLccBeforeTax)},
          {"  WITHOUT TAX ADJUSTMENTS", cell(lcc::TotalLccBeforeTax)},
          {"  WITH TAX ADJUSTMENTS", cell(lcc::TotalLcc)},
          {"  LESS: TAX ON GAINS FROM REMAINING VALUES", cell(lcc::GainTax)},
      };
      bool total = false;
      for (const PrintedRow& row : rows) {
        std::string caption = row.caption;
        // Cuts the padding after the last character that is not blank. For a caption of blanks
        // alone npos + 1 wraps to 0 and the whole text goes.
        caption.erase(caption.find_last_not_of(' ') + 1);
        auto it = byCaption.find(caption);
        // Subtotals, component rows and rows that combine several cells have no single cell to
        // compare with and are passed over here.
        if (it == byCaption.end()) continue;
        EXPECT_EQ(row.pv, it->second) << caption;
        // Notes that a total was printed. Subtotal captions also contain "TOTAL", but they are not
        // in the map and never get this far.
        total = total || caption.find("TOTAL") != std::string::npos ||
                caption.find("TAX ADJUSTMENTS") != std::string::npos;
      }
      // (A total too large for its field is not a row of 78 columns.)
      if (std::fabs(r.LccTable[lcc::TotalLccBeforeTax]) < 1e9) {
        EXPECT_TRUE(total);
      }
      // The subtotals: the investment (with a planning/construction period),
      // financing, OM&R and property taxes, in the order they are printed.
      std::vector<double> subtotals;
      for (const PrintedRow& row : rows)
        if (row.caption.rfind("    SUBTOTAL", 0) == 0) subtotals.push_back(row.pv);
      std::vector<double> expected;
      if (p.PCYears > 0) expected.push_back(cell(lcc::InitialCost));
      if (p.NumLoans > 0) expected.push_back(cell(lcc::FinancingCosts));
      // The two cells are added in double and rounded once. Rounding each first could miss by a
      // dollar: .5 and .5 add to 1, but would give 2.
      expected.push_back(
          std::round(static_cast<double>(r.LccTable[lcc::PropertyTaxes]) + r.LccTable[lcc::OMR]));
      // With two or more components these parts are broken down by component and end in a
      // subtotal; otherwise each is a single row without one. The replacement part appears only
      // when its cost is not zero, while both remaining value parts are printed in any case.
      if (p.NumComponents >= 2) {
        if (r.LccTable[lcc::ReplacementPV] != 0) expected.push_back(cell(lcc::ReplacementPV));
        expected.push_back(cell(lcc::InitialRemainingValue));
        expected.push_back(cell(lcc::ReplacementRemainingValue));
      }
      // The report may print further subtotals after these, so the first ones alone are compared.
      // The assertion also keeps the iterator range below within the vector.
      ASSERT_GE(subtotals.size(), expected.size());
      EXPECT_EQ(std::vector<double>(subtotals.begin(),
                                    subtotals.begin() + static_cast<long>(expected.size())),
                expected);
    }
  }
}

}  // namespace
}  // namespace vexo::testing::reports
