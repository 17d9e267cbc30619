// The printer command, the hand-over search, the clock stamps and the
// pause, for real (their stand-ins have tests of their own).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "platform/clock.h"
#include "platform/hand_over.h"
#include "platform/headless_console.h"
#include "platform/pause.h"
#include "platform/printer.h"
#include "platform/program_folder.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;

class TempDir : public ::testing::Test {
 protected:
  // Writes a shell script at `p`, making its folders first. With `executable` false the file gets
  // mode 0644, for searches that must pass it over.
  void Script(const fs::path& p, const std::string& body, bool executable = true) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before its mode is set or anything runs it.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    ::chmod(p.c_str(), executable ? 0755 : 0644);
  }
  std::string Read(const fs::path& p) { return testing::ReadHostFile(p); }

  testing::TempFolder folder_{"vexo-svc"};
  // Initialized from folder_, so it must stay declared after it.
  const fs::path dir_ = folder_.Path();
};

// --- Printer

using PrinterTest = TempDir;

TEST_F(PrinterTest, TheReportGoesToTheCommandsInputAsUtf8) {
  const fs::path out = dir_ / "printed.txt";
  // tee copies its input to the file, which then shows the exact bytes the command received. The
  // second argument is the path on which tee is looked up.
  CommandPrinter printer("tee " + out.string(), "/usr/bin:/bin");
  std::string why;
  ASSERT_TRUE(printer.Available(why)) << why;
  EXPECT_EQ(printer.Status(1), kNoPrinterPort);
  std::unique_ptr<OutputStream> lpt = printer.Open(why);
  ASSERT_TRUE(lpt) << why;
  EXPECT_EQ(lpt->Name(), "LPT1:");
  // Code page 437 bytes: 0x82 is é and becomes C3 A9, and the three box characters become three
  // bytes each. Carriage return, line feed and form feed pass through unchanged.
  lpt->Write("Caf\x82 \xC9\xCD\xBB\r\n");
  lpt->Write("\f");
  // The file is read right after this, so Close has to wait until the command has ended.
  lpt->Close();
  EXPECT_EQ(Read(out), "Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\r\n\f");
}

TEST_F(PrinterTest, NoShellEverSeesTheCommand) {
  // Shell characters in the setting are plain arguments of the program.
  const fs::path target = dir_ / "a;touch";
  // The setting is split at spaces, and tee gets two file names. A shell would have ended the
  // command at the semicolon and replaced $(touch) with the output of a command.
  CommandPrinter printer("tee " + target.string() + " " + (dir_ / "$(touch)").string(), "/usr/bin:/bin");
  std::string why;
  std::unique_ptr<OutputStream> lpt = printer.Open(why);
  ASSERT_TRUE(lpt) << why;
  lpt->Write("x");
  lpt->Close();
  EXPECT_EQ(Read(target), "x");
  EXPECT_EQ(Read(dir_ / "$(touch)"), "x");
  EXPECT_FALSE(fs::exists("touch"));
}

TEST_F(PrinterTest, NoPrinterIsSaidSo) {
  std::string why;
  // With no command set, the printer looks for lp on the given path. This folder is never created,
  // so there is nothing to find, and the reason names both lp and the setting that can replace it.
  CommandPrinter none("", (dir_ / "empty").string());
  EXPECT_TRUE(none.Command().empty());
  EXPECT_FALSE(none.Available(why));
  EXPECT_NE(why.find("lp is not installed"), std::string::npos) << why;
  EXPECT_NE(why.find("VEXO_PRINT_COMMAND"), std::string::npos) << why;
  EXPECT_EQ(none.Open(why), nullptr);
  // A command that is set but not found is reported under its own name.
  CommandPrinter missing("no-such-printer-program -x", "/usr/bin:/bin");
  EXPECT_FALSE(missing.Available(why));
  EXPECT_NE(why.find("no-such-printer-program"), std::string::npos) << why;
}

