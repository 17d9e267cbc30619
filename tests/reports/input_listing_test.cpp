// The input data listing: its exact lines for small records set by hand (a
// general analysis without components or planning/construction period; a
// business analysis with one component, a period of 2.5 years, a temporary
// loan alone, table depreciation, schedules and monthly kWh; five and six
// components), the fixes of the layout's faults, and the width of every
// line for the largest records. The listing prints what the record holds,
// so the expected cells are the entered values in their templates.
#include "reports/input_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "base/run_error.h"
#include "common/random_project.h"
#include "report_test_support.h"
#include "reports/report_channel.h"

namespace vexo::testing::reports {
namespace {

// The rule above and below the banner in kHead: 75 stars, five columns short of the 80-column
// limit that the later tests check.
const std::string kStars(75, '*');

// Runs the writer into a memory channel and returns its lines, so a test can compare the whole
// listing or search it. The name given here is what the tests expect on the INPUT DATA FILE line.
std::vector<std::string> Listing(const Project& p, const std::string& name) {
  // Static, so the labels are loaded at the first call and then shared by the later ones; the
  // width test alone calls this 21 times.
  static const std::vector<LabelTable> labels = ShippedLabels(kInputListingLabels);
  MemoryReportChannel ch;
  WriteInputListing(ch, labels, ShippedTitles(), p, name);
  return ch.Lines();
}

// Cells of the shipped layout: a 31-wide caption, component, replacement
// and financing cells of 16, OM&R cells of 14 after a 26-wide caption, energy
// cells of 14 after a 23-wide caption: every money cell holds
// $1,000,000,000 after a blank.
std::string Caption(std::string_view c) {
  return Left(c, 31);
}
std::string Cell16(std::string_view v) {
  return Right(v, 16);
}
std::string Cell14(std::string_view v) {
  return Right(v, 14);
}
std::string YearsMonths16(int y, int m) {
  return Blanks(4) + Right(std::to_string(y), 3) + " YR " + Left(std::to_string(m), 2) + " MO";
}
std::string ReplYearsMonths(int y, int m) {
  return Blanks(5) + Right(std::to_string(y), 2) + " YR " + Left(std::to_string(m), 2) + " MO";
}
std::string NameCell(std::string_view name) {
  // Centred in 12 (CINT((12 - length) / 2) blanks first), in a field of 14.
  const int lead = static_cast<int>(std::nearbyint((12.0 - static_cast<double>(name.size())) / 2));
  return "  " + Left(Blanks(static_cast<size_t>(lead)) + std::string(name), 14);
}
std::string NonAnnual(int y, int m, std::string_view amount) {
  return Blanks(3) + Right(std::to_string(y), 2) + "/" + Left(std::to_string(m), 2) + " " +
         Right(amount, 13);
}
std::string Schedule(int year, std::vector<std::string> cells) {
  std::string s = Blanks(19) + std::to_string(year);
  for (const std::string& c : cells) s += Right(c, 14);
  return s;
}

// The release the title screen and --version give (4.1 of 4.1.0), and 75
// columns wide as the rules are.
const std::vector<std::string> kHead = {
    kStars, "*          O R B A  V E X O 4.1  I N P U T  D A T A  L I S T I N G        *", kStars,
    ""};

TEST(InputListing, GeneralAnalysisWithoutComponentsOrPlanningPeriod) {
  Project p = SizedProject(AnalysisType::General, 1995, 3, 0);
  p.AlternativeName = "Shed";
  p.DateSaved = "03-01-1995/10:00:00";
  p.DiscountRate = .04f;
  p.ComponentData(0, Cd::InitialCost) = 12000;
  p.ComponentData(0, Cd::UsefulLife) = 25.5f;  // 25 years and 6 months
  p.ComponentData(0, Cd::RemainingValueShare) = .5f;
  p.ComponentData(0, Cd::CapEscalationRate) = .01f;
  p.OMRData(0, Omr::AnnualOMRCost) = 300;
  p.OMRData(0, Omr::OMREscalationRate) = .02f;
  const std::vector<std::string> expected =
      Join({kHead,
            {
                "INPUT DATA FILE:            SHED",
                "DATE SAVED:                 03-01-1995/10:00:00",
                "PROJECT ALTERNATIVE:        Shed",
                "COMMENT: (NONE)",  // an empty comment
                "",
                "ANALYSIS DATA",
                "-------------",
                "ANALYSIS TYPE:              General LCC Analysis",
                "BASE DATE:                  JANUARY   1995",
                "STUDY PERIOD:                3 YR 0 MO",
                "SERVICE DATE:               JANUARY   1995",
                "DOLLARS:                    CONSTANT DOLLARS",
                "DISCOUNT RATE:               4.00%",
                "Escalation rates EXCLUDE GENERAL INFLATION",
                "",
                "CAPITAL COMPONENT DATA",
                "----------------------",
                // One column for the project record, no header row.
                Caption("INITIAL COST ($)") + Cell16("12,000"),
                Caption("USEFUL LIFE") + YearsMonths16(25, 6),
                Caption("REMAINING VALUE (% OF COST)") + Cell16("50.00%"),
                Caption("ESCALATION RATE (%/YEAR)") + Cell16("1.00%"),
                Caption("NUMBER OF REPLACEMENTS") + Cell16("0"),
                "NO REPLACEMENTS REPORTED.",
                // Without components the caption ends with ":" and no numbers follow.
                "OM&R COSTS:",
                "-----------",
                "ANNUAL OM&R COST ($)      " + Cell14("300"),
                "OM&R ESCALATION (%/YEAR)  " + Cell14("2.00%"),
                "",
                "No non-annually-recurring OM&R costs reported.",
                "",
                "ENERGY COST DATA:",
                "-----------------",
                "NUMBER OF ENERGY TYPES:      0 ",
            }});
  EXPECT_EQ(Listing(p, "SHED"), expected);
}

// A business analysis (type 1) with every section: one component with a
// depreciation table, two replacements (one by table, one declining
// balance), a 2.5-year planning/construction period from January 1995 (so
// the service date is July 1997), non-annual OM&R, an electricity use priced
// by a block rate file with escalation and usage schedules shorter than the
// periods, and a temporary loan without permanent loans.
Project StoreProject() {
  // Six years less the 2.5 of planning/construction leave a service period of 3.5 years, which
  // touches four service years, 1997 to 2000. The replacement depreciation and usage index tables
  // therefore have four rows, while the escalation table has six, from the base year on.
  Project p = SizedProject(AnalysisType::BusinessTax, 1995, 6, 2.5);
  p.AlternativeName = "Store, tax case";
  p.Comment = "Roof and energy";
  p.DateSaved = "05-06-1994/07:08:09";
  p.DiscountRate = .07f;
  p.TaxParams.FederalIncomeTaxRate = .3f;
  p.TaxParams.StateIncomeTaxRate = .05f;
  // Derived from the two rates above so that the record agrees with itself. The expected listing
  // has no line for it: the federal and state rates are printed separately.
  p.TaxParams.CombinedIncomeTaxRate = CombinedRate(.3f, .05f);
  p.TaxParams.PropertyTaxRate = .01f;
  p.TaxParams.CapitalGainsTaxableShare = .4f;
  // Printed as the bare code 2, not as a text; the same holds for the temporary loan's interest
  // mode further down.
  p.TaxParams.GainTaxTreatment = 2;
  p.TaxParams.CreditBasisReduction = .5f;
  p.NumComponents = 1;
  p.ComponentName(1) = "Roof";
  auto& cd = p.ComponentData;
  cd(1, Cd::InitialCost) = 50000;
  // The fraction .97 x 12 = 11.64 rounds to 12 months, which must not print as "20 YR 12 MO"; this
  // value exercises the carry into the years.
  cd(1, Cd::UsefulLife) = 20.97f;  // 20 years and 11.64 months: shown as 21 years 0 months
  cd(1, Cd::RemainingValueShare) = .25f;
  cd(1, Cd::PCEscalationRate) = .03f;
  cd(1, Cd::CapEscalationRate) = .02f;
  cd(1, Cd::PropertyAssessedShare) = .8f;
  cd(1, Cd::TaxCreditRate) = .1f;
  // Method 4 prints as TABLE FILE for the component but as the number 4 in the replacements
  // section. The period of 3 matches the three factors set next, which add up to 1.
  cd(1, Cd::DeprMethod) = 4;
  cd(1, Cd::DeprPeriod) = 3;
  p.DeprFactors(1, 1) = .5f;
  p.DeprFactors(1, 2) = .3f;
  p.DeprFactors(1, 3) = .2f;
  // The 2.5-year period has three payment years, the half year counting as one, so slots 1 to 3
  // are their shares and slot 4 is the share paid at the service date. Together they make .2 + .3
  // + .1 + .4 = 1.
  p.CostPhasing(1, 1) = .2f;
  p.CostPhasing(1, 2) = .3f;
  p.CostPhasing(1, 3) = .1f;
  p.CostPhasing(1, 4) = .4f;
  cd(1, Cd::NumReplacements) = 2;
  auto& rd = p.ReplacementData;
  rd(1, 1, Rd::Time) = 3;
  rd(1, 1, Rd::Cost) = 8000;
  rd(1, 1, Rd::DeprMethod) = 4;
  rd(1, 1, Rd::Life) = 10;
  rd(1, 1, Rd::RemainingValueShare) = .1f;
  rd(1, 1, Rd::PropertyAssessedShare) = .8f;
  p.ReplDeprData(1, 1, Rdd::Period) = 3;
  p.ReplDeprFactors(1, 1, 1) = .4f;
  p.ReplDeprFactors(1, 1, 2) = .4f;
  p.ReplDeprFactors(1, 1, 3) = .2f;
  // Replacement 2 comes earlier (1.5 years) than replacement 1 (3 years). The expected columns
  // follow the replacement numbers, so the listing must keep the order of entry and not sort by
  // time.
  rd(1, 2, Rd::Time) = 1.5f;
  rd(1, 2, Rd::Cost) = 3000;
  rd(1, 2, Rd::DeprMethod) = 2;
  rd(1, 2, Rd::Life) = 5;
  rd(1, 2, Rd::PropertyAssessedShare) = .8f;
  p.ReplDeprData(1, 2, Rdd::Period) = 5;
  // A multiplier, not a share: 2 prints as 200.00% in the declining-balance row. Replacement 1
  // leaves it unset and shows 0.00% there.
  p.ReplDeprData(1, 2, Rdd::RateMultiplier) = 2;
  p.ReplDeprData(1, 2, Rdd::FirstYearShare) = .1f;
  p.OMRData(1, Omr::AnnualOMRCost) = 400;
  p.OMRData(1, Omr::OMREscalationRate) = .03f;
  // The count has to match the year and cost pairs filled in below. Times are years after the
  // service date, and the fraction turns into months: 1.5 prints as 1/6.
  p.OMRData(1, Omr::NumNonAnnual) = 2;
  p.NonAnnualYear(1, 1) = 1.5f;
  p.NonAnnualCost(1, 1) = 700;
  p.NonAnnualYear(1, 2) = 3;
  p.NonAnnualCost(1, 2) = 900;
  // Loan data is set for the temporary loan alone, so the financing section is expected with a
  // single column of values under its two headings.
  p.TempLoanShare() = .6f;
  p.TempLoanRate() = .08f;
  p.TempLoanPaymentsPerYear() = 12;
  p.TempLoanFeeRate() = .01f;
  p.TempLoanInterestMode() = 2;
  p.NumEnergyUses = 1;
  auto& ed = p.EnergyData;
  ed(1, Ed::EnergyTypeCode) = 1;
  ed(1, Ed::AnnualConsumption) = 10000;
  ed(1, Ed::PricePerUnit) = .07f;
  ed(1, Ed::EscalationType) = 1;
  ed(1, Ed::EnergyUnitCode) = 1;
  // A pair is a duration and a rate, not an end year and a rate: 2 years at 3 % and then 2 more at
  // 4 % cover 1995 to 1998. The remaining two years of the study period print 0.00.
  ed(1, Ed::NumEscalationPairs) = 2;
  p.EscalationYear(1, 1) = 2;
  p.EscalationRate(1, 1) = .03f;
  p.EscalationYear(1, 2) = 2;
  p.EscalationRate(1, 2) = .04f;
  // One pair of 3 years at 1.1 covers service years 1997 to 1999 as 110.00. The fourth service
  // year lies past the schedule and prints 0.00.
  ed(1, Ed::NumUsagePairs) = 1;
  p.UsageIndexYear(1, 1) = 3;
  p.UsageIndex(1, 1) = 1.1f;
  p.BlockRateFile = "GSLARGE.BLK";
  // The .4 is lost when a month is rounded, but twelve of them make 4.8. A total rounded from the
  // stored values would print 78,005, so the fraction tells the two ways of adding apart.
  for (int m = 1; m <= 12; ++m) p.MonthlyUse(m) = 1000.0f * m + .4f;
  return p;
}

// A project whose escalation comes from a DOE edition says which, with the
// title under the file's name (column 29, 52 wide) and an illustrative
// edition marked; one on its own rates names none.
TEST(InputListing, DoeRatesNameTheEditionTheyComeFrom) {
  const std::string indent = Blanks(28);
  struct Case {
    int escalation;
    const char* title;
    std::vector<std::string> lines;  // from the file's line on; empty: no such line
  };
  const Case cases[] = {
      {2, "FY2027 prices", {"DOE ENERGY PRICE FILE:      ENCOST27", indent + "FY2027 prices"}},
      {3, "", {"DOE ENERGY PRICE FILE:      ENCOST27", indent + "untitled"}},
      {2,
       "Illustrative prices",
       {"DOE ENERGY PRICE FILE:      ENCOST27", indent + "Illustrative prices",
        // the note broken at the last blank within 52 columns (45 + 21)
        indent + "These figures are illustrative, not published",
        indent + "projections or rates."}},
      {1, "FY2027 prices", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Project p = DoeEditionProject(c.escalation, c.title);
    const std::vector<std::string> lines = Listing(p, "DOE");
    auto at = std::find(lines.begin(), lines.end(), "DOE ENERGY PRICE FILE:      ENCOST27");
    if (c.lines.empty()) {
      EXPECT_EQ(at, lines.end());
      continue;
    }
    ASSERT_GE(static_cast<size_t>(lines.end() - at), c.lines.size());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(c.lines.size())), c.lines);
    EXPECT_EQ(at[static_cast<long>(c.lines.size())].rfind("RATE SCHEDULE TYPE:", 0), 0u);
  }
}

TEST(InputListing, BusinessAnalysisWithEverySection) {
  const Project p = StoreProject();
  const std::vector<std::string> expected = Join(
      {kHead,
       {
           "INPUT DATA FILE:            STORE",
           "DATE SAVED:                 05-06-1994/07:08:09",
           "PROJECT ALTERNATIVE:        Store, tax case",
           "COMMENT: Roof and energy",
           "",
           "ANALYSIS DATA",
           "-------------",
           "ANALYSIS TYPE:              Tax Analysis: Business Project",
           "BASE DATE:                  JANUARY   1995",
           "STUDY PERIOD:                6 YR 0 MO  INCLUDING PLANNING/CONSTRUCTION PERIOD",
           "PLANNING/CONSTRUCTION:       2 YR 6 MO",
           "SERVICE DATE:               JULY      1997",  // 1995 + 2.5
           "DOLLARS:                    CURRENT DOLLARS",
           "DISCOUNT RATE:               7.00%",
           "FEDERAL INCOME TAX RATE:    30.00%",
           "STATE INCOME TAX RATE:       5.00%",
           "PROPERTY TAX RATE:           1.00%",
           "TAXABLE SHARE OF GAINS:     40.00%",
           "TAX TREATMENT OF GAINS:      2 ",
           "BASIS REDUCED BY:           50.00% OF TAX CREDIT",
           "Escalation rates INCLUDE GENERAL INFLATION",
           "",
           "CAPITAL COMPONENT DATA",
           "----------------------",
           "NUMBER OF COMPONENTS:        1 ",
           Caption("COMPONENT:") + NameCell("Roof"),
           Caption("INITIAL COST ($)") + Cell16("50,000"),
           Caption("USEFUL LIFE") + YearsMonths16(21, 0),  // 11.64 months carried into a year
           Caption("REMAINING VALUE (% OF COST)") + Cell16("25.00%"),
           Caption("ESCALATION DURING P/C (%/YR)") + Cell16("3.00%"),
           Caption("ESCALATION RATE (%/YEAR)") + Cell16("2.00%"),
           Caption("ASSESSED FOR PROPERTY TAX (%)") + Cell16("80.00%"),
           Caption("TAX CREDIT RATE (%)") + Cell16("10.00%"),
           Caption("DEPRECIATION METHOD") + "  " + Left("TABLE FILE", 14),
           Caption("DEPRECIATION PERIOD (YEARS)") + Cell16("3"),
           Caption("DECLINING-BALANCE RATE (%)") + Cell16("0.00%"),
           Caption("SALVAGE VALUE (% OF BASIS)") + Cell16("0.00%"),
           Caption("EXPENSED IN YEAR 1 (%)") + Cell16("0.00%"),
           Caption("NUMBER OF REPLACEMENTS") + Cell16("2"),
           "",
           "COST PHASING (% OF INITIAL COST):",
           "  PAYMENT YEAR " + Cell16("1") + Cell16("20.00%"),
           "  PAYMENT YEAR " + Cell16("2") + Cell16("30.00%"),
           "  PAYMENT YEAR " + Cell16("3") + Cell16("10.00%"),
           Caption("  AT SERVICE DATE") + Cell16("40.00%"),
           "",
           "CAPITAL REPLACEMENTS",
           "--------------------",
           "COMPONENT: Roof",
           Caption("REPLACEMENT NUMBER") + Cell16("1") + Cell16("2"),
           Caption("YEARS AFTER SERVICE DATE") + ReplYearsMonths(3, 0) + ReplYearsMonths(1, 6),
           Caption("REPLACEMENT COST ($)") + Cell16("8,000") + Cell16("3,000"),
           Caption("LIFE OF REPLACEMENT") + ReplYearsMonths(10, 0) + ReplYearsMonths(5, 0),
           Caption("REMAINING VALUE (% OF COST)") + Cell16("10.00%") + Cell16("0.00%"),
           Caption("ASSESSED FOR PROPERTY TAX (%)") + Cell16("80.00%") + Cell16("80.00%"),
           Caption("DEPRECIATION METHOD CODE") + Cell16("4") + Cell16("2"),
           // Replacement 2's method (2) is neither none nor a table: the rows of
           // the depreciation data, for both.
           Caption("DEPRECIATION PERIOD (YEARS)") + Cell16("3") + Cell16("5"),
           Caption("SALVAGE VALUE (% OF BASIS)") + Cell16("0.00%") + Cell16("0.00%"),
           Caption("DECLINING-BALANCE RATE (%)") + Cell16("0.00%") + Cell16("200.00%"),
           Caption("EXPENSED IN YEAR 1 (%)") + Cell16("0.00%") + Cell16("10.00%"),
           "",
           "",
           "DEPRECIATION TABLES OF THE INITIAL INVESTMENT (% OF BASIS BY YEAR)",
           std::string(66, '-'),
           "",
           "YEAR    " + Left("Roof", 14),
           "1997  " + Cell16("50.00%"),  // calendar years from the service date's year
           "1998  " + Cell16("30.00%"),
           "1999  " + Cell16("20.00%"),
           "",
           "DEPRECIATION TABLES OF REPLACEMENTS (% OF BASIS BY SERVICE YEAR)",
           std::string(64, '-'),
           "COMPONENT 1: Roof",
           // Only replacement 1 uses a table, so only it has a column. At 3 years
           // its factors belong to service years 3, 4 and 5; the service period
           // of 3.5 years has 4, so the third factor is cut.
           "  YEAR   REPLACEMENT  1",
           "  1997 " + Blanks(16),
           "  1998 " + Blanks(16),
           "  1999 " + Cell16("40.00%"),
           "  2000 " + Cell16("40.00%"),
           "",
           "OM&R COSTS BY COMPONENT",
           std::string(23, '-'),
           Blanks(26) + "       COMP. 1",
           "ANNUAL OM&R COST ($)      " + Cell14("400"),
           "OM&R ESCALATION (%/YEAR)  " + Cell14("3.00%"),
           "",
           "NON-ANNUALLY RECURRING OM&R (YEARS/MONTHS AFTER SERVICE DATE, AMOUNT $)",
           "         COMPONENT (1)",
           "   YR/MO        AMOUNT",
           "   ----- -------------",
           NonAnnual(1, 6, "700"),
           NonAnnual(3, 0, "900"),
           "",
           "ENERGY COST DATA:",
           "-----------------",
           "NUMBER OF ENERGY TYPES:      1 ",
           "BLOCK RATE FILE:            GSLARGE.BLK",
           "(Monthly kWh consumption listed separately)",  // with its opening parenthesis
           "",
           Blanks(23) + "      ENERGY 1",
           "ENERGY TYPE             " + Left("Electricity", 13),
           "ANNUAL CONSUMPTION     " + Cell14("10,000"),
           "UNITS                   " + Left("      KWH", 13),
           "PRICE PER UNIT ($)     " + Cell14("$0.070"),
           "DEMAND CHARGE ($/YEAR) " + Cell14("0"),
           "ESCALATION RATES        " + Left("USER RATES", 13),
           "",
           // Two years at 3 %, two at 4 %, then the schedule has ended: 0, as the
           // engine takes it.
           Schedule(1995, {"3.00"}),
           Schedule(1996, {"3.00"}),
           Schedule(1997, {"4.00"}),
           Schedule(1998, {"4.00"}),
           Schedule(1999, {"0.00"}),
           Schedule(2000, {"0.00"}),
           "ENERGY TYPE             " + Left("Electricity", 13),
           "ANNUAL USAGE INDEX (% OF BASE CONSUMPTION) BY SERVICE YEAR:",
           Schedule(1997, {"110.00"}),
           Schedule(1998, {"110.00"}),
           Schedule(1999, {"110.00"}),
           Schedule(2000, {"0.00"}),
           "                 MONTHLY",
           "MONTH            KWH USE",
           // 1000 m + .4 kWh: each month prints m thousand, and the total is the
           // sum of the printed months, 78,000 (the stored ones add to 78,004.8).
           "JANUARY      " + Right("1,000", 11) + Blanks(5),
           "FEBRUARY     " + Right("2,000", 11) + Blanks(5),
           "MARCH        " + Right("3,000", 11) + Blanks(5),
           "APRIL        " + Right("4,000", 11) + Blanks(5),
           "MAY          " + Right("5,000", 11) + Blanks(5),
           "JUNE         " + Right("6,000", 11) + Blanks(5),
           "JULY         " + Right("7,000", 11) + Blanks(5),
           "AUGUST       " + Right("8,000", 11) + Blanks(5),
           "SEPTEMBER    " + Right("9,000", 11) + Blanks(5),
           "OCTOBER      " + Right("10,000", 11) + Blanks(5),
           "NOVEMBER     " + Right("11,000", 11) + Blanks(5),
           "DECEMBER     " + Right("12,000", 11) + Blanks(5),
           "Total        " + Right("78,000", 11) + Blanks(5),
           "",
           // The temporary loan alone: the section shows for its share.
           "",
           Caption("FINANCING") + "       TEMPORARY" + Blanks(17) + "PERMANENT LOANS",
           std::string(21, '-') + Blanks(13) + std::string(13, '-') + " " + std::string(31, '-'),
           Blanks(43) + "LOAN",
           Caption("SHARE FINANCED (%)") + Cell16("60.00%"),
           Caption("INTEREST HANDLING / LOAN TYPE") + Cell16("2"),
           Caption("INTEREST RATE (%)") + Cell16("8.00%"),
           Caption("PAYMENTS PER YEAR") + Cell16("12"),
           Caption("LOAN FEE, POINTS (%)") + Cell16("1.00%"),
           Caption("TERM (YEARS)") + Blanks(11) + "NA   ",
       }});
  EXPECT_EQ(Listing(p, "STORE"), expected);
}

TEST(InputListing, TheTemporaryLoanSectionShowsForAnyShare) {
  // A share of a quarter per cent rounds to 0, but it is a loan.
  Project p = StoreProject();
  p.TempLoanShare() = .0025f;
  const std::vector<std::string> lines = Listing(p, "STORE");
  EXPECT_EQ(lines.back(), Caption("TERM (YEARS)") + Blanks(11) + "NA   ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), Caption("SHARE FINANCED (%)") + Cell16("0.25%")),
            lines.end());
  p.TempLoanShare() = 0;
  EXPECT_EQ(Listing(p, "STORE").back(), "");  // the energy section's last line
}

// Components named "C1".. with initial costs of 1,000 x k, OM&R of 100 x k
// and one non-annual cost each (component k at k years, 10 x k dollars);
// component 5 has a second.
Project Components(int n) {
  // The different amounts per component make a swapped or repeated column visible. The study
  // period of 10 years has no planning/construction period, and 10 years is also the useful life
  // of each component.
  Project p = SizedProject(AnalysisType::General, 1995, 10, 0);
  p.DiscountRate = .03f;
  p.NumComponents = n;
  for (int k = 1; k <= n; ++k) {
    p.ComponentName(k) = "C" + std::to_string(k);
    p.ComponentData(k, Cd::InitialCost) = 1000.0f * k;
    p.ComponentData(k, Cd::UsefulLife) = 10;
    p.OMRData(k, Omr::AnnualOMRCost) = 100.0f * k;
    // Must agree with the pairs stored: one for each component, and the second one for component 5
    // added after the loop.
    p.OMRData(k, Omr::NumNonAnnual) = k == 5 ? 2 : 1;
    p.NonAnnualYear(k, 1) = static_cast<Single>(k);
    p.NonAnnualCost(k, 1) = 10.0f * k;
  }
  // With fewer than five components there is no record 5 to fill. The time of 9.25 gives .25 x 12
  // = 3 months and still lies within the 10 years; 1,234 also tests the thousands separator in
  // this table.
  if (n >= 5) {
    p.NonAnnualYear(5, 2) = 9.25f;  // 9 years 3 months
    p.NonAnnualCost(5, 2) = 1234;
  }
  return p;
}

// Returns the lines from the first one equal to "from" up to, but not including, the next one
// equal to "to". Both must match whole lines, trailing blanks included. If "from" is missing the
// result is empty; if "to" is missing it runs to the end. Either case records a failure and lets
// the test go on, because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
  auto a = std::find(lines.begin(), lines.end(), from);
  auto b = std::find(a, lines.end(), to);
  EXPECT_NE(b, lines.end()) << from << " .. " << to;
  return {a, b};
}

