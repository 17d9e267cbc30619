// vexo lowest: the lowest-LCC list of 2 to 100 LCC output files; vexo
// compare: the comparative measures of two. The files are loaded and checked
// as the interactive comparisons load and check the tagged files, and the
// reports are the same writers' text as the "Disk File" choice saves.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "compare/comparative_measures.h"
#include "compare/comparison_set.h"
#include "compare/consistency.h"
#include "compare/lowest_lcc.h"
#include "compare/measures_report.h"
#include "compare/savings_chart.h"
#include "project/lcc_output_file.h"
#include "project/titles_file.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

// An option that takes a value lands in the call's values and is read with Value(). As repeatable
// stays false, giving it twice is a usage error.
const OptionSpec kOutput{"--output", 'o', true};
// A plain flag with no short name, read with Flag(); its two reports share the --output path.
const OptionSpec kCsv{"--csv", 0, false};
const OptionSpec kSvg{"--svg", 0, true};

// The lines of one message on one line: each trimmed, joined by a blank;
// the screen's "WARNING: " is left to the line's own prefix.
std::string OneLine(const std::vector<std::string>& lines) {
  // The lines "WARNING:", "", "  price differs " come out as "price differs": each is trimmed, the
  // empty one is skipped, and the prefix is cut from the joined text.
  std::string out;
  for (const std::string& l : lines) {
    const size_t b = l.find_first_not_of(' ');
    // A line with no character but blanks has nothing to trim; taking it further would pass npos
    // to substr and leave a double blank in the result.
    if (b == std::string::npos) continue;
    if (!out.empty()) out += ' ';
    // The length runs from the first to the last non-blank: for " ab " these are 1 and 2, so 2
    // characters are taken from position 1.
    out += l.substr(b, l.find_last_not_of(' ') - b + 1);
  }
  constexpr std::string_view kWarning = "WARNING: ";
  // Checked after the joining, so a prefix split over two lines is found too. Position 0 is valid
  // even for an empty text, and a shorter text just compares unequal.
  if (out.compare(0, kWarning.size(), kWarning) == 0) out.erase(0, kWarning.size());
  return out;
}

bool HasLccExtension(const std::string& path) {
  const std::string ext(kLccOutputExtension);
  // The size test comes first because the subtraction would wrap round for a shorter path. It is a
  // strict comparison, so a path that is nothing but ".LCC" is refused; "a.lcc" passes, as case
  // does not count.
  return path.size() > ext.size() &&
         EqualIgnoringAsciiCase(std::string_view(path).substr(path.size() - ext.size()), ext);
}

// The files of the command line as the set of a comparison: each loaded (a
// problem line for each that cannot be), then each after the first checked
// against the first, a problem line per mismatch and a warning per price
// that differs. False when anything stops the comparison.
bool LoadAndCheck(BatchRunner& run, const Invocation& call, const TitleLists& titles,
                  std::vector<ComparisonEntry>& set) {
  // One bad file does not end the loop, so a single run names each file that cannot be used.
  bool loaded = true;
  for (const std::string& path : call.files) {
    // The step returns nothing, so a refusal inside it is recorded in loaded by hand; the result
    // of Guarded itself is added after the call.
    const bool done = run.Guarded(path, [&] {
      if (!HasLccExtension(path)) {
        run.Problem(path + ": not an LCC output file name (it must end in .LCC)");
        loaded = false;
        return;
      }
      // As the data directory and the tagged name of the interactive program.
      ComparisonLoad load =
          LoadComparisonEntry(run.io().files, JoinPath(FolderPart(path), ""), BaseNameOf(path));
      // A refused load has no entry but the message of the interactive screen, in several lines,
      // which is flattened here to keep to one problem line per file.
      if (!load.Entry) {
        std::vector<std::string> lines;
        for (const CentredMessageLine& l : load.Load.Message) lines.push_back(l.Text);
        run.Problem(path + ": " + OneLine(lines));
        loaded = false;
        return;
      }
      // Entries are added in the order of the command line, so set[s] belongs to call.files[s] as
      // long as no file was left out.
      set.push_back(std::move(*load.Entry));
    });
    // Combined with the earlier value, so a later good file cannot clear the failure of an earlier
    // one.
    loaded = loaded && done;
  }
  // Must come before the consistency check: with a file left out, the set and the paths would no
  // longer run in step, and problems would be put down to the wrong file.
  if (!loaded) return false;
  return ReportConsistency(run, call.files, set, titles);
}

}  // namespace

