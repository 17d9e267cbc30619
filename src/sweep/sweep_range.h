// The quantities a sensitivity sweep varies, their ranges as the command
// line writes them (NAME=FROM:TO:STEP), the values of a range, and how one
// value is set into a copy of the project record. Parsing reports what is
// wrong with the text; setting a value reports why it makes the project
// impossible. Nothing here computes or prints.
//
// The quantities, by their names:
//   discount    the discount rate, a decimal fraction as the file holds it
//               (0.03 = 3 %); -1 (-100 %) and below are impossible.
//   escalation  a shift added to every energy escalation rate, a fraction:
//               to each rate of every energy use's schedule and to the years
//               after its last one (which escalate at 0), so every year's
//               price grows by that much more; a rate that would reach -1
//               is impossible.
//   price       a factor on every energy price: each use's unit price and
//               demand charge, and every charge of the block and demand rate
//               files (applied by SweepRateFiles); below 0 is impossible.
//   study       the study period in whole years, measured from the base
//               date as the file holds it; shorter than 2 years or than the
//               planning/construction period + 1 year, or longer than 99
//               years, is impossible.
//   cost        a factor on every component's initial cost; below 0 is
//               impossible.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"

namespace vexo {

enum class SweepVariable { Discount, Escalation, Price, Study, Cost };

/// The name of `v` on the command line ("discount").
std::string_view NameOf(SweepVariable v);
/// What `v` is, for headings and messages ("discount rate").
std::string_view Description(SweepVariable v);
/// The variable named `name` (in any case), if any.
std::optional<SweepVariable> SweepVariableNamed(std::string_view name);
/// Every name, for messages: "discount, escalation, price, study, cost".
std::string SweepVariableNames();
/// Rates (discount, escalation) are shown in per cent beside the fraction.
bool IsRate(SweepVariable v);

/// Values a range may hold; a sweep of two quantities at most
/// kMaxSweepPoints combinations.
inline constexpr int kMaxSweepValues = 1000;
inline constexpr int kMaxSweepPoints = 10000;

/// A range of values: FROM, FROM + STEP, ... up to TO (TO itself when it is
/// on the grid within a billionth of a step).
struct SweepRange {
  SweepVariable variable = SweepVariable::Discount;
  double from = 0;
  double to = 0;
  double step = 1;

  int Count() const;
  /// The values in increasing order, each FROM + i x STEP (no drift); a
  /// value within a billionth of a step of 0 is 0.
  std::vector<double> Values() const;
};

/// A parsed range, or what is wrong with the text (a usage error).
struct SweepRangeParse {
  std::optional<SweepRange> range;
  std::string error;
  /// Said on standard error, the range still swept: a rate given as a
  /// fraction above 1 (discount=1:20:1 sweeps 100 % to 2000 %).
  std::string warning;
};

/// Parses "NAME=FROM:TO:STEP": a known name, three finite numbers, STEP above
/// 0, FROM not above TO, whole numbers of years for study, at most
/// kMaxSweepValues values. The numbers of a rate may end in "%" (per cent:
/// "discount=1%:20%:1%" is 0.01 to 0.20 by 0.01); other quantities take no
/// "%".
SweepRangeParse ParseSweepRange(std::string_view text);

/// Sets `value` of `v` into `p`, a copy of the loaded record, as the list at
/// the top of this file says; the price factor on the rate files is the
/// rate source's (SweepRateFiles). Returns why the value makes the project
/// impossible (the record is then partly changed), or an empty text.
std::string ApplySweepValue(SweepVariable v, double value, Project& p);

}  // namespace vexo
