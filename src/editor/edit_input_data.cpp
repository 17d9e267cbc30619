#include "editor/edit_input_data.h"

#include <algorithm>

#include "base/number_text.h"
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

// The step codes of the editor, and the menus and choices around them.
enum class Step {
  Leave = 1,
  AnalysisTypeMenu = 2,
  DollarBasis = 3,
  GeneralData = 4,
  TaxData = 5,
  ComponentQuestion = 6,
  Midpoint = 7,
  ComponentNames = 8,
  ComponentMenu = 9,
  CapitalCost = 10,
  CostPhasing = 11,
  InitialDepreciation = 12,
  AnnualOMR = 13,
  NonAnnualOMR = 14,
  Replacements = 15,
  ReplacementDepreciation = 16,
  EnergyUses = 17,
  DoeData = 18,
  Escalation = 19,
  UsageIndexes = 20,
  FinancingQuestion = 21,
  TemporaryQuestion = 22,
  TemporaryFinancing = 23,
  Loans = 24,
  SectionMenu = 25,
  BlockRateEntry = 26,
  EndMenu,       // the end-of-entry menu
  ExitQuestion,  // "Are you sure you want to exit without saving ..."
  FileChoice,    // the file to edit
};

// A completed step and the component it was for.
struct Visit {
  Step step;
  int component;
};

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

class Flow {
 public:
  Flow(EditorServices& services, Project& project, EditMode mode)
      : run_(services, project), scr_(services.screen), p_(project) {
    run_.state.editingExisting = mode == EditMode::Edit;
    step_ = mode == EditMode::Create ? Step::AnalysisTypeMenu : Step::FileChoice;
  }

  EditorOutcome Run();

 private:
  // Ctrl-C while the editor holds a project (from the general data of a new
  // one, or a file opened): the question of leaving without saving; No
  // puts the screen back as it was. True lets the program end.
  bool ConfirmInterrupt();

  // --- Moving through the steps.
  void Forward(Step next, bool remember = true) {
    if (remember) history_.push_back({step_, run_.component});
    step_ = next;
    byBack_ = false;
  }
  // Back one step; false when there is nothing left to go back to.
  bool Backward() {
    if (history_.empty()) return false;
    const Visit v = history_.back();
    history_.pop_back();
    step_ = v.step;
    run_.component = v.component;
    byBack_ = true;
    return step_ != Step::Leave;
  }
  Step AfterGeneralData() const {
    return HasTaxes(p_.AnalysisType) ? Step::TaxData : AfterTaxData();
  }
  Step AfterTaxData() const {
    return IsMilitary(p_.AnalysisType) && p_.PCPeriodYears != 0 ? Step::Midpoint
                                                                : Step::ComponentQuestion;
  }
  Step AfterEnergyUses() const {
    if (NeedsBlockRateEntry(run_)) return Step::BlockRateEntry;
    return NeedsDoeRates(run_) ? Step::DoeData : Step::Escalation;
  }
  Step AfterUsageIndexes() const {
    return CodeOf(p_.AnalysisType) <= 3 ? Step::FinancingQuestion : Step::EndMenu;
  }
  // The cost steps of one component end: the next component, the menu of
  // components (one chosen in it), or the energy data.
  void AfterCostSteps(bool remember) {
    if (run_.component < lastComponent_) {
      Forward(Step::CapitalCost, remember);
      run_.component += 1;
      return;
    }
    Forward(fromComponentMenu_ ? Step::ComponentMenu : Step::EnergyUses, remember);
  }
  void StartCostSteps(int first, int last, bool fromMenu) {
    run_.component = first;
    lastComponent_ = last;
    fromComponentMenu_ = fromMenu;
  }

  // --- The menus and notices of this file.
  StepResult AnalysisTypeMenu();
  StepResult DollarBasisAndNotice();
  StepResult GeneralData();
  // Not inlined into Run: GCC 12 then warns, wrongly, that the list of
  // names is freed off the heap (-Wfree-nonheap-object).
  [[gnu::noinline]] bool ChooseFile();
  int SectionMenu();  // the action code 1..11, or 0 for Esc
  enum class EndChoice { Save, Review, Exit, Back };
  EndChoice EndMenu();
  bool ConfirmExit();
  // The save: false when it did not happen (the menu again, or the energy data).
  bool Save(std::string& savedName);

