// Table: the system's fixed-bound arrays, `ComponentData(0..6, 0..18)` and
// the like. Every dimension has its own lower and upper bound; Resize sets
// new bounds and clears every element. An index outside the bounds is a
// RunError naming the table and the index, never undefined behaviour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/run_error.h"

namespace vexo {

template <class T, int Rank>
class Table {
  static_assert(Rank >= 1 && Rank <= 3, "tables have one to three dimensions");

 public:
  explicit Table(const char* name = "table") : name_(name) {}

  /// New bounds, given as lo, hi per dimension (`Resize(0, 6, 0, 18)`); every
  /// element becomes T{}. An upper bound below the lower bound leaves that
  /// dimension empty.
  template <class... I>
    requires(sizeof...(I) == 2 * Rank)
  void Resize(I... lohi) {
    const int v[] = {static_cast<int>(lohi)...};
    size_t n = 1;
    for (int d = 0; d < Rank; ++d) {
      lo_[d] = v[2 * d];
      hi_[d] = v[2 * d + 1];
      extent_[d] = hi_[d] >= lo_[d] ? static_cast<uint64_t>(int64_t{hi_[d]} - lo_[d]) + 1 : 0;
      n *= static_cast<size_t>(extent_[d]);
    }
    data_.assign(n, T{});
  }

  /// Every element back to T{}, bounds kept.
  void Clear() { data_.assign(data_.size(), T{}); }

  template <class... I>
    requires(sizeof...(I) == Rank)
  T& operator()(I... index) {
    return data_[Offset({static_cast<int>(index)...})];
  }
  template <class... I>
    requires(sizeof...(I) == Rank)
  const T& operator()(I... index) const {
    return data_[Offset({static_cast<int>(index)...})];
  }

  /// True when the index lies inside the bounds.
  template <class... I>
    requires(sizeof...(I) == Rank)
  bool Contains(I... index) const {
    const int v[] = {static_cast<int>(index)...};
    for (int d = 0; d < Rank; ++d)
      if (v[d] < lo_[d] || v[d] > hi_[d]) return false;
    return true;
  }

  int Lo(int dim = 0) const { return lo_[dim]; }
  int Hi(int dim = 0) const { return hi_[dim]; }
  const char* Name() const { return name_; }
  bool operator==(const Table& o) const {
    return lo_ == o.lo_ && hi_ == o.hi_ && data_ == o.data_;
  }

 private:
  size_t Offset(const std::array<int, Rank>& v) const {
    size_t off = 0;
    for (int d = 0; d < Rank; ++d) {
      // An index below the lower bound wraps past every extent, so one
      // comparison checks both bounds.
      const uint64_t at = static_cast<uint64_t>(int64_t{v[d]} - lo_[d]);
      if (at >= extent_[d]) [[unlikely]]
        OutOfRange(v);
      off = off * static_cast<size_t>(extent_[d]) + static_cast<size_t>(at);
    }
    return off;
  }

  [[noreturn]] void OutOfRange(const std::array<int, Rank>& v) const {
    std::string idx, bounds;
    for (int d = 0; d < Rank; ++d) {
      if (d) {
        idx += ",";
        bounds += ", ";
      }
      idx += std::to_string(v[d]);
      bounds += std::to_string(lo_[d]) + ".." + std::to_string(hi_[d]);
    }
    throw RunError("index out of range: " + std::string(name_) + "(" + idx +
                   ") outside (" + bounds + ")");
  }

  const char* name_;
  std::array<int, Rank> lo_{};
  std::array<int, Rank> hi_ = MinusOnes();  // empty until Resize
  std::array<uint64_t, Rank> extent_{};     // elements per dimension, from lo_ and hi_
  static constexpr std::array<int, Rank> MinusOnes() {
    std::array<int, Rank> a{};
    a.fill(-1);
    return a;
  }
  std::vector<T> data_;

 public:
  Table(const Table&) = default;
  Table& operator=(const Table&) = default;
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;
};

}  // namespace vexo
