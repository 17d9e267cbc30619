#include "cli/commands.h"

#include <charconv>
#include <optional>
#include <string>

namespace vexo {

namespace {
// The -j value as a number of workers, or nullopt when it is none.
std::optional<unsigned> ParseJobs(const std::string& text) {
  unsigned n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxJobs)
    return std::nullopt;
  return n;
}

std::string JobsValueProblem(const std::string& text) {
  if (ParseJobs(text)) return {};
  return "-j takes a number of workers from 1 to " + std::to_string(kMaxJobs) + ", got \"" + text +
         "\"";
}
}  // namespace

const OptionSpec kJobsOption{"--jobs", 'j', true, false, JobsValueProblem};

unsigned JobsOf(const Invocation& call) {
  return ParseJobs(call.Value(std::string(kJobsOption.longName))).value_or(0);
}

std::vector<CommandSpec> AllCommands() {
  std::vector<CommandSpec> all;
  for (std::vector<CommandSpec> (*family)() :
       {ComputeCommands, ReportCommands, CompareCommands, SweepCommands, UncertaintyCommands,
        DataCommands}) {
    std::vector<CommandSpec> some = family();
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

}  // namespace vexo
