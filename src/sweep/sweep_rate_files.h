// The rate files of one alternative during a sweep: each file's text is read
// once through the source the caller gives and kept, each table parsed once,
// and the charges of its schedules multiplied by the price factor of the
// point being computed. So a sweep of any length reads and parses a rate
// file once, and the "price" quantity reaches electricity priced month by
// month from rate files as well as the prices in the record.
#pragma once

#include <map>
#include <string>

#include "compute/rate_files.h"

namespace vexo {

class SweepRateFiles : public RateFileSource {
 public:
  explicit SweepRateFiles(RateFileSource& files) : files_(files) {}

  /// The factor on every charge (fixed charges, block and demand prices)
  /// for the computations that follow; 1 gives the files' own tables.
  void SetPriceFactor(double factor) { factor_ = factor; }

  /// The file's text as `files` gave it the first time it was asked for.
  std::string_view Text(const std::string& name) override;
  const BlockRateTable& BlockTable(const std::string& name) override;
  const DemandRateTable& DemandTable(const std::string& name) override;

 private:
  RateFileSource& files_;
  std::map<std::string, std::string> texts_;
  double factor_ = 1;
  BlockRateTable block_;
  DemandRateTable demand_;
};

}  // namespace vexo
