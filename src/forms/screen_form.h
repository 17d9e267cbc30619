// RunScreenForm: the form interpreter. It loads one screen of a screen
// definition file (forms/screen_file.h), draws it for the project's
// analysis type, lets the user edit it through EditForm, applies the checks
// of the screen's kind (forms/screen_kinds.h), inserts and deletes table
// rows and columns, and returns the edited values as texts with how the user
// left the screen. The caller converts between the project record and the
// texts before and after the call; only the general project data (the
// dates, stored by its checks) and the energy uses (the block-rate mode,
// and the data of a use that moves with its column) write to the record or
// the editor's state themselves, besides EditorState::tableOrigin, which
// follows the table's columns and pairs as they move.
//
//   BuildScreen (steps 1-12, redone after every insert or delete)
//      |  read the screen (and check it against the request's field
//      |  names), frame, headings, labels by visibility class, active
//      |  fields, values, checks, field help (FIELDS.HLP), "n/a" for the
//      |  fields that do not apply, group markers, table columns in one
//      |  band or two, generated rows, footers and row 25
//      v
//   EditForm --F9--> ConfirmStartOver --Y--> StartOver
//      |                   |N: edit again
//      +-- first checks of the kind (every exit but F9): refused -> edit again
//      +-- F1/F2 on a table field: delete / insert a pair row or a column
//      |       (refused when the insert would drop data) -> BuildScreen
//      +-- PgDn, Esc/PgUp, F10: the field checks of every active field,
//              the table's column check, the final checks of the kind:
//              refused -> edit again; else Finished / BackedUp / SkipToEnd
//
// Numbering: the caller's values are 1..n, n = E + m x D (the single fields,
// then table column c's field k at E + (c - 1) D + k); kind 3 passes one
// value per phasing row instead. Only the active fields (those whose label
// the analysis type sees) are edited, numbered 1..H in that order; a hidden
// value comes back empty.
#pragma once

#include <string>
#include <vector>

#include "forms/screen_request.h"

namespace vexo {

/// Steps 1 to 12 of RunScreenForm: reads the screen and draws it with
/// `values` (the caller's 0..n; n checked against the screen), for the
/// project's analysis type. A screen file that is missing or malformed, or
/// a count that does not match, is a RunError naming the file and screen.
BuiltScreen BuildScreen(ScreenContext& ctx, const ScreenRequest& req,
                        const std::vector<std::string>& values);

/// Runs the screen. `values` holds the caller's values 1..n on entry (element
/// 0 is not used) and the edited ones on return (hidden fields empty); on
/// StartOver it is left as it was.
ScreenOutcome RunScreenForm(ScreenContext& ctx, const ScreenRequest& req,
                            std::vector<std::string>& values);

/// After F9: "   New data is lost if you start over.  " and "Do you want to
/// start over (Y/N)? " on row 25; true for Y. N redraws row 25 (" <F9>=Start
/// Over ", and "<F10>= Skip to end of file " when editing an existing file).
bool ConfirmStartOver(Screen& scr, bool editingExisting);

/// Row 25 of the editor's screens in reverse colours: start over, skip to
/// the end (editing an existing file) and, at the right, the key that
/// clears a field.
void DrawStartOverLine(Screen& scr, bool editingExisting);

}  // namespace vexo
