// The real program in tmux: title screen, any key, the main menu, Set Up and
// Esc back, EXit; the process ends with status 0 and the screen-report
// scratch file is gone. And a new project typed from "Create New Input
// File" to "Save Input Data & Compute LCC" through the real terminal. The run folder is laid out as `make rundir` lays it
// out: the program with the support files beside it, the examples in
// examples/, and a first setup file pointing the data directory there. And
// an energy price edition made from a CSV, chosen in Set Up and used; and a
// whole study of two alternatives, typed, reported and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "common/tmux_session.h"
#include "platform/clock.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vexo::testing::ReadHostFile;
using vexo::testing::ShellQuote;
using vexo::testing::TempFolder;
using vexo::testing::TmuxSession;
using vexo::testing::WriteHostFile;

class ProgramInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    LayOutRunFolder();
  }

  void LayOutRunFolder() {
    const fs::path source = VEXO_SOURCE_DIR;
    fs::create_directories(dir_ / "examples");
    fs::copy_file(VEXO_PROGRAM, dir_ / "vexo");
    for (const auto& e : fs::directory_iterator(source / "support"))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    if (fs::exists(source / "examples"))
      for (const auto& e : fs::directory_iterator(source / "examples"))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / "examples" / e.path().filename());
    WriteHostFile(dir_ / "setup4.fil", "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
    // A scratch file left from an earlier run: EXit removes it.
    WriteHostFile(dir_ / "temp.fil", "old screen report\r\n");
  }

  /// The program sees the clock the test sees: the machine's, or the
  /// instant SOURCE_DATE_EPOCH fixes, which is passed on explicitly.
  /// `after` runs in the same shell once the program has ended.
  void Start(const std::string& term = "xterm-256color", const std::string& after = "") {
    std::string fixed;
    if (const char* epoch = std::getenv(vexo::kSourceDateEpoch))
      fixed = std::string(" ") + vexo::kSourceDateEpoch + "=" + ShellQuote(epoch);
    tmux_.Start(80, 25,
                "cd " + ShellQuote(dir_.String()) + " && env TERM=" + term + fixed +
                    " ./vexo; echo $? > status" + after);
  }
  /// From now on, every byte the program sends to its terminal goes to
  /// the file "sent" too.
  void CaptureOutput() {
    tmux_.Tmux("pipe-pane -O -t t " + ShellQuote("cat >> " + ShellQuote((dir_ / "sent").string())));
  }
  /// Success once the bytes sent since `from` hold `sequence`; `from` then
  /// moves past it.
  ::testing::AssertionResult WaitForSent(const std::string& sequence, size_t& from) {
    std::string sent;
    for (int i = 0; i < 100; ++i) {
      sent = ReadHostFile(dir_ / "sent");
      if (size_t at = sent.find(sequence, from); at != std::string::npos) {
        from = at + sequence.size();
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    std::string shown;
    for (char c : sent.substr(std::min(from, sent.size())))
      shown += c == '\x1b' ? std::string("\\e") : std::string(1, c);
    return ::testing::AssertionFailure() << "not sent; after the last match came: " << shown;
  }
  ::testing::AssertionResult WaitForExit(std::string& status) {
    for (int i = 0; i < 100; ++i) {
      status = ReadHostFile(dir_ / "status");
      if (!status.empty()) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "the program did not end; the screen:\n"
                                         << tmux_.Screen();
  }

  /// Types a key script ("Roof{Tab}Walls{PgDn}") as tmux keys: literal
  /// runs as text, the names in braces as tmux key names.
  void Type(const std::string& script) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"Tab", "Tab"},     {"PgDn", "NPage"},  {"PgUp", "PPage"}, {"Enter", "Enter"},
        {"Space", "Space"}, {"Esc", "Escape"}, {"Down", "Down"},   {"CtrlC", "C-c"},
    };
    size_t i = 0;
    while (i < script.size()) {
      if (script[i] == '{') {
        const size_t end = script.find('}', i);
        const std::string name = script.substr(i + 1, end - i - 1);
        const char* tmux = nullptr;
        for (const auto& [ours, theirs] : kNames)
          if (name == ours) tmux = theirs;
        ASSERT_NE(tmux, nullptr) << "no tmux name for {" << name << "}";
        tmux_.Keys(tmux);
        i = end + 1;
      } else {
        const size_t end = std::min(script.find('{', i), script.size());
        tmux_.Keys("-l " + ShellQuote(script.substr(i, end - i)));
        i = end;
      }
    }
  }

  /// A screen to wait for and the keys to type once it shows.
  struct Step {
    const char* waitFor;
    const char* keys;
  };
  /// Each step in turn; a screen that does not show ends the test.
  template <size_t N>
  void RunSteps(const Step (&steps)[N]) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.waitFor);
      ASSERT_TRUE(tmux_.WaitFor(step.waitFor));
      Type(step.keys);
    }
  }

  TempFolder dir_{"vexo-program"};
  TmuxSession tmux_{"vexo-program"};  // ends before the folder is removed
};

