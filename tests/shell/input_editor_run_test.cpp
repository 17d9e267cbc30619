// The input data editor from the main menu, as a new user meets it: a whole
// project of every analysis type typed from "Create New Input File" (with
// components, replacements, OM&R, energy on DOE and on the user's rates,
// electricity on block and demand rates, and financing where the type has
// it), saved, computed into its LCC output file, and the main menu again.
// The saved file must hold the record the keys describe, field by field,
// with the DOE rates computed here from the bytes of the projection file.
#include "shell/input_editor_run.h"

#include <gtest/gtest.h>

#include "base/ascii.h"

#include <filesystem>
#include <functional>

#include "common/host_helpers.h"
#include "common/random_project.h"
#include "common/shipped_prices.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "shell/run_program.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

constexpr DateTime kNow{2026, 3, 4, 10, 20, 30};

// The DOE series record of a fuel for a rate schedule and region: 15 a
// region, residential fuels 1, 2, 4, 5, commercial 1, 2, 3, 4, 6, industrial 1 to 6.
int SeriesRecord(int schedule, int fuel, int region) {
  static const int kResidential[] = {0, 1, 2, 0, 3, 4, 0}, kCommercial[] = {0, 5, 6, 7, 8, 0, 9};
  const int inRegion = schedule == 1   ? kResidential[fuel]
                       : schedule == 2 ? kCommercial[fuel]
                                       : 9 + fuel;
  return inRegion + 15 * (region - 1);
}

// The keys that type the twelve months of electricity use (10,000 kWh and
// 1,000 more each month) and, with demand, of maximum demand (51 kW on).
std::string MonthlyKeys(bool demand) {
  std::string keys;
  for (int m = 1; m <= 12; ++m) keys += std::to_string(10000 + 1000 * m) + "{Tab}";
  for (int m = 1; demand && m <= 12; ++m) keys += std::to_string(50 + m) + "{Tab}";
  return keys + "{PgDn}";
}
void SetMonthly(Project& p, bool demand) {
  for (int m = 1; m <= 12; ++m) {
    p.MonthlyUse(m) = static_cast<Single>(10000 + 1000 * m);
    if (demand) p.MonthlyDemand(m) = static_cast<Single>(50 + m);
  }
}

// A project as the analysis type menu starts one.
Project Begin(AnalysisType type, DollarBasis basis) {
  Project p;
  p.AnalysisType = type;
  p.DollarBasis = basis;
  p.MaxReplacements = MaxReplacementsFor(type);
  ClearProject(p, 10);
  return p;
}

// Use u's DOE rates, one pair a year of the study, from the shipped file.
void DoeRates(Project& p, int u, int fuel, int baseYear, float inflation) {
  const int record = SeriesRecord(Cint(p.TaxParams.RateScheduleType), fuel, p.DOERegion);
  for (int k = 1; k <= p.StudyYears; ++k) {
    p.EscalationYear(u, k) = 1;
    p.EscalationRate(u, k) = ShippedRate(record, baseYear, k, inflation);
  }
  p.EnergyData(u, Ed::NumEscalationPairs) = static_cast<Single>(p.StudyYears);
  p.DOERateEnergyType(u) = fuel;
}

// The title the shipped ENCOST93.SEQ gives its projections.
constexpr char kProjectionTitle[] =
    "Illustrative constant-dollar price indices 1993-2093; national AEO2026 anchors 2025-2050";

struct TypedProject {
  const char* what;
  std::string keys;  // from the main menu to the main menu again
  std::string file;  // the base name typed at the save (saved in capitals)
  std::function<Project()> expected;
};

