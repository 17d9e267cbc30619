// The annual cash flow report: its exact lines for records and results set
// by hand (a general analysis without components or planning/construction
// period; a business analysis with one component, a period of 2.5 years, a
// temporary loan alone, the after-tax flows and the depreciation schedules;
// the investment table and the depreciation schedules of five and six
// components at a billion each); and for generated projects of every type:
// every total line is the sum of the rows printed above it, and the CSV's
// columns add up to the computation's totals and to the report's.
#include "reports/cash_flow_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "report_test_support.h"
#include "reports/report_channel.h"

namespace vexo::testing::reports {
namespace {

// Writes the report into a memory channel and compares its lines with expected ones, first for
// records and results filled by hand, so that no computation stands between the input amounts and
// the printed text. For generated projects, where no expected text exists, it parses the printed
// year tables and the CSV back into numbers and checks them against each other and against the
// computed totals. In the hand cases the record's periods and component count must be set before
// the results are sized, and the results sized before they are filled. The printed totals are sums
// of rounded rows, which is why several differ from the rounded sum of the stored amounts.
const std::string kStars(79, '*');
// A fixed print time keeps the REPORT PRINTED line the same in each run: 03-04-1996 10:20:30.
constexpr DateTime kPrinted{1996, 3, 4, 10, 20, 30};

// Runs the report writer on a fresh channel and returns what it wrote, line by line. The name
// given here is the one expected after INPUT DATA FILE.
std::vector<std::string> Report(const Project& p, const LccResults& r, const std::string& name) {
  // Static, so the labels are loaded on the first call and shared by the hundred and more reports
  // the generated projects ask for.
  static const std::vector<LabelTable> labels = ShippedLabels(kCashFlowLabels);
  MemoryReportChannel ch;
  WriteCashFlowReport(ch, labels[0], ShippedTitles(), p, r, CashFlowReportFacts{name, kPrinted});
  return ch.Lines();
}

// A row of the year tables: 8 columns of date (the month's first three
// letters, the year), then amounts of 13 after a blank each ($1,000,000,000
// fits); a row with fewer amounts than its template has fields ends with
// the blank before the next field.
std::string Row(std::string_view first, const std::vector<std::string>& amounts,
                bool stopped = false) {
  std::string s = Left(first, 8);
  for (const std::string& a : amounts) s += " " + Right(a, 13);
  return stopped ? s + " " : s;
}
std::string Date(std::string_view month, int year) {
  return std::string(month.substr(0, 3)) + " " + std::to_string(year);
}

const std::vector<std::string> kBanner = {
    kStars, "*                A N N U A L   C A S H   F L O W   R E P O R T                *",
    kStars, "", ""};

TEST(CashFlowReport, GeneralAnalysisWithoutComponentsOrPlanningPeriod) {
  Project p = SizedProject(AnalysisType::General, 1995, 3, 0);
  p.AlternativeName = "Shed";
  p.DateSaved = "03-01-1995/10:00:00";
  LccResults r;
  r.SizeFor(p);
  r.ComponentPayment(0, 1) = 12000;
  r.PCYearInitialCost(1) = 12000;
  const float cash[] = {12000, 0, 0}, repl[] = {0, 500.4f, 0}, rv[] = {0, 0, 3000},
              omr[] = {300, 306, 312.12f};
  for (int v = 1; v <= 3; ++v) {
    r.YearServiceDateCash(v) = cash[v - 1];
    r.YearReplacementCost(v) = repl[v - 1];
    r.YearRemainingValue(v) = rv[v - 1];
    r.YearCapitalNet(v) = cash[v - 1] + repl[v - 1] - rv[v - 1];
    r.YearAnnualOMR(v) = omr[v - 1];
    r.YearOperatingTotal(v) = omr[v - 1];
    r.BeforeTaxCashFlow(v) = r.YearCapitalNet(v) + omr[v - 1];
  }
  const std::vector<std::string> expected =
      Join({kBanner,
            {
                "PROJECT ALTERNATIVE:          Shed",
                "COMMENT: ",
                "REPORT PRINTED:               03-04-1996 10:20:30",
                "INPUT DATA FILE:              SHED   (SAVED 03-01-1995/10:00:00)",
                "STUDY PERIOD:                  3.00 YEARS JANUARY   1995 THROUGH DECEMBER  1997",
                "ANALYSIS TYPE:                General LCC Analysis",
                "All costs in constant 1995 dollars (i.e., excluding general inflation)",
                "",
                "",
                "INITIAL INVESTMENT COSTS BY COMPONENT AND YEAR",
                "",
                // Without components: the date and the total column, 9 + 14
                // wide, centred in 80 by (80 - 23) / 2 = 28 blanks.
                Blanks(28) + "YEAR     " + Right("TOTAL", 14),
                Blanks(28) + Blanks(9) + Right("(BY YEAR)", 14),
                Blanks(28) + "--------- -------------",
                Blanks(28) + "JAN 1995 " + Right("12,000", 14),
                Blanks(28) + Blanks(9) + " -------------",
                Blanks(28) + "TOTAL    " + Right("12,000", 14),
                "",
                // No loan: no financing table, and the tables without financing columns.
                "",
                "CAPITAL-RELATED CASH FLOWS ",
                "",
                "               INITIAL                   REMAINING           NET",
                "YEAR              CASH  REPLACEMENTS         VALUE       CAPITAL",
                "-------- ------------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"12,000", "0", "0", "12,000"}),
                Row(Date("JANUARY", 1996), {"0", "500", "0", "500"}),
                Row(Date("JANUARY", 1997), {"0", "0", "3,000", "-3,000"}),
                Row("TOTAL", {"12,000", "500", "3,000", "9,500"}),
                "",
                "  NET CAPITAL: SUM OF THE ROW LESS REMAINING VALUE ",
                "",
                "OPERATING CASH FLOWS",
                "YEAR       ANNUAL OM&R  NONANN. OM&R        ENERGY         TOTAL",
                "-------- ------------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"300", "0", "0", "300"}, true),
                Row(Date("JANUARY", 1996), {"306", "0", "0", "306"}, true),
                Row(Date("JANUARY", 1997), {"312", "0", "0", "312"}, true),
                Row("TOTAL", {"918", "0", "0", "918"}, true),  // 300 + 306 + 312
                "",
                "",
                "",
                "",
                "TOTAL CASH FLOWS ",
                "",
                "                                             TOTAL",
                "YEAR           CAPITAL     OPERATING     CASH FLOW",
                "-------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"12,000", "300", "12,300"}, true),
                Row(Date("JANUARY", 1996), {"500", "306", "806"}, true),
                Row(Date("JANUARY", 1997), {"-3,000", "312", "-2,688"}, true),
                Row("TOTAL", {"9,500", "918", "10,418"}, true),  // 12,300 + 806 - 2,688
                "",
            }});
  EXPECT_EQ(Report(p, r, "SHED"), expected);
}

// Type 1 from January 1995, a planning/construction period of 2.5 years
// (service date July 1997, three planning/construction years), a study
// period of 6 years (four service years), one component paid in four parts,
// a temporary loan alone, and depreciation of the component and of its
// replacement.
struct Store {
  Project p = SizedProject(AnalysisType::BusinessTax, 1995, 6, 2.5);
  LccResults r;
  Store() {
    p.AlternativeName = "Store, tax case";
    p.Comment = "Roof and energy";
    p.DateSaved = "05-06-1994/07:08:09";
    // The combined rate prints as 33.50%, which is .3 + .05 - .3 x .05 = .335: the two rates are
    // not simply added. The capital gains rate of 13.40% is the taxable share of .4 times that
    // .335.
    p.TaxParams.CombinedIncomeTaxRate = CombinedRate(.3f, .05f);
    p.TaxParams.PropertyTaxRate = .01f;
    p.TaxParams.CapitalGainsTaxableShare = .4f;
    p.NumComponents = 1;
    p.ComponentName(1) = "Roof";
    p.ComponentData(1, Cd::NumReplacements) = 1;
    p.TempLoanShare() = .6f;
    // Has to follow the component count and the periods set above; a later change to either would
    // leave the arrays with the wrong bounds for the cells filled below.
    r.SizeFor(p);
    // Three payments at the starts of the construction years and a fourth at the service date. The
    // last two print as 5,305 and 21,001, so the printed total is 51,756 although the stored
    // amounts add up to 51,755.
    const float paid[] = {10000, 15450, 5304.5f, 21000.5f};
    for (int t = 1; t <= 4; ++t) {
      r.ComponentPayment(1, t) = paid[t - 1];
      r.PCYearInitialCost(t) = paid[t - 1];
    }
    // Amounts of the three construction years, in line with the loan share of .6: of the 10,000
    // paid first, 4,000 is equity and 6,000 is drawn. In year 3 the printed 2,122 + 32 + 601 +
    // 3,183 make 5,938, while the stored amounts add up to 5,936.8.
    const float equity[] = {4000, 6180, 2121.8f}, fee[] = {60, 92.7f, 31.8f},
                interest[] = {160, 450.25f, 600.5f}, draw[] = {6000, 9270, 3182.7f};
    for (int t = 1; t <= 3; ++t) {
      r.PCYearPayments(Pyp::Equity, t) = equity[t - 1];
      p.TempFinancing(t, Tf::Fee) = fee[t - 1];
      p.TempFinancing(t, Tf::InterestPaid) = interest[t - 1];
      p.TempFinancing(t, Tf::Draw) = draw[t - 1];
      // The sum is kept in a column of its own beside its two parts, so all three have to agree:
      // the financing table shows the parts, the total cash flow tables the sum, for example 60 +
      // 160 = 220.
      p.TempFinancing(t, Tf::FeePlusInterest) = fee[t - 1] + interest[t - 1];
      r.PCEquityCash(t) = equity[t - 1];
      // The after-tax financing cost equals the before-tax one in this case, so both total tables
      // show 220, 543 and 632 for the construction years.
      r.PCFinancingAfterTax(t) = fee[t - 1] + interest[t - 1];
      r.PCCashFlowAfterTax(t) = equity[t - 1] + fee[t - 1] + interest[t - 1];
    }
    // The same 37,000 is repeated as the first service year's cash below. The SERVICE DATE row of
    // the financing table and the July 1997 row of the capital table both expect it, so the two
    // places have to be changed together.
    r.LccTable[lcc::ServiceDateCash] = 37000;
    // Amounts of the four service years. The tax saving is the operating total times the combined
    // rate of .335: 1,500 x .335 = 502.5 in year 1 and 2,229 x .335 = 746.72 in year 2. The
    // replacement's depreciation starts in year 3, the year in which its 8,000 is paid. The
    // after-tax capital amounts are chosen freely, not derived from the other arrays.
    const float cash[] = {37000, 0, 0, 0}, repl[] = {0, 0, 8000, 0}, rv[] = {0, 0, 0, 12500},
                omr[] = {400, 412, 424.36f, 437.09f}, nonAnnual[] = {0, 700, 0, 900},
                energy[] = {700, 721, 742.63f, 764.91f}, tax[] = {400, 396, 392, 388},
                capitalAfterTax[] = {31000, -3000, 6000, -14000},
                taxSaving[] = {502.5f, 746.72f, 522.26f, 834.15f},
                depreciation[] = {15000, 9000, 6000, 0}, replDepreciation[] = {0, 0, 3200, 3200};
    for (int v = 1; v <= 4; ++v) {
      const int i = v - 1;
      r.YearServiceDateCash(v) = cash[i];
      r.YearReplacementCost(v) = repl[i];
      r.YearRemainingValue(v) = rv[i];
      // No loan principal enters the sum, because the case has a temporary loan and no permanent
      // ones; the LOAN PRINCIPAL column is expected to print 0.
      r.YearCapitalNet(v) = cash[i] + repl[i] - rv[i];
      r.YearAnnualOMR(v) = omr[i];
      r.YearNonAnnualOMR(v) = nonAnnual[i];
      r.YearEnergyCost(v) = energy[i];
      r.YearPropertyTax(v) = tax[i];
      // Year 3 adds up to 424.36 + 0 + 742.63 + 392 = 1,558.99, printed as 1,559.
      r.YearOperatingTotal(v) = omr[i] + nonAnnual[i] + energy[i] + tax[i];
      r.BeforeTaxCashFlow(v) = r.YearCapitalNet(v) + r.YearOperatingTotal(v);
      r.YearCapitalNetAfterTax(v) = capitalAfterTax[i];
      r.YearOperatingTaxSaving(v) = taxSaving[i];
      // The saving lowers the cost: year 1 gives 31,000 + 1,500 - 502.5 = 31,997.5. Costs are
      // positive throughout, so a negative amount is money coming in.
      r.AfterTaxCashFlow(v) = capitalAfterTax[i] + r.YearOperatingTotal(v) - taxSaving[i];
      r.ComponentDepreciation(1, v) = depreciation[i];
      r.ReplacementDepreciation(1, 1, v) = replDepreciation[i];
    }
    // The flags are separate from the amounts filled in above: one for the component's own
    // schedule and one for its replacement number 1. The expected report ends with these two
    // schedules.
    r.ComponentHasDepreciation(1) = 1;
    r.ReplacementHasDepreciation(1, 1) = 1;
  }
};

TEST(CashFlowReport, BusinessAnalysisWithATemporaryLoanAloneAndEverySection) {
  Store s;
  const std::string indent(21, ' ');  // (80 - (9 + 2 x 14)) / 2, centred
  const std::string depIndent(23, ' '), replIndent(30, ' ');
  const std::vector<std::string> expected =
      Join({kBanner,
            {
                "PROJECT ALTERNATIVE:          Store, tax case",
                "COMMENT: Roof and energy",
                "REPORT PRINTED:               03-04-1996 10:20:30",
                "INPUT DATA FILE:              STORE   (SAVED 05-06-1994/07:08:09)",
                "STUDY PERIOD:                  6.00 YEARS JANUARY   1995 THROUGH DECEMBER  2000",
                "PLANNING/CONSTRUCTION PERIOD:  2.50 YEARS JANUARY   1995 THROUGH JUNE      1997",
                "SERVICE PERIOD:                3.50 YEARS JULY      1997 THROUGH DECEMBER  2000",
                "ANALYSIS TYPE:                Tax Analysis: Business Project",
                "COMBINED INCOME TAX RATE:     33.50%",
                "CAPITAL GAINS TAX RATE:       13.40%",
                "PROPERTY TAX RATE:             1.00%",
                "All costs in current dollars (i.e., including general inflation)",
                "",
                "",
                "INITIAL INVESTMENT COSTS BY COMPONENT AND YEAR",
                "(PAID AT THE START OF EACH PLANNING/CONSTRUCTION YEAR AND AT THE SERVICE DATE)",
                "",
                indent + "COMPONENT" + Right("(1)", 14) + Right("TOTAL", 14),
                indent + "YEAR     " + Right("Roof", 14) + Right("(BY YEAR)", 14),
                indent + "--------- ------------- -------------",
                indent + "JAN 1995 " + Right("10,000", 14) + Right("10,000", 14),
                indent + "JAN 1996 " + Right("15,450", 14) + Right("15,450", 14),
                indent + "JAN 1997 " + Right("5,305", 14) + Right("5,305", 14),
                // The part paid at the service date, in its month and year.
                indent + "JUL 1997 " + Right("21,001", 14) + Right("21,001", 14),
                indent + "TOTAL BY  ------------- -------------",
                indent + "COMPONENT" + Right("51,756", 14) + Right("51,756", 14),
                "",
                "",
                // The service date's month with its year (not the base date's month).
                "FINANCING OF THE INITIAL INVESTMENT THROUGH THE SERVICE DATE (JULY      1997)",
                "",
                "                           LOAN FEES      INTEREST    LOAN DRAWS",
                "YEAR            EQUITY      (POINTS)          PAID   AND AMOUNTS         TOTAL",
                "-------- ------------- ------------- ------------- ------------- -------------",
                // Each row's total is the sum of its printed amounts.
                Row(Date("JANUARY", 1995), {"4,000", "60", "160", "6,000", "10,220"}),
                Row(Date("JANUARY", 1996), {"6,180", "93", "450", "9,270", "15,993"}),
                Row(Date("JANUARY", 1997), {"2,122", "32", "601", "3,183", "5,938"}),
                Row("SVC DATE", {"37,000", "0", "0", "0", "37,000"}),
                Row("TOTAL", {"49,302", "185", "1,211", "18,453", "69,151"}),
                "",
                "  THE TEMPORARY LOAN IS REPAID AT THE SERVICE DATE FROM THE PERMANENT LOANS",
                "  AND THE EQUITY OF THE SERVICE DATE ROW; FEES AND INTEREST ARE PAID AS DUE.",
                "",
                "",
                "CAPITAL-RELATED CASH FLOWS (BEFORE TAX ADJUSTMENTS)",
                "",
                "               INITIAL                        LOAN     REMAINING           NET",
                "YEAR              CASH  REPLACEMENTS     PRINCIPAL         VALUE       CAPITAL",
                "-------- ------------- ------------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"4,000", "0", "0", "0", "4,000"}),
                Row(Date("JANUARY", 1996), {"6,180", "0", "0", "0", "6,180"}),
                Row(Date("JANUARY", 1997), {"2,122", "0", "0", "0", "2,122"}),
                Row(Date("JULY", 1997), {"37,000", "0", "0", "0", "37,000"}),
                Row(Date("JULY", 1998), {"0", "0", "0", "0", "0"}),
                Row(Date("JULY", 1999), {"0", "8,000", "0", "0", "8,000"}),
                Row(Date("JULY", 2000), {"0", "0", "0", "12,500", "-12,500"}),
                Row("TOTAL", {"49,302", "8,000", "0", "12,500", "44,802"}),
                "",
                "  NET CAPITAL: SUM OF THE ROW LESS REMAINING VALUE (BEFORE TAX ADJUSTMENTS)",
                "",
                "OPERATING CASH FLOWS (BEFORE TAX ADJUSTMENTS)",
                "YEAR       ANNUAL OM&R  NONANN. OM&R        ENERGY  PROPERTY TAX         TOTAL",
                "-------- ------------- ------------- ------------- ------------- -------------",
                Row(Date("JULY", 1997), {"400", "0", "700", "400", "1,500"}),
                Row(Date("JULY", 1998), {"412", "700", "721", "396", "2,229"}),
                Row(Date("JULY", 1999), {"424", "0", "743", "392", "1,559"}),  // 1,558.99
                Row(Date("JULY", 2000), {"437", "900", "765", "388", "2,490"}),
                // 400 + 412 + 424 + 437; 700 + 721 + 743 + 765
                Row("TOTAL", {"1,673", "1,600", "2,929", "1,576", "7,778"}),
                "",
                "",
                "",
                "",
                "TOTAL CASH FLOWS (BEFORE TAX ADJUSTMENTS)",
                "",
                "                                         FINANCING         TOTAL",
                "YEAR           CAPITAL     OPERATING         COSTS     CASH FLOW",
                "-------- ------------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"4,000", "0", "220", "4,220"}),
                Row(Date("JANUARY", 1996), {"6,180", "0", "543", "6,723"}),  // 92.7 + 450.25
                Row(Date("JANUARY", 1997), {"2,122", "0", "632", "2,754"}),  // 2,121.8 + 632.3
                Row(Date("JULY", 1997), {"37,000", "1,500", "0", "38,500"}),
                Row(Date("JULY", 1998), {"0", "2,229", "0", "2,229"}),
                Row(Date("JULY", 1999), {"8,000", "1,559", "0", "9,559"}),
                Row(Date("JULY", 2000), {"-12,500", "2,490", "0", "-10,010"}),
                Row("TOTAL", {"44,802", "7,778", "1,395", "53,975"}),
                "",
                "",
                "",
                "",
                "TOTAL CASH FLOWS (AFTER TAX ADJUSTMENTS)",
                "",
                "                                         FINANCING         TOTAL",
                "YEAR           CAPITAL     OPERATING         COSTS     CASH FLOW",
                "-------- ------------- ------------- ------------- -------------",
                Row(Date("JANUARY", 1995), {"4,000", "0", "220", "4,220"}),
                Row(Date("JANUARY", 1996), {"6,180", "0", "543", "6,723"}),
                Row(Date("JANUARY", 1997), {"2,122", "0", "632", "2,754"}),
                Row(Date("JULY", 1997), {"31,000", "998", "0", "31,998"}),      // 1,500 - 502.5
                Row(Date("JULY", 1998), {"-3,000", "1,482", "0", "-1,518"}),    // 2,229 - 746.72
                Row(Date("JULY", 1999), {"6,000", "1,037", "0", "7,037"}),      // 1,558.99 - 522.26
                Row(Date("JULY", 2000), {"-14,000", "1,656", "0", "-12,344"}),  // 2,490 - 834.15
                Row("TOTAL", {"32,302", "5,173", "1,395", "38,870"}),
                "",
                "",
                "",
                "",
                "DEPRECIATION SCHEDULE OF THE INITIAL INVESTMENT",
                // Year, then 14 a column: centred by (80 - (5 + 2 x 14)) / 2.
                depIndent + "YEAR " + Right("Roof", 14) + Right("TOTAL", 14),
                depIndent + "1997 " + Right("15,000", 14) + Right("15,000", 14),
                depIndent + "1998 " + Right("9,000", 14) + Right("9,000", 14),
                depIndent + "1999 " + Right("6,000", 14) + Right("6,000", 14),
                depIndent + "2000 " + Right("0", 14) + Right("0", 14),
                depIndent + "TOTAL" + Right("30,000", 14) + Right("30,000", 14),
                "",
                "",
                "DEPRECIATION SCHEDULE OF THE REPLACEMENTS OF COMPONENT 1: Roof",
                "",
                // (80 - (5 + 14)) / 2
                replIndent + "YEAR " + Right("REPL NO 1", 14),
                replIndent + "1997 " + Right("0", 14),
                replIndent + "1998 " + Right("0", 14),
                replIndent + "1999 " + Right("3,200", 14),
                replIndent + "2000 " + Right("3,200", 14),
                replIndent + "TOTAL" + Right("6,400", 14),
            }});
  EXPECT_EQ(Report(s.p, s.r, "STORE"), expected);
}

// One of the tables by component: its components, whether the total
// column stands beside them, and the blanks that centre it.
struct Table {
  std::vector<int> components;
  bool total;
  size_t indent;
};

// Every component pays $1,000,000,000 and the total is n billion, so each
// column must hold 13 characters. Four components and the total fill one
// table of 9 + 5 x 14 = 79 columns; five or six do not fit 80, so the table
// comes twice: components 1 to 3, then the rest with the total, each centred
// by (80 - width) / 2 and each with its column totals.
TEST(CashFlowReport, TheInvestmentTableHoldsABillionAComponentInTablesOf80Columns) {
  struct Case {
    int n;
    std::vector<Table> tables;
  };
  const Case cases[] = {
      {4, {{{1, 2, 3, 4}, true, 0}}},                       // (80 - 79) / 2
      {5, {{{1, 2, 3}, false, 14}, {{4, 5}, true, 14}}},    // 51 wide, and 51
      {6, {{{1, 2, 3}, false, 14}, {{4, 5, 6}, true, 7}}},  // 51, and 65
  };
  const std::string billion = "1,000,000,000", rule = " -------------";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Project p = SizedProject(AnalysisType::General, 1995, 3, 0);
    p.NumComponents = c.n;
    LccResults r;
    r.SizeFor(p);
    for (int k = 1; k <= c.n; ++k) {
      // A name of 11 characters shows whole.
      p.ComponentName(k) = k == 1 ? "Foundations" : "C" + std::to_string(k);
      r.ComponentPayment(k, 1) = 1e9f;
    }
    r.PCYearInitialCost(1) = 1e9f * static_cast<float>(c.n);
    const std::string sum = std::to_string(c.n) + ",000,000,000";
    std::vector<std::string> expected;
    for (const Table& t : c.tables) {
      const std::string in(t.indent, ' ');
      std::string h1 = in + "COMPONENT", h2 = in + "YEAR     ", h3 = in + "---------",
                  row = in + "JAN 1995 ", rules = in + "TOTAL BY ", total = in + "COMPONENT";
      for (int k : t.components) {
        h1 += Right("(" + std::to_string(k) + ")", 14);
        h2 += Right(p.ComponentName(k), 14);
        h3 += rule;
        row += Right(billion, 14);
        rules += rule;
        total += Right(billion, 14);
      }
      if (t.total) {
        h1 += Right("TOTAL", 14);
        h2 += Right("(BY YEAR)", 14);
        h3 += rule;
        row += Right(sum, 14);
        rules += rule;
        total += Right(sum, 14);
      }
      for (const std::string& l : {h1, h2, h3, row, rules, total, std::string()})
        expected.push_back(l);
    }
    const std::vector<std::string> lines = Report(p, r, "SEVERAL");
    auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end());
    ASSERT_GE(static_cast<size_t>(lines.end() - at), expected.size());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 79u) << l;
      EXPECT_EQ(l.find('%'), std::string::npos) << l;
    }
  }
}

