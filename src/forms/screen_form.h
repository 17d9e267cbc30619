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
//      |  read the screen, frame, headings, labels by visibility class,
//      |  active fields, values, checks, group markers, table columns in
//      |  one band or two, generated rows, footers and row 25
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

#include "forms/editor_state.h"
#include "forms/screen_file.h"
#include "toolkit/edit_form.h"

namespace vexo {

class FileSystem;
struct Project;
struct Screen;
struct TitleLists;

/// The screen kinds: which headings, notes and checks a screen gets.
enum class ScreenKind {
  AnnualOMR = -1,
  TaxData = 0,
  GeneralData = 1,
  Replacements = 2,
  CostPhasing = 3,
  NonAnnualOMR = 4,
  CapitalCost = 5,
  EnergyUses = 6,
  UserEscalation = 7,
  Financing = 8,
  UsageIndexes = 9,
  InitialDepreciation = 10,
  ReplacementDepreciation = 11,  ///< of replacement ScreenRequest::replacement (1..9)
  ModifiedDoeEscalation = 107,
};

/// How the user left a screen.
enum class ScreenOutcome {
  Finished,   ///< PgDn, every check passed
  BackedUp,   ///< PgUp, every check passed; or Esc, with the values, the
              ///< record and the editor's state as the screen was shown
  SkipToEnd,  ///< F10 (editing an existing file), every check passed
  StartOver,  ///< F9, confirmed: no check, nothing to keep
};

/// What a screen works with: the screen to draw on, the folder of the
/// screen files, the record and the editor's state, the title lists.
struct ScreenContext {
  Screen& scr;
  FileSystem& files;
  Project& project;
  EditorState& editor;
  const TitleLists& titles;
};

struct ScreenRequest {
  std::string fileName;  ///< "genproj.scr", from the current directory
  int screenNumber = 1;
  ScreenKind kind = ScreenKind::TaxData;
  int replacement = 0;        ///< kind ReplacementDepreciation: 1..9
  std::string titleSuffix;    ///< kinds 7, 107 and 9: the energy type's name
  /// Kinds 7 and 9: the years of the schedule's pairs that lie beyond the
  /// pairs the screen holds; the total-years check counts them too.
  int yearsBeyondScreen = 0;
  std::string dataFileName;   ///< for the header line; "" = unnamed
  int component = 0;          ///< 0, or the capital component 1..6 the screen is for
  std::string componentName;  ///< its name, for row 4
};

/// One field as the form edits it, and where it comes from.
struct ActiveField {
  FormField form;
  int value = 0;        ///< the caller's number of the value
  int tableColumn = 0;  ///< 0 for a single field, else 1..m
};

/// A screen as built: what EditForm edits, and how it maps to the caller's
/// values.
struct BuiltScreen {
  ScreenDefinition def;
  int columns = 0;           ///< table columns in use (0 without a table)
  int singles = 0;           ///< F: active single fields
  int perColumn = 0;         ///< G: active fields of one table column
  std::vector<ActiveField> active;  ///< 1..H (element 0 unused)
  int frameBottom = 0;       ///< the frame's bottom row as drawn (kind 3 grows it)

  int H() const { return static_cast<int>(active.size()) - 1; }
  TableKind Table() const { return columns > 1 ? def.tableKind : TableKind::None; }
};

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
