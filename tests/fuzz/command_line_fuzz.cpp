// Fuzz target of the command-line parser: the input's bytes split at NUL
// into arguments. Any arguments give a usage error, --help, --version, or a
// command whose files are within its bounds and not empty and whose option
// values are not empty; the usage error, as shown, holds no control
// character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/printable.h"
#include "cli/commands.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "command_line_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<vexo::CommandSpec> specs = vexo::AllCommands();
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  vexo::ParsedCommandLine p = vexo::ParseCommandLine(specs, args);
  if (!p.error.empty()) {
    for (char c : vexo::PrintableText(p.error))
      if (static_cast<unsigned char>(c) < 32) Broken("a control character in a usage error");
    return 0;
  }
  if (p.help || p.version) return 0;
  if (!p.spec) Broken("no command, no error, no help");
  const size_t n = p.call.files.size();
  if (n < p.spec->minFiles || n == 0 || (p.spec->maxFiles != 0 && n > p.spec->maxFiles))
    Broken("a file count outside the command's bounds");
  for (const std::string& f : p.call.files)
    if (f.empty()) Broken("an empty file argument");
  for (const auto& [option, values] : p.call.values)
    for (const std::string& v : values)
      if (v.empty()) Broken("an empty option value");
  return 0;
}
