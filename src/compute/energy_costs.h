// Energy costs: for each energy use, the annual cost at base-date prices
// (consumption x price + demand charge, or for electricity the monthly bills
// of the block rate and demand rate files the record names), escalated by
// the use's calendar-year price index and weighted by its usage index, with
// the present value at the service date and the year-by-year amounts.
//
// Invariants:
//   1. Prices escalate by calendar year: PriceIndex(w) is the price level at
//      the start of calendar year w (w = 1 is the base year) relative to the
//      start of the base year; within a year the level is interpolated
//      geometrically. A payment is priced at its own calendar position,
//      relative to the level at the base date.
//   2. Payments sit at the ends of service years (mid-years under mid-year
//      timing); the partial last year pays its share at the end of the
//      service period (mid-year timing: at its middle when it is longer
//      than half a year).
//   3. EnergyData(k,9) and lcc::EnergyPV leave here referred to the
//      service date; the base-date shift moves both, once.
//   4. When a rate file prices electricity, EnergyData(k,2), (k,3) and (k,4)
//      are overwritten with what the files give, so the results show them.
#pragma once

#include "compute/lcc_work.h"
#include "compute/rate_files.h"

namespace vexo {

/// Step 10. Reads the rate files through `rates` only when an electricity
/// use needs them (a RunError names a file that cannot be read or is wrong).
void ComputeEnergy(Project& p, RateFileSource& rates, LccWork& w, LccResults& r);

/// Calendar placement of the service date: years from the start of the base
/// year. The months of the planning/construction period are counted whole
/// (CINT of its fraction x 12) from the base date's month.
double ServiceDateOffset(const Project& p);

}  // namespace vexo
