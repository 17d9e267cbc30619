/*
 * Sizes and zeroes the results for one project, and raises the error for a cell outside the result
 * table. SizeFor turns each array's symbolic dimensions into index bounds read from the project,
 * so its year counts must be derived beforehand.
 */
#include "project/results.h"

#include <string>
#include <type_traits>
#include <utility>

#include "base/run_error.h"
#include "project/project.h"

namespace vexo {

namespace {

struct Extent {
  int lo = 0;
  int hi = -1;
};

// Resizes `a` to the extents of its dimensions (the first R of `dims`).
template <class T, int R, class Extents>
void SizeTable(Table<T, R>& a, const std::array<LccResults::Dim, 3>& dims, const Extents& of) {
  // Bounds come out in pairs: j = 0, 1, 2, 3 gives lo and hi of dimension 0, then lo and hi of
  // dimension 1.
  auto bound = [&](size_t j) {
    const Extent e = of(dims[j / 2]);
    return j % 2 == 0 ? e.lo : e.hi;
  };
  [&]<size_t... J>(std::index_sequence<J...>) {
    a.Resize(bound(J)...);
  }
  (std::make_index_sequence<2 * R>{});
}

}  // namespace

void LccResultTable::OutOfRange(LccCell c) {
  throw RunError("index out of range: LccTable cell (" + std::to_string(c.row) + "," +
                 std::to_string(c.column) + ") outside (1.." + std::to_string(kLccRows) + ", 1.." +
                 std::to_string(kLccColumns) + ")");
}

void LccResults::SizeFor(const Project& p, Arrays which) {
  LccTable.Clear();
  for (Single* v : Scalars(*this)) *v = 0;
  auto extent = [&p](Dim d) {
    switch (d) {
      case Dim::Record:
        return Extent{0, p.LastRecord()};
      case Dim::Replacement:
        return Extent{0, p.ReplacementData.Hi(1)};
      case Dim::PaymentRow:
        return Extent{Pyp::All, Pyp::Equity};
      case Dim::PaymentYear:
        return Extent{0, p.PCYears + 1};
      case Dim::PCYear:
        // With PCYears 0 this is still 1..1, which keeps the element for the service date cash.
        return Extent{1, p.PCYears + 1};
      case Dim::ServiceYear:
        return Extent{1, p.ServiceYears};
    }
    return Extent{};
  };
  ForEachArray(*this, [&](auto& a, const Shape& shape) {
    // Arrays left out are replaced, not skipped, so an earlier computation's values cannot survive
    // a load.
    if (which == Arrays::InLccOutputFile && !shape.inLccOutputFile)
      a = std::remove_cvref_t<decltype(a)>(a.Name());  // empty
    else
      SizeTable(a, shape.dims, extent);
  });
}

}  // namespace vexo
