// The project record: the complete description of one project alternative,
// shared by the editor (which fills it), the input data file (which stores
// and restores it), the LCC computation (which reads it and adds computed
// elements) and the reports (which print it). A load replaces it entirely.
//
// Conventions (all values stored as singles unless said otherwise):
//   - rates and shares are decimal fractions (7 % is .07);
//   - dates are decimal years, year + (month - 1) / 12 (July 1993 = 1993.5);
//     durations are years with months as twelfths;
//   - money is in base-year dollars;
//   - tables are indexed from 0; record 0 of a component table is the whole
//     project, used when no components are defined; components are 1..6.
// Element numbers of the tables are named in the small namespaces below
// (`ComponentData(r, Cd::InitialCost)`), so no bare element number appears
// outside this file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/table.h"

namespace vexo {

inline constexpr int kMaxComponents = 6;
inline constexpr int kMaxReplacementsDefault = 8;
inline constexpr int kMaxReplacementsTaxTypes = 4;  ///< analysis types 1 and 2
inline constexpr int kMaxEnergyUses = 4;
inline constexpr int kMaxLoans = 2;
inline constexpr int kMaxNonAnnual = 50;
/// Payments a year of a loan at most: daily, the most frequent schedule a
/// lender keeps. The repayment runs a step per payment, so this bounds it.
inline constexpr int kMaxPaymentsPerYear = 365;
/// The size of a time or a number of years in a file at most (a non-annual
/// OM&R year, a replacement's time and life, a useful life, a depreciation
/// period, the years of an escalation rate or a usage index): four digits,
/// far beyond any study period (99 years; a life of 999 lasts for ever) and
/// far inside a whole number, so the year counts the computation derives
/// from them, such as a replacement's years from its time to the end of
/// the study, stay below some 10,000.
inline constexpr int kMaxYearInAFile = 9999;
/// The term of a loan at most, in years: the editor takes 1 to 99, and a
/// century keeps (1 + r/m)^(term x m) of the level payment finite for any
/// rate and payments a year the editor allows (30 %, daily: about e^30).
inline constexpr int kMaxLoanTermYears = 100;
inline constexpr int kMaxDeprFactors = 35;
inline constexpr int kMaxSchedulePairs = 60;
inline constexpr int kMaxPhasingElements = 12;  ///< CostPhasing(r, 0..12)
inline constexpr int kMinStudyYears = 2;
inline constexpr int kMaxStudyYears = 99;

/// `ComponentData(r, k)` elements.
namespace Cd {
inline constexpr int InitialCost = 1;            ///< base-year dollars
inline constexpr int DeprPeriod = 2;             ///< years; method 4: number of factors
inline constexpr int DeprMethod = 3;             ///< code of a vexo::DeprMethod (type 1)
inline constexpr int DeprRateMultiplier = 4;     ///< declining-balance rate
inline constexpr int DeprSalvageShare = 5;       ///< of the basis, not depreciated
inline constexpr int DeprFirstYearShare = 6;     ///< of the basis, expensed in year 1
inline constexpr int CapEscalationRate = 7;      ///< from the service date on
inline constexpr int PropertyAssessedShare = 8;  ///< types 1, 2
inline constexpr int TaxCreditRate = 9;          ///< types 1, 2
inline constexpr int UsefulLife = 10;            ///< years after the service date; 999 = lasts
inline constexpr int RemainingValueShare = 11;   ///< of the escalated initial cost
inline constexpr int NumReplacements = 12;       ///< 0..MaxReplacements
inline constexpr int TaxedYears = 13;            ///< computed: property-taxed years
inline constexpr int EscalatedInitialCost = 14;  ///< computed: capital cost basis
inline constexpr int PCEscalationRate = 15;      ///< during planning/construction
inline constexpr int UnusedComputed = 16;        ///< computed, but no stream fills it: kept 0
inline constexpr int RemainingValuePV = 17;      ///< computed: PV of remaining/resale value
inline constexpr int PropertyTaxPV = 18;         ///< computed: PV of property taxes
inline constexpr int kLast = 18;
}  // namespace Cd

/// `ReplacementData(r, i, k)` elements; (r, 0, 10) and (r, 0, 11) are totals.
namespace Rd {
/// The replacement index i whose elements TotalPV and TotalRemainingPV hold
/// the component's totals; it is not a replacement.
inline constexpr int Totals = 0;
inline constexpr int Time = 1;                   ///< years after the service date
inline constexpr int Cost = 2;                   ///< base-year dollars
inline constexpr int DeprMethod = 3;             ///< code of a vexo::DeprMethod
inline constexpr int Unused4 = 4;                ///< always 0, still stored
inline constexpr int Unused5 = 5;                ///< always 0, still stored
inline constexpr int Life = 6;                   ///< years
inline constexpr int RemainingValueShare = 7;    ///< of its escalated cost
inline constexpr int PropertyAssessedShare = 8;
inline constexpr int EscalatedCost = 9;          ///< computed
inline constexpr int TotalPV = 10;               ///< computed, in (r, 0): PV of all replacements
inline constexpr int TotalRemainingPV = 11;      ///< computed, in (r, 0): PV of their remaining values
inline constexpr int kLast = 11;
}  // namespace Rd

/// `ReplDeprData(r, i, k)` elements (type 1).
namespace Rdd {
inline constexpr int Period = 1;          ///< years; method 4: number of factors
inline constexpr int RateMultiplier = 2;
inline constexpr int SalvageShare = 3;
inline constexpr int FirstYearShare = 4;
inline constexpr int kLast = 4;
}  // namespace Rdd

/// `OMRData(r, k)` elements.
namespace Omr {
inline constexpr int AnnualOMRCost = 1;           ///< base-year dollars per year
inline constexpr int OMREscalationRate = 2;       ///< annual and non-annual OM&R
inline constexpr int AnnualPV = 3;                ///< stored, recomputed: PV of annual OM&R
inline constexpr int NumNonAnnual = 4;            ///< 0..50
inline constexpr int NonAnnualEscalationRate = 5; ///< computed: copy of element 2
inline constexpr int NonAnnualPV = 6;             ///< computed
inline constexpr int kLast = 6;
}  // namespace Omr

/// `TempFinancing(t, k)` elements: row 1 holds the loan terms, rows
/// 1..PCYears the computed yearly values.
namespace Tf {
inline constexpr int TermsRow = 1;                 ///< the row of the loan terms
inline constexpr int TempLoanShare = 1;            ///< row 1; 0 = no temporary loan
inline constexpr int TempLoanRate = 3;             ///< row 1; annual interest rate
inline constexpr int TempLoanPaymentsPerYear = 4;  ///< row 1
inline constexpr int TempLoanFeeRate = 5;          ///< row 1; points
inline constexpr int TempLoanInterestMode = 6;     ///< row 1; 1 accrues, 2 paid periodically
inline constexpr int Draw = 10;                    ///< computed: draw in year t
inline constexpr int Fee = 11;                     ///< computed: fee on that draw
inline constexpr int InterestPV = 13;              ///< computed: PV of the draw's interest
inline constexpr int InterestPaid = 15;            ///< computed: interest paid in year t
inline constexpr int FeePlusInterest = 16;         ///< computed
inline constexpr int CumulativeDraws = 17;         ///< computed
inline constexpr int kLast = 17;
}  // namespace Tf

/// The TempLoanInterestMode code of interest paid periodically; any other
/// positive code accrues to the service date, 0 computes no interest.
inline constexpr int kInterestPaidPeriodically = 2;

/// `LoanData(f, k)` elements of permanent loan f = 1..2.
namespace Ld {
inline constexpr int Share = 1;             ///< of the total initial cost
inline constexpr int Term = 2;              ///< years
inline constexpr int Rate = 3;              ///< annual interest rate
inline constexpr int PaymentsPerYear = 4;
inline constexpr int FeeRate = 5;           ///< points
inline constexpr int Kind = 6;              ///< code of a vexo::LoanKind, as entered
inline constexpr int PaymentFactor = 7;     ///< computed (kind 1)
inline constexpr int YearsInStudy = 8;      ///< computed: min(term, ServicePeriod)
inline constexpr int Amount = 10;           ///< computed
inline constexpr int FeeAmount = 11;        ///< computed
inline constexpr int InterestPVYearEnd = 12;///< computed: each year's interest at year end
inline constexpr int InterestPV = 13;       ///< computed: at the payment times
inline constexpr int PrincipalPV = 14;      ///< computed: principal of the level payments
inline constexpr int BalancePV = 15;        ///< computed: principal or balance paid at the end
inline constexpr int kLast = 17;
}  // namespace Ld

/// `EnergyData(e, k)` elements of energy use e = 1..4.
namespace Ed {
inline constexpr int EnergyTypeCode = 1;     ///< 1..9; 1 = electricity
inline constexpr int AnnualConsumption = 2;  ///< in the use's units
inline constexpr int PricePerUnit = 3;       ///< base-year dollars
inline constexpr int DemandCharge = 4;       ///< annual, base-year dollars
inline constexpr int EscalationType = 5;     ///< code of a vexo::EscalationType
inline constexpr int EnergyUnitCode = 6;     ///< 1..9
inline constexpr int NumEscalationPairs = 7;
inline constexpr int NumUsagePairs = 8;      ///< 0 = no usage index
inline constexpr int PresentValue = 9;       ///< computed, referred to the base date
inline constexpr int kLast = 9;
}  // namespace Ed

/// `DateYear(k)`, `DateMonth(k)`: the calendar year and month of date k.
namespace Dt {
inline constexpr int BaseDate = 1;
inline constexpr int ServiceDate = 2;
inline constexpr int StudyEnd = 3;  ///< the last month of the study period
inline constexpr int PCEnd = 4;     ///< the last month of planning/construction, when there is one
inline constexpr int MilconMidpoint = 5;  ///< types 6, 7 with a planning/construction period
inline constexpr int kLast = 5;
}  // namespace Dt

/// The kind of analysis, by the codes the files store (1..7); menus list
/// them in the order 4, 5, 1, 2, 3, 6, 7.
enum class AnalysisType {
  BusinessTax = 1,           ///< depreciation and all expenses deductible
  OwnerOccupiedHouse = 2,    ///< mortgage interest and property taxes deductible
  General = 3,               ///< public or private, without taxes or special guidelines
  FederalEnergy = 4,         ///< Federal energy conservation under FEMP rules
  FederalNonEnergy = 5,      ///< Federal non-energy project under the OMB rules
  MilitaryConstruction = 6,  ///< DoD military construction
  MilitaryOther = 7,         ///< treated like 6 wherever a rule names types 6 and above
};

/// The type a file writes as `code`, or nullopt for a code outside 1..7.
std::optional<AnalysisType> AnalysisTypeFromCode(int code);
/// The code a file writes for `t`.
constexpr int CodeOf(AnalysisType t) { return static_cast<int>(t); }
/// Types 1 and 2: income taxes, tax data and tax results.
constexpr bool HasTaxes(AnalysisType t) {
  return t == AnalysisType::BusinessTax || t == AnalysisType::OwnerOccupiedHouse;
}
/// Types 4 to 7.
constexpr bool IsFederal(AnalysisType t) { return CodeOf(t) >= 4; }
/// Types 6 and 7: mid-year discounting of annual costs, the MILCON midpoint.
constexpr bool IsMilitary(AnalysisType t) { return CodeOf(t) >= 6; }
/// Types 4 and 6, which follow the Federal energy conservation rules.
constexpr bool FollowsFempRules(AnalysisType t) {
  return t == AnalysisType::FederalEnergy || t == AnalysisType::MilitaryConstruction;
}

/// Whether escalation rates include general inflation, by the files' codes.
enum class DollarBasis {
  Constant = 1,  ///< rates exclude general inflation
  Current = 2,   ///< rates include it
};

/// The basis a file writes as `code`, or nullopt for a code other than 1, 2.
std::optional<DollarBasis> DollarBasisFromCode(int code);
constexpr int CodeOf(DollarBasis b) { return static_cast<int>(b); }

/// Depreciation methods (type 1), by the codes ComponentData(r,
/// Cd::DeprMethod) and ReplacementData(r, i, Rd::DeprMethod) hold.
enum class DeprMethod {
  None = 0,
  StraightLine = 1,
  DecliningBalance = 2,  ///< switching to straight line when that gives more
  SumOfYearsDigits = 3,
  FactorTable = 4,       ///< annual factors from a depreciation table file
};

/// The method a stored code names: the code's CINT. A hand-made file may
/// hold a code outside 0..4; it is kept as that number, which no
/// enumerator names, and builds no schedule.
inline DeprMethod DeprMethodOf(Single code) { return static_cast<DeprMethod>(Cint(code)); }
constexpr int CodeOf(DeprMethod m) { return static_cast<int>(m); }
/// Whether a stored code makes the item depreciated, the rule the input data
/// file's layout and the computation follow: any code but 0 (a code that
/// names no method counts, and builds no schedule).
constexpr bool HasDeprMethod(Single code) { return code != 0; }

/// How the prices of an energy use escalate, by the codes EnergyData(e,
/// Ed::EscalationType) holds.
enum class EscalationType {
  UserRates = 1,        ///< the user's own schedule
  DoeRates = 2,         ///< the DOE projections, shown but not edited
  UserModifiedDoe = 3,  ///< the DOE projections as the user changed them
};

/// The type a stored code names: the code's CINT (a hand-made code outside
/// 1..3 is kept as that number, which no enumerator names).
inline EscalationType EscalationTypeOf(Single code) {
  return static_cast<EscalationType>(Cint(code));
}
constexpr int CodeOf(EscalationType t) { return static_cast<int>(t); }
/// Types 2 and 3, whose schedules come from the energy price projections.
constexpr bool UsesDoeRates(EscalationType t) {
  return t == EscalationType::DoeRates || t == EscalationType::UserModifiedDoe;
}

/// How a permanent loan is repaid. The files store the code as entered
/// (LoanData(f, Ld::Kind)): 1 level payments, 2 interest only, any other
/// value compounds.
enum class LoanKind {
  LevelPayments = 1,  ///< principal and interest in equal payments
  InterestOnly = 2,   ///< interest paid, the principal at the end
  Compounded = 3,     ///< interest compounds, paid with the principal at the end
};

constexpr int CodeOf(LoanKind k) { return static_cast<int>(k); }
/// The kind a stored code stands for: by its CINT, anything but 1 and 2
/// compounding.
inline LoanKind LoanKindOf(Single code) {
  const int k = Cint(code);
  if (k == CodeOf(LoanKind::LevelPayments)) return LoanKind::LevelPayments;
  if (k == CodeOf(LoanKind::InterestOnly)) return LoanKind::InterestOnly;
  return LoanKind::Compounded;
}

/// Which OMB discount rate a type 5 analysis uses; the files hold "1", "2"
/// or nothing.
enum class OmbRateKind {
  Unset = 0,              ///< not chosen yet (and every type but 5)
  PublicInvestment = 1,   ///< public investment and regulatory analyses: rate 1
  CostEffectiveness = 2,  ///< cost effectiveness, lease-purchase ...: by study period
};

/// The file's text for `k`: "1", "2" or "".
std::string OmbRateKindText(OmbRateKind k);
/// The kind a file's text stands for: "" Unset, "2" CostEffectiveness, any
/// other text PublicInvestment (the rate any kind but 2 has always used).
OmbRateKind OmbRateKindOf(std::string_view text);

/// Tax data of analysis types 1 and 2 (the system's `TaxParams` table,
/// element numbers in the comments).
struct TaxParams {
  Single CreditBasisReduction = 0;      ///< (0) type 1: credit share taken off the basis
  Single CombinedIncomeTaxRate = 0;     ///< (1) derived: fed + state x (1 - fed)
  Single PropertyTaxRate = 0;           ///< (2)
  Single CapitalGainsTaxableShare = 0;  ///< (3)
  Single GainTaxTreatment = 0;          ///< (6) type 1: 0..3
  Single RateScheduleType = 0;          ///< (7) every type with energy: DOE schedule 1..3
  Single FederalIncomeTaxRate = 0;      ///< (8)
  Single StateIncomeTaxRate = 0;        ///< (9)
  bool operator==(const TaxParams&) const = default;
};

struct Project {
  /// A new general analysis (type 3), every table sized as ClearProject sizes it.
  Project() : Project(vexo::AnalysisType::General, 1) {}
  /// A new project of analysis type `type`, its tables sized once for that
  /// type and for `tempFinancingRows` rows of temporary financing, as
  /// ClearProject sizes them: what a loader builds once it knows both.
  Project(vexo::AnalysisType type, int tempFinancingRows);

