// TestPlatform: a whole platform for tests: the headless console, the disk
// below `root` (a temporary folder of the test), and the fakes of
// fake_services.h for the rest. Each member can be set up before the run
// and inspected after it.
#pragma once

#include <string>

#include "common/fake_services.h"
#include "platform/file_system.h"
#include "platform/headless_console.h"
#include "platform/platform.h"

namespace vexo::testing {

struct TestPlatform {
  explicit TestPlatform(std::string root = ".", bool colors = true)
      : console(colors), files(std::move(root)) {}

  HeadlessConsole console;
  DiskFileSystem files;
  MemoryPrinter printer;
  FixedClock clock;
  RecordingPauser pauser;
  FakeHandOver handOver;

  Platform Get() { return Platform{console, files, printer, clock, pauser, handOver}; }
};

}  // namespace vexo::testing
