#include "sweep/sweep_range.h"

#include <cmath>

#include "base/ascii.h"
#include "base/number_scan.h"
#include "base/number_text.h"
#include "compute/time_base.h"

namespace vexo {

namespace {

struct Named {
  SweepVariable variable;
  std::string_view name;
  std::string_view description;
};

constexpr Named kVariables[] = {
    {SweepVariable::Discount, "discount", "discount rate"},
    {SweepVariable::Escalation, "escalation", "escalation shift"},
    {SweepVariable::Price, "price", "energy price factor"},
    {SweepVariable::Study, "study", "study period"},
    {SweepVariable::Cost, "cost", "initial cost factor"},
};

// A grid value within this share of a step of TO (or of 0) is taken as it.
constexpr double kGridSlack = 1e-9;

// Escalation years the engine's price index can reach: every calendar year
// of a 99-year study and the one after it.
constexpr int kEscalationYears = kMaxYearTable + 1;

std::string Shown(double v) {
  return NumberText(static_cast<Single>(v));
}

std::string ShiftEscalation(double shift, Project& p) {
  if (shift <= -1) return "an escalation shift of -100 % or less";
  for (int e = 1; e <= p.NumEnergyUses; ++e) {
    const std::string use = "energy use " + std::to_string(e);
    const int pairs = Cint(p.EnergyData(e, Ed::NumEscalationPairs));
    int covered = 0;
    for (int j = 1; j <= pairs; ++j) {
      const double rate = static_cast<double>(p.EscalationRate(e, j)) + shift;
      if (rate <= -1)
        return use + ": an escalation rate of " + Shown(p.EscalationRate(e, j)) + " + " +
               Shown(shift) + " is -100 % or less";
      p.EscalationRate(e, j) = ToSingle(rate);
      covered += p.EscalationYear(e, j);
    }
    if (covered >= kEscalationYears || shift == 0) continue;
    // The years after the schedule escalate at 0; they get the shift too.
    if (pairs >= p.EscalationRate.Hi(1)) {
      if (covered >= CeilYears(p.StudyPeriodYears) + 1) continue;
      return use + ": its " + std::to_string(pairs) +
             " escalation rates end before the study period, and the schedule holds no more";
    }
    p.EscalationYear(e, pairs + 1) = kEscalationYears - covered;
    p.EscalationRate(e, pairs + 1) = ToSingle(shift);
    p.EnergyData(e, Ed::NumEscalationPairs) = static_cast<Single>(pairs + 1);
  }
  return {};
}

}  // namespace

std::string_view NameOf(SweepVariable v) {
  for (const Named& n : kVariables)
    if (n.variable == v) return n.name;
  return {};
}

std::string_view Description(SweepVariable v) {
  for (const Named& n : kVariables)
    if (n.variable == v) return n.description;
  return {};
}

std::optional<SweepVariable> SweepVariableNamed(std::string_view name) {
  for (const Named& n : kVariables)
    if (EqualIgnoringAsciiCase(n.name, name)) return n.variable;
  return std::nullopt;
}

std::string SweepVariableNames() {
  std::string names;
  for (const Named& n : kVariables) {
    if (!names.empty()) names += ", ";
    names += n.name;
  }
  return names;
}

bool IsRate(SweepVariable v) {
  return v == SweepVariable::Discount || v == SweepVariable::Escalation;
}

int SweepRange::Count() const {
  if (!(step > 0) || to < from) return 0;
  return static_cast<int>(std::floor((to - from) / step + kGridSlack)) + 1;
}

std::vector<double> SweepRange::Values() const {
  std::vector<double> values;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    double v = from + i * step;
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

std::string ApplySweepValue(SweepVariable v, double value, Project& p) {
  switch (v) {
    case SweepVariable::Discount:
      if (value <= -1) return "a discount rate of -100 % or less";
      p.DiscountRate = ToSingle(value);
      return {};
    case SweepVariable::Escalation:
      return ShiftEscalation(value, p);
    case SweepVariable::Price:
      if (value < 0) return "a negative price factor";
      for (int e = 1; e <= p.NumEnergyUses; ++e)
        for (int k : {Ed::PricePerUnit, Ed::DemandCharge})
          p.EnergyData(e, k) = ToSingle(p.EnergyData(e, k) * value);
      return {};
    case SweepVariable::Study:
      if (value < kMinStudyYears || value > kMaxStudyYears)
        return "the study period must be " + std::to_string(kMinStudyYears) + " to " +
               std::to_string(kMaxStudyYears) + " years";
      if (value < static_cast<double>(p.PCPeriodYears) + 1)
        return "the study period must be at least the planning/construction period (" +
               Shown(p.PCPeriodYears) + " years) + 1 year";
      p.StudyPeriodYears = ToSingle(value);
      return {};
    case SweepVariable::Cost:
      if (value < 0) return "a negative cost factor";
      for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r)
        p.ComponentData(r, Cd::InitialCost) = ToSingle(p.ComponentData(r, Cd::InitialCost) * value);
      return {};
  }
  return {};
}

}  // namespace vexo
