// The time base every cost stream shares: where amounts sit in time, how
// they are discounted, the uniform-series factor of annually recurring
// amounts, and how a time becomes a service-year number. Built once per
// computation from the project record; it computes nothing into the record.
//
// Invariants:
//   1. Times are years, as decimals, counted from the service date unless a
//      name says "base date". Service-period present values are referred to
//      the service date and moved to the base date by one shift at the end.
//   2. Arithmetic is double: DiscountBase = 1 + DiscountRate is formed in
//      double from the stored rate, so closed forms that divide by
//      (DiscountRate - e) agree with the sums they stand for. Only what the
//      streams store in a cell is rounded to a single.
//   3. A period that is meant to be whole (10 years entered as 10/0, and
//      the differences of such periods) may carry single-precision noise. It
//      is taken as whole within kWholeYearTolerance (1e-4 year, under an
//      hour): CeilYears/FloorYears, and the comparisons of event times with
//      the end of the service period below, use that tolerance. A genuine
//      entry differs by at least a month, so nothing real is affected.
//   4. Every year number handed to a service-year array lies in
//      1..ServiceYears (ServiceYearIndex): an event at the service date
//      itself (time 0, or a rounded time of 0) belongs to year 1, and the
//      rounding of a half year can never push an amount past the last year.
#pragma once

#include <array>
#include <cmath>

#include "base/numbers.h"
#include "project/project.h"

namespace vexo {

/// Where an annually recurring amount of a service year is placed.
enum class AnnualTiming {
  EndOfYear,  ///< at the end of each service year
  MidYear,    ///< in the middle of each year (military construction, types 6 and 7)
};
const char* Name(AnnualTiming t);

/// The largest study period is 99 years; year tables run a little past it.
inline constexpr int kMaxYearTable = kMaxStudyYears + 3;

/// b^t = exp(t log b) for many t. Times are entered in months, so a time on
/// the monthly grid is priced from tables of whole years and months (with a
/// second-order correction for the single's distance from the grid point,
/// below 1e-5 year); any other time by exp. The tables are built by
/// multiplication, re-anchored by exp every 16 years, so they agree with
/// exp to about 1e-14, far inside a single's precision.
class PowerGrid {
 public:
  explicit PowerGrid(double logBase);
  double At(double t) const {
    if (log_ == 0) return 1.0;
    const double months = t * 12;
    if (months >= 0 && months < 12.0 * (kMaxYearTable + 1)) {
      const auto k = static_cast<size_t>(months + 0.5);
      const double off = months - static_cast<double>(k);  // in months
      if (off > -12e-5 && off < 12e-5) {
        const double x = off * logPerMonth_;
        return years_[k / 12] * months_[k % 12] * (1 + x + x * x / 2);
      }
    }
    return std::exp(t * log_);
  }
  /// b^v for a whole number of years 0..kMaxYearTable.
  double Years(int v) const { return years_.at(static_cast<size_t>(v)); }

 private:
  double log_;
  double logPerMonth_;
  std::array<double, kMaxYearTable + 1> years_{};
  std::array<double, 12> months_{};
};

class TimeBase {
 public:
  explicit TimeBase(const Project& p);

  // --- The periods (Project::DerivePeriods) and the names built on them.
  double PCPeriodYears = 0;  ///< planning/construction period, years
  int PCYears = 0;           ///< CEIL(PCPeriodYears)
  double StudyPeriodYears = 0;
  int StudyYears = 0;
  double ServicePeriod = 0;   ///< from the service date
  int ServiceYears = 0;       ///< CEIL(ServicePeriod)
  int WholeServiceYears = 0;  ///< FLOOR(ServicePeriod)
  double PartialYear = 0;     ///< ServicePeriod - WholeServiceYears; 0 when whole
  double DiscountRate = 0;    ///< as stored
  double DiscountBase = 1;    ///< 1 + DiscountRate
  AnnualTiming Timing = AnnualTiming::EndOfYear;
  bool MidYear() const { return Timing == AnnualTiming::MidYear; }

  /// 1 / DiscountBase^t, t in years (any sign, not necessarily whole).
  double Discount(double t) const { return discount_.At(t); }
  /// 1 / DiscountBase^v for a whole number of years 0..kMaxYearTable.
  double DiscountYears(int v) const { return discount_.Years(v); }

  /// The uniform-series factor F of an annual amount that is A0 at the
  /// service date and grows by the rate `escalation` per year: A0 x F is the
  /// present value at the service date of the amounts of ServicePeriod
  /// (whole years at their ends, or mid-years under MidYear timing, and the
  /// partial last year's share). F = ServicePeriod when the rate equals the
  /// discount rate (as stored singles).
  double UniformSeriesFactor(Single escalation) const;
  /// The exponent N + P of the partial last year's amount: P = PartialYear,
  /// except 0.5 under MidYear timing when PartialYear >= 0.5.
  double PartialYearExponent() const;

  /// True when an event at time t after the service date lies after the end
  /// of the service period (tolerating noise, invariant 3).
  bool AfterServicePeriod(double t) const { return t > ServicePeriod + kWholeYearTolerance; }
  /// True when a life or time reaches at least to the end of the service
  /// period (tolerating noise).
  bool ReachesServiceEnd(double t) const { return t >= ServicePeriod - kWholeYearTolerance; }

  /// The service year of an event at time t: CEIL(t), kept in 1..ServiceYears.
  int EventYear(double t) const { return ServiceYearIndex(CeilYears(t)); }
  /// A year number kept in 1..ServiceYears (invariant 4).
  int ServiceYearIndex(int v) const { return v < 1 ? 1 : (v > ServiceYears ? ServiceYears : v); }

 private:
  PowerGrid discount_;
};

/// Growth by a constant rate: (1 + rate)^t for many t, without a pow per call.
class Growth {
 public:
  explicit Growth(double rate) : log_(rate == 0 ? 0 : std::log1p(rate)) {}
  double At(double t) const { return log_ == 0 ? 1.0 : std::exp(t * log_); }

 private:
  double log_;
};

/// The fractional part of x, taken as 0 within kWholeYearTolerance of a whole
/// number (FloorYears(x) is the matching whole part).
inline double FractionOfYears(double x) {
  double f = x - FloorYears(x);
  return std::fabs(f) < kWholeYearTolerance ? 0.0 : f;
}

}  // namespace vexo
