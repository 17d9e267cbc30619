// Pauser: the program's only timer, the pause of a couple of seconds that
// lets the user read a message before the screen moves on. Tests use
// RecordingPauser, which returns at once and remembers what was asked.
#pragma once

#include <vector>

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

/// Returns at once; Pauses() lists every request in order.
class RecordingPauser : public Pauser {
 public:
  void Pause(int milliseconds) override { pauses_.push_back(milliseconds); }
  const std::vector<int>& Pauses() const { return pauses_; }

 private:
  std::vector<int> pauses_;
};

}  // namespace vexo
