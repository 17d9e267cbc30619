#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vexo {

std::string DateText(const DateTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

std::string TimeText(const DateTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

// One formatting, not seven: every LCC output file of a batch is stamped.
std::string StampText(const DateTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d/%02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

FixedNow ReadSourceDateEpoch(const char* text) {
  if (text == nullptr) return {};
  const std::string value = text;
  std::int64_t seconds = 0;
  bool inRange = !value.empty() && value.size() <= 12;
  for (char c : value) {
    if (c < '0' || c > '9') {
      inRange = false;
      break;
    }
    if (inRange) seconds = seconds * 10 + (c - '0');
  }
  if (!inRange || seconds > kLatestEpochSecond) {
    std::string shown;
    for (char c : value.substr(0, 40)) shown += (c >= ' ' && c <= '~') ? c : '?';
    return {std::nullopt, std::string(kSourceDateEpoch) +
                              ": expected a whole number of seconds since 1970-01-01 00:00:00 UTC, "
                              "from 0 to " +
                              std::to_string(kLatestEpochSecond) + ", got \"" + shown +
                              (value.size() > 40 ? "...\"" : "\"")};
  }
  return {seconds, ""};
}

FixedNow SourceDateEpochOfEnvironment() {
  return ReadSourceDateEpoch(std::getenv(kSourceDateEpoch));
}

DateTime UtcDateTime(std::int64_t epochSeconds) {
  // Days to a civil date in the proleptic Gregorian calendar (the inverse of
  // the days-from-civil count), so the result is the same on every host
  // whatever the width of its time_t.
  const std::int64_t days = epochSeconds / 86400, rest = epochSeconds % 86400;
  const std::int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return DateTime{year,
                  month,
                  day,
                  static_cast<int>(rest / 3600),
                  static_cast<int>(rest % 3600 / 60),
                  static_cast<int>(rest % 60)};
}

SystemClock::SystemClock() : fixed_(SourceDateEpochOfEnvironment().epochSeconds) {}

DateTime SystemClock::Now() {
  if (fixed_) return UtcDateTime(*fixed_);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second (tm_sec 60) is shown as 59: the stamp has two digits and
  // nothing reads it back as a time.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace vexo
