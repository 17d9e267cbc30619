// The save-name dialog: refused characters, the default name, the
// overwrite question, the keys that accept or cancel, and the prompt layout
// that puts every name at column 58 with its extension right after.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/ascii.h"
#include "dialog_fixture.h"

namespace vexo::testing {
namespace {

class SaveNameDialog : public DialogTest {
 protected:
  struct Result {
    std::string name;
    std::string extension;
    int cancelled = -1;
  };
  // The dialog's outcome as name, extension and cancelled (0 or 1); the
  // name stays the default when the dialog is cancelled.
  Result Ask(SaveMode mode, std::string name) {
    Result r;
    r.name = std::move(name);
    DialogContext dialogs = DialogsOf(st);
    const std::optional<std::string> chosen = AskSaveFileName(dialogs, mode, r.name);
    r.extension = SaveModeOf(mode).extension;
    r.cancelled = chosen ? 0 : 1;
    if (chosen) r.name = *chosen;
    return r;
  }
};

TEST_F(SaveNameDialog, RefusesEveryListedCharacter) {
  // The refused characters, typed between two letters (a trailing blank
  // would be dropped by the field, so the blank is tested in the middle).
  const std::string refused = "`~!@#$%^&*()+=|\\':;<>,/? \"";
  for (char c : refused) {
    SCOPED_TRACE(std::string("character ") + c);
    DialogState fresh(platform);
    std::optional<std::string> chosen;
    Type(std::string("A") + c + "B{Enter}");
    DialogContext dialogs = DialogsOf(fresh);
    EXPECT_TRUE(RunsDry([&] { chosen = AskSaveFileName(dialogs, SaveMode::InputData, ""); }));
    auto at = FindText(Shown(), "Illegal character in filename");
    ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
    EXPECT_EQ(at->row, 20);
    EXPECT_FALSE(chosen.has_value());
  }
}

TEST_F(SaveNameDialog, RefusedNameIsEditedAgainThenAGoodOneAccepted) {
  Type("ALT;1{Enter}ALT1{Enter}");
  Result r = Ask(SaveMode::InputData, "");
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.name, "ALT1");
  EXPECT_EQ(r.extension, ".DAT");
  EXPECT_EQ(RowTrimmed(st.mem, 20), "");  // the message is gone once a name is taken
}

// A name of up to 64 characters is typed, scrolling in the 19 columns
// before the extension; the 65th is refused. It is saved in capitals.
TEST_F(SaveNameDialog, LongNamesUpTo64Characters) {
  Type("office-retrofit-2027{Enter}");
  Result r = Ask(SaveMode::InputData, "");
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.name, "OFFICE-RETROFIT-2027");
  // The end of the name, after "...", and the extension at the edge.
  EXPECT_TRUE(TextAtIs(st.mem, 9, 58, "...ce-retrofit-2027.DAT"));

  // The extension typed after all is not doubled.
  Type("plan.v2.dat{Enter}");
  EXPECT_EQ(Ask(SaveMode::InputData, "").name, "PLAN.V2");

  const std::string sixtyFour = std::string(60, 'a') + "-end";
  Type(sixtyFour + "X{Enter}");
  r = Ask(SaveMode::InputData, "");
  EXPECT_EQ(r.name, AsciiUpper(sixtyFour));
}

TEST_F(SaveNameDialog, EnterAloneTakesTheDefault) {
  Type("{Enter}");
  Result r = Ask(SaveMode::InputData, "BASE");
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.name, "BASE");
  // "Default file name = BASE" is 24 characters: column (80 - 24) / 2 = 28.
  EXPECT_TRUE(TextAtIs(st.mem, 10, 28, "Default file name = BASE"));
  EXPECT_TRUE(TextAtIs(st.mem, 9, 58, "BASE"));
}

TEST_F(SaveNameDialog, WithoutADefaultNothingTypedAsksAgain) {
  // Modes 6 and 7 never offer the default they are given.
  Type("{Enter}{Enter}CMP1{Enter}");
  Result r = Ask(SaveMode::Comparison, "IGNORED");
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.name, "CMP1");
  EXPECT_EQ(r.extension, ".CMP");
  EXPECT_EQ(plat.console.KeysLeft(), 0u);
  EXPECT_FALSE(ScreenShows(st.mem, "Default file name"));
}

