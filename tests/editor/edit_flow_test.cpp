// The step table read as the diagram at the head of edit_input_data.h
// states it: for each analysis type, the steps a new project goes through
// when every step's condition holds where the type allows it; the cost steps
// once per component and the component menu's choices; and the steps each
// condition passes by. The expected orders are written from the diagram.
#include "editor/edit_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_test_fixture.h"

namespace vexo::testing {
namespace {

using Names = std::vector<std::string>;

Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Names kStart = {"analysis type", "dollar basis and notice", "general data"};
const Names kCosts = {"capital cost", "annual OM&R", "non-annual OM&R", "replacements"};
const Names kEnergy = {"energy uses", "block-rate entry", "DOE data", "escalation schedules",
                       "usage indexes"};
const Names kFinancing = {"financing question", "temporary question", "temporary financing",
                          "loans"};

class EditFlow : public EditorTest {
 protected:
  // A project of type `code` on which every condition holds that the type
  // allows: a planning/construction period, a depreciation method for the
  // project and its one replacement, electricity from a block rate file on
  // DOE rates, financing and a temporary loan wanted.
  void EveryCondition(int code) {
    NewProject(code, 2);
    p.SetComponentDeprMethod(0, DeprMethod::StraightLine);
    p.ComponentData(0, Cd::NumReplacements) = 1;
    p.SetReplacementDeprMethod(0, 1, DeprMethod::SumOfYearsDigits);
    p.NumEnergyUses = 1;
    p.SetEnergyEscalationType(1, EscalationType::DoeRates);
    run.state.blockRateMode = BlockRateMode::BlockRates;
    f.wantsFinancing = true;
    f.wantsTemporary = true;
  }

  // The steps from `first` to the end-of-entry menu; with `components`, each
  // name with the component it is for. The component menu takes its
  // choices from `menuChoices` in turn.
  Names Walk(Step first, bool components = false, std::vector<int> menuChoices = {}) {
    Names names;
    size_t choice = 0;
    for (Step s = first; s != Step::EndMenu; s = FollowingStep(f, s)) {
      const FlowStep* row = FlowStepOf(s);
      if (row == nullptr || names.size() > 100) {
        ADD_FAILURE() << "the walk leaves the table or does not end";
        break;
      }
      names.push_back(components ? std::string(row->name) + " " + std::to_string(run.component)
                                 : row->name);
      if (s == Step::ComponentMenu && choice < menuChoices.size())
        f.componentChoice = menuChoices[choice++];
    }
    return names;
  }

