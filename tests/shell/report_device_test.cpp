// The report device choice: screen, disk file and printer, the printer
// check with its status messages, and every way back to the device menu.
#include <gtest/gtest.h>

#include "reports/report_channel.h"
#include "shell/report_device.h"
#include "shell_fixture.h"

namespace vexo::testing {
namespace {

class ReportDevice : public ShellTest {
 protected:
  void SetUp() override { st.settings.PrinterCheckSetting = PrinterCheck::No; }
  struct Result {
    std::optional<vexo::ReportDevice> device;
    std::string name;
    std::unique_ptr<ReportChannel> channel;
  };
  Result Select(std::string name = "ALT1", SaveMode saveMode = SaveMode::Detailed) {
    Result r;
    r.name = std::move(name);
    std::optional<ReportTarget> target = SelectReportDevice(st, saveMode, r.name);
    if (target) {
      r.device = target->device;
      r.name = std::move(target->name);
      r.channel = std::move(target->channel);
    }
    return r;
  }
  bool OnDeviceMenu() const {
    auto at = FindText(Shown(), "Send report to");
    return at && at->row == 8;
  }
};

TEST_F(ReportDevice, TheMenu) {
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_TRUE(OnDeviceMenu());
  // Box 9..13, 34..46: items from column 36 on rows 10..12.
  EXPECT_TRUE(TextAtIs(Shown(), 10, 36, "Screen"));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 36, "Printer"));
  EXPECT_TRUE(TextAtIs(Shown(), 12, 36, "Disk File"));
  EXPECT_EQ(FindText(Shown(), "to make selection, then press <Enter>.")->row, 14);
  EXPECT_EQ(FindText(Shown(), "(Use <Esc> to return to main menu.)")->row, 15);
}

TEST_F(ReportDevice, EscBacksOut) {
  Type("{Esc}");
  Result r = Select();
  EXPECT_EQ(r.device, std::nullopt);
  EXPECT_EQ(r.channel, nullptr);
}

TEST_F(ReportDevice, ScreenWritesTheScratchFile) {
  // The letter picks by initial; Enter alone proves that Screen is the item highlighted at the
  // start.
  for (const char* keys : {"s", "{Enter}"}) {
    SCOPED_TRACE(keys);
    Type(keys);
    Result r = Select();
    EXPECT_EQ(r.device, vexo::ReportDevice::Screen);
    ASSERT_NE(r.channel, nullptr);
    r.channel->WriteLine("REPORT LINE");
    r.channel->Close();
    EXPECT_EQ(Get("temp.fil"), "REPORT LINE\r\n");
  }
}

TEST_F(ReportDevice, DiskFileInTheDataDirectoryInCapitals) {
  // Makes the DATA folder exist before the report is saved into it.
  Put("DATA/keep.txt");
  st.DataDirectory = "DATA\\";
  // The d picks Disk File; the typed letters then replace the offered ALT1 instead of extending
  // it.
  Type("drep1{Enter}");
  Result r = Select("ALT1", SaveMode::Detailed);
  EXPECT_EQ(r.device, vexo::ReportDevice::Disk);
  EXPECT_EQ(r.name, "REP1");
  ASSERT_NE(r.channel, nullptr);
  r.channel->WriteLine("DETAILED");
  r.channel->Close();
  EXPECT_EQ(Get("DATA/REP1.RPT"), "DETAILED\r\n");
}

TEST_F(ReportDevice, BackingOutOfTheNameReturnsToTheDeviceMenu) {
  Type("D{Esc}");
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_TRUE(OnDeviceMenu()) << ScreenDump(Shown());
}

TEST_F(ReportDevice, PrinterWithoutTheCheckNeedsOneKey) {
  // With the check off even a printer out of paper is not asked.
  plat.printer.SetStatus(0x20);
  Type("p{Space}");
  Result r = Select();
  EXPECT_EQ(r.device, vexo::ReportDevice::Printer);
  EXPECT_EQ(FindText(st.mem, "Printing Report")->row, 12);
  ASSERT_NE(r.channel, nullptr);
  r.channel->WriteLine("PRINTED");
  r.channel->Close();
  ASSERT_EQ(plat.printer.Printed().size(), 1u);
  // Only Close was called, so no form feed follows the text; FinishReportOnDevice is what adds
  // one.
  EXPECT_EQ(plat.printer.Printed()[0], "PRINTED\r\n");
}

TEST_F(ReportDevice, ReadyPromptEscReturnsToTheDeviceMenu) {
  Type("P");
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_EQ(FindText(Shown(), "Press any key when printer is ready...")->row, 10);
  EXPECT_TRUE(Shown().CursorVisible());
  Type("P{Esc}");
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_TRUE(OnDeviceMenu());
  // Leaving at the ready prompt must come before the printer is opened, so no empty job is
  // started.
  EXPECT_EQ(plat.printer.Opens(), 0);
}

