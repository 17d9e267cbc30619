#include "editor/edit_input_data.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/number_text.h"
#include "editor/edit_flow.h"
#include "editor/energy_steps.h"
#include "editor/financing_steps.h"
#include "editor/project_steps.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "project/edition_title.h"
#include "project/input_data_file.h"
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
            "Discount rates: " + f.run.services.discountRateFile + ", ", rates.title, kScreenCols - 4);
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
bool WithComponents(const FlowState& f) { return f.run.project.NumComponents > 0; }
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
bool WithFinancing(const FlowState& f) { return CodeOf(TypeOf(f)) <= 3; }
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

// The section menu: its items in their order, with the step each enters.
struct Section {
  const char* text;
  int hot;
  Step entry;
  bool (*offered)(const FlowState&);  // nullptr: always
};
bool WithoutComponents(const FlowState& f) { return !WithComponents(f); }
constexpr Section kSections[] = {
    {"All Data", 1, Step::GeneralData, nullptr},
    {"General Project Data", 1, Step::GeneralData, nullptr},
    {"Component-Related Data", 1, Step::ComponentNames, WithComponents},
    {"Capital Asset Data", 1, Step::CapitalCost, WithoutComponents},
    {"AnnUally Recurring OM&R", 4, Step::AnnualOMR, WithoutComponents},
    {"Non-Annually Recur OM&R", 1, Step::NonAnnualOMR, WithoutComponents},
    {"Replacement Data", 1, Step::Replacements, WithoutComponents},
    {"Energy-Related Data", 1, Step::EnergyUses, nullptr},
    {"Financing Data", 1, Step::FinancingQuestion, WithFinancing},
    {"Save File/Compute LCC", 1, Step::EndMenu, nullptr},
    {"EXit without Saving", 2, Step::ExitQuestion, nullptr},
};

bool IsCostStep(Step s) {
  return s == Step::CapitalCost || s == Step::AnnualOMR || s == Step::NonAnnualOMR ||
         s == Step::Replacements;
}

class Flow {
 public:
  Flow(EditorServices& services, Project& project, EditMode mode)
      : run_(services, project), scr_(services.screen), p_(project), f_(run_) {
    run_.state.editingExisting = mode == EditMode::Edit;
    f_.step = mode == EditMode::Create ? Step::AnalysisTypeMenu : Step::FileChoice;
  }

  EditorOutcome Run();

 private:
  // Ctrl-C while the editor holds a project (from the general data of a new
  // one, or a file opened): the question of leaving without saving; No
  // puts the screen back as it was. True lets the program end.
  bool ConfirmInterrupt();

  // --- Moving through the steps.
  void Remember() {
    f_.history.push_back({f_.step, run_.component});
    f_.byBack = false;
  }
  void Forward(Step next) {
    Remember();
    f_.step = next;
  }
  // Back one step; false when there is nothing left to go back to.
  bool Backward() {
    if (f_.history.empty()) return false;
    const Visit v = f_.history.back();
    f_.history.pop_back();
    f_.step = v.step;
    run_.component = v.component;
    f_.byBack = true;
    return f_.step != Step::Leave;
  }
  // Where a step's result leads; false when the editor ends.
  bool Follow(StepResult r);
  // The menus around the steps: the outcome when the editor ends there.
  std::optional<EditorOutcome> AtMenu();

  // --- The menus and notices of this file.
  // Not inlined into Run: GCC 12 then warns, wrongly, that the list of
  // names is freed off the heap (-Wfree-nonheap-object).
  [[gnu::noinline]] bool ChooseFile();
  std::optional<Step> SectionMenu();  // the step the section enters; none for Esc
  enum class EndChoice { Save, Review, Exit, Back };
  EndChoice EndMenu();
  bool ConfirmExit();
  // The save: the saved file's name; none when it did not happen (the menu
  // again, or the energy data).
  std::optional<std::string> Save();

  EditorRun run_;
  Screen& scr_;
  Project& p_;
  FlowState f_;
};

}  // namespace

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

