// The shared services of the commands: support files found in the places of
// the search, and the problem lines that make the status.
#include "cli/batch_runner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/batch_file_system.h"
#include "common/fake_services.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "platform/program_folder.h"
#include "platform/support_search.h"

namespace vexo::testing {
namespace {

TEST(BatchRunner, SupportFilesFromTheFirstPlaceOfTheSearchThatHoldsThem) {
  TempFolder folder("runner");
  WriteHostFile(folder / "TITLES.FIL", "from the current folder\r\n");
  WriteHostFile(folder / "data/vexo/titles.fil", "from the user's data folder\r\n");
  WriteHostFile(folder / "data/vexo/HELP.4", "help from the user's data folder\r\n");
  BatchFileSystem files(folder.String());
  FixedClock clock;
  std::FILE* sink = std::tmpfile();
  const std::string dataFolder = (folder / "data/vexo").string();
  CommandLineIo io{files, clock, sink, sink, false,
                   SupportSearchOrder(dataFolder, ProgramFolder(), "")};
  BatchRunner run(io);
  EXPECT_EQ(run.SupportFile("titles.fil"), "from the current folder\r\n");  // any case
  EXPECT_EQ(run.SupportFile("help.4"), "help from the user's data folder\r\n");

  // The test program's own folder holds its CTest file, found there when
  // no place before it has one.
  EXPECT_NE(run.SupportFile("CTestTestfile.cmake").find("vexo_cli_tests"), std::string::npos);

  try {
    run.SupportFile("PRNTLCC4.FLD");
    ADD_FAILURE() << "a missing support file was found";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "PRNTLCC4.FLD");
    EXPECT_EQ(e.reason(), "the support file is in none of the places looked in: the current "
                          "folder, the user's data folder (" + dataFolder +
                              ") and the program's folder (" + ProgramFolder() + ")");
  }
  std::fclose(sink);
  EXPECT_EQ(run.ExitStatus(), kExitSuccess);
}

}  // namespace
}  // namespace vexo::testing
