// BlockRateEntryStep: the block rate file (monthly kWh costs) of electricity
// priced month by month, in mode BlockAndDemandRates the demand rate file
// (monthly kW demand costs), and the twelve monthly consumption values (and
// maximum demand values with a demand rate file). Both files are made by a
// separate rate program and read from the current directory; this step only
// names them.
//
//   1 block rate file: none yet -> pick list (Esc: Back)
//                      named    -> name field (Esc/PgUp: Back; empty: the
//                                  pick list; a name not found: the message
//                                  and the field again)
//   2 demand rate file (mode BlockAndDemandRates only):
//                      named    -> name field (Esc/PgUp: step 1; empty: the
//                                  question), else the Y/N question (Esc:
//                                  step 1; Y: pick list, Esc there: step 1)
//   3 monthly values: 24 with a demand rate file, else 12 (Back: step 1)
//
// A typed name is a plain name of letters, digits, '_' and '-', and is
// stored only once its file is found. F9 (confirmed) and F10 (while an
// existing file is edited) on the name fields and the monthly form end the
// step as StartOver and SkipToEnd.
#include <string>
#include <type_traits>
#include <vector>

#include "base/ascii.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/file_names.h"
#include "editor/energy_steps.h"
#include "project/rate_tables.h"
#include "forms/screen_values.h"
#include "platform/file_system.h"
#include "project/project.h"
#include "toolkit/edit_field.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

struct RateFileTexts {
  const char* extension;
  ChooseMode mode;
  const char* prompt;
  int promptCol;
  const char* madeBy;
  const char* ifEmpty;
  const char* missing;
};

const RateFileTexts kBlockRateFile = {
    ".BLK",
    ChooseMode::BlockRateFile,
    "Enter block rate filename for kWh costs:         .BLK",
    18,
    "Make one from a CSV: vexo data blockrate FILE.csv -o NAME.BLK (see README).",
    "If no filename is entered, all available block rate files will be ",
    "Block rate file "};
const RateFileTexts kDemandRateFile = {
    ".DMD",
    ChooseMode::DemandRateFile,
    "Enter demand rate filename for kW demand costs:         .DMD",
    11,
    "Make one from a CSV: vexo data demand FILE.csv -o NAME.DMD (see README).",
    "If no filename is entered, all available demand rate files will be ",
    "Demand rate file "};

constexpr int kNameRow = 10;
constexpr int kNameCol = 59;

enum class NameOutcome { Chosen, Cleared, Back, StartOver, SkipToEnd };

// The name field of a rate file already named in `stored`. The entry
// replaces it only when its file exists; an empty entry clears it.
NameOutcome AskRateFileName(EditorRun& run, const RateFileTexts& t, std::string& stored) {
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  const bool editing = run.state.editingExisting;
  std::string typed(BaseName(stored));
  std::string message;
  for (;;) {
    scr.mem.Color(r.NormalFg, r.NormalBg);
    scr.mem.Cls();
    ShowCentered(scr, t.madeBy, 0, 15);
    ShowCentered(scr, t.ifEmpty, 0, 16);
    ShowCentered(scr, "displayed for selection.", 0, 17);
    scr.mem.Locate(kNameRow, t.promptCol);
    scr.mem.Print(t.prompt);
    DrawStartOverLine(scr, editing);
    if (!message.empty()) ShowCentered(scr, message, 1, 12);
    const Key exitKey = EditOneField(scr, kNameRow, kNameCol, typed, "????????");
    if (exitKey == Key(1, kEsc) || exitKey == ExtendedKey(Scan::PgUp)) return NameOutcome::Back;
    if (exitKey == ExtendedKey(Scan::F9)) {
      if (ConfirmStartOver(scr, editing)) return NameOutcome::StartOver;
      continue;
    }
    const bool skip = exitKey == ExtendedKey(Scan::F10);
    if (skip && !editing) continue;
    if (typed.empty()) {
      stored.clear();
      return NameOutcome::Cleared;
    }
    if (!IsTypedFileName(typed)) {
      message = "Illegal character in filename";
      continue;
    }
    // The stored name as it was written when the entry still names it.
    const std::string name =
        EqualIgnoringAsciiCase(typed, BaseName(stored)) ? stored : typed + t.extension;
    if (!run.services.files.Exists(name)) {
      message = std::string(t.missing) + name + " is not available in current drive.";
      continue;
    }
    stored = name;
    return skip ? NameOutcome::SkipToEnd : NameOutcome::Chosen;
  }
}