// Needs paths and set in the same order, with a path for each entry. Only the first entry is the
// yardstick: of three files, the second and the third are each checked against the first, not
// against one another. A set of one or none is consistent.
bool ReportConsistency(BatchRunner& run, const std::vector<std::string>& paths,
                       const std::vector<ComparisonEntry>& set, const TitleLists& titles) {
  bool consistent = true;
  for (size_t s = 1; s < set.size(); ++s) {
    const std::string& path = paths[s];
    const ConsistencyCheck check = CheckConsistency(set[0], set[s], titles);
    for (const std::string& line : check.Mismatches) run.Problem(path + ": " + line);
    for (const EnergyPairCheck& pair : check.EnergyPairs) {
      // A price difference is printed straight to the error stream with its own "warning" prefix
      // instead of through Problem, as it must not stop the comparison.
      if (!pair.PriceWarning.empty())
        std::fprintf(run.io().err, "vexo: warning: %s: %s\n", path.c_str(),
                     OneLine(pair.PriceWarning).c_str());
      // Differing units are a problem line like the mismatches above, but their text comes in
      // several lines and so goes through OneLine first.
      if (!pair.UnitsMismatch.empty()) run.Problem(path + ": " + OneLine(pair.UnitsMismatch));
    }
    // Only gathers the answer: the loop goes on after a mismatch, so the remaining files are still
    // checked and reported.
    consistent = consistent && check.Consistent();
  }
  // The warnings were written with fprintf and may still sit in the stream's buffer; they are
  // pushed out before the caller goes on to its report.
  std::fflush(run.io().err);
  return consistent;
}

namespace {

// Runs `step` with a support file's failure (missing, malformed) as a
// problem line of its own.
template <class Step>
void WithSupportFiles(BatchRunner& run, Step&& step) {
  // Only a RunError is turned into a problem line; other exceptions pass through. A return inside
  // the step leaves just the step, so the command still reaches its exit status.
  try {
    step();
  } catch (const RunError& e) {
    run.Problem(e.Message());
  }
}

// Both commands call this before they load an LCC file, since the consistency check needs the
// titles. A failure here therefore ends the command before the comparison files are read.
TitleLists Titles(BatchRunner& run) {
  return ReadTitlesFile(kTitlesFileName, run.SupportFile(kTitlesFileName));
}

// The caller chooses the sections by the capacities it passes: one for the lowest list, which uses
// labels[0], and the whole array for the comparison, which uses labels[1].
std::vector<LabelTable> Labels(BatchRunner& run, std::span<const int> sections) {
  const std::string name(kComparisonLabels.fileName);
  return ReadLabelFile(name, run.SupportFile(name), sections);
}

int Lowest(BatchRunner& run, const Invocation& call) {
  WithSupportFiles(run, [&] {
    const TitleLists titles = Titles(run);
    std::vector<ComparisonEntry> set;
    // The problem lines are already written at this point, so the step just ends and no report is
    // delivered.
    if (!LoadAndCheck(run, call, titles, set)) return;
    const LowestLccRanking ranking = RankLowestLcc(set);
    // The CSV needs no labels, so this branch leaves before the label file is looked for; with
    // --csv a missing label file does no harm.
    if (call.Flag("--csv")) {
      run.Deliver(call.Value("--output"), LowestLccCsv(set, ranking), "lowest LCC list");
      return;
    }
    const std::vector<LabelTable> labels =
        Labels(run, std::span(kComparisonLabelCapacities).first(1));
    MemoryReportChannel channel;
    WriteLowestLccReport(channel, labels[0], set, ranking);
    // The text is taken only after the channel is closed; each report command keeps this order.
    channel.Close();
    run.Deliver(call.Value("--output"), channel.Text(), "lowest LCC list");
  });
  // Read outside the step, so that early returns and caught failures reach it as well.
  return run.ExitStatus();
}

int Compare(BatchRunner& run, const Invocation& call) {
  WithSupportFiles(run, [&] {
    const TitleLists titles = Titles(run);
    std::vector<ComparisonEntry> set;
    if (!LoadAndCheck(run, call, titles, set)) return;
    const ComparativeMeasures measures = ComputeComparativeMeasures(set[0], set[1]);
    // Every file is read before any is written, so no output replaces one
    // the run has still to read.
    const std::vector<LabelTable> labels =
        call.Flag("--csv") ? std::vector<LabelTable>{} : Labels(run, kComparisonLabelCapacities);
    if (const std::string svg = call.Value("--svg"); !svg.empty()) {
      const std::string chart = SavingsChartSvg(set[0], set[1], measures);
      if (chart.empty())
        run.Problem(svg +
                    ": not written: the two files have the same investment costs, so "
                    "there are no savings to chart");
      else
        run.Deliver(svg, chart, "chart");
    }
    if (call.Flag("--csv")) {
      run.Deliver(call.Value("--output"), ComparativeMeasuresCsv(set[0], set[1], measures),
                  "comparative measures");
      return;
    }
    MemoryReportChannel channel;
    WriteComparativeMeasuresReport(channel, labels[1], titles, set[0], set[1], measures);
    channel.Close();
    run.Deliver(call.Value("--output"), channel.Text(), "comparative measures");
  });
  return run.ExitStatus();
}

}  // namespace

