// The step table of the editor and the steps that are the flow's own: the
// analysis type menu, the dollar basis and its notice, and the general data
// with the OMB notice before it; the rows' predicates and followers. See
// edit_flow.h.
#include "editor/edit_flow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editor/energy_steps.h"
#include "editor/financing_steps.h"
#include "editor/project_steps.h"
#include "platform/clock.h"
#include "project/edition_title.h"
#include "project/project.h"
#include "project/rate_tables.h"
#include "project/titles_file.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

// The analysis type menu: its items in their order, by code.
struct TypeItem {
  int code;
  const char* description;
};
constexpr TypeItem kTypeItems[] = {
    {4, "Energy conservation projects in Federal buildings subject to FEMP guidelines."},
    {5, " Most non-energy-related projects in Federal buildings. "},
    {1, " Projects where depreciation and all expenses are tax deductable. "},
    {2, " Owner-occupied houses: mortgage interest and property taxes are deductable. "},
    {3, " Public and private sector projects without taxes or special guidelines."},
    {6, " LCC for DoD MILCON Design subject to Memorandum of Agreement of 18Mar91"},
    {7, " LCC for DoD MILCON Design subject to Memorandum of Agreement of 18Mar91"},
};
std::string SelectionHintOf(EditorRun& run) {
  return run.services.dialogs.selectionHint;
}

StepResult AnalysisTypeMenu(FlowState& f) {
  Screen& scr = f.run.services.screen;
  Project& p = f.run.project;
  scr.mem.Color(scr.roles.NormalFg, scr.roles.NormalBg);
  scr.mem.Cls();
  ShowCentered(scr, "Select the type of analysis:", 0, 5);
  ShowCentered(scr, SelectionHintOf(f.run), 0, 15);
  ShowCentered(scr, "(Use <Esc> to move back to previous screen.)", 0, 16);
  std::vector<PickItem> items;
  int selection = 1;
  for (size_t i = 0; i < std::size(kTypeItems); ++i) {
    const TypeItem& t = kTypeItems[i];
    items.push_back(
        {"(" + std::to_string(i + 1) + ") " + f.run.services.titles.AnalysisTypeNames(t.code), 2,
         t.description});
    if (t.code == CodeOf(p.AnalysisType)) selection = static_cast<int>(i) + 1;
  }
  PickFromList(scr, MenuListBox(scr, 6, 17, 14, 63), selection, "1234567\x1b", items);
  if (selection < 1 || selection > 7) return StepResult::Back;
  const AnalysisType type = AnalysisTypeFromCode(kTypeItems[selection - 1].code).value();
  // Nothing of the record before may leak into the new project: not its
  // stamps, dates or periods, rate files or price file; the replacement
  // tables sized for its type. Only the state and region stay, offered
  // again where the editor asks for them; the save keeps them only when
  // the project's energy takes DOE rates.
  Project fresh;
  fresh.AnalysisType = type;
  fresh.MaxReplacements = MaxReplacementsFor(type);
  ClearProject(fresh, 10);
  fresh.StateCode = p.StateCode;
  fresh.DOERegion = p.DOERegion;
  p = std::move(fresh);
  f.run.state = EditorState{};
  return StepResult::Next;
}

