#include "cli/commands.h"

namespace vexo {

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
