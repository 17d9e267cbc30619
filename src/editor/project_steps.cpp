#include "editor/project_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/ascii.h"
#include "base/number_scan.h"
#include "base/number_text.h"
#include "project/rate_tables.h"
#include "forms/screen_catalog.h"
#include "forms/screen_values.h"
#include "forms/years_months.h"
#include "platform/file_system.h"
#include "platform/pause.h"
#include "project/project.h"
#include "toolkit/edit_field.h"
#include "toolkit/edit_form.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

using Values = std::vector<std::string>;

bool Tax(const Project& p) { return HasTaxes(p.AnalysisType); }
// Depreciation exists only for this analysis type: the cost screens fill in a method for it alone,
// and the depreciation steps return at once for the others.
bool Business(const Project& p) { return p.AnalysisType == AnalysisType::BusinessTax; }

void PrintAt(Screen& scr, int row, int col, std::string_view text) {
  scr.mem.Locate(row, col);
  scr.mem.Print(text);
}

// A problem with the discount rate file, shown before the defaults are used.
void ShowRatesProblem(Screen& scr, const std::string& problem) {
  scr.mem.Cls();
  ShowCentered(scr, "The discount rates cannot be read:", 0, 10);
  // Cut to the screen's width so that a long message stays on one row.
  ShowCentered(scr, std::string_view(problem).substr(0, kScreenCols), 0, 12);
  WaitForKey(scr, 15);
}

// The rates of the discount rate file for the project, into the editor's
// state; a problem is shown first.
void ReadRates(EditorRun& run) {
  const FederalDiscountRates rates =
      ReadDiscountRates(run.services.SupportFiles(), run.services.discountRateFile, run.project.OmbRateKind,
                        run.project.StudyPeriodYears);
  if (!rates.problem.empty()) ShowRatesProblem(run.services.screen, rates.problem);
  run.state.fempDiscountRate = rates.FempDiscountRate;
  run.state.ombDiscountRate = rates.OmbDiscountRate;
}

// --- Moving a component's data when one is deleted.

void CopyRow(Table<Single, 2>& t, int to, int from) {
  // The column bounds come from the table itself, so one function serves tables of different
  // widths. A negative `from` writes zeros and reads no source row.
  for (int k = t.Lo(1); k <= t.Hi(1); ++k) t(to, k) = from < 0 ? 0 : t(from, k);
}
void CopyPlane(Table<Single, 3>& t, int to, int from) {
  for (int i = t.Lo(1); i <= t.Hi(1); ++i)
    for (int k = t.Lo(2); k <= t.Hi(2); ++k) t(to, i, k) = from < 0 ? 0 : t(from, i, k);
}

// Component `to` takes every table of component `from` (-1: empties it).
void MoveComponent(Project& p, int to, int from) {
  // A table indexed by component has to be listed in this function. One left out would keep its
  // rows in place when a component is deleted, and the components after it would take over the
  // wrong data.
  p.ComponentName(to) = from < 0 ? std::string() : p.ComponentName(from);
  p.DeprFile(to) = from < 0 ? std::string() : p.DeprFile(from);
  for (int i = p.ReplDeprFile.Lo(1); i <= p.ReplDeprFile.Hi(1); ++i)
    p.ReplDeprFile(to, i) = from < 0 ? std::string() : p.ReplDeprFile(from, i);
  for (Table<Single, 2>* t : {&p.ComponentData, &p.CostPhasing, &p.DeprFactors, &p.OMRData,
                              &p.NonAnnualYear, &p.NonAnnualCost})
    CopyRow(*t, to, from);
  for (Table<Single, 3>* t : {&p.ReplacementData, &p.ReplDeprData, &p.ReplDeprFactors})
    CopyPlane(*t, to, from);
}

// --- The depreciation table prompt of method 4.

enum class Prompt { Done, Esc, PgUp };

