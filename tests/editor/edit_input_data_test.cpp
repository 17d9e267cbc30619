// The input data editor as a whole: an existing file passed through every
// screen unchanged comes back byte for byte; the order of the steps, Esc
// back through them, F9 and F10; the section and end-of-entry menus; the
// save and what it refuses.
#include "editor/edit_input_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/pass_through_user.h"
#include "common/random_project.h"
#include "project/rate_tables.h"
#include "editor_test_fixture.h"
#include "project/input_data_file.h"

namespace vexo::testing {
namespace {

class EditInputDataTest : public EditorTest {
 protected:
  /// The editor's run in `mode` until it ends or its keys run dry (a failure).
  EditorOutcome Edit(EditMode mode) {
    try {
      return EditInputData(services, p, mode);
    } catch (const ScriptRanDry& dry) {
      ADD_FAILURE() << dry.Message();
      return {};
    }
  }

  /// `text` as a save now writes it: the stamp of its latest save (line 3)
  /// moves up to line 2, and line 3 is the stamp of now.
  std::string Restamped(const std::string& text) {
    const size_t line2 = text.find("\r\n") + 2;
    const size_t line3 = text.find("\r\n", line2) + 2;
    const size_t line4 = text.find("\r\n", line3) + 2;
    return text.substr(0, line2) + text.substr(line3, line4 - line3) + StampText(clock.Now()) +
           "\r\n" + text.substr(line4);
  }

  /// Opens `text` as EXAMPLES/NAME.DAT, passes it through every screen and
  /// saves it: the file must be what it was, but for the stamp.
  void ExpectPassThrough(const std::string& text, const std::string& what) {
    SCOPED_TRACE(what);
    files.AddFile("EXAMPLES/NAME.DAT", text);
    rig.console.RespondWith(PassThroughUser());
    const EditorOutcome o = Edit(EditMode::Edit);
    EXPECT_EQ(o.kind, EditorOutcome::Kind::Saved) << ScreenDump(Shown());
    EXPECT_EQ(o.fileName, "NAME");
    const std::optional<std::string> saved = files.Contents("EXAMPLES/NAME.DAT");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, Restamped(text));
  }
  /// Puts `q` as EXAMPLES/NAME.DAT, the one file the edit run offers.
  void PutFile(const Project& q) {
    files.AddFile("EXAMPLES/NAME.DAT", WriteInputDataText(q, "01-02-1996/03:04:05"));
  }

  /// A general analysis with two components, "Roof" and "Walls", each
  /// with its initial cost.
  Project TwoComponents() {
    NewProject(3);
    p.AlternativeName = "Two parts";
    p.NumComponents = 2;
    p.ComponentName(1) = "Roof";
    p.ComponentName(2) = "Walls";
    p.ComponentData(1, Cd::InitialCost) = 1000;
    p.ComponentData(2, Cd::InitialCost) = 2000;
    for (int c = 1; c <= 2; ++c) p.ComponentData(c, Cd::UsefulLife) = 30;
    return p;
  }

