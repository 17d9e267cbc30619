// A project small enough to compute by hand, for the tests that run the
// whole computation (the interactive run and the command line) and check
// the summary it prints against sums done beside it.
#pragma once

#include <string>
#include <vector>

#include "project/project.h"

namespace vexo::testing {

/// A general analysis (type 3, no taxes) named "Hand check": base date =
/// service date 1995, 10 years, 5 % discount rate, no components (record 0
/// is the project): initial cost $1,000, lasting (life 999) with a
/// remaining value of 20 %, annual OM&R $100, no escalation, no energy.
Project HandProject();

/// Its input data file, saved "01-02-1996/09:00:00".
std::string HandProjectText();

/// Its summary, by hand. 1.05^10 = 1.6288946, so the discount factor of
/// year 10 is .6139133 and the annual value factor .05 / (1 - .6139133) =
/// .1295046.
///   initial cost   1000                                   1000 x .1295 = 129.50
///   annual OM&R    100 x (1 - .6139133) / .05 = 772.17   772.17 x .1295 = 100.00
///   remaining      200 x .6139133 = 122.78               122.78 x .1295 =  15.90
///   total          1000 + 772.17 - 122.78 = 1649.39     1649.39 x .1295 = 213.60
std::vector<std::string> HandProjectSummary();

}  // namespace vexo::testing
