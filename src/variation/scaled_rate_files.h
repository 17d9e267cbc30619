// The rate files of one alternative while it is computed again and again
// (a sweep, the draws of a simulation): each file's text is read once
// through the source the caller gives and kept, each table parsed once, and
// the charges of its schedules multiplied by the price factor of the
// computation at hand. So a run of any length reads and parses a rate file
// once, and the "price" quantity reaches electricity priced month by month
// from rate files as well as the prices in the record. One object serves
// one thread; SharedRateTexts lets several read one set of files.
#pragma once

#include <map>
#include <mutex>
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

/// The texts of rate files, read through `files` once each and kept, for
/// the objects of several threads at once (each with a SweepRateFiles of
/// its own over this one): a text is read under a lock, and a text once
/// read stays where it is until this object ends.
class SharedRateTexts : public RateFileSource {
 public:
  explicit SharedRateTexts(RateFileSource& files) : files_(files) {}
  std::string_view Text(const std::string& name) override;

 private:
  RateFileSource& files_;
  std::mutex lock_;
  std::map<std::string, std::string> texts_;
};

}  // namespace vexo
