// The file dialogs over the headless console and files in memory, with
// what the program keeps for them (the data directory, the selection hint,
// the highlight shared by all lists) as its own state holds them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/screen_test_helpers.h"
#include "common/platform_test.h"
#include "dialogs/file_dialogs.h"
#include "platform/display_memory.h"
#include "platform/platform.h"
#include "toolkit/screen.h"

namespace vexo::testing {

/// The part of the program's state the dialogs work with.
struct DialogState {
  explicit DialogState(Platform& p)
      : platform(p), screen(mem, p.console), SelectionHint(MakeSelectionHint()) {}
  DialogState(const DialogState&) = delete;
  DialogState& operator=(const DialogState&) = delete;

  Platform& platform;
  DisplayMemory mem;
  Screen screen;
  std::string DataDirectory;  ///< "" = the current directory
  std::string SelectionHint;
  int MenuSelection = 1;
};

inline DialogContext DialogsOf(DialogState& st) {
  return DialogContext{st.screen, st.platform.files, st.DataDirectory, st.SelectionHint,
                       st.MenuSelection};
}

class DialogTest : public PlatformTest {
 protected:
  DialogTest() : st(platform) {}

  DialogState st;
};

}  // namespace vexo::testing
