// The fixture of the energy steps' screen tests: every shipped support file
// in a memory file system, a headless console, an editor run over a fresh
// project (general analysis, constant dollars, base year 2025, 25 years),
// and the values of the shipped projection data file read from its bytes,
// not through the program's reader.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/editor_rig.h"
#include "common/shipped_prices.h"
#include "editor/editor_run.h"
#include "editor/energy_steps.h"
#include "project/project.h"

namespace vexo::testing {

class EnergyTest : public ::testing::Test, protected EditorRig {
 protected:
  EnergyTest() : EditorRig("") { NewProject(AnalysisType::General, DollarBasis::Constant); }

  void NewProject(AnalysisType type, DollarBasis basis, double baseDate = 2025,
                  double studyYears = 25) {
    p.AnalysisType = type;
    p.DollarBasis = basis;
    p.MaxReplacements = MaxReplacementsFor(type);
    ClearProject(p);
    p.BaseDate = static_cast<Single>(baseDate);
    p.StudyPeriodYears = static_cast<Single>(studyYears);
    DerivePeriods(p);
  }

  /// Energy use u with its six screen values; the count grows to u.
  void Use(int u, int type, int units, Single consumption, Single price, Single demand,
           int escalation) {
    p.EnergyData(u, Ed::EnergyTypeCode) = static_cast<Single>(type);
    p.EnergyData(u, Ed::EnergyUnitCode) = static_cast<Single>(units);
    p.EnergyData(u, Ed::AnnualConsumption) = consumption;
    p.EnergyData(u, Ed::PricePerUnit) = price;
    p.EnergyData(u, Ed::DemandCharge) = demand;
    p.EnergyData(u, Ed::EscalationType) = static_cast<Single>(escalation);
    p.NumEnergyUses = std::max(p.NumEnergyUses, u);
  }

  /// Use u's escalation schedule of `pairs` (years, rate).
  void Escalation(int u, std::initializer_list<std::pair<int, Single>> pairs) {
    int i = 0;
    for (const auto& [years, rate] : pairs) {
      ++i;
      p.EscalationYear(u, i) = years;
      p.EscalationRate(u, i) = rate;
    }
    p.EnergyData(u, Ed::NumEscalationPairs) = static_cast<Single>(i);
  }

  /// The DOE data of the project: rate schedule type, state, region.
  void Doe(int schedule, const char* state, int region) {
    p.TaxParams.RateScheduleType = static_cast<Single>(schedule);
    p.StateCode = state;
    p.DOERegion = region;
  }

  template <class Step>
  StepResult Run(const std::string& keys, Step&& step) {
    rig.Type(keys);
    return step(run);
  }
  /// Runs the step until the keys run dry: the screen the user sees then.
  template <class Step>
  ::testing::AssertionResult Waits(const std::string& keys, Step&& step) {
    rig.Type(keys);
    return RunsDry([&] { step(run); });
  }
  const DisplayMemory& Shown() const { return rig.console.Shown(); }

  /// The rate of study year k in use u's schedule, or -99 past its end.
  Single ScheduleRate(int u, int k) const {
    int end = 0;
    for (int i = 1; i <= Cint(p.EnergyData(u, Ed::NumEscalationPairs)); ++i) {
      end += p.EscalationYear(u, i);
      if (k <= end) return p.EscalationRate(u, i);
    }
    return -99;
  }

  Project p;
  EditorRun run{services, p};
};

}  // namespace vexo::testing