// Asks for the depreciation table file of the initial investment
// (replacement 0) or of replacement `replacement`, and reads it into
// `period`, `file` and `factor(j)`.
template <class Factors>
Prompt AskDepreciationTable(EditorRun& run, int replacement, Single& period, std::string& file,
                            Factors&& factor) {
  Screen& scr = run.services.screen;
  const ColorRoles& r = scr.roles;
  const int c = run.component;
  const bool components = run.project.NumComponents > 0;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  const std::string ask = "Enter file name of depreciation table to be used for ";
  if (replacement == 0) {
    ShowCentered(scr, ask + (components ? "Component #" + std::to_string(c) + ":" : "this project:"), 0, 10);
  } else {
    if (components) ShowCentered(scr, "Component #" + std::to_string(c) + ":", 0, 8);
    const std::string what = "Replacement #" + std::to_string(replacement) + ":";
    ShowCentered(scr, ask + what, 0, 10);
    const int start = std::max(1, Cint((kScreenCols - static_cast<double>(ask.size() + what.size())) / 2.0));
    SetAttributes(scr, 0, 10, start + static_cast<int>(ask.size()), MakeAttr(r.HighlightFg, r.NormalBg),
                  static_cast<int>(what.size()));
  }
  PrintAt(scr, 11, 44, ".DEP");
  std::string name = file;
  for (;;) {
    const Key exitKey = EditOneField(scr, 11, 36, name, "????????");
    if (exitKey == Key(1, kEsc)) return Prompt::Esc;
    if (exitKey == ExtendedKey(Scan::PgUp)) return Prompt::PgUp;
    if (name.empty()) continue;
    if (name == file) return Prompt::Done;  // the table already read
    const std::string upper = AsciiUpper(name);
    for (int row : {15, 16, 17}) ShowCentered(scr, "", 1, row);
    const bool found = IsTypedFileName(upper) && run.services.SupportFiles().Exists(upper + ".DEP");
    if (!found) {
      ShowCentered(scr, "Depreciation file " + upper + " not available. ", 1, 15);
      ShowCentered(scr, "Try again or press <Esc> to respecify depreciation type.", 1, 16);
      continue;
    }
    const DeprTableRead table = ReadDepreciationTable(run.services.SupportFiles(), upper);
    if (table.Read()) {
      const int count = table.Count();
      ShowCentered(scr,
                   "Depreciation data for " + std::to_string(count) + " years retrieved from file " +
                       upper + ".DEP",
                   1, 15);
      WaitForKey(scr, 17);
      period = static_cast<Single>(count);
      file = upper;
      for (int j = 1; j <= count; ++j) factor(j) = table.factors[static_cast<size_t>(j - 1)];
      return Prompt::Done;
    }
    ShowCentered(scr, upper + ".DEP is not a valid depreciation table file.", 1, 15);
    if (table.problem == DeprTableProblem::CountOutOfRange)
      ShowCentered(scr, "Number of depreciation factors must be between 2 and 35", 1, 16);
    if (table.problem == DeprTableProblem::FactorsMissing)
      ShowCentered(scr, "Not enough factors or factors can't be read", 1, 16);
    ShowCentered(scr, "Enter new filename or press <Esc> to respecify depreciation type.", 1, 17);
  }
}

// The depreciation data screen of methods 1-3 (kind 10 for the initial
// investment, 10 + k for replacement k): period, multiplier, salvage share,
// first-year share.
StepResult DepreciationData(EditorRun& run, int replacement, Single& period, Single& multiplier,
                            Single& salvage, Single& firstYear, DeprMethod method) {
  Values v(5);
  if (period == 0) {
    v[1] = Placeholder(2);
    v[2] = method == DeprMethod::DecliningBalance ? Placeholder(3) : std::string();
    v[3] = Placeholder(4);
    v[4] = Placeholder(4);
  } else {
    v[1] = PlainText(period);
    // The multiplier as stored, x 100, so a stored 1.5 stays 1.5.
    v[2] = method == DeprMethod::DecliningBalance ? PlainText(ToSingle(static_cast<double>(std::max(multiplier, 1.0f)) * 100)) : std::string();
    v[3] = PercentText(salvage, 2, 1);
    v[4] = PercentText(firstYear, 2, 1);
  }
  const ScreenKind kind = replacement == 0 ? ScreenKind::InitialDepreciation : ScreenKind::ReplacementDepreciation;
  const ScreenOutcome o = run.RunScreen("TAXREP.SCR", 1, kind, v, run.component, {}, replacement);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  period = static_cast<Single>(Cint(EntryValue(v[1])));
  multiplier = method == DeprMethod::DecliningBalance ? std::max(1.0f, EntryFraction(v[2])) : multiplier;
  salvage = EntryFraction(v[3]);
  firstYear = EntryFraction(v[4]);
  return ResultOf(o);
}

}  // namespace

// ---------------------------------------------------------------------------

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
      p.DiscountRate = run.state.ombDiscountRate;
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
        p.DiscountRate = run.state.ombDiscountRate;
        return StepResult::Next;
      }
      ShowCentered(scr, "study period must be between 2 and 99", 1, 24);
    }
  }
}

