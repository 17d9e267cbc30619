// A fresh program state on the headless console over a temporary folder of
// its own (tests run in parallel, and never touch the repository's files),
// with helpers to lay out the files the program looks for beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/screen_test_helpers.h"
#include "common/temp_folder.h"
#include "common/test_platform.h"
#include "shell/program_state.h"

namespace vexo::testing {

/// A titles file whose items are "<list>.<index>" (so "AT.3" is the name of
/// analysis type 3); `items` of the 47 are written.
std::string NumberedTitlesFile(int items = 47);

class ShellTest : public ::testing::Test {
 protected:
  explicit ShellTest(bool colors = true);

  /// Writes a file below the test folder (folders made as needed).
  void Put(const std::string& relative, std::string_view content = "");
  /// The content of a file below the test folder; "<missing>" when absent.
  std::string Get(const std::string& relative) const;
  bool Has(const std::string& relative) const;

  /// The 17 support files (titles from NumberedTitlesFile), the energy price
  /// projection files ENCOST93.SEQ and .RAN, and no setup file.
  void LaySupportFiles();

  void Type(std::string_view keys) { plat.console.Type(keys); }
  const DisplayMemory& Shown() const { return plat.console.Shown(); }

  TempFolder folder{"vexo-shell"};
  TestPlatform plat;
  Platform platform;
  ProgramState st;
};

}  // namespace vexo::testing
