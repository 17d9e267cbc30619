// What the form interpreter is asked to run and what it builds: the screen
// kinds, how a screen was left, what a screen works with, the request of a
// step, and a screen as built (its active fields and how they map to the
// caller's values). Shared by the form loop (forms/screen_form.h) and the
// kinds' rules (forms/screen_kinds.h), which include it, not each other.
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
struct ScreenFields;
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
  /// The names of the screen's fields (forms/screen_fields.h), checked
  /// against the file as it is read; null for a screen the editor does not
  /// name (a test's own file).
  const ScreenFields* fields = nullptr;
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

}  // namespace vexo
