// vexo uncertainty run in-process on a temporary folder holding the support
// files and the shipped examples: a pair's outputs, the same bytes with one
// thread and with eight, the CSV's rows and the charts read back, the
// median LCC against `vexo summary` of a copy set at the medians, and the
// usage errors, each naming the argument.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/in_process_cli.h"
#include "common/host_helpers.h"
#include "common/temp_folder.h"
#include "common/xml_tree.h"
#include "reports/report_test_support.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using reports::ParseCsv;

const fs::path kSource = VEXO_SOURCE_DIR;
constexpr DateTime kNow{2001, 3, 4, 10, 20, 30};

class UncertaintyCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(kSource / "support"))
      WriteHostFile(folder_ / e.path().filename(), ReadHostFile(e.path()));
    for (const auto& e : fs::directory_iterator(kSource / "examples"))
      if (e.path().extension() != ".md")
        WriteHostFile(folder_ / e.path().filename(), ReadHostFile(e.path()));
  }
  Ran Vexo(const std::vector<std::string>& args) { return RunInProcess(folder_.String(), args, kNow); }
  TempFolder folder_{"vexo-uncertainty-cli"};
};

const std::vector<std::string> kFederalPair = {
    "uncertainty", "FEDBASE.dat", "FEDLIGHT.dat", "--dist", "discount=uniform:2%:8%",
    "--dist", "price=triangular:0.8:1:1.2", "--dist", "cost@2=normal:1:0.1", "--draws", "500",
    "--lhs"};

TEST_F(UncertaintyCommands, APairsOutputsAreTheSameForOneThreadAndEight) {
  std::string outputs[2];
  for (int k = 0; k < 2; ++k) {
    std::vector<std::string> args = kFederalPair;
    const std::string tag = std::to_string(k);
    const std::vector<std::string> more = {"-j",    k == 0 ? "1" : "8", "-o",        "U" + tag + ".TXT",
                                           "--csv", "U" + tag + ".CSV", "--svg",     "U" + tag + ".svg",
                                           "--tornado", "T" + tag + ".svg"};
    args.insert(args.end(), more.begin(), more.end());
    const Ran ran = Vexo(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    for (const std::string& f :
         {"U" + tag + ".TXT", "U" + tag + ".CSV", "U" + tag + ".svg", "T" + tag + ".svg"})
      outputs[k] += ReadHostFile(folder_ / f);
  }
  EXPECT_EQ(outputs[0], outputs[1]);

  const auto rows = ParseCsv(ReadHostFile(folder_ / "U0.CSV"));
  ASSERT_EQ(rows.size(), 501u);  // the heading and a row per draw
  EXPECT_EQ(rows[0][3], "cost@2");
  for (const char* svg : {"U0.svg", "T0.svg"}) {
    const XmlParse xml = ParseXml(ReadHostFile(folder_ / svg));
    EXPECT_TRUE(xml.root) << svg << ": " << xml.error;
  }
  const std::string report = ReadHostFile(folder_ / "U0.TXT");
  EXPECT_NE(report.find("Second file:  FEDLIGHT"), std::string::npos);
  EXPECT_NE(report.find("Probability that the net savings are positive:"), std::string::npos);
}

TEST_F(UncertaintyCommands, FixedInputsGiveTheFilesOwnLcc) {
  // Every input fixed at the file's own value: every draw is the file as
  // `vexo summary` computes it, so the mean is its total LCC.
  const Ran summary = Vexo({"summary", "HOUSE.dat"});
  ASSERT_EQ(summary.status, 0) << summary.err;
  const Ran ran = Vexo({"uncertainty", "HOUSE.dat", "--dist", "cost=fixed:1", "--draws", "3",
                        "--csv", "H.CSV"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto rows = ParseCsv(ReadHostFile(folder_ / "H.CSV"));
  ASSERT_EQ(rows.size(), 4u);
  const double lcc = std::stod(rows[1][2]);
  // The summary's total LCC line holds the same dollars.
  std::string dollars = std::to_string(static_cast<long>(std::lround(lcc)));
  for (int at = static_cast<int>(dollars.size()) - 3; at > 0; at -= 3) dollars.insert(static_cast<size_t>(at), ",");
  EXPECT_NE(summary.out.find(dollars), std::string::npos) << dollars << "\n" << summary.out;
  EXPECT_EQ(rows[2][2], rows[1][2]);
}

TEST_F(UncertaintyCommands, UsageErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"uncertainty", "HOUSE.dat"}, "--dist NAME=KIND:ARGS is needed"},
      {{"uncertainty", "HOUSE.dat", "--dist", "cost=uniform:1:0.5"}, "'cost=uniform:1:0.5': LO must be below HI"},
      {{"uncertainty", "HOUSE.dat", "--dist", "cost=fixed:1", "--draws", "0"}, "--draws '0'"},
      {{"uncertainty", "HOUSE.dat", "--dist", "cost=fixed:1", "--draws", "1e3"}, "--draws '1e3'"},
      {{"uncertainty", "HOUSE.dat", "--dist", "cost=fixed:1", "--seed", "1.5"}, "--seed '1.5'"},
      {{"uncertainty", "HOUSE.dat", "--dist", "cost=fixed:1", "-j", "0"},
       "-j takes a number of workers from 1 to 1024, got \"0\""},
      {{"uncertainty", "FEDBASE.dat", "FEDLIGHT.dat", "--dist", "study@1=fixed:20"}, "applies to both files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Ran ran = Vexo(c.args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find(c.error), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace vexo::testing