// The pick list of the rate files; false when the user backed out or there
// are none.
bool PickRateFile(EditorRun& run, const RateFileTexts& t, std::string& stored) {
  const std::optional<std::string> name = ChooseProjectFile(run.services.dialogs, t.mode);
  if (!name) return false;
  stored = *name + t.extension;
  return true;
}

enum class Demand { Yes, No, Back };

Demand AskForDemandRates(Screen& scr) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  scr.mem.Locate(10, 10);
  scr.mem.Print("Do you want to calculate monthly kW demand using a demand rate file");
  scr.mem.Locate(11, 10);
  scr.mem.Print("and monthly maximum kW demand values? (Y/N) ");
  scr.mem.ShowCursor(true);
  Demand answer = Demand::Back;
  for (;;) {
    const Key k = GetKey(scr);
    if (k == Key(1, kEsc)) break;
    const char c = k.size() == 1 ? AsciiUpper(k[0]) : '\0';
    if (c == 'Y' || c == 'N') {
      answer = c == 'Y' ? Demand::Yes : Demand::No;
      break;
    }
  }
  scr.mem.ShowCursor(false);
  return answer;
}

// The monthly form of screen `screen`: the use, and the demand when `S`
// names it.
template <class S>
StepResult MonthlyForm(EditorRun& run, int screen) {
  constexpr bool kDemand = std::is_same_v<S, MonthlyUseAndDemandFields>;
  Project& p = run.project;
  FormValues<S> v;
  for (int m = 1; m <= 12; ++m) {
    v[S::Use(m)] = PlainText(p.MonthlyUse(m));
    if constexpr (kDemand) v[S::Demand(m)] = PlainText(p.MonthlyDemand(m));
  }
  const ScreenOutcome outcome = run.RunScreen("ENERGY.SCR", screen, ScreenKind::TaxData, v);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;
  for (int m = 1; m <= 12; ++m) {
    p.MonthlyUse(m) = EntryValue(v[S::Use(m)]);
    if constexpr (kDemand) p.MonthlyDemand(m) = EntryValue(v[S::Demand(m)]);
  }
  return ResultOf(outcome);
}

// The monthly form: use, and demand when a demand rate file is named.
StepResult MonthlyValues(EditorRun& run) {
  if (run.project.DemandRateFile.empty()) return MonthlyForm<MonthlyUseFields>(run, 2);
  return MonthlyForm<MonthlyUseAndDemandFields>(run, 3);
}

}  // namespace

StepResult BlockRateEntryStep(EditorRun& run) {
  Project& p = run.project;
  for (;;) {
    // 1: the block rate file.
    if (p.BlockRateFile.empty()) {
      if (!PickRateFile(run, kBlockRateFile, p.BlockRateFile)) return StepResult::Back;
    } else {
      switch (AskRateFileName(run, kBlockRateFile, p.BlockRateFile)) {
        case NameOutcome::Back:
          return StepResult::Back;
        case NameOutcome::StartOver:
          return StepResult::StartOver;
        case NameOutcome::SkipToEnd:
          return StepResult::SkipToEnd;
        case NameOutcome::Cleared:
          continue;
        case NameOutcome::Chosen:
          break;
      }
    }

    // 2: the demand rate file.
    bool again = false;
    while (run.state.blockRateMode == BlockRateMode::BlockAndDemandRates) {
      if (p.DemandRateFile.empty()) {
        const Demand answer = AskForDemandRates(run.services.screen);
        if (answer == Demand::No) break;
        again = answer == Demand::Back || !PickRateFile(run, kDemandRateFile, p.DemandRateFile);
        break;
      }
      const NameOutcome o = AskRateFileName(run, kDemandRateFile, p.DemandRateFile);
      if (o == NameOutcome::StartOver) return StepResult::StartOver;
      if (o == NameOutcome::SkipToEnd) return StepResult::SkipToEnd;
      if (o == NameOutcome::Cleared) continue;  // the question again
      again = o == NameOutcome::Back;
      break;
    }
    if (again) continue;

    // 3: the monthly values.
    const StepResult monthly = MonthlyValues(run);
    if (monthly != StepResult::Back) return monthly;
  }
}

}  // namespace vexo
