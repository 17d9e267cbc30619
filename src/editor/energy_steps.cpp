// The energy uses, DOE data, escalation schedule and usage-index steps (the
// block and demand rate file entry is in block_rate_entry.cpp). See
// energy_steps.h for the order and the refresh flags.
#include "editor/energy_steps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/assert.h"
#include "base/number_text.h"
#include "base/run_error.h"
#include "forms/screen_kinds.h"
#include "forms/screen_values.h"
#include "platform/file_system.h"
#include "project/edition_title.h"
#include "project/energy_prices.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/edit_form.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr const char* kEnergyScreens = "ENERGY.SCR";
constexpr const char* kScheduleScreens = "ENESC.SCR";
constexpr int kFieldsPerUse = 6;  // a column of the energy uses screen
constexpr int kScreenPairs = 50;  // the pairs of ENESC.SCR

// The record's element of each field of an energy column, in screen order.
constexpr int kUseElement[kFieldsPerUse + 1] = {0,
                                                Ed::EnergyTypeCode,
                                                Ed::EnergyUnitCode,
                                                Ed::AnnualConsumption,
                                                Ed::PricePerUnit,
                                                Ed::DemandCharge,
                                                Ed::EscalationType};
// Positions within kUseElement. EnergyUsesStep uses them to pick the old codes out of a use's
// saved values, so they must follow any change of the screen order.
constexpr int kTypeField = 1, kEscalationField = 6;
// Shaded cells of the first column of a project without energy uses.
constexpr int kPlaceholderWidth[kFieldsPerUse + 1] = {0, 1, 1, 8, 5, 7, 1};

int Code(Single v) {
  return Cint(v);
}
int EnergyType(const Project& p, int u) {
  return Code(p.EnergyData(u, Ed::EnergyTypeCode));
}
bool HasDoeRates(const Project& p, int u) {
  return UsesDoeRates(p.EnergyEscalationType(u));
}
int PairCount(const Project& p, int u, int element) {
  return std::clamp(Code(p.EnergyData(u, element)), 0, kMaxSchedulePairs);
}

// A code outside the title list gives an empty name instead of an index outside the table.
std::string EnergyTypeName(const EditorRun& run, int code) {
  const TitleLists& t = run.services.titles;
  return code >= t.EnergyTypeNames.Lo(0) && code <= t.EnergyTypeNames.Hi(0)
             ? t.EnergyTypeNames(code)
             : "";
}

// The escalation schedule of use u becomes empty.
void EmptyEscalation(Project& p, int u) {
  // The loop runs over the whole table, not just the counted pairs, so no old pair is left behind
  // the new end.
  for (int i = p.EscalationYear.Lo(1); i <= p.EscalationYear.Hi(1); ++i) {
    p.EscalationYear(u, i) = 0;
    p.EscalationRate(u, i) = 0;
  }
  p.EnergyData(u, Ed::NumEscalationPairs) = 0;
}

// Nothing of an earlier use stays with use u: its schedules, DOE fuel and flag.
void ClearUse(EditorRun& run, int u) {
  Project& p = run.project;
  EmptyEscalation(p, u);
  for (int i = p.UsageIndexYear.Lo(1); i <= p.UsageIndexYear.Hi(1); ++i) {
    p.UsageIndexYear(u, i) = 0;
    p.UsageIndex(u, i) = 0;
  }
  p.EnergyData(u, Ed::NumUsagePairs) = 0;
  p.EnergyData(u, Ed::PresentValue) = 0;
  p.DOERateEnergyType(u) = 0;
  // EnergyUsesStep may set this flag again when it compares the codes, so it has to call ClearUse
  // before that comparison.
  run.state.refreshDoeRates[static_cast<size_t>(u)] = false;
}

void PrintAt(Screen& scr, int row, int col, std::string_view text) {
  scr.mem.Locate(row, col);
  scr.mem.Print(text);
}

// Text centred on `row` in reverse colours (NormalBg on NormalFg).
void CentredReverse(Screen& scr, std::string_view text, int row) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalBg, r.NormalFg);
  ShowCentered(scr, text, 0, row);
  scr.mem.Color(r.NormalFg, r.NormalBg);
}

// The fields' values on the highlight background.
void ShowValues(Screen& scr, const std::vector<FormField>& fields,
                const std::vector<std::string>& values) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  // Element 0 is unused, and a field with row 0 has no place on the screen.
  for (size_t f = 1; f < fields.size(); ++f)
    if (fields[f].Row > 0 && !values[f].empty())
      PrintAt(scr, fields[f].Row, fields[f].Col, values[f]);
  scr.mem.Color(r.NormalFg, r.NormalBg);
}

// A notice on a cleared screen: the lines (row, text) centred, then a key.
void Notice(Screen& scr, std::initializer_list<std::pair<int, std::string>> lines) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  // The cut to the screen width matters for texts of unknown length, such as the message of a
  // RunError.
  for (const auto& [row, text] : lines) ShowCentered(scr, text.substr(0, kScreenCols), 0, row);
  WaitForKey(scr, 17);
}