  /// Runs the editor until its keys run dry; false when it ended first.
  bool EditsDry(EditMode mode) {
    try {
      EditInputData(services, p, mode);
    } catch (const ScriptRanDry&) {
      return true;
    }
    return false;
  }
};

TEST_F(EditInputDataTest, EveryExamplePassesThroughUnchanged) {
  for (const auto& e : std::filesystem::directory_iterator(VEXO_SOURCE_DIR "/examples"))
    if (e.path().extension() == ".dat")
      ExpectPassThrough(ReadHostFile(e.path()), e.path().filename().string());
}

TEST_F(EditInputDataTest, RandomProjectsOfEveryTypePassThroughUnchanged) {
  // Ten of each type, then one of each at every bound the record has (six
  // components, 35-factor depreciation tables, four energy uses with 60
  // schedule pairs, monthly use and demand, two loans and a temporary loan).
  auto passes = [&](Project random, const std::string& what) {
    // A type 5 project discounts at the OMB rate of the discount rate file.
    if (random.AnalysisType == AnalysisType::FederalNonEnergy)
      random.DiscountRate =
          ReadDiscountRates(files, "DISRAT93.FIL", random.OmbRateKind, random.StudyPeriodYears)
              .OmbDiscountRate;
    ExpectPassThrough(WriteInputDataText(random, "01-02-1996/03:04:05"), what);
  };
  for (int type = 1; type <= 7; ++type) {
    for (uint64_t seed = 1; seed <= 10; ++seed)
      passes(RandomProject(seed * 10 + static_cast<uint64_t>(type), {.analysisType = type}),
             "type " + std::to_string(type) + " seed " + std::to_string(seed));
    passes(RandomProject(static_cast<uint64_t>(type), {.analysisType = type, .maximumSize = true}),
           "type " + std::to_string(type) + ", maximum size");
  }
}

// The analysis type menu lists the types as 4, 5, 1, 2, 3, 6, 7: its keys.
constexpr char kBusinessTax[] = "3", kGeneral[] = "5";

TEST_F(EditInputDataTest, TheDollarBasisOfANewFile) {
  // A tax analysis: no dollar-basis menu, the notice names current dollars.
  Type(kBusinessTax);
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(ScreenShows(
      Shown(), "LCC analysis for projects with tax calculations are performed in CURRENT"));
  EXPECT_EQ(p.DollarBasis, DollarBasis::Current);
  // A general analysis in current dollars: Esc at the notice is the menu again.
  Type(std::string(kGeneral) + "{Down}{Enter}");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(
      ScreenShows(Shown(), "Since you have decided to use CURRENT DOLLARS in the LCC analysis,"));
  Type(std::string(kGeneral) + "{Down}{Enter}{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(ScreenShows(Shown(), "CURRENT DOLLARS.  Select the method you wish to use:"));
}

TEST_F(EditInputDataTest, EscOnANewFilesGeneralDataAsksToStartOver) {
  // PgUp leaves the screen only when it is complete (a name and a study
  // period) and keeps it; Esc leaves it at once, as it was shown.
  const std::string typed = std::string(kGeneral) + "{Enter}{Space}Kept{Tab}{Tab}{Tab}25";
  Type(typed + "{PgUp}");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(ScreenShows(Shown(), "Are you sure you want to start over (Y/N)? N"));
  // N after PgUp: the screen again with what was typed.
  Type(typed + "{PgUp}n");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(TextAtIs(Shown(), 6, 31, "Kept")) << ScreenDump(Shown());
  EXPECT_TRUE(TextAtIs(Shown(), 10, 58, "25"));
  // N after Esc: the screen again as it was before the typing.
  Type(std::string(kGeneral) + "{Enter}{Space}Gone{Esc}n");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_FALSE(ScreenShows(Shown(), "Gone")) << ScreenDump(Shown());
  EXPECT_TRUE(TextAtIs(Shown(), 6, 31, std::string(40, kFillChar)));
  // Creating, F9 is offered and F10 is not.
  EXPECT_EQ(RowTrimmed(Shown(), 25), " <F9>=Start Over " + std::string(41, ' ') + " <Ctrl-Y>=Clear Field");
  //                                   columns 1-17, 18-58 blank, 59-80: the clear key at the right
  // Y: the analysis type menu.
  Type(typed + "{Esc}y");
  EXPECT_TRUE(EditsDry(EditMode::Create));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the type of analysis:"));
  // Esc at the analysis type menu leaves the editor.
  Type("{Esc}");
  EXPECT_EQ(Edit(EditMode::Create).kind, EditorOutcome::Kind::Left);
}

TEST_F(EditInputDataTest, ANewProjectHoldsNothingOfTheOneBefore) {
  // A, a project on DOE rates, as its save leaves the record: its stamps,
  // the price file and its title, state, region and rate schedule, and a
  // 20-year study period.
  NewProject(3);
  p.AlternativeName = "A";
  p.DateSaved = "01-02-2026/03:04:05";
  p.SaveStampText = "02-03-2026/04:05:06";
  p.BaseDate = 2026;
  p.StudyPeriodYears = 20;
  DerivePeriods(p);
  p.NumEnergyUses = 1;
  p.EnergyData(1, Ed::EscalationType) = 2;
  p.StateCode = "MD";
  p.DOERegion = 3;
  p.TaxParams.RateScheduleType = 2;
  p.EnergyPriceFile = "ENCOST93";
  p.EnergyPriceTitle = "DOE energy price projections";

  // B: a new general analysis with one use, natural gas on its own rates.
  const std::pair<const char*, const char*> screens[] = {
      {"Select the type of analysis:", kGeneral},
      {"CONSTANT DOLLARS or", "{Enter}"},
      {"IMPORTANT: Cost data", "{Space}"},
      {"General Project Data", "B{Tab}{Tab}{Tab}21{PgDn}"},
      {"Do you wish to break out cost data by capital component", "n"},
      {"Energy Use Data", "4{Tab}3{Tab}5000{Tab}.6{Tab}0{Tab}1{PgDn}"},
      {"Escalation Rates for Natural Gas", "21{Tab}1{PgDn}"},
      {"annual energy usage indexes", "n"},
      {"include financing in this LCC analysis", "n"},
      {"Data entry is now complete.", "S"},
      {"Enter filename for saving Input Data File", "B{Enter}"},
  };
  files.AddFolder("EXAMPLES");
  std::string studyShown;
  rig.console.RespondWith([&](const DisplayMemory& s) -> std::string {
    if (FindText(s, "General Project Data") && studyShown.empty())
      studyShown = ReadScreenText(Screen(rig.mem, rig.console), 0, 10, 58, 6);
    for (const auto& [shows, keys] : screens)
      if (FindText(s, shows)) return keys;
    return "{PgDn}";  // the cost screens, left empty
  });
  EXPECT_EQ(Edit(EditMode::Create).kind, EditorOutcome::Kind::Saved) << ScreenDump(Shown());
  EXPECT_EQ(studyShown, " 0/0  ") << "no study period of A's offered";
  const std::optional<std::string> text = files.Contents("EXAMPLES/B.dat");
  ASSERT_TRUE(text.has_value());
  Project b;
  ASSERT_EQ(ReadInputDataText("B.DAT", *text, b), InputDataLoadStatus::Loaded);
  // Its stamps are its own: the save before (line 2) none, the latest now.
  EXPECT_EQ(text->substr(text->find("\r\n") + 2, 2), "\r\n") << *text;
  EXPECT_EQ(b.DateSaved, StampText(clock.Now()));
  EXPECT_EQ(b.StateCode, "");
  EXPECT_EQ(b.DOERegion, 0);
  EXPECT_EQ(b.TaxParams.RateScheduleType, 0);
  EXPECT_EQ(b.EnergyPriceFile, "");
  EXPECT_EQ(b.EnergyPriceTitle, "");
  EXPECT_EQ(b.StudyPeriodYears, 21);
  EXPECT_EQ(b.BaseDate, 2026) << "January of the clock's year";
  EXPECT_EQ(b.AlternativeName, "B");
}

TEST_F(EditInputDataTest, NoComponentsKeepsTheirDataAndEditsTheProjectRecord) {
  PutFile(TwoComponents());
  // General data, then N to the component question: the capital cost of
  // the project record, which has no cost of its own.
  Type("{Enter}G{PgDn}n");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_EQ(p.NumComponents, 0);
  EXPECT_EQ(p.ComponentName(2), "Walls");
  EXPECT_EQ(p.ComponentData(2, Cd::InitialCost), 2000);
  EXPECT_TRUE(ScreenShows(Shown(), "Initial Investment Cost (base-year $):"));
  EXPECT_FALSE(ScreenShows(Shown(), "Walls"));
  EXPECT_FALSE(ScreenShows(Shown(), "2000"));
}

TEST_F(EditInputDataTest, EscGoesBackThroughTheStepsTaken) {
  PutFile(TwoComponents());
  // All data: general, the component question and count, names, the menu.
  Type("{Enter}A{PgDn}{PgDn}{PgDn}{PgDn}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Select Component for Review/Edit:"));
  // Back to the names, the question, the general data, the section menu.
  const char* back[] = {"Enter/Edit Names of Capital Components",
                        "Do you wish to break out cost data by capital component (Y/N)? ",
                        "General Project Data", "Select the data to be reviewed/edited:"};
  std::string keys = "{Enter}A{PgDn}{PgDn}{PgDn}{PgDn}";
  for (const char* screen : back) {
    keys += "{Esc}";
    Type(keys);
    EXPECT_TRUE(EditsDry(EditMode::Edit));
    EXPECT_TRUE(ScreenShows(Shown(), screen)) << keys;
  }
  // Esc on the section menu once a section was chosen is ignored.
  Type(keys + "{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the data to be reviewed/edited:"));
}

