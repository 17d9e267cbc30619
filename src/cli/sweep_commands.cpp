// vexo sweep: a sensitivity sweep of one input data file, or of a pair to
// compare, over one or two varied quantities (sweep/), as a table or CSV,
// with the break-even values of a pair and an SVG chart on request. Nothing
// is written but the outputs asked for: no LCC output file is made.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "reports/report_channel.h"
#include "sweep/sweep.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_range.h"
#include "sweep/sweep_report.h"

namespace vexo {

namespace {

// ParseRanges looks this option up by its long name and reads its values as a list, one text for
// each time it was given.
const OptionSpec kVary{"--vary", 0, true, true};
const OptionSpec kOutput{"--output", 'o', true};
const OptionSpec kCsv{"--csv", 0, false};
const OptionSpec kSvg{"--svg", 0, true};

// The ranges of the --vary options, or what is wrong with them.
std::string ParseRanges(const Invocation& call, std::vector<SweepRange>& ranges,
                        std::vector<std::string>* warnings = nullptr) {
  auto it = call.values.find(std::string(kVary.longName));
  if (it == call.values.end() || it->second.empty())
    return "--vary NAME=FROM:TO:STEP is needed (NAME one of " + SweepVariableNames() + ")";
  if (it->second.size() > 2)
    return "at most two quantities can be varied, --vary given " +
           std::to_string(it->second.size()) + " times";
  long points = 1;
  for (const std::string& text : it->second) {
    SweepRangeParse parsed = ParseSweepRange(text);
    if (!parsed.range) return "--vary " + parsed.error;
    for (const SweepRange& r : ranges)
      if (r.variable == parsed.range->variable)
        return "--vary " + std::string(NameOf(r.variable)) +
               " given twice; two --vary options vary two different quantities";
    points *= parsed.range->Count();
    ranges.push_back(*parsed.range);
    if (warnings && !parsed.warning.empty()) warnings->push_back(parsed.warning);
  }
  if (points > kMaxSweepPoints)
    return std::to_string(points) + " combinations; a sweep takes at most " +
           std::to_string(kMaxSweepPoints);
  return {};
}

// Parses into a scratch vector and hands back only the message. The ranges are thrown away, which
// is why Sweep parses the same options again.
std::string CheckUsage(const Invocation& call) {
  std::vector<SweepRange> ranges;
  return ParseRanges(call, ranges);
}

}  // namespace

std::vector<VariedInput> LoadVariedInputs(
    BatchRunner& run, const std::vector<std::string>& paths,
    std::vector<std::unique_ptr<BesideInputRateFiles>>& rates) {
  std::vector<VariedInput> inputs;
  for (const std::string& path : paths) {
    run.Guarded(path, [&] {
      VariedInput in;
      if (!run.LoadInput(path, in.Record)) return;
      rates.push_back(std::make_unique<BesideInputRateFiles>(run.io().files, run.supportFiles()));
      rates.back()->SetInput(path);
      in.FileName = BaseNameOf(path);
      in.Rates = rates.back().get();
      inputs.push_back(std::move(in));
    });
  }
  return inputs;
}

TitleLists PairTitles(BatchRunner& run, std::size_t inputs) {
  if (inputs != 2) return {};
  const std::string titlesName(kTitlesFileName);
  return ReadTitlesFile(titlesName, run.SupportFile(titlesName));
}

namespace {

int Sweep(BatchRunner& run, const Invocation& call) {
  std::vector<SweepRange> ranges;
  std::vector<std::string> warnings;
  if (!ParseRanges(call, ranges, &warnings).empty())
    return kExitUsage;  // CheckUsage let it through
  for (const std::string& w : warnings)
    std::fprintf(run.io().err, "vexo: warning: --vary %s\n", w.c_str());
  std::fflush(run.io().err);

  std::vector<std::unique_ptr<BesideInputRateFiles>> rates;
  const std::vector<SweepInput> inputs = LoadVariedInputs(run, call.files, rates);
  if (inputs.size() != call.files.size()) return run.ExitStatus();

  run.Guarded(call.files.back(), [&] {
    const TitleLists titles = PairTitles(run, inputs.size());
    const SweepResult result =
        RunSweep(inputs, ranges, [&](const std::vector<ComparisonEntry>& entries) {
          return ReportConsistency(run, call.files, entries, titles);
        }, JobsOf(call));
    if (result.Refused) return;
    const SweepPoint* computed = nullptr;
    for (const SweepPoint& p : result.Points)
      if (p.Computed()) {
        computed = &p;
        break;
      }
    if (!computed) {
      const std::string& why = result.Points.empty() ? std::string() : result.Points[0].Skipped;
      run.Problem(call.files[0] + ": no value of the sweep could be computed: " + why);
      return;
    }
    std::string text;
    if (call.Flag(std::string(kCsv.longName))) {
      text = SweepCsv(result);
    } else {
      MemoryReportChannel channel;
      WriteSweepReport(channel, result);
      channel.Close();
      text = channel.Text();
    }
    if (const std::string svg = call.Value(std::string(kSvg.longName)); !svg.empty())
      run.Deliver(svg, SweepChartSvg(result), "chart");
    run.Deliver(call.Value(std::string(kOutput.longName)), text, "sweep");
  });
  return run.ExitStatus();
}

}  // namespace

std::vector<CommandSpec> SweepCommands() {
  CommandSpec sweep;
  sweep.name = "sweep";
  sweep.fileKind = "input data file";
  sweep.minFiles = 1;
  sweep.maxFiles = 2;
  sweep.options = {kVary, kOutput, kCsv, kSvg, kJobsOption};
  sweep.synopsis = {"vexo sweep FILE.dat [SECOND.dat] --vary NAME=FROM:TO:STEP [--vary ...]",
                    "           [-o FILE] [--csv] [--svg FILE.svg] [-j N]"};
  sweep.description = R"(       sweep
              Computes one input data file, or two to compare, once for
              each value of a varied quantity, or for each combination
              of the values of two, with the same engine as compute but
              on copies of the records: no file is changed and no LCC
              output file is written. --vary NAME=FROM:TO:STEP gives
              the values FROM, FROM + STEP, ... up to TO; NAME is
                discount    the discount rate, a fraction as the file
                            holds it (0.03 is 3 %), or in per cent
                            with a % sign (3%);
                escalation  a shift added to every energy escalation
                            rate, a fraction or per cent with %, the
                            years after an escalation schedule
                            included;
                price       a factor on every energy price: unit
                            prices, demand charges and the charges of
                            the block and demand rate files;
                study       the study period in whole years, from the
                            base date;
                cost        a factor on every initial cost.
              A value that makes the project impossible (a study period
              shorter than the planning/construction period + 1 year, a
              negative factor, a rate of -100 % or less) or that the
              computation refuses is a row saying why; the others are
              still computed.

              With one file the table shows, per value, the total LCC
              and the cost categories (present values), as many as fit
              in 79 columns (all of them with --csv). With two it shows
              both total LCCs and, as compare gives them at that value,
              the net savings, the SIR, the AIRR and the discounted
              payback year (from which the discounted savings stay
              positive); the two files must agree as compare requires,
              at the first value swept. Below the table, the break-even
              value of each varied quantity, where the net savings are
              0: bisected with the engine between the two neighbouring
              values whose net savings have opposite signs, to 0.0001
              (0.01 % of a rate, 0.0001 of a factor; whole years for
              the study period), or "none in the range". The break-even
              discount rate is the alternative's internal rate of return
              (IRR). With two quantities, the break-even value of each
              is given at every value of the other.
)";
  sweep.optionsText = R"(       --vary NAME=FROM:TO:STEP
              sweep: a quantity to vary and its values (above); given
              once or twice, for two different quantities. FROM must
              not be above TO; STEP is more than 0; at most 1000 values
              a quantity and 10000 combinations. A rate without % above
              1 (100 %) is swept with a warning on standard error, as it
              is most likely a per cent without its sign.