  // --- General project data.
  vexo::AnalysisType AnalysisType = vexo::AnalysisType::General;
  vexo::DollarBasis DollarBasis = vexo::DollarBasis::Constant;
  std::string AlternativeName;
  std::string Comment;
  std::string DateSaved;      ///< stamp of the last save, "mm-dd-yyyy/hh:mm:ss"
  std::string SaveStampText;  ///< the stamp built by the latest save
  Single BaseDate = 0;        ///< decimal year; present values are taken to it
  Single StudyPeriodYears = 0;  ///< from the base date, 2..99
  Single PCPeriodYears = 0;   ///< planning/construction period; 0 = none
  Single DiscountRate = 0;    ///< real (constant $) or nominal (current $)
  Single GeneralInflationRate = 0;  ///< carried only; current-dollar analyses
  vexo::OmbRateKind OmbRateKind = vexo::OmbRateKind::Unset;  ///< type 5
  Single MilconMidpointDate = 0;    ///< types 6 and 7
  Single PropertyTaxDeductibleShare = 1;  ///< type 2
  Single MortgageDeductibleShare = 1;     ///< type 2
  vexo::TaxParams TaxParams;
  int MaxReplacements = kMaxReplacementsDefault;  ///< 8, or 4 for types 1 and 2

  // --- Derived by DerivePeriods.
  int PCYears = 0;            ///< CEIL(PCPeriodYears)
  int StudyYears = 0;         ///< CEIL(StudyPeriodYears)
  Single ServicePeriod = 0;   ///< StudyPeriodYears - PCPeriodYears
  int ServiceYears = 0;       ///< CEIL(ServicePeriod)
  Single ServiceDate = 0;     ///< BaseDate + PCPeriodYears
  Single StudyEndDate = 0;    ///< BaseDate + StudyPeriodYears
  Single PCEndDate = 0;       ///< BaseDate + PCPeriodYears when that period is not 0
  /// Calendar year and month of the dates Dt::BaseDate .. Dt::MilconMidpoint.
  Table<int, 1> DateYear{"DateYear"};
  Table<int, 1> DateMonth{"DateMonth"};

