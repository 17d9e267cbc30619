#include "cli/command_line.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "base/ascii.h"
#include "base/run_error.h"
#include "base/version.h"
#include "cli/batch_file_system.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/project.h"
#include "project/results.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

constexpr const char* kHint = "Try 'vexo --help' for more information.";


bool IsSeparator(char c) { return c == '/' || c == '\\'; }

/// The folder part of `path` ("" when there is none), without its last
/// separator; "/" for a file in the root.
std::string FolderPart(const std::string& path) {
  size_t i = path.find_last_of("/\\");
  if (i == std::string::npos) return "";
  return i == 0 ? path.substr(0, 1) : path.substr(0, i);
}

/// The file name without folder and without its last extension.
std::string BaseNameOf(const std::string& path) {
  size_t i = path.find_last_of("/\\");
  std::string name = i == std::string::npos ? path : path.substr(i + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

// Rate files: beside the input data file first, then in the current folder,
// names matched without regard to case by the file system. Texts are kept
// for the whole run, so a folder of alternatives on the same tariff reads
// each tariff once.
class BesideInputRateFiles : public RateFileSource {
 public:
  explicit BesideInputRateFiles(FileSystem& fs) : fs_(fs) {}
  void SetInput(const std::string& inputPath) { folder_ = FolderPart(inputPath); }

  std::string_view Text(const std::string& name) override {
    if (!folder_.empty())
      if (const std::string* t = Find(Join(folder_, name))) return *t;
    if (const std::string* t = Find(name)) return *t;
    throw RunError(name, 0, 0,
                   "the rate file is neither beside the input data file nor in the current "
                   "folder");
  }

 private:
  const std::string* Find(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) it = cache_.emplace(path, fs_.ReadFile(path)).first;
    return it->second ? &*it->second : nullptr;
  }

  FileSystem& fs_;
  std::string folder_;
  std::map<std::string, std::optional<std::string>> cache_;
};

// The progress line on a terminal: overwritten in place at most ten times a
// second, taken away before a problem line and at the end.
class Progress {
 public:
  Progress(std::FILE* err, bool enabled, size_t total)
      : err_(err), enabled_(enabled && total > 1), total_(total) {}
  ~Progress() { Clear(); }

  void Show(size_t done, const std::string& file) {
    if (!enabled_) return;
    auto now = std::chrono::steady_clock::now();
    if (shown_ > 0 && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::string line =
        "vexo: " + std::to_string(done) + "/" + std::to_string(total_) + " " + file;
    if (line.size() > 79) line = line.substr(0, 76) + "...";
    std::string text = "\r" + line;
    if (line.size() < shown_) text += std::string(shown_ - line.size(), ' ') + "\r" + line;
    std::fputs(text.c_str(), err_);
    std::fflush(err_);
    shown_ = line.size();
  }

  void Clear() {
    if (shown_ == 0) return;
    std::string text = "\r" + std::string(shown_, ' ') + "\r";
    std::fputs(text.c_str(), err_);
    std::fflush(err_);
    shown_ = 0;
  }

 private:
  std::FILE* err_;
  bool enabled_;
  size_t total_;
  size_t shown_ = 0;  // width of the line on screen, 0 = none
  std::chrono::steady_clock::time_point last_{};
};

class Runner {
 public:
  explicit Runner(CommandLineIo& io) : io_(io) {}

  int Compute(const std::vector<std::string>& inputs, const std::string& outputDir);
  int Summary(const std::string& input, const std::string& outputFile);

 private:
  /// Loads and computes `input` into `p` and `r`; false (and a problem line)
  /// when it is not an input data file. A RunError is left to the caller.
  bool LoadAndCompute(const std::string& input, Project& p, LccResults& r);
  void Problem(const std::string& line);
  void Problem(const std::string& input, const RunError& e);
  /// Makes the saves durable; false (and a problem line) when that fails.
  bool Sync();

  CommandLineIo& io_;
  BesideInputRateFiles rates_{io_.files};
  Progress* progress_ = nullptr;
  int problems_ = 0;
};

void Runner::Problem(const std::string& line) {
  if (progress_) progress_->Clear();
  std::fprintf(io_.err, "vexo: %s\n", line.c_str());
  std::fflush(io_.err);
  ++problems_;
}

// "FILE:LINE: what" as the readers and the file system say it; a failure in
// another file (a rate file, the output) or in no file is put after the
// input's name: "INPUT: RATEFILE:LINE: what".
void Runner::Problem(const std::string& input, const RunError& e) {
  Problem(e.file() == input ? e.Message() : input + ": " + e.Message());
}

bool Runner::LoadAndCompute(const std::string& input, Project& p, LccResults& r) {
  std::optional<std::string> text = io_.files.ReadFile(input);
  if (!text) {
    Problem(input + ": the file does not exist");
    return false;
  }
  if (ReadInputDataText(input, *text, p) != InputDataLoadStatus::Loaded) {
    Problem(input + ":1: not an input data file (its first line does not begin with \"LCCDATA\")");
    return false;
  }
  rates_.SetInput(input);
  ComputeLcc(p, rates_, r);
  return true;
}

bool Runner::Sync() {
  std::string failure = io_.files.SyncWritten();
  if (failure.empty()) return true;
  Problem(failure);
  return false;
}

int Runner::Compute(const std::vector<std::string>& inputs, const std::string& outputDir) {
  if (!outputDir.empty() && !io_.files.IsDirectory(outputDir)) {
    Problem(outputDir + ": the output folder does not exist");
    return kExitInputProblem;
  }
  Progress progress(io_.err, io_.progress, inputs.size());
  progress_ = &progress;
  // Output names already written in this run, in capitals: two inputs of
  // the same base name must not silently overwrite each other's results.
  std::map<std::string, std::string> written;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string& input = inputs[i];
    progress.Show(i + 1, input);
    try {
      Project p;
      LccResults r;
      if (!LoadAndCompute(input, p, r)) continue;
      const std::string output = LccOutputPathFor(input, outputDir);
      auto [it, isNew] = written.emplace(AsciiUpper(output), input);
      if (!isNew) {
        Problem(input + ": not written: " + output + " already holds the results of " +
                it->second);
        continue;
      }
      const std::string stamp = StampText(io_.clock.Now());
      io_.files.WriteFileAtomic(output, WriteLccOutputText(p, r, BaseNameOf(input), stamp));
    } catch (const RunError& e) {
      Problem(input, e);
    } catch (const std::exception& e) {
      Problem(input + ": internal failure: " + e.what());
    }
  }
  progress.Clear();
  progress_ = nullptr;
  Sync();
  return problems_ == 0 ? kExitSuccess : kExitInputProblem;
}

int Runner::Summary(const std::string& input, const std::string& outputFile) {
  MemoryReportChannel channel;
  try {
    Project p;
    LccResults r;
    if (!LoadAndCompute(input, p, r)) return kExitInputProblem;
    WriteLccSummary(channel, p, r);
    channel.Close();
    if (!outputFile.empty()) {
      io_.files.WriteFileAtomic(outputFile, channel.Text());
      return Sync() ? kExitSuccess : kExitInputProblem;
    }
  } catch (const RunError& e) {
    Problem(input, e);
    return kExitInputProblem;
  } catch (const std::exception& e) {
    Problem(input + ": internal failure: " + e.what());
    return kExitInputProblem;
  }
  // Standard output gets the lines with the host's line ends.
  for (const std::string& line : channel.Lines()) {
    std::fwrite(line.data(), 1, line.size(), io_.out);
    std::fputc('\n', io_.out);
  }
  if (std::fflush(io_.out) != 0 || std::ferror(io_.out)) {
    Problem("standard output: the summary could not be written");
    return kExitInputProblem;
  }
  return kExitSuccess;
}

// --- Parsing.

struct Parsed {
  std::string command;
  std::vector<std::string> files;
  std::string output;
  bool help = false;
  std::string error;  // a usage error
};

Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  p.command = args[0];
  if (p.command == "--help" || p.command == "-h") {
    p.help = true;
    return p;
  }
  if (p.command == "--version") {
    if (args.size() > 1) p.error = "--version takes no arguments";
    return p;
  }
  if (p.command != "compute" && p.command != "summary") {
    p.error = p.command.size() > 0 && p.command[0] == '-'
                  ? "unknown option '" + p.command + "'"
                  : "unknown command '" + p.command + "'";
    return p;
  }
  bool haveOutput = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      p.files.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      p.help = true;
      return p;
    }
    std::optional<std::string> value;
    if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) {
        p.error = "option '" + a + "' needs a value";
        return p;
      }
      value = args[++i];
    } else if (a.compare(0, 9, "--output=") == 0) {
      value = a.substr(9);
    } else if (a.compare(0, 2, "-o") == 0) {
      value = a.substr(2);
    } else {
      p.error = p.command + ": unknown option '" + a + "'";
      return p;
    }
    if (haveOutput) {
      p.error = p.command + ": -o given more than once";
      return p;
    }
    if (value->empty()) {
      p.error = p.command + ": -o needs a non-empty value";
      return p;
    }
    haveOutput = true;
    p.output = *value;
  }
  if (p.files.empty())
    p.error = p.command + ": no input data file given";
  else if (p.command == "summary" && p.files.size() > 1)
    p.error = "summary: one input data file only, " + std::to_string(p.files.size()) + " given";
  return p;
}

}  // namespace

