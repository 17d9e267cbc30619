// The OMB discount-rate notice and the general project data, with the
// discount rates the rate file gives for them.
#include "editor/project_steps.h"

#include <string>
#include <string_view>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "editor/project_step_support.h"
#include "forms/screen_catalog.h"
#include "forms/screen_values.h"
#include "forms/years_months.h"
#include "project/project.h"
#include "project/rate_tables.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

bool Tax(const Project& p) { return HasTaxes(p.AnalysisType); }

// A problem with the discount rate file, shown before the defaults are used.
void ShowRatesProblem(Screen& scr, const std::string& problem) {
  scr.mem.Cls();
  ShowCentered(scr, "The discount rates cannot be read:", 0, 10);
  ShowCentered(scr, std::string_view(problem).substr(0, kScreenCols), 0, 12);
  WaitForKey(scr, 15);
}

// The rates of the discount rate file for the project, taken as
// AdoptFederalRates does; a problem is shown first.
void ReadRates(EditorRun& run) {
  const FederalDiscountRates rates =
      ReadDiscountRates(run.services.SupportFiles(), run.services.discountRateFile, run.project.OmbRateKind,
                        run.project.StudyPeriodYears);
  if (!rates.problem.empty()) ShowRatesProblem(run.services.screen, rates.problem);
  AdoptFederalRates(run, rates);
}

using G = GeneralDataFields::Field;

// The general project data as its screen shows it, and back.
FormValues<GeneralDataFields> GeneralDataTexts(const Project& p) {
  FormValues<GeneralDataFields> v;
  v[G::AlternativeName] = p.AlternativeName;
  v[G::BaseDate] = Tax(p) ? PlainText(p.BaseDate) : MonthYearText(p.BaseDate);
  v[G::ServiceDate] = Tax(p) ? PlainText(p.ServiceDate) : MonthYearText(p.ServiceDate);
  v[G::StudyPeriod] = YearsMonthsText(p.StudyPeriodYears, p.AnalysisType);
  v[G::DiscountRate] = PercentText(p.DiscountRate, 2, 2);
  v[G::Comment] = p.Comment.empty() ? Placeholder(49) : p.Comment;
  return v;
}

// The dates and the study period are the screen's checks' to store.
void StoreGeneralData(const FormValues<GeneralDataFields>& v, Project& p) {
  p.AlternativeName = EntryText(v[G::AlternativeName]);
  p.DiscountRate = EntryFraction(v[G::DiscountRate]);
  p.Comment = EntryText(v[G::Comment]);
}

}  // namespace

void AdoptFederalRates(EditorRun& run, const FederalDiscountRates& rates) {
  run.state.fempDiscountRate = rates.FempDiscountRate;
  run.state.ombDiscountRate = rates.OmbDiscountRate;
  const AnalysisType t = run.project.AnalysisType;
  if (FollowsFempRules(t)) run.project.DiscountRate = rates.FempDiscountRate;
  if (t == AnalysisType::FederalNonEnergy) run.project.DiscountRate = rates.OmbDiscountRate;
}

StepResult OmbRateNotice(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  for (;;) {
    scr.mem.Color(r.NormalFg, r.NormalBg);
    scr.mem.Cls();
    PrintAt(scr, 3, 35, "NOTICE:");
    PrintAt(scr, 5, 10, "OMB Circular A-94 (Revised Oct 29, 1992) provides for the use ");
    PrintAt(scr, 6, 10, "of two kinds of discount rates: ");
    PrintAt(scr, 8, 6, "(1) A Discount Rate for Public Investment and Regulatory Analyses, and ");
    PrintAt(scr, 9, 6, "(2) A Discount Rate for Cost Effectiveness, Lease-Purchase, Internal");
    PrintAt(scr, 10, 6, "    Government Investment, and Asset Sale Analysis");
    PrintAt(scr, 12, 10, "Select the type of discount rate to be used (1 or 2): " + OmbRateKindText(p.OmbRateKind));
    scr.mem.Locate(12, 64);
    scr.mem.ShowCursor(true);
    for (;;) {
      const Key k = GetKey(scr);
      if (k == Key(1, kEsc)) {
        scr.mem.ShowCursor(false);
        return StepResult::Back;
      }
      if (k == "1" || k == "2") {
        p.OmbRateKind = OmbRateKindOf(k);
        break;
      }
      if (k == Key(1, kEnter) && p.OmbRateKind != OmbRateKind::Unset) break;
    }
    scr.mem.ShowCursor(false);
    PrintAt(scr, 12, 64, OmbRateKindText(p.OmbRateKind));
    if (p.OmbRateKind != OmbRateKind::CostEffectiveness || p.StudyPeriodYears != 0) {
      ReadRates(run);
      return StepResult::Next;
    }
    // Rate 2 depends on the study period: ask it now.
    PrintAt(scr, 13, 10, std::string(60, '-'));
    PrintAt(scr, 15, 10, "'Type 2' discount rates vary with the length of the study period");
    PrintAt(scr, 16, 10, "to be used in the economic analysis.");
    PrintAt(scr, 18, 10, "Enter the study period for selecting the OMB discount rate");
    PrintAt(scr, 19, 10, "in years (or years/months): ");
    std::string text = p.StudyPeriodYears == 0 ? std::string() : FormatYearsMonths(p.StudyPeriodYears);
    for (;;) {
      const Key exitKey = EditOneField(scr, 19, 38, text, "DDDDDD");
      if (exitKey == Key(1, kEsc)) break;  // the notice again
      const double study = ParseYearsMonths(text);
      if (study >= 2 && study <= 99) {
        p.StudyPeriodYears = ToSingle(study);
        ReadRates(run);
        return StepResult::Next;
      }
      ShowCentered(scr, "study period must be between 2 and 99", 1, 24);
    }
  }
}

StepResult GeneralDataStep(EditorRun& run) {
  Project& p = run.project;
  for (;;) {
    const Single baseBefore = p.BaseDate, studyBefore = p.StudyPeriodYears;
    if (!Tax(p) && p.ServiceDate < p.BaseDate) p.ServiceDate = p.BaseDate;
    FormValues<GeneralDataFields> v = GeneralDataTexts(p);
    const ScreenOutcome o = run.RunScreen(ProjectScreenFile(p.AnalysisType), 1, ScreenKind::GeneralData, v);
    if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
    StoreGeneralData(v, p);
    DerivePeriods(p);
    // In whole months: the screen's texts give back a stored date or period
    // only to the month, not to the last bit of its single.
    const long studyMonths = WholeMonths(p.StudyPeriodYears), studyMonthsBefore = WholeMonths(studyBefore);
    if (WholeMonths(p.BaseDate) != WholeMonths(baseBefore) || studyMonths > studyMonthsBefore)
      run.state.refreshDoeRates[0] = true;
    if (p.AnalysisType == AnalysisType::FederalNonEnergy && studyMonths != studyMonthsBefore) {
      ReadRates(run);
      Screen& scr = run.services.screen;
      scr.mem.Cls();
      ShowCentered(scr, "Change in Study Period Length may have changed OMB Discount Rate.", 0, 12);
      ShowCentered(scr, "Press <Esc> to view discount rate on General Project Data screen; ", 0, 14);
      ShowCentered(scr, "press any other key to continue.", 0, 15);
      if (GetKey(scr) == Key(1, kEsc)) continue;
    }
    return ResultOf(o);
  }
}

}  // namespace vexo