// EditForm over `fields` 1..n in the editor's colours.
FormExit EditFields(Screen& scr, std::vector<std::string>& values,
                    const std::vector<FormField>& fields, int& current, int messageRow) {
  const ColorRoles& r = scr.roles;
  ClearKeyboard(scr);
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  int cursorPos = 1;
  Key exitKey;
  // The vector has an unused element 0, so the number of fields is its size less one. The current
  // field is passed through from the caller, which lets a step reopen its form at the field it
  // chooses.
  const FormExit exit = EditForm(scr, static_cast<int>(fields.size()) - 1, values, fields, current,
                                 cursorPos, exitKey, messageRow);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  return exit;
}

// What a hand-built form's exit means for its step: nullopt to edit again
// (F1, F2; F10 while a new file is created; F9 not confirmed).
std::optional<StepResult> ExitOf(EditorRun& run, FormExit exit) {
  const bool editing = run.state.editingExisting;
  switch (exit) {
    case FormExit::F9:
      if (ConfirmStartOver(run.services.screen, editing)) return StepResult::StartOver;
      return std::nullopt;
    case FormExit::F10:
      if (editing) return StepResult::SkipToEnd;
      return std::nullopt;
    case FormExit::F1:
    case FormExit::F2:
      return std::nullopt;
    case FormExit::EscOrPgUp:
      return StepResult::Back;
    case FormExit::PgDn:
      break;
  }
  return StepResult::Next;
}

// Runs a screen whose table positions (columns or pairs) 1..`positions`
// show the records 1..`records` in order, the rest none; `origins` receives
// the record each position shows when the screen is left (0: none), as
// F1/F2 and the compaction of pairs moved them.
ScreenOutcome RunFollowingTable(EditorRun& run, ScreenRequest req, std::vector<std::string>& values,
                                int positions, int records, std::vector<int>& origins) {
  std::vector<int>& o = run.state.tableOrigin;
  o.assign(static_cast<size_t>(positions) + 1, 0);
  // With three records in four positions the list starts as 1, 2, 3, 0. A column inserted before
  // the second makes it 1, 0, 2, 3, from which the caller sees that position 3 now shows record 2.
  for (int i = 1; i <= records; ++i) o[static_cast<size_t>(i)] = i;
  // An empty list means that no caller asks for origins. The guard empties it on return and also
  // when the screen throws, so a later screen does not find a stale list.
  struct Forget {
    std::vector<int>& o;
    ~Forget() { o.clear(); }
  } forget{o};
  const ScreenOutcome outcome = run.RunScreen(std::move(req), values);
  // The copy has to be taken here, before the guard empties the state's list on the way out.
  origins = o;
  return outcome;
}

// ---------------------------------------------------------------------------
// Energy uses.

int UseValue(int column, int field) {
  // Column 2, field 3 is value (2 - 1) x 6 + 3 = 9; element 0 of the values stays unused.
  return (column - 1) * kFieldsPerUse + field;
}

// The text may be shorter than the stored number. That is why EnergyUsesStep keeps the texts it
// showed: an entry left as shown can then keep the stored value instead of its rounded text.
std::string UseText(const Project& p, int u, int field) {
  const Single v = p.EnergyData(u, kUseElement[field]);
  return kUseElement[field] == Ed::PricePerUnit ? FixedText(v, 2, 3) : PlainText(v);
}

}  // namespace

StepResult EnergyUsesStep(EditorRun& run) {
  Project& p = run.project;
  EditorState& e = run.state;
  const int before = p.NumEnergyUses;
  // What each use held when the screen began, by the use's number (the
  // columns may move on F1/F2), and the texts shown for it.
  std::array<std::array<Single, kFieldsPerUse + 1>, kMaxEnergyUses + 1> was{};
  std::vector<std::string> values(static_cast<size_t>(kMaxEnergyUses * kFieldsPerUse) + 1);
  for (int u = 1; u <= before; ++u) {
    for (int k = 1; k <= kFieldsPerUse; ++k) {
      was[static_cast<size_t>(u)][static_cast<size_t>(k)] = p.EnergyData(u, kUseElement[k]);
      values[static_cast<size_t>(UseValue(u, k))] = UseText(p, u, k);
    }
  }
  if (before == 0)
    for (int k = 1; k <= kFieldsPerUse; ++k)
      values[static_cast<size_t>(k)] = Placeholder(kPlaceholderWidth[k]);
  const std::vector<std::string> shown = values;

  ScreenRequest req;
  req.fileName = kEnergyScreens;
  req.kind = ScreenKind::EnergyUses;
  std::vector<int> origins;
  const ScreenOutcome outcome =
      RunFollowingTable(run, req, values, kMaxEnergyUses, before, origins);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;

  // The filled columns are the uses 1..n (the screen refuses a gap).
  int n = 0;
  while (n < kMaxEnergyUses &&
         EntryValue(values[static_cast<size_t>(UseValue(n + 1, kTypeField))]) > 0)
    ++n;
  for (int u = 1; u <= kMaxEnergyUses; ++u) {
    const int origin = origins[static_cast<size_t>(u)];
    const bool known = origin >= 1 && origin <= before;
    if (u > n) {
      for (int k = 1; k <= kFieldsPerUse; ++k) p.EnergyData(u, kUseElement[k]) = 0;
      ClearUse(run, u);
      continue;
    }
    if (!known) ClearUse(run, u);  // a new use starts with empty schedules
    const auto& old = was[static_cast<size_t>(known ? origin : 0)];
    for (int k = 1; k <= kFieldsPerUse; ++k) {
      const std::string& text = values[static_cast<size_t>(UseValue(u, k))];
      p.EnergyData(u, kUseElement[k]) =
          known ? EntryOrKept(text, shown[static_cast<size_t>(UseValue(origin, k))],
                              old[static_cast<size_t>(k)], EntryValue)
                : EntryValue(text);
    }
    const EscalationType escalation = p.EnergyEscalationType(u);
    if (EnergyType(p, u) != Code(old[kTypeField])) e.refreshDoeRates[static_cast<size_t>(u)] = true;
    if (escalation != EscalationTypeOf(old[kEscalationField])) {
      if (escalation == EscalationType::UserRates) EmptyEscalation(p, u);
      if (UsesDoeRates(escalation)) e.refreshDoeRates[static_cast<size_t>(u)] = true;
    }
  }
  p.NumEnergyUses = n;
  return ResultOf(outcome);
}

