// The stand-ins tests use for the printer, the hand-over, the clock and the
// pause, and the platform that bundles them.
#include "common/fake_services.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "common/test_platform.h"

namespace vexo::testing {
namespace {

TEST(MemoryPrinter, CollectsFailsAndCanBeAbsent) {
  MemoryPrinter p;
  std::string why;
  std::unique_ptr<OutputStream> lpt = p.Open(why);
  lpt->Write("page 1\r\n");
  lpt->Write("page 2\r\n");
  EXPECT_TRUE(p.Printed().empty()) << "a report counts once closed";
  lpt->Close();
  EXPECT_EQ(p.Printed(), std::vector<std::string>{"page 1\r\npage 2\r\n"});
  // The count starts afresh: the two writes of the first report are not included, so "a" passes
  // and "b" throws.
  p.FailWrite(2);
  lpt = p.Open(why);
  lpt->Write("a");
  EXPECT_THROW(lpt->Write("b"), RunError);
  p.SetStatus(0x28);
  EXPECT_EQ(p.Status(1), 0x28);
  p.SetAvailable(false);
  // An absent printer is reported by a null stream and a reason in `why`, not by an exception.
  EXPECT_EQ(p.Open(why), nullptr);
  EXPECT_FALSE(why.empty());
  // The refused attempt is not counted.
  EXPECT_EQ(p.Opens(), 2);
}

TEST(FakeHandOver, FindsWhatIsInstalledAndEndsTheRunOnStart) {
  HeadlessConsole console;
  FakeHandOver h;
  EXPECT_EQ(h.Find("QI"), "");
  // Installed in lower case and found in upper case: the lookup ignores case.
  h.Install("qi", "/opt/qi/QI");
  EXPECT_EQ(h.Find("QI"), "/opt/qi/QI");
  EXPECT_THROW(h.Start("/opt/qi/QI", console), HandedOver);
  // From here Start returns this reason instead of throwing HandedOver.
  h.FailStart("QI could not be started (Permission denied)");
  EXPECT_EQ(h.Start("/opt/qi/QI", console), "QI could not be started (Permission denied)");
  // Both attempts are listed, the one that threw and the one that failed.
  EXPECT_EQ(h.Started(), (std::vector<std::string>{"/opt/qi/QI", "/opt/qi/QI"}));
}

TEST(FixedClock, ReadsTheTimeItWasSet) {
  // The fields run from year to second, while the stamp puts the month first.
  FixedClock fixed({1993, 7, 1, 8, 30, 0});
  EXPECT_EQ(StampText(fixed.Now()), "07-01-1993/08:30:00");
}

TEST(RecordingPauser, ReturnsAtOnceAndRecords) {
  RecordingPauser r;
  r.Pause(2000);
  // A pause of zero is recorded like any other.
  r.Pause(0);
  EXPECT_EQ(r.Pauses(), (std::vector<int>{2000, 0}));
}

TEST(TestPlatform, BundlesReplaceableServices) {
  TestPlatform t(false);
  // The bundle refers to the services of `t` rather than copying them, so the clock set further
  // down shows through `p`, and `t` must outlive it.
  Platform p = t.Get();
  EXPECT_FALSE(p.console.HasColors());
  EXPECT_EQ(&p.files, &t.files);
  MemoryFileSystem other;
  EXPECT_EQ(&t.With(other).files, &other);
  t.clock.Set({2001, 1, 2, 3, 4, 5});
  EXPECT_EQ(StampText(p.clock.Now()), "01-02-2001/03:04:05");
  p.pauser.Pause(2000);
  EXPECT_EQ(t.pauser.Pauses(), std::vector<int>{2000});
  EXPECT_EQ(p.printer.Status(1), kNoPrinterPort);
}

}  // namespace
}  // namespace vexo::testing