// --- Type 3: a general analysis in constant dollars, a year of planning
// and construction, two components, electricity on block and demand rates
// with DOE escalation, natural gas on the user's rates with a usage index,
// one loan.
TypedProject GeneralAnalysis() {
  std::string keys = "ec5{Enter}{Space}";                           // type 3, constant dollars
  keys += "Office{Tab}{Tab}1/2027{Tab}21{Tab}3{Tab}typed{PgDn}";    // general data
  keys += "y2Roof{Tab}Walls{PgDn}{Space}";                          // two components
  keys += "100000{Tab}30{Tab}10{Tab}1{Tab}.5{PgDn}60{PgDn}{PgDn}";  // Roof: cost, phasing
  keys += "2000{Tab}1{PgDn}5{Tab}3000{Tab}10/6{Tab}4500{PgDn}";     // OM&R
  keys += "15{Tab}40000{Tab}15{PgDn}";                              // a replacement
  keys += "50000{Tab}40{PgDn}100{PgDn}500{PgDn}{PgDn}{PgDn}";       // Walls
  keys +=
      "1{Tab}1{Tab}0{Tab}0{Tab}0{Tab}2{Tab}4{Tab}3{Tab}5000{Tab}.6{Tab}0{Tab}1{PgDn}";  // energy
  keys += "{Enter}y{Enter}" + MonthlyKeys(true);         // GSLARGE.BLK, GSLARGE.DMD
  keys += "2{Tab}MD{PgDn}{PgDn}";                        // DOE data, the DOE table
  keys += "10{Tab}1.5{Tab}11{Tab}.5{PgDn}";              // gas: the user's rates
  keys += "y{PgDn}20{Tab}90{PgDn}";                      // usage indexes: gas only
  keys += "yn70{Tab}1{Tab}5{Tab}12{Tab}1{Tab}20{PgDn}";  // a loan, no temporary one
  keys += "Styped3{Enter}{Enter}n";                      // save, compute, no summary
  return {"type 3", keys, "typed3", [] {
            Project p = Begin(AnalysisType::General, DollarBasis::Constant);
            p.AlternativeName = "Office";
            p.Comment = "typed";
            p.BaseDate = 2026;
            p.PCPeriodYears = 1;
            p.StudyPeriodYears = 21;
            p.DiscountRate = .03f;
            DerivePeriods(p);
            p.NumComponents = 2;
            p.ComponentName(1) = "Roof";
            p.ComponentData(1, Cd::InitialCost) = 100000;
            p.ComponentData(1, Cd::UsefulLife) = 30;
            p.ComponentData(1, Cd::RemainingValueShare) = .1f;
            p.ComponentData(1, Cd::PCEscalationRate) = .01f;
            p.ComponentData(1, Cd::CapEscalationRate) = .005f;
            p.CostPhasing(1, 1) = .6f;
            p.CostPhasing(1, 2) = .4f;  // the rest, at the service date
            p.OMRData(1, Omr::AnnualOMRCost) = 2000;
            p.OMRData(1, Omr::OMREscalationRate) = .01f;
            p.OMRData(1, Omr::NumNonAnnual) = 2;
            p.NonAnnualYear(1, 1) = 5;
            p.NonAnnualCost(1, 1) = 3000;
            p.NonAnnualYear(1, 2) = 10.5f;
            p.NonAnnualCost(1, 2) = 4500;
            p.ComponentData(1, Cd::NumReplacements) = 1;
            p.ReplacementData(1, 1, Rd::Time) = 15;
            p.ReplacementData(1, 1, Rd::Cost) = 40000;
            p.ReplacementData(1, 1, Rd::Life) = 15;
            p.ComponentName(2) = "Walls";
            p.ComponentData(2, Cd::InitialCost) = 50000;
            p.ComponentData(2, Cd::UsefulLife) = 40;
            p.CostPhasing(2, 1) = 1;
            p.OMRData(2, Omr::AnnualOMRCost) = 500;
            p.NumEnergyUses = 2;
            p.EnergyPriceFile = "ENCOST93";
            p.EnergyPriceTitle = kProjectionTitle;
            p.StateCode = "MD";
            p.DOERegion = 3;
            p.TaxParams.RateScheduleType = 2;
            p.BlockRateFile = "GSLARGE.BLK";
            p.DemandRateFile = "GSLARGE.DMD";
            p.EnergyData(1, Ed::EnergyTypeCode) = 1;
            p.EnergyData(1, Ed::EnergyUnitCode) = 1;
            p.EnergyData(1, Ed::EscalationType) = 2;
            DoeRates(p, 1, 1, 2026, 0);
            SetMonthly(p, true);
            p.EnergyData(2, Ed::EnergyTypeCode) = 4;
            p.EnergyData(2, Ed::EnergyUnitCode) = 3;
            p.EnergyData(2, Ed::AnnualConsumption) = 5000;
            p.EnergyData(2, Ed::PricePerUnit) = .6f;
            p.EnergyData(2, Ed::EscalationType) = 1;
            p.EnergyData(2, Ed::NumEscalationPairs) = 2;
            p.EscalationYear(2, 1) = 10;
            p.EscalationRate(2, 1) = .015f;
            p.EscalationYear(2, 2) = 11;
            p.EscalationRate(2, 2) = .005f;
            p.EnergyData(2, Ed::NumUsagePairs) = 1;
            p.UsageIndexYear(2, 1) = 20;
            p.UsageIndex(2, 1) = .9f;
            p.NumLoans = 1;
            p.LoanData(1, Ld::Share) = .7f;
            p.LoanData(1, Ld::Kind) = 1;
            p.LoanData(1, Ld::Rate) = .05f;
            p.LoanData(1, Ld::PaymentsPerYear) = 12;
            p.LoanData(1, Ld::FeeRate) = .01f;
            p.LoanData(1, Ld::Term) = 20;
            return p;
          }};
}