bool NeedsBlockRateEntry(const EditorRun& run) {
  return run.state.blockRateMode != BlockRateMode::None;
}

bool NeedsDoeRates(const EditorRun& run) {
  for (int u = 1; u <= run.project.NumEnergyUses; ++u)
    if (HasDoeRates(run.project, u)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// DOE data.

namespace {

// What the state field takes, for a code the DOE regions do not know and
// for an empty field alike.
constexpr const char* kStateRefusal =
    "State Abbreviation: type the 2-letter postal code of a state or DC (e.g. MD)";

// The projection files as read for one pass of the DOE data step.
struct Projection {
  std::string indexName;  // "ENCOST93.SEQ"
  EnergyPriceIndex index;
  std::string data;
};

void CannotFind(Screen& scr, const std::string& name) {
  Notice(scr, {{12, "Can't find file " + name},
               {13, "This file contains DOE energy price projections.    "},
               {14, "You must enter your own energy price projections.  "}});
}

// Every use with DOE rates goes over to the user's rates, its schedule kept.
void UseOwnRates(Project& p) {
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    if (HasDoeRates(p, u)) p.SetEnergyEscalationType(u, EscalationType::UserRates);
}

// Reads and checks the pair of files; false (after the notice) when they
// cannot be used.
bool LoadProjection(EditorRun& run, Projection& x) {
  Screen& scr = run.services.screen;
  FileSystem& fs = run.services.SupportFiles();
  const std::string& base = run.services.energyPriceFileBase;
  x.indexName = base + ".SEQ";
  std::string dataName = base + ".RAN";
  try {
    const std::optional<std::string> indexText = fs.ReadFile(x.indexName);
    if (!indexText) {
      CannotFind(scr, x.indexName);
      UseOwnRates(run.project);
      return false;
    }
    x.index = ReadEnergyPriceIndex(x.indexName, *indexText);
    dataName = x.index.dataFileName;
    std::optional<std::string> data = fs.ReadFile(dataName);
    if (!data) {
      CannotFind(scr, dataName);
      return false;
    }
    x.data = std::move(*data);
    CheckEnergyPriceData(x.index, x.data);
  } catch (const RunError& e) {
    Notice(scr, {{10, "The DOE energy price projection files " + x.indexName + " and " + dataName},
                 {11, "cannot be used:"},
                 {12, e.Message()},
                 {14, "You must enter your own energy price projections.  "}});
    UseOwnRates(run.project);
    return false;
  }
  return true;
}

// Codes other than 1 and 2 give the last word. DoeDataForm stores no type outside 1..3.
const char* RateScheduleWord(int type) {
  switch (type) {
    case 1:
      return "Residential";
    case 2:
      return "Commercial";
    default:
      return "Industrial";
  }
}

// Where the projections come from, under the form: the edition's file and
// title, and the mark of an illustrative edition, on rows from `row` to 17.
void ShowProvenance(Screen& scr, const Projection& x, const std::string& base, int row) {
  const ColorRoles& r = scr.roles;
  const std::vector<std::string> lines =
      EditionLines("Projection file " + base + ": ", x.index.edition, kScreenCols - 4);
  for (size_t i = 0; i < lines.size() && row <= 17; ++i, ++row) {
    const bool note = IsIllustrativeEdition(x.index.edition) && i + 1 == lines.size();
    if (note) scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr, lines[i], 0, row);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
}

// The rate schedule type, the state and (current dollars) the inflation rate.
StepResult DoeDataForm(EditorRun& run, const Projection& x) {
  Project& p = run.project;
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  const TitleLists& titles = run.services.titles;
  const bool current = p.DollarBasis == DollarBasis::Current;
  const int bottom = current ? 13 : 12;

  run.Header();
  DrawBox(scr, 0, 1, r.FrameAttr, 0, 9, 7, bottom, 73);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  PrintAt(scr, 8, 7, "DOE energy price escalation projections require the following data:");
  PrintAt(scr, 10, 12, "Rate Schedule Type*  (1-3): ");
  PrintAt(scr, 11, 12, "State Abbreviation (2-char): ");
  if (current) PrintAt(scr, 12, 12, "General Inflation Rate (projected for study period):      %");
  ShowCentered(scr, "Press <PgDn> when complete.", 0, bottom + 1);
  ShowProvenance(scr, x, run.services.energyPriceFileBase, bottom + 2);
  auto legend = [&](int row) {
    if (row == 18) {
      ShowCentered(scr, "*Rate Schedule Types:", 0, 18);
    } else {
      const int type = row - 18;
      ShowCentered(scr, "   " + std::to_string(type) + " = " + titles.RateScheduleNames(type), 0,
                   row);
    }
  };
  for (int row = 18; row <= 21; ++row) legend(row);
  const std::string fit = EditionFitNotice(x.index, run.services.energyPriceFileBase, p.BaseDate);
  if (!fit.empty()) {
    scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr, fit, 0, 22);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
  DrawStartOverLine(scr, run.state.editingExisting);

  std::vector<FormField> fields(current ? 4 : 3);
  fields[1] = {10, 40, "9", 0, CheckType::Range, "1", "3"};
  fields[2] = {11, 41, "AA", 0, CheckType::OneOf, DoeStateCodes(), ""};
  fields[2].Refusal = kStateRefusal;
  if (current) fields[3] = {12, 65, "##.##", 0, CheckType::Range, "0", "12.0"};
  const int oldType = Code(p.TaxParams.RateScheduleType);
  std::vector<std::string> values(fields.size());
  values[1] =
      oldType >= 1 && oldType <= kRateScheduleTypes ? PlainText(p.TaxParams.RateScheduleType) : "";
  values[2] = p.StateCode;
  if (current) values[3] = PercentText(p.GeneralInflationRate, 2, 2);
  const std::string shownInflation = current ? values[3] : "";
  ShowValues(scr, fields, values);

  int field = 1;
  bool legendCovered = false;
  for (;;) {
    const FormExit exit = EditFields(scr, values, fields, field, 23);
    if (legendCovered) {
      ShowCentered(scr, "", 1, 21);
      legend(21);
      legendCovered = false;
    }
    const std::optional<StepResult> how = ExitOf(run, exit);
    if (!how) continue;
    if (*how == StepResult::StartOver) return *how;

    const int type = Code(EntryValue(values[1]));
    std::string state = values[2];
    state.erase(state.find_last_not_of(' ') + 1);
    const int region = DoeRegionOf(state);
    const Single inflation =
        current ? EntryOrKept(values[3], shownInflation, p.GeneralInflationRate, EntryFraction)
                : p.GeneralInflationRate;
    const bool valid = type >= 1 && type <= kRateScheduleTypes && region > 0 && inflation >= 0 &&
                       inflation <= 0.12f;
    if (*how == StepResult::Back && !valid)
      return StepResult::Back;  // nothing half-entered is kept
    if (valid) {
      // The rates change with the region, not with another state of it.
      if (type != oldType || region != p.DOERegion || inflation != p.GeneralInflationRate)
        run.state.refreshDoeRates[0] = true;
      p.TaxParams.RateScheduleType = static_cast<Single>(type);
      p.StateCode = AsciiUpper(state);
      p.DOERegion = region;
      p.GeneralInflationRate = inflation;
      return *how;
    }
    ShowCentered(scr, kStateRefusal, 3, 21);
    ErrorBeep(scr);
    legendCovered = true;
    field = 2;
  }
}

const char* const kUseOrdinal[kMaxEnergyUses + 1] = {"", " First", "Second", " Third", "Fourth"};

// The uses whose own fuel has no series for the rate schedule type choose
// one that has, or 0 for their own rates. Back returns to the DOE form.
StepResult FuelSubstitution(EditorRun& run, const EnergyPriceIndex& index) {
  Project& p = run.project;
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  const int schedule = Code(p.TaxParams.RateScheduleType);
  std::vector<int> listed;
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    if (!HasDoeRates(p, u)) continue;
    const int own = EnergyType(p, u);
    if (index.HasSeries(schedule, own)) {
      // Another fuel's rates are replaced; a file that named none had these.
      if (p.DOERateEnergyType(u) != own && p.DOERateEnergyType(u) != 0)
        run.state.refreshDoeRates[static_cast<size_t>(u)] = true;
      p.DOERateEnergyType(u) = own;
    } else {
      listed.push_back(u);
    }
  }
  if (listed.empty()) return StepResult::Next;

  const std::string scheduleName = run.services.titles.RateScheduleNames(schedule);
  const int m = static_cast<int>(listed.size());
  run.Header();
  DrawBox(scr, 0, 1, r.FrameAttr, 0, 5, 7, m + 7, 73);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  ShowCentered(scr, "No DOE energy price escalation rates are available for ", 0, 3);
  ShowCentered(scr, "the following energy type(s) with " + scheduleName + " rate schedule:", 0, 4);
  std::vector<FormField> fields(static_cast<size_t>(m) + 1);
  std::vector<std::string> values(fields.size());
  for (int j = 1; j <= m; ++j) {
    const int u = listed[static_cast<size_t>(j - 1)];
    PrintAt(scr, j + 5, 11,
            std::string(kUseOrdinal[u]) + " Energy type" + " (" +
                EnergyTypeName(run, EnergyType(p, u)) + "): ");
    fields[static_cast<size_t>(j)] = {
        j + 5, 50, "9", 0, CheckType::Range, "0", std::to_string(kDoeFuels)};
    const int code = p.DOERateEnergyType(u);
    if (code >= 0 && code <= kDoeFuels) values[static_cast<size_t>(j)] = std::to_string(code);
  }
  ShowCentered(scr, "Enter the code from the list of energy types shown below that", 0, m + 8);
  ShowCentered(scr, "most closely corresponds to the energy type shown above.", 0, m + 9);
  ShowCentered(scr, "Or enter 0 if you want to enter your own escalation rates.", 0, m + 10);
  ShowCentered(scr, "Press <PgDn> to continue.", 0, m + 12);
  const uint8_t reverse = MakeAttr(r.NormalBg, r.NormalFg);
  for (int row = 19; row <= 21; ++row) WriteText(scr, std::string(74, ' '), 0, row, 3, reverse);
  CentredReverse(
      scr, "Codes for energy types with DOE escalation rates (" + scheduleName + " rates): ", 19);
  for (int row = 20; row <= 21; ++row) {
    std::string codes;
    for (int f = row == 20 ? 1 : 4; f <= (row == 20 ? 3 : 6); ++f)
      if (index.HasSeries(schedule, f))
        codes += "   " + std::to_string(f) + "=" + EnergyTypeName(run, f) + ";";
    WriteText(scr, codes, 0, row, 4, reverse);
  }
  DrawStartOverLine(scr, run.state.editingExisting);
  ShowValues(scr, fields, values);

  int field = 1;
  for (;;) {
    const std::optional<StepResult> how = ExitOf(run, EditFields(scr, values, fields, field, 24));
    if (!how) continue;
    if (*how == StepResult::StartOver || *how == StepResult::Back) return *how;
    int bad = 0;
    for (int j = 1; j <= m && bad == 0; ++j) {
      const int code = Code(EntryValue(values[static_cast<size_t>(j)]));
      if (code > 0 && !index.HasSeries(schedule, code)) bad = j;
    }
    if (bad > 0) {
      ErrorBeep(scr);
      ShowCentered(scr, "invalid code", 3, 24);
      field = bad;
      continue;
    }
    for (int j = 1; j <= m; ++j) {
      const int u = listed[static_cast<size_t>(j - 1)];
      const int code = Code(EntryValue(values[static_cast<size_t>(j)]));
      if (code != p.DOERateEnergyType(u)) run.state.refreshDoeRates[static_cast<size_t>(u)] = true;
      p.DOERateEnergyType(u) = code;
      if (code == 0) {
        // The user's own rates, from an empty schedule.
        p.SetEnergyEscalationType(u, EscalationType::UserRates);
        EmptyEscalation(p, u);
      }
    }
    return *how;
  }
}

int ScheduleYears(const Project& p, int u) {
  int years = 0;
  for (int i = 1; i <= PairCount(p, u, Ed::NumEscalationPairs); ++i)
    years += p.EscalationYear(u, i);
  return years;
}

// Derives the DOE rates of the uses that need them: flagged (or flag 0), an
// empty schedule, or DOE rates (type 2) shorter than the study. False, after
// a notice, when a use's rates cannot be derived; its flag then stays.
bool DeriveDoeRates(EditorRun& run, const Projection& x) {
  Project& p = run.project;
  auto& flags = run.state.refreshDoeRates;
  std::vector<int> uses;
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    if (!HasDoeRates(p, u)) continue;
    if (flags[0] || flags[static_cast<size_t>(u)] || PairCount(p, u, Ed::NumEscalationPairs) == 0 ||
        (p.EnergyEscalationType(u) == EscalationType::DoeRates && ScheduleYears(p, u) < p.StudyYears))
      uses.push_back(u);
  }
  if (uses.empty()) return true;

  Screen& scr = run.services.screen;
  const std::optional<int> shift = BaseYearShift(x.index, p.BaseDate);
  if (!shift) {
    Notice(scr,
           {{11, "The base date's year, " + std::to_string(DoeBaseYear(p.BaseDate)) +
                     ", lies outside the years of the DOE energy"},
            {12, "price projections in " + x.indexName + " (" + std::to_string(x.index.firstYear) +
                     " to " + std::to_string(x.index.LastYear()) + ")."},
            {14, "Change the base date or enter your own escalation rates."}});
    return false;
  }
  const int schedule = Code(p.TaxParams.RateScheduleType);
  const Single inflation = p.DollarBasis == DollarBasis::Current ? p.GeneralInflationRate : 0;
  std::vector<int> failed;
  for (int u : uses) {
    const std::vector<float> series =
        PriceSeries(x.index, x.data, schedule, p.DOERateEnergyType(u), p.DOERegion);
    const std::vector<EscalationPair> pairs =
        DoeSchedule(DoeYearlyRates(series, *shift, p.StudyYears, inflation));
    EmptyEscalation(p, u);
    if (pairs.size() > static_cast<size_t>(kMaxSchedulePairs)) {
      // Never a cut schedule: the use keeps none until it can hold them.
      failed.push_back(u);
      Notice(scr, {{11, "The DOE escalation rates of energy use #" + std::to_string(u) + " (" +
                            EnergyTypeName(run, EnergyType(p, u)) + ") over " +
                            std::to_string(p.StudyYears) + " years"},
                   {12, "need " + std::to_string(pairs.size()) +
                            " pairs of years and rates; a schedule holds " +
                            std::to_string(kMaxSchedulePairs) + "."},
                   {14, "Shorten the study period or enter your own escalation rates."}});
      continue;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
      p.EscalationYear(u, static_cast<int>(i) + 1) = pairs[i].years;
      p.EscalationRate(u, static_cast<int>(i) + 1) = pairs[i].rate;
    }
    p.EnergyData(u, Ed::NumEscalationPairs) = static_cast<Single>(pairs.size());
  }
  flags = {};
  for (int u : failed) flags[static_cast<size_t>(u)] = true;
  p.EnergyPriceFile = run.services.energyPriceFileBase;
  p.EnergyPriceTitle = x.index.edition;
  return failed.empty();
}

}  // namespace