  EditorRun run_;
  Screen& scr_;
  Project& p_;
  Step step_;
  bool byBack_ = false;
  std::vector<Visit> history_ = {{Step::Leave, 0}};
  int lastComponent_ = 0;
  bool fromComponentMenu_ = false;
  bool sectionChosen_ = false;
  bool wantsFinancing_ = false;
  bool wantsTemporary_ = false;
};

std::string SelectionHintOf(EditorRun& run) {
  return run.services.dialogs.selectionHint;
}

StepResult Flow::AnalysisTypeMenu() {
  scr_.mem.Color(scr_.roles.NormalFg, scr_.roles.NormalBg);
  scr_.mem.Cls();
  ShowCentered(scr_, "Select the type of analysis:", 0, 5);
  ShowCentered(scr_, SelectionHintOf(run_), 0, 15);
  ShowCentered(scr_, "(Use <Esc> to move back to previous screen.)", 0, 16);
  std::vector<PickItem> items;
  int selection = 1;
  for (size_t i = 0; i < std::size(kTypeItems); ++i) {
    const TypeItem& t = kTypeItems[i];
    items.push_back(
        {"(" + std::to_string(i + 1) + ") " + run_.services.titles.AnalysisTypeNames(t.code), 2,
         t.description});
    if (t.code == CodeOf(p_.AnalysisType)) selection = static_cast<int>(i) + 1;
  }
  PickFromList(scr_, MenuListBox(scr_, 6, 17, 14, 63), selection, "1234567\x1b", items);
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
  fresh.StateCode = p_.StateCode;
  fresh.DOERegion = p_.DOERegion;
  p_ = std::move(fresh);
  run_.state = EditorState{};
  return StepResult::Next;
}

