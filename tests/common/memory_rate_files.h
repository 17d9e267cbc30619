// Rate files held in memory, for the tests and the benchmarks: the block
// and demand rate files a computation reads, without a file system. Names
// are matched without regard to case, as file names are.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/run_error.h"
#include "compute/rate_files.h"

namespace vexo {

class MemoryRateFiles : public RateFileSource {
 public:
  void Add(const std::string& name, std::string text) { files_[AsciiUpper(name)] = std::move(text); }

  std::string_view Text(const std::string& name) override {
    auto it = files_.find(AsciiUpper(name));
    if (it == files_.end()) throw RunError(name, 0, 0, "the rate file cannot be opened");
    return it->second;
  }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace vexo
