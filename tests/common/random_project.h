// A seeded generator of valid project records, for tests that must hold for
// every project (save and load, the LCC engine's invariants, the reports).
//
// "Valid" means a record the input data editor could have produced, as it
// stands after loading its input data file:
//   - analysis type 1..7 with its dollar basis (1 and 2 current, 4..7
//     constant, 3 either); tax data only for types 1 and 2, depreciation only
//     for type 1, financing only for types 1..3, the MILCON midpoint for 6, 7;
//   - dates in whole months (types 1 and 2: a whole-year planning/
//     construction period), a study period of 2..99 years reaching at least a
//     year past the service date (types 4 and 6: at most 25 years past it), a
//     service date within 9 years of the base date;
//   - types 4 and 6 (FEMP): no escalation of capital or OM&R costs;
//   - DOE rates only for fuels the rate schedule has a price series for;
//   - names and comments without a trailing blank (no field keeps one);
//   - cost phasing shares adding to 1 (types 6 and 7: the whole cost in the
//     year of the midpoint), replacements and non-annual costs inside the
//     service period, loan shares adding to at most 1;
//   - at most one electricity use, one unit per energy type, escalation
//     schedules covering the study period and usage indexes the service
//     period, block and demand rate files only for electricity priced by them;
//   - derived values (periods, dates, the combined tax rate, MaxReplacements)
//     set as a load sets them.
// Every stored value has at most 7 significant digits, so it is exactly what
// an input data file gives back: a save and load returns the same record.
// The same seed gives the same project on every compiler and platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/project.h"

namespace vexo {

struct RandomProjectOptions {
  /// 1..7, or 0 for any type.
  int analysisType = 0;
  /// Every count at the bound the record allows: 6 components, MaxReplacements
  /// replacements and 50 non-annual costs each, 35-factor depreciation tables
  /// (type 1), 4 energy uses with 60 escalation and 60 usage pairs, monthly
  /// use and demand, two loans and a temporary loan (types 1..3), the longest
  /// planning/construction period. These are the record's and the file's
  /// bounds; the editor passes them through whole (the schedule screens show
  /// 50 pairs and keep the rest).
  bool maximumSize = false;
  /// Whether electricity may be priced through block and demand rate files
  /// (named "GSLARGE.BLK", "SMALLCOM.BLK", "GSLARGE.DMD", "SEASONAL.DMD").
  /// Without them electricity is always priced per kWh and has no monthly
  /// values, so a computation needs no support files.
  bool rateFiles = true;
};

/// A valid project for `seed`.
Project RandomProject(uint64_t seed, const RandomProjectOptions& options = {});

/// The value an input data file gives back for `x`: `x` reduced to the
/// system's number text (7 significant digits) and read again.
Single FileValue(double x);

/// Every field and table element in which `a` and `b` differ, as
/// "ComponentData(2,1): 1500 != 1600" (table bounds too), at most `limit`
/// entries. Empty when the records are the same.
std::vector<std::string> ProjectDifferences(const Project& a, const Project& b,
                                            size_t limit = 20);

}  // namespace vexo
