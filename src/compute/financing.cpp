#include "compute/financing.h"

#include <algorithm>
#include <array>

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
// service date, and what its repayment carries from one year to the next.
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
  // Repaid in periods (level payments and interest only): m payments in each
  // whole loan year, then the whole periods of the partial last year, the
  // stub of what is left of it and the balance still owed at the end.
  bool inPeriods = false;
  int yearsPaid = 0;  // the years with payments (none when compounded)
  int endRound = 0;   // the round of RepayLoans in which it ends
  int m = 1;
  double perPeriod = 0;  // the interest rate of one period
  double payment = 0;    // the level payment
  double step = 1;       // the discount factor of one period
  int lastPeriods = 0;   // the whole periods of the partial last year
  double stub = 0;       // the rest of the partial last year, in years
  double balance = 0;    // owed after the payments so far
  Single interestYearEnd = 0, interestPV = 0, principalPV = 0;  // running, into LoanData at the end
};

// A loan's years within the study period: its term, cut at the end of the
// service period, where the balance still owed is paid; and, for a loan
// repaid in periods, its payment.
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
  loan.inPeriods = loan.kind == LoanKind::LevelPayments || loan.kind == LoanKind::InterestOnly;
  loan.balance = loan.amount;
  loan.interestYearEnd = ld(f, Ld::InterestPVYearEnd);
  loan.interestPV = ld(f, Ld::InterestPV);
  loan.principalPV = ld(f, Ld::PrincipalPV);
  if (!loan.inPeriods) return loan;
  const int m = PaymentsPerYear(ld(f, Ld::PaymentsPerYear), loan.name);
  loan.m = m;
  loan.perPeriod = loan.rate / m;
  if (loan.kind == LoanKind::LevelPayments) {
    double factor = 0;
    if (loan.rate == 0) {
      factor = 1.0 / (m * static_cast<double>(loan.term));
    } else {
      const double x = std::pow(1.0 + loan.perPeriod, static_cast<double>(loan.term) * m);
      factor = x * loan.perPeriod / (x - 1.0);
    }
    ld(f, Ld::PaymentFactor) = ToSingle(factor);
    loan.payment = loan.amount * ld(f, Ld::PaymentFactor);
  }
  const double fraction = FractionOfYears(loan.years);
  loan.yearsPaid = loan.wholeYears + (fraction != 0 ? 1 : 0);
  loan.lastPeriods = FloorYears(fraction * m);
  loan.stub = PeriodRemainder(fraction * m, loan.lastPeriods, m);
  loan.step = tb.Discount(1.0 / m);
  return loan;
}

// One service year of payments of a loan repaid in periods, paid a period
// at a time (Pay), so that two loans' years can be paid side by side. The
// loan's running sums and the year's cells are copied here, where they stay
// in registers, and written back when the year is done; each addition is
// rounded as AddTo rounds it. A year outside the loan's years, or of a loan
// not repaid in periods, has no periods.
class YearOfPayments {
 public:
  YearOfPayments(const TimeBase& tb, LoanInStudy& loan, int v, LccResults& r) : loan_(loan) {
    if (!loan.inPeriods || v < 1 || v > loan.yearsPaid) return;
    periods_ = v <= loan.wholeYears ? loan.m : loan.lastPeriods;
    level_ = loan.kind == LoanKind::LevelPayments;
    perPeriod_ = loan.perPeriod;
    payment_ = loan.payment;
    step_ = loan.step;
    balance_ = loan.balance;
    interest_ = perPeriod_ * balance_;
    yearEnd_ = tb.DiscountYears(v);
    atPayment_ = tb.DiscountYears(v - 1);
    interestYearEnd_ = loan.interestYearEnd;
    interestPV_ = loan.interestPV;
    principalPV_ = loan.principalPV;
    yearInterestCell_ = &r.YearInterest(v);
    yearPrincipalCell_ = &r.YearLoanPrincipal(v);
    yearInterest_ = *yearInterestCell_;
    yearPrincipal_ = *yearPrincipalCell_;
  }
  ~YearOfPayments() {
    if (yearInterestCell_ == nullptr) return;
    loan_.balance = balance_;
    loan_.interestYearEnd = interestYearEnd_;
    loan_.interestPV = interestPV_;
    loan_.principalPV = principalPV_;
    *yearInterestCell_ = yearInterest_;
    *yearPrincipalCell_ = yearPrincipal_;
  }
  YearOfPayments(const YearOfPayments&) = delete;
  YearOfPayments& operator=(const YearOfPayments&) = delete;

  int Periods() const { return periods_; }

  // The next payment.
  void Pay() {
    atPayment_ *= step_;  // 1 / D^(v - 1 + j/m)
    if (level_) {
      const double interest = perPeriod_ * balance_;
      const double principal = payment_ - interest;
      balance_ -= principal;
      AddTo(interestYearEnd_, interest * yearEnd_);
      AddTo(interestPV_, interest * atPayment_);
      AddTo(yearInterest_, interest);
      AddTo(principalPV_, principal * atPayment_);
      AddTo(yearPrincipal_, principal);
    } else {
      // Interest only: the balance, and so every payment's interest, stays
      // the same.
      AddTo(interestYearEnd_, interest_ * yearEnd_);
      AddTo(interestPV_, interest_ * atPayment_);
      AddTo(yearInterest_, interest_);
    }
  }