StepResult DollarBasisAndNotice(FlowState& f) {
  Screen& scr = f.run.services.screen;
  Project& p = f.run.project;
  for (;;) {
    const AnalysisType t = p.AnalysisType;
    if (HasTaxes(t)) {
      p.DollarBasis = DollarBasis::Current;
    } else if (IsFederal(t)) {
      p.DollarBasis = DollarBasis::Constant;
    } else {
      scr.mem.Cls();
      ShowCentered(scr, "A general LCC analysis can be performed in CONSTANT DOLLARS or", 0, 3);
      ShowCentered(scr, "CURRENT DOLLARS.  Select the method you wish to use:", 0, 4);
      ShowCentered(scr, SelectionHintOf(f.run), 0, 9);
      ShowCentered(scr, "Or press <Esc> to back up.", 1, 10);
      ShowCentered(scr, "Note: Regardless of whether you include or exclude inflation,", 0, 17);
      ShowCentered(scr, "all costs are to be entered in base-year dollars. ", 0, 18);
      const std::vector<PickItem> items = {
          {"Constant dollar analysis (Exclude general inflation)", 1,
           "Inflation MUST NOT be included in the discount rate or price escalation rates."},
          {"Current dollar analysis  (Include general inflation)", 1,
           "Inflation MUST be included in the discount rate and price escalation rates."}};
      int selection = 1;
      PickFromList(scr, MenuListBox(scr, 5, 12, 8, 68), selection, std::string("\x1b"), items);
      if (selection != 1 && selection != 2) return StepResult::Back;
      p.DollarBasis = selection == 1 ? DollarBasis::Constant : DollarBasis::Current;
    }
    const int year = f.run.services.clock.Now().year;
    if (p.BaseDate == 0) p.BaseDate = static_cast<Single>(year);
    if (p.ServiceDate == 0) p.ServiceDate = static_cast<Single>(year);
    scr.mem.Cls();
    if (IsFederal(t)) {
      const FederalDiscountRates rates = ReadDiscountRates(
          f.run.services.SupportFiles(), f.run.services.discountRateFile, p.OmbRateKind,
          p.StudyPeriodYears);
      AdoptFederalRates(f.run, rates);
      if (!rates.problem.empty()) {
        ShowCentered(scr, std::string_view(rates.problem).substr(0, kScreenCols), 0, 21);
      } else {
        // Which edition of the rates the analysis takes.
        const std::vector<std::string> lines = EditionLines(
            "Discount rates: " + f.run.services.discountRateFile + ", ", rates.title,
            kScreenCols - 4);
        for (size_t i = 0; i < lines.size() && i < 3; ++i)
          ShowCentered(scr, lines[i], 0, 9 + static_cast<int>(i));
      }
      ShowCentered(scr, "LCC analysis for Federal projects is performed in CONSTANT DOLLARS.", 0,
                   5);
      ShowCentered(scr, "Therefore the discount rate and all price escalation rates that you", 0,
                   6);
      ShowCentered(scr, "enter must EXCLUDE general inflation.", 0, 7);
    } else if (HasTaxes(t)) {
      ShowCentered(scr,
                   "LCC analysis for projects with tax calculations are performed in CURRENT   ", 0,
                   5);
      ShowCentered(scr,
                   "DOLLARS.  Therefore the discount rate, price escalation rates, and         ", 0,
                   6);
      ShowCentered(scr,
                   "interest rates entered must INCLUDE general inflation.  If you do not wish ", 0,
                   7);
      ShowCentered(scr,
                   "to include tax calculations, press <Esc> and select 'General' LCC analysis.", 0,
                   8);
    } else if (p.DollarBasis == DollarBasis::Current) {
      ShowCentered(scr, "Since you have decided to use CURRENT DOLLARS in the LCC analysis,", 0,
                   5);
      ShowCentered(scr, "the discount rate, price escalation rates, and interest rates    ", 0, 6);
      ShowCentered(scr, "entered must INCLUDE general inflation.", 0, 7);
    } else {
      ShowCentered(scr, "Since you have decided to use CONSTANT DOLLARS in the LCC analysis,", 0,
                   5);
      ShowCentered(scr, "the discount rate, price escalation rates, and interest rates     ", 0,
                   6);
      ShowCentered(scr, "entered must EXCLUDE general inflation.", 0, 7);
    }
    ShowCentered(scr, "IMPORTANT: Cost data for this project alternative only should be ", 0, 12);
    ShowCentered(scr, "included in this data file.  A separate data file must be created", 0, 13);
    ShowCentered(scr, "for each project alternative to be evaluated. ", 0, 14);
    ShowCentered(scr, "Press any key to continue or <Esc> to back up...", 1, 17);
    if (GetKey(scr) != Key(1, kEsc)) return StepResult::Next;
    // Esc: the general analysis chooses its dollar basis again; the others go back.
    if (HasTaxes(t) || IsFederal(t)) return StepResult::Back;
  }
}

