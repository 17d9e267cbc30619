#include "uncertainty/distribution.h"

#include <algorithm>
#include <cmath>

#include "base/ascii.h"
#include "base/number_scan.h"
#include "base/number_text.h"
#include "project/project.h"

namespace vexo {

namespace {

// The normal distributions are cut this many standard deviations from the
// mean, and P(-kNormalCut) is the probability below the lower cut.
constexpr double kNormalCut = 4;
constexpr double kNormalTail = 3.167124183311992e-05;

struct Kind {
  DistributionKind kind;
  std::string_view name;
  std::string_view args;  // for messages
  size_t count;
};

constexpr Kind kKinds[] = {
    {DistributionKind::Uniform, "uniform", "LO:HI", 2},
    {DistributionKind::Triangular, "triangular", "LO:MODE:HI", 3},
    {DistributionKind::Normal, "normal", "MEAN:SD", 2},
    {DistributionKind::Fixed, "fixed", "V", 1},
};


std::string KindNames() {
  std::string names;
  for (const Kind& k : kKinds) names += std::string(names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

std::string Shown(double v) {
  std::string t = NumberText(static_cast<Single>(v));
  return t.substr(t.find_first_not_of(' '));
}

// The lowest and highest values `v` allows, and whether the lowest is
// itself allowed.
struct Allowed {
  double lo, hi;
  bool loIncluded;
  std::string text;
};

Allowed AllowedFor(SweepVariable v) {
  switch (v) {
    case SweepVariable::Discount:
    case SweepVariable::Escalation:
      return {-1, HUGE_VAL, false, "above -1 (-100 %)"};
    case SweepVariable::Price:
    case SweepVariable::Cost:
      return {0, HUGE_VAL, true, "0 or more"};
    case SweepVariable::Study:
      return {kMinStudyYears, kMaxStudyYears, true,
              std::to_string(kMinStudyYears) + " to " + std::to_string(kMaxStudyYears) + " years"};
  }
  return {-HUGE_VAL, HUGE_VAL, true, ""};
}

double RoundedYears(double years) {
  return std::floor(years + 0.5);
}

}  // namespace

double StandardNormalQuantile(double p) {
  // Acklam's rational approximations: one for the centre, one for the tails.
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                 -2.759285104469687e+02, 1.383577518672690e+02,
                                 -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                 -1.556989798598866e+02, 6.680131188771972e+01,
                                 -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                 -2.400758277161838e+00, -2.549732539343734e+00,
                                 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                 2.445134137142996e+00, 3.754408661907416e+00};
  constexpr double kLow = 0.02425;
  auto tail = [&](double q) {
    return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
           ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  };
  if (p < kLow) return tail(std::sqrt(-2 * std::log(p)));
  if (p > 1 - kLow) return -tail(std::sqrt(-2 * std::log(1 - p)));
  const double q = p - 0.5, r = q * q;
  return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
         (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

double UncertainInput::Quantile(double u) const {
  const bool years = variable == SweepVariable::Study;
  switch (kind) {
    case DistributionKind::Uniform:
      if (years) return std::min(args[0] + std::floor(u * (args[1] - args[0] + 1)), args[1]);
      return args[0] + u * (args[1] - args[0]);
    case DistributionKind::Triangular: {
      const double lo = args[0], mode = args[1], hi = args[2];
      const double x = u < (mode - lo) / (hi - lo) ? lo + std::sqrt(u * (hi - lo) * (mode - lo))
                                                   : hi - std::sqrt((1 - u) * (hi - lo) * (hi - mode));
      return years ? RoundedYears(x) : x;
    }
    case DistributionKind::Normal: {
      const double x =
          args[0] + args[1] * StandardNormalQuantile(kNormalTail + u * (1 - 2 * kNormalTail));
      return years ? RoundedYears(x) : x;
    }
    case DistributionKind::Fixed:
      return args[0];
  }
  return args[0];
}

std::string UncertainInput::Name() const {
  std::string name(NameOf(variable));
  if (files == AppliesTo::First) name += "@1";
  if (files == AppliesTo::Second) name += "@2";
  return name;
}

std::string UncertainInput::DistributionText() const {
  switch (kind) {
    case DistributionKind::Uniform:
      return "uniform, " + Shown(args[0]) + " to " + Shown(args[1]);
    case DistributionKind::Triangular:
      return "triangular, " + Shown(args[0]) + " to " + Shown(args[2]) + ", mode " +
             Shown(args[1]);
    case DistributionKind::Normal:
      return "normal, mean " + Shown(args[0]) + ", sd " + Shown(args[1]);
    case DistributionKind::Fixed:
      return "fixed, " + Shown(args[0]);
  }
  return {};
}

UncertainInputParse ParseUncertainInput(std::string_view text, bool pair) {
  UncertainInputParse out;
  const std::string shown = "'" + std::string(text) + "'";
  auto fail = [&](const std::string& why) {
    out.error = shown + ": " + why;
    return out;
  };
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos)
    return fail("expected NAME=KIND:ARGS, NAME one of " + SweepVariableNames() + ", KIND one of " +
                KindNames());
  UncertainInput in;
  std::string_view name = text.substr(0, eq);
  if (const size_t at = name.find('@'); at != std::string_view::npos) {
    const std::string_view file = name.substr(at + 1);
    name = name.substr(0, at);
    if (file == "1") {
      in.files = AppliesTo::First;
    } else if (file == "2" && pair) {
      in.files = AppliesTo::Second;
    } else {
      return fail(pair ? "after '@' comes 1 (the first file) or 2 (the second)"
                       : "with one file, '@' can only name 1");
    }
  }
  const std::optional<SweepVariable> variable = SweepVariableNamed(name);
  if (!variable)
    return fail("unknown quantity '" + std::string(name) + "'; the quantities are " +
                SweepVariableNames());
  in.variable = *variable;

  std::string_view rest = text.substr(eq + 1);
  const size_t colon = rest.find(':');
  const std::string_view kindName = rest.substr(0, colon);
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (EqualIgnoringAsciiCase(k.name, kindName)) kind = &k;
  if (!kind)
    return fail("unknown distribution '" + std::string(kindName) + "'; the distributions are " +
                KindNames());
  in.kind = kind->kind;
  const std::string expected = "expected " + std::string(kind->name) + ":" +
                               std::string(kind->args) + ", " + std::to_string(kind->count) +
                               (kind->count == 1 ? " number" : " numbers");
  rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  bool more = colon != std::string_view::npos;
  while (more) {
    const size_t next = rest.find(':');
    std::string_view item = rest.substr(0, next);
    more = next != std::string_view::npos;
    rest = more ? rest.substr(next + 1) : std::string_view();
    const bool percent = !item.empty() && item.back() == '%';
    if (percent) item.remove_suffix(1);
    double v = 0;
    if (!ParseNumberText(item, v)) return fail(expected);
    if (percent && !IsRate(in.variable))
      return fail("only the rates (discount, escalation) are given in per cent");
    in.args.push_back(percent ? v / 100 : v);
  }
  if (in.args.size() != kind->count) return fail(expected);

  const std::vector<double>& a = in.args;
  double lo = a[0], hi = a[0];
  switch (in.kind) {
    case DistributionKind::Uniform:
      if (!(a[0] < a[1])) return fail("LO must be below HI");
      hi = a[1];
      break;
    case DistributionKind::Triangular:
      if (!(a[0] < a[2])) return fail("LO must be below HI");
      if (a[1] < a[0] || a[1] > a[2]) return fail("the MODE must lie from LO to HI");
      hi = a[2];
      break;
    case DistributionKind::Normal:
      if (!(a[1] > 0)) return fail("the SD must be more than 0");
      lo = a[0] - kNormalCut * a[1];
      hi = a[0] + kNormalCut * a[1];
      break;
    case DistributionKind::Fixed:
      break;
  }
  if (in.variable == SweepVariable::Study) {
    for (size_t k = 0; k < a.size(); ++k)
      if ((in.kind != DistributionKind::Normal || k == 0) && a[k] != std::floor(a[k]))
        return fail("the study period is drawn in whole years");
    if (in.kind == DistributionKind::Normal) {
      lo = RoundedYears(lo);
      hi = RoundedYears(hi);
    }
  }
  const Allowed allowed = AllowedFor(in.variable);
  const bool below = allowed.loIncluded ? lo < allowed.lo : lo <= allowed.lo;
  if (below || hi > allowed.hi) {
    const std::string what = std::string(Description(in.variable)) + " must be " + allowed.text;
    if (in.kind == DistributionKind::Normal)
      return fail("the normal distribution, cut at MEAN +- 4 SD, reaches from " + Shown(lo) +
                  " to " + Shown(hi) + ", but the " + what);
    return fail("the " + what);
  }
  out.input = in;
  return out;
}

std::string CheckUncertainInputs(const std::vector<UncertainInput>& inputs, bool pair) {
  for (size_t i = 0; i < inputs.size(); ++i) {
    const UncertainInput& a = inputs[i];
    if (pair && a.files != AppliesTo::Both &&
        (a.variable == SweepVariable::Discount || a.variable == SweepVariable::Study))
      return "--dist " + a.Name() + ": the " + std::string(Description(a.variable)) +
             " applies to both files, which must agree on it to be compared";
    for (size_t j = 0; j < i; ++j) {
      const UncertainInput& b = inputs[j];
      const bool overlap = a.files == AppliesTo::Both || b.files == AppliesTo::Both ||
                           a.files == b.files;
      if (a.variable == b.variable && overlap)
        return "--dist " + std::string(NameOf(a.variable)) + " given twice for one file (" +
               b.Name() + " and " + a.Name() + ")";
    }
  }
  return {};
}

}  // namespace vexo