namespace {

bool Flow::ChooseFile() {
  for (;;) {
    const std::optional<std::string> name =
        ChooseProjectFile(run_.services.dialogs, ChooseMode::EditInputData);
    if (!name || name->empty()) return false;
    if (ReadInputDataFile(run_.services.files, run_.services.dialogs.dataDirectory, *name, p_) ==
        InputDataLoadStatus::Loaded) {
      // Nothing of an earlier run's state may act on this file.
      run_.fileName = *name;
      run_.state = EditorState{};
      run_.state.editingExisting = true;
      return true;
    }
    scr_.mem.Cls();
    ShowCentered(scr_, NotInputDataFileMessage(*name), 0, 12);
    WaitForKey(scr_, 14);
  }
}

std::optional<Step> Flow::SectionMenu() {
  run_.Header();
  ShowCentered(scr_, "Select the data to be reviewed/edited:", 0, 5);
  std::vector<const Section*> offered;
  std::vector<PickItem> items;
  std::string hot;
  for (const Section& s : kSections) {
    if (s.offered && !s.offered(f_)) continue;
    offered.push_back(&s);
    items.push_back({s.text, s.hot, ""});
    hot += s.text[s.hot - 1];
  }
  hot += '\x1b';
  const int n = static_cast<int>(items.size());
  int selection = 1;
  PickFromList(scr_, MenuListBox(scr_, 6, 26, 7 + n, 54), selection, hot, items);
  if (selection < 1 || selection > n) return std::nullopt;
  return offered[static_cast<size_t>(selection - 1)]->entry;
}

Flow::EndChoice Flow::EndMenu() {
  scr_.mem.Color(scr_.roles.NormalFg, scr_.roles.NormalBg);
  scr_.mem.Cls();
  ShowCentered(scr_, "Data entry is now complete.", 0, 8);
  ShowCentered(scr_, "(or press highlighted letter)", 0, 15);
  const std::vector<PickItem> items = {
      {"Save Input Data & Compute LCC", 1,
       " Save input data file just completed/edited and compute corresponding LCC. "},
      {"Review Input Data File", 1,
       " Return to designated location in input data file for further editing. "},
      {"EXit without Saving", 2,
       " Return to main menu without saving input data or calculating LCC. "}};
  int selection = 1;
  PickFromList(scr_, MenuListBox(scr_, 9, 24, 13, 56), selection, "SRX\x1b", items);
  switch (selection) {
    case 1:
      return EndChoice::Save;
    case 2:
      return EndChoice::Review;
    case 3:
      return EndChoice::Exit;
    default:
      return EndChoice::Back;
  }
}

bool Flow::ConfirmInterrupt() {
  if (f_.step == Step::Leave || f_.step == Step::FileChoice || f_.step == Step::AnalysisTypeMenu ||
      f_.step == Step::DollarBasis)
    return true;  // nothing typed yet
  DisplayMemory& m = scr_.mem;
  const PageBuffer shown = SavePage(scr_, 0);
  const int row = m.CursorRow(), col = m.CursorCol(), fg = m.CurrentFg(), bg = m.CurrentBg();
  const bool visible = m.CursorVisible();
  const CursorShape shape = m.Shape();
  if (ConfirmExit()) return true;
  RestorePage(scr_, 0, shown);
  m.Color(fg, bg);
  m.Locate(row, col);
  m.SetCursorShape(shape);
  m.ShowCursor(visible);
  return false;
}

bool Flow::ConfirmExit() {
  scr_.mem.Cls();
  const std::string q = "Are you sure you want to exit without saving your data (Y/N)? ";
  for (;;) {
    const Answer a = AskYesNo(scr_, q, false, 12);
    if (a == Answer::Yes) return true;
    if (a == Answer::No) return false;
  }
}

std::optional<std::string> Flow::Save() {
  const std::vector<std::string> notice = ShortScheduleNotice(p_);
  if (!notice.empty()) {
    scr_.mem.Cls();
    for (size_t i = 0; i < notice.size(); ++i)
      ShowCentered(scr_, notice[i], 0, 11 + static_cast<int>(i));
    const int key = WaitForKey(scr_, 16);
    f_.step = key == 2 ? Step::EndMenu : Step::EnergyUses;  // PgUp: the menu again
    return std::nullopt;
  }
  std::optional<std::string> name =
      AskSaveFileName(run_.services.dialogs, SaveMode::InputData, run_.fileName);
  if (!name) return std::nullopt;
  // A new project on its own escalation rates only keeps no DOE data (the
  // state and region were offered from the project before); an existing
  // file keeps what it holds.
  if (!run_.state.editingExisting && !NeedsDoeRates(run_)) {
    p_.StateCode.clear();
    p_.DOERegion = 0;
    p_.TaxParams.RateScheduleType = 0;
    p_.EnergyPriceFile.clear();
    p_.EnergyPriceTitle.clear();
  }
  WriteInputDataFile(run_.services.files, run_.services.dialogs.dataDirectory, *name, p_,
                     StampText(run_.services.clock.Now()));
  return name;
}

EditorOutcome Flow::Run() {
  const ScopedInterruptQuestion question(scr_, [this] { return ConfirmInterrupt(); });
  for (;;) {
    const FlowStep* s = FlowStepOf(f_.step);
    if (!s) {
      if (const std::optional<EditorOutcome> end = AtMenu()) return *end;
      continue;
    }
    const StepResult r = s->run(f_);
    if (f_.step != s->step) continue;  // the step moved the flow itself
    if (r == StepResult::Next) {
      Remember();  // before the follower moves on to another component
      f_.step = FollowingStep(f_, s->step);
    }
    if (!Follow(r)) return {};
  }
}

bool Flow::Follow(StepResult r) {
  switch (r) {
    case StepResult::Next:
      break;
    case StepResult::Back:
      return Backward();
    case StepResult::SkipToEnd:
      Forward(Step::EndMenu);
      break;
    case StepResult::StartOver:
      return false;
    case StepResult::ToEnergyUses:
      // The energy uses screen again, as if it had not been passed.
      while (!f_.history.empty() && f_.history.back().step != Step::EnergyUses)
        f_.history.pop_back();
      if (!f_.history.empty()) f_.history.pop_back();
      f_.step = Step::EnergyUses;
      f_.byBack = false;
      break;
  }
  return true;
}

std::optional<EditorOutcome> Flow::AtMenu() {
  switch (f_.step) {
    case Step::FileChoice:
      if (!ChooseFile()) return EditorOutcome{};
      f_.sectionChosen = false;
      f_.step = Step::SectionMenu;
      return std::nullopt;
    case Step::SectionMenu: {
      const std::optional<Step> entry = SectionMenu();
      if (!entry) {
        if (!f_.sectionChosen) f_.step = Step::FileChoice;
        return std::nullopt;
      }
      f_.sectionChosen = true;
      f_.history = {{Step::SectionMenu, 0}};
      f_.byBack = false;
      f_.step = *entry;
      if (IsCostStep(*entry)) f_.StartCostSteps(0, 0, false);
      return std::nullopt;
    }
    case Step::EndMenu:
      switch (EndMenu()) {
        case EndChoice::Save:
          if (const std::optional<std::string> saved = Save())
            return EditorOutcome{EditorOutcome::Kind::Saved, *saved};
          return std::nullopt;
        case EndChoice::Review:
          run_.state.editingExisting = true;
          f_.sectionChosen = true;
          f_.step = Step::SectionMenu;
          return std::nullopt;
        case EndChoice::Exit:
          f_.step = Step::ExitQuestion;
          return std::nullopt;
        case EndChoice::Back:
          break;
      }
      if (!Follow(StepResult::Back)) return EditorOutcome{};
      return std::nullopt;
    case Step::ExitQuestion:
      if (ConfirmExit()) return EditorOutcome{};
      f_.step = Step::EndMenu;
      return std::nullopt;
    default:  // Leave
      return EditorOutcome{};
  }
}
}  // namespace