TEST_F(SaveNameDialog, EscAndPgUpCancelOtherExitKeysAccept) {
  struct Case {
    const char* keys;
    int cancelled;
  };
  const Case cases[] = {{"X{Esc}", 1}, {"X{PgUp}", 1}, {"X{Tab}", 0}, {"X{PgDn}", 0},
                        {"X{F10}", 0}, {"X{Down}", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    Result r = Ask(SaveMode::Summary, "DEF");
    EXPECT_EQ(r.cancelled, c.cancelled);
    if (c.cancelled == 0) {
      EXPECT_EQ(r.name, "X");
    }
  }
}

TEST_F(SaveNameDialog, OverwriteQuestionNAsksAgainWithTheSameDefault) {
  Put("BASE.DAT");
  Type("{Enter}");
  DialogContext dialogs = DialogsOf(st);
  EXPECT_TRUE(RunsDry([&] { AskSaveFileName(dialogs, SaveMode::InputData, "BASE"); }));
  // Three rows below the prompt on row 9.
  auto at = FindText(Shown(), "File BASE.DAT already exists.  Write over (Y/N)? N");
  ASSERT_TRUE(at.has_value()) << ScreenDump(Shown());
  EXPECT_EQ(at->row, 12);
  // The cursor waits on the final N, the 50th character of the question.
  EXPECT_TRUE(Shown().CursorVisible());
  EXPECT_EQ(Shown().CursorCol(), at->col + 49);

  // Keys other than Y, N, Enter and Esc are ignored; N asks again and the
  // default offered is still BASE.
  Type("{Enter}q{F3}n{Enter}");
  DialogState again(platform);
  DialogContext againDialogs = DialogsOf(again);
  EXPECT_TRUE(RunsDry([&] { AskSaveFileName(againDialogs, SaveMode::InputData, "BASE"); }));
  EXPECT_TRUE(ScreenShows(Shown(), "Default file name = BASE"));
}

TEST_F(SaveNameDialog, OverwriteAnswers) {
  struct Case {
    const char* keys;
    const char* name;
  };
  // The existing file is found whatever its case and in the data directory.
  Put("DATA/base.lcc");
  const Case cases[] = {
      {"{Enter}y", "BASE"},            // Y writes over
      {"{Enter}Y", "BASE"},
      {"{Enter}nNEW{Enter}", "NEW"},   // N: a new name
      {"{Enter}{Esc}NEW{Enter}", "NEW"},
      {"{Enter}{Enter}NEW{Enter}", "NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    st.DataDirectory = "DATA\\";
    Type(c.keys);
    Result r = Ask(SaveMode::LccOutput, "BASE");
    EXPECT_EQ(r.cancelled, 0);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(plat.console.KeysLeft(), 0u);
    // A Y stays on the screen in place of the N; the file is named as it
    // is on disk.
    if (std::string(c.name) == "BASE") {
      EXPECT_TRUE(ScreenShows(st.screen.mem, "File base.lcc already exists.  Write over (Y/N)? Y"));
    }
  }
}

TEST_F(SaveNameDialog, PromptPutsTheNameAtColumn58AndTheExtensionAfterIt) {
  const struct {
    SaveMode mode;
    const char* extension;
  } cases[] = {{SaveMode::InputData, ".DAT"}, {SaveMode::LccOutput, ".LCC"},
               {SaveMode::Summary, ".SUM"},   {SaveMode::Detailed, ".RPT"},
               {SaveMode::CashFlow, ".CFR"},  {SaveMode::Comparison, ".CMP"},
               {SaveMode::Lowest, ".LOW"},    {SaveMode::InputListing, ".DTS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    st.mem.Cls();  // the LCC output file's prompt comes without clearing
    Type("ABCDEFGH{Enter}");
    Result r = Ask(c.mode, "");
    int row = c.mode == SaveMode::LccOutput ? 15 : 9;
    EXPECT_EQ(r.extension, c.extension);
    EXPECT_TRUE(TextAtIs(st.mem, row, 58, std::string("ABCDEFGH") + c.extension));
    auto at = FindText(st.mem, "Enter filename for saving ");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->row, row);
    // 62 characters: column (80 - 62) / 2 = 9.
    EXPECT_TRUE(TextAtIs(st.mem, 23, 9, "Note: Do not include drive/directory or extension in filename."));
  }
}

}  // namespace
}  // namespace vexo::testing