       -o FILE, --output FILE, --output=FILE
              sweep: the file to write the table (or the CSV) to.

       --csv  sweep: CSV instead of the table: the value (the first two
              columns with two quantities), then for one file the total
              LCC and every category, for two both total LCCs, the base
              case's file, the net savings, the SIR, the AIRR (a
              fraction) and the simple and discounted payback years;
              last a note, why a row was skipped.

       --svg FILE.svg
              sweep: also writes a line chart of the swept measure to
              FILE.svg (plain SVG): the total LCC of one file, or for
              two the net savings of the second file against the first,
              across the first quantity's values, one line per value of
              the second, with the break-even values marked.

       -j N, --jobs N, --jobs=N
              sweep: the number of workers computing the values, 1 to
              1024; by default as many as the cores the process may use.
              The table, the CSV and the chart are the same for any
              number.
)";
  sweep.examples = R"(       The Federal retrofit at discount rates from 1 % to 20 % against
       keeping the old equipment, with its break-even rate (its IRR):
              ./vexo sweep examples/FEDBASE.dat examples/FEDLIGHT.dat \
                  --vary discount=0.01:0.20:0.01

       The same over energy prices from 60 % to 140 % at three rates,
       as a chart:
              ./vexo sweep examples/FEDBASE.dat examples/FEDLIGHT.dat \
                  --vary price=0.6:1.4:0.1 --vary discount=0.03:0.07:0.02 \
                  --svg FEDPRICE.svg
)";
  sweep.run = Sweep;
  sweep.checkUsage = CheckUsage;
  return {sweep};
}

}  // namespace vexo