// The general project data, with the OMB notice of type 5 first and the
// start-over question of a new file's Back.
StepResult GeneralData(FlowState& f) {
  Screen& scr = f.run.services.screen;
  Project& p = f.run.project;
  for (;;) {
    if (p.AnalysisType == AnalysisType::FederalNonEnergy && !f.byBack) {
      const StepResult notice = OmbRateNotice(f.run);
      if (notice == StepResult::Back) {
        if (f.run.state.editingExisting) return StepResult::Back;
        f.history = {{Step::Leave, 0}};
        f.step = Step::AnalysisTypeMenu;
        return StepResult::Next;  // handled: the analysis type menu is next
      }
    }
    const StepResult r = GeneralDataStep(f.run);
    if (r != StepResult::Back || f.run.state.editingExisting) return r;
    scr.mem.Cls();
    ShowCentered(scr, "Backing up here will require you to start over with this file.", 0, 10);
    if (AskYesNo(scr, "Are you sure you want to start over (Y/N)? ", false, 11) == Answer::Yes) {
      f.history = {{Step::Leave, 0}};
      f.step = Step::AnalysisTypeMenu;
      return StepResult::Next;
    }
    f.byBack = true;  // the data screen again, without the notice
  }
}

// --- The steps' functions where the flow adds to the step's own.

StepResult Midpoint(FlowState& f) {
  const StepResult r = ConstructionMidpointStep(f.run);
  DerivePeriods(f.run.project);
  return r;
}

StepResult ComponentQuestion(FlowState& f) {
  Project& p = f.run.project;
  if (!IsMilitary(p.AnalysisType) || p.PCPeriodYears == 0) p.MilconMidpointDate = 0;
  return ComponentQuestionStep(f.run);
}

StepResult ComponentMenu(FlowState& f) {
  const ComponentChoice choice = ComponentMenuStep(f.run);
  if (choice.result == StepResult::Next) f.componentChoice = choice.component;
  return choice.result;
}

StepResult CapitalCost(FlowState& f) {
  const StepResult r = CapitalCostStep(f.run);
  // A new file's components: Esc goes to the previous component's capital cost.
  if (r == StepResult::Back && !f.run.state.editingExisting && f.run.component > 1) {
    const int previous = f.run.component - 1;
    while (!f.history.empty() && !(f.history.back().step == Step::CapitalCost &&
                                   f.history.back().component == previous))
      f.history.pop_back();
  }
  return r;
}

StepResult EnergyUses(FlowState& f) {
  const StepResult r = EnergyUsesStep(f.run);
  // An existing file's components: back to their menu.
  if (r == StepResult::Back && f.run.state.editingExisting && f.run.project.NumComponents > 0) {
    f.step = Step::ComponentMenu;
    f.byBack = true;
  }
  return r;
}

template <StepResult (*step)(EditorRun&)>
StepResult Plain(FlowState& f) {
  return step(f.run);
}

template <StepResult (*step)(EditorRun&, bool)>
StepResult FromTheEnd(FlowState& f) {
  return step(f.run, f.byBack);
}

// A question step whose answer, on Next, the flow keeps in `answer`.
template <QuestionStep (*step)(EditorRun&), bool FlowState::*answer>
StepResult Answered(FlowState& f) {
  const QuestionStep q = step(f.run);
  if (q.result == StepResult::Next) f.*answer = q.yes;
  return q.result;
}

template <Step step>
Step Then(FlowState&) {
  return step;
}

// --- Whether a step applies.

