// The shared services of the commands: support files found in the places of
// the search, and the problem lines that make the status.
#include "cli/batch_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "cli/batch_file_system.h"
#include "common/fake_services.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "platform/program_folder.h"
#include "platform/support_search.h"

namespace vexo::testing {
namespace {

// Every output's name and folder come from these, on each separator and at
// each end of the name.
TEST(BatchRunner, FolderAndBaseNameOfAPath) {
  struct Case {
    const char* path;
    const char* folder;
    const char* base;
  };
  const Case cases[] = {
      {"ALT1.DAT", "", "ALT1"},              // no folder
      {"b/h.dat", "b", "h"},                 //
      {"./b/c/h.dat", "./b/c", "h"},         // the last separator splits
      {"b\\h.dat", "b", "h"},                // either separator
      {"b/c\\h.x.dat", "b/c", "h.x"},        // only the last extension goes
      {"/h.dat", "/", "h"},                  // a file in the root
      {"b.d/h", "b.d", "h"},                 // a dot in the folder is no extension
      {".profile", "", ".profile"},          // a leading dot is the name
      {"b/", "b", ""},                       // nothing after the separator
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderPart(c.path), c.folder);
    EXPECT_EQ(BaseNameOf(c.path), c.base);
  }
}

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

  // Missing: the same answer when asked again (from what the first search
  // found, not a second one).
  for (int ask = 0; ask < 2; ++ask) {
    try {
      run.SupportFile("PRNTLCC4.FLD");
      ADD_FAILURE() << "a missing support file was found";
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), "PRNTLCC4.FLD");
      EXPECT_EQ(e.reason(), "the support file is in none of the places looked in: the current "
                            "folder, the user's data folder (" + dataFolder +
                                ") and the program's folder (" + ProgramFolder() + ")");
    }
  }

  // Nor is the message of a missing pair's file made again, which would
  // search every place for its partner once an input: a batch of thousands
  // in a full folder listed that folder thousands of times. The partner
  // put in place after the first ask does not show in the second answer.
  std::string first;
  for (int ask = 0; ask < 2; ++ask) {
    try {
      run.SupportFile("ENCOST93.SEQ");
      ADD_FAILURE() << "a missing edition was found";
    } catch (const RunError& e) {
      if (ask == 0) first = e.reason();
      EXPECT_EQ(e.reason(), first);
    }
    WriteHostFile(folder / "ENCOST93.RAN", "partner\r\n");
  }
  std::fclose(sink);
  EXPECT_EQ(run.ExitStatus(), kExitSuccess);
}

// A claimed save uses what its claim found at its place and does not look
// again: whatever another program put there since (a file, a link to a
// file of its own) is replaced whole, never written through, and no
// temporary file is left.
TEST(BatchFileSystem, AClaimedSaveReplacesWhatCameSinceItsClaim) {
  TempFolder folder("claimed");
  WriteHostFile(folder / "victim.txt", "precious");
  BatchFileSystem files(folder.String());
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"A.LCC", [&] { WriteHostFile(folder / "A.LCC", "another program's"); }},
      {"B.LCC",
       [&] { std::filesystem::create_symlink(folder / "victim.txt", folder / "B.LCC"); }},
      {"C.LCC", [] {}},
  };
  uint32_t tag = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchFileSystem::SavePlace place = files.PlaceOf(c.name);
    ASSERT_TRUE(place.key);
    EXPECT_FALSE(place.replaces);
    files.Claim(place, tag);
    c.meanwhile();
    EXPECT_TRUE(files.WriteFileAtomic(c.name, "LCCCOMPS4 results\r\n", tag));
    EXPECT_EQ(files.SaveAt(*place.key), tag);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / c.name));
    EXPECT_EQ(ReadHostFile(folder / c.name), "LCCCOMPS4 results\r\n");
    ++tag;
  }
  EXPECT_EQ(ReadHostFile(folder / "victim.txt"), "precious");
  EXPECT_EQ(files.SyncWritten(), "");
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
    EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
  }
  EXPECT_EQ(entries, 4u);  // the victim and the three saves
}

}  // namespace
}  // namespace vexo::testing
