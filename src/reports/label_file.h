// Report label files: the wording of the reports ("CASHFLW4.FLD" and the
// others), supplied beside the program and read from the current directory
// by their bare names.
//
// A file holds one or more sections, each a count line n and then n records
// of two items, a label number and its text (by the shared item rules, so a
// text with leading or trailing blanks or a comma is quoted). A section is
// read into a table of slots 0..capacity that all start empty: each record
// fills the slot of its own number, so records may come in any order, a
// missing number leaves an empty slot (it prints as an empty line) and a
// repeated number overwrites the earlier text. Exactly n records are read
// after a count of n and nothing after the last section asked for.
//
// A missing file, a count or label number that is not a number, a label
// number outside 0..capacity or a file that ends before the announced
// records is a RunError naming the file and the line. The strict reading of
// the shipped files' tests also refuses a repeated label number and anything
// after the last section.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class FileSystem;

/// Capacity of a section whose highest label number is its own count.
inline constexpr int kCapacityIsCount = -1;

/// One section of a label file: label texts by number, 0..Capacity().
class LabelTable {
 public:
  LabelTable(std::string fileName, int capacity);

  /// Label k; an empty text for a number the file left out. A number outside
  /// 0..Capacity() is a RunError (a report asking for a label that cannot be).
  const std::string& operator()(int k) const;
  int Capacity() const { return static_cast<int>(slots_.size()) - 1; }
  /// True when the file gave label k (its text may still be empty).
  bool Given(int k) const { return k >= 0 && k <= Capacity() && given_[static_cast<size_t>(k)]; }
  void Set(int k, std::string text);

 private:
  std::string fileName_;
  std::vector<std::string> slots_;
  std::vector<bool> given_;
};

enum class LabelFileReading {
  AsTheProgramDoes,  ///< a repeated number overwrites; nothing after the last section is read
  Strict,            ///< a repeated number or text after the last section is refused
};

/// Name and section capacities of one label file.
struct LabelFileLayout {
  std::string_view fileName;
  std::span<const int> capacities;
};

inline constexpr int kCashFlowLabelCapacities[] = {72};
inline constexpr int kInputListingLabelCapacities[] = {
    kCapacityIsCount, kCapacityIsCount, kCapacityIsCount, kCapacityIsCount,
    kCapacityIsCount, kCapacityIsCount, kCapacityIsCount};
inline constexpr int kDetailedReportLabelCapacities[] = {136};
inline constexpr int kComparisonLabelCapacities[] = {14, 100};

/// Annual cash flow report: one section, labels 0..72.
inline constexpr LabelFileLayout kCashFlowLabels{"CASHFLW4.FLD", kCashFlowLabelCapacities};
/// Input data listing: seven sections, each up to its own count.
inline constexpr LabelFileLayout kInputListingLabels{"PRNTDAT4.FLD",
                                                     kInputListingLabelCapacities};
/// Detailed LCC report: one section, labels 0..136.
inline constexpr LabelFileLayout kDetailedReportLabels{"PRNTLCC4.FLD",
                                                       kDetailedReportLabelCapacities};
/// Comparisons: sections of 0..14 and 0..100. The lowest-LCC list reads the
/// first section only (a span of its first capacity).
inline constexpr LabelFileLayout kComparisonLabels{"COMPARE4.FLD", kComparisonLabelCapacities};

/// Reads one table per entry of `capacities` from the file text.
std::vector<LabelTable> ReadLabelFile(const std::string& fileName, std::string_view text,
                                      std::span<const int> capacities,
                                      LabelFileReading how = LabelFileReading::AsTheProgramDoes);

/// Reads the label file `layout.fileName` from the current directory.
/// The most bytes read as a report label file: the shipped ones are under
/// 8 KB.
inline constexpr size_t kMaxLabelFileBytes = 256 * 1024;

std::vector<LabelTable> LoadLabelFile(FileSystem& fs, const LabelFileLayout& layout);

}  // namespace vexo
