// Which screen of which screen definition file each editor step runs, for
// which analysis types, with which kind and how many values: the editor's
// map of the twelve shipped files. The editor flow takes its screens from
// here, and `make screens` draws every entry for every type that uses it.
#pragma once

#include <string>
#include <vector>

#include "forms/screen_fields.h"
#include "forms/screen_request.h"
#include "project/project.h"

namespace vexo {

/// The screen files of the general data and costs by analysis type:
/// taxproj/TAXARC/TAXREP (type 1), taxproj/TAXARC/GENREP (type 2),
/// milproj/MILARC/MILREP (types 6, 7), genproj/genARC/GENREP (the others).
std::string ProjectScreenFile(AnalysisType t);     ///< general data, capital cost, tax data
std::string RecurringCostScreenFile(AnalysisType t);  ///< annual and non-annual OM&R
std::string ReplacementScreenFile(AnalysisType t);
/// The replacements' screen in that file: 2 in TAXREP.SCR (after the
/// depreciation screen), else 1.
int ReplacementScreenNumber(AnalysisType t);

/// One use of a screen by the editor.
struct ScreenUse {
  std::string step;  ///< what the screen is for, "general project data"
  std::string file;
  int screen = 1;
  ScreenKind kind = ScreenKind::TaxData;
  const ScreenFields* fields = nullptr;  ///< the names of its fields
  /// n the step passes; 0 for kind 3 (one per phasing row).
  int Values() const { return fields->generatedRows ? 0 : fields->ValueCount(); }
};

/// Every screen the editor runs for analysis type `t`, in the order of the
/// editor's steps (the energy schedules once for each of kinds 7, 107 and 9).
std::vector<ScreenUse> ScreensFor(AnalysisType t);

}  // namespace vexo