// --- Type 1: a business tax analysis (current dollars), two years of
// construction, a building depreciated straight line and HVAC by the
// MACRS7 table with a replacement, electricity on block rates with a demand
// charge, oil on the user's rates, a temporary loan and two loans.
TypedProject BusinessTax() {
  std::string keys = "ec3{Space}";                                // type 1
  keys += "Store{Tab}{Tab}2028{Tab}25{Tab}8{Tab}tax case{PgDn}";  // general data
  keys += "34{Tab}6{Tab}1.5{Tab}100{Tab}1{Tab}50{PgDn}";          // tax data
  keys += "y2Building{Tab}HVAC{PgDn}{Space}";
  keys += "1000000{Tab}40{Tab}20{Tab}3{Tab}3{Tab}0{Tab}80{Tab}1{PgDn}";  // Building
  keys += "50{Tab}50{PgDn}39{PgDn}8000{Tab}3{PgDn}{PgDn}{PgDn}";  // phasing, depreciation, OM&R
  keys += "200000{Tab}15{Tab}10{Tab}3{Tab}3{Tab}10{Tab}80{Tab}4{PgDn}";  // HVAC
  keys += "{PgDn}{PgDn}macrs7{Enter}{Space}";  // all at the service date; MACRS7
  keys += "6000{Tab}3{PgDn}{PgDn}15{Tab}200000{Tab}15{Tab}10{Tab}80{Tab}1{PgDn}15{PgDn}";
  keys += "1{Tab}1{Tab}0{Tab}0{Tab}1200{Tab}2{Tab}2{Tab}2{Tab}3000{Tab}1.2{Tab}0{Tab}1{PgDn}";
  keys += "{Down}{Enter}" + MonthlyKeys(false);         // SMALLCOM.BLK
  keys += "3{Tab}TX{Tab}3{PgDn}{PgDn}25{Tab}4{PgDn}n";  // DOE data; oil's rate
  keys += "yy80{Tab}2{Tab}9{Tab}4{Tab}1{PgDn}";         // the temporary loan
  keys += "60{Tab}1{Tab}8.5{Tab}12{Tab}2{Tab}20{Tab}15{Tab}2{Tab}9.5{Tab}4{Tab}1{Tab}10{PgDn}";
  keys += "Styped1{Enter}{Enter}n";
  return {"type 1", keys, "typed1", [] {
            Project p = Begin(AnalysisType::BusinessTax, DollarBasis::Current);
            p.AlternativeName = "Store";
            p.Comment = "tax case";
            p.BaseDate = 2026;
            p.PCPeriodYears = 2;
            p.StudyPeriodYears = 25;
            p.DiscountRate = .08f;
            p.GeneralInflationRate = .03f;  // from the DOE data
            DerivePeriods(p);
            TaxParams& t = p.TaxParams;
            t.FederalIncomeTaxRate = .34f;
            t.StateIncomeTaxRate = .06f;
            t.CombinedIncomeTaxRate = ToSingle(.34 + .06 * (1 - .34));
            t.PropertyTaxRate = .015f;
            t.CapitalGainsTaxableShare = 1;
            t.GainTaxTreatment = 1;
            t.CreditBasisReduction = .5f;
            p.NumComponents = 2;
            p.ComponentName(1) = "Building";
            p.ComponentData(1, Cd::InitialCost) = 1000000;
            p.ComponentData(1, Cd::UsefulLife) = 40;
            p.ComponentData(1, Cd::RemainingValueShare) = .2f;
            p.ComponentData(1, Cd::PCEscalationRate) = .03f;
            p.ComponentData(1, Cd::CapEscalationRate) = .03f;
            p.ComponentData(1, Cd::PropertyAssessedShare) = .8f;
            p.ComponentData(1, Cd::DeprMethod) = 1;
            p.ComponentData(1, Cd::DeprPeriod) = 39;
            p.CostPhasing(1, 1) = .5f;
            p.CostPhasing(1, 2) = .5f;
            p.OMRData(1, Omr::AnnualOMRCost) = 8000;
            p.OMRData(1, Omr::OMREscalationRate) = .03f;
            p.ComponentName(2) = "HVAC";
            p.ComponentData(2, Cd::InitialCost) = 200000;
            p.ComponentData(2, Cd::UsefulLife) = 15;
            p.ComponentData(2, Cd::RemainingValueShare) = .1f;
            p.ComponentData(2, Cd::PCEscalationRate) = .03f;
            p.ComponentData(2, Cd::CapEscalationRate) = .03f;
            p.ComponentData(2, Cd::TaxCreditRate) = .1f;
            p.ComponentData(2, Cd::PropertyAssessedShare) = .8f;
            p.ComponentData(2, Cd::DeprMethod) = 4;
            p.DeprFile(2) = "MACRS7";  // support/MACRS7.DEP: eight factors
            p.ComponentData(2, Cd::DeprPeriod) = 8;
            const Single kMacrs7[] = {.1429f, .2449f, .1749f, .1249f,
                                      .0893f, .0892f, .0893f, .0446f};
            for (int k = 1; k <= 8; ++k) p.DeprFactors(2, k) = kMacrs7[k - 1];
            p.CostPhasing(2, 3) = 1;  // the service date
            p.OMRData(2, Omr::AnnualOMRCost) = 6000;
            p.OMRData(2, Omr::OMREscalationRate) = .03f;
            p.ComponentData(2, Cd::NumReplacements) = 1;
            p.ReplacementData(2, 1, Rd::Time) = 15;
            p.ReplacementData(2, 1, Rd::Cost) = 200000;
            p.ReplacementData(2, 1, Rd::Life) = 15;
            p.ReplacementData(2, 1, Rd::RemainingValueShare) = .1f;
            p.ReplacementData(2, 1, Rd::PropertyAssessedShare) = .8f;
            p.ReplacementData(2, 1, Rd::DeprMethod) = 1;
            p.ReplDeprData(2, 1, Rdd::Period) = 15;
            p.NumEnergyUses = 2;
            p.EnergyPriceFile = "ENCOST93";
            p.EnergyPriceTitle = kProjectionTitle;
            p.StateCode = "TX";
            p.DOERegion = 3;
            p.TaxParams.RateScheduleType = 3;
            p.BlockRateFile = "SMALLCOM.BLK";
            p.EnergyData(1, Ed::EnergyTypeCode) = 1;
            p.EnergyData(1, Ed::EnergyUnitCode) = 1;
            p.EnergyData(1, Ed::DemandCharge) = 1200;
            p.EnergyData(1, Ed::EscalationType) = 2;
            DoeRates(p, 1, 1, 2026, .03f);
            SetMonthly(p, false);
            p.EnergyData(2, Ed::EnergyTypeCode) = 2;
            p.EnergyData(2, Ed::EnergyUnitCode) = 2;
            p.EnergyData(2, Ed::AnnualConsumption) = 3000;
            p.EnergyData(2, Ed::PricePerUnit) = 1.2f;
            p.EnergyData(2, Ed::EscalationType) = 1;
            p.EnergyData(2, Ed::NumEscalationPairs) = 1;
            p.EscalationYear(2, 1) = 25;
            p.EscalationRate(2, 1) = .04f;
            p.TempLoanShare() = .8f;
            p.TempLoanInterestMode() = 2;
            p.TempLoanRate() = .09f;
            p.TempLoanPaymentsPerYear() = 4;
            p.TempLoanFeeRate() = .01f;
            p.NumLoans = 2;
            p.LoanData(1, Ld::Share) = .6f;
            p.LoanData(1, Ld::Kind) = 1;
            p.LoanData(1, Ld::Rate) = .085f;
            p.LoanData(1, Ld::PaymentsPerYear) = 12;
            p.LoanData(1, Ld::FeeRate) = .02f;
            p.LoanData(1, Ld::Term) = 20;
            p.LoanData(2, Ld::Share) = .15f;
            p.LoanData(2, Ld::Kind) = 2;
            p.LoanData(2, Ld::Rate) = .095f;
            p.LoanData(2, Ld::PaymentsPerYear) = 4;
            p.LoanData(2, Ld::FeeRate) = .01f;
            p.LoanData(2, Ld::Term) = 10;
            return p;
          }};
}

