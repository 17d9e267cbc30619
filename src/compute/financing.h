// Financing of the initial investment: the temporary construction loan of
// the planning/construction period, the permanent loans from the service
// date, the cash paid at the service date, and the deduction of the
// permanent loans' fees for the two tax types.
//
// Invariants:
//   1. Planning/construction amounts are discounted straight to the base
//      date (a payment of year t at t - 1); permanent-loan amounts to the
//      service date (payment j of loan year v at v - 1 + j/m), and are moved
//      by the base-date shift. The fee deductions (lcc::FeeDeductions and
//      lcc::FeeRestDeduction) are referred to the base date directly and
//      are not shifted.
//   2. The temporary loan's interest and principal are cash flows of the
//      planning/construction years (TempFinancing(t,16), PCYearPayments) and
//      its draws are repaid from the cash at the service date; they are not
//      booked into the service-year arrays as well, so no cash flow counts
//      them twice. Present values are the same either way.
//   3. A loan is followed only within the service period: one whose term
//      runs past it is closed at its end by paying the balance still owed.
//   4. Every cell the loans share (the year arrays) receives the first
//      loan's amounts before the second's, and each cell its amounts in
//      time order, as when one loan is repaid after the other: the loans
//      are repaid side by side, but every rounded sum is formed in that order.
#pragma once

#include "compute/lcc_work.h"

namespace vexo {

/// Step 3 (only with a planning/construction period): draws, fees and
/// interest of the temporary loan, and the equity paid in each year.
void ComputeTemporaryLoan(Project& p, LccWork& w, LccResults& r);
/// Step 4: permanent loans, the cash at the service date, and the
/// deduction of the loan fees (types 1 and 2), in this order: lend at the
/// service date, pay the cash and fees there, follow each loan through the
/// study period and repay it, deduct the interest, add the loans' present
/// values to the table, deduct the fees.
void ComputePermanentLoans(Project& p, LccWork& w, LccResults& r);

}  // namespace vexo