StepResult GeneralDataStep(EditorRun& run) {
  Project& p = run.project;
  // Runs again only when the user presses Esc at the notice about the changed OMB rate.
  for (;;) {
    // Taken before the screen runs, because the checks after it need the old base date and study
    // period. Each pass takes them afresh, so a change already announced is not announced again.
    const Single baseBefore = p.BaseDate, studyBefore = p.StudyPeriodYears;
    // For the analyses without taxes, a service date earlier than the base date is moved up to it
    // before the screen shows either.
    if (!Tax(p) && p.ServiceDate < p.BaseDate) p.ServiceDate = p.BaseDate;
    Values v(7);
    v[1] = p.AlternativeName;
    // The analyses with taxes show both dates as plain numbers, the others as month and year.
    v[2] = Tax(p) ? PlainText(p.BaseDate) : MonthYearText(p.BaseDate);
    v[3] = Tax(p) ? PlainText(p.ServiceDate) : MonthYearText(p.ServiceDate);
    v[4] = YearsMonthsText(p.StudyPeriodYears, p.AnalysisType);
    v[5] = PercentText(p.DiscountRate, 2, 2);
    v[6] = p.Comment.empty() ? Placeholder(49) : p.Comment;
    const ScreenOutcome o = run.RunScreen(ProjectScreenFile(p.AnalysisType), 1, ScreenKind::GeneralData, v);
    if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
    // Only the name, the rate and the comment are read back from the texts here; the date and
    // period texts are not.
    p.AlternativeName = EntryText(v[1]);
    p.DiscountRate = EntryFraction(v[5]);
    p.Comment = EntryText(v[6]);
    DerivePeriods(p);
    // In whole months: the screen's texts give back a stored date or period
    // only to the month, not to the last bit of its single.
    const long studyMonths = WholeMonths(p.StudyPeriodYears), studyMonthsBefore = WholeMonths(studyBefore);
    // The flag is raised when the base date moved or the study period grew. A shorter period with
    // the same base date does not raise it.
    if (WholeMonths(p.BaseDate) != WholeMonths(baseBefore) || studyMonths > studyMonthsBefore)
      run.state.refreshDoeRates[0] = true;
    // Here any change of length counts, longer or shorter. The rate read from the file replaces
    // the one just typed on the same screen, so the user is told and may go back to look at it.
    if (p.AnalysisType == AnalysisType::FederalNonEnergy && studyMonths != studyMonthsBefore) {
      ReadRates(run);
      p.DiscountRate = run.state.ombDiscountRate;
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

StepResult TaxDataStep(EditorRun& run) {
  Project& p = run.project;
  TaxParams& t = p.TaxParams;
  const bool business = Business(p);
  // Placeholders only for a project with no tax data at all: a house with a
  // property tax and no income tax keeps its property tax.
  const bool none = t.FederalIncomeTaxRate == 0 && t.StateIncomeTaxRate == 0 && t.PropertyTaxRate == 0 &&
                    t.CapitalGainsTaxableShare == 0 && t.GainTaxTreatment == 0 &&
                    t.CreditBasisReduction == 0;
  Values v(7);
  // When any of the six values is set, all the stored ones are shown, zeros included.
  if (none) {
    v = {"", Placeholder(5), Placeholder(5), Placeholder(5), Placeholder(6), Placeholder(1), Placeholder(5)};
    // The last two fields belong to the business analysis, so the others get no placeholder for
    // them.
    if (!business) v[5] = v[6] = "";
  } else {
    v[1] = PercentText(t.FederalIncomeTaxRate, 2, 2);
    v[2] = PercentText(t.StateIncomeTaxRate, 2, 2);
    v[3] = PercentText(t.PropertyTaxRate, 2, 2);
    v[4] = PercentText(t.CapitalGainsTaxableShare, 3, 2);
    if (business) {
      v[5] = PlainText(t.GainTaxTreatment);
      v[6] = PercentText(t.CreditBasisReduction, 2, 2);
    }
  }
  const ScreenOutcome o = run.RunScreen(ProjectScreenFile(p.AnalysisType), 3, ScreenKind::TaxData, v);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  t.FederalIncomeTaxRate = EntryFraction(v[1]);
  t.StateIncomeTaxRate = EntryFraction(v[2]);
  t.PropertyTaxRate = EntryFraction(v[3]);
  t.CapitalGainsTaxableShare = EntryFraction(v[4]);
  // For the other types the two stored values are left as they are, not overwritten from fields
  // that were never filled.
  if (business) {
    t.GainTaxTreatment = EntryValue(v[5]);
    t.CreditBasisReduction = EntryFraction(v[6]);
  }
  // Derived from the two rates just stored, so it has to follow both. Code that changes either
  // rate must renew it as well.
  t.CombinedIncomeTaxRate = CombinedRate(t.FederalIncomeTaxRate, t.StateIncomeTaxRate);
  return ResultOf(o);
}

StepResult ComponentQuestionStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Cls();
  static const char* const kOthers[] = {
      " Cost data (initial investment, OM&R, and replacement costs) for a project   ",
      " alternative can be entered for the overall project or for major capital     ",
      " components (e.g., HVAC equipment, thermal envelope, lighting), if relevant. ",
      " If you wish to enter costs by capital component, you must specify the name  ",
      " of each component and enter cost data separately for each.   Up to six      ",
      " capital components can be specified.  Energy usage and financing (if any)   ",
      " are entered for the overall project, not by component.                      "};
  static const char* const kBusiness[] = {
      " Cost data (initial investment, depreciation schedules, OM&R, and replace-   ",
      " ment costs) for a project alternative can be entered for the overall        ",
      " project or for major capital components (e.g., HVAC equipment, thermal      ",
      " envelope, lighting), if relevant.  If you wish to enter costs by capital    ",
      " component, you must specify the name of each component and enter cost data  ",
      " separately for each.  Up to 6 capital components can be specified.  Energy  ",
      " usage and financing are entered for the overall project, not by component.  "};
  const char* const* lines = Business(p) ? kBusiness : kOthers;
  // Foreground and background swapped, to set the explanation off from the question.
  const uint8_t reverse = MakeAttr(r.NormalBg, r.NormalFg);
  // Both texts must keep exactly seven lines: the count is fixed here, and the "Important" lines
  // follow on rows 17 and 18.
  for (int i = 0; i < 7; ++i) WriteText(scr, lines[i], 0, 9 + i, 3, reverse);
  WriteText(scr, " Important: You cannot use this feature to evaluate mutually exclusive       ", 0, 17, 3,
            reverse);
  WriteText(scr, " alternatives for the same project.                                          ", 0, 18, 3,
            reverse);
  const Answer a = AskYesNo(scr, "Do you wish to break out cost data by capital component (Y/N)? ",
                            p.NumComponents > 0, 5);
  if (a == Answer::Back) return StepResult::Back;
  if (a == Answer::No) {
    // Only the count is reset. The component names and costs stay in their tables.
    p.NumComponents = 0;
    return StepResult::Next;
  }
  // Two is proposed to a project that had no components, as the number that Enter accepts.
  if (p.NumComponents == 0) p.NumComponents = 2;
  const std::string question = "For how many components do you wish to set up separate cost schedules (1-6)? ";
  ShowCentered(scr, question + std::to_string(p.NumComponents), 1, 21);
  // The number is the last character printed, so one column back puts the cursor on the digit.
  scr.mem.Locate(21, scr.mem.CursorCol() - 1);
  scr.mem.ShowCursor(true);
  for (;;) {
    const Key k = GetKey(scr);
    if (k == Key(1, kEsc) || k == ExtendedKey(Scan::PgUp)) {
      scr.mem.ShowCursor(false);
      return StepResult::Back;
    }
    if (k == Key(1, kEnter) || k == ExtendedKey(Scan::PgDn)) break;
    // A digit from 1 to 6 is taken at once. Other keys are ignored, so the count cannot leave that
    // range here.
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') {
      p.NumComponents = k[0] - '0';
      break;
    }
  }
  scr.mem.ShowCursor(false);
  return StepResult::Next;
}

StepResult ComponentNamesStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  const ColorRoles& r = scr.roles;
  int current = 1;
  std::string notice;  // a refusal, shown over the redrawn screen on noticeRow
  int noticeRow = 20;
  for (;;) {
    const int n = p.NumComponents;
    run.Header();
    ShowCentered(scr, "Enter/Edit Names of Capital Components", 0, 4);
    DrawBox(scr, 0, 1, r.FrameAttr, 0, 5, 20, n + 6, 60);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    std::vector<FormField> fields(static_cast<size_t>(n) + 1);
    std::vector<std::string> values(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      PrintAt(scr, i + 5, 22, "Component #" + std::to_string(i) + ": ");
      // Any text: a range check would refuse names such as "2nd floor".
      fields[static_cast<size_t>(i)] = {i + 5, 37, std::string(12, '?'), 0, CheckType::TextRange, "",
                                        std::string(12, '\xff')};
      values[static_cast<size_t>(i)] = p.ComponentName(i);
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      PrintAt(scr, i + 5, 37, p.ComponentName(i));
      scr.mem.Color(r.NormalFg, r.NormalBg);
    }
    ShowCentered(scr, "Press <PgDn> when complete.", 0, n + 7);
    if (run.state.editingExisting)
      ShowCentered(scr, "<F1>= delete component; <F2>=add component", 0, n + 8);
    else
      ShowCentered(scr, " Note: Component names must be entered before leaving this screen. ", 2, 23);
    DrawStartOverLine(scr, run.state.editingExisting);
    if (!notice.empty()) ShowCentered(scr, notice, noticeRow == 16 ? 2 : 0, noticeRow);
    notice.clear();
    int cursorPos = 1;
    Key exitKey;
    scr.mem.Color(r.NormalFg, r.HighlightBg);
    const FormExit exit = EditForm(scr, n, values, fields, current, cursorPos, exitKey, 16);
    scr.mem.Color(r.NormalFg, r.NormalBg);
    if (exit == FormExit::F9) {
      if (ConfirmStartOver(scr, run.state.editingExisting)) return StepResult::StartOver;
      continue;
    }
    for (int i = 1; i <= n; ++i) p.ComponentName(i) = values[static_cast<size_t>(i)];
    if (exit == FormExit::EscOrPgUp) return StepResult::Back;
    // Every name is needed before anything else is done with them.
    const int empty = [&] {
      for (int i = 1; i <= n; ++i)
        if (IsEmptyEntry(values[static_cast<size_t>(i)])) return i;
      return 0;
    }();
    if (empty != 0) {
      notice = "Component name required here";
      noticeRow = 16;
      current = empty;
      ErrorBeep(scr);
      continue;
    }
    if (exit == FormExit::F2) {
      if (n == kMaxComponents) {
        notice = "Sorry.  Maximum number of components is " + std::to_string(kMaxComponents) + ".";
        noticeRow = 20;
        ShowCentered(scr, notice, 0, 20);
        run.services.pauser.Pause(2000);
        continue;
      }
      p.NumComponents = n + 1;
      MoveComponent(p, n + 1, -1);
      current = n + 1;
      continue;
    }
    if (exit == FormExit::F1) {
      const std::string question =
          "Are you sure you want to delete component #" + std::to_string(current) + " (Y/N)? ";
      if (AskYesNo(scr, question, false, 20) != Answer::Yes) continue;
      for (int i = current; i < n; ++i) MoveComponent(p, i, i + 1);
      MoveComponent(p, n, -1);
      p.NumComponents = n - 1;
      current = std::max(1, std::min(current, n - 1));
      if (p.NumComponents == 0) return StepResult::Back;  // to the component question
      continue;
    }
    if (!run.state.editingExisting) {
      DrawBox(scr, r.BoxTextAttr, r.MenuBoxStyle, r.FrameAttr, 0, n + 8, 3, n + 16, 78);
      scr.mem.Color(r.NormalFg, r.NormalBg);
      const char* note[] = {"Component-related costs, including capital costs, operating and",
                            "maintenance costs, and replacement costs, are to be entered for",
                            "each designated component in the following screens.   Energy-  ",
                            "related costs and mortgage data (if any) will be entered as    ",
                            "common building costs (not component-related) on later screens."};
      for (int i = 0; i < 5; ++i) ShowCentered(scr, note[i], 0, n + 10 + i);
      if (WaitForKey(scr, 24) != 0) continue;
    }
    return exit == FormExit::F10 ? StepResult::SkipToEnd : StepResult::Next;
  }
}

