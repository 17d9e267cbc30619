// An editor run on the headless console over the shipped support files (in
// memory, with a data directory EXAMPLES), a fixed clock and a pauser that
// only remembers: what the editor's step and flow tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/codes.h"
#include "common/editor_rig.h"
#include "editor/editor_run.h"
#include "platform/clock.h"
#include "project/project.h"

namespace vexo::testing {

class EditorTest : public ::testing::Test, protected EditorRig {
 protected:
  EditorTest() : EditorRig("EXAMPLES\\") { clock.Set(DateTime{2026, 3, 4, 10, 20, 30}); }

  /// A cleared project of analysis type `code` with a 25-year study from
  /// July 1995, `pc` years of planning/construction.
  void NewProject(int code, double pc = 0) {
    p.AnalysisType = TypeOfCode(code);
    p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
    p.DollarBasis = HasTaxes(p.AnalysisType) ? DollarBasis::Current : DollarBasis::Constant;
    ClearProject(p, 10);
    p.BaseDate = 1995.5f;
    p.PCPeriodYears = static_cast<Single>(pc);
    p.StudyPeriodYears = 25;
    DerivePeriods(p);
  }

  void Type(const std::string& keys) { rig.Type(keys); }
  const DisplayMemory& Shown() const { return rig.console.Shown(); }

  Project p;
  EditorRun run{services, p};
};

}  // namespace vexo::testing