std::string LccOutputPathFor(const std::string& input, const std::string& outputDir) {
  const std::string name = AsciiUpper(BaseNameOf(input)) + std::string(kLccOutputExtension);
  return Join(outputDir.empty() ? FolderPart(input) : outputDir, name);
}

std::string VersionText() {
  std::string text = std::string("vexo ") + VersionNumber();
  if (*BuildDescription() != '\0') text += std::string(" (") + BuildDescription() + ")";
  return text + "\n";
}

std::string HelpText() {
  return R"(NAME
       vexo - life-cycle cost analysis of building project alternatives

SYNOPSIS
       vexo
       vexo compute FILE.dat... [-o DIR]
       vexo summary FILE.dat [-o FILE.SUM]
       vexo --help
       vexo --version

DESCRIPTION
       Without arguments vexo starts the interactive program on the
       terminal. With a command it works in batch, without the terminal:

       compute
              Computes each input data file and writes its LCC output
              file, named after the input's base name in capitals with
              the extension .LCC (alt1.dat gives ALT1.LCC), beside the
              input or in DIR. An existing file of that name is replaced.
              The file is the one the interactive "Save Input Data &
              Compute LCC" writes, apart from the computation stamp on
              its sixth line, so the interactive reports and comparisons
              read it. A file that cannot be used is reported and the
              others still run.

       summary
              Computes one input data file and writes its LCC summary,
              the present and annual values by cost category, to
              standard output, or to FILE.SUM as the interactive "Disk
              File" choice writes it (CR LF line ends).

       Paths are ordinary paths; no data directory is put before them.
       Block and demand rate files named inside an input data file are
       looked up beside it, then in the current directory; file names
       are matched without regard to case.

       Problems are reported on standard error, one line each, as
       "vexo: FILE:LINE: what was wrong" (the line where it is known).
       With more than one file and a terminal on standard error, a
       progress line is shown and taken away at the end.

OPTIONS
       -o DIR, --output DIR, --output=DIR
              compute: the folder to write the LCC output files in; it
              must exist.

       -o FILE, --output FILE, --output=FILE
              summary: the file to write the summary to, instead of
              standard output.

       --     Ends the options; every later argument is a file.

       -h, --help
              Shows this page.

       --version
              Shows the program's version.

EXIT STATUS
       0      Every file was computed and written.
       1      An input could not be used (missing, not an input data
              file, malformed, or not computable) or a result could not
              be written; the other files were still done.
       2      The command line is wrong; nothing was done.

EXAMPLES
       Compute every alternative of a folder, results beside them:
              vexo compute projects/*.dat

       Compute two alternatives into the folder results:
              vexo compute -o results ALT1.dat ALT2.dat

       Show the LCC summary of one alternative:
              vexo summary projects/HOUSE.dat

       Save it as a report file:
              vexo summary projects/HOUSE.dat -o HOUSE.SUM
)";
}

int RunCommandLine(const std::vector<std::string>& args, CommandLineIo& io) {
  if (args.empty()) return kExitUsage;
  Parsed p = Parse(args);
  if (!p.error.empty()) {
    std::fprintf(io.err, "vexo: %s\n%s\n", p.error.c_str(), kHint);
    return kExitUsage;
  }
  if (p.help) {
    std::fputs(HelpText().c_str(), io.out);
    return std::fflush(io.out) == 0 ? kExitSuccess : kExitInputProblem;
  }
  if (p.command == "--version") {
    std::fputs(VersionText().c_str(), io.out);
    return std::fflush(io.out) == 0 ? kExitSuccess : kExitInputProblem;
  }
  Runner runner(io);
  if (p.command == "compute") return runner.Compute(p.files, p.output);
  return runner.Summary(p.files[0], p.output);
}

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  BatchFileSystem files(".");
  SystemClock clock;
  CommandLineIo io{files, clock, stdout, stderr, ::isatty(STDERR_FILENO) == 1};
  return RunCommandLine(args, io);
}

}  // namespace vexo
