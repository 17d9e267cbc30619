// GoogleTest checks of the editor's limits on a project record, each failure
// naming the rule: for the generated projects and for the examples.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/codes.h"
#include "project/project.h"

namespace vexo {

inline void ExpectEditorValid(const Project& p) {
  const int t = CodeOf(p.AnalysisType);
  ASSERT_GE(t, 1);
  ASSERT_LE(t, 7);
  EXPECT_EQ(p.DollarBasis, t <= 2 ? DollarBasis::Current : t >= 4 ? DollarBasis::Constant : p.DollarBasis);
  EXPECT_TRUE(p.DollarBasis == DollarBasis::Constant || p.DollarBasis == DollarBasis::Current);
  EXPECT_EQ(p.MaxReplacements, t <= 2 ? 4 : 8);

  // Dates: service date within 9 years, study 2..99 years and at least one
  // year past the service date; types 4 and 6 at most 25 years past it.
  const double pc = p.PCPeriodYears, study = p.StudyPeriodYears;
  EXPECT_GE(pc, 0);
  EXPECT_LE(pc, 9 + 1e-4);
  EXPECT_GE(study, 2 - 1e-4);
  EXPECT_LE(study, 99 + 1e-4);
  EXPECT_GE(study, pc + 1 - 1e-4);
  if (t == 4 || t == 6) { EXPECT_LE(study, pc + 25 + 1e-4); }
  if (t <= 2) { EXPECT_EQ(pc, std::floor(pc)) << "tax types enter whole-year periods"; }
  // Whole months: twelfths within the 7-digit rounding of the file.
  EXPECT_NEAR(pc * 12, std::round(pc * 12), 1e-3);
  EXPECT_NEAR(study * 12, std::round(study * 12), 1e-3);
  if (t >= 6 && pc > 0) {
    EXPECT_GE(p.MilconMidpointDate, p.BaseDate);
    EXPECT_LE(p.MilconMidpointDate, p.ServiceDate);
  } else {
    EXPECT_EQ(p.MilconMidpointDate, 0);
  }
  if (t != 5) {
    EXPECT_EQ(p.OmbRateKind, OmbRateKind::Unset);
  } else {
    EXPECT_NE(p.OmbRateKind, OmbRateKind::Unset);
  }
  if (p.DollarBasis == DollarBasis::Constant) { EXPECT_EQ(p.GeneralInflationRate, 0); }

  // Tax data only for the tax types.
  if (t > 2) {
    EXPECT_EQ(p.TaxParams.FederalIncomeTaxRate, 0);
    EXPECT_EQ(p.TaxParams.PropertyTaxRate, 0);
  }
  if (t != 1) {
    EXPECT_EQ(p.TaxParams.GainTaxTreatment, 0);
    EXPECT_EQ(p.TaxParams.CreditBasisReduction, 0);
  }

  // Components.
  ASSERT_GE(p.NumComponents, 0);
  ASSERT_LE(p.NumComponents, 6);
  for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    if (p.NumComponents > 0) { EXPECT_FALSE(p.ComponentName(r).empty()); }
    double phasing = 0;
    for (int k = 1; k <= p.PCYears + 1; ++k) {
      EXPECT_GE(p.CostPhasing(r, k), 0);
      phasing += p.CostPhasing(r, k);
    }
    EXPECT_NEAR(phasing, 1.0, 1e-5) << "cost phasing adds to 100 %";
    for (int k = p.PCYears + 2; k <= 12; ++k) EXPECT_EQ(p.CostPhasing(r, k), 0);
    const Single method = p.ComponentData(r, Cd::DeprMethod);
    if (t != 1) { EXPECT_EQ(method, 0) << "depreciation is for type 1 only"; }
    if (method == 4) {
      int n = Cint(p.ComponentData(r, Cd::DeprPeriod));
      EXPECT_GE(n, 2);
      EXPECT_LE(n, 35);
      EXPECT_FALSE(p.DeprFile(r).empty());
    }
    if (t == 4 || t == 6) {
      EXPECT_EQ(p.ComponentData(r, Cd::CapEscalationRate), 0);
      EXPECT_EQ(p.ComponentData(r, Cd::PCEscalationRate), 0);
    }
    const int nr = Cint(p.ComponentData(r, Cd::NumReplacements));
    EXPECT_GE(nr, 0);
    EXPECT_LE(nr, p.MaxReplacements);
    for (int i = 1; i <= nr; ++i) {
      EXPECT_GT(p.ReplacementData(r, i, Rd::Time), 0);
      EXPECT_LE(p.ReplacementData(r, i, Rd::Time), p.ServicePeriod + 1e-4)
          << "replacement " << i << " inside the service period";
      EXPECT_GT(p.ReplacementData(r, i, Rd::Life), 0);
      EXPECT_EQ(p.ReplacementData(r, i, Rd::Unused4), 0);
      EXPECT_EQ(p.ReplacementData(r, i, Rd::Unused5), 0);
      if (t != 1) { EXPECT_EQ(p.ReplacementData(r, i, Rd::DeprMethod), 0); }
    }
    const int na = Cint(p.OMRData(r, Omr::NumNonAnnual));
    EXPECT_GE(na, 0);
    EXPECT_LE(na, 50);
    for (int s = 1; s <= na; ++s) {
      EXPECT_GT(p.NonAnnualYear(r, s), 0);
      EXPECT_LE(p.NonAnnualYear(r, s), p.ServicePeriod + 1e-4);
    }
  }