StepResult DoeDataStep(EditorRun& run) {
  Projection x;
  if (!LoadProjection(run, x)) return StepResult::ToEnergyUses;
  for (;;) {
    const StepResult form = DoeDataForm(run, x);
    if (form == StepResult::Back || form == StepResult::StartOver) return form;
    const StepResult chosen = FuelSubstitution(run, x.index);
    if (chosen == StepResult::Back) continue;  // the DOE data form again
    if (chosen == StepResult::StartOver) return chosen;
    // F10 on either screen still derives the rates its answers call for.
    if (!DeriveDoeRates(run, x)) return StepResult::ToEnergyUses;
    return form == StepResult::SkipToEnd || chosen == StepResult::SkipToEnd ? StepResult::SkipToEnd
                                                                            : StepResult::Next;
  }
}

// ---------------------------------------------------------------------------
// Escalation and usage-index schedules.

namespace {

// The rate of study year k (1-based) in use u's escalation schedule; nullopt
// beyond the years it covers.
std::optional<Single> RateOfYear(const Project& p, int u, int k) {
  // `end` is the last year covered so far. With pairs of 3 and 5 years it becomes 3 and then 8, so
  // year 4 takes the second rate and year 9 has none.
  int end = 0;
  for (int i = 1; i <= PairCount(p, u, Ed::NumEscalationPairs); ++i) {
    end += p.EscalationYear(u, i);
    if (k <= end) return p.EscalationRate(u, i);
  }
  return std::nullopt;
}

// Type 2 uses of the same DOE fuel show one table: use u is shown unless an
// earlier one of the same fuel with the same rates already is.
bool ShowsDoeTable(const Project& p, int u) {
  for (int v = 1; v < u; ++v) {
    if (p.EnergyEscalationType(v) != EscalationType::DoeRates || p.DOERateEnergyType(v) != p.DOERateEnergyType(u)) continue;
    const int n = PairCount(p, u, Ed::NumEscalationPairs);
    bool same = PairCount(p, v, Ed::NumEscalationPairs) == n;
    for (int i = 1; same && i <= n; ++i)
      same = p.EscalationYear(v, i) == p.EscalationYear(u, i) &&
             p.EscalationRate(v, i) == p.EscalationRate(u, i);
    if (same) return false;
  }
  return true;
}

// The DOE rates of use u, for inspection: PgDn on, Esc/PgUp back.
StepResult DoeTable(EditorRun& run, int u) {
  const Project& p = run.project;
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  run.Header();
  CentredWithHighlight(scr, "DOE Projected Energy Price Escalation Rates for ",
                       EnergyTypeName(run, p.DOERateEnergyType(u)), 4);
  ShowCentered(scr,
               p.DollarBasis == DollarBasis::Constant
                   ? "(Net of general inflation)"
                   : "(Including general inflation at " +
                         NumberText(ToSingle(static_cast<double>(p.GeneralInflationRate) * 100)) +
                         "%)",
               0, 5);
  const std::string type = RateScheduleWord(Code(p.TaxParams.RateScheduleType));
  ShowCentered(scr,
               p.DOERegion == kDoeRegions
                   ? "Rate type = " + type +
                         "; DOE Region = U.S. Avg.; Projection File: " + p.EnergyPriceFile
                   : "Rate type = " + type + ";   DOE Region = " + std::to_string(p.DOERegion) +
                         ";   Projection File: " + p.EnergyPriceFile,
               0, 6);
  if (IsIllustrativeEdition(p.EnergyPriceTitle)) {
    scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr, kIllustrativeNote, 0, 3);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
  DrawBox(scr, 0, 1, r.FrameAttr, 0, 7, 3, 20, 78);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  PrintAt(scr, 8, 5, "Year   Rate     Year   Rate     Year   Rate    Year   Rate    Year   Rate");
  PrintAt(scr, 9, 5, "----  -----     ----  -----     ----  -----    ----  -----    ----  -----");
  constexpr int kYearCol[] = {5, 21, 37, 52, 67};
  constexpr int kRateCol[] = {10, 26, 42, 57, 72};
  const int baseYear = DoeBaseYear(p.BaseDate);  // the year of the first rate
  const int listed = std::min(p.StudyYears, kYearlyDoePairs);
  for (int k = 1; k <= listed; ++k) {
    const std::optional<Single> rate = RateOfYear(p, u, k);
    if (!rate) break;
    const int block = (k - 1) / 10, row = 10 + (k - 1) % 10;
    std::string year = std::to_string(baseYear + k - 1);
    PrintAt(scr, row, kYearCol[block],
            std::string(year.size() < 4 ? 4 - year.size() : 0, ' ') + year + " ");
    PrintAt(scr, row, kRateCol[block], PercentText(*rate, 3, 2));
  }
  if (p.StudyYears > kYearlyDoePairs) {
    // The note says the later rates are those of the last year shown only
    // when they are.
    const std::optional<Single> last = RateOfYear(p, u, kYearlyDoePairs);
    bool same = last.has_value();
    for (int k = kYearlyDoePairs + 1; same && k <= p.StudyYears; ++k)
      same = RateOfYear(p, u, k) == last;
    const std::string year = std::to_string(baseYear + kYearlyDoePairs - 1);
    scr.mem.Color(r.HighlightFg, r.NormalBg);
    ShowCentered(scr,
                 same ? "Rates beyond " + year + " are the same as for " + year
                      : "Rates beyond " + year + " are not shown here.",
                 1, 21);
    scr.mem.Color(r.NormalFg, r.NormalBg);
  }
  ShowCentered(scr, "These rates are shown for inspection only.  Press <PgDn> to continue. ", 0,
               22);
  ShowCentered(scr, "To modify these rates press <PgUp> to return to energy data screen and", 0,
               23);
  ShowCentered(scr, "change escalation type code to \"User modifies DOE rates\".", 0, 24);
  for (;;) {
    const Key k = GetKey(scr);
    if (k == ExtendedKey(Scan::PgDn)) return StepResult::Next;
    if (k == Key(1, kEsc) || k == ExtendedKey(Scan::PgUp)) return StepResult::Back;
    if (k == ExtendedKey(Scan::F10) && run.state.editingExisting) return StepResult::SkipToEnd;
  }
}

// A use's schedule of (years, value) pairs in the record.
struct Schedule {
  Table<int, 2>& years;
  Table<Single, 2>& values;
  // The energy data element that holds the number of pairs. With the two table references it lets
  // PairsScreen serve escalation rates and usage indexes alike, writing straight into the record.
  int countElement;
};

// The pairs screen (ENESC.SCR, `kind`) of use u's schedule. The screen holds
// 50 pairs; those after them stay, after the pairs on the screen.
StepResult PairsScreen(EditorRun& run, int u, ScreenKind kind, Schedule s, Single emptyValue) {
  Project& p = run.project;
  const int n = PairCount(p, u, s.countElement);
  // Of 60 pairs, 50 are edited on the screen and the other 10 are added again afterwards.
  const int onScreen = std::min(n, kScreenPairs);
  std::vector<std::string> values(2 * kScreenPairs + 1);
  for (int i = 1; i <= onScreen; ++i) {
    // Pair i has its years at element 2i - 1 and its value at 2i, so pair 3 takes elements 5 and
    // 6.
    values[static_cast<size_t>(2 * i - 1)] = PlainText(static_cast<Single>(s.years(u, i)));
    values[static_cast<size_t>(2 * i)] = PercentText(s.values(u, i), 3, 2);
  }
  const std::vector<std::string> shown = values;
  // Set after the copy, so `shown` holds the texts of stored pairs alone. The starting value is 0
  // for escalation rates and 1, shown as 100 percent, for usage indexes.
  if (n == 0) values[2] = PercentText(emptyValue, 3, 2);
  ScreenRequest req;
  req.fileName = kScheduleScreens;
  req.kind = kind;
  req.titleSuffix = EnergyTypeName(run, EnergyType(p, u));
  // The form cannot see the pairs after the fiftieth, so it is told how many years they cover.
  for (int i = onScreen + 1; i <= n; ++i) req.yearsBeyondScreen += s.years(u, i);

  std::vector<int> origins;
  const ScreenOutcome outcome =
      RunFollowingTable(run, req, values, kScreenPairs, onScreen, origins);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;
  // A pair's value left as shown keeps the stored value of the pair it
  // came from.
  std::vector<std::pair<int, Single>> pairs;
  for (int i = 1; i <= kScreenPairs; ++i) {
    const int years = Cint(EntryValue(values[static_cast<size_t>(2 * i - 1)]));
    // A pair without years ends the schedule, whatever stands in its value.
    if (years == 0) break;
    const std::string& text = values[static_cast<size_t>(2 * i)];
    const int o = origins[static_cast<size_t>(i)];
    pairs.emplace_back(years, o >= 1 ? EntryOrKept(text, shown[static_cast<size_t>(2 * o)],
                                                   s.values(u, o), EntryFraction)
                                     : EntryFraction(text));
  }
  // Pairs deleted on the screen let the later ones move up: of 60 pairs with 48 left on the
  // screen, 58 remain. The limit drops the last pairs when insertions would overfill the tables.
  for (int i = onScreen + 1; i <= n && pairs.size() < static_cast<size_t>(kMaxSchedulePairs); ++i)
    pairs.emplace_back(s.years(u, i), s.values(u, i));
  // Written back only once the list is complete, because building it still reads the old pairs
  // from the same tables.
  for (size_t i = 0; i < pairs.size(); ++i) {
    s.years(u, static_cast<int>(i) + 1) = pairs[i].first;
    s.values(u, static_cast<int>(i) + 1) = pairs[i].second;
  }
  // The count marks the end of the schedule. Older pairs behind it stay in the tables, but loops
  // bounded by PairCount do not reach them.
  p.EnergyData(u, s.countElement) = static_cast<Single>(pairs.size());
  return ResultOf(outcome);
}

// Use u's escalation rates: the DOE table or the pairs screen.
StepResult EscalationOfUse(EditorRun& run, int u) {
  Project& p = run.project;
  const EscalationType type = p.EnergyEscalationType(u);
  if (type == EscalationType::DoeRates) return DoeTable(run, u);
  return PairsScreen(run, u,
                     type == EscalationType::UserModifiedDoe ? ScreenKind::ModifiedDoeEscalation : ScreenKind::UserEscalation,
                     Schedule{p.EscalationYear, p.EscalationRate, Ed::NumEscalationPairs}, 0);
}

bool AnyUsageIndexes(const Project& p) {
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    if (PairCount(p, u, Ed::NumUsagePairs) > 0) return true;
  return false;
}

Answer AskForUsageIndexes(EditorRun& run) {
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  CentredReverse(scr, " This schedule is only needed if annual energy usage is expected to ", 15);
  CentredReverse(scr, " vary significantly from year to year over the service period.      ", 16);
  ShowCentered(scr, "Do you want to enter a schedule of annual energy usage indexes ", 0, 9);
  // The default is Y when indexes are already present, so that a plain Enter does not discard
  // them: the answer N sets their counts to zero.
  return AskYesNo(scr, "for any energy type with annual consumption (Y/N)? ",
                  AnyUsageIndexes(run.project), 10);
}

}  // namespace

