// VEXO_ASSERT marks a branch that cannot happen. In test builds a broken
// assumption fails loudly (a RunError naming the place); in release builds
// the caller's safe path is taken and the program goes on.
#pragma once

#include "base/run_error.h"

#if defined(VEXO_ASSERT_FAILS)
#define VEXO_ASSERT(cond)                                                    \
  do {                                                                       \
    if (!(cond))                                                             \
      throw ::vexo::RunError(std::string("internal check failed: ") + #cond + \
                             " at " + __FILE__ + ":" +                       \
                             std::to_string(__LINE__));                      \
  } while (0)
#else
#define VEXO_ASSERT(cond) \
  do {                    \
    (void)sizeof(cond);   \
  } while (0)
#endif
