// The yearly cash flows by stream and their SVG bar chart: the streams of
// every shipped example add up to the year's total cash flow (after taxes
// for the tax types); the chart of a small alternative parsed back by an
// XML parser with one bar per stream and year that is not 0, stacked above
// and below the zero line.
#include "reports/cash_flow_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/memory_rate_files.h"
#include "common/worked_pair.h"
#include "common/xml_tree.h"
#include "compute/compute_lcc.h"
#include "compute/rate_files.h"
#include "platform/file_system.h"
#include "project/input_data_file.h"
#include "reports/cash_flow_report.h"

namespace vexo {
namespace {

TEST(CashFlowStreams, AddUpToEachYearsTotalInEveryExample) {
  DiskFileSystem examples(std::string(VEXO_SOURCE_DIR) + "/examples");
  DiskFileSystem support(std::string(VEXO_SOURCE_DIR) + "/support");
  FileSystemRateFiles rates(support);
  int checked = 0;
  for (const char* name : {"RETAIL.dat", "HOUSE.dat", "WAREHSE.dat", "FEDLIGHT.dat", "FEDROOF.dat",
                           "BARRACKS.dat", "HANGAR.dat"}) {
    SCOPED_TRACE(name);
    Project p;
    ASSERT_EQ(ReadInputDataText(name, *examples.ReadFile(name), p), InputDataLoadStatus::Loaded);
    LccResults r;
    ComputeLcc(p, rates, r);
    const std::vector<CashFlowStreams> years = YearlyCashFlowStreams(p, r);
    ASSERT_EQ(years.size(), static_cast<size_t>(p.PCYears + p.ServiceYears));
    double all = 0;
    for (const CashFlowStreams& y : years) {
      const double sum = y.capital + y.omr + y.energy + y.financing + y.taxes;
      all += sum;
      const bool taxes = HasTaxes(p.AnalysisType);
      // The report's total of the year: planning/construction years pay
      // equity and the construction loan's fees and interest.
      double total = 0;
      if (y.planning)
        total = taxes ? r.PCCashFlowAfterTax(y.year)
                      : static_cast<double>(r.PCYearPayments(Pyp::Equity, y.year)) +
                            p.TempFinancing(y.year, Tf::FeePlusInterest);
      else
        total = taxes ? r.AfterTaxCashFlow(y.year) : r.BeforeTaxCashFlow(y.year);
      EXPECT_NEAR(sum, total, 1e-5 * std::fabs(total) + .01) << y.year;
    }
    const double total = HasTaxes(p.AnalysisType) ? r.TotalAfterTax : r.TotalCashFlow;
    EXPECT_NEAR(all, total, 1e-5 * std::fabs(total) + 1);
    ++checked;
  }
  EXPECT_EQ(checked, 7);
}

TEST(CashFlowChart, TheBarsOfASmallAlternativeParsedBack) {
  // The worked base case: $10,000 paid at the service date (year 1's
  // capital), 1,500 MBtu x $2 = $3,000 of energy in each of 10 years, no
  // OM&R, financing or taxes: 1 capital bar and 10 energy bars, the
  // capital under the energy in year 1.
  Project p = testing::WorkedAlternative(3, 10000, 1500);
  p.AlternativeName = "Small & <plain>";
  MemoryRateFiles none;
  LccResults r;
  ComputeLcc(p, none, r);
  const testing::XmlParse xml = testing::ParseXml(CashFlowChartSvg(p, r));
  ASSERT_TRUE(xml.root) << xml.error;
  const testing::XmlElement& svg = *xml.root;
  EXPECT_TRUE(svg.FindAll("script").empty());
  EXPECT_EQ(svg.FindAll("text", "title").at(0)->text,
            "Yearly cash flows of Small & <plain> by stream");
  const auto capital = svg.FindAll("rect", "bar series-0");
  const auto energy = svg.FindAll("rect", "bar series-2");
  EXPECT_EQ(svg.FindAll("rect", "bar").size(), 11u);
  ASSERT_EQ(capital.size(), 1u);
  ASSERT_EQ(energy.size(), 10u);
  // y up to 13,000 in whole steps of at most 8: 2,000 a step, 0..14,000
  // over 380..60, 320 / 14,000 units a dollar.
  const double perDollar = 320.0 / 14000;
  EXPECT_NEAR(std::stod(capital[0]->Attribute("height")), 10000 * perDollar, .051);
  EXPECT_NEAR(std::stod(capital[0]->Attribute("y")), 380 - 10000 * perDollar, .051);
  for (const testing::XmlElement* e : energy)
    EXPECT_NEAR(std::stod(e->Attribute("height")), 3000 * perDollar, .051);
  // Year 1's energy sits on its capital; later years' on the zero line.
  EXPECT_NEAR(std::stod(energy[0]->Attribute("y")) + std::stod(energy[0]->Attribute("height")),
              std::stod(capital[0]->Attribute("y")), .11);
  EXPECT_NEAR(std::stod(energy[1]->Attribute("y")) + std::stod(energy[1]->Attribute("height")), 380,
              .11);
  // Ticks under the first service year and every fifth; five legend boxes.
  std::string ticks;
  for (const auto* t : svg.FindAll("g", "tick-labels x").at(0)->FindAll("text"))
    ticks += t->text + " ";
  EXPECT_EQ(ticks, "1 5 10 ");
  EXPECT_EQ(svg.FindAll("g", "legend-entry").size(), 5u);
}

TEST(CashFlowChart, InflowsHangBelowTheZeroLine) {
  // A remaining value of $4,000 at the end of year 10 (an inflow, capital
  // below 0 in year 10) under that year's $3,000 of energy.
  Project p = testing::WorkedAlternative(3, 10000, 1500, 4000);
  MemoryRateFiles none;
  LccResults r;
  ComputeLcc(p, none, r);
  const testing::XmlParse xml = testing::ParseXml(CashFlowChartSvg(p, r));
  ASSERT_TRUE(xml.root) << xml.error;
  const auto zero = xml.root->FindAll("line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  const double zeroY = std::stod(zero[0]->Attribute("y1"));
  const auto capital = xml.root->FindAll("rect", "bar series-0");
  ASSERT_EQ(capital.size(), 2u);                                    // year 1 and year 10
  EXPECT_NEAR(std::stod(capital[1]->Attribute("y")), zeroY, .051);  // hangs from the line
  EXPECT_LT(std::stod(capital[0]->Attribute("y")), zeroY);          // stands on it
}

}  // namespace
}  // namespace vexo
