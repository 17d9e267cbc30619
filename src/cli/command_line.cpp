#include "cli/command_line.h"

#include <unistd.h>

#include <optional>
#include <string_view>

#include "base/printable.h"
#include "base/version.h"
#include "cli/batch_file_system.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "platform/clock.h"

namespace vexo {

namespace {

constexpr const char* kHint = "Try 'vexo --help' for more information.";

// The command named at the start of `args` (two words first), or nullptr.
const CommandSpec* FindCommand(const std::vector<CommandSpec>& specs,
                               const std::vector<std::string>& args, size_t& words) {
  // Two-word names go first, so a one-word command equal to the first word cannot take the call
  // and leave the second word as a file.
  for (const CommandSpec& s : specs) {
    const size_t blank = s.name.find(' ');
    if (blank == std::string_view::npos) continue;
    if (args.size() >= 2 && args[0] == s.name.substr(0, blank) && args[1] == s.name.substr(blank + 1)) {
      words = 2;
      return &s;
    }
  }
  // A two-word name quoted as a single argument also matches here, as a whole, and uses up one
  // word.
  for (const CommandSpec& s : specs)
    if (args[0] == s.name) {
      words = 1;
      return &s;
    }
  return nullptr;
}

// The one-letter name of an option as users see it in messages: "-o" for
// --output, else the long name.
std::string Shown(const OptionSpec& o) {
  return o.shortName ? std::string("-") + o.shortName : std::string(o.longName);
}

}  // namespace

// The file arguments are moved out of `args` into the invocation: a run
// over thousands of files keeps one copy of their names.
ParsedCommandLine ParseCommandLine(const std::vector<CommandSpec>& specs,
                                   std::vector<std::string>& args) {
  ParsedCommandLine p;
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    if (args.size() > 1) p.error = first + " takes no arguments";
    p.help = true;
    return p;
  }
  if (first == "--version") {
    if (args.size() > 1) p.error = "--version takes no arguments";
    p.version = true;
    return p;
  }
  size_t words = 0;
  p.spec = FindCommand(specs, args, words);
  if (!p.spec) {
    // The first word of two-word commands ("report"): name the second.
    std::string kinds;
    for (const CommandSpec& s : specs)
      if (const size_t blank = s.name.find(' ');
          blank != std::string_view::npos && s.name.substr(0, blank) == first)
        kinds += (kinds.empty() ? "" : ", ") + std::string(s.name.substr(blank + 1));
    if (!kinds.empty())
      p.error = args.size() < 2 ? first + ": which one? (" + kinds + ")"
                                : first + ": unknown kind '" + args[1] + "' (" + kinds + ")";
    else
      p.error = !first.empty() && first[0] == '-' ? "unknown option '" + first + "'"
                                                  : "unknown command '" + first + "'";
    return p;
  }
  const CommandSpec& spec = *p.spec;
  const std::string name(spec.name);
  p.call.command = name;
  bool optionsEnded = false;
  for (size_t i = words; i < args.size(); ++i) {
    std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      p.call.files.push_back(std::move(a));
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
    // Which option, and its value: --name=V, --name V, -xV, -x V.
    const OptionSpec* option = nullptr;
    std::optional<std::string> value;
    bool valueFollows = false;
    for (const OptionSpec& o : spec.options) {
      const std::string longName(o.longName);
      if (a == longName || (o.shortName && a == std::string("-") + o.shortName)) {
        option = &o;
        valueFollows = o.takesValue;
      } else if (o.takesValue && a.compare(0, longName.size() + 1, longName + "=") == 0) {
        option = &o;
        value = a.substr(longName.size() + 1);
      } else if (o.takesValue && o.shortName && a.size() > 2 && a[1] == o.shortName &&
                 a[0] == '-' && a[1] != '-') {
        option = &o;
        value = a.substr(2);
      }
      if (option) break;
    }
    if (!option) {
      p.error = name + ": unknown option '" + a + "'";
      return p;
    }
    const std::string key(option->longName);
    if (!option->takesValue) {
      if (p.call.flags.count(key) && !option->repeatable) {
        p.error = name + ": " + Shown(*option) + " given more than once";
        return p;
      }
      p.call.flags.insert(key);
      continue;
    }
    if (valueFollows) {
      if (i + 1 >= args.size()) {
        p.error = "option '" + a + "' needs a value";
        return p;
      }
      // "--svg --csv": the value forgotten, not a file named "--csv".
      const std::string& next = args[i + 1];
      if (next.size() > 1 && next[0] == '-') {
        p.error = "option '" + a + "' needs a value, not the option '" + next +
                  "' (a file whose name begins with '-' as ./" + next + ")";
        return p;
      }
      value = args[++i];
    }
    if (p.call.values.count(key) && !option->repeatable) {
      p.error = name + ": " + Shown(*option) + " given more than once";
      return p;
    }
    if (value->empty()) {
      p.error = name + ": " + Shown(*option) + " needs a non-empty value";
      return p;
    }
    if (option->checkValue) {
      if (const std::string wrong = option->checkValue(*value); !wrong.empty()) {
        p.error = name + ": " + wrong;
        return p;
      }
    }
    p.call.values[key].push_back(*value);
  }
  const size_t n = p.call.files.size();
  const std::string kind(spec.fileKind);
  for (const std::string& file : p.call.files)
    if (file.empty()) {
      p.error = name + ": an argument is empty, where the name of an " + kind + " belongs";
      return p;
    }
  if (n == 0)
    p.error = name + ": no " + kind + " given";
  else if (n < spec.minFiles)
    p.error = name + ": at least " + std::to_string(spec.minFiles) + " " + kind + "s, " +
              std::to_string(n) + " given";
  else if (spec.maxFiles == 1 && n > 1)
    p.error = name + ": one " + kind + " only, " + std::to_string(n) + " given";
  else if (spec.maxFiles > 1 && n > spec.maxFiles)
    p.error = name + ": at most " + std::to_string(spec.maxFiles) + " " + kind + "s, " +
              std::to_string(n) + " given";
  if (p.error.empty() && spec.checkUsage) {
    const std::string wrong = spec.checkUsage(p.call);
    if (!wrong.empty()) p.error = name + ": " + wrong;
  }
  return p;
}

