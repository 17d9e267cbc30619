// What every command of the command line shares: the problem lines on
// standard error and the count that makes the exit status, loading and
// computing an input data file on a fresh record with its rate files looked
// up beside it, delivering a report to a file or to standard output, the
// progress line of a long run, and the one sync that makes a run's saves
// durable. Commands (compute_commands.cpp and the others) are written on it.
//
// Outputs never go over inputs, nor over each other: the inputs of a run
// (the files it is given and every file it reads: rate files, support files,
// the input data file an LCC output file names) are known by identity
// (device and inode, through links and without), each
// output written is remembered by where it landed (its folder's identity
// and its name in capitals), and an output whose save would replace either
// is refused with a problem line (SaveOutput, Deliver). So "HOUSE.lcc"
// given as an input keeps its bytes, two spellings of one folder ("b/H.dat",
// "./b/h.dat") cannot write one result over another, and two different
// folders ("p", "P") are no collision.
#pragma once

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_error.h"
#include "cli/batch_file_system.h"
#include "cli/command_line.h"
#include "compute/rate_files.h"
#include "platform/support_search.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// The folder part of `path` ("" when there is none), without its last
/// separator; "/" for a file in the root.
std::string FolderPart(const std::string& path);
/// The file name without folder and without its last extension.
std::string BaseNameOf(const std::string& path);
/// `name` in `folder` ("" = as it is).
std::string JoinPath(const std::string& folder, const std::string& name);

/// Rate files: beside the input data file first, then in the places of the
/// support search (the current folder, the user's data folder, the
/// program's own folder where `make run` puts the shipped ones, the
/// installed support folder), names matched without regard to case. A file
/// in none of them is a RunError naming the places looked in. The
/// texts of the last kRememberedRateFiles places looked at are kept (all of
/// them are forgotten when more are needed), so a folder of alternatives on
/// the same tariff reads each tariff once while a run over thousands of
/// folders keeps no more than that.
class BesideInputRateFiles : public RateFileSource {
 public:
  static constexpr size_t kRememberedRateFiles = 32;

  /// `support`: the search after the input's folder (which outlives this).
  BesideInputRateFiles(FileSystem& fs, SupportFileSystem& support) : fs_(fs), support_(&support) {}
  void SetInput(const std::string& inputPath) { folder_ = FolderPart(inputPath); }
  std::string_view Text(const std::string& name) override;

 private:
  /// The text of `path` on `fs`, remembered under `path`.
  const std::string* Find(FileSystem& fs, const std::string& path);

  FileSystem& fs_;
  SupportFileSystem* support_;
  std::string folder_;
  std::map<std::string, std::optional<std::string>> cache_;
};

/// The progress line on a terminal: overwritten in place at most ten times a
/// second, taken away before a problem line and at the end.
class Progress {
 public:
  Progress(std::FILE* err, bool enabled, size_t total)
      : err_(err), enabled_(enabled && total > 1), total_(total) {}
  ~Progress() { Clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Show(size_t done, const std::string& file);
  void Clear();

 private:
  std::FILE* err_;
  bool enabled_;
  size_t total_;
  size_t shown_ = 0;  // width of the line on screen, 0 = none
  std::chrono::steady_clock::time_point last_{};
};

class BatchRunner;

/// What one worker of a run keeps from input to input: the rate files looked
/// up beside its inputs, and the record and results each input is loaded and
/// computed into, whose tables are made once and then reused.
struct BatchWorker {
  explicit BatchWorker(BatchRunner& run);
  BesideInputRateFiles rates;
  Project record;
  Project spare;  ///< the next input is read into it, then trades places with `record`
  LccResults results;
};

class BatchRunner {
 public:
  /// No input: an output written for the run as a whole.
  static constexpr size_t kNoInput = static_cast<size_t>(-1);

  explicit BatchRunner(CommandLineIo& io) : io_(io) {}

  /// The run's input files (the invocation's, which outlive the run), known
  /// from here on by identity, looked at on up to `jobs` workers (0: every
  /// core). RunCommandLine calls it before the command.
  void SetInputs(const std::vector<std::string>& inputs, unsigned jobs = 0);

  /// Saves `text` as `output` for input number `input` (an index of the
  /// inputs, or kNoInput), safely, unless the save would replace an input
  /// of the run or a file already written by the run: then a problem line
  /// ("INPUT: not written: OUTPUT ...") and false. A failed save is a
  /// RunError naming the output.
  bool SaveOutput(const std::string& output, std::string_view text, size_t input);
  /// SaveOutput in two halves, for a run that decides every refusal before
  /// any work starts: ClaimOutput takes `output` for `input` and returns
  /// nothing, or returns the problem line SaveOutput would report (and
  /// takes nothing); WriteClaimed saves it, unless the run has read the
  /// file it would replace since: then a problem line and false.
  std::optional<std::string> ClaimOutput(const std::string& output, size_t input);
  bool WriteClaimed(const std::string& output, std::string_view text, size_t input);

  CommandLineIo& io() { return io_; }
  /// Where support files, editions and (after an input's own folder) rate
  /// files are looked for.
  SupportFileSystem& supportFiles() { return support_; }