StepResult EscalationSchedulesStep(EditorRun& run, bool fromTheEnd) {
  const Project& p = run.project;
  const int n = p.NumEnergyUses;
  int u = fromTheEnd ? n : 1;
  int step = fromTheEnd ? -1 : 1;
  for (;;) {
    if (u < 1) return StepResult::Back;
    if (u > n) return StepResult::Next;
    if (p.EnergyEscalationType(u) == EscalationType::DoeRates && !ShowsDoeTable(p, u)) {
      u += step;
      continue;
    }
    const StepResult r = EscalationOfUse(run, u);
    if (r == StepResult::StartOver || r == StepResult::SkipToEnd) return r;
    step = r == StepResult::Back ? -1 : 1;
    u += step;
  }
}

// Asks whether usage indexes are wanted and then runs one pairs screen for each use. Position 0
// stands for the question, so going back from use 1 returns to it, and going back from the
// question leaves the step.
StepResult UsageIndexStep(EditorRun& run, bool fromTheEnd) {
  Project& p = run.project;
  const int n = p.NumEnergyUses;
  if (n == 0) return fromTheEnd ? StepResult::Back : StepResult::Next;
  // Entered from behind, the step opens at the last use if there are indexes; without them it
  // opens at the question.
  int u = fromTheEnd && AnyUsageIndexes(p) ? n : 0;  // 0: the question
  for (;;) {
    if (u == 0) {
      const Answer a = AskForUsageIndexes(run);
      if (a == Answer::Back) return StepResult::Back;
      if (a == Answer::No) {
        // Without pairs a use counts as having no indexes, so setting the counts to zero is enough
        // and the table entries can stay.
        for (int v = 1; v <= n; ++v) p.EnergyData(v, Ed::NumUsagePairs) = 0;
        return StepResult::Next;
      }
      u = 1;
      continue;
    }
    if (u > n) return StepResult::Next;
    const StepResult r =
        PairsScreen(run, u, ScreenKind::UsageIndexes,
                    Schedule{p.UsageIndexYear, p.UsageIndex, Ed::NumUsagePairs}, 1);
    if (r == StepResult::StartOver || r == StepResult::SkipToEnd) return r;
    // Past the last use the loop ends with Next; from use 1 a step back gives 0, the question.
    u += r == StepResult::Back ? -1 : 1;
  }
}

}  // namespace vexo
