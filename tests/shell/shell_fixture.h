// A fresh program state on the headless console over files in memory (the
// disk adds nothing to a screen test; the file systems' own tests keep
// memory and disk in agreement), with helpers to lay out the files the
// program looks for beside it and to look at what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/screen_test_helpers.h"
#include "common/test_platform.h"
#include "shell/program_state.h"

namespace vexo::testing {

/// A titles file whose items are "<list>.<index>" (so "AT.3" is the name of
/// analysis type 3); `items` of the 47 are written.
std::string NumberedTitlesFile(int items = 47);

class ShellTest : public ::testing::Test {
 protected:
  explicit ShellTest(bool colors = true);

  /// Writes a file under exactly this name (folders made as needed).
  void Put(const std::string& name, std::string_view content = "");
  /// The content of the file stored under exactly `name`; "<missing>" when
  /// there is none.
  std::string Get(const std::string& name) const;
  /// True when an entry is stored under exactly `name`.
  bool Has(const std::string& name) const;
  /// Takes away the file or folder stored under exactly `name`.
  void Remove(const std::string& name);

  /// The 17 support files (titles from NumberedTitlesFile), the energy price
  /// projection files ENCOST93.SEQ and .RAN, and no setup file.
  void LaySupportFiles();

  void Type(std::string_view keys) { plat.console.Type(keys); }
  const DisplayMemory& Shown() const { return plat.console.Shown(); }

  TestPlatform plat;
  Platform platform;
  ProgramState st;
};

}  // namespace vexo::testing
