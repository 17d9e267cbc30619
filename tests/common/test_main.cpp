// The main of every test program: GoogleTest's own, plus a listener that
// says what ended a test when that was one of the stand-ins that are no
// std::exception (a key script that ran dry, a hand-over). GoogleTest
// reports those only as an unknown exception; the listener runs while that
// exception is still being handled, so it can look at it and print the
// screen the user would have seen. The user's data folder of the tests and
// of every program they start is a folder of their own, so no test reads or
// writes the data folder of whoever runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/fake_services.h"
#include "common/temp_folder.h"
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
  const vexo::testing::TempFolder dataHome("vexo-data-home");
  if (::setenv("XDG_DATA_HOME", dataHome.String().c_str(), 1) != 0) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StandInReporter);
  return RUN_ALL_TESTS();
}
