// What every fuzz target of a reader that a check runs on past its faults
// holds of it: the faults a check keeps are none exactly when the loader
// accepts the text, the first is the loader's own, and each names the file
// and a line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/run_error.h"

namespace vexo::fuzz {

/// `loaderSays`: the loader's RunError message, "" when it accepted the
/// text; `faults`: what the check kept; `file`: the name both were given.
/// `sameFirst` false: a loader that gives no message of its own.
inline void RequireCheckAgrees(const char* target, const std::string& loaderSays,
                               const std::vector<RunError>& faults, const std::string& file,
                               bool sameFirst = true) {
  const auto broken = [&](const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n%s\n", target, what, detail.c_str());
    std::abort();
  };
  if (faults.empty() != loaderSays.empty())
    broken("the check and the loader disagree on whether the file is fine",
           loaderSays + " / " + std::to_string(faults.size()) + " faults");
  if (sameFirst && !faults.empty() && faults[0].Message() != loaderSays)
    broken("the check's first fault is not the loader's", faults[0].Message() + " / " + loaderSays);
  for (const RunError& e : faults)
    if (e.file() != file || e.line() <= 0) broken("a fault without file and line", e.Message());
}

}  // namespace vexo::fuzz