// Depreciation schedules of a billion: every flagged component depreciates
// $1,000,000,000 in the first service year and $500,000,000 in the second,
// so a column totals 1.5 billion and the TOTAL column n, n / 2 and 1.5 n
// billion. After the 5 columns of year, each column holds 14; four
// components and the total fill one table of 5 + 5 x 14 = 75 columns, five
// or six come in two as the investment table does, each centred by
// (80 - width) / 2. The four replacements of component 1 depreciate the
// same and fill one table of 5 + 4 x 14 = 61.
TEST(CashFlowReport, DepreciationSchedulesHoldABillionAColumnInTablesOf80Columns) {
  struct Case {
    int n;
    std::string first, second, all;  // the TOTAL column: n, n / 2, 1.5 n billion
    std::vector<Table> tables;
  };
  const Case cases[] = {
      {4, "4,000,000,000", "2,000,000,000", "6,000,000,000", {{{1, 2, 3, 4}, true, 2}}},
      {5,
       "5,000,000,000",
       "2,500,000,000",
       "7,500,000,000",
       {{{1, 2, 3}, false, 16}, {{4, 5}, true, 16}}},  // 47 wide, and 47
      {6,
       "6,000,000,000",
       "3,000,000,000",
       "9,000,000,000",
       {{{1, 2, 3}, false, 16}, {{4, 5, 6}, true, 9}}},  // 47, and 61
  };
  const std::string billion = "1,000,000,000", half = "500,000,000", sum = "1,500,000,000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Project p = SizedProject(AnalysisType::BusinessTax, 1995, 2, 0);
    p.NumComponents = c.n;
    p.ComponentData(1, Cd::NumReplacements) = 4;
    LccResults r;
    r.SizeFor(p);
    for (int k = 1; k <= c.n; ++k) {
      // A name of 13 characters shows whole.
      p.ComponentName(k) = k == 1 ? "Substructures" : "C" + std::to_string(k);
      r.ComponentHasDepreciation(k) = 1;
      r.ComponentDepreciation(k, 1) = 1e9f;
      r.ComponentDepreciation(k, 2) = 5e8f;
    }
    for (int i = 1; i <= 4; ++i) {
      r.ReplacementHasDepreciation(1, i) = 1;
      r.ReplacementDepreciation(1, i, 1) = 1e9f;
      r.ReplacementDepreciation(1, i, 2) = 5e8f;
    }
    std::vector<std::string> expected = {"DEPRECIATION SCHEDULE OF THE INITIAL INVESTMENT"};
    for (const Table& t : c.tables) {
      if (&t != &c.tables.front()) expected.emplace_back();
      const std::string in(t.indent, ' ');
      std::string head = in + "YEAR ", y1 = in + "1995 ", y2 = in + "1996 ", total = in + "TOTAL";
      for (int k : t.components) {
        head += Right(p.ComponentName(k), 14);
        y1 += Right(billion, 14);
        y2 += Right(half, 14);
        total += Right(sum, 14);
      }
      if (t.total) {
        head += Right("TOTAL", 14);
        y1 += Right(c.first, 14);
        y2 += Right(c.second, 14);
        total += Right(c.all, 14);
      }
      for (const std::string& l : {head, y1, y2, total}) expected.push_back(l);
    }
    const std::string in(9, ' ');
    std::string head = in + "YEAR ", y1 = in + "1995 ", y2 = in + "1996 ", total = in + "TOTAL";
    for (int i = 1; i <= 4; ++i) {
      head += Right("REPL NO " + std::to_string(i), 14);
      y1 += Right(billion, 14);
      y2 += Right(half, 14);
      total += Right(sum, 14);
    }
    for (const std::string& l :
         {std::string(), std::string(),
          std::string("DEPRECIATION SCHEDULE OF THE REPLACEMENTS OF COMPONENT 1: Substructures"),
          std::string(), head, y1, y2, total})
      expected.push_back(l);

    const std::vector<std::string> lines = Report(p, r, "DEPR");
    auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, lines.end()), expected);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 79u) << l;
      // The tax rates end in a per cent sign; the overflow mark stands before a number.
      EXPECT_FALSE(std::regex_search(l, std::regex("%[-0-9]"))) << l;
    }
  }
}

