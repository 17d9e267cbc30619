// Financing through the whole computation: the temporary construction
// loan with accruing and with periodic interest, level-payment,
// interest-only and compounding permanent loans, the cash at the service
// date, and the deduction of loan fees. Loan balances are checked against
// the closed-form balance of an annuity.
#include <gtest/gtest.h>

#include <cmath>

#include "base/run_error.h"
#include "common/codes.h"
#include "lcc_test_support.h"

namespace vexo {
namespace {

using test::Compute;
using test::MakeProject;
using test::Near;
using test::S;
using test::SetLoan;

// 100,000 of initial cost over 2 planning/construction years (40 % and 60 %,
// nothing at the service date), 80 % of it drawn on a temporary loan at 10 %
// with 2 % points.
Project WithTemporaryLoan(double pc, int interestMode, int paymentsPerYear) {
  Project p = MakeProject(3, 20 + pc, pc, 0.06);
  p.ComponentData(0, Cd::InitialCost) = 100000;
  p.CostPhasing(0, 1) = 0.4f;
  p.CostPhasing(0, 2) = 0.6f;
  p.CostPhasing(0, 3) = 0;
  p.TempLoanShare() = 0.8f;
  p.TempLoanRate() = 0.1f;
  p.TempLoanPaymentsPerYear() = static_cast<float>(paymentsPerYear);
  p.TempLoanFeeRate() = 0.02f;
  p.TempLoanInterestMode() = static_cast<float>(interestMode);
  return p;
}

TEST(TemporaryLoan, AccruingInterestIsPaidAtTheServiceDate) {
  // Draws of 32,000 and 48,000 at the starts of years 1 and 2 compound
  // annually to the service date at 2 years: 32,000 x (1.1^2 - 1) = 6,720
  // and 48,000 x (1.1 - 1) = 4,800, both in the last year's row.
  Project p = WithTemporaryLoan(2, 1, 12);
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), i = S(0.1);
  const double draw1 = 100000 * S(0.4) * S(0.8), draw2 = 100000 * S(0.6) * S(0.8);
  const double i1 = draw1 * (std::pow(1 + i, 2) - 1), i2 = draw2 * i;
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::Draw), draw1));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::CumulativeDraws), draw1 + draw2));
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::Fee), draw1 * S(0.02)));
  EXPECT_EQ(p.TempFinancing(1, Tf::InterestPaid), 0);
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPaid), i1 + i2));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPV), (i1 + i2) / (d * d)));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanInterest], i1 + i2));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanInterestPV], (i1 + i2) / (d * d)));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanFees], (draw1 + draw2) * S(0.02)));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanFeesPV], draw1 * S(0.02) + draw2 * S(0.02) / d));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::FeePlusInterest), draw2 * S(0.02) + i1 + i2));
  // The equity of each year, and the cash at the service date that repays
  // the draws: 100,000 - 20,000.
  const double eq1 = 100000 * S(0.4) - draw1, eq2 = 100000 * S(0.6) - draw2;
  EXPECT_TRUE(Near(r.PCYearPayments(Pyp::Equity, 1), eq1));
  EXPECT_TRUE(Near(r.LccTable[lcc::PCEquityPayments], eq1 + eq2));
  EXPECT_TRUE(Near(r.LccTable[lcc::PCEquityPaymentsPV], eq1 + eq2 / d));
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCash], 100000 - eq1 - eq2));
  // Counted in the planning/construction cash flows only, never again in a
  // service year.
  for (int v = 1; v <= p.ServiceYears; ++v) {
    EXPECT_EQ(r.YearInterest(v), 0) << v;
    EXPECT_EQ(r.YearLoanPrincipal(v), 0) << v;
  }
  EXPECT_TRUE(Near(r.TotalFinancingCost, draw1 * S(0.02) + draw2 * S(0.02) + i1 + i2));
  EXPECT_TRUE(Near(r.PCNetCashFlow(2), eq2 + draw2 * S(0.02) + i1 + i2));
  EXPECT_TRUE(Near(r.PCNetCashFlow(3), r.LccTable[lcc::ServiceDateCash]));
}

TEST(TemporaryLoan, PeriodicInterestOverWholeYears) {
  // Monthly interest of .1/12 on each draw from its year to the service
  // date: draw 1 pays in years 1 and 2, draw 2 in year 2.
  Project p = WithTemporaryLoan(2, 2, 12);
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), i = S(0.1);
  const double draw1 = 100000 * S(0.4) * S(0.8), draw2 = 100000 * S(0.6) * S(0.8);
  double pv1 = 0, pv2 = 0;
  for (int j = 1; j <= 12; ++j) {
    pv1 += i / 12 * draw1 * (std::pow(d, -(j / 12.0)) + std::pow(d, -(1 + j / 12.0)));
    pv2 += i / 12 * draw2 * std::pow(d, -(1 + j / 12.0));
  }
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::InterestPaid), i * draw1));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPaid), i * draw1 + i * draw2));
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::InterestPV), pv1));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPV), pv2));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanInterestPV], pv1 + pv2));
  EXPECT_TRUE(Near(r.LccTable[lcc::TempLoanInterest], 2 * i * draw1 + i * draw2));
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::FeePlusInterest), draw1 * S(0.02) + i * draw1));
}

