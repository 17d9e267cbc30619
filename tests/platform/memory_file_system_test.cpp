// The in-memory file system against the disk: one layout made on both (the
// disk in a temporary folder), and tables of names, listings and failures
// that each must answer alike, so screen tests on memory see what the
// program sees on a disk. Then what only memory does: the folder order a
// test controls, and its set-up by exact names.
#include "common/memory_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "base/run_error.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { File, ReadOnlyFile, Folder, Special };

struct Entry {
  const char* path;
  Kind kind;
  const char* content;
};

// Two spellings of one name (A.TXT and a.txt), a hidden file, a read-only
// file, a folder whose name looks like a file's, a special entry, an empty
// folder and a plain file to run a name through.
const Entry kLayout[] = {
    {"Data/Sub/Alt1.DAT", Kind::File, "alt one"},
    {"a.txt", Kind::File, "lower"},
    {"A.TXT", Kind::File, "upper"},
    {"Data/b.dat", Kind::File, "bee"},
    {"Data/.hidden", Kind::File, "h"},
    {"Data/RO.DAT", Kind::ReadOnlyFile, "read only"},
    {"Data/SUB.DAT", Kind::Folder, ""},
    {"Data/PIPE", Kind::Special, ""},
    {"Empty", Kind::Folder, ""},
    {"plain", Kind::File, "x"},
};

class BothFileSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Entry& e : kLayout) {
      const fs::path host = folder_ / e.path;
      switch (e.kind) {
        case Kind::File:
        case Kind::ReadOnlyFile:
          WriteHostFile(host, e.content);
          mem_.AddFile(e.path, e.content);
          if (e.kind == Kind::ReadOnlyFile) {
            fs::permissions(host, fs::perms::owner_read | fs::perms::group_read);
            mem_.SetReadOnly(e.path);
          }
          break;
        case Kind::Folder:
          fs::create_directories(host);
          mem_.AddFolder(e.path);
          break;
        case Kind::Special:
          ASSERT_EQ(::mkfifo(host.c_str(), 0644), 0);
          mem_.AddSpecial(e.path);
          break;
      }
    }
  }

  /// Runs `check` on the disk and on memory, each named in failures.
  template <class Check>
  void OnBoth(Check&& check) {
    {
      SCOPED_TRACE("on the disk");
      check(disk_);
    }
    {
      SCOPED_TRACE("in memory");
      check(mem_);
    }
  }

  /// HostPath relative to the top ("." for the top itself), on either.
  std::string Host(DiskFileSystem& d, const std::string& name) const {
    const std::string path = d.HostPath(name), root = folder_.String();
    if (path == root) return ".";
    EXPECT_EQ(path.compare(0, root.size() + 1, root + "/"), 0) << path;
    return path.substr(root.size() + 1);
  }
  std::string Host(MemoryFileSystem& m, const std::string& name) const { return m.HostPath(name); }

  TempFolder folder_{"vexo-both"};
  DiskFileSystem disk_{folder_.String()};
  MemoryFileSystem mem_;
};

// What ReadFile gives, as one text: the content, "<missing>" or the
// RunError's reason after "<error>".
std::string ReadResult(FileSystem& fs, const std::string& name) {
  try {
    std::optional<std::string> text = fs.ReadFile(name);
    return text ? *text : "<missing>";
  } catch (const RunError& e) {
    EXPECT_EQ(e.file(), name) << "the name is in the file field";
    return "<error> " + e.reason();
  }
}

