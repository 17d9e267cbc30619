// The cost streams that depend neither on taxes nor on financing: the
// initial investment over the planning/construction period, replacements,
// remaining and resale values, and annually and non-annually recurring
// OM&R. Each adds its present values (referred to the service date, except
// the initial investment, which has no present value of its own) into the
// result table and the per-component cells, and its undiscounted amounts
// into the service-year arrays.
//
// Invariants:
//   1. ComponentData(r,14), the escalated initial cost, is the capital cost
//      basis of every later stream; it is set here and nowhere else.
//   2. A replacement or non-annual cost after the end of the service period
//      does not happen: it adds nothing anywhere and its escalated cost
//      ReplacementData(r,i,9) stays 0.
//   3. An item that reaches the end of the service period has a remaining
//      value there; one whose life ends before it has a resale value at the
//      end of its life, never both. The remaining-value share is applied as
//      entered, without proration.
#pragma once

#include "compute/lcc_work.h"

namespace vexo {

/// Step 1: payments of the initial cost by planning/construction year,
/// ComponentData(r,14), lcc::EscalatedInitialCost, DepreciableInitialCost,
/// PCYearPayments(Pyp::All, t).
void ComputeInitialInvestment(Project& p, LccWork& w, LccResults& r);
/// Step 2: escalated replacement costs and their present values.
void ComputeReplacements(Project& p, LccWork& w, LccResults& r);
/// Step 7, first half: remaining values at the end of the study period and
/// resale values at the end of a life.
void ComputeRemainingValues(Project& p, LccWork& w, LccResults& r);
/// Step 8: annually and non-annually recurring OM&R.
void ComputeOMR(Project& p, LccWork& w, LccResults& r);

}  // namespace vexo
