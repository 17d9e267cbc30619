// Internal checks: conditions that cannot hold unless VEXO itself is wrong
// (an index its own loops keep in range, a channel written after closing).
// VEXO_NEVER(cond) is an expression, false when all is well, so the check
// and the way out sit on one line where the code needs them:
//
//   if (VEXO_NEVER(v < lo_ || v > hi_)) return fallback;
//
// When the condition holds:
//   - sanitizer and fuzz builds (VEXO_CHECKS_ABORT) print the place and stop
//     at once, so neither a test nor a fuzzer can take it for a refusal;
//   - every other build, the shipped program among them, throws a RunError
//     naming the source file and line. The main loop shows it and goes back
//     to the main menu; the command line reports it on one line and exits
//     non-zero. Nothing after the check runs, so the way out written there
//     is only what keeps the function total for the compiler and the reader.
#pragma once

namespace vexo {

/// Reports a failed internal check at `file`:`line` as described above.
[[noreturn]] void InternalCheckFailed(const char* file, int line, const char* condition);

}  // namespace vexo

#define VEXO_NEVER(cond) \
  ((cond) ? (::vexo::InternalCheckFailed(__FILE__, __LINE__, #cond), true) : false)
