// The quantities that a sensitivity sweep varies and a simulation draws,
// and how one value is set into a copy of the project record. Setting a
// value reports why it makes the project impossible. Nothing here computes
// or prints.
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

/// Sets `value` of `v` into `p`, a copy of the loaded record, as the list at
/// the top of this file says; the price factor on the rate files is the
/// rate source's (SweepRateFiles). Returns why the value makes the project
/// impossible (the record is then partly changed), or an empty text.
std::string ApplySweepValue(SweepVariable v, double value, Project& p);

}  // namespace vexo
