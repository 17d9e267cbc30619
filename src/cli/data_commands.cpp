// vexo data prices | discount | blockrate | demand | show | check: making a
// data edition from a CSV a user fills from a published table, a block or
// demand rate file from a CSV of a tariff, and looking into them. The files
// are written by the same writers and checked by the same readers the
// program uses, so a file these commands write is one the editor reads;
// `data show --csv` gives back the CSV an edition was made from, and `data
// check` runs a reader on past every fault.
#include <array>
#include <optional>
#include <vector>

#include "base/ascii.h"
#include "base/printable.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "cli/edition_csv.h"
#include "compute/rate_files.h"
#include "project/edition_title.h"
#include "project/energy_prices.h"
#include "project/rate_tables.h"
#include "project/titles_file.h"
#include "reports/csv.h"

namespace vexo {

namespace {

const OptionSpec kOutput{"--output", 'o', true};
const OptionSpec kEdition{"--edition", 0, true};
const OptionSpec kCsv{"--csv", 0, false};

std::string CheckEdition(const Invocation& call) {
  const std::string e = call.Value("--edition");
  if (e.empty()) return "--edition YY is needed: the two digits of the edition's files";
  if (e.size() != 2 || !(e[0] >= '0' && e[0] <= '9') || !(e[1] >= '0' && e[1] <= '9'))
    return "--edition takes two digits (the 27 of ENCOST27), got '" + e + "'";
  return "";
}

// The folder the files go to: -o DIR, which must exist, or the user's data
// folder, made when it is not there yet: the program looks there for
// editions wherever it is started.
std::optional<std::string> OutputFolder(BatchRunner& run, const Invocation& call) {
  const std::string dir = call.Value("--output");
  if (!dir.empty()) {
    if (run.io().files.IsDirectory(dir)) return dir;
    run.Problem(dir + ": no such folder to write the edition in");
    return std::nullopt;
  }
  std::optional<std::string> data =
      FolderOf(run.supportFiles().Places(), SupportPlaceKind::UserData);
  if (!data) {
    run.Problem(
        "no user's data folder to write the edition in (neither XDG_DATA_HOME nor HOME "
        "is an absolute path): give -o DIR");
    return std::nullopt;
  }
  if (const std::string why = run.io().files.MakeFolders(*data); !why.empty()) {
    run.Problem(*data + ": the user's data folder cannot be made: " + why);
    return std::nullopt;
  }
  return data;
}

// Reads the CSV `input`; nothing (and a problem line) when it is missing.
std::optional<std::string> ReadInput(BatchRunner& run, const std::string& input) {
  std::optional<std::string> text = run.io().files.ReadFile(input);
  if (!text) run.Problem(input + ": the file does not exist");
  return text;
}

// One file of an edition, saved in the order the maker lists them.
struct EditionFile {
  std::string name;
  std::string bytes;
};

// Reads the CSV the call names, makes the edition's files with `make`
// (input, CSV text, the two digits), which checks them with the program's
// readers, and saves them in -o DIR or the user's data folder. A fault in the
// CSV is a problem line and nothing is written.
template <class Make>
int MakeEdition(BatchRunner& run, const Invocation& call, Make make) {
  const std::string& input = call.files[0];
  run.Guarded(input, [&] {
    const std::optional<std::string> dir = OutputFolder(run, call);
    const std::optional<std::string> text = dir ? ReadInput(run, input) : std::nullopt;
    if (!text) return;
    const std::vector<EditionFile> files = make(input, *text, call.Value("--edition"));
    for (const EditionFile& f : files)
      if (!run.SaveOutput(JoinPath(*dir, f.name), f.bytes, 0)) return;
    if (!run.Sync()) return;
    for (const EditionFile& f : files)
      std::fprintf(run.io().out, "wrote %s\n", PrintableText(JoinPath(*dir, f.name)).c_str());
  });
  return run.ExitStatus();
}

int Prices(BatchRunner& run, const Invocation& call) {
  return MakeEdition(run, call, [](const std::string& input, const std::string& text,
                                   const std::string& digits) {
    const std::string base = "ENCOST" + digits;
    EnergyPriceFiles files = WriteEnergyPriceFiles(ReadPriceEditionCsv(input, text), base);
    CheckEnergyPriceData(ReadEnergyPriceIndex(base + ".SEQ", files.index), files.data);
    // The data first: an index never names a data file that is not there.
    return std::vector<EditionFile>{{base + ".RAN", std::move(files.data)},
                                    {base + ".SEQ", std::move(files.index)}};
  });
}

int Discount(BatchRunner& run, const Invocation& call) {
  return MakeEdition(run, call, [](const std::string& input, const std::string& text,
                                   const std::string& digits) {
    const std::string name = "DISRAT" + digits + ".FIL";
    std::string fileText = WriteDiscountRateText(ReadDiscountRateCsv(input, text));
    ReadDiscountRateText(name, fileText);
    return std::vector<EditionFile>{{name, std::move(fileText)}};
  });
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && EqualIgnoringAsciiCase(s.substr(s.size() - end.size()), end);
}

// -o NAME.BLK or NAME.DMD: a name the editor can pick, in any folder.
std::string CheckRateFileOutput(const Invocation& call, std::string_view extension) {
  const std::string out = call.Value("--output");
  if (out.empty()) return "-o NAME" + std::string(extension) + " is needed: the rate file to write";
  const std::string base = BaseNameOf(out);
  if (!EndsWithIgnoringCase(out, extension) || !IsTypedFileName(base))
    return "-o takes a name of 1 to 8 letters, digits, _ or - and " + std::string(extension) +
           ", as the editor lists rate files, got '" + out + "'";
  return "";
}

std::string CheckBlockRateOutput(const Invocation& call) {
  return CheckRateFileOutput(call, ".BLK");
}
std::string CheckDemandRateOutput(const Invocation& call) {
  return CheckRateFileOutput(call, ".DMD");
}

// Reads the tariff CSV the call names, writes the rate file with `write`
// (input, CSV text, output name), which reads it back with the program's
// reader, and saves it as -o names it. A fault in the CSV is a problem line
// and nothing is written.
template <class Write>
int MakeRateFile(BatchRunner& run, const Invocation& call, Write write) {
  const std::string& input = call.files[0];
  const std::string output = call.Value("--output");
  run.Guarded(input, [&] {
    const std::optional<std::string> text = ReadInput(run, input);
    if (!text) return;
    const std::string bytes =
        write(input, *text, BaseNameOf(output) + output.substr(output.size() - 4));
    if (!run.SaveOutput(output, bytes, 0) || !run.Sync()) return;
    std::fprintf(run.io().out, "wrote %s\n", PrintableText(output).c_str());
  });
  return run.ExitStatus();
}

int BlockRate(BatchRunner& run, const Invocation& call) {
  return MakeRateFile(
      run, call, [](const std::string& input, const std::string& text, const std::string& name) {
        std::string bytes = WriteBlockRateFile(ReadBlockRateCsv(input, text));
        ReadBlockRateFile(name, bytes);
        return bytes;
      });
}

int DemandRate(BatchRunner& run, const Invocation& call) {
  return MakeRateFile(
      run, call, [](const std::string& input, const std::string& text, const std::string& name) {
        std::string bytes = WriteDemandRateFile(ReadDemandRateCsv(input, text));
        ReadDemandRateFile(name, bytes);
        return bytes;
      });
}

std::string EditionHead(std::string_view name, std::string_view title) {
  std::string s;
  for (const std::string& line : EditionLines(std::string(name) + ": ", title, 78)) s += line + "\r\n";
  return s;
}

std::string DescribePrices(const std::string& name, const PriceEdition& e, const TitleLists& titles) {
  std::string s = EditionHead(name, e.title);
  s += "years: " + std::to_string(e.firstYear) + " to " + std::to_string(e.firstYear + e.years - 1) +
       " (" + std::to_string(e.years) + ")\r\n";
  s += "regions: 1 to " + std::to_string(kDoeRegions) + " (" + std::to_string(kDoeRegions) +
       " the U.S. average), each with the series below\r\n";
  for (int sch = 1; sch <= kRateScheduleTypes; ++sch) {
    s += "rate schedule " + std::to_string(sch) + " (" + titles.RateScheduleNames(sch) + "):";
    bool any = false;
    for (int f = 1; f <= kDoeFuels; ++f)
      if (e.series.count({1, sch, f})) {
        s += std::string(any ? "," : "") + " " + std::to_string(f) + " " + titles.EnergyTypeNames(f);
        any = true;
      }
    s += any ? "\r\n" : " none\r\n";
  }
  return s;
}

std::string DescribeRates(const std::string& name, const DiscountRateFile& f) {
  std::string s = EditionHead(name, f.title);
  s += "FEMP rate: " + CsvNumber(f.fempRate) + "\r\nOMB rate 1: " + CsvNumber(f.ombRate1) +
       "\r\nOMB rate 2 by study years:";
  for (const DiscountRateFile::Pair& p : f.ombRate2)
    s += " " + std::to_string(p.years) + " " + CsvNumber(p.rate) + ";";
  s.pop_back();
  return s + "\r\n";
}

int Show(BatchRunner& run, const Invocation& call) {
  const std::string& name = call.files[0];
  run.Guarded(name, [&] {
    const bool csv = call.Flag("--csv");
    // A rate file's table reads best as the CSV it is made from.
    if (EndsWithIgnoringCase(name, ".BLK")) {
      run.Deliver("", WriteBlockRateCsv(ReadBlockRateFile(name, run.SupportFile(name))),
                  "rate file");
      return;
    }
    if (EndsWithIgnoringCase(name, ".DMD")) {
      run.Deliver("", WriteDemandRateCsv(ReadDemandRateFile(name, run.SupportFile(name))),
                  "rate file");
      return;
    }
    if (EndsWithIgnoringCase(name, ".FIL")) {
      const DiscountRateFile f = ReadDiscountRateText(name, run.SupportFile(name));
      run.Deliver("", csv ? WriteDiscountRateCsv(f) : DescribeRates(name, f), "edition");
      return;
    }
    // An energy price edition: ENCOST27 or its index, ENCOST27.SEQ.
    std::string base = name;
    if (EndsWithIgnoringCase(base, ".SEQ")) base.resize(base.size() - 4);
    const std::string indexName = base + ".SEQ";
    const EnergyPriceIndex index = ReadEnergyPriceIndex(indexName, run.SupportFile(indexName));
    const std::string& data = run.SupportFile(index.dataFileName);
    CheckEnergyPriceData(index, data);
    const PriceEdition e = ReadPriceEdition(index, data);
    run.Deliver("", csv ? WritePriceEditionCsv(e)
                        : DescribePrices(base, e, ReadTitlesFile(kTitlesFileName,
                                                                 run.SupportFile(kTitlesFileName))),
                "edition");
  });
  return run.ExitStatus();
}

std::string Plural(size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

int MonthsWith(const std::array<Single, 13>& base) {
  int months = 0;
  for (size_t m = 1; m <= 12; ++m) months += base[m] != 0 ? 1 : 0;
  return months;
}

// What an energy price edition holds, its faults kept in `faults`: the
// index's, then, when it has none, those of the data file against it.
std::string CheckPrices(BatchRunner& run, const std::string& path, const std::string& text,
                        std::vector<RunError>& faults) {
  const EnergyPriceIndex x = ReadEnergyPriceIndex(path, text, &faults);
  if (!faults.empty()) return "";
  const std::string dataPath = JoinPath(FolderPart(path), x.dataFileName);
  const std::optional<std::string> data = run.io().files.ReadFile(dataPath);
  if (!data) {
    faults.emplace_back(path, 1, 0, "the data file it names, " + dataPath + ", does not exist");
    return "";
  }
  CheckEnergyPriceData(x, *data, &faults);
  int series = 0;
  for (int s = 1; s <= kRateScheduleTypes; ++s)
    for (int f = 1; f <= kDoeFuels; ++f) series += x.HasSeries(s, f) ? 1 : 0;
  return "energy prices \"" + ShownEditionTitle(x.edition) + "\", " + std::to_string(x.firstYear) +
         " to " + std::to_string(x.LastYear()) + ", " + std::to_string(series) +
         " series in each of " + std::to_string(kDoeRegions) + " regions";
}

// A file read by the program's own reader, on past every fault: "NAME:
// fine: what it holds", or each fault as FILE:LINE in the order the reader
// meets them (the first is the one the program stops at).
int Check(BatchRunner& run, const Invocation& call) {
  const std::string& name = call.files[0];
  run.Guarded(name, [&] {
    const bool index = EndsWithIgnoringCase(name, ".SEQ") ||
                       (name.find('.') == std::string::npos &&
                        EqualIgnoringAsciiCase(BaseNameOf(name).substr(0, 6), "ENCOST"));
    // A bare name is looked for where the program looks for it (an edition
    // that data prices made lies in the user's data folder), a path as it is.
    const std::string path = run.supportFiles().PathOf(
        index && !EndsWithIgnoringCase(name, ".SEQ") ? name + ".SEQ" : name);
    const bool known = index || EndsWithIgnoringCase(name, ".FIL") ||
                       EndsWithIgnoringCase(name, ".BLK") || EndsWithIgnoringCase(name, ".DMD") ||
                       EndsWithIgnoringCase(name, ".DEP");
    if (!known) {
      run.Problem(name + ": not a file data check knows (.BLK, .DMD, .DEP, ENCOSTYY, .FIL)");
      return;
    }
    const std::optional<std::string> text = run.io().files.ReadFile(path);
    if (!text) {
      run.Problem(path + ": the file does not exist");
      return;
    }
    std::vector<RunError> faults;
    std::string fine;
    if (index) {
      fine = CheckPrices(run, path, *text, faults);
    } else if (EndsWithIgnoringCase(name, ".FIL")) {
      const DiscountRateFile f = ReadDiscountRateText(name, *text, &faults);
      fine = "discount rates \"" + ShownEditionTitle(f.title) + "\", FEMP rate " +
             CsvNumber(f.fempRate) + ", OMB rate 1 " + CsvNumber(f.ombRate1) + ", " +
             Plural(f.ombRate2.size(), "study period", "study periods") + " of OMB rate 2";
    } else if (EndsWithIgnoringCase(name, ".BLK")) {
      const BlockRateTable t = ReadBlockRateFile(name, *text, &faults);
      fine = "block rates \"" + t.title + "\", " +
             Plural(static_cast<size_t>(t.numSchedules), "schedule", "schedules") +
             ", base use in " + std::to_string(MonthsWith(t.baseUse)) + " months";
    } else if (EndsWithIgnoringCase(name, ".DMD")) {
      const DemandRateTable t = ReadDemandRateFile(name, *text, &faults);
      fine = "demand rates \"" + t.title + "\", " +
             Plural(static_cast<size_t>(t.numSchedules), "schedule", "schedules") + ", " +
             (t.ratchetCode == 1 ? "an annual ratchet" : "no ratchet") + ", base demand in " +
             std::to_string(MonthsWith(t.baseDemand)) + " months";
    } else {
      const DeprTableRead table = ReadDepreciationTableText(name, *text, &faults);
      fine = "depreciation table, " + std::to_string(table.Count()) + " factors";
    }
    for (const RunError& e : faults) run.Problem(name, e);
    if (faults.empty())
      std::fprintf(run.io().out, "%s: fine: %s\n", PrintableText(path).c_str(),
                   PrintableText(fine).c_str());
  });
  return run.ExitStatus();
}

}  // namespace

std::vector<CommandSpec> DataCommands() {
  CommandSpec prices;
  prices.name = "data prices";
  prices.fileKind = "CSV file of energy prices";
  prices.options = {kOutput, kEdition};
  prices.synopsis = {"vexo data prices FILE.csv --edition YY [-o DIR]"};
  prices.description = R"(       data prices
              Makes the energy price projection files ENCOSTYY.SEQ and
              ENCOSTYY.RAN from a CSV of yearly prices: a row
              "title,TEXT", a row "region,rate_schedule,fuel,YEAR,..."
              with consecutive years (at most 101), then one row per
              DOE region (1-5), rate schedule type (1-3) and fuel (1-6)
              with its prices, which must be positive. Every region
              needs the same series and every rate schedule type one at
              least. The first fault is reported as FILE:LINE and
              nothing is written.
)";
  prices.optionsText = R"(       --edition YY
              data prices, data discount: the two digits of the files'
              names (the 27 of ENCOST27), as Set Up chooses them.

