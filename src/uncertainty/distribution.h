// The uncertain inputs of a simulation as the command line writes them,
// NAME[@FILE]=KIND:ARGS, and how a uniform number in (0, 1) becomes a value
// of the quantity (the inverse of the distribution function).
//
// The distributions, u the uniform number:
//   uniform:LO:HI         LO + u (HI - LO), LO below HI.
//   triangular:LO:MODE:HI LO <= MODE <= HI, LO below HI; with
//                         c = (MODE - LO) / (HI - LO):
//                         u < c: LO + sqrt(u (HI - LO) (MODE - LO)),
//                         else   HI - sqrt((1 - u) (HI - LO) (HI - MODE)).
//   normal:MEAN:SD        SD above 0; the normal distribution cut at
//                         MEAN - 4 SD and MEAN + 4 SD (the 0.0063 % of its
//                         probability beyond them left out):
//                         MEAN + SD z(q), q = P(-4) + u (1 - 2 P(-4)),
//                         z the standard normal's inverse (Acklam's rational
//                         approximation, relative error below 1.2e-9), P(-4)
//                         = 3.167124e-5. Refused when MEAN +- 4 SD reaches
//                         beyond what the quantity allows.
//   fixed:V               V, whatever u is.
// The study period is drawn in whole years: uniform over the whole years LO
// to HI, each equally likely (LO + floor(u (HI - LO + 1))); triangular and
// normal rounded to the nearest whole year (halves up); every parameter but
// SD a whole number of years.
//
// What each quantity allows (variation/quantities.h): a discount rate and
// an escalation shift above -1 (-100 %), price and cost factors 0 and
// above, a study period of 2 to 99 years. A distribution whose values
// (uniform and triangular LO to HI, normal MEAN +- 4 SD, fixed V) reach
// beyond that is refused. What depends on the file (a study period shorter
// than its planning/construction period + 1 year, an escalation rate of the
// file that the shift takes to -100 %) is found draw by draw: such a draw
// is not computed and is counted with its reason.
//
// Rates may be written in per cent ("5%" is 0.05), as the sweep takes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "variation/quantities.h"

namespace vexo {

enum class DistributionKind { Uniform, Triangular, Normal, Fixed };

/// Which files a quantity applies to.
enum class AppliesTo { Both, First, Second };

struct UncertainInput {
  SweepVariable variable = SweepVariable::Discount;
  AppliesTo files = AppliesTo::Both;
  DistributionKind kind = DistributionKind::Fixed;
  /// LO, HI (uniform); LO, MODE, HI (triangular); MEAN, SD (normal); V.
  std::vector<double> args;

  /// The value at the uniform number `u` in (0, 1), as the list above says.
  double Quantile(double u) const;
  /// "discount", "cost@2": the name the command line and the CSV give it.
  std::string Name() const;
  /// "uniform 0.05 to 0.2", "normal, mean 1, sd 0.1".
  std::string DistributionText() const;
};

/// The standard normal distribution's inverse at p in (0, 1).
double StandardNormalQuantile(double p);

/// A parsed input, or what is wrong with the text (a usage error naming
/// the argument); `pair`: two files are simulated, so @2 is allowed.
struct UncertainInputParse {
  std::optional<UncertainInput> input;
  std::string error;
};
UncertainInputParse ParseUncertainInput(std::string_view text, bool pair);

/// What is wrong with a set of inputs taken together: a quantity given
/// twice for one file, or the discount rate or study period for one file of
/// a pair (the two must agree to be compared). "" when nothing is.
std::string CheckUncertainInputs(const std::vector<UncertainInput>& inputs, bool pair);

}  // namespace vexo