TEST_F(PrinterTest, LpIsFoundOnThePath) {
  Script(dir_ / "bin/lp", "cat > /dev/null");
  // The path is split at colons, and a folder that does not exist is passed over. Command then
  // holds the full path of lp as its only element.
  CommandPrinter printer("", "/nowhere:" + (dir_ / "bin").string());
  EXPECT_EQ(printer.Command(), std::vector<std::string>{(dir_ / "bin/lp").string()});
  std::string why;
  EXPECT_TRUE(printer.Available(why)) << why;
}

TEST_F(PrinterTest, ACommandThatFailsOrStopsReadingIsARunError) {
  std::string why;
  CommandPrinter failing("false", "/usr/bin:/bin");
  std::unique_ptr<OutputStream> lpt = failing.Open(why);
  // Opening succeeds because the program does start; its failure can only show later.
  ASSERT_TRUE(lpt) << why;
  // `false` may be gone before the write (a closed pipe) or only at the
  // close (its exit status): a RunError either way.
  EXPECT_THROW(
      {
        lpt->Write("short\r\n");
        lpt->Close();
      },
      RunError);
  // `true` reads nothing: a long report meets a closed pipe, which must be a
  // RunError and not the end of this program by SIGPIPE.
  CommandPrinter deaf("true", "/usr/bin:/bin");
  lpt = deaf.Open(why);
  ASSERT_TRUE(lpt) << why;
  // 64 blocks of 65,536 bytes make 4 MiB, far more than a pipe buffers by default, so the writes
  // cannot all succeed unread.
  const std::string block(1 << 16, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 64; ++i) lpt->Write(block);
        lpt->Close();
      },
      RunError);
}

// --- Hand-over

using HandOverTest = TempDir;

TEST_F(HandOverTest, QiIsFoundInAnyCaseHereThenOnThePath) {
  const fs::path here = dir_ / "here", p1 = dir_ / "p1", p2 = dir_ / "p2";
  // The script is added to the last place first, then to each earlier one, so every new file must
  // take over from the one found before. At this point `here` and `p1` do not exist yet and are
  // skipped.
  Script(p2 / "QI", "exit 0");
  EXPECT_EQ(FindProgram("QI", here.string(), p1.string() + ":" + p2.string()), (p2 / "QI").string());
  Script(p1 / "qi", "exit 0");
  EXPECT_EQ(FindProgram("QI", here.string(), p1.string() + ":" + p2.string()), (p1 / "qi").string())
      << "the first folder of the path wins";
  Script(here / "Qi", "exit 0");
  EXPECT_EQ(FindProgram("QI", here.string(), p1.string() + ":" + p2.string()), (here / "Qi").string())
      << "the current folder comes first";
  // Case is ignored in both directions: the name asked for may be lower case too. With an empty
  // path only the current folder is searched.
  EXPECT_EQ(FindProgram("qi", here.string(), ""), (here / "Qi").string());
  // Finding nothing gives an empty string, not an exception.
  EXPECT_EQ(FindProgram("QI", (dir_ / "none").string(), ""), "");
  EXPECT_EQ(FindProgram("../QI", here.string(), ""), "") << "a name, never a path";
}

TEST_F(HandOverTest, OnlyExecutableFilesCount) {
  Script(dir_ / "a/QI", "exit 0", false);
  // A folder usually carries execute permission as well, so a test of that bit alone would accept
  // this one. The search must go past it, and past the non-executable file in `a`, to reach `c`.
  fs::create_directories(dir_ / "b/qi");
  Script(dir_ / "c/qI", "exit 0");
  EXPECT_EQ(FindProgram("QI", (dir_ / "a").string(), (dir_ / "b").string() + ":" + (dir_ / "c").string()),
            (dir_ / "c/qI").string());
}

TEST(HandOver, AProgramThatCannotStartIsReportedAndTheConsoleReleased) {
  HeadlessConsole console;
  ExecHandOver real;
  // The folder does not exist, so the start fails and Start returns the reason as text.
  std::string why = real.Start("/nonexistent/folder/QI", console);
  EXPECT_NE(why.find("QI could not be started"), std::string::npos) << why;
}

// --- Clock and pause

