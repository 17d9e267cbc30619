// The generator of test projects keeps the editor's rules: every suite that
// draws projects from it relies on these holding for every seed.
#include "common/random_project.h"

#include <gtest/gtest.h>

#include "project/editor_rules.h"

namespace vexo {
namespace {

// Draws projects by seed and holds them against the editor's rules, then checks that the options
// force the type, the largest counts and the absence of rate files. ProjectDifferences serves as
// the equality test: an empty list means the same project, and the last test pins the text of its
// entries.
TEST(RandomProject, EveryProjectKeepsTheEditorsRules) {
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectEditorValid(RandomProject(seed));
    // Stops at the first bad seed, so that one broken rule is not reported for thousands of
    // projects.
    if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
  }
}

TEST(RandomProject, OptionsAreHonoured) {
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    Project big = RandomProject(7, {.analysisType = type, .maximumSize = true});
    EXPECT_EQ(CodeOf(big.AnalysisType), type);
    EXPECT_EQ(big.NumComponents, 6);
    EXPECT_EQ(big.NumEnergyUses, 4);
    EXPECT_EQ(big.ComponentData(6, Cd::NumReplacements), big.MaxReplacements);
    EXPECT_EQ(big.OMRData(6, Omr::NumNonAnnual), 50);
    EXPECT_EQ(big.EnergyData(4, Ed::NumEscalationPairs), 60);
    EXPECT_EQ(big.EnergyData(4, Ed::NumUsagePairs), 60);
    EXPECT_EQ(big.NumLoans, type <= 3 ? 2 : 0);
    EXPECT_EQ(big.TempLoanShare() != 0, type <= 3);
    EXPECT_FALSE(big.DemandRateFile.empty());
    if (type == 1) { EXPECT_EQ(big.ComponentData(3, Cd::DeprPeriod), 35); }
  }
  // Eight places so that type codes 1 to 7 index it directly; place 0 stays unused.
  bool sawTypes[8] = {};
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    Project p = RandomProject(seed, {.rateFiles = false});
    sawTypes[CodeOf(p.AnalysisType)] = true;
    EXPECT_EQ(p.BlockRateFile, "") << "seed " << seed;
    EXPECT_EQ(p.DemandRateFile, "") << "seed " << seed;
  }
  for (int type = 1; type <= 7; ++type) EXPECT_TRUE(sawTypes[type]) << "type " << type;
  // The same seed gives the same project.
  EXPECT_TRUE(ProjectDifferences(RandomProject(42), RandomProject(42)).empty());
  EXPECT_FALSE(ProjectDifferences(RandomProject(42), RandomProject(43)).empty());
}

TEST(ProjectDifferences, NamesTheFieldAndTheElement) {
  Project a = RandomProject(5, {.analysisType = 3});
  Project b = a;
  b.ComponentData(0, Cd::InitialCost) = 1600;
  // Both amounts are set by hand because the drawn one depends on the generator and could equal
  // either.
  a.ComponentData(0, Cd::InitialCost) = 1500;
  b.AlternativeName = "Other";
  auto d = ProjectDifferences(a, b);
  ASSERT_EQ(d.size(), 2u);
  // Just the prefix is compared: the old name after it comes from the seed.
  EXPECT_EQ(d[0].rfind("AlternativeName: ", 0), 0u) << d[0];
  EXPECT_EQ(d[1], "ComponentData(0,1): 1500 != 1600");
}

}  // namespace
}  // namespace vexo
