// The DOE energy price projection files and the escalation rates the editor
// derives from them. The program only reads the files; they come in a pair
// beside the program, named by the setup file's base name ("ENCOST93"):
//
// Index, base + ".SEQ" (text, items by the shared item rules):
//    1  title: the data file's name up to the first blank (a plain file name
//       of the current directory), then the edition title
//    2  record length in bytes, at least 4 x the number of years
//    3  calendar year of each record's first value
//    4  reserved integer          5  number of years, 1..101
//    6  reserved number           7  reserved integer
//    8  records per DOE region: the distance between the same series of two
//       consecutive regions
//    9..26  the record of region 1 for rate schedule type s = 1..3 and fuel
//       f = 1..6 (s = 1 with f = 1..6, then s = 2, then s = 3); 0 = no series
// Data, the file the title names (binary): records of the record length,
// numbered from 1; the series of (s, f, region r) is record T(s, f) + (r - 1)
// x records per region, its value k (1..years) the little-endian IEEE 754
// single at byte 4 (k - 1): the price index of year first year + k - 1.
//
// The readers trust nothing: a header outside its bounds, or a record of any
// region that does not lie whole inside the data file, is a RunError naming
// the file (and, for the index, the line), so a bad pair of files is noticed
// before any rate is derived. Only ratios of consecutive values are used; a
// value that is 0, negative or not finite counts as missing.
//
// The derivation is pure: (series, base year, study years, inflation) ->
// the schedule of (years, rate) pairs. It knows nothing of screens.
#pragma once

#include <array>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"

namespace vexo {

class RunError;

inline constexpr int kRateScheduleTypes = 3;  ///< residential, commercial, industrial
inline constexpr int kDoeFuels = 6;           ///< energy types 1..6 may have a series
inline constexpr int kDoeRegions = 5;         ///< 5 is the U.S. average
inline constexpr int kMaxProjectionYears = 101;

struct EnergyPriceIndex {
  std::string dataFileName;  ///< "ENCOST93.RAN": the title up to its first blank
  std::string edition;       ///< the title after its first blank
  int recordLength = 0;      ///< bytes
  int firstYear = 0;         ///< calendar year of value 1
  int years = 0;             ///< values per record, 1..101
  int recordsPerRegion = 0;
  /// records[s - 1][f - 1]: the record of region 1, 0 for no series.
  std::array<std::array<int, kDoeFuels>, kRateScheduleTypes> records{};

  int LastYear() const { return firstYear + years - 1; }
  /// The record of the series of rate schedule type `schedule`, energy type
  /// `fuel` and DOE region `region`; 0 when there is none (a fuel above 6,
  /// a code outside the table, no series).
  int RecordOf(int schedule, int fuel, int region) const;
  /// True when rate schedule type `schedule` has a series for `fuel`.
  bool HasSeries(int schedule, int fuel) const { return RecordOf(schedule, fuel, 1) > 0; }
};

/// Reads the index file's text; `fileName` names it in every RunError.
/// With `faults`, every fault is kept there instead (base/item_faults.h).
EnergyPriceIndex ReadEnergyPriceIndex(const std::string& fileName, std::string_view text,
                                      std::vector<RunError>* faults = nullptr);

/// Checks the data file's bytes against the index: every record the table
/// names, for every DOE region, lies whole inside them. A RunError naming
/// the index's data file otherwise; with `faults`, one kept there for each
/// series that does not. The index must have been read without a fault.
void CheckEnergyPriceData(const EnergyPriceIndex& index, std::string_view data,
                          std::vector<RunError>* faults = nullptr);

/// The `years` values of the series (schedule, fuel, region) from data the
/// index was checked against; empty when there is no series.
std::vector<float> PriceSeries(const EnergyPriceIndex& index, std::string_view data, int schedule,
                               int fuel, int region);

// --- A whole edition, as the CSV of `vexo data prices` gives it.

/// The key of one series: DOE region, rate schedule type, fuel.
struct SeriesKey {
  int region = 0, schedule = 0, fuel = 0;
  auto operator<=>(const SeriesKey&) const = default;
};

/// Every series of an edition. For the files, every region 1..5 has the
/// same (schedule, fuel) series, every value is a positive finite single
/// and years is 1..kMaxProjectionYears (the CSV reader checks that).
struct PriceEdition {
  std::string title;  ///< the edition's title, without the data file's name
  int firstYear = 0;
  int years = 0;
  std::map<SeriesKey, std::vector<float>> series;  ///< `years` values each
  bool operator==(const PriceEdition&) const = default;
};

/// Every series of a pair of files the index was checked against.
PriceEdition ReadPriceEdition(const EnergyPriceIndex& index, std::string_view data);

/// The index text and the data bytes of `edition` under the base name
/// `base` ("ENCOST93"): records of 4 x years bytes, the series of each
/// region in the order of the record table (schedule 1 fuels 1..6, then 2,
/// then 3), region after region. ReadEnergyPriceIndex and ReadPriceEdition
/// read them back to `edition`.
struct EnergyPriceFiles {
  std::string index;  ///< base + ".SEQ"
  std::string data;   ///< base + ".RAN"
};
EnergyPriceFiles WriteEnergyPriceFiles(const PriceEdition& edition, const std::string& base);

// --- States and DOE regions.

/// The DOE region of a two-letter state code: 1..4 by the lists of states,
/// 5 for "US" (the U.S. average), 0 for any other text.
int DoeRegionOf(std::string_view stateCode);

/// Every code DoeRegionOf knows, "/"-separated ("ME/NH/.../US"): the allowed
/// entries of the state field.
const std::string& DoeStateCodes();

// --- Escalation rates from a series.

/// The calendar year a base date (a decimal year) stands for in the
/// projections, whose values are those of whole years: the nearest one, a
/// July date going to the next year whatever the year.
int DoeBaseYear(double baseDate);

/// How many positions the series moves so that its first value is that of
/// DoeBaseYear(baseDate); nullopt when that year lies outside the
/// projection's years.
std::optional<int> BaseYearShift(const EnergyPriceIndex& index, double baseDate);

/// An edition fits a project whose base year lies in its years and no more
/// than this many years after its first: later, the projection's early
/// years are history and a newer edition is the better guess.
inline constexpr int kEditionFitYears = 5;

/// Why the edition `name` ("ENCOST27") does not fit a project of base date
/// `baseDate`, one line of at most 78 characters; "" when it fits.
std::string EditionFitNotice(const EnergyPriceIndex& index, std::string_view name,
                             double baseDate);

/// The escalation rate of each study year k = 1..studyYears: the ratio of
/// the series' values for years k + 1 and k after the shift, with general
/// inflation, (P(k + 1) / P(k)) (1 + inflation) - 1; `inflation` itself
/// where a value is missing or lies beyond the series (its last values
/// repeat: no change of price), and where the ratio is too large for a
/// single.
std::vector<Single> DoeYearlyRates(const std::vector<float>& series, int shift, int studyYears,
                                   Single inflation);

struct EscalationPair {
  int years = 0;
  Single rate = 0;
  bool operator==(const EscalationPair&) const = default;
};

/// Up to this many years a DOE schedule holds one pair per year (the pairs
/// screen shows 50 pairs); beyond, each run of consecutive years with the
/// same rate becomes one pair, so every year keeps its rate.
inline constexpr int kYearlyDoePairs = 50;

/// The schedule of `yearly` rates by the rule above; it may hold more pairs
/// than the record's tables (the caller checks).
std::vector<EscalationPair> DoeSchedule(const std::vector<Single>& yearly);

}  // namespace vexo
