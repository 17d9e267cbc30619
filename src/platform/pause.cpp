/*
 * Blocks the calling thread in the standard library's sleep, for positive waits only.
 */
#include "platform/pause.h"

#include <chrono>
#include <thread>

namespace vexo {

void SleepPauser::Pause(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace vexo
