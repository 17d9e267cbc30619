// The comparison set: one entry per tagged LCC output file, copied out of
// the project record and the results the LCC output file loader fills, so
// that the next file can be loaded over them. Both comparisons start from
// it: the lowest-LCC list ranks any number of entries, the comparative
// measures take two. This file builds entries and loads them; it does not
// check them against each other (consistency.h), rank them or print them,
// and it shows nothing: a refusal of the loader comes back as its message.
//
// An entry keeps at most kMaxKeptPCCashFlows planning/construction and
// kMaxKeptServiceCashFlows service-year cash flows, and energy type and
// units codes 1..9. A file that carries more, or another code, is refused
// as a corrupted LCC output file (a RunError naming it): nothing is cut or
// looked up out of range silently.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "base/table.h"
#include "project/lcc_output_file.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

class FileSystem;

/// Files a lowest-LCC comparison takes; the comparative measures take two.
inline constexpr int kMinLowestLccFiles = 2;
inline constexpr int kMaxLowestLccFiles = 100;

/// Cash-flow values an entry keeps: the planning/construction list (PCYears
/// + 1 values, the last at the service date) and the service-year list.
inline constexpr int kMaxKeptPCCashFlows = 10;
inline constexpr int kMaxKeptServiceCashFlows = 100;

/// Energy type and units codes an entry accepts, 1..kEnergyCodes (the
/// title lists name nine of each).
inline constexpr int kEnergyCodes = 9;

/// The results R(k) of an entry, k = 1..kLastResult: R(k) for k = 1..19 is
/// the summary cell (3, k) of the result table, with the remaining value,
/// the construction-interest tax saving and the tax savings negated so that
/// they count as reductions of cost; R(20) = R(7) + R(11), formed after the
/// sign change. Present values at the base date, dollars.
namespace Rk {
inline constexpr int RemainingValue = lcc::RemainingValue.column;  ///< negated
inline constexpr int GainTax = lcc::GainTax.column;  ///< tax on gains from remaining values
inline constexpr int PropertyTaxes = lcc::PropertyTaxes.column;
inline constexpr int OMR = lcc::OMR.column;
inline constexpr int InitialCost = lcc::InitialCost.column;  ///< or cash requirements with loans
inline constexpr int FinancingCosts = lcc::FinancingCosts.column;
inline constexpr int ConstructionInterestSaving =
    lcc::ConstructionInterestSaving.column;                ///< negated
inline constexpr int TotalLcc = lcc::TotalLcc.column;      ///< with tax adjustments
inline constexpr int TaxSavings = lcc::TaxSavings.column;  ///< negated
inline constexpr int ReplacementCosts = lcc::ReplacementCosts.column;
inline constexpr int EnergyCosts = lcc::EnergyCosts.column;
/// The last summary cell an entry copies.
inline constexpr int kLastCopied = lcc::EnergyCosts.column;
/// Initial investment less the construction-interest tax saving: the order
/// of the lowest-LCC list and what decides the base case.
inline constexpr int InvestmentSubtotal = kLastCopied + 1;
inline constexpr int kLast = InvestmentSubtotal;
}  // namespace Rk

/// One energy use of an entry, as the file stores it.
struct EnergyRow {
  int TypeCode = 0;     ///< 1..9, names from EnergyTypeNames
  Single Quantity = 0;  ///< annual consumption, in the row's units
  Single Price = 0;     ///< base-year dollars per unit
  int UnitsCode = 0;    ///< 1..9, names from EnergyUnitNames
  bool operator==(const EnergyRow&) const = default;
};

struct ComparisonEntry {
  std::string FileName;  ///< the tagged name, without folder and extension
  std::string AlternativeName;

  // --- The parameters the consistency checks and the reports read, as
  // stored in the file.
  Single PCPeriodYears = 0;
  Single StudyPeriodYears = 0;
  Single BaseDate = 0;
  Single ServiceDate = 0;
  vexo::DollarBasis DollarBasis = vexo::DollarBasis::Constant;
  Single DiscountRate = 0;
  Single CombinedIncomeTaxRate = 0;
  Single PropertyTaxRate = 0;
  Single CapitalGainsTaxableShare = 0;
  vexo::AnalysisType AnalysisType = vexo::AnalysisType::General;
  Single GainTaxTreatment = 0;
  Single FederalIncomeTaxRate = 0;
  Single StateIncomeTaxRate = 0;
  Single CreditBasisReduction = 0;
  int NumLoans = 0;
  /// Calendar year and month of the dates Dt::BaseDate..Dt::PCEnd (the
  /// report's periods), derived as a load derives them.
  std::array<int, Dt::PCEnd + 1> DateYear{};
  std::array<int, Dt::PCEnd + 1> DateMonth{};

  /// R(1..Rk::kLast), see Rk.
  Table<Single, 1> R{"R"};

  /// The energy uses in file order, 1..NumEnergyUses.
  Table<EnergyRow, 1> Energy{"Energy"};
  /// For each type code c = 1..9: the last row with that code (0 = none),
  /// and the sum of the annual quantities of every row with it.
  std::array<int, kEnergyCodes + 1> EnergyRowOfType{};
  std::array<Single, kEnergyCodes + 1> EnergyQuantityOfType{};

  /// P(1..p): the planning/construction cash flows of the years 1..PCYears
  /// and, last, the cash paid at the service date; Q(1..q): the net cash
  /// flows of the service years. Undiscounted dollars of their years.
  Table<Single, 1> PCCashFlows{"PCCashFlows"};
  Table<Single, 1> ServiceCashFlows{"ServiceCashFlows"};

  int NumEnergyUses() const { return Energy.Hi(0); }
  int NumPCCashFlows() const { return PCCashFlows.Hi(0); }
  int NumServiceCashFlows() const { return ServiceCashFlows.Hi(0); }
  bool operator==(const ComparisonEntry&) const = default;
};

/// The entry of a loaded alternative `p` with results `r` (as the LCC
/// output file loader leaves them), tagged as `fileName`. `where` names the
/// file in a refusal: a RunError when the file carries more cash flows than
/// an entry keeps or an energy code outside 1..9.
ComparisonEntry MakeComparisonEntry(const std::string& fileName, const Project& p,
                                    const LccResults& r, const std::string& where);

/// One file loaded for a comparison: the loader's outcome (its message when
/// it refused the file) and, when it loaded, the entry.
struct ComparisonLoad {
  LccLoadResult Load;
  std::optional<ComparisonEntry> Entry;
};

/// Loads `dataDirectory` + name + ".LCC" through the LCC output file loader
/// (with its staleness check against the input data file) on a fresh record,
/// and makes its entry. A malformed file is a RunError, as the loader gives it.
ComparisonLoad LoadComparisonEntry(FileSystem& fs, const std::string& dataDirectory,
                                   const std::string& name);

}  // namespace vexo