AnalysisType TypeOf(const FlowState& f) { return f.run.project.AnalysisType; }
bool WithTaxes(const FlowState& f) { return HasTaxes(TypeOf(f)); }
bool WithPlanningPeriod(const FlowState& f) { return f.run.project.PCPeriodYears != 0; }
bool MilitaryWithPlanningPeriod(const FlowState& f) {
  return IsMilitary(TypeOf(f)) && WithPlanningPeriod(f);
}

bool EditingComponents(const FlowState& f) {
  return f.run.state.editingExisting && WithComponents(f);
}

bool PhasingShown(const FlowState& f) { return WithPlanningPeriod(f) && !IsMilitary(TypeOf(f)); }
bool DepreciationAsked(const FlowState& f) {
  return TypeOf(f) == AnalysisType::BusinessTax &&
         AsksDepreciation(f.run.project.ComponentDeprMethod(f.run.component));
}

bool ReplacementDepreciationAsked(const FlowState& f) {
  const Project& p = f.run.project;
  const int c = f.run.component;
  if (TypeOf(f) != AnalysisType::BusinessTax) return false;
  for (int i = 1; i <= Cint(p.ComponentData(c, Cd::NumReplacements)); ++i)
    if (AsksDepreciation(p.ReplacementDeprMethod(c, i))) return true;
  return false;
}

bool BlockRates(const FlowState& f) { return NeedsBlockRateEntry(f.run); }
bool DoeRates(const FlowState& f) { return NeedsDoeRates(f.run); }
// The answer of an earlier pass holds only while the type has financing.
bool Financed(const FlowState& f) { return WithFinancing(f) && f.wantsFinancing; }
bool AsksTemporary(const FlowState& f) {
  return Financed(f) && WithPlanningPeriod(f) && f.run.project.TempLoanShare() == 0;
}

bool TemporaryLoan(const FlowState& f) {
  return Financed(f) && WithPlanningPeriod(f) &&
         (f.run.project.TempLoanShare() != 0 || f.wantsTemporary);
}

// --- What follows where it depends on the answers.

// The component menu's choice, or, passed by, the cost steps of every
// component (of the whole project without components).
Step AfterComponentMenu(FlowState& f) {
  const std::optional<int> choice = std::exchange(f.componentChoice, std::nullopt);
  const int n = f.run.project.NumComponents;
  if (!choice) {
    f.StartCostSteps(n > 0 ? 1 : 0, n, false);
    return Step::CapitalCost;
  }
  if (*choice < 0) return Step::EnergyUses;
  if (*choice == 0)
    f.StartCostSteps(1, n, true);
  else
    f.StartCostSteps(*choice, *choice, true);
  return Step::CapitalCost;
}

// The cost steps of one component end: the next component, the menu of
// components (one chosen in it), or the energy data.
Step AfterCostSteps(FlowState& f) {
  if (f.run.component < f.lastComponent) {
    f.run.component += 1;
    return Step::CapitalCost;
  }
  return f.fromComponentMenu ? Step::ComponentMenu : Step::EnergyUses;
}

void DerivePhasing(FlowState& f) {
  CostPhasingStep(f.run);  // shows nothing where the step does not apply
}

