// The commands of the command line, each described once: its name, the
// files it takes, its options, its part of the manual page and the function
// that runs it. The parser, the usage errors and --help are built from
// these descriptions (command_line.cpp); each family of commands keeps its
// own in its own file (compute_commands.cpp, ...) and AllCommands() lists
// the families.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class BatchRunner;
class BesideInputRateFiles;
struct ComparisonEntry;
struct TitleLists;
struct VariedInput;

/// A command line as parsed for one command.
struct Invocation {
  std::string command;             ///< "compute", "report listing"
  std::vector<std::string> files;  ///< in the order given
  std::map<std::string, std::vector<std::string>> values;  ///< by long option name
  std::set<std::string> flags;     ///< long names of the flags given

  /// The last value of `option` ("--output"), or "" when not given.
  std::string Value(const std::string& option) const {
    auto it = values.find(option);
    return it == values.end() || it->second.empty() ? std::string() : it->second.back();
  }
  bool Flag(const std::string& option) const { return flags.count(option) != 0; }
};

struct OptionSpec {
  std::string_view longName;  ///< "--output"
  char shortName = 0;         ///< 'o', or 0 for none
  bool takesValue = false;    ///< --output=X, --output X, -oX, -o X
  bool repeatable = false;    ///< else given twice is a usage error
  /// The usage error of a value ("" when it is fine), checked as the option
  /// is read, so a value that swallowed the next argument (-j FILE.dat) is
  /// named as such rather than reported as a missing file.
  std::string (*checkValue)(const std::string& value) = nullptr;
};

struct CommandSpec {
  std::string_view name;        ///< one word, or two ("report listing")
  std::string_view fileKind;    ///< for messages: "input data file"
  size_t minFiles = 1;
  size_t maxFiles = 1;          ///< 0 = no limit
  std::vector<OptionSpec> options;
  /// The manual page's parts: synopsis lines ("vexo compute FILE.dat...
  /// [-o DIR]"), the description paragraph and the options and examples,
  /// each line indented as the page shows it.
  std::vector<std::string_view> synopsis;
  std::string_view description;
  std::string_view optionsText;
  std::string_view examples;
  int (*run)(BatchRunner& runner, const Invocation& call) = nullptr;
  /// What is wrong with the option values of a parsed call (a usage error,
  /// without the command's name), or "" when nothing is; nullptr: no check.
  std::string (*checkUsage)(const Invocation& call) = nullptr;
};

/// What a command line asks for, parsed against the commands' descriptions.
struct ParsedCommandLine {
  const CommandSpec* spec = nullptr;  ///< the command (nullptr for --help, --version, an error)
  Invocation call;
  bool help = false;
  bool version = false;
  std::string error;  ///< the usage error, "" when there is none
};

/// Parses `args` (the arguments after the program name, not empty) against
/// `specs`, which must outlive the result. The file arguments are moved out
/// of `args` into call.files. Without an error, a command's files number
/// within its bounds, none is empty, and every option value is non-empty.
ParsedCommandLine ParseCommandLine(const std::vector<CommandSpec>& specs,
                                   std::vector<std::string>& args);

/// `vexo compute` and `vexo summary`.
std::vector<CommandSpec> ComputeCommands();
/// `vexo lowest` and `vexo compare`.
std::vector<CommandSpec> CompareCommands();

/// `vexo report listing`, `report detailed` and `report cashflow`.
std::vector<CommandSpec> ReportCommands();

/// `vexo sweep`.
std::vector<CommandSpec> SweepCommands();

/// `vexo uncertainty`.
std::vector<CommandSpec> UncertaintyCommands();

/// `vexo data prices`, `data discount`, `data blockrate`, `data demand`,
/// `data show` and `data check`.
std::vector<CommandSpec> DataCommands();

/// The consistency checks of a comparison set on standard error: each entry
/// after the first against the first, a problem line per mismatch (naming
/// `paths[s]`) and a warning per energy price that differs. False when a
/// mismatch stops the comparison. Shared by compare, sweep and uncertainty.
bool ReportConsistency(BatchRunner& run, const std::vector<std::string>& paths,
                       const std::vector<ComparisonEntry>& set, const TitleLists& titles);

/// The inputs of a sweep or a simulation as loaded, each with its rate
/// files looked up beside it (kept in `rates` for as long as the inputs are
/// used). An input that cannot be loaded has its problem line and is left
/// out, so fewer inputs than paths means the run cannot go on.
std::vector<VariedInput> LoadVariedInputs(
    BatchRunner& run, const std::vector<std::string>& paths,
    std::vector<std::unique_ptr<BesideInputRateFiles>>& rates);
/// The title lists the consistency lines of a pair name types and bases
/// with; empty lists for one input, which has nothing to be consistent with.
TitleLists PairTitles(BatchRunner& run, std::size_t inputs);

/// -j N, --jobs N: how many workers share a run over many files or points.
extern const OptionSpec kJobsOption;
/// The most workers -j takes: far above any machine's cores, far below what
/// would exhaust the threads of a process.
inline constexpr unsigned kMaxJobs = 1024;
/// The -j value, or 0 (as many as the cores the process may use) when it
/// is not given. The parser has checked the value.
unsigned JobsOf(const Invocation& call);

/// Every command, in the order of the manual page.
std::vector<CommandSpec> AllCommands();

}  // namespace vexo
