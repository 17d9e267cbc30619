// EditInputData: the input data editor. It leads the user through the
// description of one project alternative, a step after another, in a fixed
// order; when editing an existing file the user jumps into that order at a
// section. Every completed step is remembered, so Esc or PgUp goes back one
// step at a time; F9 starts over (the editor ends without saving), F10 (an
// existing file only) skips to the end-of-entry menu.
//
//   create: analysis type -> dollar basis and notice
//   edit:   file choice -> section menu --------------------------+
//                                                                  v
//   general data (OMB notice first, type 5) -> tax data (types 1, 2)
//     -> construction midpoint (types 6, 7 with planning/construction)
//     -> component question -> [component names -> component menu (edit)]
//     -> per component: capital cost -> cost phasing -> depreciation (type 1)
//           -> annual OM&R -> non-annual OM&R -> replacements
//           -> replacement depreciation (type 1)
//     -> energy uses -> [block-rate entry] -> [DOE data] -> escalation
//           schedules -> usage indexes
//     -> financing (types 1-3): question -> [temporary question]
//           -> [temporary financing] -> loans
//     -> end-of-entry menu: save & compute | review (section menu) | exit
//
// The steps are in project_steps, energy_steps and financing_steps; this
// file is the order, the history and the menus. The editor edits the record
// it is given, and writes nothing but the saved input data file: "Save Input
// Data & Compute LCC" ends it with the saved file's name, for the caller to
// compute (the computation run is the shell's).
#pragma once

#include <string>

#include "editor/editor_run.h"

namespace vexo {

enum class EditMode { Create, Edit };

/// How an editor run ended.
struct EditorOutcome {
  enum class Kind {
    Saved,  ///< the input data file `fileName` is written: compute it
    Left,   ///< exit without saving, start over, or backed out of the first step
  };
  Kind kind = Kind::Left;
  std::string fileName;  ///< the saved file's base name
};

/// One run of the editor on `project` (replaced by the file chosen, or
/// cleared for a new one; left as last edited whatever the outcome).
EditorOutcome EditInputData(EditorServices& services, Project& project, EditMode mode);

/// The save's check of the energy schedules: the notice to show when an
/// energy use's escalation years fall short of the study period or its
/// usage-index years of the service period; empty when they cover them.
std::vector<std::string> ShortScheduleNotice(const Project& p);

}  // namespace vexo
