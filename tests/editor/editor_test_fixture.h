// An editor run on the headless console over the shipped support files (in
// memory, with a data directory EXAMPLES), a fixed clock and a pauser that
// only remembers: what the editor's step and flow tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/codes.h"
#include "common/fake_services.h"
#include "common/host_helpers.h"
#include "common/memory_file_system.h"
#include "common/screen_test_helpers.h"
#include "editor/editor_run.h"
#include "platform/clock.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo::testing {

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      files.AddFile(e.path().filename().string(), ReadHostFile(e.path()));
    titles = ReadTitlesFile("TITLES.FIL", ReadHostFile(fs::path(VEXO_SOURCE_DIR) / "support/TITLES.FIL"));
    scr.roles = kColorSet;
    clock.Set(DateTime{2026, 3, 4, 10, 20, 30});
  }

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

  ScreenRig rig;
  Screen scr{rig.mem, rig.console};
  MemoryFileSystem files;
  FixedClock clock;
  RecordingPauser pauser;
  TitleLists titles;
  int menuSelection = 1;
  DialogContext dialogs{scr, files, "EXAMPLES\\", "Use arrows to make selection, then press <Enter>.",
                        menuSelection};
  EditorServices services{scr, files, clock, pauser, titles, dialogs, "ENCOST93", "DISRAT93.FIL"};
  Project p;
  EditorRun run{services, p};
};

}  // namespace vexo::testing