  FlowState f{run};
};

TEST_F(EditFlow, EachAnalysisTypeTakesTheStepsOfTheDiagram) {
  struct Case {
    int type;
    Names steps;
  };
  const Case cases[] = {
      {1, kStart + Names{"tax data", "component question", "capital cost", "cost phasing",
                         "depreciation", "annual OM&R", "non-annual OM&R", "replacements",
                         "replacement depreciation"} +
              kEnergy + kFinancing},
      {2, kStart + Names{"tax data", "component question", "capital cost", "cost phasing",
                         "annual OM&R", "non-annual OM&R", "replacements"} +
              kEnergy + kFinancing},
      {3, kStart + Names{"component question", "capital cost", "cost phasing", "annual OM&R",
                         "non-annual OM&R", "replacements"} +
              kEnergy + kFinancing},
      {4, kStart + Names{"component question", "capital cost", "cost phasing", "annual OM&R",
                         "non-annual OM&R", "replacements"} +
              kEnergy},
      {5, kStart + Names{"component question", "capital cost", "cost phasing", "annual OM&R",
                         "non-annual OM&R", "replacements"} +
              kEnergy},
      {6, kStart + Names{"construction midpoint", "component question"} + kCosts + kEnergy},
      {7, kStart + Names{"construction midpoint", "component question"} + kCosts + kEnergy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("analysis type " + std::to_string(c.type));
    EveryCondition(c.type);
    EXPECT_EQ(Walk(Step::AnalysisTypeMenu), c.steps);
  }
}

TEST_F(EditFlow, TheCostStepsRunForEachComponentInTurn) {
  NewProject(3);
  p.NumComponents = 2;
  const Names expected = Names{"component question 0", "component names 0", "capital cost 1",
                               "annual OM&R 1", "non-annual OM&R 1", "replacements 1",
                               "capital cost 2", "annual OM&R 2", "non-annual OM&R 2",
                               "replacements 2", "energy uses 2", "escalation schedules 2",
                               "usage indexes 2", "financing question 2"};
  EXPECT_EQ(Walk(Step::ComponentQuestion, true), expected);
}

TEST_F(EditFlow, AnExistingFilesComponentsReturnToTheirMenu) {
  NewProject(3);
  p.NumComponents = 2;
  run.state.editingExisting = true;
  // Component 2 alone, then all of them, then on to the energy data.
  const Names expected = {"component names 0", "component menu 0", "capital cost 2",
                          "annual OM&R 2", "non-annual OM&R 2", "replacements 2",
                          "component menu 2", "capital cost 1", "annual OM&R 1",
                          "non-annual OM&R 1", "replacements 1", "capital cost 2",
                          "annual OM&R 2", "non-annual OM&R 2", "replacements 2",
                          "component menu 2", "energy uses 2", "escalation schedules 2",
                          "usage indexes 2", "financing question 2"};
  EXPECT_EQ(Walk(Step::ComponentNames, true, {2, 0, -1}), expected);
}

TEST_F(EditFlow, EachConditionPassesItsStepsBy) {
  struct Case {
    const char* what;
    void (*change)(FlowState&);
    Names steps;  // from the energy uses on
  };
  const Case cases[] = {
      {"no block rate file", [](FlowState& t) { t.run.state.blockRateMode = BlockRateMode::None; },
       Names{"energy uses", "DOE data", "escalation schedules", "usage indexes"} + kFinancing},
      {"the user's own rates",
       [](FlowState& t) { t.run.project.SetEnergyEscalationType(1, EscalationType::UserRates); },
       Names{"energy uses", "block-rate entry", "escalation schedules", "usage indexes"} +
           kFinancing},
      {"no financing", [](FlowState& t) { t.wantsFinancing = false; },
       kEnergy + Names{"financing question"}},
      {"no planning/construction period",
       [](FlowState& t) {
         t.run.project.PCPeriodYears = 0;
         DerivePeriods(t.run.project);
       },
       kEnergy + Names{"financing question", "loans"}},
      {"a temporary loan held",
       [](FlowState& t) {
         t.run.project.TempLoanShare() = 0.5f;
         t.wantsTemporary = false;
       },
       kEnergy + Names{"financing question", "temporary financing", "loans"}},
      {"no temporary loan wanted", [](FlowState& t) { t.wantsTemporary = false; },
       kEnergy + Names{"financing question", "temporary question", "loans"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EveryCondition(3);
    c.change(f);
    EXPECT_EQ(Walk(Step::EnergyUses), c.steps);
  }
}

TEST_F(EditFlow, DepreciationIsAskedOnlyForAMethodThatAsks) {
  EveryCondition(1);
  p.SetComponentDeprMethod(0, DeprMethod::None);
  p.SetReplacementDeprMethod(0, 1, DeprMethod::None);
  const Names expected = Names{"capital cost", "cost phasing", "annual OM&R", "non-annual OM&R",
                               "replacements"} +
                         kEnergy + kFinancing;
  EXPECT_EQ(Walk(Step::CapitalCost), expected);
}

TEST_F(EditFlow, ThePassedCostPhasingStillPutsTheCostInTheFirstYear) {
  NewProject(3);  // no planning/construction period: no phasing screen
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 2) = 1;
  EXPECT_EQ(FollowingStep(f, Step::CapitalCost), Step::AnnualOMR);
  EXPECT_EQ(p.CostPhasing(0, 1), 1);
  EXPECT_EQ(p.CostPhasing(0, 2), 0);
}

}  // namespace
}  // namespace vexo::testing
