// A test over a whole TestPlatform (the headless console, files in memory,
// the fakes of the other services), with helpers to lay out files, type
// keys and look at what was shown and written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/test_platform.h"
#include "platform/display_memory.h"
#include "platform/platform.h"

namespace vexo::testing {

class PlatformTest : public ::testing::Test {
 protected:
  explicit PlatformTest(bool colors = true) : plat(colors), platform(plat.Get()) {}

  /// Writes a file under exactly this name (folders made as needed).
  void Put(const std::string& name, std::string_view content = "") {
    plat.files.AddFile(name, content);
  }
  /// The content of the file stored under exactly `name`; "<missing>" when
  /// there is none.
  std::string Get(const std::string& name) const {
    return plat.files.Contents(name).value_or("<missing>");
  }
  /// True when an entry is stored under exactly `name`.
  bool Has(const std::string& name) const { return plat.files.Holds(name); }
  /// Takes away the file or folder stored under exactly `name`.
  void Remove(const std::string& name) {
    EXPECT_TRUE(plat.files.Erase(name)) << name << " was not there to take away";
  }

  void Type(std::string_view keys) { plat.console.Type(keys); }
  const DisplayMemory& Shown() const { return plat.console.Shown(); }

  TestPlatform plat;
  Platform platform;
};

}  // namespace vexo::testing