TEST_F(BothFileSystems, NamesResolveAlike) {
  struct Case {
    const char* name;
    const char* read;  // ReadResult
    bool exists, folder;
    const char* host;  // nullptr: HostPath is a RunError
  };
  const Case cases[] = {
      {"Data/Sub/Alt1.DAT", "alt one", true, false, "Data/Sub/Alt1.DAT"},
      {"DATA\\SUB\\ALT1.DAT", "alt one", true, false, "Data/Sub/Alt1.DAT"},
      {"data/sub\\alt1.dat", "alt one", true, false, "Data/Sub/Alt1.DAT"},
      {"./DATA//sub/ALT1.dat", "alt one", true, false, "Data/Sub/Alt1.DAT"},
      {"Data/../DATA/Sub/alt1.dat", "alt one", true, false, "Data/../Data/Sub/Alt1.DAT"},
      // The exact spelling wins, then character order: 'A' sorts before 'a'.
      {"a.txt", "lower", true, false, "a.txt"},
      {"A.TXT", "upper", true, false, "A.TXT"},
      {"a.TXT", "upper", true, false, "A.TXT"},
      {"data/ro.dat", "read only", true, false, "Data/RO.DAT"},
      {"data", "<error> is a folder, not a file", false, true, "Data"},
      {"", "<error> is a folder, not a file", false, true, "."},
      {"data/sub.dat", "<error> is a folder, not a file", false, true, "Data/SUB.DAT"},
      // A component that does not exist is kept as written, for a new file.
      {"DATA\\NONE.DAT", "<missing>", false, false, "Data/NONE.DAT"},
      {"NOFOLDER\\ALT1.DAT", "<missing>", false, false, "NOFOLDER/ALT1.DAT"},
      {"plain/x", "<missing>", false, false, "plain/x"},
      {"D:ALT1.DAT", "<error> invalid drive or directory", false, false, nullptr},
      {"c:\\data\\alt1.dat", "<error> invalid drive or directory", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnBoth([&](auto& fs) {
      EXPECT_EQ(ReadResult(fs, c.name), c.read);
      EXPECT_EQ(fs.Exists(c.name), c.exists);
      EXPECT_EQ(fs.IsDirectory(c.name), c.folder);
      if (c.host)
        EXPECT_EQ(Host(fs, c.name), c.host);
      else
        EXPECT_THROW(fs.HostPath(c.name), RunError);
    });
  }
  // A special entry is neither a file nor a folder (it is not read here: a
  // pipe on the disk would wait for a writer).
  OnBoth([&](auto& fs) {
    EXPECT_FALSE(fs.Exists("data/pipe"));
    EXPECT_FALSE(fs.IsDirectory("data/pipe"));
  });
  // An absolute name starts at the host's root on the disk, at the top in
  // memory.
  EXPECT_EQ(mem_.ReadFile("\\DATA\\SUB\\ALT1.DAT").value_or("<missing>"), "alt one");
}

TEST_F(BothFileSystems, FoldersListAlike) {
  struct Listed {
    std::string name;
    int attr;
    bool operator<(const Listed& o) const { return name < o.name; }
    bool operator==(const Listed& o) const = default;
  };
  // Sorted: the disk lists in an order of its own.
  const std::vector<Listed> data = {
      {".hidden", FileAttr::Archive | FileAttr::Hidden},
      {"PIPE", FileAttr::System},
      {"RO.DAT", FileAttr::Archive | FileAttr::ReadOnly},
      {"SUB.DAT", FileAttr::Directory},
      {"Sub", FileAttr::Directory},
      {"b.dat", FileAttr::Archive},
  };
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  OnBoth([&](auto& fs) {
    std::vector<DirEntry> entries;
    ASSERT_TRUE(fs.ReadDirectory("DATA", entries));
    std::vector<Listed> got;
    for (const DirEntry& e : entries) got.push_back({e.name, e.attr});
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, data);
    ASSERT_TRUE(fs.ReadDirectory("empty", entries));
    EXPECT_TRUE(entries.empty());
    for (const char* notAFolder : {"plain", "NOPE", "D:", "data/b.dat"})
      EXPECT_FALSE(fs.ReadDirectory(notAFolder, entries)) << notAFolder;
    // The directory search over them: 8.3 names only, folders and special
    // entries only when the attribute mask asks for them.
    EXPECT_EQ(sorted(ListDirectory(fs, "DATA\\*.DAT", 0, 0, 200).names),
              (std::vector<std::string>{"RO.DAT", "b.dat"}));
    EXPECT_EQ(sorted(ListDirectory(fs, "data/*.dat", FileAttr::Directory, 0, 200).names),
              (std::vector<std::string>{"RO.DAT", "SUB.DAT", "b.dat"}));
    EXPECT_EQ(ListDirectory(fs, "data/*", FileAttr::System, FileAttr::System, 200).names,
              std::vector<std::string>{"PIPE"});
    EXPECT_EQ(ListDirectory(fs, "NOPE\\*.DAT", 0, 0, 200).error, kErrPathNotFound);
    EXPECT_EQ(ListDirectory(fs, "D:*.DAT", 0, 0, 200).error, kErrInvalidDrive);
    for (const char* usable : {"Data", "DATA\\", "data/sub", ""})
      EXPECT_TRUE(fs.DirectoryUsable(usable)) << usable;
    for (const char* unusable : {"NOPE", "DATA\\B.DAT", "plain/x", "D:", "D:\\DATA"})
      EXPECT_FALSE(fs.DirectoryUsable(unusable)) << unusable;
  });
}