ComponentChoice ComponentMenuStep(EditorRun& run) {
  Screen& scr = run.services.screen;
  Project& p = run.project;
  run.Header();
  ShowCentered(scr, "Select Component for Review/Edit:", 0, 8);
  std::vector<PickItem> items = {{"All Components ", 1, ""}};
  std::string hot = "A";
  for (int i = 1; i <= p.NumComponents; ++i) {
    items.push_back({"Component #" + std::to_string(i) + ": " + p.ComponentName(i), 12, ""});
    // The hot keys stand in the same order as the items, because the picker's answer is read as a
    // position in both.
    hot += static_cast<char>('0' + i);
  }
  items.push_back({"Components Finished--Move On", 12, ""});
  // These keys have no item, so they answer with positions after the list. With three components
  // there are five items, and Esc, PgUp and F10 give 6, 7 and 8.
  hot += "F\x1b";
  hot += std::string(1, '\0') + static_cast<char>(Scan::PgUp);
  hot += std::string(1, '\0') + static_cast<char>(Scan::F10);
  const int n = static_cast<int>(items.size());
  int selection = 1;
  PickFromList(scr, MenuListBox(scr, 9, 20, 10 + n, 60), selection, hot, items);
  if (selection == n + 1 || selection == n + 2) return {StepResult::Back, 0};
  if (selection == n + 3) return {StepResult::SkipToEnd, 0};
  // The second member is the component to edit: -1 when finished with them, 0 for all, otherwise
  // its number. Position 1 is "All Components", so position 3 gives component 2.
  if (selection == n) return {StepResult::Next, -1};
  return {StepResult::Next, selection - 1};
}

