// The DOE data step: the projection files, the DOE data form, the fuel
// substitution (fuel_substitution.cpp) and the derivation of the DOE rates
// of the flagged uses. See energy_steps.h for the refresh flags.
#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/run_error.h"
#include "editor/energy_step_support.h"
#include "editor/energy_steps.h"
#include "forms/screen_values.h"
#include "platform/file_system.h"
#include "project/edition_title.h"
#include "project/energy_prices.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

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

}  // namespace vexo