std::string VersionText() {
  std::string text = std::string("vexo ") + VersionNumber();
  if (*BuildDescription() != '\0') text += std::string(" (") + BuildDescription() + ")";
  return text + "\n";
}

std::string HelpText() {
  const std::vector<CommandSpec> specs = AllCommands();
  std::string page = R"(NAME
       vexo - life-cycle cost analysis of building project alternatives

SYNOPSIS
       vexo
)";
  for (const CommandSpec& s : specs)
    for (std::string_view line : s.synopsis) page += "       " + std::string(line) + "\n";
  page += R"(       vexo --help
       vexo --version

DESCRIPTION
       Without arguments vexo starts the interactive program on the
       terminal. With a command it works in batch, without the terminal:
)";
  for (const CommandSpec& s : specs) page += "\n" + std::string(s.description);
  page += R"(
       Paths are ordinary paths; no data directory is put before them.
       Support files (label files, titles.fil) and editions (ENCOSTyy,
       DISRATyy.FIL) are looked for in the current directory, then in
       the user's data folder ($XDG_DATA_HOME/vexo, by default
       ~/.local/share/vexo), then in the directory of the program
       itself, then in the installed share/vexo beside the program's
       bin/; block and demand rate files named inside an input data
       file beside it first, then in the same places. File names are
       matched without regard to case. An energy price edition's two
       files, ENCOSTyy.SEQ and ENCOSTyy.RAN, come from the first place
       that holds both: a place holding one of them only is passed
       over, and named when the edition is found nowhere whole.
       DISRATyy.FIL stands on its own. The interactive program's
       setup file, setup4.fil, is looked for in the same places, and
       Set Up saves it back where it was found (in the current
       directory when there is none, or that place cannot be written).

       Outputs (-o, --svg, --csv DIR) are saved through a temporary
       file renamed into place, so none is ever seen half written, and
       never over a file the run reads (an input, the input data file
       an LCC output file names, a rate file, a label file). A
       character device or a pipe (-o /dev/stdout, a FIFO) is written
       into directly; a link to a file, a block device or a socket is
       refused and left as it is.

       In every CSV (--csv) money is given to the cent: the stored
       amount, which holds 7 significant digits, rounded. Rates,
       ratios and quantities keep the digits they carry. What
       reduces the life-cycle cost (the remaining value, tax
       savings, tax adjustments) is a positive amount that is
       subtracted, as the reports print it after "LESS:".

       Problems are reported on standard error, one line each, as
       "vexo: FILE:LINE: what was wrong" (the line where it is known).
       With more than one file and a terminal on standard error, a
       progress line is shown and taken away at the end.