StepResult CapitalCostStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const AnalysisType t = p.AnalysisType;
  Values v(9);
  v[1] = PlainText(p.ComponentData(c, Cd::InitialCost));
  v[2] = YearsMonthsText(p.ComponentData(c, Cd::UsefulLife), t);
  v[3] = PercentText(p.ComponentData(c, Cd::RemainingValueShare), 3, 1);
  if (!FollowsFempRules(t) && p.PCPeriodYears != 0) v[4] = PercentText(p.ComponentData(c, Cd::PCEscalationRate), 2, 1);
  if (!FollowsFempRules(t)) v[5] = PercentText(p.ComponentData(c, Cd::CapEscalationRate), 2, 1);
  if (HasTaxes(t)) {
    v[6] = PercentText(p.ComponentData(c, Cd::TaxCreditRate), 2, 1);
    v[7] = PercentText(p.ComponentData(c, Cd::PropertyAssessedShare), 3, 1);
  }
  if (Business(p)) v[8] = PlainText(p.ComponentData(c, Cd::DeprMethod));
  const ScreenOutcome o = run.RunScreen(ProjectScreenFile(t), 2, ScreenKind::CapitalCost, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  p.ComponentData(c, Cd::InitialCost) = EntryValue(v[1]);
  p.ComponentData(c, Cd::UsefulLife) = EntryYears(v[2]);
  p.ComponentData(c, Cd::RemainingValueShare) = EntryFraction(v[3]);
  p.ComponentData(c, Cd::PCEscalationRate) = EntryFraction(v[4]);
  p.ComponentData(c, Cd::CapEscalationRate) = EntryFraction(v[5]);
  p.ComponentData(c, Cd::TaxCreditRate) = EntryFraction(v[6]);
  p.ComponentData(c, Cd::PropertyAssessedShare) = EntryFraction(v[7]);
  p.SetComponentDeprMethod(c, DeprMethodOf(EntryValue(v[8])));
  return ResultOf(o);
}

