// vexo compute: the LCC output file of each input data file; vexo summary:
// the LCC summary of one.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"
#include "base/assert.h"
#include "base/parallel.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "platform/clock.h"
#include "base/printable.h"
#include "platform/bare_file_name.h"
#include "project/energy_prices.h"
#include "project/lcc_output_file.h"
#include "project/project.h"
#include "project/results.h"
#include "reports/detailed_report.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

const OptionSpec kOutput{"--output", 'o', true};
const OptionSpec kCsvFolder{"--csv", 0, true};
// Inputs each worker may be ahead of the one shown next: enough that a
// worker the system holds back (a busy machine) seldom stops the others,
// at a few dozen bytes each.
constexpr unsigned kWindowPerWorker = 256;
// How often a run of several workers has the disk write what it saved.
constexpr std::chrono::milliseconds kFlushEvery{50};

// Where --csv DIR writes the categories of `input`: its base name in
// capitals + ".CSV".
std::string CsvPathFor(const std::string& input, const std::string& csvDir) {
  // With the folder "out", the input projects/alt1.dat gives out/ALT1.CSV. The input's own folder
  // is dropped, so inputs of the same base name share one path.
  return JoinPath(csvDir, AsciiUpper(BaseNameOf(input)) + ".CSV");
}

// The indexes of the energy price editions a worker's inputs named, by
// name, none for an edition that is not here to look at (or cannot be
// read): a batch on one edition reads and parses it once a worker instead
// of once an input, and does not fail to find it again and again. All are
// forgotten when more than kRemembered are needed, as the rate files are.
class EditionIndexes {
 public:
  const EnergyPriceIndex* Find(BatchRunner& run, const std::string& edition) {
    auto it = indexes_.find(edition);
    if (it == indexes_.end()) {
      if (indexes_.size() >= kRemembered) indexes_.clear();
      std::optional<EnergyPriceIndex> index;
      try {
        const std::string indexName = edition + ".SEQ";
        index = ReadEnergyPriceIndex(indexName, run.SupportFile(indexName));
      } catch (const RunError&) {
        // Not here, or no index: nothing to warn of.
      }
      it = indexes_.emplace(edition, std::move(index)).first;
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  static constexpr size_t kRemembered = 32;
  std::map<std::string, std::optional<EnergyPriceIndex>> indexes_;
};

// A project on DOE rates whose base date the edition its rates came from
// does not fit: a warning on standard error, the exit status unchanged. An
// edition that is not here to look at says nothing.
void WarnOfEditionFit(BatchRunner& run, const std::string& input, const Project& p,
                      EditionIndexes& editions) {
  bool doe = false;
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    doe = doe || Cint(p.EnergyData(u, Ed::EscalationType)) > 1;
  if (!doe || !BareFileNameProblem(p.EnergyPriceFile, kMaxBareBaseName).empty()) return;
  const EnergyPriceIndex* index = editions.Find(run, p.EnergyPriceFile);
  if (!index) return;
  const std::string notice = EditionFitNotice(*index, p.EnergyPriceFile, p.BaseDate);
  if (!notice.empty()) run.Warning(input + ": " + notice);
}

// What a worker of the command keeps from input to input.
struct ComputeWorker {
  explicit ComputeWorker(BatchRunner& run) : batch(run) {}
  BatchWorker batch;
  EditionIndexes editions;
};

// While it lives (made before the workers start), a thread of its own has
// the disk write what the run saves as it goes, every kFlushEvery, and
// first, at once, what other programs left unwritten in `firstFolder`'s
// file system (the sync at the end would wait for it too; the saves made
// meanwhile begin their own writing, BatchFileSystem::StartWritingAt).
class WritingBehind {
 public:
  WritingBehind(BatchFileSystem& files, std::string firstFolder)
      : files_(files), thread_([this, first = std::move(firstFolder)] {
          files_.StartWritingAt(first);
          std::unique_lock<std::mutex> waiting(lock_);
          while (!wake_.wait_for(waiting, kFlushEvery, [this] { return finished_; })) {
            waiting.unlock();
            files_.StartWriting();
            waiting.lock();
          }
        }) {}
  ~WritingBehind() {
    {
      const std::lock_guard<std::mutex> ending(lock_);
      finished_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  WritingBehind(const WritingBehind&) = delete;
  WritingBehind& operator=(const WritingBehind&) = delete;

 private:
  BatchFileSystem& files_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool finished_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

// What a worker keeps from one input until the run shows it in input order.
struct ComputedInput {
  std::vector<BatchRunner::HeldLine> lines;
};

// The refusals of a run, decided before any work: an output is taken by the
// first input that names it, in input order, as the saves one after the
// other would take it. Only the refused inputs are kept, with the problem
// lines their saves would have reported; they are shown when the input has
// been computed, so an input that cannot be loaded still reports that.
struct OutputPlan {
  struct Refusal {
    bool lcc = false;  // the LCC output itself (so no CSV either), else the CSV
    std::vector<BatchRunner::HeldLine> problems;
  };
  std::unordered_map<size_t, Refusal> refused;

  const Refusal* Of(size_t input) const {
    auto it = refused.find(input);
    return it == refused.end() ? nullptr : &it->second;
  }
};

OutputPlan PlanOutputs(BatchRunner& run, const Invocation& call, const std::string& outputDir,
                       const std::string& csvDir) {
  OutputPlan plan;
  for (size_t i = 0; i < call.files.size(); ++i) {
    const std::string& input = call.files[i];
    OutputPlan::Refusal refusal;
    const BatchRunner::HoldProblems hold(refusal.problems);
    bool taken = false;
    run.Guarded(input, [&] {
      std::optional<std::string> no = run.ClaimOutput(LccOutputPathFor(input, outputDir), i);
      if (no) run.Problem(*no);
      taken = !no;
    });
    refusal.lcc = !taken;
    if (!refusal.lcc && !csvDir.empty())
      run.Guarded(input, [&] {
        if (std::optional<std::string> no = run.ClaimOutput(CsvPathFor(input, csvDir), i))
          run.Problem(*no);
      });
    if (!refusal.problems.empty()) plan.refused.emplace(i, std::move(refusal));
  }
  return plan;
}

// Input `i` from loading to its saves; its problem lines are held for the
// run to show.
void ComputeOne(BatchRunner& run, const Invocation& call, size_t i, const OutputPlan& plan,
                ComputeWorker& worker, BriefMutex& clockLock, const std::string& outputDir,
                const std::string& csvDir) {
  CommandLineIo& io = run.io();
  const std::string& input = call.files[i];
  run.Guarded(input, [&] {
    if (!run.LoadAndCompute(input, worker.batch, i)) return;
    const Project& p = worker.batch.record;
    const LccResults& r = worker.batch.results;
    WarnOfEditionFit(run, input, p, worker.editions);
    // Never over an input, nor over the results of another input of the
    // same base name.
    const OutputPlan::Refusal* refusal = plan.Of(i);
    if (refusal && refusal->lcc) {
      run.ShowHeld(refusal->problems);
      return;
    }
    std::string stamp;
    {
      const std::lock_guard<BriefMutex> held(clockLock);
      stamp = StampText(io.clock.Now());
    }
    const std::string text = WriteLccOutputText(p, r, BaseNameOf(input), stamp);
    if (!run.WriteClaimed(LccOutputPathFor(input, outputDir), text, i) || csvDir.empty()) return;
    if (refusal) {
      run.ShowHeld(refusal->problems);
      return;
    }
    // The categories as `vexo report detailed --csv` gives them from the
    // file just written: its 7 significant digits, not the engine's.
    Project stored;
    LccResults storedResults;
    if (VEXO_NEVER(
            !LoadLccOutputText(BaseNameOf(input), "", text, std::nullopt, stored, storedResults)
                 .Loaded()))
      return;
    run.WriteClaimed(CsvPathFor(input, csvDir), DetailedCsv(stored, storedResults), i);
  });
}

int Compute(BatchRunner& run, const Invocation& call) {
  CommandLineIo& io = run.io();
  const std::string outputDir = call.Value("--output");
  const std::string csvDir = call.Value("--csv");
  for (const std::string* folder : {&outputDir, &csvDir}) {
    const std::string& dir = *folder;
    if (!dir.empty() && !io.files.IsDirectory(dir)) {
      const char* what = &dir == &outputDir ? "-o names the folder for the LCC output files"
                                            : "--csv names the folder for the CSV files";
      run.Problem(dir + (io.files.Exists(dir) ? std::string(": is a file, not a folder (") + what + ")"
                                              : ": the output folder does not exist"));
      return kExitInputProblem;
    }
  }
  const size_t n = call.files.size();
  const unsigned workers = WorkerCount(n, JobsOf(call));
  // The disk writes the saves while the rest are computed, so the sync at
  // the end waits for little more than the last of them; from before the
  // planning, where the first output goes.
  std::optional<WritingBehind> writing;
  if (workers > 1)
    writing.emplace(io.files, outputDir.empty() ? FolderPart(call.files[0]) : outputDir);
  const OutputPlan plan = PlanOutputs(run, call, outputDir, csvDir);

  // The inputs on the workers, each with rate files and records of its own; what they
  // report is shown in input order, a window of inputs at a time, so the
  // memory held stays the same however many files there are.
  const size_t window = size_t{kWindowPerWorker} * workers;
  std::vector<ComputeWorker> workerState;
  workerState.reserve(workers);
  for (unsigned w = 0; w < workers; ++w) workerState.emplace_back(run);
  std::vector<ComputedInput> held(window);
  BriefMutex clockLock;
  run.StartProgress(n);
  ParallelForInOrder(
      n, workers, window,
      [&](size_t i, unsigned worker) {
        ComputedInput& mine = held[i % window];
        mine.lines.clear();
        const BatchRunner::HoldProblems hold(mine.lines);
        ComputeOne(run, call, i, plan, workerState[worker], clockLock, outputDir, csvDir);
      },
      [&](size_t i) {
        run.ShowProgress(i + 1, call.files[i]);
        run.ShowHeld(held[i % window].lines);
      });
  writing.reset();
  run.EndProgress();
  run.Sync();
  return run.ExitStatus();
}

int Summary(BatchRunner& run, const Invocation& call) {
  // There is always one file here, since the command keeps the default bounds of one and one.
  const std::string& input = call.files[0];
  run.Guarded(input, [&] {
    Project p;
    LccResults r;
    if (!run.LoadAndCompute(input, p, r)) return;
    MemoryReportChannel channel;
    WriteLccSummary(channel, p, r);
    // The whole summary is gathered in memory and delivered only when finished, so a failure while
    // it is written leaves no half summary behind.
    channel.Close();
    run.Deliver(call.Value("--output"), channel.Text(), "summary", 0);
  });
  return run.ExitStatus();
}

}  // namespace

// For projects/alt1.dat the result is projects/ALT1.LCC without an output folder and
// results/ALT1.LCC with the folder "results". In a shared folder, a/x.dat and b/x.dat both give
// X.LCC, which is why Compute passes the input's index when it saves.
std::string LccOutputPathFor(const std::string& input, const std::string& outputDir) {
  const std::string name = AsciiUpper(BaseNameOf(input)) + std::string(kLccOutputExtension);
  return JoinPath(outputDir.empty() ? FolderPart(input) : outputDir, name);
}

std::vector<CommandSpec> ComputeCommands() {
  CommandSpec compute;
  compute.name = "compute";
  compute.fileKind = "input data file";
  compute.minFiles = 1;
  compute.maxFiles = 0;
  compute.options = {kOutput, kCsvFolder, kJobsOption};
  compute.synopsis = {"vexo compute FILE.dat... [-o DIR] [-j N]",
                      "vexo compute FILE.dat... [-o DIR] --csv DIR [-j N]"};
  compute.description = R"(       compute
              Computes each input data file and writes its LCC output
              file, named after the input's base name in capitals with
              the extension .LCC (alt1.dat gives ALT1.LCC), beside the
              input or in DIR. An existing file of that name is replaced.
              The file is the one the interactive "Save Input Data &
              Compute LCC" writes, apart from the computation stamp on
              its sixth line, so the interactive reports and comparisons
              read it. With --csv DIR, also the present and annual value
              of every cost category, as "report detailed --csv" gives
              them from that file, in DIR as NAME.CSV. A file that
              cannot be used is reported and the others still run. The
              files are computed on every core the process may use;
              what is written and reported, in the order of the inputs,
              is the same for any number of workers.
)";
  compute.optionsText = R"(       -o DIR, --output DIR, --output=DIR
              compute: the folder to write the LCC output files in; it
              must exist.

       --csv DIR, --csv=DIR
              compute: also write the cost categories of each
              alternative as CSV in DIR, which must exist.

       -j N, --jobs N, --jobs=N
              compute: the number of workers, 1 to 1024; -j 1 computes
              one file after the other. By default as many as the cores
              the process may use.
)";
  compute.examples = R"(       Compute every alternative of a folder, results beside them:
              vexo compute projects/*.dat

       Compute two alternatives into the folder results:
              vexo compute -o results ALT1.dat ALT2.dat
)";
  compute.run = Compute;

  CommandSpec summary;
  summary.name = "summary";
  summary.fileKind = "input data file";
  summary.options = {kOutput};
  summary.synopsis = {"vexo summary FILE.dat [-o FILE.SUM]"};
  summary.description = R"(       summary
              Computes one input data file and writes its LCC summary,
              the present and annual values by cost category, to
              standard output, or to FILE.SUM as the interactive "Disk
              File" choice writes it (CR LF line ends).
)";
  summary.optionsText = R"(       -o FILE, --output FILE, --output=FILE
              summary: the file to write the summary to, instead of
              standard output.
)";
  summary.examples = R"(       Show the LCC summary of one alternative:
              vexo summary projects/HOUSE.dat

       Save it as a report file:
              vexo summary projects/HOUSE.dat -o HOUSE.SUM
)";
  summary.run = Summary;
  return {compute, summary};
}

}  // namespace vexo
