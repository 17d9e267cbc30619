#include "sweep/sweep_range.h"

#include <cmath>

#include "base/number_scan.h"

namespace vexo {

namespace {

// A grid value within this share of a step of TO (or of 0) is taken as it.
constexpr double kGridSlack = 1e-9;

}  // namespace

int SweepRange::Count() const {
  // Written as !(step > 0) so that a NaN step also gives no values.
  if (!(step > 0) || to < from) return 0;
  // Without the slack, rounding could lose TO: from 0.1 to 0.3 by 0.1 the quotient is
  // 1.9999999999999998, which floors to 1 and gives two values instead of three.
  return static_cast<int>(std::floor((to - from) / step + kGridSlack)) + 1;
}

std::vector<double> SweepRange::Values() const {
  std::vector<double> values;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    double v = from + i * step;
    // From -0.3 by 0.1, the value at i = 3 comes out near 5.6e-17. Making it exactly 0 lets the
    // shift == 0 test in ShiftEscalation recognise it.
    if (std::fabs(v) < step * kGridSlack) v = 0;
    values.push_back(v);
  }
  return values;
}

SweepRangeParse ParseSweepRange(std::string_view text) {
  SweepRangeParse out;
  const std::string shown = "'" + std::string(text) + "'";
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    out.error = shown + ": expected NAME=FROM:TO:STEP, NAME one of " + SweepVariableNames();
    return out;
  }
  const std::string_view name = text.substr(0, eq);
  const std::optional<SweepVariable> variable = SweepVariableNamed(name);
  if (!variable) {
    out.error = shown + ": unknown quantity '" + std::string(name) + "'; the quantities are " +
                SweepVariableNames();
    return out;
  }
  double numbers[3] = {};
  bool fractionAboveOne = false;
  std::string_view rest = text.substr(eq + 1);
  for (int k = 0; k < 3; ++k) {
    const size_t colon = k < 2 ? rest.find(':') : std::string_view::npos;
    std::string_view item = rest.substr(0, colon);
    // A rate may be written in per cent: "5%" is .05.
    const bool percent = !item.empty() && item.back() == '%';
    if (percent) item.remove_suffix(1);
    if ((k < 2 && colon == std::string_view::npos) || !ParseNumberText(item, numbers[k])) {
      out.error =
          shown + ": expected three numbers FROM:TO:STEP after '" + std::string(name) + "='";
      return out;
    }
    if (percent && !IsRate(*variable)) {
      out.error = shown + ": only the rates (discount, escalation) are given in per cent";
      return out;
    }
    if (percent) {
      numbers[k] /= 100;
    } else if (k < 2 && IsRate(*variable) && std::fabs(numbers[k]) > 1) {
      // A fraction above 1 (100 %) is most likely a per cent written
      // without its sign.
      fractionAboveOne = true;
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  if (fractionAboveOne)
    out.warning = shown + ": rates are fractions (0.05 is 5 %), so this sweeps rates above " +
                  "100 %; write per cent with a % sign (" + std::string(name) + "=1%:20%:1%)";
  SweepRange r{*variable, numbers[0], numbers[1], numbers[2]};
  if (!(r.step > 0)) {
    out.error = shown + ": the step must be more than 0";
  } else if (r.from > r.to) {
    out.error = shown + ": FROM must not be above TO";
  } else if (r.variable == SweepVariable::Study &&
             (r.from != std::floor(r.from) || r.to != std::floor(r.to) ||
              r.step != std::floor(r.step))) {
    out.error = shown + ": the study period is varied in whole years";
  } else if ((r.to - r.from) / r.step + 1 > kMaxSweepValues) {
    out.error =
        shown + ": more than " + std::to_string(kMaxSweepValues) + " values; take a larger step";
  } else {
    out.range = r;
  }
  return out;
}

}  // namespace vexo