// The amounts of a table line: the 12-wide fields after the 14-column date.
std::vector<double> Amounts(const std::string& line) {
  std::vector<double> v;
  if (line.find('%') != std::string::npos) return v;
  for (size_t at = 9; at + 13 <= line.size(); at += 14) {
    std::string a = line.substr(at, 13);
    a.erase(std::remove(a.begin(), a.end(), ','), a.end());
    a.erase(0, a.find_first_not_of(' '));
    if (!a.empty()) v.push_back(std::stod(a));
  }
  return v;
}

// Every year table of `lines`: the amounts of its rows and of its TOTAL line.
struct PrintedTable {
  // The heading line directly above the dashes, by which the caller tells the total cash flow
  // tables from the others.
  std::string head;
  std::vector<std::vector<double>> rows;
  std::vector<double> total;
};
std::vector<PrintedTable> Tables(const std::vector<std::string>& lines) {
  std::vector<PrintedTable> tables;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("-------- ", 0) != 0) continue;
    PrintedTable t;
    t.head = i >= 1 ? lines[i - 1] : "";
    size_t j = i + 1;
    bool overflow = false;  // an amount too large for its field shifts the columns
    for (; j < lines.size() && lines[j].rfind("TOTAL", 0) != 0; ++j) {
      overflow = overflow || lines[j].find('%') != std::string::npos;
      t.rows.push_back(Amounts(lines[j]));
    }
    if (j < lines.size() && lines[j].find('%') == std::string::npos && !overflow) {
      t.total = Amounts(lines[j]);
      tables.push_back(t);
    }
    i = j;
  }
  return tables;
}

