// Internal checks: the shipped program turns a failed check into a RunError
// that names the place; the sanitizer and fuzz builds stop at once.
#include "base/assert.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"

namespace vexo {
namespace {

int Checked(int v) {
  if (VEXO_NEVER(v < 0)) return 0;
  return v * 2;
}

TEST(InternalCheck, PassesThroughWhenTheConditionDoesNotHold) {
  EXPECT_EQ(Checked(21), 42);
}

#if defined(VEXO_CHECKS_ABORT)
TEST(InternalCheckDeathTest, SanitizerAndFuzzBuildsStopAtOnce) {
  EXPECT_DEATH(Checked(-1), "assert_test.cpp:[0-9]+: internal check failed: v < 0");
}
#else
TEST(InternalCheck, TheProgramReportsItAsARunErrorNamingThePlace) {
  try {
    Checked(-1);
    FAIL() << "a failed check went on";
  } catch (const RunError& e) {
    // The source file relative to the checkout, never the build machine's folders.
    EXPECT_EQ(e.file(), "tests/base/assert_test.cpp");
    EXPECT_EQ(e.line(), 15);
    EXPECT_EQ(e.reason(), "internal check failed: v < 0");
  }
}
#endif

}  // namespace
}  // namespace vexo
