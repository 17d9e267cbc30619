// The support search: the user's data folder taken from the environment's
// values (and the ones that are refused), the order of the places and their
// words in messages, and the reads through it on files in memory: the first
// place that holds a name gives it, a name found nowhere is looked for
// afresh, one that has gone is looked for again, and nothing is written.
#include "platform/support_search.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "common/memory_file_system.h"

namespace vexo::testing {
namespace {

TEST(UserDataFolder, FromXdgDataHomeElseHomeAndOnlyAbsolutePaths) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/vexo"},
      {"/srv/data/", "/home/ann", "/srv/data/vexo"},             // the trailing separator
      {nullptr, "/home/ann", "/home/ann/.local/share/vexo"},     // not set
      {"", "/home/ann", "/home/ann/.local/share/vexo"},          // empty counts as not set
      {"data", "/home/ann", "/home/ann/.local/share/vexo"},      // relative: ignored
      {"/srv/a\\b", "/home/ann", "/home/ann/.local/share/vexo"}, // "\" would split the name
      {nullptr, "home/ann", ""},
      {nullptr, nullptr, ""},
      {"/srv/../data", nullptr, "/data/vexo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.folder);
  }
}

TEST(SupportSearchOrder, CurrentFolderUserDataProgramInstalledEachOnce) {
  const std::vector<SupportPlace> places =
      SupportSearchOrder("/home/ann/.local/share/vexo", "/opt/vexo/bin", "/opt/vexo/share/vexo");
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[0], (SupportPlace{"", "the current folder", SupportPlaceKind::CurrentFolder}));
  EXPECT_EQ(places[1].folder, "/home/ann/.local/share/vexo");
  EXPECT_EQ(places[2].kind, SupportPlaceKind::ProgramFolder);
  EXPECT_EQ(places[3].folder, "/opt/vexo/share/vexo");
  EXPECT_EQ(PlacesText(places),
            "the current folder, the user's data folder (/home/ann/.local/share/vexo), the "
            "program's folder (/opt/vexo/bin) and the installed support folder "
            "(/opt/vexo/share/vexo)");
  EXPECT_EQ(FolderOf(places, SupportPlaceKind::UserData), "/home/ann/.local/share/vexo");

  // Unknown places are left out, and a folder named twice counts once.
  const std::vector<SupportPlace> few = SupportSearchOrder("", "/opt/vexo/bin/", "/opt/vexo/bin");
  ASSERT_EQ(few.size(), 2u);
  EXPECT_EQ(PlacesText(few), "the current folder and the program's folder (/opt/vexo/bin)");
  EXPECT_EQ(FolderOf(few, SupportPlaceKind::UserData), std::nullopt);
  EXPECT_EQ(PlacesText(CurrentFolderOnly()), "the current folder");

  // A control character of the environment is shown as its text.
  EXPECT_EQ(SupportSearchOrder("/home/\x1b[2Jann", "", "")[1].what,
            "the user's data folder (/home/\\x1b[2Jann)");
}

TEST(InstalledSupportFolder, ShareVexoBesideTheProgramsBinFolder) {
  // The build's layout: bin/ and share/vexo under one prefix.
  EXPECT_EQ(InstalledSupportFolder("/opt/vexo/bin"), "/opt/vexo/share/vexo");
  // Without the program's folder, the prefix the build was made for.
  const std::string configured = InstalledSupportFolder("");
  ASSERT_FALSE(configured.empty());
  EXPECT_EQ(configured[0], '/');
}

class SupportFiles : public ::testing::Test {
 protected:
  SupportFiles() {
    files_.AddFile("TITLES.FIL", "current");
    files_.AddFile("home/ann/.local/share/vexo/encost27.seq", "user's edition");
    files_.AddFile("home/ann/.local/share/vexo/ENCOST27.RAN", "user's prices");
    files_.AddFile("opt/vexo/share/vexo/TITLES.FIL", "installed");
    files_.AddFile("opt/vexo/share/vexo/HELP.4", "installed help");
    files_.AddFolder("opt/vexo/bin");
  }
  MemoryFileSystem files_;
  SupportFileSystem search_{files_, SupportSearchOrder("/home/ann/.local/share/vexo", "/opt/vexo/bin",
                                                       "/opt/vexo/share/vexo")};
};