 private:
  LoanInStudy& loan_;
  int periods_ = 0;
  bool level_ = false;
  double perPeriod_ = 0, payment_ = 0, step_ = 1, balance_ = 0;
  double interest_ = 0;  // of every payment when the loan is interest only
  double yearEnd_ = 1, atPayment_ = 1;  // discount factors
  Single interestYearEnd_ = 0, interestPV_ = 0, principalPV_ = 0;
  Single* yearInterestCell_ = nullptr;
  Single* yearPrincipalCell_ = nullptr;
  Single yearInterest_ = 0, yearPrincipal_ = 0;
};

// The end of a loan: for one repaid in periods its running sums into its
// cells, the stub of the partial last year and the balance still owed; the
// other kinds compound the interest and pay it with the principal here.
void EndLoan(Project& p, const TimeBase& tb, const LoanInStudy& loan, LccResults& r) {
  auto& ld = p.LoanData;
  const int f = loan.f;
  if (!loan.inPeriods) {
    const double interest = (std::pow(1.0 + loan.rate, loan.years) - 1.0) * loan.amount;
    AddTo(ld(f, Ld::InterestPVYearEnd), interest * tb.DiscountYears(CeilYears(loan.years)));
    AddTo(ld(f, Ld::InterestPV), interest * tb.Discount(loan.years));
    AddTo(ld(f, Ld::BalancePV), loan.amount * tb.Discount(loan.years));
    AddTo(r.YearInterest(loan.endYear), interest);
    AddTo(r.YearLoanPrincipal(loan.endYear), loan.amount);
    return;
  }
  ld(f, Ld::InterestPVYearEnd) = loan.interestYearEnd;
  ld(f, Ld::InterestPV) = loan.interestPV;
  ld(f, Ld::PrincipalPV) = loan.principalPV;
  const double balance = loan.balance;
  if (loan.stub != 0) {
    const int n = loan.wholeYears;
    const double interest = loan.rate * balance * loan.stub;
    AddTo(r.YearInterest(n + 1), interest);
    AddTo(ld(f, Ld::InterestPVYearEnd), interest * tb.DiscountYears(n + 1));
    AddTo(ld(f, Ld::InterestPV), interest * tb.Discount(loan.years));
  }
  if (loan.amount != 0 && balance / loan.amount > kBalanceNoise) {
    AddTo(ld(f, Ld::BalancePV), balance * tb.Discount(loan.years));
    AddTo(r.YearLoanPrincipal(loan.endYear), balance);
  }
}

// The two loans' repayments side by side. The second loan repays its year v
// in round v + 1, with the first loan's year v + 1, so each year's cells
// receive the first loan's amounts before the second's, exactly as when one
// loan is repaid after the other; the two loans' running sums, long chains
// of rounded additions, are then computed at the same time. A loan ends at
// the start of the round after its last year; a compounded loan, which pays
// nothing before its end, once the loan before it has ended.
void RepayLoans(Project& p, const TimeBase& tb, LccResults& r) {
  static_assert(kMaxLoans == 2, "the loans are repaid side by side in pairs");
  std::array<LoanInStudy, kMaxLoans> loans;
  int rounds = 0;
  for (int f = 1; f <= p.NumLoans; ++f) {  // NumLoans <= 2: LoanData has no more rows
    LoanInStudy& loan = loans.at(static_cast<size_t>(f - 1));
    loan = FollowLoan(p, tb, f);
    loan.endRound = loan.inPeriods ? loan.yearsPaid + f : std::max(rounds, f);
    rounds = std::max(rounds, loan.endRound);
  }
  for (int round = 1; round <= rounds; ++round) {
    for (int f = 1; f <= p.NumLoans; ++f) {
      const LoanInStudy& loan = loans[static_cast<size_t>(f - 1)];
      if (round == loan.endRound) EndLoan(p, tb, loan, r);
    }
    YearOfPayments first(tb, loans[0], round, r);
    YearOfPayments second(tb, loans[1], round - 1, r);
    const int periods = std::max(first.Periods(), second.Periods());
    for (int j = 1; j <= periods; ++j) {
      if (j <= first.Periods()) first.Pay();
      if (j <= second.Periods()) second.Pay();
    }
  }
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
// points in the first service year. Kept out of line: inlined at the end of
// ComputePermanentLoans, the compiler's guessed profile takes the yearly loop
// for cold (every bounds check before it counts as a likely exit) and keeps
// its running sum in memory, a third slower.
[[gnu::noinline]] void DeductLoanFees(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const auto& ld = p.LoanData;
  if (p.AnalysisType == AnalysisType::BusinessTax) {
    RunningCell deductions(r.LccTable[lcc::FeeDeductions]);
    for (int f = 1; f <= p.NumLoans; ++f) {
      const double fee = ld(f, Ld::FeeAmount);
      const double part = fee / ld(f, Ld::Term);
      const double years = ld(f, Ld::YearsInStudy);
      const int n = FloorYears(years);
      for (int v = 1; v <= n; ++v) {
        deductions.Add(part * tb.Discount(v + tb.PCPeriodYears));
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
  RepayLoans(p, tb, r);
  DeductInterest(tb, r);
  AddLoanPresentValues(p, r);
  DeductLoanFees(p, w, r);
}

}  // namespace vexo
