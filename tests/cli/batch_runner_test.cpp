// The shared services of the commands: support files found in the current
// folder or in the program's, and the problem lines that make the status.
#include "cli/batch_runner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/batch_file_system.h"
#include "common/fake_services.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "platform/program_folder.h"

namespace vexo::testing {
namespace {

TEST(BatchRunner, SupportFilesFromTheCurrentFolderThenTheProgramsFolder) {
  TempFolder folder("runner");
  WriteHostFile(folder / "TITLES.FIL", "from the current folder\r\n");
  BatchFileSystem files(folder.String());
  FixedClock clock;
  std::FILE* sink = std::tmpfile();
  CommandLineIo io{files, clock, sink, sink, false};
  BatchRunner run(io);
  EXPECT_EQ(run.SupportFile("titles.fil"), "from the current folder\r\n");  // any case

  // The test program's own folder holds its CTest file, found there when
  // the current folder has none.
  EXPECT_NE(run.SupportFile("CTestTestfile.cmake").find("vexo_cli_tests"), std::string::npos);

  try {
    run.SupportFile("PRNTLCC4.FLD");
    ADD_FAILURE() << "a missing support file was found";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), "PRNTLCC4.FLD");
    EXPECT_NE(e.reason().find(ProgramFolder()), std::string::npos) << e.reason();
  }
  std::fclose(sink);
  EXPECT_EQ(run.ExitStatus(), kExitSuccess);
}

}  // namespace
}  // namespace vexo::testing