std::map<std::string, std::vector<double>> CsvColumns(const std::string& csv, size_t& rows) {
  const std::vector<std::vector<std::string>> table = ParseCsv(csv);
  std::map<std::string, std::vector<double>> columns;
  // The header line is not counted, and an empty CSV gives 0 instead of wrapping below zero in the
  // unsigned size.
  rows = table.empty() ? 0 : table.size() - 1;
  // The first four columns (period, number, year, month) identify the row and the first of them is
  // text, so the amounts start at index 4. They are gathered under their heading, which lets the
  // checks ask for a column by name, not by position.
  for (size_t c = 4; !table.empty() && c < table[0].size(); ++c)
    for (size_t r = 1; r < table.size(); ++r)
      columns[table[0][c]].push_back(std::stod(table[r].at(c)));
  return columns;
}

// Adds up in double, so the sum brings in no single-precision rounding of its own.
double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// 7 types x 15 seeds, 105 computed projects. The printed report is checked first against itself,
// then the CSV against the computation, and last the CSV against the report, so the first check to
// fail points to the side that is wrong.
TEST(CashFlowReport, TotalsAreTheSumsOfThePrintedRowsAndTheCsvAddsUpToThem) {
  for (int type = 1; type <= 7; ++type) {
    for (uint64_t seed = 1; seed <= 15; ++seed) {
      SCOPED_TRACE("type " + std::to_string(type) + " seed " + std::to_string(seed));
      Project p;
      LccResults r;
      ComputedProject(type, seed, p, r);
      const std::vector<std::string> lines = Report(p, r, "GEN");

      // Every year table: each TOTAL amount is the sum of the column above.
      const std::vector<PrintedTable> tables = Tables(lines);
      for (const PrintedTable& t : tables) {
        SCOPED_TRACE(t.head);
        // Goes by the amounts of the TOTAL line; a row with fewer amounts adds nothing to the
        // columns it lacks.
        for (size_t k = 0; k < t.total.size(); ++k) {
          double column = 0;
          for (const std::vector<double>& row : t.rows)
            if (k < row.size()) column += row[k];
          // Exact equality is right here: the printed amounts are whole dollars, which a double
          // adds without error. A total made from the unrounded amounts could differ by a dollar
          // or more and would fail.
          EXPECT_EQ(column, t.total[k]) << "column " << k;
        }
      }

      // The CSV: a row per planning/construction and service year, whose
      // columns add up to the computation's totals (the sums of single
      // values, to a single's precision) ...
      size_t rows = 0;
      std::map<std::string, std::vector<double>> csv = CsvColumns(CashFlowCsv(p, r), rows);
      EXPECT_EQ(rows, static_cast<size_t>(p.PCYears + p.ServiceYears));
      // Pairs each CSV heading with the computation's own total. The names have to match the
      // header text exactly, since they are the keys of the column map.
      const std::pair<const char*, Single> totals[] = {
          {"Initial cash", r.TotalInitialCash},
          {"Replacements", r.TotalReplacementCost},
          {"Loan principal", r.TotalLoanPrincipal},
          {"Remaining value", r.TotalRemainingValue},
          {"Net capital", r.TotalCapitalNet},
          {"Annual OM&R", r.TotalAnnualOMR},
          {"Non-annual OM&R", r.TotalNonAnnualOMR},
          {"Energy", r.TotalEnergy},
          {"Property tax", r.TotalPropertyTax},
          {"Operating total", r.TotalOperating},
          {"Financing costs", r.TotalFinancingCost},
          {"Total before tax", r.TotalCashFlow},
          {"Capital after tax", r.TotalCapitalAfterTax},
          {"Operating after tax", r.TotalOperatingAfterTax},
          {"Financing after tax", r.TotalFinancingAfterTax},
          {"Total after tax", r.TotalAfterTax},
      };
      for (const auto& [name, total] : totals) {
        // Has to come before the lookup below: indexing a map with a missing name would insert an
        // empty column, whose sum of 0 would pass whenever the total is 0 as well.
        ASSERT_EQ(csv.count(name), 1u) << name;
        const double sum = Sum(csv[name]);
        // The allowance grows with the amount, as a single's rounding does: .02 for a total of 0,
        // and 10.02 for a total of 1,000,000.
        EXPECT_NEAR(sum, total, 1e-5 * (std::fabs(total) + 1000) + .01) << name;
      }
      // ... and to the report's totals, within the rounding of the printed
      // rows (half a dollar each).
      const double half = .5 * static_cast<double>(rows) + 1e-5 * std::fabs(r.TotalCashFlow) + .01;
      for (const PrintedTable& t : tables)
        if (t.head.find("CASH FLOW") != std::string::npos && !t.total.empty()) {
          // For the tax types the last year table is the one after taxes; the depreciation
          // schedules printed after it are not collected by Tables. Comparing addresses works
          // because the loop variable is a reference into the vector.
          const bool after = &t == &tables.back() && HasTaxes(p.AnalysisType);
          EXPECT_NEAR(Sum(csv[after ? "Total after tax" : "Total before tax"]), t.total.back(),
                      half);
        }
    }
  }
}