OPTIONS
)";
  for (const CommandSpec& s : specs)
    if (!s.optionsText.empty()) page += std::string(s.optionsText) + "\n";
  page += R"(       --     Ends the options; every later argument is a file.

       -h, --help
              Shows this page.

       --version
              Shows the program's version.

ENVIRONMENT
       SOURCE_DATE_EPOCH
              Seconds since 1970-01-01 00:00:00 UTC. When set, every
              stamp the program writes (the computation stamp of an LCC
              output file, the save stamp of an input data file, the
              date of a printed report) and a new project's default
              base year come from this instant, read in UTC, instead of
              the machine's clock, so two runs of the same inputs write
              the same bytes. A value that is not a whole number from 0
              to 253402300799 (the end of the year 9999) is refused with
              exit status 2.

       VEXO_PRINT_COMMAND
              The command the interactive program's "Printer" choice
              sends a report to, instead of lp.

EXIT STATUS
       0      Every file was computed and written.
       1      An input could not be used (missing, not an input data
              file or LCC output file, malformed, or not computable),
              the files to compare do not agree, or a result could not
              be written; the other files were still done.
       2      The command line, or SOURCE_DATE_EPOCH, is wrong; nothing
              was done.

EXAMPLES
)";
  // `first` puts a blank line between groups of examples but not before the first; commands
  // without examples add nothing.
  bool first = true;
  for (const CommandSpec& s : specs) {
    if (s.examples.empty()) continue;
    if (!first) page += "\n";
    page += s.examples;
    first = false;
  }
  return page;
}

int RunCommandLine(std::vector<std::string> args, CommandLineIo& io) {
  if (args.empty()) return kExitUsage;
  const std::vector<CommandSpec> specs = AllCommands();
  ParsedCommandLine p = ParseCommandLine(specs, args);
  if (!p.error.empty()) {
    std::fprintf(io.err, "vexo: %s\n%s\n", PrintableText(p.error).c_str(), kHint);
    return kExitUsage;
  }
  if (p.help) {
    std::fputs(HelpText().c_str(), io.out);
    return std::fflush(io.out) == 0 ? kExitSuccess : kExitInputProblem;
  }
  if (p.version) {
    std::fputs(VersionText().c_str(), io.out);
    return std::fflush(io.out) == 0 ? kExitSuccess : kExitInputProblem;
  }
  BatchRunner runner(io);
  runner.SetInputs(p.call.files, JobsOf(p.call));
  return p.spec->run(runner, p.call);
}

int RunCommandLine(int argc, char** argv) {
  BatchFileSystem files(".");
  SystemClock clock;
  // The last value turns the progress line on only when standard error is a terminal, so a log
  // file gets no "\r" lines.
  CommandLineIo io{files, clock, stdout, stderr, ::isatty(STDERR_FILENO) == 1};
  return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), io);
}

}  // namespace vexo