TEST_F(EditInputDataTest, EscFromAComponentsFirstScreenReturnsToThePreviousComponent) {
  PutFile(TwoComponents());
  // The component data, all components: Roof's four screens, then Walls'.
  const std::string keys = "{Enter}C{PgDn}A{PgDn}{PgDn}{PgDn}{PgDn}";
  Type(keys);
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Initial Investment Cost (base-year $):"));
  EXPECT_TRUE(ScreenShows(Shown(), "Walls")) << ScreenDump(Shown());
  // Esc: Roof's replacements again, not Walls'.
  Type(keys + "{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Capital Replacement Costs")) << ScreenDump(Shown());
  EXPECT_TRUE(ScreenShows(Shown(), "Roof")) << ScreenDump(Shown());
  EXPECT_FALSE(ScreenShows(Shown(), "Walls"));
}

TEST_F(EditInputDataTest, EscOnTheEnergyUsesScreen) {
  // With components: the component menu; without: the section menu.
  PutFile(TwoComponents());
  Type("{Enter}E{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Select Component for Review/Edit:"));
  NewProject(3);
  PutFile(p);
  Type("{Enter}E{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the data to be reviewed/edited:"));
}

TEST_F(EditInputDataTest, F10SkipsToTheEndAndEscReturnsThere) {
  PutFile(TwoComponents());
  Type("{Enter}G{F10}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Data entry is now complete."));
  Type("{Enter}G{F10}{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "General Project Data"));
}