// The hand case with every amount of the year tables at $1,000,000,000 and
// a permanent loan beside the temporary one: each amount fits its field, and
// so does a total of up to 9,999,999,999.
TEST(CashFlowReport, YearAmountsOfABillionFitTheirFields) {
  Store s;
  const Single b = 1e9f;
  s.p.NumLoans = 1;
  for (int t = 1; t <= s.p.PCYears; ++t) {
    s.r.PCYearPayments(Pyp::Equity, t) = s.r.PCEquityCash(t) = b;
    s.p.TempFinancing(t, Tf::Fee) = s.p.TempFinancing(t, Tf::InterestPaid) = b;
    s.p.TempFinancing(t, Tf::Draw) = s.p.TempFinancing(t, Tf::FeePlusInterest) = b;
    s.r.PCFinancingAfterTax(t) = s.r.PCCashFlowAfterTax(t) = b;
  }
  for (LccCell c : {lcc::ServiceDateCash, lcc::LoanFees, lcc::LoanAmounts}) s.r.LccTable[c] = b;
  for (int v = 1; v <= s.p.ServiceYears; ++v)
    for (Single* cell :
         {&s.r.YearServiceDateCash(v), &s.r.YearReplacementCost(v), &s.r.YearLoanPrincipal(v),
          &s.r.YearRemainingValue(v), &s.r.YearCapitalNet(v), &s.r.YearAnnualOMR(v),
          &s.r.YearNonAnnualOMR(v), &s.r.YearEnergyCost(v), &s.r.YearPropertyTax(v),
          &s.r.YearOperatingTotal(v), &s.r.YearInterest(v), &s.r.BeforeTaxCashFlow(v),
          &s.r.YearCapitalNetAfterTax(v), &s.r.AfterTaxCashFlow(v)})
      *cell = b;
  const std::vector<std::string> lines = Report(s.p, s.r, "BILLION");
  // An overflow mark may only stand before a sum of ten billion or more,
  // which needs more than 13 characters.
  const std::regex overflow("(?:^| )%(-?[0-9][0-9,]*)");
  size_t billions = 0;
  for (const std::string& l : lines) {
    std::smatch m;
    if (std::regex_search(l, m, overflow)) {
      EXPECT_GT(m[1].length(), 13) << l;
    } else {
      EXPECT_LE(l.size(), 79u) << l;
    }
    if (l.find(" 1,000,000,000") != std::string::npos) ++billions;
  }
  EXPECT_GE(billions, 20u);  // the rows of the six year tables
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      Row("SVC DATE", {"1,000,000,000", "1,000,000,000", "0", "1,000,000,000",
                                       "3,000,000,000"})),
            lines.end());
}