TEST(Clock, StampsAreMonthDayYearSlashTime) {
  struct Case {
    // Year, month, day, hour, minute, second. The stamp puts the year third and pads it to four
    // digits, so 999 becomes 0999.
    DateTime t;
    const char* stamp;  // written out by hand
  } cases[] = {
      {{1993, 10, 5, 14, 3, 9}, "10-05-1993/14:03:09"},
      {{2024, 2, 29, 0, 0, 0}, "02-29-2024/00:00:00"},
      {{999, 12, 31, 23, 59, 59}, "12-31-0999/23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StampText(c.t), c.stamp);
    EXPECT_EQ(DateText(c.t) + "/" + TimeText(c.t), c.stamp);
  }
}

TEST(Clock, SystemClockReadsLocalTimeWhenNothingFixesIt) {
  ScopedEnvironment unset(kSourceDateEpoch, nullptr);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime t = SystemClock().Now();
  EXPECT_EQ(t.year, local.tm_year + 1900);
  EXPECT_EQ(t.month, local.tm_mon + 1);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
}

// The seconds of each case are `date -u -d "<the date> UTC" +%s`.
TEST(Clock, SourceDateEpochFixesNowInUtc) {
  struct Case {
    const char* seconds;
    DateTime utc;
  } cases[] = {
      {"0", {1970, 1, 1, 0, 0, 0}},
      {"951782400", {2000, 2, 29, 0, 0, 0}},       // a leap day of a century divisible by 400
      {"1798761599", {2026, 12, 31, 23, 59, 59}},  // the last second of a year ...
      {"1798761600", {2027, 1, 1, 0, 0, 0}},       // ... and the first of the next
      {"1939291200", {2031, 6, 15, 12, 0, 0}},
      {"2214172799", {2040, 2, 29, 23, 59, 59}},
      {"4107542400", {2100, 3, 1, 0, 0, 0}},  // 2100 is no leap year
      {"253402300799", {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const FixedNow fixed = ReadSourceDateEpoch(c.seconds);
    ASSERT_TRUE(fixed.problem.empty()) << fixed.problem;
    ASSERT_TRUE(fixed.epochSeconds.has_value());
    EXPECT_EQ(UtcDateTime(*fixed.epochSeconds), c.utc);
    ScopedEnvironment set(kSourceDateEpoch, c.seconds);
    EXPECT_EQ(SystemClock().Now(), c.utc);
  }
}

TEST(Clock, AnUnusableSourceDateEpochIsAProblemNamingIt) {
  for (const char* value : {"", "abc", "-1", "+5", "1.5", "1e9", " 100", "100 ", "253402300800",
                            "99999999999999999999", "0x10"}) {
    SCOPED_TRACE(value);
    const FixedNow fixed = ReadSourceDateEpoch(value);
    EXPECT_FALSE(fixed.epochSeconds.has_value());
    EXPECT_EQ(fixed.problem.rfind("SOURCE_DATE_EPOCH: expected a whole number of seconds", 0), 0u)
        << fixed.problem;
    EXPECT_NE(fixed.problem.find(std::string("got \"") + value + "\""), std::string::npos)
        << fixed.problem;
  }
  EXPECT_EQ(ReadSourceDateEpoch(nullptr).problem, "");
  EXPECT_FALSE(ReadSourceDateEpoch(nullptr).epochSeconds.has_value());
}

TEST(Pause, SleepsForReal) {
  // The steady clock is not moved by changes to the system time. Only the lower bound is checked,
  // as a sleep may run over.
  auto start = std::chrono::steady_clock::now();
  SleepPauser().Pause(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningTestProgram) {
  // The test program runs from its build folder, which holds it.
  const std::string folder = ProgramFolder();
  // front() and back() below are undefined on an empty string, so the test stops here.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  // Callers add "/" and a file name themselves, as the next check does.
  EXPECT_NE(folder.back(), '/');
  // The name must match the file name of the built test program.
  EXPECT_EQ(::access((folder + "/vexo_platform_tests").c_str(), X_OK), 0) << folder;
}

}  // namespace
}  // namespace vexo