TEST(TemporaryLoan, PeriodicInterestWithAPartialLastYear) {
  // 1 year 5 months, quarterly interest. Year 1: 4 payments on draw 1.
  // Year 2 (5 months): FLOOR(5/12 x 4) = 1 quarterly payment at 1.25 on both
  // draws, then the stub i x draw x (4 x 5/12 - 1)/4 at the service date.
  const double pc = 1 + 5 / 12.0;
  Project p = WithTemporaryLoan(pc, 2, 4);
  LccResults r = Compute(p);
  const double d = 1 + S(0.06), i = S(0.1), spc = S(pc);
  const double draw1 = 100000 * S(0.4) * S(0.8), draw2 = 100000 * S(0.6) * S(0.8);
  const double stub = (4 * (spc - 1) - 1) / 4;
  double pv1 = 0;
  for (int j = 1; j <= 4; ++j) pv1 += i / 4 * draw1 * std::pow(d, -(j / 4.0));
  pv1 += i / 4 * draw1 * std::pow(d, -1.25) + i * draw1 * stub * std::pow(d, -spc);
  const double pv2 = i / 4 * draw2 * std::pow(d, -1.25) + i * draw2 * stub * std::pow(d, -spc);
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::InterestPV), pv1));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPV), pv2));
  EXPECT_TRUE(Near(p.TempFinancing(1, Tf::InterestPaid), i * draw1));
  EXPECT_TRUE(Near(p.TempFinancing(2, Tf::InterestPaid), (i / 4 + i * stub) * (draw1 + draw2)));
}

TEST(TemporaryLoan, NoTemporaryLoanMeansAllEquity) {
  Project p = WithTemporaryLoan(2, 1, 12);
  p.TempLoanShare() = 0;
  LccResults r = Compute(p);
  for (LccCell c :
       {lcc::TempLoanFees, lcc::TempLoanInterest, lcc::TempLoanFeesPV, lcc::TempLoanInterestPV})
    EXPECT_EQ(r.LccTable[c], 0) << c.row << "," << c.column;
  EXPECT_TRUE(Near(r.LccTable[lcc::PCEquityPayments], 100000));
  EXPECT_EQ(r.LccTable[lcc::ServiceDateCash], 0);
}

// 100,000 at the service date with one permanent loan of 80 %.
Project WithLoan(double study, int kind, double term, double rate, int perYear) {
  Project p = MakeProject(3, study, 0, 0.05);
  p.ComponentData(0, Cd::InitialCost) = 100000;
  SetLoan(p, 1, 0.8, term, rate, perYear, 0.01, kind);
  return p;
}

TEST(PermanentLoans, ThirtyYearLevelPaymentsInATwentyYearServicePeriod) {
  // 80,000 at 6 %, monthly, for 30 years: 240 payments are made, then the
  // balance is paid off at 20 years.
  Project p = WithLoan(20, 1, 30, 0.06, 12);
  LccResults r = Compute(p);
  const double d = 1 + S(0.05), i = S(0.06) / 12, loan = 80000;
  const double grown = std::pow(1 + i, 360);
  const double factor = grown * i / (grown - 1);
  const double payment = loan * static_cast<float>(factor);
  // Closed-form balance after k level payments: L(1+i)^k - P((1+i)^k - 1)/i.
  const double balance = loan * std::pow(1 + i, 240) - payment * (std::pow(1 + i, 240) - 1) / i;
  double interestPV = 0, interestYearEnd = 0, principalPV = 0, b = loan, year1 = 0;
  for (int k = 1; k <= 240; ++k) {
    const double interest = i * b, principal = payment - interest;
    const int v = (k + 11) / 12;
    interestPV += interest / std::pow(d, k / 12.0);
    interestYearEnd += interest / std::pow(d, v);
    principalPV += principal / std::pow(d, k / 12.0);
    if (v == 1) year1 += interest;
    b -= principal;
  }
  EXPECT_TRUE(Near(p.LoanData(1, Ld::PaymentFactor), factor, 1e-7));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::Amount), loan));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::FeeAmount), 800));
  EXPECT_EQ(p.LoanData(1, Ld::YearsInStudy), 20);
  EXPECT_TRUE(Near(p.LoanData(1, Ld::BalancePV) * std::pow(d, 20), balance));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPV), interestPV));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPVYearEnd), interestYearEnd));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::PrincipalPV), principalPV));
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanPrincipalPV], principalPV + balance / std::pow(d, 20)));
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanInterestPV], interestPV));
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanInterestYearEndPV], interestYearEnd));
  // The principal repaid in the last year includes the balance; all of it
  // adds up to the loan.
  double principal = 0;
  for (int v = 1; v <= 20; ++v) principal += r.YearLoanPrincipal(v);
  EXPECT_TRUE(Near(principal, loan));
  EXPECT_TRUE(Near(r.YearInterest(1), year1 + 800));  // the fees are first-year interest
  // Cash at the service date: the 20 % not borrowed; fees at the service date.
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCash], 20000));
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanFeesPV], 800));
  EXPECT_TRUE(Near(r.LccTable[lcc::InitialCost], 20800));
  EXPECT_TRUE(Near(r.LccTable[lcc::FinancingCosts],
                   r.LccTable[lcc::LoanInterestPV] + r.LccTable[lcc::LoanPrincipalPV]));
}

