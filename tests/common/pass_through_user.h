// The user who walks an existing input data file through every screen of
// the editor and changes nothing: "All Data", all components, <PgDn> on
// every form and the default of every question, then the save under the
// file's own name, over the old file. A responder for the headless console
// (HeadlessConsole::RespondWith), for the editor's tests and benchmarks.
#pragma once

#include <string>
#include <string_view>

#include "platform/display_memory.h"

namespace vexo::testing {

class PassThroughUser {
 public:
  /// The keys for the screen shown; empty (the end of the run) after more
  /// waits than any pass can take, so a pass that goes round in circles
  /// ends instead of hanging.
  std::string operator()(const DisplayMemory& screen);

 private:
  int waits_ = 0;
  int componentMenus_ = 0;
};

}  // namespace vexo::testing
