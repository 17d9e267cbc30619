// The helpers the energy steps share; see energy_step_support.h.
#include "editor/energy_step_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/screen_values.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr const char* kScheduleScreens = "ENESC.SCR";
constexpr int kScreenPairs = 50;  // the pairs of ENESC.SCR

}  // namespace

std::string EnergyTypeName(const EditorRun& run, int code) {
  const TitleLists& t = run.services.titles;
  return code >= t.EnergyTypeNames.Lo(0) && code <= t.EnergyTypeNames.Hi(0)
             ? t.EnergyTypeNames(code)
             : "";
}

void EmptyEscalation(Project& p, int u) {
  for (int i = p.EscalationYear.Lo(1); i <= p.EscalationYear.Hi(1); ++i) {
    p.EscalationYear(u, i) = 0;
    p.EscalationRate(u, i) = 0;
  }
  p.EnergyData(u, Ed::NumEscalationPairs) = 0;
}

void CentredReverse(Screen& scr, std::string_view text, int row) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalBg, r.NormalFg);
  ShowCentered(scr, text, 0, row);
  scr.mem.Color(r.NormalFg, r.NormalBg);
}

void ShowValues(Screen& scr, const std::vector<FormField>& fields,
                const std::vector<std::string>& values) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  for (size_t f = 1; f < fields.size(); ++f)
    if (fields[f].Row > 0 && !values[f].empty())
      PrintAt(scr, fields[f].Row, fields[f].Col, values[f]);
  scr.mem.Color(r.NormalFg, r.NormalBg);
}

void Notice(Screen& scr, std::initializer_list<std::pair<int, std::string>> lines) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  for (const auto& [row, text] : lines) ShowCentered(scr, text.substr(0, kScreenCols), 0, row);
  WaitForKey(scr, 17);
}

FormExit EditFields(Screen& scr, std::vector<std::string>& values,
                    const std::vector<FormField>& fields, int& current, int messageRow) {
  const ColorRoles& r = scr.roles;
  ClearKeyboard(scr);
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  int cursorPos = 1;
  Key exitKey;
  const FormExit exit = EditForm(scr, static_cast<int>(fields.size()) - 1, values, fields, current,
                                 cursorPos, exitKey, messageRow);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  return exit;
}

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

FollowedTable RunFollowingTable(EditorRun& run, ScreenRequest req, std::vector<std::string>& values,
                                int positions, int records) {
  std::vector<int>& o = run.state.tableOrigin;
  o.assign(static_cast<size_t>(positions) + 1, 0);
  for (int i = 1; i <= records; ++i) o[static_cast<size_t>(i)] = i;
  struct Forget {
    std::vector<int>& o;
    ~Forget() { o.clear(); }
  } forget{o};
  const ScreenOutcome outcome = run.RunScreen(std::move(req), values);
  return {outcome, o};
}

StepResult PairsScreen(EditorRun& run, int u, ScreenKind kind, Schedule s, Single emptyValue) {
  Project& p = run.project;
  const int n = PairCount(p, u, s.countElement);
  const int onScreen = std::min(n, kScreenPairs);
  // The usage indexes' screen is laid out as the rates', its second field
  // named Index.
  using E = ScheduleFields::Entry;
  FormValues<ScheduleFields> values;
  for (int i = 1; i <= onScreen; ++i) {
    values.At(i, E::Years) = PlainText(static_cast<Single>(s.years(u, i)));
    values.At(i, E::Rate) = PercentText(s.values(u, i), 3, 2);
  }
  const FormValues<ScheduleFields> shown = values;
  if (n == 0) values.At(1, E::Rate) = PercentText(emptyValue, 3, 2);
  ScreenRequest req;
  req.fileName = kScheduleScreens;
  req.kind = kind;
  req.fields = kind == ScreenKind::UsageIndexes ? &UsageIndexFields::kFields : &ScheduleFields::kFields;
  req.titleSuffix = EnergyTypeName(run, EnergyType(p, u));
  for (int i = onScreen + 1; i <= n; ++i) req.yearsBeyondScreen += s.years(u, i);

  const auto [outcome, origins] = RunFollowingTable(run, req, values.All(), kScreenPairs, onScreen);
  if (outcome == ScreenOutcome::StartOver) return StepResult::StartOver;
  // A pair's value left as shown keeps the stored value of the pair it
  // came from.
  std::vector<std::pair<int, Single>> pairs;
  for (int i = 1; i <= kScreenPairs; ++i) {
    const int years = Cint(EntryValue(values.At(i, E::Years)));
    if (years == 0) break;
    const std::string& text = values.At(i, E::Rate);
    const int o = origins[static_cast<size_t>(i)];
    pairs.emplace_back(years, o >= 1 ? EntryOrKept(text, shown.At(o, E::Rate), s.values(u, o), EntryFraction)
                                     : EntryFraction(text));
  }
  for (int i = onScreen + 1; i <= n && pairs.size() < static_cast<size_t>(kMaxSchedulePairs); ++i)
    pairs.emplace_back(s.years(u, i), s.values(u, i));
  for (size_t i = 0; i < pairs.size(); ++i) {
    s.years(u, static_cast<int>(i) + 1) = pairs[i].first;
    s.values(u, static_cast<int>(i) + 1) = pairs[i].second;
  }
  p.EnergyData(u, s.countElement) = static_cast<Single>(pairs.size());
  return ResultOf(outcome);
}

}  // namespace vexo