TEST_F(SupportFiles, TheFirstPlaceHoldingANameGivesIt) {
  struct Case {
    const char* name;
    std::optional<size_t> place;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"titles.fil", 0, "current"},  // the current folder before the installed one
      {"HELP.4", 3, "installed help"},
      {"ENCOST27.SEQ", 1, "user's edition"},  // in other case than stored
      {"PRNTDAT4.FLD", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(search_.PlaceOf(c.name), c.place);
    EXPECT_EQ(search_.ReadFile(c.name), c.text);
    EXPECT_EQ(search_.Exists(c.name), c.place.has_value());
  }
  EXPECT_EQ(search_.PathOf("HELP.4"), "/opt/vexo/share/vexo/HELP.4");
  EXPECT_EQ(search_.NotFoundText("X.FLD"),
            "X.FLD is in none of the places looked in: " + PlacesText(search_.Places()));
  // A name with a folder part is read as it is given, not looked for.
  EXPECT_EQ(search_.ReadFile("opt/vexo/share/vexo/HELP.4"), "installed help");
  EXPECT_FALSE(search_.Exists("vexo/HELP.4"));
}

TEST_F(SupportFiles, ChangesWhileTheProgramRuns) {
  // A name found nowhere is looked for again: a file made since is found.
  EXPECT_FALSE(search_.Exists("DISRAT27.FIL"));
  files_.AddFile("home/ann/.local/share/vexo/DISRAT27.FIL", "rates");
  EXPECT_EQ(search_.ReadFile("DISRAT27.FIL"), "rates");
  // Where a name was found is remembered, until Forget.
  files_.AddFile("HELP.4", "current help");
  EXPECT_EQ(search_.ReadFile("HELP.4"), "current help");  // not looked up before
  EXPECT_EQ(search_.ReadFile("ENCOST27.SEQ"), "user's edition");
  files_.AddFile("encost27.SEQ", "current edition");
  files_.AddFile("ENCOST27.RAN", "current prices");
  EXPECT_EQ(search_.ReadFile("ENCOST27.SEQ"), "user's edition");
  search_.Forget();
  EXPECT_EQ(search_.ReadFile("ENCOST27.SEQ"), "current edition");
  // A file gone since it was found: the next place's.
  ASSERT_TRUE(files_.Erase("TITLES.FIL"));
  EXPECT_EQ(search_.ReadFile("TITLES.FIL"), "installed");

  // A place whose folder was not there is passed over until Forget.
  SupportFileSystem bob(files_, SupportSearchOrder("/home/bob/.local/share/vexo", "", ""));
  EXPECT_FALSE(bob.Exists("DISRAT28.FIL"));
  files_.AddFile("home/bob/.local/share/vexo/DISRAT28.FIL", "bob's rates");
  EXPECT_FALSE(bob.Exists("DISRAT28.FIL"));
  bob.Forget();
  EXPECT_EQ(bob.ReadFile("DISRAT28.FIL"), "bob's rates");
}

