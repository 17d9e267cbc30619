// Year-by-year cash flows: the last step of a computation. The streams have
// already added their undiscounted amounts into the planning/construction
// and service-year arrays; this step combines them into capital, operating
// and financing cash flows before taxes and, for the two tax types, after
// taxes, sums them over the study period, and builds the two net cash-flow
// lists the LCC output file carries.
//
// Invariants:
//   1. The cash paid at the service date, lcc::ServiceDateCash, is the first
//      service year's capital cash flow; the permanent loans' fees are
//      interest of the first service year.
//   2. Every total is the sum of its yearly values (planning/construction
//      years first, where the total has them), added in year order.
//   3. For the types without taxes every after-tax array and total stays 0.
//   4. The net cash-flow lists: planning/construction year t (after tax for
//      types 1 and 2, equity plus fees and interest otherwise), then the cash
//      at the service date as entry PCYears + 1; service year v with the
//      cash at the service date taken out of year 1.
#pragma once

#include "compute/lcc_work.h"

namespace vexo {

/// Step 15, in this order: the planning/construction years and the service
/// date; for types 1 and 2 the planning/construction years' tax savings and
/// after-tax cash flows; then each service year in turn, its operating costs,
/// its cash flows before taxes and, for types 1 and 2, its tax savings and
/// cash flows after taxes; then the two net cash-flow lists.
void ComputeCashFlows(const Project& p, const LccWork& w, LccResults& r);

}  // namespace vexo