TEST_F(ProgramInTmux, TitleMenuSetUpAndExit) {
  Start();
  ASSERT_TRUE(tmux_.WaitFor("VEXO User's Guide is in file README.md"));
  EXPECT_TRUE(tmux_.WaitFor("Press any key to continue..."));
  // The box characters reach the terminal as Unicode.
  EXPECT_NE(tmux_.Screen().find("\u2554"), std::string::npos);

  tmux_.Keys("Space");
  ASSERT_TRUE(tmux_.WaitFor("MAIN VEXO MENU"));
  EXPECT_NE(tmux_.Screen().find("Use \u2191\u2193 to make selection, then press <Enter>."),
            std::string::npos);

  tmux_.Keys("S");
  ASSERT_TRUE(tmux_.WaitFor("VEXO SET UP VARIABLES"));
  EXPECT_TRUE(tmux_.WaitFor("Directory to save files: EXAMPLES"));
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitUntilGone("VEXO SET UP VARIABLES"));
  ASSERT_TRUE(tmux_.WaitFor("MAIN VEXO MENU"));

  tmux_.Keys("X");
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "0\n");
  EXPECT_FALSE(fs::exists(dir_ / "temp.fil"));
  // Esc left the setup file as it was.
  EXPECT_EQ(ReadHostFile(dir_ / "setup4.fil"),
            "C\r\nEXAMPLES\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n");
}