       -o DIR, --output DIR
              data prices, data discount: the folder to write the files
              in (it must exist); without it the user's data folder,
              $XDG_DATA_HOME/vexo or ~/.local/share/vexo, made when it
              is not there, where the program finds them from any
              folder.
)";
  prices.examples = R"(       Make the energy price edition 27 and the discount rates to go with it:
              vexo data prices prices27.csv --edition 27
              vexo data discount rates27.csv --edition 27
)";
  prices.run = Prices;
  prices.checkUsage = CheckEdition;

  CommandSpec discount;
  discount.name = "data discount";
  discount.fileKind = "CSV file of discount rates";
  discount.options = {kOutput, kEdition};
  discount.synopsis = {"vexo data discount FILE.csv --edition YY [-o DIR]"};
  discount.description = R"(       data discount
              Makes the discount rate file DISRATYY.FIL from a CSV of
              rows "title,TEXT", "femp_rate,RATE", "omb_rate_1,RATE",
              "study_years,omb_rate_2" and then one row per study period
              in increasing whole years with its OMB rate 2. Rates are
              fractions (.03 is 3 %). Checked as data prices is.
)";
  discount.run = Discount;
  discount.checkUsage = CheckEdition;

  CommandSpec show;
  show.name = "data show";
  show.fileKind = "edition";
  show.options = {kCsv};
  show.synopsis = {"vexo data show ENCOSTYY|DISRATYY.FIL|NAME.BLK|NAME.DMD [--csv]"};
  show.description = R"(       data show
              Shows an edition's title (and whether it is illustrative),
              its years, regions and series, or its rates; with --csv
              the CSV that data prices or data discount makes it from. A
              block or demand rate file is shown as the CSV that data
              blockrate or data demand makes it from. The files are
              looked for in the current folder, the user's data folder,
              the program's folder and the installed support folder, in
              that order.
)";
  show.optionsText = R"(       --csv  data show: the edition as CSV.
)";
  show.examples = R"(       The CSV of the shipped edition, to start a new one from:
              vexo data show ENCOST93 --csv > prices.csv

       The CSV of a shipped tariff, to fill with another's rates:
              vexo data show SMALLCOM.BLK > office.csv
)";
  show.run = Show;
  CommandSpec check;
  check.name = "data check";
  check.fileKind = "data file";
  check.synopsis = {"vexo data check NAME.BLK|NAME.DMD|NAME.DEP|ENCOSTYY|DISRATYY.FIL"};
  check.description = R"(       data check
              Reads a block rate, demand rate, depreciation table,
              energy price or discount rate file with the program's own
              reader and says "fine" and what it holds, or every fault
              as FILE:LINE, the one the program stops at first (status 1).
              A bare name is looked for in the places data show looks
              in, a name with a folder where it says.
)";
  check.examples = R"(       Check a block rate file made by hand:
              vexo data check OFFICE.BLK
)";
  check.run = Check;

  CommandSpec block;
  block.name = "data blockrate";
  block.fileKind = "CSV file of block rates";
  block.options = {kOutput};
  block.synopsis = {"vexo data blockrate FILE.csv -o NAME.BLK"};
  block.description = R"(       data blockrate
              Makes the block rate file NAME.BLK (monthly kWh charges)
              from a CSV of the tariff: rows "title,TEXT" and
              "second_title,TEXT", "month,1,2,...,12", "schedule,S1,...,S12"
              (the schedule of each month), "base_kwh,U1,...,U12" (the rest
              of the facility's use), the heading "number,fixed_charge,
              kwh_1,price_1,...,kwh_5,price_5,price_beyond" and then one
              row per schedule, numbered 1 to at most 6 in order. kWh are
              whole; nothing is negative; an empty cell is 0 (a block not
              used). Checked as data prices is.
)";
  block.optionsText = R"(       -o NAME.BLK, -o NAME.DMD, --output ...
              data blockrate, data demand: the rate file to write, a name
              of 1 to 8 letters, digits, _ or - as the editor lists them,
              in the current folder or another.
)";
  block.examples = R"(       Make a tariff's rate files and check one:
              vexo data blockrate office.csv -o OFFICE.BLK
              vexo data demand office-kw.csv -o OFFICE.DMD
              vexo data check OFFICE.DMD
)";
  block.run = BlockRate;
  block.checkUsage = CheckBlockRateOutput;

  CommandSpec demand;
  demand.name = "data demand";
  demand.fileKind = "CSV file of demand rates";
  demand.options = {kOutput};
  demand.synopsis = {"vexo data demand FILE.csv -o NAME.DMD"};
  demand.description = R"(       data demand
              Makes the demand rate file NAME.DMD (monthly kW charges) as
              data blockrate makes a block rate file, with a row
              "ratchet,R" after the titles (1 an annual ratchet, 0 none),
              "base_kw" for the base demand, and the heading "number,
              kw_1,price_1,...,kw_5,price_5,price_beyond". A schedule whose
              price beyond block 5 is 0 has no demand charge.
)";
  demand.run = DemandRate;
  demand.checkUsage = CheckDemandRateOutput;
  return {prices, discount, block, demand, show, check};
}

}  // namespace vexo