// --- Type 2: an owner-occupied house, no construction period, a heat pump
// replaced after 15 years and a shell that keeps its value, electricity on
// DOE rates the user changes for the first year, a mortgage.
TypedProject House() {
  std::string keys = "ec4{Space}";  // type 2
  keys += "House{Tab}{Tab}{Tab}30{Tab}7{Tab}heat pump{PgDn}28{Tab}5{Tab}1.2{Tab}0{PgDn}";
  keys += "y2Heat pump{Tab}Shell{PgDn}{Space}";
  keys += "6000{Tab}15{Tab}0{Tab}2{Tab}0{Tab}100{PgDn}150{Tab}2{PgDn}{PgDn}";    // the heat pump
  keys += "15{Tab}6500{Tab}15{Tab}0{Tab}100{PgDn}";                              // its replacement
  keys += "150000{Tab}999{Tab}100{Tab}2{Tab}0{Tab}100{PgDn}{PgDn}{PgDn}{PgDn}";  // the shell
  keys += "1{Tab}1{Tab}12000{Tab}.11{Tab}0{Tab}3{PgDn}";                         // electricity
  keys += "1{Tab}VA{Tab}3{PgDn}{Tab}5{PgDn}n";            // DOE data; year 1 at 5 %
  keys += "y80{Tab}1{Tab}6.5{Tab}12{Tab}1{Tab}30{PgDn}";  // the mortgage
  keys += "Styped2{Enter}{Enter}n";
  return {"type 2", keys, "typed2", [] {
            Project p = Begin(AnalysisType::OwnerOccupiedHouse, DollarBasis::Current);
            p.AlternativeName = "House";
            p.Comment = "heat pump";
            p.BaseDate = 2026;
            p.StudyPeriodYears = 30;
            p.DiscountRate = .07f;
            p.GeneralInflationRate = .03f;
            DerivePeriods(p);
            TaxParams& t = p.TaxParams;
            t.FederalIncomeTaxRate = .28f;
            t.StateIncomeTaxRate = .05f;
            t.CombinedIncomeTaxRate = ToSingle(.28 + .05 * (1 - .28));
            t.PropertyTaxRate = .012f;
            p.NumComponents = 2;
            p.ComponentName(1) = "Heat pump";
            p.ComponentData(1, Cd::InitialCost) = 6000;
            p.ComponentData(1, Cd::UsefulLife) = 15;
            p.ComponentData(1, Cd::CapEscalationRate) = .02f;
            p.ComponentData(1, Cd::PropertyAssessedShare) = 1;
            p.CostPhasing(1, 1) = 1;  // no planning/construction: all at the service date
            p.OMRData(1, Omr::AnnualOMRCost) = 150;
            p.OMRData(1, Omr::OMREscalationRate) = .02f;
            p.ComponentData(1, Cd::NumReplacements) = 1;
            p.ReplacementData(1, 1, Rd::Time) = 15;
            p.ReplacementData(1, 1, Rd::Cost) = 6500;
            p.ReplacementData(1, 1, Rd::Life) = 15;
            p.ReplacementData(1, 1, Rd::PropertyAssessedShare) = 1;
            p.ComponentName(2) = "Shell";
            p.ComponentData(2, Cd::InitialCost) = 150000;
            p.ComponentData(2, Cd::UsefulLife) = 999;
            p.ComponentData(2, Cd::RemainingValueShare) = 1;
            p.ComponentData(2, Cd::CapEscalationRate) = .02f;
            p.ComponentData(2, Cd::PropertyAssessedShare) = 1;
            p.CostPhasing(2, 1) = 1;
            p.NumEnergyUses = 1;
            p.EnergyPriceFile = "ENCOST93";
            p.EnergyPriceTitle = kProjectionTitle;
            p.StateCode = "VA";
            p.DOERegion = 3;
            p.TaxParams.RateScheduleType = 1;
            p.EnergyData(1, Ed::EnergyTypeCode) = 1;
            p.EnergyData(1, Ed::EnergyUnitCode) = 1;
            p.EnergyData(1, Ed::AnnualConsumption) = 12000;
            p.EnergyData(1, Ed::PricePerUnit) = .11f;
            p.EnergyData(1, Ed::EscalationType) = 3;
            DoeRates(p, 1, 1, 2026, .03f);
            p.EscalationRate(1, 1) = .05f;  // the user's change
            p.NumLoans = 1;
            p.LoanData(1, Ld::Share) = .8f;
            p.LoanData(1, Ld::Kind) = 1;
            p.LoanData(1, Ld::Rate) = .065f;
            p.LoanData(1, Ld::PaymentsPerYear) = 12;
            p.LoanData(1, Ld::FeeRate) = .01f;
            p.LoanData(1, Ld::Term) = 30;
            return p;
          }};
}

