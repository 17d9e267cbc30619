// The consistency checks of a comparison: alternatives are compared only
// when their analyses stand on the same footing. Each entry s > 1 of the
// comparison set is checked against entry 1, in this order:
//
//   1. the analysis type (exact); when it differs nothing else is checked;
//   2. the study period, the planning/construction period, the base date
//      and the dollar basis (exact: a constant-dollar and a current-dollar
//      analysis are never compared);
//   3. only when 1-2 agree: the discount rate (the whole part of rate x
//      1000), the federal and state income tax rates, the property tax rate
//      and the capital gains taxable share (each the whole part of rate x
//      10000 + .5) and the depreciation (gain tax) treatment (exact);
//   4. only when 1-3 agree and both have energy uses: the uses of one
//      energy type are paired in order (the k-th of that type in file 1
//      with the k-th in file s). A price that differs is a warning only;
//      units that differ are a mismatch and end the energy checks.
//
// The checks return what they found as data, each with its message lines
// as the screen shows them (file 1's name and value before file s's; rates
// in per cent); showing them, the key waits and the closing lines belong to
// the caller. Every check is a pure function of the two entries.
#pragma once

#include <string>
#include <vector>

#include "compare/comparison_set.h"
#include "project/titles_file.h"

namespace vexo {

/// What the check of one matched pair of energy uses found.
struct EnergyPairCheck {
  /// Two lines when the prices differ (a warning; the comparison goes on).
  std::vector<std::string> PriceWarning;
  /// Three lines when the units differ (a mismatch; the checks stop here).
  std::vector<std::string> UnitsMismatch;
};

struct ConsistencyCheck {
  /// One line per mismatch of steps 1 to 3, in the order above.
  std::vector<std::string> Mismatches;
  /// Every matched energy pair in order, up to and including the first
  /// units mismatch.
  std::vector<EnergyPairCheck> EnergyPairs;

  /// True when nothing stops the comparison (warnings aside).
  bool Consistent() const;
  bool HasPriceWarning() const;
};

/// The lines that close the messages of a file with a mismatch, before the
/// key wait ("These must be the same ...").
inline constexpr const char* kMismatchClosing1 =
    "These must be the same to compare files or compute net savings, SIR and AIRR.";
inline constexpr const char* kMismatchClosing2 =
    "Edit these files to make these variables consistent.";

/// Entry `other` checked against `first` (entry 1 of the set); `titles`
/// names the energy types and units in the energy messages.
ConsistencyCheck CheckConsistency(const ComparisonEntry& first, const ComparisonEntry& other,
                                  const TitleLists& titles);

/// The discount rates agree as the checks compare them: the whole part of
/// rate x 1000, the noise of a stored single tolerated (.042 x 1000 is
/// 41.9999994 in a single's arithmetic, and still 42).
bool DiscountRatesAgree(Single a, Single b);
/// Tax rates and shares agree: the whole part of rate x 10000 + .5.
bool TaxRatesAgree(Single a, Single b);

}  // namespace vexo