// Puts the component's whole initial cost into the one year that contains the midpoint date.
void PhaseAtMidpoint(Project& p, int component) {
  for (int t = p.CostPhasing.Lo(1); t <= p.CostPhasing.Hi(1); ++t) p.CostPhasing(component, t) = 0;
  const long months =
      std::lround((static_cast<double>(p.MilconMidpointDate) - p.BaseDate) * 12);
  // A midpoint 18 months after the base date gives 18 / 12 + 1 = 2, the second year. The clamp
  // keeps the year within the rows that CostPhasingStep uses, the last being PCYears + 1.
  const int year = std::clamp(static_cast<int>(months / 12) + 1, 1, p.PCYears + 1);
  p.CostPhasing(component, year) = 1;
}

StepResult CostPhasingStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  // Without a planning/construction period the whole cost falls in year 1 and no screen is shown.
  // Clearing the row first removes shares left from an earlier, longer period.
  if (p.PCPeriodYears == 0) {
    for (int t = p.CostPhasing.Lo(1); t <= p.CostPhasing.Hi(1); ++t) p.CostPhasing(c, t) = 0;
    p.CostPhasing(c, 1) = 1;
    return StepResult::Next;
  }
  // The military analyses are not asked for shares. The midpoint date decides, so it must be set
  // before this step runs.
  if (IsMilitary(p.AnalysisType)) {
    PhaseAtMidpoint(p, c);
    return StepResult::Next;
  }
  const int rows = p.PCYears + 1;
  Values v(static_cast<size_t>(rows) + 1);
  for (int t = 1; t <= rows; ++t) v[static_cast<size_t>(t)] = PercentText(p.CostPhasing(c, t), 3, 2);
  const ScreenOutcome o = run.RunScreen("genproj.SCR", 3, ScreenKind::CostPhasing, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  // Only the rows shown are stored; shares for later years stay as they were.
  for (int t = 1; t <= rows; ++t) p.CostPhasing(c, t) = EntryFraction(v[static_cast<size_t>(t)]);
  return ResultOf(o);
}