// Builds the expected rows for one block of components, given by their numbers, from the values
// Components() sets. These are the six rows of a general analysis without a planning/construction
// period; tax and depreciation rows do not belong here.
std::vector<std::string> ComponentRows(const std::vector<int>& block) {
  std::vector<std::string> rows;
  // Adds one row: the caption, then the cell function's result for each component of the block in
  // turn. The parameter is auto because each lambda passed in has a type of its own.
  auto row = [&](const char* caption, auto cell) {
    std::string s = Caption(caption);
    for (int k : block) s += cell(k);
    rows.push_back(s);
  };
  row("COMPONENT:", [](int k) { return NameCell("C" + std::to_string(k)); });
  row("INITIAL COST ($)", [](int k) { return Cell16(std::to_string(k) + ",000"); });
  row("USEFUL LIFE", [](int) { return YearsMonths16(10, 0); });
  row("REMAINING VALUE (% OF COST)", [](int) { return Cell16("0.00%"); });
  row("ESCALATION RATE (%/YEAR)", [](int) { return Cell16("0.00%"); });
  row("NUMBER OF REPLACEMENTS", [](int) { return Cell16("0"); });
  return rows;
}

std::vector<std::string> NonAnnualBlock(const std::vector<int>& block) {
  std::string numbers, header, rule, first, second;
  bool twoRows = false;
  for (int k : block) {
    numbers += "         COMPONENT (" + std::to_string(k) + ")";
    header += "   YR/MO        AMOUNT";
    rule += "   ----- -------------";
    first += NonAnnual(k, 0, std::to_string(10 * k));
    second += k == 5 ? NonAnnual(9, 3, "1,234") : Blanks(22);
    twoRows = twoRows || k == 5;
  }
  std::vector<std::string> rows = {numbers, header, rule, first};
  if (twoRows) rows.push_back(second);
  return rows;
}

