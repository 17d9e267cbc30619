// The command line as a user runs it: the real program, started in a
// temporary folder of its own per test, with its standard output, standard
// error and exit status captured. What it writes is checked against the
// same computation and writers run here, against sums done by hand, and by
// loading it back.
#include "cli/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/hand_project.h"
#include "common/host_helpers.h"
#include "common/memory_rate_files.h"
#include "common/random_project.h"
#include "common/temp_folder.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/cash_flow_report.h"
#include "reports/label_file.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VEXO_SOURCE_DIR;
const std::vector<std::string> kExamples = {"BARRACKS", "FEDLIGHT", "FEDROOF", "HANGAR",
                                            "HOUSE",    "RETAIL",   "WAREHSE"};
const std::vector<std::string> kRateFiles = {"GSLARGE.BLK", "SMALLCOM.BLK", "GSLARGE.DMD",
                                             "SEASONAL.DMD"};

using testing::ReadHostFile;
using testing::ScopedEnvironment;
using testing::WriteHostFile;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

/// `text` with its line `line` (1-based, CR LF ends) replaced.
std::string WithLine(const std::string& text, int line, const std::string& replacement) {
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(0, start) + replacement + text.substr(text.find("\r\n", start));
}

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(work_); }

  /// Runs the program in the work folder with `args`; its output streams go
  /// to files beside that folder.
  Ran Vexo(const std::vector<std::string>& args, const std::string& program = VEXO_PROGRAM) {
    return Collect(Launch(args, program));
  }
  /// The program started with `args`, not waited for; its output streams go
  /// to files named after `tag`.
  pid_t Launch(const std::vector<std::string>& args, const std::string& program = VEXO_PROGRAM,
               const std::string& tag = "") {
    const fs::path outFile = root_ / ("stdout" + tag), errFile = root_ / ("stderr" + tag);
    pid_t pid = ::fork();
    if (pid == 0) {
      int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int in = ::open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || in < 0 || ::chdir(work_.c_str()) != 0) ::_exit(127);
      const struct rlimit size{fileSizeLimit_, fileSizeLimit_};
      if (fileSizeLimit_ != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(127);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      // The user's data folder of the run is the test's own.
      if (::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1) != 0) ::_exit(127);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    return pid;
  }
  /// Waits for a program Launch started with `tag`, at most `limit`: one
  /// that runs longer is killed and fails the test (status -1), so no test
  /// can hang on a program that does.
  Ran Collect(pid_t pid, const std::string& tag = "",
              std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    Ran r;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program ran longer than " << limit.count() << " ms";
        status = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadHostFile(root_ / ("stdout" + tag));
    r.err = ReadHostFile(root_ / ("stderr" + tag));
    return r;
  }

  /// The example projects in work/`folder`, and the rate files they name in
  /// the work folder itself (the current folder of the program).
  void LayExamples(const std::string& folder = "examples") {
    for (const std::string& e : kExamples)
      WriteHostFile(work_ / folder / (e + ".dat"),
                    ReadHostFile(kSource / "examples" / (e + ".dat")));
    for (const std::string& r : kRateFiles)
      WriteHostFile(work_ / r, ReadHostFile(kSource / "support" / r));
  }

  /// The computation of `relative` (below the work folder) done here, with
  /// the rate files looked up where `rateFolder` says.
  void ComputeHere(const std::string& relative, Project& p, LccResults& r,
                   const std::string& rateFolder = "") {
    ASSERT_EQ(ReadInputDataText(relative, ReadHostFile(work_ / relative), p),
              InputDataLoadStatus::Loaded);
    DiskFileSystem files((work_ / rateFolder).string());
    FileSystemRateFiles rates(files);
    ComputeLcc(p, rates, r);
  }

  std::vector<std::string> SummaryHere(const std::string& relative) {
    Project p;
    LccResults r;
    ComputeHere(relative, p, r);
    MemoryReportChannel ch;
    WriteLccSummary(ch, p, r);
    return ch.Lines();
  }

  /// Every file below the work folder, relative names.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(work_))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), work_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder folder_{"vexo-cli"};
  const fs::path root_ = folder_.Path();
  const fs::path work_ = root_ / "work";
  rlim_t fileSizeLimit_ = RLIM_INFINITY;  ///< of the programs Launch starts, in bytes
};

TEST_F(CommandLine, ComputesAFolderOfExamplesInOneCall) {
  LayExamples();
  std::vector<std::string> args = {"compute"};
  for (const std::string& e : kExamples) args.push_back("examples/" + e + ".dat");
  Ran run = Vexo(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  DiskFileSystem files(work_.string());
  for (const std::string& e : kExamples) {
    SCOPED_TRACE(e);
    const std::string text = ReadHostFile(work_ / "examples" / (e + ".LCC"));
    ASSERT_FALSE(text.empty());
    // The same bytes as the writer makes of the same computation, with the
    // run's own stamp on line 6 and the input's base name on line 2.
    std::vector<std::string> lines = SplitLines(text);
    ASSERT_GE(lines.size(), 6u);
    std::string stamp = lines[5];
    if (!stamp.empty() && stamp.back() == '\r') stamp.pop_back();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d\d-\d\d-\d{4}/\d\d:\d\d:\d\d)"))) << stamp;
    Project p;
    LccResults r;
    ComputeHere("examples/" + e + ".dat", p, r);
    EXPECT_EQ(text, WriteLccOutputText(p, r, e, stamp));
    // And the reports' loader takes it, staleness check included.
    Project loadedProject;
    LccResults loadedResults;
    LccLoadResult loaded = LoadLccOutputFile(files, "examples/", e, loadedProject, loadedResults);
    ASSERT_TRUE(loaded.Loaded()) << (loaded.Message.empty() ? "" : loaded.Message[0].Text);
    EXPECT_EQ(loaded.InputFileName, e);
    // The file keeps 7 significant digits.
    EXPECT_EQ(loadedResults.LccTable[lcc::TotalLccBeforeTax],
              FileValue(r.LccTable[lcc::TotalLccBeforeTax]));
    EXPECT_EQ(loadedProject.AlternativeName, p.AlternativeName);
  }
}