StepResult InitialDepreciationStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const DeprMethod method = p.ComponentDeprMethod(c);
  if (!Business(p) || !AsksDepreciation(method)) return StepResult::Next;
  if (method == DeprMethod::FactorTable) {
    const Prompt a = AskDepreciationTable(run, 0, p.ComponentData(c, Cd::DeprPeriod), p.DeprFile(c),
                                          [&](int j) -> Single& { return p.DeprFactors(c, j); });
    return a == Prompt::Done ? StepResult::Next : StepResult::Back;
  }
  return DepreciationData(run, 0, p.ComponentData(c, Cd::DeprPeriod), p.ComponentData(c, Cd::DeprRateMultiplier),
                          p.ComponentData(c, Cd::DeprSalvageShare), p.ComponentData(c, Cd::DeprFirstYearShare),
                          method);
}

StepResult AnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  Values v(3);
  v[1] = PlainText(p.OMRData(c, Omr::AnnualOMRCost));
  v[2] = PercentText(p.OMRData(c, Omr::OMREscalationRate), 2, 2);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 1, ScreenKind::AnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  // The cost is stored as the number typed, the escalation rate as a fraction of its percentage.
  p.OMRData(c, Omr::AnnualOMRCost) = EntryValue(v[1]);
  p.OMRData(c, Omr::OMREscalationRate) = EntryFraction(v[2]);
  return ResultOf(o);
}

StepResult NonAnnualOMRStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const int count = std::clamp(Cint(p.OMRData(c, Omr::NumNonAnnual)), 0, kMaxNonAnnual);
  // Year and cost alternate after the unused slot 0: entry 3 has its year in v[5] and its cost in
  // v[6].
  Values v(2 * kMaxNonAnnual + 1);
  for (int i = 1; i <= count; ++i) {
    v[static_cast<size_t>(2 * i - 1)] = YearsMonthsText(p.NonAnnualYear(c, i), p.AnalysisType);
    v[static_cast<size_t>(2 * i)] = PlainText(p.NonAnnualCost(c, i));
  }
  if (count == 0) v[2] = Placeholder(6);
  const ScreenOutcome o = run.RunScreen(RecurringCostScreenFile(p.AnalysisType), 2, ScreenKind::NonAnnualOMR, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= kMaxNonAnnual; ++i) {
    const Single year = EntryYears(v[static_cast<size_t>(2 * i - 1)]);
    // The first entry without a year ends the list, and whatever was typed after it is dropped.
    if (year == 0) break;
    ++n;
    p.NonAnnualYear(c, n) = year;
    p.NonAnnualCost(c, n) = EntryValue(v[static_cast<size_t>(2 * i)]);
  }
  // Clears the entries past the new count, so deleted costs do not linger in the tables.
  for (int i = n + 1; i <= kMaxNonAnnual; ++i) p.NonAnnualYear(c, i) = p.NonAnnualCost(c, i) = 0;
  p.OMRData(c, Omr::NumNonAnnual) = static_cast<Single>(n);
  return ResultOf(o);
}

