#include "editor/edit_input_data.h"

#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "editor/edit_flow.h"
#include "editor/energy_steps.h"
#include "platform/clock.h"
#include "project/input_data_file.h"
#include "project/project.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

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
  // Asks again on any answer other than yes or no, so that a stray key cannot discard the data.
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

// Returns the lines to show when a yearly schedule is shorter than the period it has to cover, or
// an empty list when they suffice. Escalation must reach over the study period, and usage indexes
// over the study period less PCPeriodYears. The first shortfall found decides the text.
std::vector<std::string> ShortScheduleNotice(const Project& p) {
  // Adds up the year counts of the first pairs of energy use u, stopping at the table's bound if
  // the stored number of pairs is larger.
  auto years = [](const Table<int, 2>& y, int u, int pairs) {
    double sum = 0;
    for (int i = 1; i <= pairs && i <= y.Hi(1); ++i) sum += y(u, i);
    return sum;
  };
  // The schedules count whole years while the periods may have fractions, so a shortfall within
  // this tolerance is accepted.
  const double tolerance = kWholeYearTolerance;
  for (int u = 1; u <= p.NumEnergyUses; ++u)
    if (years(p.EscalationYear, u, Cint(p.EnergyData(u, Ed::NumEscalationPairs))) <
        p.StudyPeriodYears - tolerance)
      return {"Since you lengthened the study period, you must return to the  ",
              "energy price screens and update escalation rates.  Don't forget",
              "that there may be additional replacements and non-annually     ",
              "recurring costs as well in the extended study period."};
  for (int u = 1; u <= p.NumEnergyUses; ++u) {
    // No pairs means no usage schedule, which is allowed and skipped. With a 25 year study period
    // and PCPeriodYears of 2, pairs of 10 and 10 years give 20, short of 23, and bring up the
    // notice; 10 and 13 pass. Escalation has no such exception.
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

// Works on the caller's project in place: its contents may have changed even when the outcome says
// nothing was saved. The saved outcome carries the file name.
EditorOutcome EditInputData(EditorServices& services, Project& project, EditMode mode) {
  Flow flow(services, project, mode);
  return flow.Run();
}

}  // namespace vexo