// The annual OM&R rows of a block: the component numbers after 26 blanks,
// then the cost (100 x k) and the escalation rate in cells of 14.
std::vector<std::string> OmrBlock(const std::vector<int>& block) {
  std::string numbers = Blanks(26), cost = "ANNUAL OM&R COST ($)      ",
              rate = "OM&R ESCALATION (%/YEAR)  ";
  for (int k : block) {
    numbers += "       COMP. " + std::to_string(k);
    cost += Cell14(std::to_string(100 * k));
    rate += Cell14("0.00%");
  }
  return {numbers, cost, rate};
}

TEST(InputListing, FiveComponentsInBlocksOfThreeAndOmrWithinEightyColumns) {
  const std::vector<std::string> lines = Listing(Components(5), "FIVE");
  EXPECT_EQ(Section(lines, "NUMBER OF COMPONENTS:        5 ", "NO REPLACEMENTS REPORTED."),
            Join({{"NUMBER OF COMPONENTS:        5 "},
                  ComponentRows({1, 2, 3}),
                  {"", ""},
                  ComponentRows({4, 5})}));
  EXPECT_EQ(Section(lines, "OM&R COSTS BY COMPONENT", "ENERGY COST DATA:"),
            Join({{"OM&R COSTS BY COMPONENT", std::string(23, '-')},
                  // Three components of 14 columns side by side, then the rest.
                  OmrBlock({1, 2, 3}),
                  {""},
                  OmrBlock({4, 5}),
                  {"", "NON-ANNUALLY RECURRING OM&R (YEARS/MONTHS AFTER SERVICE DATE, AMOUNT $)"},
                  // Three components of 22 columns side by side, then the rest.
                  NonAnnualBlock({1, 2, 3}),
                  {""},
                  NonAnnualBlock({4, 5}),
                  {""}}));
}

