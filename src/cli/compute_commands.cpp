// vexo compute: the LCC output file of each input data file; vexo summary:
// the LCC summary of one.
#include "base/ascii.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "platform/clock.h"
#include "project/lcc_output_file.h"
#include "project/project.h"
#include "project/results.h"
#include "reports/lcc_summary.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

const OptionSpec kOutput{"--output", 'o', true};

int Compute(BatchRunner& run, const Invocation& call) {
  CommandLineIo& io = run.io();
  const std::string outputDir = call.Value("--output");
  if (!outputDir.empty() && !io.files.IsDirectory(outputDir)) {
    run.Problem(outputDir + (io.files.Exists(outputDir)
                                 ? ": is a file, not a folder (-o names the folder for the LCC "
                                   "output files)"
                                 : ": the output folder does not exist"));
    return kExitInputProblem;
  }
  run.StartProgress(call.files.size());
  for (size_t i = 0; i < call.files.size(); ++i) {
    const std::string& input = call.files[i];
    run.ShowProgress(i + 1, input);
    run.Guarded(input, [&] {
      Project p;
      LccResults r;
      if (!run.LoadAndCompute(input, p, r)) return;
      // Never over an input, nor over the results of another input of the
      // same base name.
      const std::string stamp = StampText(io.clock.Now());
      run.SaveOutput(LccOutputPathFor(input, outputDir),
                     WriteLccOutputText(p, r, BaseNameOf(input), stamp), i);
    });
  }
  run.EndProgress();
  run.Sync();
  return run.ExitStatus();
}

int Summary(BatchRunner& run, const Invocation& call) {
  const std::string& input = call.files[0];
  run.Guarded(input, [&] {
    Project p;
    LccResults r;
    if (!run.LoadAndCompute(input, p, r)) return;
    MemoryReportChannel channel;
    WriteLccSummary(channel, p, r);
    channel.Close();
    run.Deliver(call.Value("--output"), channel.Text(), "summary", 0);
  });
  return run.ExitStatus();
}

}  // namespace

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
  compute.options = {kOutput};
  compute.synopsis = {"vexo compute FILE.dat... [-o DIR]"};
  compute.description = R"(       compute
              Computes each input data file and writes its LCC output
              file, named after the input's base name in capitals with
              the extension .LCC (alt1.dat gives ALT1.LCC), beside the
              input or in DIR. An existing file of that name is replaced.
              The file is the one the interactive "Save Input Data &
              Compute LCC" writes, apart from the computation stamp on
              its sixth line, so the interactive reports and comparisons
              read it. A file that cannot be used is reported and the
              others still run.
)";
  compute.optionsText = R"(       -o DIR, --output DIR, --output=DIR
              compute: the folder to write the LCC output files in; it
              must exist.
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
