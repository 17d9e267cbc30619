/*
 * Builds one ten-year project as a record, as input file text and as the summary expected of it;
 * changing an input means reworking the expected figures.
 */
#include "common/hand_project.h"

#include "common/summary_lines.h"
#include "project/input_data_file.h"

namespace vexo::testing {

Project HandProject() {
  Project p;
  p.AnalysisType = AnalysisType::General;
  p.DollarBasis = DollarBasis::Constant;
  p.AlternativeName = "Hand check";
  p.BaseDate = 1995;
  p.StudyPeriodYears = 10;
  p.PCPeriodYears = 0;
  p.DiscountRate = .05f;
  p.ComponentData(0, Cd::InitialCost) = 1000;
  p.ComponentData(0, Cd::UsefulLife) = 999;
  p.ComponentData(0, Cd::RemainingValueShare) = .2f;
  p.OMRData(0, Omr::AnnualOMRCost) = 100;
  DerivePeriods(p);
  return p;
}

std::string HandProjectText() {
  return WriteInputDataText(HandProject(), "01-02-1996/09:00:00");
}

std::vector<std::string> HandProjectSummary() {
  using summary::Add;
  using summary::Less;
  // At 5 % over 10 years, 100 a year is worth 772.17 and the remaining 200 is worth 200 / 1.05^10
  // = 122.78; the second column is the first divided by 7.7217.
  const std::vector<std::string> rows = {
      Add("INITIAL COST (AS OF SERVICE DATE)", "$1,000", "$130"),
      Add("ANNUALLY RECURRING OM&R COSTS", "$772", "$100"),
      Less("LESS: REMAINING VALUE", "$123", "$16"),
      summary::Rule(),
      Add("TOTAL LCC", "$1,649", "$214"),
  };
  return summary::Lines("Hand check", rows);
}

}  // namespace vexo::testing
