// The block and demand rate file entry on the headless console: the first
// entry through the pick lists and the question, names already set, a
// demand rate file given up, names that are not there or not names, the
// ways back, and start over and skip to the end passing through. The
// shipped rate files are GSLARGE.BLK and SMALLCOM.BLK, GSLARGE.DMD and
// SEASONAL.DMD (the lists are sorted).
#include <gtest/gtest.h>

#include <string>

#include "editor/energy_test_fixture.h"

namespace vexo::testing {
namespace {

class BlockRateEntry : public EnergyTest {
 protected:
  BlockRateEntry() {
    Use(1, 1, 1, 0, 0, 0, 1);  // electricity priced month by month
    run.state.blockRateMode = BlockRateMode::BlockAndDemandRates;
  }
};

std::string Tabs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Tab}";
  return keys;
}

TEST_F(BlockRateEntry, TheFirstEntryGoesThroughBothListsAndTheQuestion) {
  EXPECT_TRUE(Waits("", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the Block Rate file for monthly kWh calculations"));
  EXPECT_TRUE(Waits("{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 10,
                       "Do you want to calculate monthly kW demand using a demand rate file"));
  EXPECT_TRUE(TextAtIs(Shown(), 11, 10, "and monthly maximum kW demand values? (Y/N) "));
  p.BlockRateFile.clear();
  EXPECT_TRUE(Waits("{Enter}y", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(
      Shown(), "Select the Demand Rate file for monthly maximum kW demand calculations"));
  p.BlockRateFile.clear();
  EXPECT_TRUE(Waits("{Enter}y{Down}{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(Shown(), "Monthly Electricity Consumption and Maximum Demand"));
  // January's use (field 1) and January's demand (field 13).
  p.BlockRateFile.clear();
  p.DemandRateFile.clear();
  EXPECT_EQ(Run("{Enter}y{Down}{Enter}{CtrlEnd}52000" + Tabs(12) + "{CtrlEnd}140{PgDn}",
                BlockRateEntryStep),
            StepResult::Next);
  EXPECT_EQ(p.BlockRateFile, "GSLARGE.BLK");
  EXPECT_EQ(p.DemandRateFile, "SEASONAL.DMD");
  EXPECT_EQ(p.MonthlyUse(1), 52000);
  EXPECT_EQ(p.MonthlyDemand(1), 140);
}

TEST_F(BlockRateEntry, NamesAlreadySetAreShownAndNoQuestionIsAsked) {
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "GSLARGE.DMD";
  p.MonthlyUse(3) = 50000;
  p.MonthlyDemand(3) = 142;
  EXPECT_TRUE(Waits("", BlockRateEntryStep));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 18, "Enter block rate filename for kWh costs: "));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 59, "GSLARGE"));  // the name without its extension
  EXPECT_TRUE(TextAtIs(Shown(), 10, 67, ".BLK"));
  EXPECT_EQ(
      FindText(Shown(), "If no filename is entered, all available block rate files will be ")->row,
      16);
  // How to make one, on the row above.
  EXPECT_EQ(FindText(Shown(),
                     "Make one from a CSV: vexo data blockrate FILE.csv -o NAME.BLK (see README).")
                ->row,
            15);
  EXPECT_TRUE(Waits("{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 11, "Enter demand rate filename for kW demand costs: "));
  EXPECT_EQ(
      FindText(Shown(), "Make one from a CSV: vexo data demand FILE.csv -o NAME.DMD (see README).")
          ->row,
      15);
  EXPECT_TRUE(TextAtIs(Shown(), 10, 59, "GSLARGE"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 67, ".DMD"));
  EXPECT_TRUE(Waits("{Enter}{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 40, "50000"));  // March's use, row 8 + 2
  EXPECT_TRUE(TextAtIs(Shown(), 10, 55, "142"));
  const Project before = p;
  EXPECT_EQ(Run("{Enter}{Enter}{PgDn}", BlockRateEntryStep), StepResult::Next);
  EXPECT_TRUE(p == before);
  // A stored name keeps how it was written while the entry still names it.
  p.BlockRateFile = "gslarge.blk";
  EXPECT_EQ(Run("{Enter}{Enter}{PgDn}", BlockRateEntryStep), StepResult::Next);
  EXPECT_EQ(p.BlockRateFile, "gslarge.blk");
}

TEST_F(BlockRateEntry, ADemandRateFileGivenUp) {
  // Blank the demand name, answer N: the 12-value form, no demand file.
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "GSLARGE.DMD";
  EXPECT_TRUE(Waits("{Enter}{CtrlEnd}{Enter}n", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(Shown(), "Monthly Electricity Consumption for Block Rates"));
  p.DemandRateFile = "GSLARGE.DMD";
  EXPECT_EQ(Run("{Enter}{CtrlEnd}{Enter}n{PgDn}", BlockRateEntryStep), StepResult::Next);
  EXPECT_TRUE(p.DemandRateFile.empty());
  // Block rates with an entered demand charge: no demand part at all.
  run.state.blockRateMode = BlockRateMode::BlockRates;
  EXPECT_TRUE(Waits("{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(Shown(), "Monthly Electricity Consumption for Block Rates"));
}

TEST_F(BlockRateEntry, ATypedNameIsStoredOnlyWhenItsFileIsThere) {
  p.BlockRateFile = "GSLARGE.BLK";
  run.state.blockRateMode = BlockRateMode::BlockRates;
  // The message stays on the screen drawn again, the name field with it.
  EXPECT_TRUE(Waits("{CtrlEnd}NOSUCH{Enter}", BlockRateEntryStep));
  EXPECT_EQ(FindText(Shown(), "Block rate file NOSUCH.BLK is not available in current drive.")->row,
            12);
  EXPECT_TRUE(TextAtIs(Shown(), 10, 59, "NOSUCH"));
  EXPECT_TRUE(TextAtIs(Shown(), 10, 18, "Enter block rate filename for kWh costs:"));
  EXPECT_EQ(p.BlockRateFile, "GSLARGE.BLK");
  EXPECT_EQ(Run("{CtrlEnd}NOSUCH{Enter}{CtrlEnd}SMALLCOM{Enter}{PgDn}", BlockRateEntryStep),
            StepResult::Next);
  EXPECT_EQ(p.BlockRateFile, "SMALLCOM.BLK");
  // Names are letters, digits, _ and - only.
  files.AddFile("RATE_2-A.BLK", *files.Contents("SMALLCOM.BLK"));
  for (const char* bad : {"A.B", "..", "A/B", "A B", "*"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Waits(std::string("{CtrlEnd}") + bad + "{Enter}", BlockRateEntryStep));
    EXPECT_TRUE(ScreenShows(Shown(), "Illegal character in filename"));
    EXPECT_EQ(p.BlockRateFile, "SMALLCOM.BLK");
  }
  EXPECT_EQ(Run("{CtrlEnd}RATE_2-A{Enter}{PgDn}", BlockRateEntryStep), StepResult::Next);
  EXPECT_EQ(p.BlockRateFile, "RATE_2-A.BLK");
  // An empty name shows the list.
  EXPECT_TRUE(Waits("{CtrlEnd}{Enter}", BlockRateEntryStep));
  EXPECT_TRUE(ScreenShows(Shown(), "Select the Block Rate file for monthly kWh calculations"));
  // A demand rate file not there.
  p.BlockRateFile = "GSLARGE.BLK";
  p.DemandRateFile = "GSLARGE.DMD";
  run.state.blockRateMode = BlockRateMode::BlockAndDemandRates;
  EXPECT_TRUE(Waits("{Enter}{CtrlEnd}NONE{Enter}", BlockRateEntryStep));
  EXPECT_EQ(FindText(Shown(), "Demand rate file NONE.DMD is not available in current drive.")->row,
            12);
  EXPECT_EQ(p.DemandRateFile, "GSLARGE.DMD");
}

TEST_F(BlockRateEntry, TheWaysBackStartOverAndSkip) {
  struct Case {
    const char* block;
    const char* demand;
    bool editing;
    const char* keys;
    StepResult result;
    const char* why;
  };
  const Case cases[] = {
      {"", "", false, "{Esc}", StepResult::Back, "Esc on the first list"},
      {"GSLARGE.BLK", "", false, "{Esc}", StepResult::Back, "Esc on the block rate name"},
      {"GSLARGE.BLK", "", false, "{PgUp}", StepResult::Back, "PgUp on the block rate name"},
      {"GSLARGE.BLK", "", false, "{Enter}{Esc}{Esc}", StepResult::Back,
       "Esc on the question: the block name again"},
      {"GSLARGE.BLK", "", false, "{Enter}y{Esc}{Esc}", StepResult::Back,
       "Esc on the demand list: the block name"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{Enter}{Esc}{Esc}", StepResult::Back,
       "Esc on the demand name"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{Enter}{Enter}{Esc}{Esc}", StepResult::Back,
       "Esc on the monthly form"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{Enter}{Enter}{F9}y", StepResult::StartOver,
       "F9 on the monthly form"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{F9}y", StepResult::StartOver, "F9 on a name"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{F9}n{Enter}{Enter}{PgDn}", StepResult::Next,
       "F9 not confirmed"},
      {"GSLARGE.BLK", "GSLARGE.DMD", true, "{Enter}{Enter}{F10}", StepResult::SkipToEnd,
       "F10 on the monthly form"},
      {"GSLARGE.BLK", "GSLARGE.DMD", true, "{F10}", StepResult::SkipToEnd, "F10 on a name"},
      {"GSLARGE.BLK", "GSLARGE.DMD", false, "{F10}{Enter}{Enter}{F10}{PgDn}", StepResult::Next,
       "F10 while a file is created: no key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    p.BlockRateFile = c.block;
    p.DemandRateFile = c.demand;
    run.state.editingExisting = c.editing;
    EXPECT_EQ(Run(c.keys, BlockRateEntryStep), c.result);
    EXPECT_EQ(rig.console.KeysLeft(), 0u);
  }
  // What the monthly form holds on F10 is kept.
  run.state.editingExisting = true;
  EXPECT_EQ(Run("{Enter}{Enter}{CtrlEnd}61000{F10}", BlockRateEntryStep), StepResult::SkipToEnd);
  EXPECT_EQ(p.MonthlyUse(1), 61000);
}

}  // namespace
}  // namespace vexo::testing
