// The error trap: around the few risky steps whose failure the operation
// reports itself (testing a data directory, reading a depreciation table), a
// run-time failure sets ErrorOccurred to 1 and execution goes on with the
// next step instead of leaving the operation. The trap never shows anything;
// the operation tests the flag and reports its result.
//
//   ErrorTrap trap(state.ErrorOccurred);   // clears the flag and arms
//   trap.Step([&] { ... });                // a RunError sets the flag
//   if (state.ErrorOccurred) ...           // disarmed when trap goes away
//
// Outside a trap a run-time failure is untrapped: it goes to the main loop.
#pragma once

#include <system_error>
#include <utility>

#include "base/run_error.h"

namespace vexo {

class ErrorTrap {
 public:
  /// Clears `errorOccurred` and arms the trap for this object's lifetime.
  explicit ErrorTrap(int& errorOccurred) : flag_(errorOccurred) { flag_ = 0; }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  /// Runs one risky step. A run-time failure in it (a RunError, or an
  /// operating system error) sets the flag to 1 and is not passed on.
  /// True when the step completed.
  template <class StepFn>
  bool Step(StepFn&& step) {
    try {
      std::forward<StepFn>(step)();
      return true;
    } catch (const RunError&) {
    } catch (const std::system_error&) {
    }
    flag_ = 1;
    return false;
  }

 private:
  int& flag_;
};

}  // namespace vexo