  // --- Capital components: record 0 alone when NumComponents is 0.
  int NumComponents = 0;
  Table<std::string, 1> ComponentName{"ComponentName"};      ///< (0..6)
  Table<Single, 2> ComponentData{"ComponentData"};           ///< (0..6, 0..18)
  Table<Single, 2> CostPhasing{"CostPhasing"};               ///< (0..6, 0..12)
  Table<std::string, 1> DeprFile{"DeprFile"};                ///< (0..6)
  Table<Single, 2> DeprFactors{"DeprFactors"};               ///< (0..6, 0..35)
  Table<Single, 3> ReplacementData{"ReplacementData"};       ///< (0..6, 0..Max, 0..11)
  Table<Single, 3> ReplDeprData{"ReplDeprData"};             ///< (0..6, 0..Max, 0..4)
  Table<std::string, 2> ReplDeprFile{"ReplDeprFile"};        ///< (0..6, 0..Max)
  Table<Single, 3> ReplDeprFactors{"ReplDeprFactors"};       ///< (0..6, 0..Max, 0..35)
  Table<Single, 2> OMRData{"OMRData"};                       ///< (0..6, 0..6)
  Table<Single, 2> NonAnnualYear{"NonAnnualYear"};           ///< (0..6, 0..50)
  Table<Single, 2> NonAnnualCost{"NonAnnualCost"};           ///< (0..6, 0..50)

