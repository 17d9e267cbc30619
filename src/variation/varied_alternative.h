// One alternative computed with some of its quantities set to other values
// (quantities.h): the way a sensitivity sweep computes a point and a
// simulation a draw. Each computation starts from the record as it was
// loaded, on a fresh copy, never from the previous one's results; the
// study period is set first, so a shift of the escalation rates sees the
// study period it must reach. What comes out is the cost categories of the
// LCC summary, or why the values make the project impossible or the engine
// refused it.
#pragma once

#include <span>
#include <string>

#include "project/project.h"
#include "project/results.h"
#include "variation/quantities.h"
#include "variation/scaled_rate_files.h"

namespace vexo {

/// The cost categories of a computed alternative, present values at the
/// base date in dollars; RemainingValue and TaxAdjustments are subtracted in
/// the LCC.
struct AlternativeCosts {
  Single TotalLcc = 0;
  Single InitialCost = 0;  ///< or the cash requirements with loans
  Single Financing = 0;
  Single OMR = 0;
  Single Energy = 0;
  Single Replacements = 0;
  Single RemainingValue = 0;
  Single PropertyTaxes = 0;
  /// Types 1 and 2: tax savings and the construction-interest saving less
  /// the tax on gains, as the LCC summary's "LESS: TAX ADJUSTMENTS".
  Single TaxAdjustments = 0;
};

/// A category as the tables show it: two heading words, the name in texts
/// and CSV headings, and its cell.
struct CostCategory {
  const char* Head1;
  const char* Head2;
  const char* Name;
  Single AlternativeCosts::*Cell;
};

/// Every category but the total, in the order the tables give them room.
inline constexpr CostCategory kCostCategories[] = {
    {"INITIAL", "COST", "initial cost", &AlternativeCosts::InitialCost},
    {"ENERGY", "COSTS", "energy", &AlternativeCosts::Energy},
    {"OM&R", "COSTS", "OM&R", &AlternativeCosts::OMR},
    {"REPLACE-", "MENTS", "replacements", &AlternativeCosts::Replacements},
    {"REMAINING", "VALUE", "remaining value", &AlternativeCosts::RemainingValue},
    {"FINANCING", "COSTS", "financing", &AlternativeCosts::Financing},
    {"TAX ADJUST-", "MENTS", "tax adjustments", &AlternativeCosts::TaxAdjustments},
    {"PROPERTY", "TAXES", "property taxes", &AlternativeCosts::PropertyTaxes},
};

/// The categories of computed results.
AlternativeCosts CostsOf(const LccResults& r);

/// One alternative to vary: a sweep's or a simulation's input.
struct VariedInput {
  std::string FileName;             ///< the input data file's base name, for headings
  Project Record;                   ///< as the input data file loads it
  RateFileSource* Rates = nullptr;  ///< the rate files it names
};

/// A quantity and the value it takes.
struct QuantityValue {
  SweepVariable variable = SweepVariable::Discount;
  double value = 0;
};

/// Computes `loaded` with `values` set, into `work` (overwritten with a
/// copy of `loaded` first) and `results`; the price values also scale the
/// charges of `rates` (their product, the record's prices being multiplied
/// by each in turn). Returns why it could not be computed, or ""; a failed
/// internal check (InternalError) is not such a reason and is thrown on.
/// `engineRuns`, when given, counts the times the engine was started (not
/// when a value was impossible).
std::string ComputeVaried(const Project& loaded, std::span<const QuantityValue> values,
                          SweepRateFiles& rates, Project& work, LccResults& results,
                          int* engineRuns = nullptr);

}  // namespace vexo
