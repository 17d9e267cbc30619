// A fresh program state on the headless console over files in memory (the
// disk adds nothing to a screen test; the file systems' own tests keep
// memory and disk in agreement), with helpers to lay out the files the
// program looks for beside it and to look at what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/platform_test.h"
#include "common/screen_test_helpers.h"
#include "shell/program_state.h"

namespace vexo::testing {

/// A titles file whose items are "<list>.<index>" (so "AT.3" is the name of
/// analysis type 3); `items` of the 47 are written.
std::string NumberedTitlesFile(int items = 47);

class ShellTest : public PlatformTest {
 protected:
  explicit ShellTest(bool colors = true) : PlatformTest(colors), st(platform) {}

  /// The 17 support files (titles from NumberedTitlesFile), the edition 93
  /// (ENCOST93.SEQ and .RAN, DISRAT93.FIL; not readable ones), and no setup
  /// file.
  void LaySupportFiles();

  ProgramState st;
};

}  // namespace vexo::testing