  // --- Financing.
  Table<Single, 2> TempFinancing{"TempFinancing"};  ///< (0..rows, 0..17)
  int NumLoans = 0;                                  ///< 0..2
  Table<Single, 2> LoanData{"LoanData"};            ///< (0..2, 0..17)

  // --- Energy, for the project as a whole.
  int NumEnergyUses = 0;           ///< 0..4
  std::string EnergyPriceFile;     ///< DOE projection file used for the rates
  std::string EnergyPriceTitle;    ///< its edition text
  std::string StateCode;           ///< two letters, or "US"
  int DOERegion = 0;               ///< 1..5 (5 = U.S. average)
  std::string BlockRateFile;       ///< ".BLK" in the current directory, or empty
  std::string DemandRateFile;      ///< ".DMD" in the current directory, or empty
  Table<Single, 2> EnergyData{"EnergyData"};          ///< (0..4, 0..9)
  Table<int, 1> DOERateEnergyType{"DOERateEnergyType"};  ///< (0..4)
  Table<int, 2> EscalationYear{"EscalationYear"};     ///< (0..4, 0..60)
  Table<Single, 2> EscalationRate{"EscalationRate"};  ///< (0..4, 0..60)
  Table<int, 2> UsageIndexYear{"UsageIndexYear"};     ///< (0..4, 0..60)
  Table<Single, 2> UsageIndex{"UsageIndex"};          ///< (0..4, 0..60)
  Table<Single, 1> MonthlyUse{"MonthlyUse"};          ///< (0..12) kWh
  Table<Single, 1> MonthlyDemand{"MonthlyDemand"};    ///< (0..12) kW

