// Names without regard to case, the 8.3 directory search, the data
// directory test, report streams and the safe save under failing steps.
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
 protected:
  void Make(const std::string& rel, const std::string& text = "x") {
    testing::WriteHostFile(root_ / rel, text);
  }
  std::string Read(const std::string& rel) { return testing::ReadHostFile(root_ / rel); }
  std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  /// Every entry of the folder `rel` (hidden ones too), sorted.
  std::vector<std::string> Entries(const std::string& rel = "") {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / rel))
      names.push_back(e.path().filename().string());
    return Sorted(names);
  }

  testing::TempFolder folder_{"vexo-fs"};
  const fs::path root_ = folder_.Path();
};

TEST_F(FileSystemTest, EveryComponentIsFoundWithoutRegardToCase) {
  Make("Data/Sub/Alt1.DAT", "alt one");
  DiskFileSystem disk(root_.string());
  for (const char* name : {"Data/Sub/Alt1.DAT", "DATA\\SUB\\ALT1.DAT", "data/sub\\alt1.dat",
                           "./DATA//sub/ALT1.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(disk.ReadFile(name).value_or("missing"), "alt one");
    EXPECT_TRUE(disk.Exists(name));
    EXPECT_EQ(disk.HostPath(name), (root_ / "Data/Sub/Alt1.DAT").string());
  }
  EXPECT_TRUE(disk.IsDirectory("data\\SUB"));
  EXPECT_FALSE(disk.Exists("data\\SUB")) << "a folder is not a file";
  EXPECT_FALSE(disk.ReadFile("DATA\\NONE.DAT").has_value());
  EXPECT_FALSE(disk.ReadFile("NOFOLDER\\ALT1.DAT").has_value());
  EXPECT_THROW(disk.ReadFile("DATA"), RunError) << "a folder read as a file";
  // A component that does not exist is kept as written, for a new file.
  EXPECT_EQ(disk.HostPath("DATA\\New.Dat"), (root_ / "Data/New.Dat").string());
}

TEST_F(FileSystemTest, OfTwoSpellingsTheExactOneWinsThenCharacterOrder) {
  Make("a.txt", "lower");
  Make("A.TXT", "upper");
  DiskFileSystem disk(root_.string());
  EXPECT_EQ(disk.ReadFile("a.txt").value(), "lower");
  EXPECT_EQ(disk.ReadFile("A.TXT").value(), "upper");
  EXPECT_EQ(disk.ReadFile("a.TXT").value(), "upper") << "'A' sorts before 'a'";
}

TEST_F(FileSystemTest, DriveLettersAreInvalidHere) {
  DiskFileSystem disk(root_.string());
  for (const char* name : {"D:", "D:ALT1.DAT", "c:\\data\\alt1.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(disk.Exists(name));
    EXPECT_FALSE(disk.IsDirectory(name));
    EXPECT_FALSE(disk.DirectoryUsable(name));
    try {
      disk.ReadFile(name);
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& e) {
      EXPECT_NE(std::string(e.what()).find("invalid drive or directory"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(HasDriveLetter("D"));
  EXPECT_FALSE(HasDriveLetter("1:"));
}

TEST(EightDotThree, WhichNamesFit) {
  struct Case {
    const char* name;
    bool fits;
  } cases[] = {
      {"ALT1.DAT", true},     {"A", true},           {"ABCDEFGH.ABC", true},
      {"alt1.lcc", true},     {"X_1-2.D", true},     {"ABCDEFGHI.DAT", false},
      {"A.ABCD", false},      {"A.B.C", false},      {".hidden", false},
      {"NAME.", false},       {"my file.dat", false}, {"caf\xC3\xA9.dat", false},
      {"A+B.DAT", false},     {"", false},           {"A;1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsEightDotThree(c.name), c.fits) << c.name;
}

TEST(EightDotThree, MaskMatching) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.DAT", "ALT1.dat", true},       {"*.dat", "ALT1.DAT", true},
      {"*.DAT", "ALT1.LCC", false},      {"*.DAT", "ALT1", false},
      {"*.DAT", "ALT1.DATX", false},     // neither 8.3 nor long: a 4-letter extension
      {"*.DAT", "office-retrofit-2027.dat", true},  // a long name, by its parts
      {"*.LCC", "office-retrofit-2027.dat", false},
      {"O*.dat", "office.v2.dat", true},  {"A?.DAT", "ABC-D.DAT", false},
      {"*", "ALT1", true},               {"*", "ALT1.DAT", false},  // no point: no extension
      {"*.*", "ALT1", true},             {"*.*", "A.B", true},
      {"A?.DAT", "A.DAT", true},         // ? matches the blank padding
      {"A?.DAT", "AB.DAT", true},        {"A?.DAT", "ABC.DAT", false},
      {"*1.DAT", "ZZZ.DAT", true},       // what follows * in its part is ignored
      {"LONGNAME1.DAT", "LONGNAME.DAT", true},  // the mask is cut to 8 + 3
      {"*.D", "X.DAT", false},           {"*.D*", "X.DAT", true},
      {"????????.???", "ABCDEFGH.ABC", true}, {"ALT1.DAT", "alt1.dat", true},
      {"", "ALT1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

// What a search leaves out only for its name is counted (rule 5): a name
// longer than 64 characters before its extension, with a blank, or
// hidden, that the mask would take at any length; a long name is found.
TEST(EightDotThree, LeftOutForItsName) {
  struct Case {
    const char* mask;
    const char* name;
    bool leftOut;
  } cases[] = {
      {"*.DAT", "toolongname.dat", false}, {"*.DAT", ".x.dat", true},
      {"*.DAT", "my alt.DAT", true},       {"*.DAT", "a.b.dat", false},
      {"*.DAT", "a123456789b123456789c123456789d123456789e123456789f123456789g1234.dat", true},
      {"*.DAT", "a123456789b123456789c123456789d123456789e123456789f123456789g123.dat", false},
      {"*.DAT", "ALT1.DAT", false},  // fits: found, not left out
      {"*.DAT", "toolongname.txt", false}, {"*.DAT", "notes.data", false},
      {"*.DAT", ".profile", false},        {"*", "toolongname", true},
      {"*", "toolongname.dat", false},  // no point in the mask: no extension
      {"A?.DAT", "A .DAT", true},          {"A?.DAT", "A b.DAT", false},  // ? is one place
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeftOutForItsName(c.mask, c.name), c.leftOut) << c.mask << " " << c.name;
}

TEST_F(FileSystemTest, ListDirectoryFindsFilesByTheOldRules) {
  Make("data/b.dat");
  Make("data/A.DAT");
  Make("data/c.lcc");
  Make("data/toolongname.dat");
  Make("data/.x.dat");
  fs::create_directories(root_ / "data/SUB.DAT");
  DiskFileSystem disk(root_.string());
  DirectoryListing l = ListDirectory(disk, "DATA\\*.DAT", 0, 0, 200);
  EXPECT_EQ(l.error, 0);
  EXPECT_EQ(Sorted(l.names), (std::vector<std::string>{"A.DAT", "b.dat", "toolongname.dat"}));
  EXPECT_EQ(l.leftOut, 1u) << ".x.dat; not the folder, not c.lcc";
  l = ListDirectory(disk, "data/*.dat", FileAttr::Directory, 0, 200);
  EXPECT_EQ(Sorted(l.names),
            (std::vector<std::string>{"A.DAT", "SUB.DAT", "b.dat", "toolongname.dat"}));
  l = ListDirectory(disk, "data/*.dat", FileAttr::Directory, FileAttr::Directory, 200);
  EXPECT_EQ(l.names, std::vector<std::string>{"SUB.DAT"});
  l = ListDirectory(disk, "data\\*.BLK", 0, 0, 200);
  EXPECT_EQ(l.error, 0) << "no match is not an error";
  EXPECT_TRUE(l.names.empty());
  l = ListDirectory(disk, "NOPE\\*.DAT", 0, 0, 200);
  EXPECT_EQ(l.error, kErrPathNotFound);
  EXPECT_TRUE(l.names.empty());
  EXPECT_EQ(ListDirectory(disk, "D:*.DAT", 0, 0, 200).error, kErrInvalidDrive);
  Make("top.fil");
  EXPECT_EQ(ListDirectory(disk, "TOP.FIL", 0, 0, 200).names, std::vector<std::string>{"top.fil"});
}

TEST_F(FileSystemTest, ListDirectoryStopsAtItsLimit) {
  for (int i = 0; i < 250; ++i) Make("many/F" + std::to_string(i) + ".DAT");
  DiskFileSystem disk(root_.string());
  DirectoryListing l = ListDirectory(disk, "MANY\\*.DAT", 0, 0, 200);
  EXPECT_EQ(l.error, 0);
  EXPECT_EQ(l.names.size(), 200u);
  EXPECT_EQ(ListDirectory(disk, "MANY\\*.DAT", 0, 0, 1000).names.size(), 250u);
}

TEST_F(FileSystemTest, FindFileSteps) {
  Make("one.dat");
  Make("two.dat");
  DiskFileSystem disk(root_.string());
  FindFileState st;
  int attr = 0, error = -1;
  std::string name, first;
  FindFile(disk, st, "*.DAT", attr, first, 1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(attr, FileAttr::Archive);
  attr = 0;
  FindFile(disk, st, "*.DAT", attr, name, 2, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Sorted({first, name}), (std::vector<std::string>{"one.dat", "two.dat"}));
  FindFile(disk, st, "*.DAT", attr, name, 2, error);
  EXPECT_EQ(error, 256 + 18) << "no more files";
  FindFile(disk, st, "*.LCC", attr, name, 1, error);
  EXPECT_EQ(error, 256 + 2) << "file not found";
  FindFile(disk, st, "*.DAT", attr, name, 3, error);
  EXPECT_EQ(error, 1) << "an unknown step";
  FindFile(disk, st, "GONE\\*.DAT", attr, name, 1, error);
  EXPECT_EQ(error, 256 + 3);
}

TEST_F(FileSystemTest, DirectoryUsableNeverLeavesTheCurrentFolder) {
  Make("Data/a.dat");
  DiskFileSystem disk(root_.string());
  const fs::path before = fs::current_path();
  struct Case {
    const char* setting;
    bool usable;
  } cases[] = {
      {"Data", true}, {"DATA\\", true}, {"data/", true}, {"", true},
      {"NOPE", false}, {"DATA\\A.DAT", false}, {"D:", false}, {"D:\\DATA", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(disk.DirectoryUsable(c.setting), c.usable) << c.setting;
    EXPECT_EQ(fs::current_path(), before) << c.setting << ": the current folder moved";
  }
  // A failing step is the answer "not usable", never an exception.
  disk.FailStep(1);
  EXPECT_FALSE(disk.DirectoryUsable("Data"));
  EXPECT_TRUE(disk.DirectoryUsable("Data"));
}

TEST_F(FileSystemTest, AFolderWithoutSearchPermissionIsNotUsable) {
  // Permissions do not bind the superuser, who may enter any folder.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may enter any folder";
  Make("Data/a.dat");
  Make("Listed/a.dat");
  DiskFileSystem disk(root_.string());
  const fs::path before = fs::current_path();
  fs::permissions(root_ / "Data", fs::perms::owner_exec, fs::perm_options::remove);
  // Search permission without read permission: it can be entered, not listed.
  fs::permissions(root_ / "Listed", fs::perms::owner_read, fs::perm_options::remove);
  EXPECT_FALSE(disk.DirectoryUsable("Data"));
#ifdef O_PATH  // where a folder can be opened without read permission
  EXPECT_TRUE(disk.DirectoryUsable("Listed"));
#endif
  EXPECT_EQ(fs::current_path(), before);
  // Nothing is asked of the process's own folder: it may be one that could
  // not be entered again once left.
  fs::create_directory(root_ / "Here");
  fs::current_path(root_ / "Here");
  fs::permissions(root_ / "Here", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::remove);
  const bool usableFromThere = disk.DirectoryUsable("");  // the root folder
  fs::current_path(before);
  EXPECT_TRUE(usableFromThere);
}

TEST_F(FileSystemTest, ReportStreamsCreateOrOverwrite) {
  Make("Out/ALT1.RPT", std::string(10000, 'o'));
  DiskFileSystem disk(root_.string());
  std::unique_ptr<OutputStream> out = disk.CreateOutput("out\\alt1.rpt");
  EXPECT_EQ(out->Name(), "out\\alt1.rpt");
  out->Write("line 1\r\n");
  out->Write("line 2\r\n");
  out->Close();
  EXPECT_EQ(Read("Out/ALT1.RPT"), "line 1\r\nline 2\r\n") << "the old, longer file is replaced";
  EXPECT_THROW(out->Write("late"), RunError);
  EXPECT_THROW(disk.CreateOutput("NOFOLDER\\X.RPT"), RunError);
  EXPECT_THROW(disk.CreateOutput("OUT"), RunError) << "a folder";
  // A large report goes through in several buffered writes.
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "row " + std::to_string(i) + "\r\n";
  out = disk.CreateOutput("BIG.RPT");
  for (size_t i = 0; i < big.size(); i += 1000) out->Write(std::string_view(big).substr(i, 1000));
  out->Close();
  EXPECT_EQ(Read("BIG.RPT"), big);
}

TEST_F(FileSystemTest, AFailingReportStepIsARunErrorNamingTheFile) {
  DiskFileSystem disk(root_.string());
  // Steps of a short report: open 1, the one write at close 2, close 3.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    disk.FailStep(n);
    try {
      std::unique_ptr<OutputStream> out = disk.CreateOutput("R.CFR");
      out->Write("text\r\n");
      out->Close();
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& e) {
      EXPECT_NE(std::string(e.what()).find("R.CFR"), std::string::npos) << e.what();
    }
  }
  disk.FailStep(0);
  std::unique_ptr<OutputStream> out = disk.CreateOutput("R.CFR");
  out->Write("text\r\n");
  out->Close();
  EXPECT_EQ(Read("R.CFR"), "text\r\n");
}

TEST_F(FileSystemTest, SafeSaveKeepsTheOldFileUnderEveryFailingStep) {
  Make("ALT1.DAT", "old contents");
  DiskFileSystem disk(root_.string());
  const std::string fresh = "new contents\r\n";
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 20) << "the save never succeeded";
    disk.FailStep(n);
    try {
      disk.WriteFileAtomic("alt1.dat", fresh);
      break;
    } catch (const RunError& e) {
      SCOPED_TRACE(n);
      EXPECT_EQ(Read("ALT1.DAT"), "old contents");
      EXPECT_EQ(Entries(), std::vector<std::string>{"ALT1.DAT"}) << "no temporary file is left";
      EXPECT_NE(std::string(e.what()).find("previous file is unchanged"), std::string::npos);
    }
  }
  disk.FailStep(0);
  EXPECT_EQ(n, 6) << "create, write, sync, close, rename; the sixth try succeeds";
  EXPECT_EQ(Read("ALT1.DAT"), fresh);
}

// The temporary file of a save is a new file of its own: a link planted
// where a save once put it (at "<name>.tmp") is never written through; a
// link at the saved name's place is neither followed nor renamed over (the
// save is refused and the link stays); the temporary file is hidden from
// every directory search.
TEST_F(FileSystemTest, ASaveNeverWritesThroughAPlantedLink) {
  Make("victim.txt", "precious");
  fs::create_directory(root_ / "out");
  fs::create_symlink(root_ / "victim.txt", root_ / "out/HOUSE.LCC.tmp");
  fs::create_symlink(root_ / "victim.txt", root_ / "out/LINKED.LCC");
  DiskFileSystem disk(root_.string());
  disk.WriteFileAtomic("out/HOUSE.LCC", "results\r\n");
  try {
    disk.WriteFileAtomic("out/LINKED.LCC", "other results\r\n");
    ADD_FAILURE() << "a save over a link to a file is refused";
  } catch (const RunError& e) {
    EXPECT_EQ(e.reason(),
              "is a link to another file or folder; it was not replaced (name that one instead)");
  }
  EXPECT_EQ(Read("victim.txt"), "precious");
  EXPECT_EQ(Read("out/HOUSE.LCC"), "results\r\n");
  EXPECT_TRUE(fs::is_symlink(root_ / "out/LINKED.LCC"));
  EXPECT_EQ(Entries("out"), (std::vector<std::string>{"HOUSE.LCC", "HOUSE.LCC.tmp", "LINKED.LCC"}));
}

// Saving invariant 2: a character device or a pipe, directly or through a
// link, is written straight into (a save to /dev/null is a real use, and
// /dev/full fails as a full disk); nothing that is not an ordinary file is
// ever renamed over, so each entry is afterwards what it was, and no
// temporary file is left.
TEST_F(FileSystemTest, DevicesAndPipesAreWrittenIntoNeverRenamedOver) {
  ASSERT_EQ(::mkfifo((root_ / "PIPE.CSV").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", root_ / "NULL.RPT");
  fs::create_symlink("/dev/full", root_ / "FULL.RPT");
  fs::create_symlink(root_ / "PIPE.CSV", root_ / "TOPIPE.CSV");
  fs::create_symlink(root_ / "nowhere", root_ / "DANGLING.RPT");
  const std::string report = "line 1\r\nline 2\r\n";
  struct Case {
    const char* name;
    fs::file_type type;  // of the entry itself, before and after
    const char* reason;  // "" = saved
  };
  const Case cases[] = {
      {"PIPE.CSV", fs::file_type::fifo, ""},
      {"TOPIPE.CSV", fs::file_type::symlink, ""},
      {"NULL.RPT", fs::file_type::symlink, ""},
      {"FULL.RPT", fs::file_type::symlink, "could not be written (write: No space left on device)"},
      {"DANGLING.RPT", fs::file_type::symlink,
       "is a link to nothing that exists; it was not replaced"},
  };
  DiskFileSystem disk(root_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reader at the pipe's other end, as a user's `cat` would be.
    std::string piped;
    std::thread reader;
    if (c.type == fs::file_type::fifo || std::string(c.name) == "TOPIPE.CSV")
      reader = std::thread([&] { piped = Read("PIPE.CSV"); });
    try {
      disk.WriteFileAtomic(c.name, report);
      EXPECT_STREQ(c.reason, "");
    } catch (const RunError& e) {
      EXPECT_EQ(e.reason(), c.reason);
    }
    if (reader.joinable()) {
      reader.join();
      EXPECT_EQ(piped, report);
    }
    EXPECT_EQ(fs::symlink_status(root_ / c.name).type(), c.type);
  }
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  for (const std::string& e : Entries()) EXPECT_FALSE(IsTemporaryName(e)) << e;
}

// Saving invariant 1: the temporary name fits the folder's limit of a name
// (the limit less 23 for the name itself would otherwise fail with "File
// name too long"), cut where no UTF-8 sequence is split.
TEST_F(FileSystemTest, ALongNameIsSavedWithinTheFoldersNameLimit) {
  const long limit = ::pathconf(root_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 30);
  const size_t max = static_cast<size_t>(limit);
  const std::string e = "\xc3\xa9";  // é, two bytes
  const std::string names[] = {
      std::string(max, 'A'),                                  // the longest name there is
      std::string(max - 22, 'B'),                             // one byte over with the temporary's 23
      std::string(max - 30, 'C') + e + e + e + e + e + ".X",  // a cut among two-byte letters
  };
  DiskFileSystem disk(root_.string());
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    ASSERT_LE(name.size(), max);
    EXPECT_NO_THROW(disk.WriteFileAtomic(name, "report\r\n"));
    EXPECT_EQ(Read(name), "report\r\n");
  }
  EXPECT_EQ(Entries().size(), std::size(names)) << "no temporary file left";
}

// Saving invariant 4: a save removes the temporary files a killed save of
// the same name left, once their writer's process is gone, and never one
// whose writer still runs, nor another name's.
TEST_F(FileSystemTest, StaleTemporaryFilesOfTheSameNameAreRemoved) {
  // A process id that was just in use and is gone now.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  char gone[17], self[17];
  std::snprintf(gone, sizeof gone, "%08lx", static_cast<unsigned long>(child));
  std::snprintf(self, sizeof self, "%08lx", static_cast<unsigned long>(::getpid()));
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {std::string(".HOUSE.LCC.") + gone + ".0000002a.tmp", true},   // writer gone
      {std::string(".HOUSE.LCC.") + self + ".0000002b.tmp", false},  // writer runs: this test
      {".HOUSE.LCC.00000001.0000002c.tmp", false},                   // process 1 always runs
      {std::string(".RETAIL.LCC.") + gone + ".0000002d.tmp", false}, // another name's
      {std::string(".HOUSE.LCC.") + gone + ".tmp", false},           // not of the form
  };
  for (const Case& c : cases) Make(c.name, "torn");
  DiskFileSystem disk(root_.string());
  disk.WriteFileAtomic("HOUSE.LCC", "results\r\n");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root_ / c.name), !c.removed) << c.name;
  EXPECT_EQ(Read("HOUSE.LCC"), "results\r\n");
}

// A failed save removes its temporary file; one a killed run leaves (the
// names below are of that form) is hidden from every listing; the saved
// file has the permissions of any new file, as before.
TEST_F(FileSystemTest, ATemporaryFileIsHiddenAndOfTheNewFilesPermissions) {
  fs::create_directory(root_ / "d");
  DiskFileSystem disk(root_.string());
  disk.FailStep(5);  // create, write, sync, close: the rename fails
  EXPECT_THROW(disk.WriteFileAtomic("d/NEW.DAT", "x"), RunError);
  EXPECT_TRUE(Entries("d").empty()) << "the failed save removed its temporary file";
  disk.FailStep(0);
  for (const char* name : {".NEW.DAT.0123456789abcdef.tmp", ".ALT1.LCC.fedcba9876543210.tmp"}) {
    Make(std::string("d/") + name);
    EXPECT_TRUE(ListDirectory(disk, "d/*.*", 0, 0, 200).names.empty()) << name;
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  disk.WriteFileAtomic("d/NEW.DAT", "x");
  EXPECT_EQ(fs::status(root_ / "d/NEW.DAT").permissions(), static_cast<fs::perms>(0666 & ~mask));
}

// Reading rules 1 and 3: only ordinary files, none above the reader's
// limit; refused before a byte is read, so nothing waits on a pipe.
TEST_F(FileSystemTest, OnlyOrdinaryFilesWithinTheLimitAreRead) {
  ASSERT_EQ(::mkfifo((root_ / "pipe.blk").c_str(), 0600), 0);
  fs::create_directory(root_ / "folder.dat");
  Make("ten.txt", "0123456789");
  DiskFileSystem disk(root_.string());
  struct Case {
    const char* name;
    size_t limit;
    const char* reason;  // "" = read
  };
  const Case cases[] = {
      {"PIPE.BLK", 100, "is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {"/dev/zero", 100, "is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {"/dev/null", 100, "is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {"folder.dat", 100, "is a folder, not a file"},
      {"ten.txt", 9,
       "is 10 bytes, far more than a file of its kind holds (at most 9); it was not read"},
      {"ten.txt", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int steps = disk.StepsTaken();
    try {
      EXPECT_EQ(disk.ReadFile(c.name, c.limit).value_or(""), "0123456789");
      EXPECT_STREQ(c.reason, "");
    } catch (const RunError& e) {
      EXPECT_EQ(e.file(), c.name);
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(disk.StepsTaken(), steps) << "refused before the read";
    }
  }
}

TEST_F(FileSystemTest, RemoveTakesAMissingFileCalmly) {
  Make("temp.fil");
  DiskFileSystem disk(root_.string());
  disk.Remove("TEMP.FIL");
  EXPECT_FALSE(fs::exists(root_ / "temp.fil"));
  disk.Remove("TEMP.FIL");
  disk.Remove("D:TEMP.FIL");
}

}  // namespace
}  // namespace vexo
