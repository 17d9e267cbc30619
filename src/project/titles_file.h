// The titles file "titles.fil": the fixed display lists of the program
// (energy type and unit names, rate schedule types, analysis types, dollar
// basis labels, three report labels, month names), 47 text items in that
// order. The lists are indexed from 1 by the codes the project record
// stores (EnergyTypeNames(1) is the name of energy type 1); they live beside
// the record because the editor, the reports and the comparisons all name
// its codes through them.
#pragma once

#include <string>
#include <string_view>

#include "base/table.h"

namespace vexo {

inline constexpr const char* kTitlesFileName = "titles.fil";
/// The most bytes read as a titles file: 47 short items.
inline constexpr size_t kMaxTitlesFileBytes = 64 * 1024;
inline constexpr int kTitleItems = 47;

struct TitleLists {
  TitleLists();
  Table<std::string, 1> EnergyTypeNames{"EnergyTypeNames"};      ///< (1..9)
  Table<std::string, 1> EnergyUnitNames{"EnergyUnitNames"};      ///< (1..9)
  Table<std::string, 1> RateScheduleNames{"RateScheduleNames"};  ///< (1..3)
  Table<std::string, 1> AnalysisTypeNames{"AnalysisTypeNames"};  ///< (1..7), by AnalysisType code
  Table<std::string, 1> DollarBasisNames{"DollarBasisNames"};    ///< (1..4)
  Table<std::string, 1> ReportLabelNames{"ReportLabelNames"};    ///< (1..3)
  Table<std::string, 1> MonthNames{"MonthNames"};                ///< (1..12)
};

/// Reads the 47 items; a file with fewer is a RunError naming the file, the
/// line and the list the missing item belongs to. Anything after the 47th
/// item is ignored.
TitleLists ReadTitlesFile(const std::string& fileName, std::string_view text);

}  // namespace vexo
