// The services of an editor run over the shipped support files (in memory,
// under their own names) on the headless console, with a fixed clock and a
// pauser that only remembers: what the editor's tests and benchmarks share.
// Header only: it names the editor's types, which the shared test library
// does not link.
#pragma once

#include <filesystem>
#include <string>

#include "common/fake_services.h"
#include "common/host_helpers.h"
#include "common/memory_file_system.h"
#include "common/screen_test_helpers.h"
#include "dialogs/file_dialogs.h"
#include "editor/editor_run.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo::testing {

struct EditorRig {
  /// `dataDirectory` as Set Up keeps it ("EXAMPLES\\", or "" for the
  /// current folder).
  explicit EditorRig(std::string dataDirectory)
      : dialogs{scr, files, std::move(dataDirectory), kHint, menuSelection} {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "support"))
      files.AddFile(e.path().filename().string(), ReadHostFile(e.path()));
    titles = ReadTitlesFile("TITLES.FIL", *files.Contents("TITLES.FIL"));
    scr.roles = kColorSet;
  }

  static constexpr char kHint[] = "Use arrows to make selection, then press <Enter>.";

  ScreenRig rig;
  Screen scr{rig.mem, rig.console};
  MemoryFileSystem files;
  FixedClock clock;
  RecordingPauser pauser;
  TitleLists titles;
  int menuSelection = 1;
  DialogContext dialogs;
  EditorServices services{scr, files, clock, pauser, titles, dialogs, "ENCOST93", "DISRAT93.FIL"};
};

}  // namespace vexo::testing