// --- Type 4: a Federal energy conservation project (FEMP): the discount
// rate of the discount rate file, six months of construction, no
// components, electricity with a usage index and natural gas, both on DOE
// rates; no financing.
TypedProject FederalEnergy() {
  std::string keys = "ec1{Space}";                                             // type 4
  keys += "Lighting{Tab}3/2026{Tab}9/2026{Tab}20/6{Tab}{Tab}retrofit{PgDn}n";  // FEMP's 3 %
  keys += "80000{Tab}20{PgDn}{PgDn}{PgDn}1500{PgDn}3{Tab}2500{PgDn}10{Tab}30000{Tab}10{PgDn}";
  keys += "1{Tab}1{Tab}300000{Tab}.08{Tab}0{Tab}2{Tab}4{Tab}4{Tab}800{Tab}9.5{Tab}0{Tab}2{PgDn}";
  keys += "2{Tab}DC{PgDn}{PgDn}{PgDn}";            // both DOE tables
  keys += "y10{Tab}95{Tab}11{Tab}90{PgDn}{PgDn}";  // electricity's index
  keys += "Styped4{Enter}{Enter}n";
  return {"type 4", keys, "typed4", [] {
            Project p = Begin(AnalysisType::FederalEnergy, DollarBasis::Constant);
            p.AlternativeName = "Lighting";
            p.Comment = "retrofit";
            p.BaseDate = ToSingle(2026 + 2 / 12.0);
            p.PCPeriodYears = .5f;
            p.StudyPeriodYears = 20.5f;
            p.DiscountRate = .03f;  // DISRAT93.FIL's FEMP rate
            DerivePeriods(p);
            p.ComponentData(0, Cd::InitialCost) = 80000;
            p.ComponentData(0, Cd::UsefulLife) = 20;
            p.CostPhasing(0, 2) = 1;  // all at the service date
            p.OMRData(0, Omr::AnnualOMRCost) = 1500;
            p.OMRData(0, Omr::NumNonAnnual) = 1;
            p.NonAnnualYear(0, 1) = 3;
            p.NonAnnualCost(0, 1) = 2500;
            p.ComponentData(0, Cd::NumReplacements) = 1;
            p.ReplacementData(0, 1, Rd::Time) = 10;
            p.ReplacementData(0, 1, Rd::Cost) = 30000;
            p.ReplacementData(0, 1, Rd::Life) = 10;
            p.NumEnergyUses = 2;
            p.EnergyPriceFile = "ENCOST93";
            p.EnergyPriceTitle = kProjectionTitle;
            p.StateCode = "DC";
            p.DOERegion = 3;
            p.TaxParams.RateScheduleType = 2;
            p.EnergyData(1, Ed::EnergyTypeCode) = 1;
            p.EnergyData(1, Ed::EnergyUnitCode) = 1;
            p.EnergyData(1, Ed::AnnualConsumption) = 300000;
            p.EnergyData(1, Ed::PricePerUnit) = .08f;
            p.EnergyData(1, Ed::EscalationType) = 2;
            DoeRates(p, 1, 1, 2026, 0);
            p.EnergyData(1, Ed::NumUsagePairs) = 2;
            p.UsageIndexYear(1, 1) = 10;
            p.UsageIndex(1, 1) = .95f;
            p.UsageIndexYear(1, 2) = 11;
            p.UsageIndex(1, 2) = .9f;
            p.EnergyData(2, Ed::EnergyTypeCode) = 4;
            p.EnergyData(2, Ed::EnergyUnitCode) = 4;
            p.EnergyData(2, Ed::AnnualConsumption) = 800;
            p.EnergyData(2, Ed::PricePerUnit) = 9.5f;
            p.EnergyData(2, Ed::EscalationType) = 2;
            DoeRates(p, 2, 4, 2026, 0);
            return p;
          }};
}

