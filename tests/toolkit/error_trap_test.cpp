// The error trap: a failing step sets the flag and the next step still runs;
// failures that are not run-time failures pass through.
#include "toolkit/error_trap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace vexo {
namespace {

TEST(ErrorTrap, FailingStepSetsTheFlagAndTheNextStepRuns) {
  int errorOccurred = 1;  // left over from an earlier operation
  ErrorTrap trap(errorOccurred);
  EXPECT_EQ(errorOccurred, 0);  // cleared when armed
  int steps = 0;
  EXPECT_TRUE(trap.Step([&] { ++steps; }));
  EXPECT_EQ(errorOccurred, 0);
  EXPECT_FALSE(trap.Step([&] {
    ++steps;
    throw RunError("DEPR.DEP", 3, 1, "expected a number");
  }));
  EXPECT_EQ(errorOccurred, 1);
  EXPECT_TRUE(trap.Step([&] { ++steps; }));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(errorOccurred, 1);  // a later good step does not clear it
}

TEST(ErrorTrap, OperatingSystemErrorsAreTrappedToo) {
  int errorOccurred = 0;
  ErrorTrap trap(errorOccurred);
  trap.Step([] {
    throw std::filesystem::filesystem_error("cannot change directory",
                                            std::error_code(2, std::generic_category()));
  });
  EXPECT_EQ(errorOccurred, 1);
}

TEST(ErrorTrap, OtherExceptionsPassThrough) {
  int errorOccurred = 0;
  ErrorTrap trap(errorOccurred);
  EXPECT_THROW(trap.Step([] { throw std::logic_error("a test's own failure"); }), std::logic_error);
  EXPECT_EQ(errorOccurred, 0);
}

}  // namespace
}  // namespace vexo
