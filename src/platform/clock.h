// Clock: the system date and time, for the save and computation stamps
// ("mm-dd-yyyy/hh:mm:ss") and the default base year. Tests put a clock of
// their own in its place, so stamps are known in advance.
#pragma once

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

/// The machine's clock, in local time.
class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

}  // namespace vexo
