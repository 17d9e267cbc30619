// The setup file: both layouts, the write-back, and the prefix rules that
// decide where every project file is looked for.
#include "shell/setup_file.h"

#include <gtest/gtest.h>

#include "base/run_error.h"

namespace vexo {
namespace {

TEST(SetupFile, ReadsBothLayouts) {
  struct Case {
    const char* why;
    const char* text;
    SetupSettings expect;  // monitor, directory, energy prices, printer check, discount rates
  };
  const Case cases[] = {
      {"the five-line layout",
       "C\r\nC:\\LCC\r\nENCOST93\r\nY\r\nDISRAT93.FIL\r\n",
       {"C", "C:\\LCC", "ENCOST93", PrinterCheck::Yes, "DISRAT93.FIL"}},
      // LF line ends too: files copied from elsewhere may have lost the CRs.
      {"the older four-line layout leaves the printer check empty",
       "M\nDATA\nENCOST92\nDISRAT92.FIL\n",
       {"M", "DATA", "ENCOST92", PrinterCheck::Unset, "DISRAT92.FIL"}},
      // The form allows an empty printer check; the file written then has an
      // empty fourth line, which must not be taken for the discount file name.
      {"an empty printer check keeps the discount rate file of line five",
       "C\r\n\r\nENCOST93\r\n\r\nDISRAT93.FIL\r\n",
       {"C", "", "ENCOST93", PrinterCheck::Unset, "DISRAT93.FIL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetupSettings s = ReadSetupFile("setup4.fil", c.text);
    EXPECT_EQ(s.MonitorSetting, c.expect.MonitorSetting);
    EXPECT_EQ(s.DirectorySetting, c.expect.DirectorySetting);
    EXPECT_EQ(s.EnergyPriceFileBase, c.expect.EnergyPriceFileBase);
    EXPECT_EQ(s.PrinterCheckSetting, c.expect.PrinterCheckSetting);
    EXPECT_EQ(s.DiscountRateFile, c.expect.DiscountRateFile);
  }
}

TEST(SetupFile, WritesFiveLinesAndReadsThemBack) {
  SetupSettings s;
  s.MonitorSetting = "E";
  s.DirectorySetting = "PROJECTS";
  s.EnergyPriceFileBase = "ENCOST95";
  s.PrinterCheckSetting = PrinterCheck::No;
  s.DiscountRateFile = "DISRAT95.FIL";
  std::string text = WriteSetupFile(s);
  EXPECT_EQ(text, "E\r\nPROJECTS\r\nENCOST95\r\nN\r\nDISRAT95.FIL\r\n");
  EXPECT_EQ(ReadSetupFile("setup4.fil", text), s);

  // Empty values and a comma (which a plain item cannot hold) survive too.
  s.MonitorSetting = "";
  s.PrinterCheckSetting = PrinterCheck::Unset;
  s.DirectorySetting = "A,B";
  EXPECT_EQ(ReadSetupFile("setup4.fil", WriteSetupFile(s)), s);

  // Blanks at either end of a text are kept through a save and a load.
  s.MonitorSetting = " C";
  s.DirectorySetting = "\t/srv/my projects/ ";
  s.PrinterCheckSetting = PrinterCheck::No;
  EXPECT_EQ(WriteSetupFile(s),
            "\" C\"\r\n\"\t/srv/my projects/ \"\r\nENCOST95\r\nN\r\nDISRAT95.FIL\r\n");
  EXPECT_EQ(ReadSetupFile("setup4.fil", WriteSetupFile(s)), s);
}

TEST(SetupFile, ShortFileIsAnErrorNamingTheFile) {
  const char* cases[] = {"", "C\r\n", "C\r\nDATA\r\nENCOST93\r\n", "C\r\nDATA\r\nENCOST93\r\nY\r\n"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      ReadSetupFile("setup4.fil", text);
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "setup4.fil");
      EXPECT_NE(e.reason().find("the end of the file"), std::string::npos) << e.Message();
    }
  }
}

// The two file names of a setup file are opened from the current folder:
// anything but a bare name is refused at the line it stands on. The data
// directory is a folder path by design and is not held to that rule.
TEST(SetupFile, FileNamesMustBeBare) {
  struct Case {
    const char* text;
    const char* message;  // "" = read
  };
  const Case cases[] = {
      {"C\r\n/srv/lcc/projects\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n", ""},
      {"C\r\n\r\n../ENCOST93\r\nN\r\nDISRAT93.FIL\r\n",
       "setup4.fil:3: the energy price projection file must be a bare file name: this one holds "
       "a folder separator"},
      {"C\r\n\r\nENCOST930\r\nN\r\nDISRAT93.FIL\r\n",
       "setup4.fil:3: the energy price projection file must be a bare file name: this one is "
       "longer than 8 characters"},
      {"C\r\n\r\nENCOST93\r\nN\r\n/etc/passwd\r\n",
       "setup4.fil:5: the discount rate file must be a bare file name: this one holds a folder "
       "separator"},
      {"C\r\n\r\nENCOST93\r\nD:DISRAT93.FIL\r\n",  // the older layout
       "setup4.fil:4: the discount rate file must be a bare file name: this one names a drive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      SetupSettings s = ReadSetupFile("setup4.fil", c.text);
      EXPECT_STREQ(c.message, "") << "read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(SetupFile, DataDirectoryPrefix) {
  struct Case {
    const char* setting;
    const char* prefix;
  };
  const Case cases[] = {
      {"", ""},     // current directory
      {"D", "D:"},  // a drive letter A..J
      {"A", "A:"},
      {"J", "J:"},
      {"K", "K/"},                                  // past J: a directory named K
      {"d", "d/"},                                  // only capitals are drive letters
      {"D:", "D:"},                                 // already a drive
      {"DATA", "DATA/"},                            // a path gets this system's separator
      {"/srv/lcc/projects", "/srv/lcc/projects/"},  // case kept
      {"C:\\LCC\\DATA", "C:\\LCC\\DATA\\"},         // an old setting: the separator it uses
      {"lcc\\data/x", "lcc\\data/x/"},              // the one it uses last
      {"EXAMPLES\\", "EXAMPLES\\"},                 // already ends in a separator
      {"EXAMPLES/", "EXAMPLES/"},                   // "/" is a separator here too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(DataDirectoryPrefix(c.setting), c.prefix);
  }
}

TEST(SetupFile, SettingsFromTheSetUpForm) {
  SetupSettings s = SettingsFromSetupForm("C", "d", "94", "y");
  EXPECT_EQ(s.MonitorSetting, "C");
  EXPECT_EQ(s.DirectorySetting, "D:");  // a single letter is a drive
  EXPECT_EQ(s.EnergyPriceFileBase, "ENCOST94");
  EXPECT_EQ(s.DiscountRateFile, "DISRAT94.FIL");
  EXPECT_EQ(s.PrinterCheckSetting, PrinterCheck::Yes);

  // A path as typed: case and separators kept.
  s = SettingsFromSetupForm("M", "lcc\\data", "93", "");
  EXPECT_EQ(s.DirectorySetting, "lcc\\data");
  EXPECT_EQ(s.PrinterCheckSetting, PrinterCheck::Unset);
  s = SettingsFromSetupForm("C", "/srv/lcc/Projects", "93", "n");
  EXPECT_EQ(s.DirectorySetting, "/srv/lcc/Projects");
  EXPECT_EQ(SettingsFromSetupForm("C", "j", "93", "").DirectorySetting, "J:");
  EXPECT_EQ(SettingsFromSetupForm("C", "k", "93", "").DirectorySetting, "k");  // past J
}

TEST(SetupFile, ProjectionDigits) {
  EXPECT_EQ(ProjectionDigits("ENCOST93"), "93");
  EXPECT_EQ(ProjectionDigits("encost93"), "93");
  EXPECT_EQ(ProjectionDigits("9"), "9");
}

}  // namespace
}  // namespace vexo