StepResult Flow::DollarBasisAndNotice() {
  for (;;) {
    const AnalysisType t = p_.AnalysisType;
    if (HasTaxes(t)) {
      p_.DollarBasis = DollarBasis::Current;
    } else if (IsFederal(t)) {
      p_.DollarBasis = DollarBasis::Constant;
    } else {
      scr_.mem.Cls();
      ShowCentered(scr_, "A general LCC analysis can be performed in CONSTANT DOLLARS or", 0, 3);
      ShowCentered(scr_, "CURRENT DOLLARS.  Select the method you wish to use:", 0, 4);
      ShowCentered(scr_, SelectionHintOf(run_), 0, 9);
      ShowCentered(scr_, "Or press <Esc> to back up.", 1, 10);
      ShowCentered(scr_, "Note: Regardless of whether you include or exclude inflation,", 0, 17);
      ShowCentered(scr_, "all costs are to be entered in base-year dollars. ", 0, 18);
      const std::vector<PickItem> items = {
          {"Constant dollar analysis (Exclude general inflation)", 1,
           "Inflation MUST NOT be included in the discount rate or price escalation rates."},
          {"Current dollar analysis  (Include general inflation)", 1,
           "Inflation MUST be included in the discount rate and price escalation rates."}};
      int selection = 1;
      PickFromList(scr_, MenuListBox(scr_, 5, 12, 8, 68), selection, std::string("\x1b"), items);
      if (selection != 1 && selection != 2) return StepResult::Back;
      p_.DollarBasis = selection == 1 ? DollarBasis::Constant : DollarBasis::Current;
    }
    const int year = run_.services.clock.Now().year;
    if (p_.BaseDate == 0) p_.BaseDate = static_cast<Single>(year);
    if (p_.ServiceDate == 0) p_.ServiceDate = static_cast<Single>(year);
    scr_.mem.Cls();
    if (IsFederal(t)) {
      const FederalDiscountRates rates = ReadDiscountRates(
          run_.services.SupportFiles(), run_.services.discountRateFile, p_.OmbRateKind, p_.StudyPeriodYears);
      AdoptFederalRates(run_, rates);
      if (!rates.problem.empty()) {
        ShowCentered(scr_, std::string_view(rates.problem).substr(0, kScreenCols), 0, 21);
      } else {
        // Which edition of the rates the analysis takes.
        const std::vector<std::string> lines = EditionLines(
            "Discount rates: " + run_.services.discountRateFile + ", ", rates.title, kScreenCols - 4);
        for (size_t i = 0; i < lines.size() && i < 3; ++i)
          ShowCentered(scr_, lines[i], 0, 9 + static_cast<int>(i));
      }
      ShowCentered(scr_, "LCC analysis for Federal projects is performed in CONSTANT DOLLARS.", 0,
                   5);
      ShowCentered(scr_, "Therefore the discount rate and all price escalation rates that you", 0,
                   6);
      ShowCentered(scr_, "enter must EXCLUDE general inflation.", 0, 7);
    } else if (HasTaxes(t)) {
      ShowCentered(scr_,
                   "LCC analysis for projects with tax calculations are performed in CURRENT   ", 0,
                   5);
      ShowCentered(scr_,
                   "DOLLARS.  Therefore the discount rate, price escalation rates, and         ", 0,
                   6);
      ShowCentered(scr_,
                   "interest rates entered must INCLUDE general inflation.  If you do not wish ", 0,
                   7);
      ShowCentered(scr_,
                   "to include tax calculations, press <Esc> and select 'General' LCC analysis.", 0,
                   8);
    } else if (p_.DollarBasis == DollarBasis::Current) {
      ShowCentered(scr_, "Since you have decided to use CURRENT DOLLARS in the LCC analysis,", 0,
                   5);
      ShowCentered(scr_, "the discount rate, price escalation rates, and interest rates    ", 0, 6);
      ShowCentered(scr_, "entered must INCLUDE general inflation.", 0, 7);
    } else {
      ShowCentered(scr_, "Since you have decided to use CONSTANT DOLLARS in the LCC analysis,", 0,
                   5);
      ShowCentered(scr_, "the discount rate, price escalation rates, and interest rates     ", 0,
                   6);
      ShowCentered(scr_, "entered must EXCLUDE general inflation.", 0, 7);
    }
    ShowCentered(scr_, "IMPORTANT: Cost data for this project alternative only should be ", 0, 12);
    ShowCentered(scr_, "included in this data file.  A separate data file must be created", 0, 13);
    ShowCentered(scr_, "for each project alternative to be evaluated. ", 0, 14);
    ShowCentered(scr_, "Press any key to continue or <Esc> to back up...", 1, 17);
    if (GetKey(scr_) != Key(1, kEsc)) return StepResult::Next;
    // Esc: the general analysis chooses its dollar basis again; the others go back.
    if (HasTaxes(t) || IsFederal(t)) return StepResult::Back;
  }
}

// The general project data, with the OMB notice of type 5 first and the
// start-over question of a new file's Back.
StepResult Flow::GeneralData() {
  for (;;) {
    if (p_.AnalysisType == AnalysisType::FederalNonEnergy && !byBack_) {
      const StepResult notice = OmbRateNotice(run_);
      if (notice == StepResult::Back) {
        if (run_.state.editingExisting) return StepResult::Back;
        history_ = {{Step::Leave, 0}};
        step_ = Step::AnalysisTypeMenu;
        return StepResult::Next;  // handled: the analysis type menu is next
      }
    }
    const StepResult r = GeneralDataStep(run_);
    if (r != StepResult::Back || run_.state.editingExisting) return r;
    scr_.mem.Cls();
    ShowCentered(scr_, "Backing up here will require you to start over with this file.", 0, 10);
    if (AskYesNo(scr_, "Are you sure you want to start over (Y/N)? ", false, 11) == Answer::Yes) {
      history_ = {{Step::Leave, 0}};
      step_ = Step::AnalysisTypeMenu;
      return StepResult::Next;
    }
    byBack_ = true;  // the data screen again, without the notice
  }
}