// An edition's index and data file come from one place, the first holding
// both: a data file alone ahead of a whole pair is passed over and named,
// never read with the other place's index.
TEST_F(SupportFiles, AnEditionsTwoFilesComeFromThePlaceHoldingBoth) {
  files_.AddFile("home/ann/.local/share/vexo/ENCOST26.RAN", "user's prices alone");
  files_.AddFile("opt/vexo/share/vexo/ENCOST26.SEQ", "installed index");
  files_.AddFile("opt/vexo/share/vexo/encost26.ran", "installed prices");
  files_.AddFile("ENCOST25.SEQ", "current index alone");
  files_.AddFile("opt/vexo/share/vexo/ENCOST25.RAN", "installed prices alone");
  files_.AddFile("home/ann/.local/share/vexo/DISRAT26.FIL", "user's rates");
  files_.AddFile("opt/vexo/share/vexo/DISRAT26.FIL", "installed rates");
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::vector<PartialPlace> passedOver;
  };
  const Case cases[] = {
      {"ENCOST26.RAN", "installed prices", {{1, {"ENCOST26.SEQ"}}}},
      {"encost26.seq", "installed index", {{1, {"ENCOST26.SEQ"}}}},
      // No place holds both: neither is found, and each part is named.
      {"ENCOST25.SEQ", std::nullopt, {{0, {"ENCOST25.RAN"}}, {3, {"ENCOST25.SEQ"}}}},
      {"ENCOST25.RAN", std::nullopt, {{0, {"ENCOST25.RAN"}}, {3, {"ENCOST25.SEQ"}}}},
      // The discount rates stand alone: the first place's.
      {"DISRAT26.FIL", "user's rates", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(search_.ReadFile(c.name), c.text);
    EXPECT_EQ(search_.PartialPlacesOf(c.name), c.passedOver);
  }
  EXPECT_EQ(search_.PathOf("ENCOST26.RAN"), "/opt/vexo/share/vexo/ENCOST26.RAN");
  EXPECT_EQ(search_.PartialPlacesText("ENCOST26.RAN"),
            "; the user's data folder (/home/ann/.local/share/vexo) holds ENCOST26.RAN without "
            "ENCOST26.SEQ");
  EXPECT_EQ(search_.NotFoundText("ENCOST25.RAN"),
            "ENCOST25.RAN is in none of the places looked in beside ENCOST25.SEQ: " +
                PlacesText(search_.Places()) +
                "; the current folder holds ENCOST25.SEQ without ENCOST25.RAN; the installed "
                "support folder (/opt/vexo/share/vexo) holds ENCOST25.RAN without ENCOST25.SEQ");
  // The user's index made since completes the pair there, ahead of the installed one.
  files_.AddFile("home/ann/.local/share/vexo/ENCOST26.SEQ", "user's index");
  search_.Forget();
  EXPECT_EQ(search_.ReadFile("ENCOST26.RAN"), "user's prices alone");
  EXPECT_TRUE(search_.PartialPlacesOf("ENCOST26.RAN").empty());
}

TEST(PairOf, OnlyAnEditionsIndexAndDataFileHaveOne) {
  EXPECT_EQ(PairOf("encost27.ran"), (std::vector<std::string>{"ENCOST27.SEQ", "ENCOST27.RAN"}));
  EXPECT_EQ(PairOf("ENCOST27.SEQ"), (std::vector<std::string>{"ENCOST27.SEQ", "ENCOST27.RAN"}));
  for (const char* alone :
       {"DISRAT27.FIL", "ENCOSTAB.SEQ", "ENCOST27.DAT", "XENCOST27.RAN", "ENCOST.SEQ"})
    EXPECT_TRUE(PairOf(alone).empty()) << alone;
}

TEST_F(SupportFiles, ListingsOfEveryPlaceTheFirstOfANameWinsAndNothingIsWritten) {
  std::vector<DirEntry> entries;
  ASSERT_TRUE(search_.ReadDirectory("", entries));
  std::vector<std::string> names;
  for (const DirEntry& e : entries) names.push_back(e.name);
  // The current folder's (its folders home and opt too), then the user's,
  // then the installed ones not hidden by a name before them.
  EXPECT_EQ(names, (std::vector<std::string>{"TITLES.FIL", "home", "opt", "encost27.seq",
                                             "ENCOST27.RAN", "HELP.4"}));

  EXPECT_THROW(search_.WriteFileAtomic("TITLES.FIL", "x"), RunError);
  EXPECT_THROW(search_.CreateOutput("TITLES.FIL"), RunError);
  search_.Remove("TITLES.FIL");
  EXPECT_EQ(files_.Contents("TITLES.FIL"), "current");
}

}  // namespace
}  // namespace vexo::testing
