// vexo uncertainty: a simulation of one input data file, or of a pair to
// compare, with distributions on its uncertain inputs (uncertainty/), as a
// report, with one CSV row per draw, the distribution's chart and the
// tornado chart on request. Nothing is written but the outputs asked for:
// no LCC output file is made.
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "reports/report_channel.h"
#include "uncertainty/distribution.h"
#include "uncertainty/simulation.h"
#include "uncertainty/uncertainty_chart.h"
#include "uncertainty/uncertainty_report.h"

namespace vexo {

namespace {

const OptionSpec kDist{"--dist", 0, true, true};
const OptionSpec kDraws{"--draws", 0, true};
const OptionSpec kSeed{"--seed", 0, true};
const OptionSpec kLhs{"--lhs", 0, false};
const OptionSpec kOutput{"--output", 'o', true};
const OptionSpec kCsv{"--csv", 0, true};
const OptionSpec kSvg{"--svg", 0, true};
const OptionSpec kTornado{"--tornado", 0, true};

constexpr long kDefaultDraws = 1000;

// A whole number from lo to hi written in decimal digits only.
bool WholeNumber(const std::string& text, std::uint64_t lo, std::uint64_t hi, std::uint64_t& v) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && v >= lo && v <= hi;
}

// The simulation the options ask for, or what is wrong with them.
std::string ParseOptions(const Invocation& call, std::vector<UncertainInput>& inputs,
                         SimulationOptions& options) {
  const bool pair = call.files.size() == 2;
  auto it = call.values.find(std::string(kDist.longName));
  if (it == call.values.end() || it->second.empty())
    return "--dist NAME=KIND:ARGS is needed (NAME one of " + SweepVariableNames() + ")";
  for (const std::string& text : it->second) {
    UncertainInputParse parsed = ParseUncertainInput(text, pair);
    if (!parsed.input) return "--dist " + parsed.error;
    inputs.push_back(*parsed.input);
  }
  if (std::string why = CheckUncertainInputs(inputs, pair); !why.empty()) return why;
  std::uint64_t v = 0;
  options.Draws = kDefaultDraws;
  if (const std::string d = call.Value(std::string(kDraws.longName)); !d.empty()) {
    if (!WholeNumber(d, 1, kMaxDraws, v))
      return "--draws '" + d + "': expected a whole number of draws from 1 to " +
             std::to_string(kMaxDraws);
    options.Draws = static_cast<long>(v);
  }
  if (const std::string s = call.Value(std::string(kSeed.longName)); !s.empty()) {
    if (!WholeNumber(s, 0, UINT64_MAX, v))
      return "--seed '" + s + "': expected a whole number from 0 to " + std::to_string(UINT64_MAX);
    options.Seed = v;
  }
  options.Jobs = JobsOf(call);
  options.LatinHypercube = call.Flag(std::string(kLhs.longName));
  return {};
}

std::string CheckUsage(const Invocation& call) {
  std::vector<UncertainInput> inputs;
  SimulationOptions options;
  return ParseOptions(call, inputs, options);
}

int Uncertainty(BatchRunner& run, const Invocation& call) {
  std::vector<UncertainInput> uncertain;
  SimulationOptions options;
  if (!ParseOptions(call, uncertain, options).empty()) return kExitUsage;  // CheckUsage let it through

  std::vector<std::unique_ptr<BesideInputRateFiles>> rates;
  const std::vector<SimulationInput> inputs = LoadVariedInputs(run, call.files, rates);
  if (inputs.size() != call.files.size()) return run.ExitStatus();

  run.Guarded(call.files.back(), [&] {
    const TitleLists titles = PairTitles(run, inputs.size());
    const SimulationResult result =
        RunSimulation(inputs, uncertain, options, [&](const std::vector<ComparisonEntry>& entries) {
          return ReportConsistency(run, call.files, entries, titles);
        });
    if (result.Refused) return;
    if (!result.ReferenceFailed.empty()) {
      run.Problem(call.files[0] + ": not computed with every input at its median: " +
                  result.ReferenceFailed);
      return;
    }
    MemoryReportChannel channel;
    WriteUncertaintyReport(channel, result);
    channel.Close();
    if (const std::string csv = call.Value(std::string(kCsv.longName)); !csv.empty())
      run.Deliver(csv, UncertaintyCsv(result), "draws");
    if (const std::string svg = call.Value(std::string(kSvg.longName)); !svg.empty())
      run.Deliver(svg, DistributionChartSvg(result), "chart");
    if (const std::string svg = call.Value(std::string(kTornado.longName)); !svg.empty())
      run.Deliver(svg, TornadoChartSvg(result), "tornado chart");
    run.Deliver(call.Value(std::string(kOutput.longName)), channel.Text(), "uncertainty analysis");
  });
  return run.ExitStatus();
}

}  // namespace

