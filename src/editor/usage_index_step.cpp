// The usage-index step: the question, then each use's usage-index
// schedule on the pairs screen.
#include "editor/energy_step_support.h"
#include "editor/energy_steps.h"
#include "project/project.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

bool AnyUsageIndexes(const Project& p) {
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    if (PairCount(p, u, Ed::NumUsagePairs) > 0) return true;
  return false;
}

Answer AskForUsageIndexes(EditorRun& run) {
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  CentredReverse(scr, " This schedule is only needed if annual energy usage is expected to ", 15);
  CentredReverse(scr, " vary significantly from year to year over the service period.      ", 16);
  ShowCentered(scr, "Do you want to enter a schedule of annual energy usage indexes ", 0, 9);
  return AskYesNo(scr, "for any energy type with annual consumption (Y/N)? ",
                  AnyUsageIndexes(run.project), 10);
}

}  // namespace

StepResult UsageIndexStep(EditorRun& run, bool fromTheEnd) {
  Project& p = run.project;
  const int n = p.NumEnergyUses;
  if (n == 0) return fromTheEnd ? StepResult::Back : StepResult::Next;
  int u = fromTheEnd && AnyUsageIndexes(p) ? n : 0;  // 0: the question
  for (;;) {
    if (u == 0) {
      const Answer a = AskForUsageIndexes(run);
      if (a == Answer::Back) return StepResult::Back;
      if (a == Answer::No) {
        for (int v = 1; v <= n; ++v) p.EnergyData(v, Ed::NumUsagePairs) = 0;
        return StepResult::Next;
      }
      u = 1;
      continue;
    }
    if (u > n) return StepResult::Next;
    const StepResult r =
        PairsScreen(run, u, ScreenKind::UsageIndexes,
                    Schedule{p.UsageIndexYear, p.UsageIndex, Ed::NumUsagePairs}, 1);
    if (r == StepResult::StartOver || r == StepResult::SkipToEnd) return r;
    u += r == StepResult::Back ? -1 : 1;
  }
}

}  // namespace vexo