  // Financing: types 1..3 only; loan shares add to at most 100 %.
  if (t > 3) {
    EXPECT_EQ(p.NumLoans, 0);
    EXPECT_EQ(p.TempLoanShare(), 0);
  }
  if (p.PCPeriodYears == 0) { EXPECT_EQ(p.TempLoanShare(), 0); }
  double loanShares = 0;
  for (int f = 1; f <= p.NumLoans; ++f) {
    loanShares += p.LoanData(f, Ld::Share);
    EXPECT_GT(p.LoanData(f, Ld::Term), 0);
  }
  EXPECT_LE(loanShares, 1.0 + 1e-6);

  // Energy: one electricity use at most, one unit per type, schedules long
  // enough for the save check of the editor.
  int electricity = 0;
  for (int e = 1; e <= p.NumEnergyUses; ++e) {
    SCOPED_TRACE("energy use " + std::to_string(e));
    const Single code = p.EnergyData(e, Ed::EnergyTypeCode);
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 9);
    if (code == 1) ++electricity;
    for (int e2 = 1; e2 < e; ++e2) {
      if (p.EnergyData(e2, Ed::EnergyTypeCode) == code) {
        EXPECT_EQ(p.EnergyData(e2, Ed::EnergyUnitCode), p.EnergyData(e, Ed::EnergyUnitCode));
      }
    }
    if (p.EnergyData(e, Ed::AnnualConsumption) > 0) { EXPECT_GT(p.EnergyData(e, Ed::PricePerUnit), 0); }
    int years = 0;
    for (int s = 1; s <= Cint(p.EnergyData(e, Ed::NumEscalationPairs)); ++s) years += p.EscalationYear(e, s);
    EXPECT_GE(years, p.StudyPeriodYears - 1e-4) << "escalation years cover the study period";
    const int up = Cint(p.EnergyData(e, Ed::NumUsagePairs));
    if (up > 0) {
      int uyears = 0;
      for (int s = 1; s <= up; ++s) uyears += p.UsageIndexYear(e, s);
      EXPECT_GE(uyears, p.StudyPeriodYears - p.PCPeriodYears - 1e-4);
    }
    if (code == 1 && !p.BlockRateFile.empty()) {
      EXPECT_EQ(p.EnergyData(e, Ed::AnnualConsumption), 0);
      EXPECT_EQ(p.EnergyData(e, Ed::PricePerUnit), 0);
      if (!p.DemandRateFile.empty()) { EXPECT_EQ(p.EnergyData(e, Ed::DemandCharge), 0); }
    }
  }
  EXPECT_LE(electricity, 1);
  if (electricity == 0) {
    EXPECT_EQ(p.BlockRateFile, "");
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(p.MonthlyUse(m), 0);
  }
  if (p.DemandRateFile.empty()) {
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(p.MonthlyDemand(m), 0);
  } else {
    EXPECT_FALSE(p.BlockRateFile.empty());
  }
}

}  // namespace vexo