TEST(PermanentLoans, LevelPaymentBalancesMeetTheClosedForm) {
  // A loan paid off within the study leaves no balance; one cut off by the
  // end of the service period leaves exactly the closed-form balance.
  struct Case {
    double study, term, rate;
    int perYear;
  } cases[] = {{40, 30, 0.08, 12}, {20, 30, 0.08, 12}, {15.5, 25, 0.045, 4}, {12, 10, 0.12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.term << " years at " << c.rate << " in " << c.study);
    Project p = WithLoan(c.study, 1, c.term, c.rate, c.perYear);
    Compute(p);
    const double d = 1 + S(0.05), i = S(c.rate) / c.perYear;
    const double years = std::min(c.term, c.study);
    const int k = static_cast<int>(std::lround(years * c.perYear));
    const double grown = std::pow(1 + i, c.term * c.perYear);
    const double payment = 80000 * static_cast<float>(grown * i / (grown - 1));
    const double balance = 80000 * std::pow(1 + i, k) - payment * (std::pow(1 + i, k) - 1) / i;
    if (balance / 80000 > 1e-5)
      EXPECT_TRUE(Near(p.LoanData(1, Ld::BalancePV) * std::pow(d, years), balance));
    else
      EXPECT_EQ(p.LoanData(1, Ld::BalancePV), 0);
  }
}

TEST(PermanentLoans, ZeroInterestLevelPayments) {
  // 80,000 over 10 years, quarterly, no interest: 2,000 of principal a
  // quarter, 8,000 a year, nothing left.
  Project p = WithLoan(20, 1, 10, 0, 4);
  LccResults r = Compute(p);
  const double d = 1 + S(0.05);
  EXPECT_FLOAT_EQ(p.LoanData(1, Ld::PaymentFactor), 1.0f / 40);
  double pv = 0;
  for (int k = 1; k <= 40; ++k) pv += 2000 / std::pow(d, k / 4.0);
  for (int v = 1; v <= 10; ++v) EXPECT_TRUE(Near(r.YearLoanPrincipal(v), 8000)) << v;
  for (int v = 11; v <= 20; ++v) EXPECT_EQ(r.YearLoanPrincipal(v), 0) << v;
  EXPECT_EQ(p.LoanData(1, Ld::InterestPV), 0);
  EXPECT_EQ(p.LoanData(1, Ld::BalancePV), 0);
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanPrincipalPV], pv));
}

TEST(PermanentLoans, InterestOnlyWithAStub) {
  // 80,000 at 8 %, half-yearly interest, for 10.25 years: 20 payments of
  // 3,200, then a quarter year's stub .08 x 80,000 x .25 = 1,600 in year 11,
  // and the principal paid back at 10.25.
  Project p = WithLoan(20, 2, 10.25, 0.08, 2);
  LccResults r = Compute(p);
  const double d = 1 + S(0.05), i = S(0.08);
  double pv = 0, pvYearEnd = 0;
  for (int k = 1; k <= 20; ++k) {
    pv += i / 2 * 80000 / std::pow(d, k / 2.0);
    pvYearEnd += i / 2 * 80000 / std::pow(d, (k + 1) / 2);
  }
  const double stub = i * 80000 * 0.25;
  pv += stub / std::pow(d, 10.25);
  pvYearEnd += stub / std::pow(d, 11);
  for (int v = 1; v <= 10; ++v)
    EXPECT_TRUE(Near(r.YearInterest(v), i * 80000 + (v == 1 ? 800 : 0))) << v;
  EXPECT_TRUE(Near(r.YearInterest(11), stub));
  EXPECT_TRUE(Near(r.YearLoanPrincipal(11), 80000));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPV), pv));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPVYearEnd), pvYearEnd));
  EXPECT_TRUE(
      Near(r.LccTable[lcc::LoanPrincipalPV], 80000 / std::pow(d, 10.25)));  // no level principal
  EXPECT_EQ(p.LoanData(1, Ld::PrincipalPV), 0);
}

