#include "project/results.h"

#include <string>
#include <type_traits>

#include "base/run_error.h"
#include "project/project.h"

namespace vexo {

void LccResultTable::OutOfRange(LccCell c) {
  throw RunError("index out of range: LccTable cell (" + std::to_string(c.row) + "," +
                 std::to_string(c.column) + ") outside (1.." + std::to_string(kLccRows) + ", 1.." +
                 std::to_string(kLccColumns) + ")");
}

void LccResults::SizeFor(const Project& p, Arrays which) {
  const int last = p.LastRecord();
  const int maxRepl = p.ReplacementData.Hi(1);
  const int pcYears = p.PCYears;
  const int sy = p.ServiceYears;
  // `size` applied to every array of a group.
  auto each = [](auto&& group, auto size) {
    std::apply([&size](auto&... a) { (size(a), ...); }, group);
  };
  LccTable.Clear();
  each(Scalars(*this), [](Single& v) { v = 0; });

  each(PerComponentAndPaymentYear(*this), [&](auto& a) { a.Resize(0, last, 0, pcYears + 1); });
  each(PerPaymentRowAndYear(*this),
       [&](auto& a) { a.Resize(Pyp::All, Pyp::Equity, 0, pcYears + 1); });
  each(NetCashFlowPerPCYear(*this), [&](auto& a) { a.Resize(1, pcYears + 1); });
  each(NetCashFlowPerServiceYear(*this), [&](auto& a) { a.Resize(1, sy); });

  if (which == Arrays::InLccOutputFile) {
    auto empty = [](auto& a) { a = std::remove_cvref_t<decltype(a)>(a.Name()); };
    each(PerComponent(*this), empty);
    each(PerReplacement(*this), empty);
    each(PerPaymentYear(*this), empty);
    each(PerPCYear(*this), empty);
    each(PerServiceYear(*this), empty);
    each(PerComponentAndServiceYear(*this), empty);
    each(PerReplacementAndServiceYear(*this), empty);
    return;
  }
  each(PerComponent(*this), [&](auto& a) { a.Resize(0, last); });
  each(PerReplacement(*this), [&](auto& a) { a.Resize(0, last, 0, maxRepl); });
  each(PerPaymentYear(*this), [&](auto& a) { a.Resize(0, pcYears + 1); });
  each(PerPCYear(*this), [&](auto& a) { a.Resize(1, pcYears + 1); });
  each(PerServiceYear(*this), [&](auto& a) { a.Resize(1, sy); });
  each(PerComponentAndServiceYear(*this), [&](auto& a) { a.Resize(0, last, 1, sy); });
  each(PerReplacementAndServiceYear(*this), [&](auto& a) { a.Resize(0, last, 0, maxRepl, 1, sy); });
}

}  // namespace vexo