TEST(InputListing, SixComponentsStayWithinEightyColumns) {
  const std::vector<std::string> lines = Listing(Components(6), "SIX");
  EXPECT_EQ(Section(lines, "NUMBER OF COMPONENTS:        6 ", "NO REPLACEMENTS REPORTED."),
            Join({{"NUMBER OF COMPONENTS:        6 "},
                  ComponentRows({1, 2, 3}),
                  {"", ""},
                  ComponentRows({4, 5, 6})}));
  const std::vector<std::string> omr =
      Section(lines, "OM&R COSTS BY COMPONENT", "ENERGY COST DATA:");
  const std::vector<std::string> expectedOmr =
      Join({{"OM&R COSTS BY COMPONENT", std::string(23, '-')},
            OmrBlock({1, 2, 3}),
            {""},
            OmrBlock({4, 5, 6}),
            {"", "NON-ANNUALLY RECURRING OM&R (YEARS/MONTHS AFTER SERVICE DATE, AMOUNT $)"},
            NonAnnualBlock({1, 2, 3}),
            {""},
            NonAnnualBlock({4, 5, 6}),
            {""}});
  EXPECT_EQ(omr, expectedOmr);
  EXPECT_EQ(omr[2].size(), 68u);  // 26 + 3 x 14
  for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
}

