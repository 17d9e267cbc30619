// The fuel substitution of the DOE data step: a use whose own fuel has no
// DOE series for the rate schedule type takes another fuel's rates or the
// user's own.
#include <string>
#include <vector>

#include "editor/energy_step_support.h"
#include "forms/screen_values.h"
#include "project/energy_prices.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

const char* const kUseOrdinal[kMaxEnergyUses + 1] = {"", " First", "Second", " Third", "Fourth"};

}  // namespace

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

}  // namespace vexo
