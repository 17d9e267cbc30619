// Console: what shows display memory to the user and brings keys back. The
// terminal console does it on a real terminal; the headless console does it
// for tests, from a script of keys. Everything else in the program draws
// into DisplayMemory and asks the console only for keys and beeps.
#pragma once

#include "platform/display_memory.h"
#include "platform/keys.h"

namespace vexo {

class Console {
 public:
  virtual ~Console() = default;

  /// Shows page 0 of `screen` and its cursor as they are now.
  virtual void Present(const DisplayMemory& screen) = 0;
  /// Shows the screen, then waits for the next key.
  virtual Key WaitKey(const DisplayMemory& screen) = 0;
  /// The next key already typed ahead, without waiting; empty when none.
  virtual Key PollKey() = 0;
  /// The error beep: a short two-tone sound, or the terminal bell.
  virtual void Beep() = 0;
  /// True when the console shows colours (the colour adapter of old).
  virtual bool HasColors() const = 0;
  /// Gives the terminal back to the system, as before the program started
  /// (before another program takes over the process). The next Present or
  /// WaitKey takes it again and redraws everything.
  virtual void Release() {}
};

}  // namespace vexo
