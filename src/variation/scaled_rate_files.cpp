#include "variation/scaled_rate_files.h"

namespace vexo {

std::string_view SweepRateFiles::Text(const std::string& name) {
  auto it = texts_.find(name);
  if (it == texts_.end()) it = texts_.emplace(name, std::string(files_.Text(name))).first;
  return it->second;
}

const BlockRateTable& SweepRateFiles::BlockTable(const std::string& name) {
  const BlockRateTable& files = RateFileSource::BlockTable(name);
  if (factor_ == 1) return files;
  block_ = files;
  for (int s = 1; s <= block_.numSchedules; ++s)
    for (Single& price : block_.schedule[static_cast<size_t>(s)].price)
      price = ToSingle(price * factor_);
  return block_;
}

const DemandRateTable& SweepRateFiles::DemandTable(const std::string& name) {
  const DemandRateTable& files = RateFileSource::DemandTable(name);
  if (factor_ == 1) return files;
  demand_ = files;
  for (int s = 1; s <= demand_.numSchedules; ++s)
    for (Single& price : demand_.schedule[static_cast<size_t>(s)].price)
      price = ToSingle(price * factor_);
  return demand_;
}

std::string_view SharedRateTexts::Text(const std::string& name) {
  const std::lock_guard<std::mutex> hold(lock_);
  auto it = texts_.find(name);
  if (it == texts_.end()) it = texts_.emplace(name, std::string(files_.Text(name))).first;
  return it->second;
}

}  // namespace vexo
