#include "compute/financing.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/run_error.h"

namespace vexo {

namespace {

// A balance below this share of the loan is what rounding leaves of a loan
// paid off, not a balance owed.
constexpr double kBalanceNoise = 0.00001;
// An undeducted fee below a dime is rounding, not a fee left over.
constexpr double kFeeRestNoise = 0.1;

int PaymentsPerYear(Single value, const std::string& loan) {
  const int m = Cint(value);
  if (m < 1)
    throw RunError(loan + ": the number of payments per year must be at least 1, got " +
                   NumberText(value));
  return m;
}

// The part of x beyond whole periods of 1/m, in years: 0 when the
// remainder is only noise.
double PeriodRemainder(double periods, int wholePeriods, int m) {
  const double c = (periods - wholePeriods) / m;
  return std::fabs(periods - wholePeriods) < kWholeYearTolerance ? 0.0 : c;
}

}  // namespace

void ComputeTemporaryLoan(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int pcYears = tb.PCYears;
  const double share = p.TempLoanShare();
  const double feeRate = p.TempLoanFeeRate();
  auto& tf = p.TempFinancing;

  for (int t = 1; t <= pcYears; ++t) {
    const Single draw = ToSingle(r.PCYearPayments(Pyp::All, t) * share);
    tf(t, Tf::Draw) = draw;
    tf(t, Tf::CumulativeDraws) =
        ToSingle(static_cast<double>(tf(t - 1, Tf::CumulativeDraws)) + draw);
    tf(t, Tf::Fee) = ToSingle(draw * feeRate);
    const Single equity = ToSingle(static_cast<double>(r.PCYearPayments(Pyp::All, t)) - draw);
    r.PCYearPayments(Pyp::Equity, t) = equity;
    AddTo(r.LccTable[lcc::PCEquityPayments], equity);
    AddTo(r.LccTable[lcc::PCEquityPaymentsPV], equity * tb.DiscountYears(t - 1));
  }

  if (share > 0 && p.TempLoanInterestMode() > 0) {
    const double rate = p.TempLoanRate();
    const double pc = tb.PCPeriodYears;
    auto interest = [&](int payYear, int draw, double amount, double atTime) {
      AddTo(tf(payYear, Tf::InterestPaid), amount);
      AddTo(tf(draw, Tf::InterestPV), amount * tb.Discount(atTime));
      AddTo(r.LccTable[lcc::TempLoanInterest], amount);
    };
    if (p.TempLoanInterestMode() != kInterestPaidPeriodically) {
      // Accruing: compounded annually from the draw (start of its year) to
      // the service date and paid there, all in the last year's row.
      for (int t = 1; t <= pcYears; ++t) {
        const double draw = tf(t, Tf::Draw);
        const double amount = draw * (std::pow(1.0 + rate, pc - t + 1) - 1.0);
        AddTo(tf(pcYears, Tf::InterestPaid), amount);
        AddTo(tf(pcYears, Tf::InterestPV), amount * tb.Discount(pc));
        AddTo(r.LccTable[lcc::TempLoanInterest], amount);
      }
    } else {
      const int m = PaymentsPerYear(p.TempLoanPaymentsPerYear(), "temporary loan");
      const int wholeYears = FloorYears(pc);
      const double fraction = FractionOfYears(pc);
      const int fractionPeriods = FloorYears(fraction * m);
      const double stub = PeriodRemainder(fraction * m, fractionPeriods, m);
      for (int t = 1; t <= pcYears; ++t) {
        const double draw = tf(t, Tf::Draw);
        const double payment = rate / m * draw;
        for (int v = t; v <= wholeYears; ++v)
          for (int j = 1; j <= m; ++j) interest(v, t, payment, v - 1 + static_cast<double>(j) / m);
        if (fraction != 0) {
          for (int j = 1; j <= fractionPeriods; ++j)
            interest(pcYears, t, payment, pcYears - 1 + static_cast<double>(j) / m);
          if (stub != 0) interest(pcYears, t, rate * draw * stub, pc);
        }
      }
    }
  }

  if (share > 0) {
    for (int t = 1; t <= pcYears; ++t) {
      AddTo(r.LccTable[lcc::TempLoanInterestPV], tf(t, Tf::InterestPV));
      AddTo(r.LccTable[lcc::TempLoanFees], tf(t, Tf::Fee));
      AddTo(r.LccTable[lcc::TempLoanFeesPV], tf(t, Tf::Fee) * tb.DiscountYears(t - 1));
      tf(t, Tf::FeePlusInterest) =
          ToSingle(static_cast<double>(tf(t, Tf::Fee)) + tf(t, Tf::InterestPaid));
      if (p.AnalysisType == AnalysisType::OwnerOccupiedHouse) {
        AddTo(r.LccTable[lcc::ConstructionFinancingDeductible],
              tf(t, Tf::FeePlusInterest) * tb.DiscountYears(t));
        r.PCFinancingDeductible(t) = tf(t, Tf::FeePlusInterest);
      }
    }
  }
  if (p.AnalysisType != AnalysisType::OwnerOccupiedHouse) r.LccTable[lcc::ConstructionFinancingDeductible] = 0;
}

namespace {

// --- The steps of the permanent loans, in the order ComputePermanentLoans
// runs them.

// Each loan's amount and fee, lent at the service date, and their sums.
// Returns the sum of the loan shares.
double LendAtServiceDate(Project& p, LccResults& r) {
  auto& ld = p.LoanData;
  double shares = 0;
  for (int f = 1; f <= p.NumLoans; ++f) {
    ld(f, Ld::Amount) =
        ToSingle(static_cast<double>(ld(f, Ld::Share)) * r.LccTable[lcc::EscalatedInitialCost]);
    ld(f, Ld::FeeAmount) = ToSingle(static_cast<double>(ld(f, Ld::Amount)) * ld(f, Ld::FeeRate));
    AddTo(r.LccTable[lcc::LoanAmounts], ld(f, Ld::Amount));
    AddTo(r.LccTable[lcc::LoanFees], ld(f, Ld::FeeAmount));
    shares += ld(f, Ld::Share);
  }
  return shares;
}

// The fees and the equity paid at the service date (the temporary loan is
// repaid from it and from the permanent loans).
void PayAtServiceDate(double shares, LccResults& r) {
  auto& t = r.LccTable;
  t[lcc::LoanFeesPV] = t[lcc::LoanFees];
  t[lcc::ServiceDateCash] = ToSingle((1.0 - shares) * t[lcc::EscalatedInitialCost] -
                                     static_cast<double>(t[lcc::PCEquityPayments]));
  t[lcc::ServiceDateCashPV] = t[lcc::ServiceDateCash];
}

// One permanent loan as its repayment sees it, times counted from the
// service date.
struct LoanInStudy {
  int f = 0;
  std::string name;
  Single term = 0;
  double years = 0;  // LoanData(f, YearsInStudy): the term, cut at the service period
  int wholeYears = 0;
  int endYear = 0;  // the service year in which it ends
  double rate = 0;
  double amount = 0;
  LoanKind kind = LoanKind::Compounded;
};

// A loan's years within the study period: its term, cut at the end of the
// service period, where the balance still owed is paid.
LoanInStudy FollowLoan(Project& p, const TimeBase& tb, int f) {
  auto& ld = p.LoanData;
  LoanInStudy loan;
  loan.f = f;
  loan.name = "loan " + std::to_string(f);
  loan.term = ld(f, Ld::Term);
  if (!(loan.term > 0))
    throw RunError(loan.name + ": the term must be more than 0 years, got " +
                   NumberText(loan.term));
  ld(f, Ld::YearsInStudy) = std::min(loan.term, ToSingle(tb.ServicePeriod));
  loan.years = ld(f, Ld::YearsInStudy);
  loan.wholeYears = FloorYears(loan.years);
  loan.endYear = tb.ServiceYearIndex(CeilYears(loan.years));
  loan.rate = ld(f, Ld::Rate);
  loan.amount = ld(f, Ld::Amount);
  loan.kind = p.PermanentLoanKind(f);
  return loan;
}

// The repayment of level payments and interest only: m payments in each whole
// loan year, then the whole periods of the partial last year, the stub of
// what is left of it, and the balance still owed at the end.
void RepayInPeriods(Project& p, const TimeBase& tb, const LoanInStudy& loan, LccResults& r) {
  auto& ld = p.LoanData;
  const int f = loan.f;
  const int n = loan.wholeYears;
  const double rate = loan.rate;
  const double amount = loan.amount;
  const int m = PaymentsPerYear(ld(f, Ld::PaymentsPerYear), loan.name);
  const double perPeriod = rate / m;
  double payment = 0;
  if (loan.kind == LoanKind::LevelPayments) {
    double factor = 0;
    if (rate == 0) {
      factor = 1.0 / (m * static_cast<double>(loan.term));
    } else {
      const double x = std::pow(1.0 + perPeriod, static_cast<double>(loan.term) * m);
      factor = x * perPeriod / (x - 1.0);
    }
    ld(f, Ld::PaymentFactor) = ToSingle(factor);
    payment = amount * ld(f, Ld::PaymentFactor);
  }
  double balance = amount;
  const double fraction = FractionOfYears(loan.years);
  const int lastPeriods = FloorYears(fraction * m);
  const double stub = PeriodRemainder(fraction * m, lastPeriods, m);
  const double step = tb.Discount(1.0 / m);
  {
    RunningCell interestYearEnd(ld(f, Ld::InterestPVYearEnd));
    RunningCell interestPV(ld(f, Ld::InterestPV));
    RunningCell principalPV(ld(f, Ld::PrincipalPV));
    for (int v = 1; v <= n + (fraction != 0 ? 1 : 0); ++v) {
      const int periods = v <= n ? m : lastPeriods;
      const double yearEnd = tb.DiscountYears(v);
      double atPayment = tb.DiscountYears(v - 1);
      RunningCell yearInterest(r.YearInterest(v));
      RunningCell yearPrincipal(r.YearLoanPrincipal(v));
      if (loan.kind == LoanKind::LevelPayments) {
        for (int j = 1; j <= periods; ++j) {
          atPayment *= step;  // 1 / D^(v - 1 + j/m)
          const double interest = perPeriod * balance;
          const double principal = payment - interest;
          balance -= principal;
          interestYearEnd.Add(interest * yearEnd);
          interestPV.Add(interest * atPayment);
          yearInterest.Add(interest);
          principalPV.Add(principal * atPayment);
          yearPrincipal.Add(principal);
        }
      } else {
        // Interest only: the balance, and so every payment's interest, stays
        // the same (a loop of its own, as it has half the work).
        const double interest = perPeriod * balance;
        for (int j = 1; j <= periods; ++j) {
          atPayment *= step;
          interestYearEnd.Add(interest * yearEnd);
          interestPV.Add(interest * atPayment);
          yearInterest.Add(interest);
        }
      }
    }
  }
  if (stub != 0) {
    const double interest = rate * balance * stub;
    AddTo(r.YearInterest(n + 1), interest);
    AddTo(ld(f, Ld::InterestPVYearEnd), interest * tb.DiscountYears(n + 1));
    AddTo(ld(f, Ld::InterestPV), interest * tb.Discount(loan.years));
  }
  if (amount != 0 && balance / amount > kBalanceNoise) {
    AddTo(ld(f, Ld::BalancePV), balance * tb.Discount(loan.years));
    AddTo(r.YearLoanPrincipal(loan.endYear), balance);
  }
}

// The repayment of the other kinds: the interest compounds and is paid with
// the principal at the end.
void RepayAtEnd(Project& p, const TimeBase& tb, const LoanInStudy& loan, LccResults& r) {
  auto& ld = p.LoanData;
  const int f = loan.f;
  const double interest = (std::pow(1.0 + loan.rate, loan.years) - 1.0) * loan.amount;
  AddTo(ld(f, Ld::InterestPVYearEnd), interest * tb.DiscountYears(CeilYears(loan.years)));
  AddTo(ld(f, Ld::InterestPV), interest * tb.Discount(loan.years));
  AddTo(ld(f, Ld::BalancePV), loan.amount * tb.Discount(loan.years));
  AddTo(r.YearInterest(loan.endYear), interest);
  AddTo(r.YearLoanPrincipal(loan.endYear), loan.amount);
}

// All loan interest is deductible financing (the fees follow). The arrays
// received the same amounts in the same order, so a copy is exact.
void DeductInterest(const TimeBase& tb, LccResults& r) {
  for (int v = 1; v <= tb.ServiceYears; ++v) AddTo(r.YearDeductibleFinancing(v), r.YearInterest(v));
}

// The loans' present values into the result table.
void AddLoanPresentValues(const Project& p, LccResults& r) {
  const auto& ld = p.LoanData;
  for (int f = 1; f <= p.NumLoans; ++f) {
    AddTo(r.LccTable[lcc::LoanInterestPV], ld(f, Ld::InterestPV));
    AddTo(r.LccTable[lcc::LoanInterestYearEndPV], ld(f, Ld::InterestPVYearEnd));
    AddTo(r.LccTable[lcc::LoanPrincipalPV], ld(f, Ld::BalancePV));
    if (p.PermanentLoanKind(f) == LoanKind::LevelPayments)
      AddTo(r.LccTable[lcc::LoanPrincipalPV], ld(f, Ld::PrincipalPV));
  }
}

// The deduction of the loan fees: type 1 spreads each fee over the loan's
// term and deducts what is left at the end of the loan, type 2 deducts the
// points in the first service year.
void DeductLoanFees(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const auto& ld = p.LoanData;
  if (p.AnalysisType == AnalysisType::BusinessTax) {
    for (int f = 1; f <= p.NumLoans; ++f) {
      const double fee = ld(f, Ld::FeeAmount);
      const double part = fee / ld(f, Ld::Term);
      const double years = ld(f, Ld::YearsInStudy);
      const int n = FloorYears(years);
      for (int v = 1; v <= n; ++v) {
        AddTo(r.LccTable[lcc::FeeDeductions], part * tb.Discount(v + tb.PCPeriodYears));
        AddTo(r.YearDeductibleFinancing(v), part);
      }
      const double rest = fee - part * n;
      if (rest > kFeeRestNoise) {
        AddTo(r.LccTable[lcc::FeeRestDeduction], rest * tb.Discount(tb.StudyPeriodYears));
        AddTo(r.YearDeductibleFinancing(tb.ServiceYearIndex(CeilYears(years))), rest);
        w.undeductedFees += rest;
      }
    }
  } else if (p.AnalysisType == AnalysisType::OwnerOccupiedHouse) {
    r.LccTable[lcc::FeeDeductions] =
        ToSingle(r.LccTable[lcc::LoanFeesPV] * tb.Discount(tb.PCPeriodYears + 1));
    r.LccTable[lcc::FeeRestDeduction] = 0;
    AddTo(r.YearDeductibleFinancing(1), r.LccTable[lcc::LoanFeesPV]);
  } else {
    r.LccTable[lcc::FeeDeductions] = 0;
    r.LccTable[lcc::FeeRestDeduction] = 0;
  }
}

}  // namespace

void ComputePermanentLoans(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  PayAtServiceDate(LendAtServiceDate(p, r), r);
  for (int f = 1; f <= p.NumLoans; ++f) {
    const LoanInStudy loan = FollowLoan(p, tb, f);
    if (loan.kind == LoanKind::LevelPayments || loan.kind == LoanKind::InterestOnly)
      RepayInPeriods(p, tb, loan, r);
    else
      RepayAtEnd(p, tb, loan, r);
  }
  DeductInterest(tb, r);
  AddLoanPresentValues(p, r);
  DeductLoanFees(p, w, r);
}

}  // namespace vexo