TEST(PermanentLoans, CompoundingInterestPaidWithThePrincipal) {
  // Kind 3 for 7.5 years at 8 %: interest (1.08^7.5 - 1) x 80,000 and the
  // principal at 7.5 years, booked in year 8.
  Project p = WithLoan(20, 3, 7.5, 0.08, 12);
  LccResults r = Compute(p);
  const double d = 1 + S(0.05);
  const double interest = (std::pow(1 + S(0.08), 7.5) - 1) * 80000;
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPVYearEnd), interest / std::pow(d, 8)));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::InterestPV), interest / std::pow(d, 7.5)));
  EXPECT_TRUE(Near(p.LoanData(1, Ld::BalancePV), 80000 / std::pow(d, 7.5)));
  EXPECT_TRUE(Near(r.YearInterest(8), interest));
  EXPECT_TRUE(Near(r.YearLoanPrincipal(8), 80000));
}

TEST(PermanentLoans, TwoLoansShareTheInitialCost) {
  Project p = WithLoan(20, 1, 15, 0.07, 12);
  p.NumLoans = 2;
  p.LoanData(1, Ld::Share) = 0.5f;
  for (int k = Ld::Share; k <= Ld::Kind; ++k) p.LoanData(2, k) = p.LoanData(1, k);
  p.LoanData(2, Ld::Share) = 0.3f;
  p.LoanData(2, Ld::FeeRate) = 0.02f;
  LccResults r = Compute(p);
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanAmounts], 80000));
  EXPECT_TRUE(Near(r.LccTable[lcc::LoanFees], 50000 * S(0.01) + 30000 * S(0.02)));
  EXPECT_TRUE(Near(r.LccTable[lcc::ServiceDateCash], 100000 * (1 - S(0.5) - S(0.3))));
}

TEST(PermanentLoans, LoansWithoutPaymentsOrTermAreRefused) {
  Project p = WithLoan(20, 1, 10, 0.05, 0);
  EXPECT_THROW(Compute(p), RunError);
  Project q = WithLoan(20, 2, 0, 0.05, 12);
  EXPECT_THROW(Compute(q), RunError);
}

TEST(LoanFees, BusinessDeductsThemOverTheTermAndTheRestAtTheEnd) {
  // Type 1, a 30-year loan in a 20-year service period after a 1-year
  // planning/construction period: 1/30 of the 800 fee in each of 20 years,
  // each discounted to the base date over v + 1 years, and the 10/30 left
  // at the end of the 21-year study.
  Project p = MakeProject(1, 21, 1, 0.05);
  p.ComponentData(0, Cd::InitialCost) = 100000;
  p.CostPhasing(0, 1) = 0;
  p.CostPhasing(0, 2) = 1;
  SetLoan(p, 1, 0.8, 30, 0.06, 12, 0.01, 1);
  LccResults r = Compute(p);
  const double d = 1 + S(0.05), fee = 80000 * S(0.01);
  double pv = 0;
  for (int v = 1; v <= 20; ++v) pv += fee / 30 / std::pow(d, v + 1);
  EXPECT_TRUE(Near(r.LccTable[lcc::FeeDeductions], pv));
  EXPECT_TRUE(Near(r.LccTable[lcc::FeeRestDeduction], fee * 10 / 30 / std::pow(d, 21)));
}

TEST(LoanFees, TheHouseDeductsItsPointsInTheFirstYear) {
  Project p = WithLoan(30, 1, 30, 0.07, 12);
  p.AnalysisType = AnalysisType::OwnerOccupiedHouse;
  LccResults r = Compute(p);
  const double d = 1 + S(0.05);
  EXPECT_TRUE(Near(r.LccTable[lcc::FeeDeductions], 800 / d));
  EXPECT_EQ(r.LccTable[lcc::FeeRestDeduction], 0);
  // The first year's deductible financing: its interest and the points.
  EXPECT_TRUE(
      Near(r.YearDeductibleFinancing(1), r.YearInterest(1)));  // YearInterest(1) holds the fees too
  for (int type : {3, 4, 6}) {
    Project q = WithLoan(30, 1, 30, 0.07, 12);
    q.AnalysisType = TypeOfCode(type);
    LccResults s = Compute(q);
    EXPECT_EQ(s.LccTable[lcc::FeeDeductions], 0) << type;
  }
}

}  // namespace
}  // namespace vexo