std::vector<CommandSpec> UncertaintyCommands() {
  CommandSpec u;
  u.name = "uncertainty";
  u.fileKind = "input data file";
  u.minFiles = 1;
  u.maxFiles = 2;
  u.options = {kDist, kDraws, kSeed, kLhs, kJobsOption, kOutput, kCsv, kSvg, kTornado};
  u.synopsis = {"vexo uncertainty FILE.dat [SECOND.dat] --dist NAME=KIND:ARGS",
                "           [--dist ...] [--draws N] [--seed S] [--lhs] [-j N] [-o FILE]",
                "           [--csv FILE] [--svg FILE.svg] [--tornado FILE.svg]"};
  u.description = R"(       uncertainty
              Computes one input data file, or two to compare, once for
              each of N draws of its uncertain inputs, with the same
              engine as compute but on copies of the records: no file
              is changed and no LCC output file is written. Each --dist
              gives a quantity (as sweep names them: discount,
              escalation, price, study, cost) a distribution. With two
              files a quantity applies to both, the same value in a
              draw; NAME@1 or NAME@2 applies it to one file only (not
              the discount rate or the study period, which the two
              must share). The report gives, over the draws computed,
              the mean, standard deviation, standard error of the mean,
              minimum, maximum and the 5th, 10th, 25th, 50th, 75th, 90th
              and 95th percentiles: for one file of the total LCC and
              of each cost category that varies; for two of the net
              savings, SIR, AIRR and payback years of the alternative
              against the base case (the file with the lower investment
              with every input at its median) and both total LCCs, with
              the probability that the net savings are positive and
              its standard error. A draw that cannot be computed (a
              study period shorter than the planning/construction
              period + 1 year, an escalation rate taken to -100 %) is
              counted with its reason. Last, a tornado: each input alone
              from its 10th to its 90th percentile, the others at their
              medians, and the swing of the total LCC or net savings,
              largest first. The same seed gives the same draws, and
              byte for byte the same outputs, for every number of
              threads.
)";
  u.optionsText = R"(       --dist NAME=KIND:ARGS
              uncertainty: an uncertain input, given once per quantity
              (per file with @1, @2). KIND:ARGS is one of
                uniform:LO:HI         every value from LO to HI equally
                                      likely;
                triangular:LO:MODE:HI from LO to HI, most likely MODE;
                normal:MEAN:SD        the normal distribution cut at
                                      MEAN +- 4 SD; refused when that
                                      reaches beyond what the quantity
                                      allows;
                fixed:V               always V.
              Rates are fractions or per cent (5% is 0.05). Discount
              rates and escalation shifts must stay above -100 %, price
              and cost factors at 0 or above, study periods within 2 to
              99 years; the study period is drawn in whole years
              (uniform: each year from LO to HI equally likely; the
              others rounded to the nearest year).

       --draws N
              uncertainty: the number of draws, 1 to 100000 (1000 when
              not given).

       --seed S
              uncertainty: the seed of the random numbers, a whole
              number (1 when not given).

       --lhs  uncertainty: Latin hypercube sampling: the range of each
              input is cut into N slices of equal probability and every
              slice is drawn once; the percentiles settle with fewer
              draws than plain Monte Carlo sampling.

       -j N, --jobs N
              uncertainty: the threads that compute the draws (every
              core the program may use when not given); the results do
              not depend on it.

       -o FILE, --output FILE, --output=FILE
              uncertainty: the file to write the report to.

       --csv FILE
              uncertainty: also writes one row per draw to FILE: the
              draw's number, every drawn input, then for one file the
              total LCC and every category, for two both total LCCs,
              the net savings, SIR, AIRR (a fraction) and the simple and
              discounted payback years; last a note, why a draw was not
              computed.

       --svg FILE.svg
              uncertainty: also writes the distribution of the total
              LCC (one file) or net savings (two) to FILE.svg: a
              histogram and the cumulative share of the draws, with the
              10th, 50th and 90th percentiles and 0 marked.

       --tornado FILE.svg
              uncertainty: also writes the tornado as a bar chart to
              FILE.svg.
)";
  u.examples = R"(       The chance that the Federal retrofit pays, with the discount rate
       between 2 % and 8 %, energy prices 20 % either way and the
       retrofit's cost uncertain:
              ./vexo uncertainty examples/FEDBASE.dat examples/FEDLIGHT.dat \
                  --dist discount=uniform:2%:8% \
                  --dist price=triangular:0.8:1:1.2 \
                  --dist cost@2=normal:1:0.1 --draws 10000 --lhs \
                  --svg FEDLIGHT-NS.svg --tornado FEDLIGHT-TORNADO.svg
)";
  u.run = Uncertainty;
  u.checkUsage = CheckUsage;
  return {u};
}

}  // namespace vexo