TEST_F(ProgramInTmux, CtrlCAsksInTheEditorAndEndsCleanly) {
  // The terminal's settings once the program has ended: the interrupt key
  // and the line editing are the shell's again.
  Start("xterm-256color", "; stty -a > stty");
  const std::pair<const char*, const char*> steps[] = {
      {"Press any key to continue...", "{Space}"},
      {"MAIN VEXO MENU", "e"},
      {"Create New Input File", "c"},
      {"Select the type of analysis:", "5"},
      {"CONSTANT DOLLARS or", "{Enter}"},
      {"IMPORTANT: Cost data", "{Space}"},
      {"General Project Data", "Unsaved{CtrlC}"},
      // No: the screen as it was, the name still being typed.
      {"Are you sure you want to exit without saving your data (Y/N)?", "n"},
      {"Project Alternative Name: Unsaved", " work{CtrlC}"},
      {"Are you sure you want to exit without saving your data (Y/N)?", "y"},
  };
  for (const auto& [waitFor, keys] : steps) {
    SCOPED_TRACE(waitFor);
    ASSERT_TRUE(tmux_.WaitFor(waitFor));
    Type(keys);
  }
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "130\n");  // 128 + SIGINT, as a shell reports Ctrl-C
  EXPECT_FALSE(fs::exists(dir_ / "temp.fil"));
  for (int i = 0; i < 100 && ReadHostFile(dir_ / "stty").empty(); ++i) std::this_thread::sleep_for(50ms);
  const std::string stty = ReadHostFile(dir_ / "stty");
  EXPECT_NE(stty.find("intr = ^C"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

TEST_F(ProgramInTmux, CtrlCAtTheMainMenuEndsAtOnce) {
  Start();
  ASSERT_TRUE(tmux_.WaitFor("Press any key to continue..."));
  tmux_.Keys("Space");
  ASSERT_TRUE(tmux_.WaitFor("MAIN VEXO MENU"));
  tmux_.Keys("C-c");
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "130\n");
  EXPECT_FALSE(fs::exists(dir_ / "temp.fil"));
}

TEST_F(ProgramInTmux, ANewProjectTypedSavedAndComputed) {
  // A new project's base date is January of the program's current year; a
  // service date in January of the next year gives the one-year planning
  // and construction period whose cost phasing screen the steps expect.
  const int year = vexo::SystemClock().Now().year;
  const std::string generalData =
      "Office{Tab}{Tab}1/" + std::to_string(year + 1) + "{Tab}21{Tab}3{Tab}typed{PgDn}";
  // The program empties the type-ahead before each screen, as it does the
  // keyboard's: each screen's keys go in once it shows (the terminal gets a
  // screen when the program waits for a key), and no step waits for a text
  // the screen before it shows.
  std::string monthly;
  for (int m = 1; m <= 12; ++m) monthly += std::to_string(10000 + 1000 * m) + "{Tab}";
  for (int m = 1; m <= 12; ++m) monthly += std::to_string(50 + m) + "{Tab}";
  monthly += "{PgDn}";
  const Step steps[] = {
      {"Press any key to continue...", "{Space}"},
      {"MAIN VEXO MENU", "e"},
      {"Create New Input File", "c"},
      {"Select the type of analysis:", "5"},
      {"CONSTANT DOLLARS or", "{Enter}"},
      {"IMPORTANT: Cost data", "{Space}"},
      {"General Project Data", generalData.c_str()},
      {"Do you wish to break out cost data by capital component", "y"},
      {"For how many components", "2"},
      {"Enter/Edit Names of Capital Components", "Roof{Tab}Walls{PgDn}"},
      {"Component-related costs, including", "{Space}"},
      {"Component #1: Roof", "100000{Tab}30{Tab}10{Tab}1{Tab}.5{PgDn}"},
      {"Cost Phasing of the Initial Investment", "60{PgDn}"},
      {"has been adjusted to make total = 100", "{PgDn}"},
      {"Annually Recurring OM&R Costs", "2000{Tab}1{PgDn}"},
      {"Non-Annually Recurring OM&R Costs", "5{Tab}3000{Tab}10/6{Tab}4500{PgDn}"},
      {"Capital Replacement Costs", "15{Tab}40000{Tab}15{PgDn}"},
      {"Component #2: Walls", "50000{Tab}40{PgDn}"},
      {"Cost Phasing of the Initial Investment", "100{PgDn}"},
      {"Annually Recurring OM&R Costs", "500{PgDn}"},
      {"Non-Annually Recurring OM&R Costs", "{PgDn}"},
      {"Capital Replacement Costs", "{PgDn}"},
      {"Energy Use Data",
       "1{Tab}1{Tab}0{Tab}0{Tab}0{Tab}2{Tab}4{Tab}3{Tab}5000{Tab}.6{Tab}0{Tab}1{PgDn}"},
      {"Select the Block Rate file", "{Enter}"},
      {"Do you want to calculate monthly kW demand", "y"},
      {"Select the Demand Rate file", "{Enter}"},
      {"Monthly Electricity Consumption", monthly.c_str()},
      {"DOE energy price escalation projections require", "2{Tab}MD{PgDn}"},
      {"Escalation Rates for Electricity", "{PgDn}"},
      {"Escalation Rates for Natural Gas", "10{Tab}1.5{Tab}11{Tab}.5{PgDn}"},
      {"annual energy usage indexes", "y"},
      {"Usage Indexes for Electricity", "{PgDn}"},
      {"Usage Indexes for Natural Gas", "20{Tab}90{PgDn}"},
      {"include financing in this LCC analysis", "y"},
      {"Include temporary financing", "n"},
      {"Permanent Financing", "70{Tab}1{Tab}5{Tab}12{Tab}1{Tab}20{PgDn}"},
      {"Data entry is now complete.", "S"},
      {"Enter filename for saving Input Data File", "typed3{Enter}"},
      {"Enter filename for saving LCC Output File", "{Enter}"},
      {"Do you want to see summary of the LCC analysis", "n"},
      {"MAIN VEXO MENU", "X"},
  };
  Start();
  ASSERT_NO_FATAL_FAILURE(RunSteps(steps));
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "0\n");
  // The input data file as the user named it, and its LCC output file.
  const std::string saved = ReadHostFile(dir_ / "examples" / "TYPED3.dat");
  EXPECT_NE(saved.find("\"Office\"\r\n " + std::to_string(year) +
                       "  21  1  0  .03  3  1  0 \r\n\"typed\"\r\n 2 \r\n\"Roof\""),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("GSLARGE.BLK\r\nGSLARGE.DMD\r\n"), std::string::npos);
  EXPECT_NE(saved.find(" .7  20  .05  12  .01  1 \r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "examples" / "TYPED3.LCC"));
}

// A whole study as a user types it: two Federal energy alternatives of an
// office under long file names (the lighting without OM&R), each saved and
// computed, the detailed report of one and the comparative measures of the
// pair written to disk, and what those files say checked: the names as
// saved, the dollars the payments are in, the OM&R part, the files the
// comparison names.
TEST_F(ProgramInTmux, AWholeStudyTypedReportedAndCompared) {
  const int year = vexo::SystemClock().Now().year;
  auto alternative = [](const char* name, const char* lighting, const char* chillerOmr,
                        const char* kWh, const char* file) {
    std::vector<std::pair<std::string, std::string>> steps = {
        {"MAIN VEXO MENU", "e"},
        {"Create New Input File", "c"},
        {"Select the type of analysis:", "1"},  // FEMP energy conservation
        {"IMPORTANT: Cost data", "{Space}"},
        {"General Project Data", std::string(name) + "{Tab}{Tab}{Tab}20{PgDn}"},
        {"Do you wish to break out cost data by capital component", "y"},
        {"For how many components", "2"},
        {"Enter/Edit Names of Capital Components", "Lighting{Tab}Chiller{PgDn}"},
        {"Component-related costs, including", "{Space}"},
        {"Component #1: Lighting", std::string(lighting) + "{Tab}15{Tab}10{PgDn}"},
        {"Annually Recurring OM&R Costs", "{PgDn}"},
        {"Non-Annually Recurring OM&R Costs", "{PgDn}"},
        {"Capital Replacement Costs", "{PgDn}"},
        {"Component #2: Chiller", "150000{Tab}25{PgDn}"},
        {"Annually Recurring OM&R Costs", std::string(chillerOmr) + "{PgDn}"},
        {"Non-Annually Recurring OM&R Costs", "{PgDn}"},
        {"Capital Replacement Costs", "{PgDn}"},
        {"Energy Use Data", std::string("1{Tab}1{Tab}") + kWh + "{Tab}.08{Tab}{Tab}1{PgDn}"},
        {"Projected Energy Price Escalation Rates for Electricity", "20{Tab}1{PgDn}"},
        {"annual energy usage indexes", "n"},
        {"Data entry is now complete.", "S"},
        {"Enter filename for saving Input Data File", std::string(file) + "{Enter}"},
        {"Enter filename for saving LCC Output File", "{Enter}"},
        {"Do you want to see summary of the LCC analysis", "n"},
    };
    return steps;
  };
  std::vector<std::pair<std::string, std::string>> all = {
      {"Press any key to continue...", "{Space}"}};
  for (auto steps : {alternative("Existing office", "20000", "3000", "400000", "office-existing-2027"),
                     alternative("Office retrofit", "60000", "2500", "250000", "office-retrofit-2027")})
    all.insert(all.end(), steps.begin(), steps.end());
  const std::vector<std::pair<std::string, std::string>> reports = {
      // The detailed report of the retrofit, to disk under its default name.
      {"MAIN VEXO MENU", "i"},
      {"Individual Project Alternative Report Options", "d"},
      {"OFFICE-RETROFIT-2027.LCC", "{Down}{Enter}"},
      {"Send report to", "d"},
      {"Enter filename for saving Detailed LCC Report", "{Enter}"},
      {"Report saved to file EXAMPLES/OFFICE-RETROFIT-2027.RPT", "{Space}"},
      // The comparative measures of the pair, in list order, to disk.
      {"MAIN VEXO MENU", "c"},
      {"Comparative Analysis Report Options", "C"},
      {"Tag two files only", "{Space}{Space}{Enter}"},
      {"Send report to", "d"},
      {"Enter filename for saving Comparative Economic Analysis", "office-study-2027{Enter}"},
      {"Report saved to file EXAMPLES/OFFICE-STUDY-2027.CMP", "{Space}"},
      {"MAIN VEXO MENU", "X"},
  };
  all.insert(all.end(), reports.begin(), reports.end());
  Start();
  for (const auto& [waitFor, keys] : all) {
    SCOPED_TRACE(waitFor);
    ASSERT_TRUE(tmux_.WaitFor(waitFor));
    if (waitFor == "Do you want to see summary of the LCC analysis") {
      // The save message names the file as it is on disk.
      EXPECT_TRUE(tmux_.WaitFor("saved in LCC output file OFFICE-"));
    }
    ASSERT_NO_FATAL_FAILURE(Type(keys));
  }
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "0\n");

  const fs::path data = dir_ / "examples";
  for (const char* name : {"OFFICE-EXISTING-2027.dat", "OFFICE-EXISTING-2027.LCC",
                           "OFFICE-RETROFIT-2027.dat", "OFFICE-RETROFIT-2027.LCC"})
    EXPECT_TRUE(fs::exists(data / name)) << name;
  const std::string detailed = ReadHostFile(data / "OFFICE-RETROFIT-2027.RPT");
  EXPECT_NE(detailed.find("INPUT DATA FILE:              OFFICE-RETROFIT-2027   (SAVED"),
            std::string::npos)
      << detailed;
  EXPECT_NE(detailed.find("PAYMENTS ARE IN CONSTANT " + std::to_string(year) + " DOLLARS."),
            std::string::npos);
  // A Federal analysis has no property taxes; the lighting has no OM&R.
  EXPECT_NE(detailed.find("\r\nOM&R COSTS:\r\n    Chiller:\r\n"), std::string::npos) << detailed;
  EXPECT_EQ(detailed.find("    Lighting:"), std::string::npos);
  EXPECT_EQ(detailed.find("PROPERTY TAXES"), std::string::npos);

  const std::string compared = ReadHostFile(data / "OFFICE-STUDY-2027.CMP");
  EXPECT_NE(compared.find("BASE CASE LCC FILE:           OFFICE-EXISTING-2027.LCC"),
            std::string::npos)
      << compared;
  EXPECT_NE(compared.find("ALTERNATIVE LCC FILE:         OFFICE-RETROFIT-2027.LCC"),
            std::string::npos);
  EXPECT_NE(compared.find("  SIR = "), std::string::npos);
  // No amount or ratio overflows its field.
  for (const char* mark : {" %1", " %2", " %3", " %4", " %5", " %6", " %7", " %8", " %9", " %-"})
    EXPECT_EQ(compared.find(mark), std::string::npos) << mark;
}

// An edition made by hand: a CSV of electricity prices from the current
// year, made into ENCOST27 by the command line, chosen in Set Up, and used
// by a new general project on DOE rates. The prices 100, 104, 106.08,
// 106.08, 95.472 give the ratios 1.04, 1.02, 1 and .9: escalation rates of
// 4 %, 2 %, 0 % and -10 % (constant dollars, no inflation).
TEST_F(ProgramInTmux, AnEditionMadeFromACsvIsChosenInSetUpAndGivesItsRates) {
  const int year = vexo::SystemClock().Now().year;
  std::string csv = "title,Hand-made test prices\r\nregion,rate_schedule,fuel";
  for (int k = 0; k < 5; ++k) csv += "," + std::to_string(year + k);
  csv += "\r\n";
  for (int region = 1; region <= 5; ++region)
    for (int schedule = 1; schedule <= 3; ++schedule)
      csv += std::to_string(region) + "," + std::to_string(schedule) +
             ",1,100,104,106.08,106.08,95.472\r\n";
  WriteHostFile(dir_ / "prices.csv", csv);
  WriteHostFile(dir_ / "rates.csv",
                "title,Hand-made test rates\r\nfemp_rate,.03\r\nomb_rate_1,.07\r\n"
                "study_years,omb_rate_2\r\n30,.03\r\n");
  // Into the user's data folder (the test's own), where Set Up finds them.
  ASSERT_EQ(std::system(("cd " + ShellQuote(dir_.String()) +
                         " && ./vexo data prices prices.csv --edition 27 > made 2>&1"
                         " && ./vexo data discount rates.csv --edition 27 >> made 2>&1")
                            .c_str()),
            0)
      << ReadHostFile(dir_ / "made");
  EXPECT_NE(ReadHostFile(dir_ / "made").find(std::string(std::getenv("XDG_DATA_HOME")) +
                                             "/vexo/ENCOST27.SEQ"),
            std::string::npos);
  const std::string generalData =
      "Edition{Tab}{Tab}1/" + std::to_string(year) + "{Tab}4{Tab}3{Tab}typed{PgDn}";
  const Step steps[] = {
      {"Press any key to continue...", "{Space}"},
      {"MAIN VEXO MENU", "s"},
      {"27  Hand-made test prices", "{Tab}{Tab}27{PgDn}"},
      {"MAIN VEXO MENU", "e"},
      {"Create New Input File", "c"},
      {"Select the type of analysis:", "5"},
      {"CONSTANT DOLLARS or", "{Enter}"},
      {"IMPORTANT: Cost data", "{Space}"},
      {"General Project Data", generalData.c_str()},
      {"Do you wish to break out cost data by capital component", "n"},
      {"Initial Investment (Capital) Cost Data", "10000{PgDn}"},
      {"Annually Recurring OM&R Costs", "{PgDn}"},
      {"Non-Annually Recurring OM&R Costs", "{PgDn}"},
      {"Capital Replacement Costs", "{PgDn}"},
      {"Energy Use Data", "1{Tab}1{Tab}10000{Tab}.1{Tab}0{Tab}2{PgDn}"},
      // The form names the edition the rates will come from.
      {"Projection file ENCOST27: Hand-made test prices", "1{Tab}MD{PgDn}"},
      {"Escalation Rates for Electricity", ""},
  };
  Start();
  ASSERT_NO_FATAL_FAILURE(RunSteps(steps));
  EXPECT_EQ(ReadHostFile(dir_ / "setup4.fil"), "C\r\nEXAMPLES\r\nENCOST27\r\nN\r\nDISRAT27.FIL\r\n");
  const std::string y = std::to_string(year);
  const std::string rates[] = {"   4.00", "   2.00", "   0.00", " -10.00"};
  for (int k = 0; k < 4; ++k)
    EXPECT_NE(tmux_.Screen().find(std::to_string(year + k) + rates[k]), std::string::npos)
        << tmux_.Screen();
  const Step rest[] = {
      {"These rates are shown for inspection only.", "{PgDn}"},
      {"annual energy usage indexes", "n"},
      {"include financing in this LCC analysis", "n"},
      {"Data entry is now complete.", "S"},
      {"Enter filename for saving Input Data File", "edition{Enter}"},
      {"Enter filename for saving LCC Output File", "{Enter}"},
      {"Do you want to see summary of the LCC analysis", "n"},
      {"MAIN VEXO MENU", "X"},
  };
  ASSERT_NO_FATAL_FAILURE(RunSteps(rest));
  std::string status;
  ASSERT_TRUE(WaitForExit(status));
  EXPECT_EQ(status, "0\n");
  // The project keeps the edition and its four yearly rates.
  const std::string saved = ReadHostFile(dir_ / "examples" / "EDITION.dat");
  EXPECT_NE(saved.find("ENCOST27\r\nHand-made test prices\r\n"), std::string::npos) << saved;
  // Pairs of one year and its rate, the hand ratios to a single's precision
  // (1.0608 / 1.04 - 1 in singles is .02000002).
  size_t at = saved.find("\r\n 1  .04 \r\n");
  ASSERT_NE(at, std::string::npos) << saved;
  const double expected[] = {.04, .02, 0, -.10};
  for (double rate : expected) {
    SCOPED_TRACE(rate);
    char* end = nullptr;
    const char* line = saved.c_str() + at + 2;
    EXPECT_EQ(std::strtol(line, &end, 10), 1) << "one year";
    EXPECT_NEAR(std::strtod(end, &end), rate, 1e-6);
    at = static_cast<size_t>(end - saved.c_str());
    at = saved.find("\r\n", at);
  }
}

// The field editor's two modes reach the terminal as cursor shapes: Ins in
// a Set Up field switches between the block (overtype) and the underline
// (insert), through the cursor style capability where terminfo has one and
// through the very visible and normal cursor where it has not.
TEST_F(ProgramInTmux, InsChangesTheCursorShape) {
  struct Case {
    const char* term;
    const char* overtype;  // what terminfo says for each, as in `infocmp -x`
    const char* insert;
  };
  for (const Case& c : {Case{"xterm-256color", "\x1b[2 q", "\x1b[4 q"},
                        Case{"screen", "\x1b[34l", "\x1b[34h\x1b[?25h"}}) {
    SCOPED_TRACE(c.term);
    fs::remove(dir_ / "sent");
    fs::remove(dir_ / "status");
    Start(c.term);
    ASSERT_TRUE(tmux_.WaitFor("Press any key to continue..."));
    tmux_.Keys("Space");
    ASSERT_TRUE(tmux_.WaitFor("MAIN VEXO MENU"));
    CaptureOutput();
    tmux_.Keys("S");
    ASSERT_TRUE(tmux_.WaitFor("VEXO SET UP VARIABLES"));
    size_t from = 0;
    ASSERT_TRUE(WaitForSent(c.overtype, from)) << "the first field starts in overtype";
    tmux_.Keys("Tab");
    tmux_.Keys("IC");
    ASSERT_TRUE(WaitForSent(c.insert, from)) << "Ins: insert mode";
    tmux_.Keys("IC");
    ASSERT_TRUE(WaitForSent(c.overtype, from)) << "Ins again: overtype";
    tmux_.Keys("Escape");
    ASSERT_TRUE(tmux_.WaitFor("MAIN VEXO MENU"));
    tmux_.Keys("X");
    std::string status;
    ASSERT_TRUE(WaitForExit(status));
    EXPECT_EQ(status, "0\n");
    tmux_.Kill();
  }
}

}  // namespace