StepResult ReplacementsStep(EditorRun& run) {
  Project& p = run.project;
  const int c = run.component;
  const AnalysisType t = p.AnalysisType;
  const int count = std::clamp(Cint(p.ComponentData(c, Cd::NumReplacements)), 0, p.MaxReplacements);
  Values v(49);
  auto at = [&v](int column, int k) -> std::string& { return v[static_cast<size_t>((column - 1) * 6 + k)]; };
  for (int i = 1; i <= count; ++i) {
    at(i, 1) = YearsMonthsText(p.ReplacementData(c, i, Rd::Time), t);
    at(i, 2) = PlainText(p.ReplacementData(c, i, Rd::Cost));
    at(i, 3) = YearsMonthsText(p.ReplacementData(c, i, Rd::Life), t);
    at(i, 4) = PercentText(p.ReplacementData(c, i, Rd::RemainingValueShare), 3, 1);
    if (HasTaxes(t)) at(i, 5) = PercentText(p.ReplacementData(c, i, Rd::PropertyAssessedShare), 3, 1);
    if (Business(p)) at(i, 6) = PlainText(p.ReplacementData(c, i, Rd::DeprMethod));
  }
  if (count == 0) {
    const int widths[] = {2, 7, 2, 5, 4, 1};
    for (int k = 1; k <= 6; ++k) at(1, k) = Placeholder(widths[k - 1]);
    if (!HasTaxes(t)) at(1, 5).clear();
    if (!Business(p)) at(1, 6).clear();
  }
  const ScreenOutcome o = run.RunScreen(ReplacementScreenFile(t), ReplacementScreenNumber(t), ScreenKind::Replacements, v, c);
  if (o == ScreenOutcome::StartOver) return StepResult::StartOver;
  int n = 0;
  for (int i = 1; i <= p.MaxReplacements; ++i) {
    if (IsEmptyEntry(at(i, 1))) continue;
    ++n;
    if (n != i) {  // a replacement's depreciation data move with it
      for (int k = 1; k <= Rdd::kLast; ++k) p.ReplDeprData(c, n, k) = p.ReplDeprData(c, i, k);
      p.ReplDeprFile(c, n) = p.ReplDeprFile(c, i);
      for (int j = p.ReplDeprFactors.Lo(2); j <= p.ReplDeprFactors.Hi(2); ++j)
        p.ReplDeprFactors(c, n, j) = p.ReplDeprFactors(c, i, j);
    }
    p.ReplacementData(c, n, Rd::Time) = EntryYears(at(i, 1));
    p.ReplacementData(c, n, Rd::Cost) = EntryValue(at(i, 2));
    p.ReplacementData(c, n, Rd::Life) = EntryYears(at(i, 3));
    p.ReplacementData(c, n, Rd::RemainingValueShare) = EntryFraction(at(i, 4));
    p.ReplacementData(c, n, Rd::PropertyAssessedShare) = HasTaxes(t) ? EntryFraction(at(i, 5)) : 0;
    p.SetReplacementDeprMethod(c, n, Business(p) ? DeprMethodOf(EntryValue(at(i, 6))) : DeprMethod::None);
  }
  p.ComponentData(c, Cd::NumReplacements) = static_cast<Single>(n);
  return ResultOf(o);
}

StepResult ReplacementDepreciationStep(EditorRun& run, bool fromTheEnd) {
  Project& p = run.project;
  const int c = run.component;
  if (!Business(p)) return StepResult::Next;
  std::vector<int> withMethod;
  for (int i = 1; i <= Cint(p.ComponentData(c, Cd::NumReplacements)); ++i)
    if (AsksDepreciation(p.ReplacementDeprMethod(c, i))) withMethod.push_back(i);
  if (withMethod.empty()) return StepResult::Next;
  int k = fromTheEnd ? static_cast<int>(withMethod.size()) - 1 : 0;
  while (k < static_cast<int>(withMethod.size())) {
    const int i = withMethod[static_cast<size_t>(k)];
    const DeprMethod method = p.ReplacementDeprMethod(c, i);
    StepResult result;
    if (method == DeprMethod::FactorTable) {
      const Prompt a = AskDepreciationTable(run, i, p.ReplDeprData(c, i, Rdd::Period), p.ReplDeprFile(c, i),
                                            [&](int j) -> Single& { return p.ReplDeprFactors(c, i, j); });
      // Esc changes the method on the replacements screen; PgUp goes back.
      if (a == Prompt::Esc) return StepResult::Back;
      result = a == Prompt::Done ? StepResult::Next : StepResult::Back;
    } else {
      result = DepreciationData(run, i, p.ReplDeprData(c, i, Rdd::Period), p.ReplDeprData(c, i, Rdd::RateMultiplier),
                                p.ReplDeprData(c, i, Rdd::SalvageShare), p.ReplDeprData(c, i, Rdd::FirstYearShare),
                                method);
    }
    if (result == StepResult::Back) {
      if (k == 0) return StepResult::Back;
      --k;
      continue;
    }
    if (result != StepResult::Next) return result;
    ++k;
  }
  return StepResult::Next;
}

}  // namespace vexo
