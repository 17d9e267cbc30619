// vexo report listing | detailed | cashflow: the interactive program's
// reports of one file, through the same writers, so a report written with -o
// is byte for byte the file of the interactive "Disk File" choice (apart from
// the print stamps, which show when each was made); --csv gives the detailed
// report's categories or the cash flows for spreadsheets instead.
#include <optional>

#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "project/rate_tables.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"
#include "project/project.h"
#include "project/results.h"
#include "project/titles_file.h"
#include "reports/cash_flow_chart.h"
#include "reports/cash_flow_report.h"
#include "reports/detailed_report.h"
#include "reports/input_listing.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

const OptionSpec kOutput{"--output", 'o', true};
// A flag here: the CSV takes the place of the report and goes to the same --output path or to
// standard output.
const OptionSpec kCsv{"--csv", 0, false};
const OptionSpec kSvg{"--svg", 0, true};

// The discount rate file the setup names by default; its FEMP rate decides
// the detailed report's note for analysis types 4 and 6.
constexpr const char* kDiscountRateFile = "DISRAT93.FIL";

// A report's label tables and the title lists, from the support files.
struct ReportSupport {
  // One table per section of the label file. The listing passes them all to its writer, while the
  // detailed and cash flow reports use the first.
  std::vector<LabelTable> labels;
  TitleLists titles;
};

ReportSupport LoadReportSupport(BatchRunner& run, const LabelFileLayout& layout) {
  const std::string name(layout.fileName);
  // The members of a braced list are evaluated from left to right, so the label file is read
  // before the titles file and is the one reported when both are missing.
  return {ReadLabelFile(name, run.SupportFile(name), layout.capacities),
          ReadTitlesFile(kTitlesFileName, run.SupportFile(kTitlesFileName))};
}

Single FempDiscountRateFor(BatchRunner& run, const Project& p) {
  // Other analysis types get 0 without a look at the discount rate file, so their reports do not
  // depend on that file being there.
  if (!FollowsFempRules(p.AnalysisType)) return 0;
  // The file's name goes in twice: once to find the text and once along with the text to the
  // reader.
  return ReadDiscountRateText(kDiscountRateFile, run.SupportFile(kDiscountRateFile)).fempRate;
}

// Loads the LCC output file `input` with its staleness check against the
// input data file it names, looked for beside it. Nothing (and a problem
// line) when the file is missing or the loader refuses it.
std::optional<LccLoadResult> LoadLccOutputForReport(BatchRunner& run, const std::string& input,
                                                    Project& p, LccResults& r) {
  // Works in two passes. The header is read first, just to learn which input data file to look
  // for; then the full load gets that file's text along with the LCC text and decides whether the
  // results are still current.
  BatchFileSystem& files = run.io().files;
  std::optional<std::string> text = files.ReadFile(input);
  if (!text) {
    run.Problem(input + ": the file does not exist");
    return std::nullopt;
  }
  const std::string folder = FolderPart(input);
  const LccOutputHeader header = ReadLccOutputHeader(input, *text);
  // If projects/HOUSE.LCC names HOUSE, the path is projects/HOUSE.DAT. The extension is in
  // capitals, and the folder is that of the LCC file, not the current one.
  const std::string inputData = JoinPath(folder, header.InputFileName + ".DAT");
  std::optional<std::string> dat;
  // The name in the header means something only when the first line begins with the magic text.
  // For any other file no input data is looked for, and the full load below gives the refusal.
  if (header.Magic.compare(0, kLccOutputMagic.size(), kLccOutputMagic) == 0)
    dat = files.ReadFile(inputData);
  // Stays empty when there is no input data file, which differs from a file with no text in it.
  // The view points into dat, so dat must live until the load is done.
  std::optional<std::string_view> datView;
  if (dat) datView = *dat;
  LccLoadResult loaded =
      LoadLccOutputText(BaseNameOf(input), JoinPath(folder, ""), *text, datView, p, r);
  // Each refusal writes its own problem line and breaks to the common empty result below. There is
  // no default case, so a new status would reach that result without a message until it gets a
  // case here.
  switch (loaded.Status) {
    case LccLoadStatus::Loaded:
      return loaded;
    case LccLoadStatus::NotLccOutputFile:
      // The 1 after the name is the line number of the usual FILE:LINE form, as the fault is in
      // the first line.
      run.Problem(input +
                  ":1: not an LCC output file (its first line does not begin with "
                  "\"LCCCOMPS\")");
      break;
    case LccLoadStatus::EarlierVersion:
      run.Problem(input + ":1: an LCC output file of an earlier version; compute " + inputData +
                  " again");
      break;
    // No line number here, since the age concerns the file as a whole. The message names the input
    // data file to compute again.
    case LccLoadStatus::OlderThanInput:
      run.Problem(input + ": older than its input data file " + inputData + "; compute " +
                  inputData + " again");
      break;
  }
  // Reached by each refused status, after its message. The caller tests only for a missing result
  // and adds no message of its own.
  return std::nullopt;
}

