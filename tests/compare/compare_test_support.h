// Builders for the comparison tests: the worked pair of alternatives that
// the measures are checked on by hand (common/worked_pair.h), an entry made
// the way a comparison makes it (computed, written to an LCC output file and
// loaded back), a bare entry whose results a test sets by hand, and title
// lists whose names say which list and code they are ("ET.4" is energy
// type 4).
#pragma once

#include <string>

#include "common/worked_pair.h"
#include "compare/comparison_set.h"
#include "compute/rate_files.h"
#include "project/project.h"
#include "project/titles_file.h"

namespace vexo::compare_test {

using testing::WorkedAlternative;

/// `p` computed, its LCC output file written and loaded again, and the
/// entry of that load, tagged `name`; without rate files unless `rates`.
ComparisonEntry ComputedEntry(Project p, const std::string& name);
ComparisonEntry ComputedEntry(Project p, const std::string& name, RateFileSource& rates);

/// An entry of type `type` with every result, list and energy row empty (R
/// sized 1..Rk::kLast and all 0, no cash flows), 10 years from January 2000
/// at 3 %.
ComparisonEntry BareEntry(const std::string& name, int type = 3);

/// BareEntry with the investment R(7) = R(20) = `investment` and the total
/// LCC R(15) = `lcc`.
ComparisonEntry InvestedEntry(const std::string& name, int type, double investment, double lcc);

/// The cash-flow lists of `e`: `atServiceDate` as the only planning/
/// construction value (no such period), then `years` service years of
/// `yearly` each.
void SetCashFlows(ComparisonEntry& e, Single atServiceDate, int years, Single yearly);

/// Title lists whose every name is "<list>.<code>": ET energy types, EU
/// units, AT analysis types, DB dollar basis, MN months.
TitleLists NumberedTitles();

}  // namespace vexo::compare_test