std::vector<CommandSpec> CompareCommands() {
  CommandSpec lowest;
  lowest.name = "lowest";
  lowest.fileKind = "LCC output file";
  lowest.minFiles = kMinLowestLccFiles;
  lowest.maxFiles = kMaxLowestLccFiles;
  lowest.options = {kOutput, kCsv};
  lowest.synopsis = {"vexo lowest FILE.LCC... [-o FILE.LOW] [--csv]"};
  lowest.description = R"(       lowest
              Lists 2 to 100 LCC output files in the order of their
              initial investment and marks the one with the lowest
              life-cycle cost: the interactive "Find Lowest LCC" list,
              as its "Disk File" choice writes it.
)";
  lowest.optionsText = R"(       -o FILE, --output FILE, --output=FILE
              lowest, compare: the file to write the report (or the
              CSV) to, instead of standard output.

       --csv  lowest, compare: CSV (RFC 4180, plain decimal numbers)
              instead of the report. lowest: a heading row, then one
              row per alternative in the list's order: name, file,
              investment subtotal, total LCC, and 1 for the lowest
              (else 0). compare: a heading row (item, base case,
              alternative, difference), the file and alternative
              names, one row per cost category with both present
              values and base case minus alternative, then one row
              per measure with its value in the last column: net
              savings, operational savings, added investment, SIR,
              AIRR (a decimal fraction) and each payback year; empty
              where it is not computed.

       --svg FILE.svg
              compare: also writes the chart of the cumulative savings
              to FILE.svg, a plain SVG picture (no scripts) that a
              browser or a word processor opens: the simple and the
              discounted savings by service year as two lines, the
              zero line and a marker at each payback year. Not written
              when the two files have the same investment costs.
)";
  lowest.examples = R"(       Rank every computed alternative of a folder:
              vexo lowest projects/*.LCC -o PROJECTS.LOW

       Compare the existing lighting of the Federal office with the
       retrofit, from run/ after computing both:
              ./vexo compute examples/FEDBASE.dat examples/FEDLIGHT.dat
              ./vexo compare examples/FEDBASE.LCC examples/FEDLIGHT.LCC
       and the chart of its savings for a browser:
              ./vexo compare examples/FEDBASE.LCC examples/FEDLIGHT.LCC \
                  --svg FEDLIGHT.svg -o FEDLIGHT.CMP
)";
  lowest.run = Lowest;

  CommandSpec compare;
  compare.name = "compare";
  compare.fileKind = "LCC output file";
  compare.minFiles = 2;
  compare.maxFiles = 2;
  compare.options = {kOutput, kCsv, kSvg};
  compare.synopsis = {"vexo compare FIRST.LCC SECOND.LCC [-o FILE.CMP] [--csv]",
                      "             [--svg FILE.svg]"};
  compare.description = R"(       compare
              The comparative measures of two LCC output files, given
              in the order the interactive tag list would give them:
              the one with the lower investment is the base case, the
              other the alternative; the report shows both present-
              value cost tables, the net savings, the SIR, the AIRR,
              simple and discounted payback with a text chart of the
              cumulative savings by year, and the annual energy use,
              as the "Comparative Measures" "Disk File" choice writes
              it.

       lowest and compare load each LCC output file with the same
       checks as the interactive program: it must not be older than
       its input data file (the .DAT of the same folder named inside
       it), and the files must agree in analysis type, periods, base
       date, dollar basis, discount rate, tax rates and the units of
       each energy type. Each mismatch is one line on standard error
       naming both files and both values, and nothing is written; a
       price of an energy type that differs is a warning only. The
       label file COMPARE4.FLD and the titles file titles.fil are
       looked for in the current folder, the user's data folder, the
       program's folder and the installed support folder.
)";
  compare.run = Compare;
  return {lowest, compare};
}

}  // namespace vexo