// --- Type 5: a Federal non-energy project (OMB): rate kind 2 for a
// 20-year study, a year of construction, no components, natural gas on
// the user's rates.
TypedProject FederalNonEnergy() {
  std::string keys = "ec2{Space}220{Enter}";                       // type 5; kind 2, 20 years
  keys += "Courthouse{Tab}{Tab}1/2027{Tab}{Tab}{Tab}roof{PgDn}n";  // the rate as the file has it
  keys += "385000{Tab}20{Tab}25{Tab}1{Tab}.5{PgDn}75{PgDn}{PgDn}";
  keys += "1200{Tab}1{PgDn}5{Tab}6500{Tab}10{Tab}6500{PgDn}{PgDn}";
  keys += "4{Tab}3{Tab}2000{Tab}.7{Tab}0{Tab}1{PgDn}20{Tab}1{PgDn}n";
  keys += "Styped5{Enter}{Enter}n";
  return {"type 5", keys, "typed5", [] {
            Project p = Begin(AnalysisType::FederalNonEnergy, DollarBasis::Constant);
            p.AlternativeName = "Courthouse";
            p.Comment = "roof";
            p.OmbRateKind = OmbRateKind::CostEffectiveness;
            p.BaseDate = 2026;
            p.PCPeriodYears = 1;
            p.StudyPeriodYears = 20;
            // DISRAT93.FIL's kind 2 pairs (10, .027) and (30, .029): 20 years
            // is half way.
            p.DiscountRate = .028f;
            DerivePeriods(p);
            p.ComponentData(0, Cd::InitialCost) = 385000;
            p.ComponentData(0, Cd::UsefulLife) = 20;
            p.ComponentData(0, Cd::RemainingValueShare) = .25f;
            p.ComponentData(0, Cd::PCEscalationRate) = .01f;
            p.ComponentData(0, Cd::CapEscalationRate) = .005f;
            p.CostPhasing(0, 1) = .75f;
            p.CostPhasing(0, 2) = .25f;
            p.OMRData(0, Omr::AnnualOMRCost) = 1200;
            p.OMRData(0, Omr::OMREscalationRate) = .01f;
            p.OMRData(0, Omr::NumNonAnnual) = 2;
            p.NonAnnualYear(0, 1) = 5;
            p.NonAnnualCost(0, 1) = 6500;
            p.NonAnnualYear(0, 2) = 10;
            p.NonAnnualCost(0, 2) = 6500;
            p.NumEnergyUses = 1;
            p.EnergyData(1, Ed::EnergyTypeCode) = 4;
            p.EnergyData(1, Ed::EnergyUnitCode) = 3;
            p.EnergyData(1, Ed::AnnualConsumption) = 2000;
            p.EnergyData(1, Ed::PricePerUnit) = .7f;
            p.EnergyData(1, Ed::EscalationType) = 1;
            p.EnergyData(1, Ed::NumEscalationPairs) = 1;
            p.EscalationYear(1, 1) = 20;
            p.EscalationRate(1, 1) = .01f;
            return p;
          }};
}

