// The example projects computed with the rate files that ship beside the
// program: each computes, and its results hold together (the total LCC is
// the sum of its categories, the net cash flows add up to the total cash
// flow, every present value is finite).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/run_error.h"
#include "compute/compute_lcc.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "project/lcc_output_file.h"

namespace vexo {
namespace {

TEST(Examples, EveryExampleComputesWithTheShippedRateFiles) {
  DiskFileSystem examples(std::string(VEXO_SOURCE_DIR) + "/examples");
  DiskFileSystem support(std::string(VEXO_SOURCE_DIR) + "/support");
  FileSystemRateFiles rates(support);
  std::vector<DirEntry> entries;
  ASSERT_TRUE(examples.ReadDirectory("", entries));
  int computed = 0;
  for (const DirEntry& e : entries) {
    if (e.name.size() < 4 ||
        (e.name.substr(e.name.size() - 4) != ".dat" && e.name.substr(e.name.size() - 4) != ".DAT"))
      continue;
    SCOPED_TRACE(e.name);
    auto text = examples.ReadFile(e.name);
    ASSERT_TRUE(text);
    Project p;
    ASSERT_EQ(ReadInputDataText(e.name, *text, p), InputDataLoadStatus::Loaded);
    LccResults r;
    ASSERT_NO_THROW(ComputeLcc(p, rates, r));
    ++computed;
    const auto& t = r.LccTable;
    for (int i = 1; i <= kLccRows; ++i)
      for (int j = 1; j <= kLccColumns; ++j)
        ASSERT_TRUE(std::isfinite(t[{i, j}])) << i << "," << j;
    const double parts = static_cast<double>(t[lcc::InitialCost]) + t[lcc::FinancingCosts] +
                         t[lcc::PropertyTaxes] + t[lcc::OMR] + t[lcc::EnergyPV] +
                         t[lcc::ReplacementPV] - t[lcc::RemainingValue];
    EXPECT_NEAR(t[lcc::TotalLccBeforeTax], parts, 1e-5 * std::fabs(parts) + 1);
    EXPECT_GT(t[lcc::TotalLccBeforeTax], 0);
    double net = 0;
    for (int v = r.PCNetCashFlow.Lo(0); v <= r.PCNetCashFlow.Hi(0); ++v) net += r.PCNetCashFlow(v);
    for (int v = 1; v <= p.ServiceYears; ++v) net += r.ServiceNetCashFlow(v);
    const double total = HasTaxes(p.AnalysisType) ? r.TotalAfterTax : r.TotalCashFlow;
    EXPECT_NEAR(net, total, 1e-5 * std::fabs(total) + 1);
  }
  EXPECT_GE(computed, 7);
}

// The LCC output file of every example, cut anywhere, is refused: before,
// a cut inside the last number ("-3059900" cut to "-30") loaded with a wrong
// value.
TEST(Examples, NoTruncationOfTheirLccOutputFilesLoads) {
  DiskFileSystem examples(std::string(VEXO_SOURCE_DIR) + "/examples");
  FileSystemRateFiles rates(examples);
  for (const char* name :
       {"BARRACKS", "FEDLIGHT", "FEDROOF", "HANGAR", "HOUSE", "RETAIL", "WAREHSE"}) {
    SCOPED_TRACE(name);
    Project p;
    ASSERT_EQ(ReadInputDataText(name, *examples.ReadFile(std::string(name) + ".dat"), p),
              InputDataLoadStatus::Loaded);
    LccResults r;
    ComputeLcc(p, rates, r);
    const std::string text = WriteLccOutputText(p, r, name, "06-15-1995/12:30:00");
    int loaded = 0;
    for (size_t n = 0; n < text.size(); ++n) {
      Project q;
      LccResults s;
      try {
        loaded += LoadLccOutputText(name, "", text.substr(0, n), std::nullopt, q, s).Loaded();
      } catch (const RunError&) {
      }
    }
    EXPECT_EQ(loaded, 0);
    Project q;
    LccResults s;
    EXPECT_TRUE(LoadLccOutputText(name, "", text, std::nullopt, q, s).Loaded());
  }
}

}  // namespace
}  // namespace vexo