TEST_F(CommandLine, ABrokenFileAmongGoodOnesIsReportedAndTheOthersStillRun) {
  LayExamples();
  // A truncated input data file: the first 30 lines of a longer one.
  std::string retail = ReadHostFile(work_ / "examples/RETAIL.dat");
  size_t cut = 0;
  for (int i = 0; i < 30; ++i) cut = retail.find('\n', cut) + 1;
  WriteHostFile(work_ / "broken.dat", retail.substr(0, cut));
  WriteHostFile(work_ / "notes.dat", "Shopping list\r\n");
  Ran run = Vexo({"compute", "examples/HOUSE.dat", "broken.dat", "notes.dat", "gone.dat",
                  "D:\\ALT1.DAT", "examples/WAREHSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // One line per problem, in the order of the files, naming file and line.
  std::vector<std::string> lines = SplitLines(run.err);
  ASSERT_EQ(lines.size(), 4u) << run.err;
  EXPECT_EQ(lines[3], "vexo: D:\\ALT1.DAT: invalid drive or directory");
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(vexo: broken\.dat:\d+: .+)"))) << lines[0];
  EXPECT_EQ(lines[1],
            "vexo: notes.dat:1: not an input data file (its first line does not begin with "
            "\"LCCDATA\")");
  EXPECT_EQ(lines[2], "vexo: gone.dat: the file does not exist");
  // The good ones are written, the others not.
  EXPECT_TRUE(fs::exists(work_ / "examples/HOUSE.LCC"));
  EXPECT_TRUE(fs::exists(work_ / "examples/WAREHSE.LCC"));
  EXPECT_FALSE(fs::exists(work_ / "BROKEN.LCC"));
  EXPECT_FALSE(fs::exists(work_ / "NOTES.LCC"));
  EXPECT_FALSE(fs::exists(work_ / "GONE.LCC"));
}

// The first input's folder is where a run on several workers starts the
// disk writing, before any input is looked into: one on a drive letter is
// still only that input's problem.
TEST_F(CommandLine, AFirstInputOnADriveIsReportedAndTheOthersStillRun) {
  LayExamples();
  Ran run = Vexo({"compute", "-j", "2", "D:\\PROJ\\ALT1.DAT", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vexo: D:\\PROJ\\ALT1.DAT: invalid drive or directory\n");
  EXPECT_TRUE(fs::exists(work_ / "examples/HOUSE.LCC"));
}

// Many files on several workers: the same files byte for byte, the same
// problem lines in the order of the inputs and the same status as one
// worker gives, whatever the number, refusals of colliding outputs
// included (decided in input order before any work).
TEST_F(CommandLine, EveryJobCountGivesTheSameFilesLinesAndStatus) {
  LayExamples();
  ScopedEnvironment fixed(kSourceDateEpoch, "1939291200");
  fs::create_directory(work_ / "results");
  fs::create_directory(work_ / "csv");
  // 7 examples x 6 names, a broken file and a missing one between them, and
  // two inputs of one base name in different folders.
  std::vector<std::string> args{"compute", "-o", "results", "--csv", "csv"};
  for (int copy = 0; copy < 6; ++copy)
    for (const std::string& e : kExamples) {
      const std::string name = "many/" + e + std::to_string(copy) + ".dat";
      WriteHostFile(work_ / name, ReadHostFile(work_ / "examples" / (e + ".dat")));
      args.push_back(name);
      if (copy == 2 && e == "HOUSE") args.push_back("gone.dat");
    }
  WriteHostFile(work_ / "notes.dat", "Shopping list\r\n");
  args.insert(args.begin() + 30, "notes.dat");  // after gone.dat
  args.push_back("examples/RETAIL.dat");
  WriteHostFile(work_ / "other/retail3.dat", ReadHostFile(work_ / "examples/HOUSE.dat"));
  args.push_back("other/retail3.dat");  // RETAIL3.LCC is many/RETAIL3.dat's
  const std::string expectedErr =
      "vexo: gone.dat: the file does not exist\n"
      "vexo: notes.dat:1: not an input data file (its first line does not begin with "
      "\"LCCDATA\")\n"
      "vexo: other/retail3.dat: not written: results/RETAIL3.LCC already holds the results of "
      "many/RETAIL3.dat\n";

  std::map<std::string, std::string> first;
  for (const char* jobs : {"1", "2", "7", "64", ""}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    fs::remove_all(work_ / "results");
    fs::remove_all(work_ / "csv");
    fs::create_directory(work_ / "results");
    fs::create_directory(work_ / "csv");
    std::vector<std::string> withJobs = args;
    if (*jobs) withJobs.push_back(std::string("-j") + jobs);
    const Ran run = Vexo(withJobs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, expectedErr);
    std::map<std::string, std::string> files;
    for (const char* folder : {"results", "csv"})
      for (const auto& e : fs::directory_iterator(work_ / folder))
        files[std::string(folder) + "/" + e.path().filename().string()] = ReadHostFile(e.path());
    // An LCC output file and a CSV file for each of the 42 copies and for
    // examples/RETAIL.dat; none for the refused one.
    EXPECT_EQ(files.size(), 2u * 6 * kExamples.size() + 2);
    if (first.empty())
      first = files;
    else
      EXPECT_TRUE(files == first) << "files differ from those of one worker";
  }
}

TEST_F(CommandLine, RateFilesBesideTheInputThenInTheSupportSearchOrder) {
  // Beside the input, in other case than the input names them: found.
  WriteHostFile(work_ / "site/RETAIL.dat", ReadHostFile(kSource / "examples/RETAIL.dat"));
  WriteHostFile(work_ / "site/gslarge.blk", ReadHostFile(kSource / "support/GSLARGE.BLK"));
  WriteHostFile(work_ / "site/gslarge.dmd", ReadHostFile(kSource / "support/GSLARGE.DMD"));
  // A different tariff of the same name in the current folder is not used.
  WriteHostFile(work_ / "GSLARGE.BLK", ReadHostFile(kSource / "support/SMALLCOM.BLK"));
  Ran run = Vexo({"compute", "site/RETAIL.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  Project p;
  LccResults r;
  ComputeHere("site/RETAIL.dat", p, r, "site");
  const std::string text = ReadHostFile(work_ / "site/RETAIL.LCC");
  std::string stamp = SplitLines(text).at(5);
  stamp.pop_back();
  EXPECT_EQ(text, WriteLccOutputText(p, r, "RETAIL", stamp));

  // Named nowhere: the input's problem, naming the rate file and every
  // place looked in.
  WriteHostFile(work_ / "alone/FEDLIGHT.dat", ReadHostFile(kSource / "examples/FEDLIGHT.dat"));
  run = Vexo({"compute", "alone/FEDLIGHT.dat"});
  EXPECT_EQ(run.status, 1);
  const fs::path programFolder = fs::canonical(VEXO_PROGRAM).parent_path();
  // The build installs into bin/ and share/vexo of one prefix.
  const fs::path installed = programFolder.parent_path() / "share/vexo";
  EXPECT_EQ(run.err,
            "vexo: alone/FEDLIGHT.dat: SEASONAL.DMD: the rate file is in none of the folders "
            "looked in: beside the input data file (alone), the current folder, the user's data "
            "folder (" + (root_ / "xdg/vexo").string() + "), the program's folder (" +
                programFolder.string() + ") and the installed support folder (" +
                installed.string() + ")\n");
  EXPECT_FALSE(fs::exists(work_ / "alone/FEDLIGHT.LCC"));

  // In the user's data folder ($XDG_DATA_HOME/vexo): found there.
  WriteHostFile(root_ / "xdg/vexo/seasonal.dmd", ReadHostFile(kSource / "support/SEASONAL.DMD"));
  run = Vexo({"compute", "alone/FEDLIGHT.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  fs::remove(work_ / "alone/FEDLIGHT.LCC");
  fs::remove(root_ / "xdg/vexo/seasonal.dmd");

  // The program's own folder comes last: a copy of the program with the
  // shipped rate files beside it, as `make run` lays it out, gives the
  // missing SEASONAL.DMD, while the current folder's GSLARGE.BLK (the other
  // tariff) still comes before the program's.
  const fs::path program = root_ / "run/vexo";
  fs::create_directories(program.parent_path());
  fs::copy_file(VEXO_PROGRAM, program);
  for (const std::string& rateFile : kRateFiles)
    WriteHostFile(program.parent_path() / rateFile, ReadHostFile(kSource / "support" / rateFile));
  run = Vexo({"compute", "alone/FEDLIGHT.dat"}, program.string());
  EXPECT_EQ(run.status, 0) << run.err;
  Project alone;
  LccResults aloneResults;
  ASSERT_EQ(ReadInputDataText("FEDLIGHT.dat", ReadHostFile(work_ / "alone/FEDLIGHT.dat"), alone),
            InputDataLoadStatus::Loaded);
  MemoryRateFiles used;
  used.Add("GSLARGE.BLK", ReadHostFile(kSource / "support/SMALLCOM.BLK"));
  used.Add("SEASONAL.DMD", ReadHostFile(kSource / "support/SEASONAL.DMD"));
  ComputeLcc(alone, used, aloneResults);
  const std::string aloneText = ReadHostFile(work_ / "alone/FEDLIGHT.LCC");
  stamp = SplitLines(aloneText).at(5);
  stamp.pop_back();
  EXPECT_EQ(aloneText, WriteLccOutputText(alone, aloneResults, "FEDLIGHT", stamp));
}

// A rate file name inside an input data file is a bare name: one that
// leads anywhere else is refused and that file is never read, so nothing of
// it reaches the message.
TEST_F(CommandLine, ARateFileNameThatLeadsElsewhereIsRefusedUnread) {
  WriteHostFile(root_ / "secret.blk", "TOP SECRET first line\r\n");
  const std::string retail = ReadHostFile(kSource / "examples/RETAIL.dat");
  const size_t at = retail.find("\r\nGSLARGE.BLK\r\n");
  ASSERT_NE(at, std::string::npos);
  for (const std::string& name : {(root_ / "secret.blk").string(), std::string("../../secret.blk"),
                                  std::string("..\\..\\secret.blk"), std::string("C:SECRET.BLK")}) {
    SCOPED_TRACE(name);
    WriteHostFile(work_ / "site/EVIL.dat",
                  retail.substr(0, at + 2) + name + retail.substr(at + 2 + 11));
    Ran run = Vexo({"compute", "site/EVIL.dat"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find("SECRET first line"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("vexo: site/EVIL.dat: " + name +
                                ": the block rate file name must be a bare file name: this one ",
                            0),
              0u)
        << run.err;
    EXPECT_FALSE(fs::exists(work_ / "site/EVIL.LCC"));
  }
}

// Bytes of an argument or a file never reach the terminal as control
// characters: an escape sequence in a file name, in a file's item or in an
// alternative name is shown as text, on standard error and in a summary on
// standard output alike.
TEST_F(CommandLine, ControlCharactersFromFilesAndArgumentsAreShownAsText) {
  LayExamples();
  const std::string house = ReadHostFile(work_ / "examples/HOUSE.dat");
  // Line 4, the alternative name, with a window title sequence.
  WriteHostFile(work_ / "TITLE.dat", WithLine(house, 4, "\"\x1b]0;owned\x07 house\""));
  // Line 5's first item, the base date, with a clear-screen sequence.
  WriteHostFile(work_ / "CLEAR.dat", WithLine(house, 5, "\x1b[2J 30 0 .04 .08 2 2 0"));
  auto onlyText = [](const std::string& s) {
    for (char c : s)
      if (static_cast<unsigned char>(c) < 32 && c != '\n') return false;
    return true;
  };

  Ran run = Vexo({"compute", "\x1b]0;owned\x07.dat", "CLEAR.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(onlyText(run.err)) << run.err;
  EXPECT_NE(run.err.find("vexo: \\x1b]0;owned\\x07.dat: the file does not exist\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("vexo: CLEAR.dat:5: expected a number for \"base date\", got "
                         "\"\\x1b[2J\""),
            std::string::npos)
      << run.err;

  run = Vexo({"summary", "TITLE.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(onlyText(run.out));
  EXPECT_NE(run.out.find("\\x1b]0;owned\\x07 house"), std::string::npos) << run.out;
  // The summary file keeps the alternative name as the file has it.
  run = Vexo({"summary", "TITLE.dat", "-o", "TITLE.SUM"});
  EXPECT_NE(ReadHostFile(work_ / "TITLE.SUM").find("\x1b]0;owned\x07 house"), std::string::npos);

  run = Vexo({"\x1b[2Jcompute"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(onlyText(run.err)) << run.err;
  EXPECT_EQ(run.err.rfind("vexo: unknown command '\\x1b[2Jcompute'\n", 0), 0u) << run.err;
}

TEST_F(CommandLine, AFailureNamesTheFileAndTheLineWhereItIs) {
  // A failure in the input's own file is "FILE:LINE: what" (no line when
  // the file system fails); one in another file follows the input's name.
  LayExamples();
  WriteHostFile(work_ / "short.dat", "LCCDATA4\r\n");
  fs::create_directories(work_ / "folder.dat");
  // A block rate file beside the input whose month 5 (line 3) names a
  // schedule the file does not have: it has two.
  WriteHostFile(work_ / "site/RETAIL.dat", ReadHostFile(kSource / "examples/RETAIL.dat"));
  std::string tariff = ReadHostFile(kSource / "support/GSLARGE.BLK");
  const size_t month5 = tariff.find(" 2 , 2 , 2 , 2 , 2 , ") + 16;
  ASSERT_EQ(tariff.compare(month5, 2, " 2"), 0);
  tariff.replace(month5, 2, " 3");
  WriteHostFile(work_ / "site/GSLARGE.BLK", tariff);
  // A folder where the LCC output file should go: the save cannot replace it.
  fs::create_directories(work_ / "results/HOUSE.LCC");
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"compute", "short.dat"},
       "vexo: short.dat:2: expected a text for \"stamp of the previous save\", got the end of "
       "the file"},
      {{"compute", "folder.dat"}, "vexo: folder.dat: is a folder, not a file"},
      {{"compute", "site/RETAIL.dat"},
       "vexo: site/RETAIL.dat: GSLARGE.BLK:3: month 5 names rate schedule 3, but the file has "
       "schedules 1 to 2"},
      // No previous file to keep: nothing said about one.
      {{"compute", "-o", "results", "examples/HOUSE.dat"},
       "vexo: examples/HOUSE.dat: results/HOUSE.LCC: could not be saved (rename: Is a "
       "directory)"},
      {{"summary", "examples/HOUSE.dat", "-o", "nowhere/HOUSE.SUM"},
       "vexo: examples/HOUSE.dat: nowhere/HOUSE.SUM: could not be saved (create: No such file or "
       "directory)"},
      {{"summary", "examples/HOUSE.dat", "-o", "results/"},
       "vexo: examples/HOUSE.dat: results/: is a folder; name a file for the summary instead"},
      {{"summary", "examples/HOUSE.dat", "-o", "results"},
       "vexo: examples/HOUSE.dat: results: is a folder; name a file for the summary instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(c.line) + "\n");
  }
}

TEST_F(CommandLine, OutputFolder) {
  LayExamples();
  WriteHostFile(work_ / "other/house.dat", ReadHostFile(kSource / "examples/HOUSE.dat"));
  fs::create_directory(work_ / "results");
  // -o in any of its spellings and places.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"compute", "-o", "results", "examples/HOUSE.dat"},
        std::vector<std::string>{"compute", "examples/HOUSE.dat", "--output=results"},
        std::vector<std::string>{"compute", "--output", "results", "--", "examples/HOUSE.dat"},
        std::vector<std::string>{"compute", "-oresults", "examples/HOUSE.dat"}}) {
    fs::remove(work_ / "results/HOUSE.LCC");
    Ran run = Vexo(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(work_ / "results/HOUSE.LCC")) << args[1];
  }
  EXPECT_FALSE(fs::exists(work_ / "examples/HOUSE.LCC"));

  // Two inputs of one base name would write the same file: the second is
  // refused rather than overwriting the first's results.
  Ran run = Vexo({"compute", "-o", "results", "examples/HOUSE.dat", "other/house.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: other/house.dat: not written: results/HOUSE.LCC already holds the results of "
            "examples/HOUSE.dat\n");

  // A folder that does not exist, or a file in its place: nothing is
  // computed.
  run = Vexo({"compute", "-o", "nowhere", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vexo: nowhere: the output folder does not exist\n");
  EXPECT_FALSE(fs::exists(work_ / "nowhere"));
  run = Vexo({"compute", "-o", "examples/RETAIL.dat", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: examples/RETAIL.dat: is a file, not a folder (-o names the folder for the LCC "
            "output files)\n");
  EXPECT_FALSE(fs::exists(work_ / "examples/HOUSE.LCC"));
}

// An output never replaces a file given as an input, nor the results of
// another input: files are compared by identity and outputs by the file
// they land in, so spellings do not matter and only real collisions are
// refused.
TEST_F(CommandLine, OutputsNeverReplaceInputsOrEachOther) {
  const std::string house = ReadHostFile(kSource / "examples/HOUSE.dat");
  const std::string retail = ReadHostFile(kSource / "examples/RETAIL.dat");
  for (const std::string& r : kRateFiles)
    WriteHostFile(work_ / r, ReadHostFile(kSource / "support" / r));
  // An input data file under the name its output would get.
  WriteHostFile(work_ / "HOUSE.lcc", house);
  Ran run = Vexo({"compute", "HOUSE.lcc"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: HOUSE.lcc: not written: HOUSE.LCC is an input of this run, which it would "
            "replace\n");
  EXPECT_EQ(ReadHostFile(work_ / "HOUSE.lcc"), house);

  // A summary named like its input, in any case.
  WriteHostFile(work_ / "HOUSE.dat", house);
  for (const char* output : {"HOUSE.dat", "house.DAT", "./HOUSE.dat"}) {
    SCOPED_TRACE(output);
    run = Vexo({"summary", "HOUSE.dat", "-o", output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("vexo: HOUSE.dat: not written: ") + output +
                           " is an input of this run, which it would replace\n");
    EXPECT_EQ(ReadHostFile(work_ / "HOUSE.dat"), house);
  }

  // Two files of one folder whose names differ in case, the second given
  // through another spelling of the folder: one result file, so the second
  // is refused rather than written over the first.
  WriteHostFile(work_ / "b/h.dat", house);
  WriteHostFile(work_ / "b/H.dat", retail);
  run = Vexo({"compute", "b/h.dat", "./b/H.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: ./b/H.dat: not written: ./b/H.LCC already holds the results of b/h.dat\n");
  std::vector<std::string> inB;
  for (const auto& e : fs::directory_iterator(work_ / "b")) inB.push_back(e.path().filename());
  std::sort(inB.begin(), inB.end());
  EXPECT_EQ(inB, (std::vector<std::string>{"H.LCC", "H.dat", "h.dat"}));
  EXPECT_NE(ReadHostFile(work_ / "b/H.LCC").find("House with heat pump"), std::string::npos);

  // Folders whose names differ in case are two folders here: both written.
  WriteHostFile(work_ / "p/H.dat", house);
  WriteHostFile(work_ / "P/H.dat", retail);
  run = Vexo({"compute", "p/H.dat", "P/H.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadHostFile(work_ / "p/H.LCC").find("House with heat pump"), std::string::npos);
  EXPECT_NE(ReadHostFile(work_ / "P/H.LCC").find(retail.substr(retail.find('"'), 12)),
            std::string::npos);
}

TEST_F(CommandLine, AnOldFileOfTheSameNameInOtherCaseIsReplaced) {
  // Names are matched without regard to case, as the interactive program
  // matches them: the old results are replaced, not kept beside new ones.
  LayExamples();
  WriteHostFile(work_ / "examples/house.lcc", "old results\r\n");
  Ran run = Vexo({"compute", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lcc;
  for (const auto& e : fs::directory_iterator(work_ / "examples"))
    if (e.path().extension() == ".lcc" || e.path().extension() == ".LCC")
      lcc.push_back(e.path().filename().string());
  EXPECT_EQ(lcc, std::vector<std::string>{"house.lcc"});
  EXPECT_EQ(ReadHostFile(work_ / "examples/house.lcc").compare(0, 9, "LCCCOMPS4"), 0);
  // No temporary file is left behind.
  EXPECT_FALSE(fs::exists(work_ / "examples/house.lcc.tmp"));
}

// Only ordinary files are read, and none far larger than its kind: a
// device, a pipe or a huge file as an input or as a rate file named inside
// one is refused at once, never waited on or read without end.
TEST_F(CommandLine, DevicesPipesAndHugeFilesAreRefusedWithoutAHang) {
  LayExamples();
  ASSERT_EQ(::mkfifo((work_ / "pipe.dat").c_str(), 0600), 0);
  // A rate file beside the input that is a pipe.
  WriteHostFile(work_ / "site/RETAIL.dat", ReadHostFile(kSource / "examples/RETAIL.dat"));
  ASSERT_EQ(::mkfifo((work_ / "site/GSLARGE.BLK").c_str(), 0600), 0);
  // 5 GB of nothing (a sparse file), and a file just above the limit.
  {
    std::ofstream(work_ / "huge.dat").close();
    fs::resize_file(work_ / "huge.dat", 5ull << 30);
    std::string big = ReadHostFile(work_ / "examples/HOUSE.dat");
    big.resize(kMaxInputDataFileBytes + 1, ' ');
    WriteHostFile(work_ / "big.dat", big);
  }
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"compute", "/dev/zero"},
       "vexo: /dev/zero: is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {{"compute", "pipe.dat"},
       "vexo: pipe.dat: is not an ordinary file (a device, a pipe or a socket); it was not read"},
      {{"summary", "site/RETAIL.dat"},
       "vexo: site/RETAIL.dat: site/GSLARGE.BLK: is not an ordinary file (a device, a pipe or a "
       "socket); it was not read"},
      {{"compute", "huge.dat"},
       "vexo: huge.dat: is 5368709120 bytes, far more than a file of its kind holds (at most "
       "262144); it was not read"},
      {{"compute", "big.dat"},
       "vexo: big.dat: is 262145 bytes, far more than a file of its kind holds (at most "
       "262144); it was not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Ran run = Collect(Launch(c.args), "", std::chrono::seconds(10));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// Every file a run reads is one of its inputs, whether given or named by
// another: the input data file an LCC output file names, the rate files of
// an input data file, the label files. No output (-o, --svg) replaces one,
// however the name is spelt, and a file read later in the run than an
// output is written (the label file of a chart's report) is read first.
TEST_F(CommandLine, NoOutputReplacesAFileTheRunReads) {
  for (const auto& e : fs::directory_iterator(kSource / "support"))
    WriteHostFile(work_ / e.path().filename(), ReadHostFile(e.path()));
  for (const char* e : {"HOUSE", "WAREHSE", "FEDBASE", "FEDLIGHT"})
    WriteHostFile(work_ / (std::string(e) + ".dat"),
                  ReadHostFile(kSource / "examples" / (std::string(e) + ".dat")));
  ASSERT_EQ(Vexo({"compute", "HOUSE.dat", "FEDBASE.dat", "FEDLIGHT.dat"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string output;  // the file refused, which the run read
  };
  const Case cases[] = {
      {{"report", "detailed", "HOUSE.LCC", "-o", "HOUSE.dat"}, "HOUSE.dat"},
      {{"compare", "FEDBASE.LCC", "FEDLIGHT.LCC", "-o", "FEDBASE.dat"}, "FEDBASE.dat"},
      {{"compare", "FEDBASE.LCC", "FEDLIGHT.LCC", "--svg", "FEDLIGHT.dat"}, "FEDLIGHT.dat"},
      {{"compare", "FEDBASE.LCC", "FEDLIGHT.LCC", "--svg", "compare4.fld", "-o", "F.CMP"},
       "compare4.fld"},
      {{"report", "cashflow", "WAREHSE.dat", "-o", "SMALLCOM.BLK"}, "SMALLCOM.BLK"},
      {{"report", "cashflow", "WAREHSE.dat", "--svg", "CASHFLW4.FLD", "-o", "W.CFR"},
       "CASHFLW4.FLD"},
      {{"summary", "WAREHSE.dat", "-o", "smallcom.blk"}, "smallcom.blk"},
      {{"report", "listing", "HOUSE.dat", "-o", "./Titles.FIL"}, "./Titles.FIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " -> " + c.output);
    std::map<std::string, std::string> before;
    for (const std::string& f : Files()) before[f] = ReadHostFile(work_ / f);
    const Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not written: " + c.output +
                           " is an input of this run, which it would replace\n"),
              std::string::npos)
        << run.err;
    for (const std::string& f : Files()) {
      if (before.count(f)) {
        EXPECT_EQ(ReadHostFile(work_ / f), before[f]) << f;
      }
    }
    for (const char* made : {"F.CMP", "W.CFR"}) fs::remove(work_ / made);
  }
}

// An output that is a character device or a pipe, directly or through a
// link, is written into: a link to standard output (as /dev/stdout is) gives
// the report there, a pipe to its reader, /dev/null takes it, /dev/full is a
// full disk. None is renamed over. A name as long as a folder allows is
// saved, though its temporary name would be longer.
TEST_F(CommandLine, DevicesAndPipesAsOutputsAreWrittenInto) {
  LayExamples();
  fs::create_symlink("/dev/stdout", work_ / "STDOUT.SUM");
  fs::create_symlink("/dev/null", work_ / "NULL.svg");
  fs::create_symlink("/dev/full", work_ / "FULL.SUM");
  ASSERT_EQ(::mkfifo((work_ / "PIPE.SUM").c_str(), 0600), 0);
  const long limit = ::pathconf(work_.c_str(), _PC_NAME_MAX);
  const std::string longName = std::string(static_cast<size_t>(limit) - 4, 'L') + ".SUM";
  // The summary as -o writes it: CR LF line ends.
  std::string summary;
  for (const std::string& line : SummaryHere("examples/HOUSE.dat")) summary += line + "\r\n";

  Ran run = Vexo({"summary", "examples/HOUSE.dat", "-o", "STDOUT.SUM"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, summary);

  std::string piped;
  std::thread reader([&] { piped = ReadHostFile(work_ / "PIPE.SUM"); });
  run = Vexo({"summary", "examples/HOUSE.dat", "-o", "PIPE.SUM"});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(piped, summary);

  run = Vexo({"report", "cashflow", "examples/HOUSE.dat", "--csv", "--svg", "NULL.svg"});
  EXPECT_EQ(run.status, 0) << run.err;

  run = Vexo({"summary", "examples/HOUSE.dat", "-o", "FULL.SUM"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vexo: examples/HOUSE.dat: FULL.SUM: could not be written (write: No space left on "
            "device)\n");

  run = Vexo({"summary", "examples/HOUSE.dat", "-o", longName});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadHostFile(work_ / longName), summary);

  EXPECT_TRUE(fs::is_symlink(work_ / "STDOUT.SUM"));
  EXPECT_TRUE(fs::is_symlink(work_ / "NULL.svg"));
  EXPECT_TRUE(fs::is_symlink(work_ / "FULL.SUM"));
  EXPECT_EQ(fs::symlink_status(work_ / "PIPE.SUM").type(), fs::file_type::fifo);
  for (const auto& e : fs::directory_iterator(work_))
    EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
}

// Over the file size limit (ulimit -f) a save fails as on a full disk: a
// problem line, status 1, no temporary file left; the signal that would end
// the program silently is ignored.
TEST_F(CommandLine, AFileSizeLimitIsAFailedSaveNotASilentEnd) {
  LayExamples();
  fileSizeLimit_ = 1024;  // ulimit -f 1; every LCC output file and this sweep are larger
  const std::vector<std::string> before = Files();
  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  const Case cases[] = {
      {{"compute", "examples/HOUSE.dat"}, "examples/HOUSE.LCC"},
      {{"sweep", "examples/HOUSE.dat", "--vary", "discount=0.01:0.2:0.01", "-o", "HOUSE.SWP"},
       "HOUSE.SWP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.output + ": could not be saved (write: File too large)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Files(), before) << "nothing written, no temporary file left";
  }
}

// A save removes the temporary files that killed runs left for the same
// name (kill -9 during a batch) once their process is gone; one of a
// process that still runs stays.
TEST_F(CommandLine, TemporaryFilesOfKilledRunsGoAtTheNextSave) {
  LayExamples();
  const pid_t killed = Launch({"--version"});
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  char gone[9];
  std::snprintf(gone, sizeof gone, "%08lx", static_cast<unsigned long>(killed));
  const std::string stale = std::string(".HOUSE.LCC.") + gone + ".00000003.tmp";
  const std::string running = ".HOUSE.LCC.00000001.00000004.tmp";  // process 1 runs
  WriteHostFile(work_ / "examples" / stale, "LCCCOMPS4 torn");
  WriteHostFile(work_ / "examples" / running, "LCCCOMPS4 being written");
  const Ran run = Vexo({"compute", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(work_ / "examples" / stale));
  EXPECT_TRUE(fs::exists(work_ / "examples" / running));
}

// A save's temporary file is a new file of its own: a link planted where
// one was once put is never written through.
TEST_F(CommandLine, APlantedLinkInTheOutputFolderIsNeverWrittenThrough) {
  LayExamples();
  WriteHostFile(root_ / "victim.txt", "precious");
  fs::create_directory(work_ / "OUT");
  fs::create_symlink(root_ / "victim.txt", work_ / "OUT/HOUSE.LCC.tmp");
  Ran run = Vexo({"compute", "-o", "OUT", "examples/HOUSE.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadHostFile(root_ / "victim.txt"), "precious");
  EXPECT_EQ(ReadHostFile(work_ / "OUT/HOUSE.LCC").compare(0, 9, "LCCCOMPS4"), 0);
}

// Two runs computing the same inputs into one folder at once: neither
// fails the other, every file is whole, nothing is left behind.
TEST_F(CommandLine, TwoRunsIntoOneFolderAtOnce) {
  LayExamples();
  std::vector<std::string> args = {"compute", "-o", "OUT"};
  for (int copy = 0; copy < 30; ++copy)
    for (const std::string& e : {std::string("HOUSE"), std::string("RETAIL")}) {
      const std::string name = "in/" + e + std::to_string(copy) + ".dat";
      WriteHostFile(work_ / name, ReadHostFile(work_ / "examples" / (e + ".dat")));
      args.push_back(name);
    }
  fs::create_directory(work_ / "OUT");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const pid_t a = Launch(args, VEXO_PROGRAM, "a");
    const pid_t b = Launch(args, VEXO_PROGRAM, "b");
    const Ran ra = Collect(a, "a"), rb = Collect(b, "b");
    EXPECT_EQ(ra.status, 0) << ra.err;
    EXPECT_EQ(rb.status, 0) << rb.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_ / "OUT")) {
      names.push_back(e.path().filename().string());
      const std::string text = ReadHostFile(e.path());
      EXPECT_EQ(text.compare(0, 9, "LCCCOMPS4"), 0) << names.back();
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << names.back();
    }
    EXPECT_EQ(names.size(), args.size() - 3) << "one LCC output file per input, no other file";
  }
}

TEST_F(CommandLine, UsageErrorsGiveStatus2AndAHint) {
  LayExamples();
  const std::vector<std::string> before = Files();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"frobnicate"}, "vexo: unknown command 'frobnicate'"},
      {{"-q"}, "vexo: unknown option '-q'"},
      {{"compute"}, "vexo: compute: no input data file given"},
      {{"compute", "-o", "results"}, "vexo: compute: no input data file given"},
      {{"compute", "examples/HOUSE.dat", "-o"}, "vexo: option '-o' needs a value"},
      {{"compute", "-x", "examples/HOUSE.dat"}, "vexo: compute: unknown option '-x'"},
      {{"compute", "-o", "a", "-o", "b", "examples/HOUSE.dat"},
       "vexo: compute: -o given more than once"},
      {{"compute", "--output=", "examples/HOUSE.dat"}, "vexo: compute: -o needs a non-empty value"},
      {{"summary"}, "vexo: summary: no input data file given"},
      {{"summary", "examples/HOUSE.dat", "examples/RETAIL.dat"},
       "vexo: summary: one input data file only, 2 given"},
      {{"--version", "now"}, "vexo: --version takes no arguments"},
      {{"--help", "extra"}, "vexo: --help takes no arguments"},
      {{"compute", ""},
       "vexo: compute: an argument is empty, where the name of an input data file "
       "belongs"},
      {{"compute", "examples/HOUSE.dat", "", "examples/RETAIL.dat"},
       "vexo: compute: an argument is empty, where the name of an input data file belongs"},
      {{"-h", "compute"}, "vexo: -h takes no arguments"},
      {{"compute", "-j", "0", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"0\""},
      {{"compute", "-jall", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"all\""},
      {{"compute", "--jobs=1025", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"1025\""},
      {{"compute", "-j", "4x", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"4x\""},
      {{"compute", "-j-2", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"-2\""},
      // -j without its number takes the file as its value: named as such, not
      // as a missing file, in every command that has -j.
      {{"compute", "-j", "examples/HOUSE.dat"},
       "vexo: compute: -j takes a number of workers from 1 to 1024, got \"examples/HOUSE.dat\""},
      {{"sweep", "-j", "examples/HOUSE.dat", "--vary", "discount=1%:5%:1%"},
       "vexo: sweep: -j takes a number of workers from 1 to 1024, got \"examples/HOUSE.dat\""},
      {{"uncertainty", "-j", "examples/HOUSE.dat", "--dist", "discount=uniform:1%:5%"},
       "vexo: uncertainty: -j takes a number of workers from 1 to 1024, got "
       "\"examples/HOUSE.dat\""},
      // A value forgotten before the next option, not a file named "--csv".
      {{"report", "cashflow", "examples/HOUSE.dat", "--svg", "--csv"},
       "vexo: option '--svg' needs a value, not the option '--csv' (a file whose name begins "
       "with '-' as ./--csv)"},
      {{"summary", "examples/HOUSE.dat", "-o", "--svg"},
       "vexo: option '-o' needs a value, not the option '--svg' (a file whose name begins with "
       "'-' as ./--svg)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Ran run = Vexo(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "\nTry 'vexo --help' for more information.\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Files(), before);  // nothing was written
}

TEST_F(CommandLine, HelpAndVersion) {
  Ran help = Vexo({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, HelpText());
  // The manual page's sections, in their order, each at the start of a line.
  size_t at = 0;
  for (const char* section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"}) {
    SCOPED_TRACE(section);
    size_t found = help.out.find(std::string("\n") + section + "\n", at);
    if (at == 0 && help.out.compare(0, 5, "NAME\n") == 0) found = 0;
    ASSERT_NE(found, std::string::npos);
    at = found + 1;
  }
  for (const char* line : {"       vexo compute FILE.dat... [-o DIR] [-j N]",
                           "       vexo compute FILE.dat... [-o DIR] --csv DIR [-j N]",
                           "       vexo summary FILE.dat [-o FILE.SUM]",
                           "       vexo report listing FILE.dat [-o FILE.DTS]",
                           "       vexo report detailed FILE.LCC [-o FILE.RPT] [--csv]",
                           "       vexo report cashflow FILE.dat [-o FILE.CFR] [--csv]"})
    EXPECT_NE(help.out.find(std::string(line) + "\n"), std::string::npos) << line;
  // The page fits a terminal of 80 columns.
  for (const std::string& l : SplitLines(help.out)) EXPECT_LE(l.size(), 79u) << l;
  // -h, and --help after a command, give the same page.
  EXPECT_EQ(Vexo({"-h"}).out, help.out);
  Ran afterCommand = Vexo({"compute", "--help"});
  EXPECT_EQ(afterCommand.status, 0);
  EXPECT_EQ(afterCommand.out, help.out);

  Ran version = Vexo({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(
      version.out, std::regex("vexo \\d+\\.\\d+(\\.\\d+)?( \\([A-Za-z0-9._+-]+\\))?\n")))
      << version.out;
}

// SOURCE_DATE_EPOCH fixes the computation stamp, so two runs of the same
// input write the same bytes; a value that is not a time is refused before
// anything is written.
TEST_F(CommandLine, SourceDateEpochMakesRunsReproducibleAndABadValueIsRefused) {
  LayExamples();
  const fs::path lcc = work_ / "examples" / "HOUSE.LCC";
  std::string first;
  {
    ScopedEnvironment fixed(kSourceDateEpoch, "1939291200");  // date -u -d @1939291200
    ASSERT_EQ(Vexo({"compute", "examples/HOUSE.dat"}).status, 0);
    first = ReadHostFile(lcc);
    fs::remove(lcc);
    ASSERT_EQ(Vexo({"compute", "examples/HOUSE.dat"}).status, 0);
    EXPECT_EQ(ReadHostFile(lcc), first);
  }
  // The stamp is the sixth line: 15 June 2031, 12:00:00 UTC.
  const std::vector<std::string> lines = SplitLines(first);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_NE(lines[5].find("06-15-2031/12:00:00"), std::string::npos) << lines[5];

  for (const char* bad : {"", "tomorrow", "-86400", "1.5", "253402300800"}) {
    SCOPED_TRACE(bad);
    ScopedEnvironment wrong(kSourceDateEpoch, bad);
    const Ran r = Vexo({"compute", "examples/HOUSE.dat"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("vexo: SOURCE_DATE_EPOCH: expected a whole number of seconds", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(ReadHostFile(lcc), first) << "nothing is written";
  }
}

TEST_F(CommandLine, SummaryToStandardOutputOrAFile) {
  LayExamples();
  for (const std::string e : {"HOUSE", "WAREHSE", "BARRACKS"}) {
    SCOPED_TRACE(e);
    Ran run = Vexo({"summary", "examples/" + e + ".dat"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The interactive summary's lines, with the host's line ends.
    EXPECT_EQ(SplitLines(run.out), SummaryHere("examples/" + e + ".dat"));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
  }
  // The summary mode writes no LCC output file.
  EXPECT_FALSE(fs::exists(work_ / "examples/HOUSE.LCC"));

  // The summary of the project computed by hand, line by line.
  WriteHostFile(work_ / "HAND.DAT", testing::HandProjectText());
  Ran hand = Vexo({"summary", "HAND.DAT"});
  ASSERT_EQ(hand.status, 0) << hand.err;
  EXPECT_EQ(SplitLines(hand.out), testing::HandProjectSummary()) << hand.out;

  // -o: the report file as the interactive disk choice writes it.
  Ran toFile = Vexo({"summary", "examples/HOUSE.dat", "-o", "HOUSE.SUM"});
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  std::string expected;
  for (const std::string& l : SummaryHere("examples/HOUSE.dat")) expected += l + "\r\n";
  EXPECT_EQ(ReadHostFile(work_ / "HOUSE.SUM"), expected);

  // A file that cannot be used: status 1, nothing on standard output.
  Ran bad = Vexo({"summary", "missing.dat"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "vexo: missing.dat: the file does not exist\n");
}

TEST_F(CommandLine, AReportAsTheRealProgramWritesIt) {
  // The support files in the current folder, as a user's copy of run/ has
  // them beside the program.
  LayExamples();
  for (const auto& e : fs::directory_iterator(kSource / "support"))
    WriteHostFile(work_ / e.path().filename(), ReadHostFile(e.path()));
  Ran run = Vexo({"report", "cashflow", "examples/HOUSE.dat"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The writer's lines for the same computation, but for the print stamp,
  // which shows when the run was made.
  Project p;
  LccResults r;
  ComputeHere("examples/HOUSE.dat", p, r);
  DiskFileSystem files(work_.string());
  MemoryReportChannel ch;
  WriteCashFlowReport(ch, LoadLabelFile(files, kCashFlowLabels)[0],
                      ReadTitlesFile("TITLES.FIL", ReadHostFile(work_ / "TITLES.FIL")), p, r,
                      CashFlowReportFacts{"HOUSE", {}});
  std::vector<std::string> expected = ch.Lines();
  std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (expected[i].rfind("REPORT PRINTED:", 0) == 0) {
      EXPECT_TRUE(std::regex_match(
          lines[i], std::regex(R"(REPORT PRINTED: +\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)")))
          << lines[i];
      continue;
    }
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
}

TEST_F(CommandLine, AProgressLineOnlyOnATerminal) {
  LayExamples();
  // Standard error on a pseudo-terminal.
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir(work_.c_str()) != 0) ::_exit(127);
    ::execl(VEXO_PROGRAM, VEXO_PROGRAM, "compute", "examples/HOUSE.dat", "examples/RETAIL.dat",
            "examples/WAREHSE.dat", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string seen;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the program has ended
    seen.append(buf, static_cast<size_t>(n));
  }
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The line shows the count and the file, and is blanked again at the end:
  // after the last carriage return nothing is left.
  EXPECT_NE(seen.find("\rvexo: 1/3 examples/HOUSE.dat"), std::string::npos) << seen;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), '\r');
  const size_t lastShown = seen.rfind("vexo: ");
  const std::string tail = seen.substr(seen.find('\r', lastShown));
  EXPECT_TRUE(std::regex_match(tail, std::regex("\r *\r"))) << tail;
  EXPECT_EQ(seen.find('\n'), std::string::npos);  // no line of its own

  // Not a terminal (a file, as in the other tests): no progress line.
  Ran run = Vexo({"compute", "examples/HOUSE.dat", "examples/RETAIL.dat"});
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace vexo