bool Flow::ChooseFile() {
  std::vector<std::string> result;
  for (;;) {
    result.clear();
    int cancelled = 0;
    ChooseProjectFile(run_.services.dialogs, result, ChooseMode::EditInputData, cancelled);
    if (cancelled == 1 || result.empty() || result[0].empty()) return false;
    int failed = 0;
    ReadInputDataFile(run_.services.files, run_.services.dialogs.dataDirectory, result[0], p_,
                      failed);
    if (failed == 0) {
      // Nothing of an earlier run's state may act on this file.
      run_.fileName = result[0];
      run_.state = EditorState{};
      run_.state.editingExisting = true;
      return true;
    }
    scr_.mem.Cls();
    ShowCentered(scr_, NotInputDataFileMessage(result[0]), 0, 12);
    WaitForKey(scr_, 14);
  }
}

int Flow::SectionMenu() {
  run_.Header();
  ShowCentered(scr_, "Select the data to be reviewed/edited:", 0, 5);
  struct Item {
    const char* text;
    int hot;
    int action;
  };
  const bool components = p_.NumComponents > 0;
  const bool financing = CodeOf(p_.AnalysisType) <= 3;
  std::vector<Item> all = {{"All Data", 1, 1}, {"General Project Data", 1, 2}};
  if (components) all.push_back({"Component-Related Data", 1, 3});
  if (!components) {
    all.push_back({"Capital Asset Data", 1, 6});
    all.push_back({"AnnUally Recurring OM&R", 4, 7});
    all.push_back({"Non-Annually Recur OM&R", 1, 8});
    all.push_back({"Replacement Data", 1, 9});
  }
  all.push_back({"Energy-Related Data", 1, 4});
  if (financing) all.push_back({"Financing Data", 1, 5});
  all.push_back({"Save File/Compute LCC", 1, 10});
  all.push_back({"EXit without Saving", 2, 11});
  std::vector<PickItem> items;
  std::string hot;
  for (const Item& i : all) {
    items.push_back({i.text, i.hot, ""});
    hot += i.text[i.hot - 1];
  }
  hot += '\x1b';
  const int n = static_cast<int>(items.size());
  int selection = 1;
  PickFromList(scr_, MenuListBox(scr_, 6, 26, 7 + n, 54), selection, hot, items);
  if (selection < 1 || selection > n) return 0;
  return all[static_cast<size_t>(selection - 1)].action;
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
  if (step_ == Step::Leave || step_ == Step::FileChoice || step_ == Step::AnalysisTypeMenu ||
      step_ == Step::DollarBasis)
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

bool Flow::Save(std::string& savedName) {
  const std::vector<std::string> notice = ShortScheduleNotice(p_);
  if (!notice.empty()) {
    scr_.mem.Cls();
    for (size_t i = 0; i < notice.size(); ++i)
      ShowCentered(scr_, notice[i], 0, 11 + static_cast<int>(i));
    const int key = WaitForKey(scr_, 16);
    step_ = key == 2 ? Step::EndMenu : Step::EnergyUses;  // PgUp: the menu again
    return false;
  }
  std::string name = run_.fileName, extension;
  int cancelled = 0;
  AskSaveFileName(run_.services.dialogs, name, extension, SaveMode::InputData, cancelled);
  if (cancelled == 1) return false;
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
  WriteInputDataFile(run_.services.files, run_.services.dialogs.dataDirectory, name, p_,
                     StampText(run_.services.clock.Now()));
  savedName = name;
  return true;
}

EditorOutcome Flow::Run() {
  const ScopedInterruptQuestion question(scr_, [this] { return ConfirmInterrupt(); });
  for (;;) {
    StepResult r = StepResult::Next;
    switch (step_) {
      case Step::Leave:
        return {};
      case Step::FileChoice:
        if (!ChooseFile()) return {};
        sectionChosen_ = false;
        step_ = Step::SectionMenu;
        continue;
      case Step::AnalysisTypeMenu:
        r = AnalysisTypeMenu();
        if (r == StepResult::Next) Forward(Step::DollarBasis);
        break;
      case Step::DollarBasis:
        r = DollarBasisAndNotice();
        if (r == StepResult::Next) Forward(Step::GeneralData);
        break;
      case Step::GeneralData: {
        const Step before = step_;
        r = GeneralData();
        if (step_ != before) continue;  // started over at the analysis type menu
        if (r == StepResult::Next) Forward(AfterGeneralData());
        break;
      }
      case Step::TaxData:
        r = TaxDataStep(run_);
        if (r == StepResult::Next) Forward(AfterTaxData());
        break;
      case Step::Midpoint:
        r = ConstructionMidpointStep(run_);
        DerivePeriods(p_);
        if (r == StepResult::Next) Forward(Step::ComponentQuestion);
        break;
      case Step::ComponentQuestion:
        if (!IsMilitary(p_.AnalysisType) || p_.PCPeriodYears == 0) p_.MilconMidpointDate = 0;
        r = ComponentQuestionStep(run_);
        if (r == StepResult::Next) {
          if (p_.NumComponents > 0) {
            Forward(Step::ComponentNames);
          } else {
            Forward(Step::CapitalCost);
            StartCostSteps(0, 0, false);
          }
        }
        break;
      case Step::ComponentNames:
        r = ComponentNamesStep(run_);
        if (r == StepResult::Next) {
          if (run_.state.editingExisting) {
            Forward(Step::ComponentMenu);
          } else {
            Forward(Step::CapitalCost);
            StartCostSteps(1, p_.NumComponents, false);
          }
        }
        break;
      case Step::ComponentMenu: {
        const ComponentChoice choice = ComponentMenuStep(run_);
        r = choice.result;
        if (r == StepResult::Next) {
          if (choice.component < 0) {
            Forward(Step::EnergyUses);
          } else {
            Forward(Step::CapitalCost);
            if (choice.component == 0)
              StartCostSteps(1, p_.NumComponents, true);
            else
              StartCostSteps(choice.component, choice.component, true);
          }
        }
        break;
      }
      case Step::CapitalCost:
        r = CapitalCostStep(run_);
        if (r == StepResult::Next) Forward(Step::CostPhasing);
        // A new file's components: Esc goes to the previous component's capital cost.
        if (r == StepResult::Back && !run_.state.editingExisting && run_.component > 1) {
          const int previous = run_.component - 1;
          while (!history_.empty() && !(history_.back().step == Step::CapitalCost &&
                                        history_.back().component == previous))
            history_.pop_back();
        }
        break;
      case Step::CostPhasing: {
        const bool shown = p_.PCPeriodYears != 0 && !IsMilitary(p_.AnalysisType);
        r = CostPhasingStep(run_);
        if (!shown && byBack_) {
          r = StepResult::Back;  // nothing to show: on back
          break;
        }
        if (r == StepResult::Next) Forward(Step::InitialDepreciation, shown);
        break;
      }
      case Step::InitialDepreciation: {
        const bool shown = p_.AnalysisType == AnalysisType::BusinessTax &&
                           AsksDepreciation(p_.ComponentDeprMethod(run_.component));
        if (!shown && byBack_) {
          r = StepResult::Back;
          break;
        }
        r = InitialDepreciationStep(run_);
        if (r == StepResult::Next) Forward(Step::AnnualOMR, shown);
        break;
      }
      case Step::AnnualOMR:
        r = AnnualOMRStep(run_);
        if (r == StepResult::Next) Forward(Step::NonAnnualOMR);
        break;
      case Step::NonAnnualOMR:
        r = NonAnnualOMRStep(run_);
        if (r == StepResult::Next) Forward(Step::Replacements);
        break;
      case Step::Replacements:
        r = ReplacementsStep(run_);
        if (r == StepResult::Next) Forward(Step::ReplacementDepreciation);
        break;
      case Step::ReplacementDepreciation: {
        bool shown = false;
        if (p_.AnalysisType == AnalysisType::BusinessTax)
          for (int i = 1; i <= Cint(p_.ComponentData(run_.component, Cd::NumReplacements)); ++i)
            shown = shown || AsksDepreciation(p_.ReplacementDeprMethod(run_.component, i));
        if (!shown && byBack_) {
          r = StepResult::Back;
          break;
        }
        r = ReplacementDepreciationStep(run_, byBack_);
        if (r == StepResult::Next) AfterCostSteps(shown);
        break;
      }
      case Step::EnergyUses:
        r = EnergyUsesStep(run_);
        if (r == StepResult::Next) Forward(AfterEnergyUses());
        // An existing file's components: back to their menu.
        if (r == StepResult::Back && run_.state.editingExisting && p_.NumComponents > 0) {
          step_ = Step::ComponentMenu;
          byBack_ = true;
          continue;
        }
        break;
      case Step::BlockRateEntry:
        r = BlockRateEntryStep(run_);
        if (r == StepResult::Next) Forward(NeedsDoeRates(run_) ? Step::DoeData : Step::Escalation);
        break;
      case Step::DoeData:
        r = DoeDataStep(run_);
        if (r == StepResult::Next) Forward(Step::Escalation);
        break;
      case Step::Escalation:
        r = EscalationSchedulesStep(run_, byBack_);
        if (r == StepResult::Next) Forward(Step::UsageIndexes);
        break;
      case Step::UsageIndexes:
        r = UsageIndexStep(run_, byBack_);
        if (r == StepResult::Next) Forward(AfterUsageIndexes());
        break;
      case Step::FinancingQuestion:
        r = FinancingQuestionStep(run_, wantsFinancing_);
        if (r == StepResult::Next) {
          if (!wantsFinancing_)
            Forward(Step::EndMenu);
          else if (p_.PCPeriodYears == 0)
            Forward(Step::Loans);
          else
            Forward(p_.TempLoanShare() != 0 ? Step::TemporaryFinancing : Step::TemporaryQuestion);
        }
        break;
      case Step::TemporaryQuestion:
        r = TemporaryFinancingQuestionStep(run_, wantsTemporary_);
        if (r == StepResult::Next)
          Forward(wantsTemporary_ ? Step::TemporaryFinancing : Step::Loans);
        break;
      case Step::TemporaryFinancing:
        r = TemporaryFinancingStep(run_);
        if (r == StepResult::Next) Forward(Step::Loans);
        break;
      case Step::Loans:
        r = LoansStep(run_);
        if (r == StepResult::Next) Forward(Step::EndMenu);
        break;
      case Step::SectionMenu: {
        const int action = SectionMenu();
        if (action == 0) {
          if (!sectionChosen_) step_ = Step::FileChoice;
          continue;
        }
        sectionChosen_ = true;
        history_ = {{Step::SectionMenu, 0}};
        byBack_ = false;
        switch (action) {
          case 1:
          case 2:
            step_ = Step::GeneralData;
            break;
          case 3:
            step_ = Step::ComponentNames;
            break;
          case 4:
            step_ = Step::EnergyUses;
            break;
          case 5:
            step_ = Step::FinancingQuestion;
            break;
          case 6:
            step_ = Step::CapitalCost;
            break;
          case 7:
            step_ = Step::AnnualOMR;
            break;
          case 8:
            step_ = Step::NonAnnualOMR;
            break;
          case 9:
            step_ = Step::Replacements;
            break;
          case 10:
            step_ = Step::EndMenu;
            break;
          default:
            step_ = Step::ExitQuestion;
            break;
        }
        if (action >= 6 && action <= 9) StartCostSteps(0, 0, false);
        continue;
      }
      case Step::EndMenu:
        switch (EndMenu()) {
          case EndChoice::Save: {
            std::string saved;
            if (Save(saved)) return {EditorOutcome::Kind::Saved, saved};
            continue;
          }
          case EndChoice::Review:
            run_.state.editingExisting = true;
            sectionChosen_ = true;
            step_ = Step::SectionMenu;
            continue;
          case EndChoice::Exit:
            step_ = Step::ExitQuestion;
            continue;
          case EndChoice::Back:
            r = StepResult::Back;
            break;
        }
        break;
      case Step::ExitQuestion:
        if (ConfirmExit()) return {};
        step_ = Step::EndMenu;
        continue;
    }
    switch (r) {
      case StepResult::Next:
        break;
      case StepResult::Back:
        if (!Backward()) return {};
        break;
      case StepResult::SkipToEnd:
        Forward(Step::EndMenu);
        break;
      case StepResult::StartOver:
        return {};
      case StepResult::ToEnergyUses:
        // The energy uses screen again, as if it had not been passed.
        while (!history_.empty() && history_.back().step != Step::EnergyUses) history_.pop_back();
        if (!history_.empty()) history_.pop_back();
        step_ = Step::EnergyUses;
        byBack_ = false;
        break;
    }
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