// Permanent loans alone: the financing table, but no word of how a
// temporary loan is repaid.
TEST(CashFlowReport, NoTemporaryLoanNoWordOfItsRepayment) {
  Project p = SizedProject(AnalysisType::General, 1995, 3, 1);
  p.NumLoans = 1;
  LccResults r;
  r.SizeFor(p);
  const std::vector<std::string> lines = Report(p, r, "LOAN");
  ASSERT_NE(std::find(lines.begin(), lines.end(), ""), lines.end());
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("FINANCING OF THE", 0) == 0; }),
            lines.end());
  for (const std::string& l : lines) EXPECT_EQ(l.find("TEMPORARY LOAN"), std::string::npos) << l;
}

// Military construction from January 1995 with a planning/construction
// period of 2 years and the midpoint in June 1996: the whole cost is taken
// in the second year, and every row of that year shows the midpoint, as the
// detailed report does, never January 1996.
TEST(CashFlowReport, MilitaryConstructionRowsShowTheMidpoint) {
  Project p = SizedProject(AnalysisType::MilitaryConstruction, 1995, 10, 2);
  p.MilconMidpointDate = 1996 + 5.0f / 12;
  DerivePeriods(p);
  p.NumComponents = 1;
  p.ComponentName(1) = "Hangar";
  p.CostPhasing(1, 2) = 1;
  LccResults r;
  r.SizeFor(p);
  r.ComponentPayment(1, 2) = 1000;
  r.PCYearInitialCost(2) = 1000;
  r.PCYearPayments(Pyp::Equity, 2) = 1000;
  const std::vector<std::string> lines = Report(p, r, "HANGAR");
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("JAN 1995"));  // the first year, which holds no cost
  EXPECT_TRUE(has("JUN 1996 "));
  EXPECT_TRUE(has(Date("JUNE", 1996)));
  EXPECT_FALSE(has("JAN 1996"));
  EXPECT_FALSE(has(Date("JANUARY", 1996)));
  const std::vector<std::vector<std::string>> csv = ParseCsv(CashFlowCsv(p, r));
  ASSERT_GE(csv.size(), 3u);
  EXPECT_EQ(csv[2][2], "1996");
  EXPECT_EQ(csv[2][3], "6");
}

