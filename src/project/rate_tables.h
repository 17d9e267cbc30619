// The two small tables the editor, the reports and the command line read
// from files of their own:
//
// Depreciation table files ("NAME.DEP", in the current directory): the
// number of yearly factors n (2..35), then the n factors, items by the
// shared item rules. A read gives the n factors, or why there are none
// (DeprTableProblem): never a stale table of an earlier read.
//
// The discount rate file (named in the setup file, "DISRAT93.FIL"): a quoted
// title line, the edition's own (a file of the older layout begins with the
// FEMP rate and has none: it loads as before, untitled), then the FEMP
// rate, the OMB rate for public investment and regulatory analyses ("rate
// 1"), the number n of pairs, then n pairs (study period in whole years,
// OMB rate for it: "rate 2"), the years strictly increasing. Rates are
// fractions (.03 is 3 %).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "project/project.h"

namespace vexo {

class FileSystem;
class RunError;

inline constexpr int kMinDeprFactors = 2;
inline constexpr int kMaxDeprTableFactors = 35;

/// A file name as a user types one on the editor's screens (a depreciation
/// table, a rate file), without its extension: 1 to 8 letters, digits, '_'
/// or '-', so that it can name nothing but a file of the current directory.
bool IsTypedFileName(std::string_view name);

/// Why a depreciation table file gave no table.
enum class DeprTableProblem {
  None,
  NoCount,         ///< the count cannot be read, or the file is missing or cannot be read
  CountOutOfRange, ///< a count outside kMinDeprFactors..kMaxDeprTableFactors
  FactorsMissing,  ///< fewer factors than the count, or one that is not a number
};

/// A depreciation table as read: its factors, or the problem and none.
struct DeprTableRead {
  std::vector<Single> factors;
  DeprTableProblem problem = DeprTableProblem::None;

  bool Read() const { return problem == DeprTableProblem::None; }
  int Count() const { return static_cast<int>(factors.size()); }
};

/// The table of a depreciation table file's text.
DeprTableRead ReadDepreciationTableText(std::string_view text);
/// The same, with every fault (FILE:LINE: what) kept in `faults` when it is
/// given: the table is read exactly when none is kept.
DeprTableRead ReadDepreciationTableText(const std::string& fileName, std::string_view text,
                                        std::vector<RunError>* faults);

/// The table `name` + ".DEP" from the current directory; NoCount for a name
/// that is not IsTypedFileName, which is not looked up at all.
DeprTableRead ReadDepreciationTable(FileSystem& fs, const std::string& name);

struct DiscountRateFile {
  std::string title;  ///< "" for a file without a title line
  Single fempRate = 0;
  Single ombRate1 = 0;
  struct Pair {
    int years = 0;
    Single rate = 0;
    bool operator==(const Pair&) const = default;
  };
  std::vector<Pair> ombRate2;  ///< years strictly increasing, at least one pair
  bool operator==(const DiscountRateFile&) const = default;
};

/// Reads a discount rate file's text; a malformed file (a missing item, no
/// pairs, years not increasing) is a RunError naming the file and the line.
/// With `faults`, every fault is kept there instead.
DiscountRateFile ReadDiscountRateText(const std::string& fileName, std::string_view text,
                                      std::vector<RunError>* faults = nullptr);

/// The file's text, one item a line (CR LF), the title line first when the
/// title is not empty; ReadDiscountRateText reads it back to `rates`. The
/// title must be one line without a double quote (the caller checks).
std::string WriteDiscountRateText(const DiscountRateFile& rates);

/// The OMB rate for `ombRateKind` (CostEffectiveness: the rate 2 of the study
/// period, interpolated linearly between the pairs around it, the first
/// pair's rate below them and the last pair's above; any other kind: rate 1), cut to
/// four decimals of the fraction after adding .00001.
Single OmbRateFor(const DiscountRateFile& rates, OmbRateKind ombRateKind, double studyPeriodYears);

/// What the editor takes from the discount rate file.
struct FederalDiscountRates {
  Single FempDiscountRate = 0.04f;
  Single OmbDiscountRate = 0.04f;
  /// The file's title ("" when it has none or could not be read).
  std::string title;
  /// Empty when the file was read; else why the defaults of 4 % are used,
  /// naming the file, for a notice.
  std::string problem;
};

/// ReadDiscountRates: the rates of the discount rate file `fileName` in the
/// current directory for the project's OMB rate kind and study period.
FederalDiscountRates ReadDiscountRates(FileSystem& fs, const std::string& fileName,
                                       OmbRateKind ombRateKind, double studyPeriodYears);

}  // namespace vexo