  // --- Named views of the temporary loan terms (row Tf::TermsRow of TempFinancing).
  Single& TempLoanShare() { return TempFinancing(Tf::TermsRow, Tf::TempLoanShare); }
  Single& TempLoanRate() { return TempFinancing(Tf::TermsRow, Tf::TempLoanRate); }
  Single& TempLoanPaymentsPerYear() {
    return TempFinancing(Tf::TermsRow, Tf::TempLoanPaymentsPerYear);
  }
  Single& TempLoanFeeRate() { return TempFinancing(Tf::TermsRow, Tf::TempLoanFeeRate); }
  Single& TempLoanInterestMode() { return TempFinancing(Tf::TermsRow, Tf::TempLoanInterestMode); }
  Single TempLoanShare() const { return TempFinancing(Tf::TermsRow, Tf::TempLoanShare); }
  Single TempLoanRate() const { return TempFinancing(Tf::TermsRow, Tf::TempLoanRate); }
  Single TempLoanPaymentsPerYear() const {
    return TempFinancing(Tf::TermsRow, Tf::TempLoanPaymentsPerYear);
  }
  Single TempLoanFeeRate() const { return TempFinancing(Tf::TermsRow, Tf::TempLoanFeeRate); }

  // --- Typed views of the codes the tables hold as numbers.
  DeprMethod ComponentDeprMethod(int r) const { return DeprMethodOf(ComponentData(r, Cd::DeprMethod)); }
  DeprMethod ReplacementDeprMethod(int r, int i) const {
    return DeprMethodOf(ReplacementData(r, i, Rd::DeprMethod));
  }
  vexo::EscalationType EnergyEscalationType(int e) const {
    return EscalationTypeOf(EnergyData(e, Ed::EscalationType));
  }
  vexo::LoanKind PermanentLoanKind(int f) const { return LoanKindOf(LoanData(f, Ld::Kind)); }
  void SetComponentDeprMethod(int r, DeprMethod m) {
    ComponentData(r, Cd::DeprMethod) = static_cast<Single>(CodeOf(m));
  }
  void SetReplacementDeprMethod(int r, int i, DeprMethod m) {
    ReplacementData(r, i, Rd::DeprMethod) = static_cast<Single>(CodeOf(m));
  }
  void SetEnergyEscalationType(int e, vexo::EscalationType t) {
    EnergyData(e, Ed::EscalationType) = static_cast<Single>(CodeOf(t));
  }

