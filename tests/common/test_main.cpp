// The main of every test program: GoogleTest's own, plus a listener that
// says what ended a test when that was one of the stand-ins that are no
// std::exception (a key script that ran dry, a hand-over). GoogleTest
// reports those only as an unknown exception; the listener runs while that
// exception is still being handled, so it can look at it and print the
// screen the user would have seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

#include "common/fake_services.h"
#include "platform/headless_console.h"

namespace {

class StandInReporter : public ::testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
      std::rethrow_exception(current);
    } catch (const vexo::ScriptRanDry& dry) {
      std::printf("%s\n", dry.Message().c_str());
    } catch (const vexo::testing::HandedOver& h) {
      std::printf("the program handed over to %s\n", h.Path().c_str());
    } catch (...) {
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StandInReporter);
  return RUN_ALL_TESTS();
}
