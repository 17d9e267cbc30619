// Small helpers for tests that work on the host itself rather than through
// the platform layer: whole files in and out, and shell commands with their
// output. Test fixtures only; the program has its own file system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexo::testing {

/// `s` as one word for /bin/sh: in single quotes, each ' inside written '\''.
std::string ShellQuote(std::string_view s);

/// Runs `command` with /bin/sh and returns what it wrote to its standard
/// output (empty when it could not be started). Standard error is not
/// caught unless the command sends it along (2>&1).
std::string CommandOutput(const std::string& command);

/// The whole file as bytes; empty when it is missing or cannot be read.
std::string ReadHostFile(const std::filesystem::path& path);

/// Writes `text` to `path` as it stands (no line-end translation), making
/// the folders above it as needed.
void WriteHostFile(const std::filesystem::path& path, std::string_view text);

/// Sets the environment variable `name` to `value` (removes it for null)
/// while it lives and puts back what the test process had: the suite also
/// runs with SOURCE_DATE_EPOCH fixed, and a case must not change that.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace vexo::testing