// Delivers to -o or standard output what `write` writes on a channel.
template <class Write>
void DeliverReport(BatchRunner& run, const Invocation& call, std::string_view what, Write write) {
  // The report is built in memory and delivered after the writer has returned. If the writer
  // throws, nothing goes to the file or to standard output.
  MemoryReportChannel channel;
  write(channel);
  channel.Close();
  run.Deliver(call.Value("--output"), channel.Text(), what);
}

int Listing(BatchRunner& run, const Invocation& call) {
  const std::string& input = call.files[0];
  // The step captures by reference and its returns end only the step; the exit status is read
  // after it in each case.
  run.Guarded(input, [&] {
    std::optional<std::string> text = run.io().files.ReadFile(input);
    if (!text) {
      run.Problem(input + ": the file does not exist");
      return;
    }
    Project p;
    // Any status other than Loaded is reported in the same way, as a file whose first line is
    // wrong.
    if (ReadInputDataText(input, *text, p) != InputDataLoadStatus::Loaded) {
      run.Problem(input +
                  ":1: not an input data file (its first line does not begin with \"LCCDATA\")");
      return;
    }
    // The support files are read only once the input has proved usable, so a wrong input is
    // reported ahead of a missing label file.
    const ReportSupport support = LoadReportSupport(run, kInputListingLabels);
    DeliverReport(run, call, "listing", [&](ReportChannel& out) {
      // This writer takes the whole list of label tables, where the other two reports take a
      // single one.
      WriteInputListing(out, support.labels, support.titles, p, BaseNameOf(input));
    });
  });
  return run.ExitStatus();
}

int Detailed(BatchRunner& run, const Invocation& call) {
  const std::string& input = call.files[0];
  run.Guarded(input, [&] {
    Project p;
    LccResults r;
    // The load result is kept, not just tested: the report needs the input file name and the
    // computation stamp from it. The project and the results are filled through p and r.
    std::optional<LccLoadResult> loaded = LoadLccOutputForReport(run, input, p, r);
    if (!loaded) return;
    // Leaves before the support files are read, so the CSV can be made without the label, titles
    // and discount rate files.
    if (call.Flag("--csv")) {
      run.Deliver(call.Value("--output"), DetailedCsv(p, r), "detailed report");
      return;
    }
    const ReportSupport support = LoadReportSupport(run, kDetailedReportLabels);
    // Gathers what the report shows beyond the project and its results. The computation stamp
    // comes from the file and the print time from the clock, so printing again changes only the
    // latter.
    DetailedReportFacts facts;
    facts.InputFileName = loaded->InputFileName;
    facts.LccFileName = BaseNameOf(input);
    facts.ComputationStamp = loaded->ComputationStamp;
    facts.PrintedAt = run.io().clock.Now();
    // Zero for analysis types outside the FEMP rules. For the others this may read one more
    // support file, so it stands inside the guarded step.
    facts.FempDiscountRate = FempDiscountRateFor(run, p);
    DeliverReport(run, call, "detailed report", [&](ReportChannel& out) {
      WriteDetailedReport(out, support.labels[0], support.titles, p, r, facts);
    });
  });
  return run.ExitStatus();
}

int CashFlow(BatchRunner& run, const Invocation& call) {
  const std::string& input = call.files[0];
  run.Guarded(input, [&] {
    Project p;
    LccResults r;
    if (!run.LoadAndCompute(input, p, r)) return;
    // Every file is read before any is written, so no output replaces one
    // the run has still to read.
    const bool csv = call.Flag("--csv");
    const ReportSupport support = csv ? ReportSupport{} : LoadReportSupport(run, kCashFlowLabels);
    if (const std::string svg = call.Value("--svg"); !svg.empty())
      run.Deliver(svg, CashFlowChartSvg(p, r), "chart");
    if (csv) {
      run.Deliver(call.Value("--output"), CashFlowCsv(p, r), "cash flow report");
      return;
    }
    const CashFlowReportFacts facts{BaseNameOf(input), run.io().clock.Now()};
    DeliverReport(run, call, "cash flow report", [&](ReportChannel& out) {
      WriteCashFlowReport(out, support.labels[0], support.titles, p, r, facts);
    });
  });
  return run.ExitStatus();
}

}  // namespace