TEST_F(BothFileSystems, FailuresAreAlikeAndNameTheirFile) {
  struct Case {
    const char* why;
    int failStep;  // the step made to fail, 0 = none
    const char* file;
    const char* reason;
    std::function<void(FileSystem&, const std::string&)> run;
  };
  auto read = [](FileSystem& fs, const std::string& n) { fs.ReadFile(n); };
  auto save = [](FileSystem& fs, const std::string& n) { fs.WriteFileAtomic(n, "new"); };
  auto report = [](FileSystem& fs, const std::string& n) {
    std::unique_ptr<OutputStream> out = fs.CreateOutput(n);
    out->Write("text\r\n");
    out->Close();
  };
  const std::string unchanged = "; the previous file is unchanged";
  const Case cases[] = {
      {"read, the read fails", 1, "data/b.dat", "cannot be read (Input/output error)", read},
      {"read a drive", 0, "D:ALT1.DAT", "invalid drive or directory", read},
      // A save's steps: create, write, sync, close, rename.
      {"save, create fails", 1, "data/B.DAT", "could not be saved (create: Input/output error)",
       save},
      {"save, write fails", 2, "data/B.DAT", "could not be saved (write: No space left on device)",
       save},
      {"save, sync fails", 3, "data/B.DAT", "could not be saved (sync: Input/output error)", save},
      {"save, close fails", 4, "data/B.DAT", "could not be saved (close: Input/output error)",
       save},
      {"save, rename fails", 5, "data/B.DAT", "could not be saved (rename: Input/output error)",
       save},
      {"save into no folder", 0, "NOPE/X.DAT",
       "could not be saved (create: No such file or directory)", save},
      {"save below a file", 0, "plain/X.DAT", "could not be saved (create: Not a directory)", save},
      {"save over a folder", 0, "EMPTY", "could not be saved (rename: Is a directory)", save},
      {"save to a drive", 0, "D:X.DAT", "invalid drive or directory", save},
      // A short report's steps: open, the one write at the close, close.
      {"report, open fails", 1, "R.RPT", "could not be created (Input/output error)", report},
      {"report, write fails", 2, "R.RPT", "could not be written (write: No space left on device)",
       report},
      {"report, close fails", 3, "R.RPT", "could not be written (close: Input/output error)",
       report},
      {"report in no folder", 0, "NOPE/R.RPT", "could not be created (No such file or directory)",
       report},
      {"report over a folder", 0, "empty", "is a folder, not a file", report},
      {"report written after its close", 0, "R.RPT", "written after the file was closed",
       [](FileSystem& fs, const std::string& n) {
         std::unique_ptr<OutputStream> out = fs.CreateOutput(n);
         out->Close();
         out->Write("late");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    OnBoth([&](auto& fs) {
      // A failed save says the previous file is unchanged only when there
      // is one (data/b.dat; not a missing file, not a folder).
      const bool hadFile = fs.Exists(c.file);
      fs.FailStep(c.failStep);
      try {
        c.run(fs, c.file);
        ADD_FAILURE() << "no RunError";
      } catch (const RunError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.line(), 0);
        const std::string reason = c.reason;
        const bool isSave = reason.rfind("could not be saved", 0) == 0;
        EXPECT_EQ(e.reason(), isSave && hadFile ? reason + unchanged : reason);
      }
      fs.FailStep(0);
      // Nothing a failed save touched has changed, and it left nothing behind.
      EXPECT_EQ(fs.ReadFile("data/b.dat").value_or("<missing>"), "bee");
      EXPECT_TRUE(fs.IsDirectory("empty"));
      EXPECT_FALSE(fs.Exists("data/B.DAT.tmp"));
      EXPECT_FALSE(fs.Exists("EMPTY.tmp"));
    });
  }
  // The steps that do not throw: a folder read and the data directory test
  // answer "no".
  OnBoth([&](auto& fs) {
    std::vector<DirEntry> entries;
    fs.FailStep(1);
    EXPECT_FALSE(fs.ReadDirectory("data", entries));
    fs.FailStep(1);
    EXPECT_FALSE(fs.DirectoryUsable("data"));
    EXPECT_TRUE(fs.DirectoryUsable("data"));
  });
}

TEST_F(BothFileSystems, OperationsTakeTheSameSteps) {
  struct Case {
    const char* what;
    int steps;  // counted by hand from the steps the disk takes
    std::function<void(FileSystem&)> run;
  };
  const std::string big(100000, 'r');
  const Case cases[] = {
      {"a read", 1, [](FileSystem& fs) { fs.ReadFile("data/b.dat"); }},
      {"a missing file's read, which only looks", 0,
       [](FileSystem& fs) { fs.ReadFile("data/none.dat"); }},
      {"a save: create, write, sync, close, rename", 5,
       [](FileSystem& fs) { fs.WriteFileAtomic("data/b.dat", "new"); }},
      {"an empty save writes nothing", 4,
       [](FileSystem& fs) { fs.WriteFileAtomic("data/b.dat", ""); }},
      // 100 pieces of 1,000: the buffer passes 65,536 at the 66th and is
      // written; the other 34,000 at the close.
      {"a report of 100,000 bytes: open, two writes, close", 4,
       [&](FileSystem& fs) {
         std::unique_ptr<OutputStream> out = fs.CreateOutput("R.RPT");
         for (size_t i = 0; i < big.size(); i += 1000) out->Write(big.substr(i, 1000));
         out->Close();
       }},
      {"a folder read", 1,
       [](FileSystem& fs) {
         std::vector<DirEntry> e;
         fs.ReadDirectory("data", e);
       }},
      {"a data directory test", 1, [](FileSystem& fs) { fs.DirectoryUsable("data"); }},
      {"looking and removing", 0,
       [](FileSystem& fs) {
         fs.Exists("data/b.dat");
         fs.IsDirectory("data");
         fs.HostPath("data/b.dat");
         fs.Remove("plain");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnBoth([&](auto& fs) {
      const int before = fs.StepsTaken();
      c.run(fs);
      EXPECT_EQ(fs.StepsTaken() - before, c.steps);
    });
  }
  OnBoth([&](auto& fs) {
    EXPECT_EQ(fs.ReadFile("R.RPT").value_or(""), big);
    EXPECT_FALSE(fs.Exists("plain")) << "removed";
  });
}

TEST_F(BothFileSystems, SavesAndReportsReplaceAlike) {
  OnBoth([&](auto& fs) {
    // A save in other case replaces the file under its stored name.
    fs.WriteFileAtomic("DATA/B.DAT", "new bee");
    EXPECT_EQ(Host(fs, "data/b.dat"), "Data/b.dat");
    EXPECT_EQ(fs.ReadFile("data/b.dat").value_or(""), "new bee");
    // A new file keeps the name as written.
    fs.WriteFileAtomic("data/New.Dat", "n");
    EXPECT_EQ(Host(fs, "DATA/NEW.DAT"), "Data/New.Dat");
    // A save over a read-only file replaces it with an ordinary one.
    fs.WriteFileAtomic("data/ro.dat", "rewritten");
    std::vector<DirEntry> entries;
    fs.ReadDirectory("data", entries);
    auto ro = std::find_if(entries.begin(), entries.end(),
                           [](const DirEntry& e) { return e.name == "RO.DAT"; });
    ASSERT_NE(ro, entries.end());
    EXPECT_EQ(ro->attr, FileAttr::Archive);
    // A report over a longer file leaves only the report.
    std::unique_ptr<OutputStream> out = fs.CreateOutput("data\\sub\\ALT1.dat");
    EXPECT_EQ(out->Name(), "data\\sub\\ALT1.dat");
    out->Write("r");
    out->Close();
    EXPECT_EQ(fs.ReadFile("DATA/SUB/ALT1.DAT").value_or(""), "r");
    // Remove takes files, never folders, and a missing name calmly.
    fs.Remove("A.txt");  // A.TXT, first in character order
    EXPECT_EQ(fs.ReadFile("A.TXT").value_or(""), "lower") << "only a.txt is left";
    fs.Remove("data");
    fs.Remove("none");
    fs.Remove("D:A.TXT");
    EXPECT_TRUE(fs.IsDirectory("data"));
  });
}

// --- Memory only

TEST(MemoryFileSystem, TheFolderOrderIsTheOrderOfAdding) {
  MemoryFileSystem mem;
  for (const char* n : {"DATA/C.DAT", "DATA/A.DAT", "DATA/B.DAT"}) mem.AddFile(n);
  EXPECT_EQ(mem.Names("DATA"), (std::vector<std::string>{"C.DAT", "A.DAT", "B.DAT"}));
  // A replaced file keeps its place, a new one goes last; so does a report.
  mem.WriteFileAtomic("data/a.dat", "again");
  mem.WriteFileAtomic("data/D.DAT", "new");
  mem.CreateOutput("data/E.RPT")->Close();
  const std::vector<std::string> order{"C.DAT", "A.DAT", "B.DAT", "D.DAT", "E.RPT"};
  EXPECT_EQ(mem.Names("DATA"), order);
  // The directory search finds them in that order.
  EXPECT_EQ(ListDirectory(mem, "DATA\\*.*", 0, 0, 200).names, order);
  mem.Remove("data/b.dat");
  EXPECT_EQ(mem.Names("DATA"), (std::vector<std::string>{"C.DAT", "A.DAT", "D.DAT", "E.RPT"}));
}

TEST(MemoryFileSystem, SetUpAndInspectionUseExactNames) {
  MemoryFileSystem mem;
  mem.AddFile("Data\\Alt1.DAT", "one");
  EXPECT_EQ(mem.Contents("Data/Alt1.DAT"), "one");
  EXPECT_EQ(mem.Contents("DATA/ALT1.DAT"), std::nullopt) << "not by the rules";
  EXPECT_TRUE(mem.Holds("Data"));
  EXPECT_FALSE(mem.Holds("data"));
  EXPECT_EQ(mem.Contents("Data"), std::nullopt) << "a folder has no content";
  mem.AddFile("Data/Alt1.DAT", "replaced");
  EXPECT_EQ(mem.Names("Data"), std::vector<std::string>{"Alt1.DAT"});
  EXPECT_EQ(mem.Contents("Data/Alt1.DAT"), "replaced");
  EXPECT_THROW(mem.AddFile("Data/Alt1.DAT/x"), std::logic_error) << "through a file";
  EXPECT_THROW(mem.AddFolder("Data/Alt1.DAT"), std::logic_error);
  EXPECT_FALSE(mem.Erase("DATA"));
  EXPECT_TRUE(mem.Erase("Data"));
  EXPECT_FALSE(mem.Holds("Data/Alt1.DAT")) << "with all it held";
  EXPECT_EQ(mem.Names(), std::vector<std::string>{});
}

TEST(MemoryFileSystem, SpecialEntriesAreListedButNeitherReadNorWritten) {
  MemoryFileSystem mem;
  mem.AddSpecial("LPT1");
  EXPECT_THROW(mem.ReadFile("lpt1"), RunError);
  EXPECT_THROW(mem.CreateOutput("lpt1"), RunError);
  EXPECT_EQ(mem.Names(), std::vector<std::string>{"LPT1"});
}

}  // namespace
}  // namespace vexo::testing
