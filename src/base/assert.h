// VEXO_ASSERT marks a branch that cannot happen. Test and fuzz builds stop
// at once with the place named (so no test can mistake it for an ordinary
// refusal); release builds go on with the caller's safe path.
#pragma once

#if defined(VEXO_ASSERT_FAILS)
#include <cstdio>
#include <cstdlib>
#define VEXO_ASSERT(cond)                                                      \
  do {                                                                         \
    if (!(cond)) {                                                             \
      std::fprintf(stderr, "%s:%d: internal check failed: %s\n", __FILE__,     \
                   __LINE__, #cond);                                           \
      std::abort();                                                            \
    }                                                                          \
  } while (0)
#else
#define VEXO_ASSERT(cond) \
  do {                    \
    (void)sizeof(cond);   \
  } while (0)
#endif
