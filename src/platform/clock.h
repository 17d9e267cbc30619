// Clock: the system date and time, for the save and computation stamps
// ("mm-dd-yyyy/hh:mm:ss") and the default base year. Tests put a clock of
// their own in its place, so stamps are known in advance.
//
// A caller fixes the whole program's "now" with the environment variable
// SOURCE_DATE_EPOCH (seconds since 1970-01-01 00:00:00 UTC, the
// reproducible-builds convention): every stamp and the default base year
// then come from that instant, read in UTC, so two runs of the same inputs
// write the same bytes and a test does not depend on the day it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vexo {

/// A local calendar date and wall-clock time.
struct DateTime {
  int year = 1993;
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59
  bool operator==(const DateTime&) const = default;
};

/// "mm-dd-yyyy": two-digit month and day, four-digit year, hyphens.
std::string DateText(const DateTime& t);
/// "hh:mm:ss", two digits each, 24-hour clock.
std::string TimeText(const DateTime& t);
/// The stamp of a save: DateText + "/" + TimeText ("10-05-1993/14:03:09").
std::string StampText(const DateTime& t);

class Clock {
 public:
  virtual ~Clock() = default;
  /// The current local date and time.
  virtual DateTime Now() = 0;
};

/// The environment variable that fixes the program's "now".
inline constexpr const char* kSourceDateEpoch = "SOURCE_DATE_EPOCH";
/// The latest instant it may name: 9999-12-31 23:59:59 UTC, the last one a
/// four-digit stamp can show.
inline constexpr std::int64_t kLatestEpochSecond = 253402300799;

/// What the value of SOURCE_DATE_EPOCH asks for: nothing when it is not
/// set (`text` null), else the instant it names, or `problem` when it is
/// not a whole number of seconds from 0 to kLatestEpochSecond.
struct FixedNow {
  std::optional<std::int64_t> epochSeconds;
  std::string problem;  ///< one line naming the variable; empty when usable
};
FixedNow ReadSourceDateEpoch(const char* text);
/// The same for this process's environment.
FixedNow SourceDateEpochOfEnvironment();

/// `epochSeconds` as a UTC calendar date and time.
DateTime UtcDateTime(std::int64_t epochSeconds);

/// The machine's clock in local time, or the instant SOURCE_DATE_EPOCH
/// names (read once, when the clock is made). The program checks the
/// variable at start and refuses a bad value; a clock made despite one
/// uses the machine's time.
class SystemClock : public Clock {
 public:
  SystemClock();
  DateTime Now() override;

 private:
  std::optional<std::int64_t> fixed_;
};

}  // namespace vexo