std::vector<std::string> ShortScheduleNotice(const Project& p) {
  auto years = [](const Table<int, 2>& y, int u, int pairs) {
    double sum = 0;
    for (int i = 1; i <= pairs && i <= y.Hi(1); ++i) sum += y(u, i);
    return sum;
  };
  const double tolerance = kWholeYearTolerance;
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    if (years(p.EscalationYear, u, Cint(p.EnergyData(u, Ed::NumEscalationPairs))) <
        p.StudyPeriodYears - tolerance)
      return {"Since you lengthened the study period, you must return to the  ",
              "energy price screens and update escalation rates.  Don't forget",
              "that there may be additional replacements and non-annually     ",
              "recurring costs as well in the extended study period."};
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    const int pairs = Cint(p.EnergyData(u, Ed::NumUsagePairs));
    if (pairs > 0 && years(p.UsageIndexYear, u, pairs) <
                         static_cast<double>(p.StudyPeriodYears) - p.PCPeriodYears - tolerance)
      return {"Since you lengthened the service period, you must return to the  ",
              "energy price screens and update energy use indices.  Don't forget",
              "that there may be additional replacements and non-annually     ",
              "recurring costs as well in the extended service period."};
  }
  return {};
}

EditorOutcome EditInputData(EditorServices& services, Project& project, EditMode mode) {
  Flow flow(services, project, mode);
  return flow.Run();
}

}  // namespace vexo
