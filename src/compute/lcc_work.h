// The working state one computation passes from stream to stream: the time
// base, and what a later stream needs of an earlier one that is not a
// result of its own (the depreciation totals and bases that the tax on
// gains reads, the loan fees left for the end). Internal to the engine.
#pragma once

#include <array>

#include "base/numbers.h"
#include "compute/time_base.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// Adds `amount` (double) into a stored cell: the sum is rounded once, as
/// every stored value is.
inline void AddTo(Single& cell, double amount) {
  cell = ToSingle(static_cast<double>(cell) + amount);
}

/// Depreciation totals of one item over the years counted in the study
/// period, for the tax on gains: straight-line and depreciation actually
/// taken (the expensed part included).
struct DeprTotals {
  double straightLine = 0;
  double taken = 0;
};

struct LccWork {
  explicit LccWork(const Project& p) : time(p) {}

  TimeBase time;
  /// Depreciable basis V of each initial investment: the escalated initial
  /// cost, plus its share of the construction financing costs when it is
  /// depreciated and there is a temporary loan.
  std::array<double, kMaxComponents + 1> basis{};
  std::array<DeprTotals, kMaxComponents + 1> componentDepr{};
  std::array<std::array<DeprTotals, kMaxReplacementsDefault + 1>, kMaxComponents + 1> replacementDepr{};
  /// Type 1: permanent loan fees not yet deducted at the end of the loans
  /// within the study period (summed over the loans).
  double undeductedFees = 0;
};

/// The replacements of component r in use: 1..CINT(NumReplacements).
inline int ReplacementCount(const Project& p, int r) {
  return Cint(p.ComponentData(r, Cd::NumReplacements));
}

/// True when replacement i of r happens: its time lies within the service
/// period. One past it is ignored by every stream.
inline bool ReplacementHappens(const Project& p, const TimeBase& tb, int r, int i) {
  return !tb.AfterServicePeriod(p.ReplacementData(r, i, Rd::Time));
}

}  // namespace vexo
