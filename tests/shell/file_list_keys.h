// The keys that pick a file from the file dialog's list: the list shows
// the names of the data directory that match the dialog's mask, sorted by
// character code, with the first one highlighted. Shared by the screen
// tests and the command line tests that run the interactive program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ascii.h"

namespace vexo::testing {

/// "{Down}" once per name listed before `file`, then "{Enter}"; `names` are
/// the data directory's files, of which those with `file`'s extension (in
/// any case) are listed.
inline std::string FileListKeys(std::vector<std::string> names, const std::string& file) {
  const std::string ext = file.substr(file.rfind('.'));
  std::erase_if(names, [&](const std::string& n) {
    return n.size() <= ext.size() || !EqualIgnoringAsciiCase(n.substr(n.size() - ext.size()), ext);
  });
  std::sort(names.begin(), names.end());
  std::string keys;
  for (const std::string& n : names) {
    if (n == file) return keys + "{Enter}";
    keys += "{Down}";
  }
  ADD_FAILURE() << file << " is not in the data directory";
  return keys;
}

}  // namespace vexo::testing