// --- Types 6 and 7: DoD military construction, two and a half years of
// it with the initial costs at the midpoint, a shell and HVAC with a
// replacement, electricity and central steam on DOE rates (steam on natural
// gas's, chosen at the fuel substitution). The study of 27/6 is the longest
// type 6 allows: 25 years of service.
TypedProject MilitaryConstruction(int type) {
  std::string keys = std::string("ec") + (type == 6 ? "6" : "7") + "{Space}";
  // Type 6 discounts at FEMP's rate; type 7 at the user's.
  keys += std::string("Barracks{Tab}10/2026{Tab}4/2029{Tab}27/6{Tab}") + (type == 7 ? "3.5" : "") +
          "{Tab}MILCON{PgDn}";
  keys += "{Enter}";  // the midpoint offered, 1/2028
  keys += "y2Shell{Tab}HVAC{PgDn}{Space}";
  keys += "4800000{Tab}50{Tab}50{PgDn}22000{PgDn}12{Tab}95000{Tab}24{Tab}95000{PgDn}{PgDn}";
  keys += "900000{Tab}20{PgDn}18000{PgDn}{PgDn}20{Tab}900000{Tab}20{Tab}75{PgDn}";
  keys +=
      "1{Tab}1{Tab}1150000{Tab}.062{Tab}18000{Tab}2{Tab}7{Tab}4{Tab}26000{Tab}9{Tab}0{Tab}2{PgDn}";
  keys += "2{Tab}TX{PgDn}4{PgDn}{PgDn}{PgDn}n";  // DOE data, steam as gas, the two tables
  const std::string file = "typed" + std::to_string(type);
  keys += "S" + file + "{Enter}{Enter}n";
  return {type == 6 ? "type 6" : "type 7", keys, file, [type] {
            Project p =
                Begin(type == 6 ? AnalysisType::MilitaryConstruction : AnalysisType::MilitaryOther,
                      DollarBasis::Constant);
            p.AlternativeName = "Barracks";
            p.Comment = "MILCON";
            p.BaseDate = 2026.75f;
            p.PCPeriodYears = 2.5f;
            p.StudyPeriodYears = 27.5f;
            p.DiscountRate = type == 6 ? .03f : .035f;  // DISRAT93.FIL's FEMP rate for type 6
            p.MilconMidpointDate = 2028;                // half of the 30 months
            DerivePeriods(p);
            p.NumComponents = 2;
            p.ComponentName(1) = "Shell";
            p.ComponentData(1, Cd::InitialCost) = 4800000;
            p.ComponentData(1, Cd::UsefulLife) = 50;
            p.ComponentData(1, Cd::RemainingValueShare) = .5f;
            p.CostPhasing(1, 2) = 1;  // the midpoint lies in the second year
            p.OMRData(1, Omr::AnnualOMRCost) = 22000;
            p.OMRData(1, Omr::NumNonAnnual) = 2;
            p.NonAnnualYear(1, 1) = 12;
            p.NonAnnualCost(1, 1) = 95000;
            p.NonAnnualYear(1, 2) = 24;
            p.NonAnnualCost(1, 2) = 95000;
            p.ComponentName(2) = "HVAC";
            p.ComponentData(2, Cd::InitialCost) = 900000;
            p.ComponentData(2, Cd::UsefulLife) = 20;
            p.CostPhasing(2, 2) = 1;
            p.OMRData(2, Omr::AnnualOMRCost) = 18000;
            p.ComponentData(2, Cd::NumReplacements) = 1;
            p.ReplacementData(2, 1, Rd::Time) = 20;
            p.ReplacementData(2, 1, Rd::Cost) = 900000;
            p.ReplacementData(2, 1, Rd::Life) = 20;
            p.ReplacementData(2, 1, Rd::RemainingValueShare) = .75f;
            p.NumEnergyUses = 2;
            p.EnergyPriceFile = "ENCOST93";
            p.EnergyPriceTitle = kProjectionTitle;
            p.StateCode = "TX";
            p.DOERegion = 3;
            p.TaxParams.RateScheduleType = 2;
            p.EnergyData(1, Ed::EnergyTypeCode) = 1;
            p.EnergyData(1, Ed::EnergyUnitCode) = 1;
            p.EnergyData(1, Ed::AnnualConsumption) = 1150000;
            p.EnergyData(1, Ed::PricePerUnit) = .062f;
            p.EnergyData(1, Ed::DemandCharge) = 18000;
            p.EnergyData(1, Ed::EscalationType) = 2;
            DoeRates(p, 1, 1, 2027, 0);  // October 2026 is nearest to 2027
            p.EnergyData(2, Ed::EnergyTypeCode) = 7;
            p.EnergyData(2, Ed::EnergyUnitCode) = 4;
            p.EnergyData(2, Ed::AnnualConsumption) = 26000;
            p.EnergyData(2, Ed::PricePerUnit) = 9;
            p.EnergyData(2, Ed::EscalationType) = 2;
            DoeRates(p, 2, 4, 2027, 0);
            return p;
          }};
}