// Every money field at $1,000,000,000 (13 characters with its commas): six
// components with their initial costs, three replacements each, annual and
// non-annual OM&R, and four energy uses with their demand charges. No field
// overflows, each row is its caption and full cells, so every amount stands
// in its column, and no line passes 79 columns.
TEST(InputListing, BillionDollarAmountsStayInTheirColumns) {
  Project p = Components(6);
  const Single b = 1e9f;
  const std::string billion = "1,000,000,000";
  for (int k = 1; k <= 6; ++k) {
    p.ComponentData(k, Cd::InitialCost) = b;
    p.OMRData(k, Omr::AnnualOMRCost) = b;
    p.NonAnnualCost(k, 1) = b;
    p.ComponentData(k, Cd::NumReplacements) = 3;
    for (int i = 1; i <= 3; ++i) {
      p.ReplacementData(k, i, Rd::Time) = static_cast<Single>(i);
      p.ReplacementData(k, i, Rd::Cost) = b;
      p.ReplacementData(k, i, Rd::Life) = 10;
    }
  }
  p.NumEnergyUses = 4;
  for (int e = 1; e <= 4; ++e) {
    p.EnergyData(e, Ed::EnergyTypeCode) = static_cast<Single>(e);
    p.EnergyData(e, Ed::EnergyUnitCode) = 1;
    p.EnergyData(e, Ed::EscalationType) = 1;
    p.EnergyData(e, Ed::DemandCharge) = b;
  }
  const std::vector<std::string> lines = Listing(p, "BILLION");
  auto count = [&](const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  auto cells = [&](std::string line, size_t n, auto cell) {
    for (size_t i = 0; i < n; ++i) line += cell;
    return line;
  };
  // Two blocks of three components; three replacements for each of six.
  EXPECT_EQ(count(cells(Caption("INITIAL COST ($)"), 3, Cell16(billion))), 2);
  EXPECT_EQ(count(cells(Caption("REPLACEMENT COST ($)"), 3, Cell16(billion))), 6);
  EXPECT_EQ(count(cells("ANNUAL OM&R COST ($)      ", 3, Cell14(billion))), 2);
  EXPECT_EQ(count(NonAnnual(1, 0, billion) + NonAnnual(2, 0, billion) + NonAnnual(3, 0, billion)),
            1);
  EXPECT_EQ(count(NonAnnual(4, 0, billion) + NonAnnual(5, 0, billion) + NonAnnual(6, 0, billion)),
            1);
  EXPECT_EQ(count(cells("DEMAND CHARGE ($/YEAR) ", 4, Cell14(billion))), 1);
  // The overflow mark stands before a number; a percentage ends with "%".
  const std::regex overflow("%[-0-9]");
  for (const std::string& l : lines) {
    EXPECT_LE(l.size(), 79u) << l;
    EXPECT_FALSE(std::regex_search(l, overflow)) << l;
  }
}

// Checks widths only, since the contents are random: 7 analysis types with 3 seeds each make 21
// listings. The trace names the type and seed, so that a failing record can be built again by
// itself.
TEST(InputListing, EveryLineOfTheLargestRecordsFitsEightyColumns) {
  RandomProjectOptions largest;
  largest.maximumSize = true;
  for (int type = 1; type <= 7; ++type) {
    largest.analysisType = type;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE("type " + std::to_string(type) + " seed " + std::to_string(seed));
      const Project p = RandomProject(seed, largest);
      for (const std::string& l : Listing(p, "LARGEST")) EXPECT_LE(l.size(), 80u) << l;
    }
  }
}

// Hands the writer the labels of the cash flow report. The record is an ordinary one with a single
// component, so the expected RunError comes from the labels and not from the project.
TEST(InputListing, ALabelFileOfAnotherShapeIsARunError) {
  const std::vector<LabelTable> one = ShippedLabels(kCashFlowLabels);
  MemoryReportChannel ch;
  EXPECT_THROW(WriteInputListing(ch, one, ShippedTitles(), Components(1), "X"), RunError);
}

}  // namespace
}  // namespace vexo::testing::reports
