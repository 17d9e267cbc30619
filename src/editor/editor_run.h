// One run of the input data editor: what it works with (the services of the
// program around it, the project record, the editor's own state) and what
// every step shares: running a data screen of the current file and
// component, and the one-key questions and notices of the steps. The flow
// (editor/edit_input_data.h) strings the steps together; the steps live in
// their own files by section (project and cost data, energy, financing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/file_dialogs.h"
#include "forms/editor_state.h"
#include "forms/screen_fields.h"
#include "forms/screen_form.h"

namespace vexo {

class Clock;
class FileSystem;
class Pauser;
struct Project;
struct Screen;
struct TitleLists;

/// What the editor asks of the program around it.
struct EditorServices {
  Screen& screen;
  FileSystem& files;  ///< the data directory's files (and the support files, unless below)
  Clock& clock;       ///< the current year for a new project's dates, the save stamp
  Pauser& pauser;     ///< the two-second pause after a refusal
  const TitleLists& titles;
  DialogContext& dialogs;               ///< the file to edit, the name to save under
  std::string energyPriceFileBase;      ///< "ENCOST93": the DOE projection files
  std::string discountRateFile;         ///< "DISRAT93.FIL"
  /// Where the screens, depreciation tables and editions are read; nullptr =
  /// `files` (the program passes the search over their places).
  FileSystem* supportFiles = nullptr;
  FileSystem& SupportFiles() const { return supportFiles != nullptr ? *supportFiles : files; }
};

/// How a step ends: on to the next, back one step, to the end-of-entry menu
/// (F10 while editing an existing file), start over (F9 confirmed; the editor
/// ends without saving), or back to the energy uses screen (a DOE projection
/// file that cannot be found).
enum class StepResult { Next, Back, SkipToEnd, StartOver, ToEnergyUses };

/// A data screen's outcome as the flow acts on it.
StepResult ResultOf(ScreenOutcome outcome);

struct EditorRun {
  EditorRun(EditorServices& services, Project& project) : services(services), project(project) {}

  EditorServices& services;
  Project& project;
  EditorState state;
  std::string fileName;  ///< the input data file's base name; "" while unnamed
  int component = 0;     ///< the component the cost steps are for (0: the whole project)

  /// The form interpreter's view of this run.
  ScreenContext Screens();

  /// Runs screen `screen` of `file` as `kind` with the values 1..n (element
  /// 0 unused) for the current component (`component` 0 when the screen is
  /// not a component's), the file name in the header.
  ScreenOutcome RunScreen(const std::string& file, int screen, ScreenKind kind,
                          std::vector<std::string>& values, int forComponent = 0,
                          const std::string& titleSuffix = {}, int replacement = 0);
  /// The same for a request the step has filled in; the header's file name
  /// and the component's name are this run's.
  ScreenOutcome RunScreen(ScreenRequest req, std::vector<std::string>& values);
  /// The same with the values by the names of the screen's fields, which
  /// are checked against the screen file.
  template <class S>
  ScreenOutcome RunScreen(const std::string& file, int screen, ScreenKind kind, FormValues<S>& values,
                          int forComponent = 0, const std::string& titleSuffix = {}, int replacement = 0) {
    return RunScreen(Request(file, screen, kind, forComponent, titleSuffix, replacement, &S::kFields),
                     values.All());
  }
  template <class S>
  ScreenOutcome RunScreen(ScreenRequest req, FormValues<S>& values) {
    req.fields = &S::kFields;
    return RunScreen(std::move(req), values.All());
  }

  /// The header of the editor's screens on a cleared screen.
  void Header();

 private:
  static ScreenRequest Request(const std::string& file, int screen, ScreenKind kind, int forComponent,
                               const std::string& titleSuffix, int replacement, const ScreenFields* fields);
};

/// The answer to a one-key question of the editor: Y or N in either case,
/// Enter and PgDn the default, Esc and PgUp back; other keys are ignored.
enum class Answer { Yes, No, Back };

/// Centres `question` followed by the default ("Y" or "N") on `row`, shows
/// the cursor on the default and reads the answer (the default is printed
/// over with the answer given).
Answer AskYesNo(Screen& scr, std::string_view question, bool defaultYes, int row);

/// `text` at (row, col) in the current colours.
void PrintAt(Screen& scr, int row, int col, std::string_view text);

/// One field typed outside a form (a file name, a date, a period): `text`
/// edited under `picture` at (row, col) on the field background, from its
/// first position; the key that ended it.
Key EditOneField(Screen& scr, int row, int col, std::string& text, std::string_view picture);

}  // namespace vexo