TEST_F(EditInputDataTest, LeavingWithoutSavingWritesNothing) {
  PutFile(TwoComponents());
  const std::string before = *files.Contents("EXAMPLES/NAME.DAT");
  // X asks; Enter is N and shows the menu again; Y leaves.
  Type("{Enter}G{CtrlEnd}Changed{F10}X{Enter}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Data entry is now complete."));
  Type("{Enter}G{CtrlEnd}Changed{F10}X{Enter}Xy");
  EXPECT_EQ(Edit(EditMode::Edit).kind, EditorOutcome::Kind::Left);
  EXPECT_EQ(p.AlternativeName, "Changed");  // as last edited, in memory only
  // A cancelled save is the menu again.
  Type("{Enter}G{CtrlEnd}Changed{F10}S{Esc}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Data entry is now complete."));
  EXPECT_EQ(*files.Contents("EXAMPLES/NAME.DAT"), before);
}

TEST_F(EditInputDataTest, AFileThatIsNoInputDataFileIsChosenAgain) {
  files.AddFile("EXAMPLES/NAME.DAT", "not an input data file\r\n");
  Type("{Enter}{Space}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the Input Data File for editing:"));
  Type("{Enter}{Space}{Esc}");
  EXPECT_EQ(Edit(EditMode::Edit).kind, EditorOutcome::Kind::Left);
}

TEST_F(EditInputDataTest, ShortEnergySchedulesBlockTheSave) {
  // A 25-year study; the one energy use's escalation covers 18 years.
  NewProject(3);
  p.NumEnergyUses = 1;
  p.EnergyPriceFile = "ENCOST93";
  p.StateCode = "US";
  p.EnergyData(1, Ed::EnergyTypeCode) = 4;
  p.EnergyData(1, Ed::EnergyUnitCode) = 4;
  p.EnergyData(1, Ed::AnnualConsumption) = 1000;
  p.EnergyData(1, Ed::PricePerUnit) = 5;
  p.EnergyData(1, Ed::EscalationType) = 1;
  p.EnergyData(1, Ed::NumEscalationPairs) = 1;
  p.EscalationYear(1, 1) = 18;
  PutFile(p);
  const std::string before = *files.Contents("EXAMPLES/NAME.DAT");
  Type("{Enter}SS");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_EQ(FindText(Shown(), "Since you lengthened the study period, you must return to the")->row,
            11)
      << ScreenDump(Shown());
  // PgUp: the menu again; any other key: the energy uses.
  Type("{Enter}SS{PgUp}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Data entry is now complete."));
  Type("{Enter}SS{Space}");
  EXPECT_TRUE(EditsDry(EditMode::Edit));
  EXPECT_TRUE(ScreenShows(Shown(), "Energy")) << ScreenDump(Shown());
  EXPECT_EQ(*files.Contents("EXAMPLES/NAME.DAT"), before);
}

}  // namespace
}  // namespace vexo::testing
