#include "base/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/run_error.h"

namespace vexo {

void InternalCheckFailed(const char* file, int line, const char* condition) {
#if defined(VEXO_CHECKS_ABORT)
  std::fprintf(stderr, "%s:%d: internal check failed: %s\n", file, line, condition);
  std::abort();
#else
  throw InternalError(file, line, 0, std::string("internal check failed: ") + condition);
#endif
}

}  // namespace vexo
