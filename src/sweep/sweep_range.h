// The ranges of a sensitivity sweep as the command line writes them
// (NAME=FROM:TO:STEP) and the values of a range. The quantities, their
// names and how a value is set into a copy of the project record are
// variation/quantities.h. Parsing reports what is wrong with the text.
// Nothing here computes or prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "variation/quantities.h"

namespace vexo {

/// Values a range may hold; a sweep of two quantities at most
/// kMaxSweepPoints combinations.
inline constexpr int kMaxSweepValues = 1000;
inline constexpr int kMaxSweepPoints = 10000;

/// A range of values: FROM, FROM + STEP, ... up to TO (TO itself when it is
/// on the grid within a billionth of a step).
struct SweepRange {
  SweepVariable variable = SweepVariable::Discount;
  double from = 0;
  double to = 0;
  double step = 1;

  int Count() const;
  /// The values in increasing order, each FROM + i x STEP (no drift); a
  /// value within a billionth of a step of 0 is 0.
  std::vector<double> Values() const;
};

/// A parsed range, or what is wrong with the text (a usage error).
struct SweepRangeParse {
  std::optional<SweepRange> range;
  std::string error;
  /// Said on standard error, the range still swept: a rate given as a
  /// fraction above 1 (discount=1:20:1 sweeps 100 % to 2000 %).
  std::string warning;
};

/// Parses "NAME=FROM:TO:STEP": a known name, three finite numbers, STEP above
/// 0, FROM not above TO, whole numbers of years for study, at most
/// kMaxSweepValues values. The numbers of a rate may end in "%" (per cent:
/// "discount=1%:20%:1%" is 0.01 to 0.20 by 0.01); other quantities take no
/// "%".
SweepRangeParse ParseSweepRange(std::string_view text);

}  // namespace vexo
