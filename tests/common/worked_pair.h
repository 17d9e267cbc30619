// The worked pair of alternatives that the comparative measures are checked
// on by hand, for the comparison tests, the menu flows and the command line:
// the same shape, with the initial cost, the annual energy use and the
// remaining value of each alternative given.
#pragma once

#include "project/project.h"

namespace vexo::testing {

/// An alternative of analysis type `type`: base date January 2000 (= the
/// service date), 10 years, 3 %, constant dollars, no escalation. Record 0
/// alone: an initial cost `initial` that lasts (life 999) with a remaining
/// value of `remaining` dollars at the end (none without an initial cost);
/// one natural gas use (type 4,
/// MBtu) of `mbtu` a year at $2.00. Named "Worked <initial>".
///   Base case (10,000, 1,500 MBtu) and alternative (15,000, 1,000 MBtu) at
///   3 % over 10 years, a(10) = (1 - 1.03^-10) / .03 = 8.530203: LCC
///   35,590.61 and 32,060.41, net savings 3,530.20, SIR 1.7060, AIRR 8.65 %,
///   simple payback in year 5, discounted in year 6.
Project WorkedAlternative(int type, Single initial, Single mbtu, Single remaining = 0);

}  // namespace vexo::testing
