#include "variation/quantities.h"

#include "base/ascii.h"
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