TEST_F(ReportDevice, PrinterCheckByStatus) {
  st.settings.PrinterCheckSetting = PrinterCheck::Yes;
  struct Case {
    int status;
    const char* message;  // nullptr: printing starts
  };
  const Case cases[] = {
      {0, nullptr},
      {kNoPrinterPort, nullptr},  // no port installed passes the check
      {0x10, nullptr},            // selected only
      {0x20, "No paper!"},
      {0x28, "No paper!"},        // paper before error
      {0x08, "Printer busy or not on line."},
      {0x80, "Printer busy or not on line."},
      {0x04, "Printer busy or not on line."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    plat.printer.SetStatus(c.status);
    Type("p{Space}");
    if (!c.message) {
      Result r = Select();
      EXPECT_EQ(r.device, vexo::ReportDevice::Printer);
      continue;
    }
    EXPECT_TRUE(RunsDry([&] { Select(); }));
    EXPECT_EQ(FindText(Shown(), c.message)->row, 8);
    EXPECT_TRUE(ScreenShows(Shown(), "Press <Esc> to return to device selection menu"));
    // The ready prompt again, between the two lines.
    EXPECT_EQ(FindText(Shown(), "Press any key when printer is ready...")->row, 10);
  }
}

TEST_F(ReportDevice, AfterNoPaperEscGoesBackToTheDeviceMenu) {
  st.settings.PrinterCheckSetting = PrinterCheck::Yes;
  plat.printer.SetStatus(0x20);
  Type("p{Space}{Esc}");
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_TRUE(OnDeviceMenu());
  Type("p{Space}{Esc}{Esc}");
  EXPECT_EQ(Select().device, std::nullopt);
  EXPECT_EQ(plat.printer.Opens(), 0);
}

TEST_F(ReportDevice, NoPrinterAtAllIsSaidAndTheMenuComesBack) {
  plat.printer.SetAvailable(false);
  Type("p");
  EXPECT_TRUE(RunsDry([&] { Select(); }));
  EXPECT_TRUE(ScreenShows(Shown(), "The printer cannot be reached:"));
  // Here the Space dismisses the message rather than answering a ready prompt, so a single Esc is
  // enough to leave.
  Type("p{Space}{Esc}");
  EXPECT_EQ(Select().device, std::nullopt);
  EXPECT_EQ(plat.printer.Opens(), 0);
}

TEST_F(ReportDevice, AScreenReportEndsInTheViewer) {
  Type("s");
  Result r = Select();
  for (int i = 1; i <= 30; ++i) r.channel->WriteLine("REPORT LINE " + std::to_string(i));
  EXPECT_TRUE(RunsDry([&] { FinishReportOnDevice(st, *r.channel, *r.device); }));
  EXPECT_TRUE(TextAtIs(Shown(), 1, 1, "REPORT LINE 1 "));
  EXPECT_TRUE(TextAtIs(Shown(), 24, 1, "REPORT LINE 24"));
  EXPECT_TRUE(ScreenShows(Shown(), "Use cursor keys to scroll; press <Enter> to return to menu."));
  EXPECT_NE(Get("temp.fil").find("REPORT LINE 30\r\n"), std::string::npos);

  // Select uses only the s; the Enter stays queued for the viewer that FinishReportOnDevice opens.
  Type("s{Enter}");
  Result again = Select();
  again.channel->WriteLine("SHORT");
  FinishReportOnDevice(st, *again.channel, *again.device);
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
}

TEST_F(ReportDevice, APrintedReportEndsWithAFormFeed) {
  Type("p{Space}");
  Result r = Select();
  r.channel->WriteLine("PRINTED");
  FinishReportOnDevice(st, *r.channel, *r.device);
  ASSERT_EQ(plat.printer.Printed().size(), 1u);
  EXPECT_EQ(plat.printer.Printed()[0], "PRINTED\r\n\f\r\n");
}

TEST(BitIsSet, BitsAndTheSignBit) {
  struct Case {
    int value;
    int bit;
    bool set;
  };
  // 0x20 is 2 to the power 5, hence bit 5 and not bit 4. 0x8000 is positive as an int, yet counts
  // as having the 16-bit sign set, so asking for bit 20 gives true.
  const Case cases[] = {
      {0x20, 5, true},   {0x20, 4, false}, {0x01, 0, true},  {0x4000, 14, true},
      {0x7FFF, 15, false},                  // bit 15 is the sign: clear
      {-1, 15, true},    {0x8000, 20, true}, // above 14: the sign bit
      {0x8000, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " bit " << c.bit);
    EXPECT_EQ(BitIsSet(c.value, c.bit), c.set);
  }
}

}  // namespace
}  // namespace vexo::testing