TEST(CashFlowReport, TheCsvOfTheHandCase) {
  Store s;
  const std::vector<std::vector<std::string>> csv = ParseCsv(CashFlowCsv(s.p, s.r));
  ASSERT_EQ(csv.size(), 8u);  // the header, 3 planning/construction years, 4 service years
  EXPECT_EQ(csv[0][0], "Period");
  EXPECT_EQ(csv[0].size(), 26u);
  // The first planning/construction year and the first service year, to
  // the cent, without thousands separators.
  EXPECT_EQ(csv[1], (std::vector<std::string>{"planning/construction",
                                              "1",
                                              "1995",
                                              "1",
                                              "4000.00",
                                              "60.00",
                                              "160.00",
                                              "6000.00",
                                              "4000.00",
                                              "0.00",
                                              "0.00",
                                              "0.00",
                                              "4000.00",
                                              "0.00",
                                              "0.00",
                                              "0.00",
                                              "0.00",
                                              "0.00",
                                              "220.00",
                                              "4220.00",
                                              "4000.00",
                                              "0.00",
                                              "220.00",
                                              "4220.00",
                                              "0.00",
                                              "0.00"}));
  EXPECT_EQ(csv[4],
            (std::vector<std::string>{
                "service", "1",        "1997",     "7",        "37000.00", "0.00",     "0.00",
                "0.00",    "37000.00", "0.00",     "0.00",     "0.00",     "37000.00", "400.00",
                "0.00",    "700.00",   "400.00",   "1500.00",  "0.00",     "38500.00", "31000.00",
                "997.50",  "0.00",     "31997.50", "15000.00", "0.00"}));
  // The rows add up to the report's hand totals (the printed rows are
  // rounded, the CSV's are not: 1,500 + 2,229 + 1,558.99 + 2,490).
  double operating = 0;
  for (size_t i = 1; i < csv.size(); ++i) operating += std::stod(csv[i][17]);
  EXPECT_NEAR(operating, 7777.99, .005);
}

}  // namespace
}  // namespace vexo::testing::reports
