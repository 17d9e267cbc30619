/*
 * Turns a project's periods and discount rate into the figures that cost streams share. The
 * TimeBase constructor splits the service period into whole years and a remainder and has
 * PowerGrid tabulate the discount factors. UniformSeriesFactor then sums the whole years in closed
 * form and adds the remainder at the exponent from PartialYearExponent.
 */
#include "compute/time_base.h"

namespace vexo {

const char* Name(AnnualTiming t) {
  return t == AnnualTiming::MidYear ? "mid-year" : "end of year";
}

PowerGrid::PowerGrid(double logBase) : log_(logBase), logPerMonth_(logBase / 12) {
  // At answers 1 by itself for a zero log, but Years reads the table, so it must hold ones.
  if (log_ == 0) {
    years_.fill(1);
    months_.fill(1);
    return;
  }
  const double perYear = std::exp(log_), perMonth = std::exp(log_ / 12);
  months_[0] = 1;
  for (size_t m = 1; m < months_.size(); ++m) months_[m] = months_[m - 1] * perMonth;
  for (size_t v = 0; v < years_.size(); ++v)
    years_[v] = v % 16 == 0 ? std::exp(static_cast<double>(v) * log_) : years_[v - 1] * perYear;
}

TimeBase::TimeBase(const Project& p)
    : PCPeriodYears(p.PCPeriodYears),
      PCYears(p.PCYears),
      StudyPeriodYears(p.StudyPeriodYears),
      StudyYears(p.StudyYears),
      ServicePeriod(p.ServicePeriod),
      ServiceYears(p.ServiceYears),
      DiscountRate(p.DiscountRate),
      discount_(p.DiscountRate == 0 ? 0.0 : -std::log1p(static_cast<double>(p.DiscountRate))) {
  WholeServiceYears = FloorYears(ServicePeriod);
  PartialYear = ServicePeriod - WholeServiceYears;
  // A period of 9.99997 has 10 whole years and a remainder of -0.00003, which becomes 0.
  if (std::fabs(PartialYear) < kWholeYearTolerance) PartialYear = 0;
  DiscountBase = 1.0 + DiscountRate;
  Timing = IsMilitary(p.AnalysisType) ? AnnualTiming::MidYear : AnnualTiming::EndOfYear;
}

double TimeBase::PartialYearExponent() const {
  double p = PartialYear;
  // Under mid-year timing 10.75 years give 10.5, while 10.25 stay 10.25.
  if (MidYear() && PartialYear >= 0.5) p = 0.5;
  return WholeServiceYears + p;
}

double TimeBase::UniformSeriesFactor(Single escalation) const {
  // Equal rates would make the divisor d - e below zero.
  if (static_cast<Single>(DiscountRate) == escalation) return ServicePeriod;
  const double e = escalation;
  const double d = DiscountRate;
  // log(E / D), E = 1 + e, D = 1 + d.
  const double logRatio = std::log1p(e) - std::log1p(d);
  const double n = WholeServiceYears;
  // Sum of (E/D)^v, v = 1..N, in closed form.
  double f = (1.0 + e) * (1.0 - std::exp(n * logRatio)) / (d - e);
  // Moves the whole-year amounts half a year earlier; the partial share is added afterwards so
  // that it is not moved too.
  if (MidYear()) f /= std::exp(0.5 * logRatio);
  if (PartialYear != 0) f += PartialYear * std::exp(PartialYearExponent() * logRatio);
  return f;
}

}  // namespace vexo