constexpr FlowStep kFlowSteps[] = {
    {Step::AnalysisTypeMenu, "analysis type", AnalysisTypeMenu, nullptr, Then<Step::DollarBasis>,
     nullptr},
    {Step::DollarBasis, "dollar basis and notice", DollarBasisAndNotice, nullptr,
     Then<Step::GeneralData>, nullptr},
    {Step::GeneralData, "general data", GeneralData, nullptr, Then<Step::TaxData>, nullptr},
    {Step::TaxData, "tax data", Plain<TaxDataStep>, WithTaxes, Then<Step::Midpoint>, nullptr},
    {Step::Midpoint, "construction midpoint", Midpoint, MilitaryWithPlanningPeriod,
     Then<Step::ComponentQuestion>, nullptr},
    {Step::ComponentQuestion, "component question", ComponentQuestion, nullptr,
     Then<Step::ComponentNames>, nullptr},
    {Step::ComponentNames, "component names", Plain<ComponentNamesStep>, WithComponents,
     Then<Step::ComponentMenu>, nullptr},
    {Step::ComponentMenu, "component menu", ComponentMenu, EditingComponents, AfterComponentMenu,
     nullptr},
    {Step::CapitalCost, "capital cost", CapitalCost, nullptr, Then<Step::CostPhasing>, nullptr},
    {Step::CostPhasing, "cost phasing", Plain<CostPhasingStep>, PhasingShown,
     Then<Step::InitialDepreciation>, DerivePhasing},
    {Step::InitialDepreciation, "depreciation", Plain<InitialDepreciationStep>, DepreciationAsked,
     Then<Step::AnnualOMR>, nullptr},
    {Step::AnnualOMR, "annual OM&R", Plain<AnnualOMRStep>, nullptr, Then<Step::NonAnnualOMR>,
     nullptr},
    {Step::NonAnnualOMR, "non-annual OM&R", Plain<NonAnnualOMRStep>, nullptr,
     Then<Step::Replacements>, nullptr},
    {Step::Replacements, "replacements", Plain<ReplacementsStep>, nullptr,
     Then<Step::ReplacementDepreciation>, nullptr},
    {Step::ReplacementDepreciation, "replacement depreciation",
     FromTheEnd<ReplacementDepreciationStep>, ReplacementDepreciationAsked, AfterCostSteps,
     nullptr},
    {Step::EnergyUses, "energy uses", EnergyUses, nullptr, Then<Step::BlockRateEntry>, nullptr},
    {Step::BlockRateEntry, "block-rate entry", Plain<BlockRateEntryStep>, BlockRates,
     Then<Step::DoeData>, nullptr},
    {Step::DoeData, "DOE data", Plain<DoeDataStep>, DoeRates, Then<Step::Escalation>, nullptr},
    {Step::Escalation, "escalation schedules", FromTheEnd<EscalationSchedulesStep>, nullptr,
     Then<Step::UsageIndexes>, nullptr},
    {Step::UsageIndexes, "usage indexes", FromTheEnd<UsageIndexStep>, nullptr,
     Then<Step::FinancingQuestion>, nullptr},
    {Step::FinancingQuestion, "financing question",
     Answered<FinancingQuestionStep, &FlowState::wantsFinancing>, WithFinancing,
     Then<Step::TemporaryQuestion>, nullptr},
    {Step::TemporaryQuestion, "temporary question",
     Answered<TemporaryFinancingQuestionStep, &FlowState::wantsTemporary>,
     AsksTemporary, Then<Step::TemporaryFinancing>, nullptr},
    {Step::TemporaryFinancing, "temporary financing", Plain<TemporaryFinancingStep>, TemporaryLoan,
     Then<Step::Loans>, nullptr},
    {Step::Loans, "loans", Plain<LoansStep>, Financed, Then<Step::EndMenu>, nullptr},
};

}  // namespace

bool WithComponents(const FlowState& f) { return f.run.project.NumComponents > 0; }
bool WithFinancing(const FlowState& f) { return CodeOf(f.run.project.AnalysisType) <= 3; }

std::span<const FlowStep> FlowSteps() {
  return kFlowSteps;
}

const FlowStep* FlowStepOf(Step step) {
  for (const FlowStep& s : kFlowSteps)
    if (s.step == step) return &s;
  return nullptr;
}

Step FollowingStep(FlowState& f, Step step) {
  Step next = FlowStepOf(step)->next(f);
  for (const FlowStep* s = FlowStepOf(next); s && s->applies && !s->applies(f);
       s = FlowStepOf(next)) {
    if (s->passed) s->passed(f);
    next = s->next(f);
  }
  return next;
}

}  // namespace vexo
