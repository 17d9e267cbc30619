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
//   general data (OMB notice first, type 5)
//     -> tax data                    types 1, 2
//     -> construction midpoint       types 6, 7 with a planning/construction period
//     -> component question
//     -> component names             with components
//     -> component menu              an existing file with components
//     -> per component (the whole project without components):
//          capital cost
//          -> cost phasing           a planning/construction period, not types 6, 7
//          -> depreciation           type 1, the component's method asks for it
//          -> annual OM&R -> non-annual OM&R -> replacements
//          -> replacement depreciation    type 1, a replacement's method asks for it
//        then the next component, the component menu again (from it), or:
//     -> energy uses
//     -> block-rate entry            electricity priced from a block rate file
//     -> DOE data                    an energy use with DOE rates
//     -> escalation schedules -> usage indexes
//     -> financing question          types 1-3
//     -> temporary question          financing, a planning/construction period,
//                                    no temporary loan yet
//     -> temporary financing         financing, a planning/construction period,
//                                    a temporary loan held or wanted
//     -> loans                       financing
//     -> end-of-entry menu: save & compute | review (section menu) | exit
//
// A step whose condition does not hold is passed by (editor/edit_flow.h
// holds the table this diagram reads).
//
// The steps are in project_steps, energy_steps and financing_steps, their
// order in edit_flow; this file is the history and the menus. The editor edits the record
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