std::vector<CommandSpec> ReportCommands() {
  CommandSpec listing;
  listing.name = "report listing";
  listing.fileKind = "input data file";
  listing.options = {kOutput};
  listing.synopsis = {"vexo report listing FILE.dat [-o FILE.DTS]"};
  listing.description = R"(       report listing
              Writes the input data listing of one input data file:
              everything the file holds, as the interactive "Print
              Input Data Report" prints it.
)";
  listing.run = Listing;

  CommandSpec detailed;
  detailed.name = "report detailed";
  detailed.fileKind = "LCC output file";
  detailed.options = {kOutput, kCsv};
  detailed.synopsis = {"vexo report detailed FILE.LCC [-o FILE.RPT] [--csv]"};
  detailed.description = R"(       report detailed
              Writes the detailed LCC report of one LCC output file, as
              the interactive "Print Detailed LCC Report" prints it. The
              file is refused, as there, when it is not an LCC output
              file of this version or is older than its input data file
              (looked for beside it). With --csv: the present and annual
              value of every cost category instead.
)";
  detailed.run = Detailed;

  CommandSpec cashFlow;
  cashFlow.name = "report cashflow";
  cashFlow.fileKind = "input data file";
  cashFlow.options = {kOutput, kCsv, kSvg};
  cashFlow.synopsis = {"vexo report cashflow FILE.dat [-o FILE.CFR] [--csv]",
                       "                     [--svg FILE.svg]"};
  cashFlow.description = R"(       report cashflow
              Computes one input data file and writes its annual cash
              flow report, as the interactive "Print Annual Cash Flow
              Report" prints it. With --csv: one row per planning/
              construction year and per service year with every stream
              of the report instead.

       The reports go to standard output, or to FILE as the interactive
       "Disk File" choice writes it (CR LF line ends). Their label files
       (PRNTDAT4.FLD, PRNTLCC4.FLD, CASHFLW4.FLD), the titles file
       titles.fil and, for the FEMP note of the detailed report, the
       discount rate file DISRAT93.FIL are looked for as the support
       files are (see DESCRIPTION).

       CSV (--csv) follows RFC 4180: a header row, then one row per
       cost category or per year, numbers in plain decimal with a
       point as they are stored (not rounded to dollars), texts quoted
       where needed, so a spreadsheet opens it as it is. A text that
       begins with =, +, -, @, a tab or a CR (an alternative's name)
       gets a leading ' there, so no spreadsheet runs it as a formula.
       Rows end in CR LF in a file, in the host's line ends on standard output.
       Remaining values and tax adjustments are amounts the totals
       subtract. Every alternative has the same rows of categories and
       the same columns of cash flows; each column adds up to the total
       of its stream.
)";
  cashFlow.optionsText = R"(       -o FILE, --output FILE, --output=FILE
              report: the file to write the report (or CSV) to, instead
              of standard output.

       --csv  report detailed, report cashflow: CSV for spreadsheets
              instead of the report.

       --svg FILE.svg
              report cashflow: also writes a bar chart of the yearly
              cash flows to FILE.svg, a plain SVG picture: one bar a
              year (P1, P2, ... the planning/construction years, then
              the service years), stacked by stream (capital, OM&R,
              energy, financing, taxes), costs above the zero line and
              inflows (remaining values, tax savings) below it.
)";
  cashFlow.examples = R"(       Print the listing and the detailed report of an alternative:
              vexo report listing projects/HOUSE.dat
              vexo compute projects/HOUSE.dat
              vexo report detailed projects/HOUSE.LCC -o HOUSE.RPT

       The cash flows of an alternative for a spreadsheet:
              vexo report cashflow projects/HOUSE.dat --csv -o HOUSE.csv

       Its cash flows as a chart, beside the report:
              vexo report cashflow projects/HOUSE.dat --svg HOUSE.svg \
                  -o HOUSE.CFR
)";
  cashFlow.run = CashFlow;
  return {listing, detailed, cashFlow};
}

}  // namespace vexo
