// The working state one computation passes from stream to stream: the time
// base, and what a later stream needs of an earlier one that is not a
// result of its own (the depreciation totals and bases that the tax on
// gains reads, the loan fees left for the end). Internal to the engine.
#pragma once

#include <array>

#include "base/assert.h"
#include "base/numbers.h"
#include "base/run_error.h"
#include "compute/time_base.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// Adds `amount` (double) into a stored cell: the sum is rounded once, as
/// every stored value is.
inline void AddTo(Single& cell, double amount) {
  cell = ToSingle(static_cast<double>(cell) + amount);
}

/// A stored cell added to many times in a row: the running value is rounded
/// to a single after every addition, exactly as AddTo on the cell would do,
/// but kept in a register and written back when the RunningCell goes out of
/// scope. Nothing else may touch the cell meanwhile.
class RunningCell {
 public:
  explicit RunningCell(Single& cell) : cell_(cell), value_(cell) {}
  ~RunningCell() { cell_ = value_; }
  RunningCell(const RunningCell&) = delete;
  RunningCell& operator=(const RunningCell&) = delete;
  void Add(double amount) { value_ = ToSingle(static_cast<double>(value_) + amount); }

 private:
  Single& cell_;
  Single value_;
};

/// One row of a table: the elements t(lead..., v) of its last index, for
/// the hot loops that walk the years. A Table keeps its last index
/// contiguous (row-major storage), so the row is one run of elements; an
/// index outside the row's bounds is still a RunError.
/// Elements first..last of a row, their range checked once when it was
/// made; an index outside it is a broken invariant (VEXO_NEVER), for the
/// innermost loops whose indexes are kept in range by construction.
template <class T>
class RowRange {
 public:
  RowRange(T* first, int lo, int hi) : first_(first), lo_(lo), hi_(hi) {}
  T& operator[](int v) const {
    (void)VEXO_NEVER(v < lo_ || v > hi_);  // no element to fall back on: it throws
    return first_[v - lo_];
  }

 private:
  T* first_;
  int lo_, hi_;
};

template <class T>
class RowRef {
 public:
  RowRef(T* data, int lo, int hi, const char* name) : data_(data), lo_(lo), hi_(hi), name_(name) {}
  T& operator[](int v) const {
    if (v < lo_ || v > hi_) [[unlikely]]
      OutOfRange(v);
    return data_[v - lo_];
  }
  /// Elements first..last (a RunError when the row does not hold them all).
  RowRange<T> Range(int first, int last) const {
    if (last < first) return RowRange<T>(nullptr, first, last);
    (*this)[first];
    (*this)[last];
    return RowRange<T>(&(*this)[first], first, last);
  }

 private:
  [[noreturn]] void OutOfRange(int v) const {
    throw RunError("index out of range: " + std::string(name_) + " year " + std::to_string(v) +
                   " outside " + std::to_string(lo_) + ".." + std::to_string(hi_));
  }
  T* data_;
  int lo_, hi_;
  const char* name_;
};

// Declared inline: as templates alone the compiler keeps the 3-index ones out
// of line, a call in every replacement's setup.
template <class T, int R, class... I>
inline RowRef<T> Row(Table<T, R>& t, I... lead) {
  static_assert(sizeof...(I) == R - 1, "a row is chosen by all indexes but the last");
  const int lo = t.Lo(R - 1), hi = t.Hi(R - 1);
  return RowRef<T>(hi >= lo ? &t(lead..., lo) : nullptr, lo, hi, t.Name());
}

template <class T, int R, class... I>
inline RowRef<const T> Row(const Table<T, R>& t, I... lead) {
  static_assert(sizeof...(I) == R - 1, "a row is chosen by all indexes but the last");
  const int lo = t.Lo(R - 1), hi = t.Hi(R - 1);
  return RowRef<const T>(hi >= lo ? &t(lead..., lo) : nullptr, lo, hi, t.Name());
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
  std::array<std::array<DeprTotals, kMaxReplacementsDefault + 1>, kMaxComponents + 1>
      replacementDepr{};
  /// Type 1: permanent loan fees not yet deducted at the end of the loans
  /// within the study period (summed over the loans).
  double undeductedFees = 0;
};

/// The replacements of component r in use: 1..CINT(NumReplacements).
inline int ReplacementCount(const Project& p, int r) {
  return Cint(p.ComponentData(r, Cd::NumReplacements));
}

/// True when a replacement (its row of ReplacementData) happens: its time
/// lies within the service period. One past it is ignored by every stream.
inline bool ReplacementHappens(const TimeBase& tb, const RowRef<Single>& replacement) {
  return !tb.AfterServicePeriod(replacement[Rd::Time]);
}

}  // namespace vexo
