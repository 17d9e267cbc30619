// The report channel: lines and items, templates with and without the line
// end, and how a report is finished on each device.
#include "reports/report_channel.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"
#include "common/memory_file_system.h"

namespace vexo {
namespace {

TEST(ReportChannel, LinesItemsAndTemplates) {
  MemoryReportChannel ch;
  ch.WriteLine("Title");
  ch.WriteText("Year");
  ch.WriteInteger(1995);        // " 1995 "
  ch.WriteNumber(-2.5f);        // "-2.5 "
  ch.WriteNumber(.25f);         // " .25 "
  ch.WriteLine();
  ch.WriteWithTemplate("A=# ", {1}, true);  // continues the line
  ch.WriteWithTemplate("B=#", {2});
  ch.WriteLine();
  EXPECT_EQ(ch.Text(), "Title\r\nYear 1995 -2.5  .25 \r\nA=1 B=2\r\n\r\n");
  EXPECT_EQ(ch.Lines(), (std::vector<std::string>{"Title", "Year 1995 -2.5  .25 ", "A=1 B=2", ""}));
}

TEST(ReportChannel, FinishOnEachDevice) {
  struct Case {
    ReportDevice device;
    bool partialLine;  // the report's last write left its line open
    std::string expect;
    bool viewerShown;
  };
  const Case cases[] = {
      {ReportDevice::Printer, false, "body\r\n\f\r\n", false},  // one form feed, own line
      {ReportDevice::Printer, true, "body\r\ntail\r\n\f\r\n", false},
      {ReportDevice::Disk, false, "body\r\n", false},          // no form feed on disk
      {ReportDevice::Disk, true, "body\r\ntail\r\n", false},   // last line ended
      {ReportDevice::Screen, false, "body\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device));
    MemoryReportChannel ch;
    ch.WriteLine("body");
    if (c.partialLine) ch.WriteText("tail");
    bool shown = false;
    FinishReport(ch, c.device, [&] {
      EXPECT_TRUE(ch.IsClosed());  // the viewer sees the finished file
      shown = true;
    });
    EXPECT_EQ(ch.Text(), c.expect);
    EXPECT_EQ(shown, c.viewerShown);
    EXPECT_TRUE(ch.IsClosed());
  }
}

TEST(ReportChannel, FileChannelSavesOnCloseAndTheViewerSeesIt) {
  testing::MemoryFileSystem fs;
  fs.AddFile("OLD.SUM", "old report\r\n");

  FileReportChannel disk(fs, "OLD.SUM");
  disk.WriteLine("new report");
  // Until the report is finished the old file is as it was.
  EXPECT_EQ(fs.ReadFile("OLD.SUM").value_or(""), "old report\r\n");
  FinishReport(disk, ReportDevice::Disk, nullptr);
  EXPECT_EQ(fs.ReadFile("OLD.SUM").value_or(""), "new report\r\n");

  FileReportChannel screen(fs, kScreenReportFile);
  screen.WriteLine("on screen");
  std::string seen;
  FinishReport(screen, ReportDevice::Screen,
               [&] { seen = fs.ReadFile(kScreenReportFile).value_or("(missing)"); });
  EXPECT_EQ(seen, "on screen\r\n");
}

TEST(ReportChannel, AFailedSaveNamesTheReportFileAndKeepsTheOldOne) {
  testing::MemoryFileSystem fs;
  fs.AddFile("OLD.SUM", "old report\r\n");
  FileReportChannel disk(fs, "OLD.SUM");
  disk.WriteLine("new report");
  fs.FailStep(2);  // the save's write
  try {
    FinishReport(disk, ReportDevice::Disk, nullptr);
    ADD_FAILURE() << "saved";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "OLD.SUM");
    EXPECT_EQ(e.reason().rfind("could not be saved (write: ", 0), 0u) << e.reason();
  }
  EXPECT_EQ(fs.Contents("OLD.SUM"), "old report\r\n");
}

TEST(ReportChannel, CentredLinesRoundHalvesToEven) {
  // k = (80 - length) / 2: 10 -> 35; 11 -> 34.5 -> 34; 13 -> 33.5 -> 34.
  EXPECT_EQ(CenteredLine(std::string(10, 'x')), std::string(35, ' ') + std::string(10, 'x'));
  EXPECT_EQ(CenteredLine(std::string(11, 'x')), std::string(34, ' ') + std::string(11, 'x'));
  EXPECT_EQ(CenteredLine(std::string(13, 'x')), std::string(34, ' ') + std::string(13, 'x'));
  EXPECT_EQ(CenteredLine(std::string(90, 'x')), std::string(90, 'x'));
}

}  // namespace
}  // namespace vexo