class EditorFromTheMenu : public ShellTest {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      Put(e.path().filename().string(), ReadHostFile(e.path()));
    Put("EXAMPLES/README.md", "");
    Put("setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    plat.clock.Set(kNow);
  }

  /// The record an input data file in EXAMPLES holds, as a load gives it.
  Project Loaded(const std::string& name, const std::string& text) {
    Project p;
    EXPECT_EQ(ReadInputDataText(name, text, p), InputDataLoadStatus::Loaded);
    return p;
  }
};

TEST_F(EditorFromTheMenu, AWholeProjectOfEveryTypeIsTypedSavedAndComputed) {
  for (const TypedProject& t :
       {BusinessTax(), House(), GeneralAnalysis(), FederalEnergy(), FederalNonEnergy(),
        MilitaryConstruction(6), MilitaryConstruction(7)}) {
    SCOPED_TRACE(t.what);
    ProgramState state(platform);
    Type("{Space}" + t.keys);
    EXPECT_TRUE(RunsDry([&] { RunProgram(state); }));
    EXPECT_TRUE(ScreenShows(Shown(), "MAIN VEXO MENU"));
    const std::string saved = Get("EXAMPLES/" + AsciiUpper(t.file) + ".dat");
    ASSERT_NE(saved, "<missing>");
    // Field by field: the expected record through the same file and load,
    // so what a load derives is derived alike.
    const std::vector<std::string> differences = ProjectDifferences(
        Loaded(t.file, saved),
        Loaded("expected", WriteInputDataText(t.expected(), StampText(kNow))), 40);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    EXPECT_TRUE(Has("EXAMPLES/" + AsciiUpper(t.file) + ".LCC"));
  }
}

}  // namespace
}  // namespace vexo::testing