  bool operator==(const Project&) const = default;

  /// The component records in use: 0 alone when NumComponents is 0, else 1..n.
  int FirstRecord() const { return NumComponents == 0 ? 0 : 1; }
  int LastRecord() const { return NumComponents == 0 ? 0 : NumComponents; }
};

/// Sizes every table for a new project, all zero or empty: the component
/// tables for kMaxComponents records and p.MaxReplacements replacements, the
/// temporary financing table for `tempFinancingRows` rows. Clears the name,
/// comment, energy price file and its title, the counts, the discount and inflation rates
/// and the MILCON midpoint; leaves AnalysisType, DollarBasis, StateCode,
/// DOERegion, OmbRateKind, BlockRateFile, DemandRateFile and DateSaved as they
/// were (the editor sets or asks for them).
void ClearProject(Project& p, int tempFinancingRows = 1);

/// Recomputes PCYears, StudyYears, ServicePeriod, ServiceYears, ServiceDate,
/// StudyEndDate, PCEndDate and DateYear/DateMonth(Dt::BaseDate..Dt::kLast) from BaseDate,
/// PCPeriodYears, StudyPeriodYears, MilconMidpointDate and AnalysisType.
void DerivePeriods(Project& p);

/// 8, or 4 for analysis types 1 and 2.
int MaxReplacementsFor(AnalysisType type);

/// The combined income tax rate: federal + state x (1 - federal).
Single CombinedRate(Single federal, Single state);

}  // namespace vexo
