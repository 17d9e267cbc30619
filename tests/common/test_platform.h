// TestPlatform: a whole platform for tests: the headless console, files in
// memory, and the fakes of fake_services.h for the rest. Each member can be
// set up before the run and inspected after it; With() puts the same fakes
// over another file system (a real disk below a temporary folder).
#pragma once

#include "common/fake_services.h"
#include "common/memory_file_system.h"
#include "platform/file_system.h"
#include "platform/headless_console.h"
#include "platform/platform.h"

namespace vexo::testing {

struct TestPlatform {
  explicit TestPlatform(bool colors = true) : console(colors) {}

  HeadlessConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock;
  RecordingPauser pauser;
  FakeHandOver handOver;

  Platform Get() { return With(files); }
  Platform With(FileSystem& otherFiles) {
    return Platform{console, otherFiles, printer, clock, pauser, handOver};
  }
};

}  // namespace vexo::testing
