// Pauser: the program's only timer, the pause of a couple of seconds that
// lets the user read a message before the screen moves on. Tests put one in
// its place that returns at once and remembers what was asked.
#pragma once

namespace vexo {

class Pauser {
 public:
  virtual ~Pauser() = default;
  /// Waits `milliseconds` (0 or less returns at once). Keys typed meanwhile
  /// stay in the type-ahead buffer.
  virtual void Pause(int milliseconds) = 0;
};

/// Sleeps for real.
class SleepPauser : public Pauser {
 public:
  void Pause(int milliseconds) override;
};

}  // namespace vexo