  /// "vexo: <line>" on standard error, control characters written as their
  /// "\xNN" texts (base/printable.h); counts towards the exit status.
  void Problem(const std::string& line);
  /// "vexo: warning: <line>" on standard error, as Problem shows a line,
  /// without counting towards the exit status.
  void Warning(const std::string& line);
  /// A failure while working on `input`: "FILE:LINE: what" when it is about
  /// the input itself, else "INPUT: FILE:LINE: what" (a rate file, an output).
  void Problem(const std::string& input, const RunError& e);
  /// kExitSuccess when no problem was reported, else kExitInputProblem.
  int ExitStatus() const { return problems_ == 0 ? kExitSuccess : kExitInputProblem; }

  /// While it lives, the problem lines of the thread that made it are kept
  /// in `lines` instead of shown: a worker of a parallel run holds them, and
  /// the run shows them in the order of its inputs (ShowHeld).
  /// A line a HoldProblems kept: a problem (counted) or a warning.
  struct HeldLine {
    std::string text;
    bool problem = true;
  };
  class HoldProblems {
   public:
    explicit HoldProblems(std::vector<HeldLine>& lines);
    ~HoldProblems();
    HoldProblems(const HoldProblems&) = delete;
    HoldProblems& operator=(const HoldProblems&) = delete;

   private:
    std::vector<HeldLine>* outer_;
  };
  /// Shows the lines a HoldProblems kept, counting the problems.
  void ShowHeld(const std::vector<HeldLine>& lines);

  /// Runs `step` for `input`; a RunError or any other failure inside it is
  /// a problem line. False when it failed.
  template <class Step>
  bool Guarded(const std::string& input, Step&& step) {
    try {
      step();
      return true;
    } catch (const RunError& e) {
      Problem(input, e);
    } catch (const std::exception& e) {
      Problem(input + ": internal failure: " + e.what());
    }
    return false;
  }

  /// Loads `input` into `p` (a fresh one); false (and a problem line) when
  /// it is missing or not an input data file. A RunError is left to the
  /// caller. `index`: its number among the run's inputs, whose look at the
  /// start of the run then stands for another (kNoInput: none).
  /// `spare`: a record to read into and then trade with `p` (a worker's
  /// own, its tables reused), or none.
  bool LoadInput(const std::string& input, Project& p, size_t index = kNoInput,
                 Project* spare = nullptr);

  /// LoadInput, then computes `p` into `r` (a fresh one), its rate files
  /// looked up as BesideInputRateFiles says.
  bool LoadAndCompute(const std::string& input, Project& p, LccResults& r);
  /// The same for input number `index` on `worker`, into its record and
  /// results.
  bool LoadAndCompute(const std::string& input, BatchWorker& worker, size_t index);

  /// A report's text (CR LF line ends) to `outputFile`, saved as SaveOutput
  /// saves it (never over an input), or to standard output with the host's
  /// line ends when `outputFile` is empty (there with control characters
  /// written as their "\xNN" texts). False (and a problem line naming
  /// `what`) when it was refused, standard output could not be written or
  /// the sync failed; an output file that is a folder or cannot be saved is
  /// a RunError naming it.
  bool Deliver(const std::string& outputFile, const std::string& text, std::string_view what,
               size_t input = kNoInput);

  /// Makes the saves durable; false (and a problem line) when that fails.
  bool Sync();

  /// A support file (label file, titles file) or an edition's file as the
  /// interactive program would read it: from the first place of the support
  /// search that holds it. A RunError naming the file and every place looked
  /// in when none does. Looked for once per run, found or not.
  const std::string& SupportFile(const std::string& name);

  /// The progress line of a run over `total` inputs, while it lives.
  void StartProgress(size_t total);
  void ShowProgress(size_t done, const std::string& file);
  void EndProgress();

 private:
  bool LoadAndCompute(const std::string& input, Project& p, LccResults& r,
                      BesideInputRateFiles& rates, size_t index, Project* spare);
  /// "INPUT: " for input number `input`, "" for none.
  std::string Who(size_t input) const;
  std::string ReadOutputRefusal(const std::string& output, size_t input) const;

  CommandLineIo& io_;
  SupportFileSystem support_{io_.files, io_.supportPlaces ? *io_.supportPlaces
                                                          : SupportSearchOrderOfThisProgram()};
  BesideInputRateFiles rates_{io_.files, support_};
  std::optional<Progress> progress_;
  std::mutex supportFilesLock_;  // the workers of a parallel run share them
  std::map<std::string, std::string> supportFiles_;
  // Looked for in vain, with the problem's text: working that text out
  // searches the places again (for the partner of a pair).
  std::map<std::string, std::string> missingSupportFiles_;
  int problems_ = 0;
  const std::vector<std::string>* inputs_ = nullptr;
  std::vector<FileIdentity> inputIds_;  // sorted, through links and not
  std::vector<bool> ordinaryInputs_;     // by index: LookAtInput found an ordinary file
};

}  // namespace vexo
