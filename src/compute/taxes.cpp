#include "compute/taxes.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/run_error.h"

namespace vexo {

namespace {

// Matched exactly against the stored life. It keeps the assessed base level in
// ComputePropertyTaxes but does not lengthen the taxed years, which still stop at the service
// years.
constexpr Single kLastsForever = 999;  // UsefulLife that does not lose value

// n = CINT(period); `replacement` 0 for the initial investment.
int DeprYearsOf(Single period, int component, int replacement) {
  // Rounded before the limit is applied, so a period of 0.3 gives 0 years and the item books no
  // depreciation. The error message shows the period as entered, not the rounded count.
  const int n = Cint(period);
  if (n > kMaxDeprYears) {
    std::string item = "component " + std::to_string(component);
    if (replacement > 0) item += ", replacement " + std::to_string(replacement);
    throw RunError(item + ": a depreciation period of " + NumberText(period) +
                   " years is longer than any study period");
  }
  return n;
}

}  // namespace

// Splits the gain over book value into parts taxed at different rates. The 1 in both tests is a
// tolerance of one currency unit, so that rounding in the stored amounts does not turn a sale at
// book value into a loss. A real loss gives 0, not a negative tax.
double TaxOnGain(double sale, double basis, double straightLine, double taken, double ordinary,
                 double capital, double gainRate) {
  if (basis - straightLine - 1 > sale) {
    // Sold for less than the straight-line book value: only recapture of
    // accelerated depreciation, if any, is taxed.
    if (sale < basis - taken - 1) return 0;
    return ordinary * (sale - basis + taken);
  }
  // With the same item sold at 1200, 200 of appreciation go at gainRate, 400 at capital and the
  // 200 of excess depreciation at ordinary. Sold at 700, only 100 go at capital, and again 200 at
  // ordinary.
  if (basis < sale)
    return (sale - basis) * gainRate + straightLine * capital + (taken - straightLine) * ordinary;
  return (straightLine + sale - basis) * capital + (taken - straightLine) * ordinary;
}

void ComputeDepreciation(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int sy = tb.ServiceYears;
  const double reduction = p.TaxParams.CreditBasisReduction;
  const double financing =
      static_cast<double>(r.LccTable[lcc::TempLoanFees]) + r.LccTable[lcc::TempLoanInterest];
  const RowRange<Single> yearDepr = Row(r.YearDepreciation).Range(1, sy);

  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    const RowRef<Single> cd = Row(p.ComponentData, c);
    const double escalated = cd[Cd::EscalatedInitialCost];
    const Single method = cd[Cd::DeprMethod];
    w.basis[static_cast<size_t>(c)] = escalated;
    if (tb.PCPeriodYears != 0 || HasDeprMethod(method)) r.ComponentHasDepreciation(c) = 1;
    if (!HasDeprMethod(method)) continue;
    // The construction financing costs are capitalized into the bases of the
    // depreciated components, in proportion to their escalated costs.
    if (p.TempLoanShare() > 0 && r.DepreciableInitialCost != 0)
      w.basis[static_cast<size_t>(c)] += financing * escalated / r.DepreciableInitialCost;
    DeprSchedule s;
    s.basis = w.basis[static_cast<size_t>(c)];
    s.years = DeprYearsOf(cd[Cd::DeprPeriod], c, 0);
    s.method = DeprMethodOf(method);
    s.rateMultiplier = cd[Cd::DeprRateMultiplier];
    s.salvageShare = cd[Cd::DeprSalvageShare];
    s.expensedShare = cd[Cd::DeprFirstYearShare];
    s.creditReduction = static_cast<double>(cd[Cd::TaxCreditRate]) * reduction;
    const RowRef<Single> factors = Row(p.DeprFactors, c);
    DeprYearByYear schedule(s, [&](int j) { return static_cast<double>(factors[j]); });
    const double sl = schedule.StraightLine();
    DeprTotals& totals = w.componentDepr[static_cast<size_t>(c)];
    RunningCell pvCell(r.LccTable[lcc::DepreciationPV]);
    const RowRange<Single> own = Row(r.ComponentDepreciation, c).Range(1, sy);
    double straightLine = 0, taken = 0;
    for (int j = 1; j <= std::min(s.years, sy); ++j) {
      const double d = schedule.Next();
      pvCell.Add(d * tb.DiscountYears(j));
      AddTo(yearDepr[j], d);
      own[j] = ToSingle(d);
      straightLine += sl;
      taken += d;
    }
    totals.straightLine += straightLine;
    totals.taken += taken;
  }

  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    const double creditReduction =
        static_cast<double>(p.ComponentData(c, Cd::TaxCreditRate)) * reduction;
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const RowRef<Single> rdd = Row(p.ReplDeprData, c, i);
      const Single period = rdd[Rdd::Period];
      if (period == 0) continue;
      const double t = rd[Rd::Time];
      DeprSchedule s;
      s.basis = rd[Rd::EscalatedCost];
      s.years = DeprYearsOf(period, c, i);
      s.method = DeprMethodOf(rd[Rd::DeprMethod]);
      s.rateMultiplier = rdd[Rdd::RateMultiplier];
      s.salvageShare = rdd[Rdd::SalvageShare];
      s.expensedShare = rdd[Rdd::FirstYearShare];
      s.creditReduction = creditReduction;
      const RowRef<Single> factors = Row(p.ReplDeprFactors, c, i);
      DeprYearByYear schedule(s, [&](int j) { return static_cast<double>(factors[j]); });
      const double sl = schedule.StraightLine();
      // Year j at t - 1 + j; booked in year CINT(t) - 1 + j (invariant 1),
      // a replacement in the first half year counting from year 1. Counted
      // while t - 1 + j lies within the service years.
      const int firstYear = std::max(1, Cint(t));
      const int last = std::min(s.years, FloorYears(sy + 1 - t));
      if (last < 1) continue;
      r.ReplacementHasDepreciation(c, i) = 1;
      const double beforeFirst = tb.Discount(t - 1);  // year j: x 1/D^j
      DeprTotals& totals = w.replacementDepr[static_cast<size_t>(c)][static_cast<size_t>(i)];
      RunningCell pvCell(r.LccTable[lcc::ReplacementDepreciationPV]);
      const RowRange<Single> own = Row(r.ReplacementDepreciation, c, i).Range(1, sy);
      double straightLine = 0, taken = 0;
      for (int j = 1; j <= last; ++j) {
        const double d = schedule.Next();
        const int year = tb.ServiceYearIndex(firstYear - 1 + j);
        pvCell.Add(d * beforeFirst * tb.DiscountYears(j));
        AddTo(yearDepr[year], d);
        AddTo(own[year], d);
        straightLine += sl;
        taken += d;
      }
      totals.straightLine += straightLine;
      totals.taken += taken;
    }
  }
}

void ComputeTaxCredits(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    // The credit is taken on the escalated cost alone, without the financing share that the
    // depreciable basis may include.
    const double rate = p.ComponentData(c, Cd::TaxCreditRate);
    // The initial investment's credit comes at the end of the first year.
    const double credit = rate * p.ComponentData(c, Cd::EscalatedInitialCost);
    AddTo(r.LccTable[lcc::TaxCreditPV], credit * tb.DiscountYears(1));
    AddTo(r.YearTaxCredit(1), credit);
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const double t = rd[Rd::Time];
      // Replacements have no credit rate of their own; the component's rate applies. The present
      // value uses the exact time t, the year array the rounded year.
      const double replCredit = rate * rd[Rd::EscalatedCost];
      AddTo(r.LccTable[lcc::ReplacementTaxCreditPV], replCredit * tb.Discount(t));
      AddTo(r.YearTaxCredit(tb.ServiceYearIndex(Cint(t))), replCredit);
    }
  }
}

// Items that last to the end of the service period are pooled into one sale, so a loss on one
// offsets a gain on another. Items whose life ends sooner are taxed one by one, where a loss
// brings nothing. Needs the resale and remaining values in r, and the bases, depreciation totals
// and undeducted fees in w.
void ComputeTaxOnGains(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int sy = tb.ServiceYears;
  const double combined = p.TaxParams.CombinedIncomeTaxRate;
  const double capitalShare = p.TaxParams.CapitalGainsTaxableShare;
  const double gainRate = combined * capitalShare;
  double ordinary = combined, capital = gainRate;  // treatment 3 and any other code
  // The code sets the rates for recaptured depreciation only; appreciation above the basis is
  // taxed at gainRate in every case. With a combined rate of 0.4 and a taxable share of 0.5,
  // gainRate is 0.2, and code 3 taxes excess depreciation at 0.4 and the straight-line part at
  // 0.2.
  switch (Cint(p.TaxParams.GainTaxTreatment)) {
    case 0:
      ordinary = capital = 0;
      break;
    case 1:
      ordinary = capital = combined;
      break;
    case 2:
      ordinary = capital = gainRate;
      break;
    default:
      break;
  }

  // The one sale at the end of the study, and the sales at the ends of lives.
  double sale = 0, basis = 0, straightLine = 0, taken = 0;
  auto soldEarly = [&](double value, double itemBasis, const DeprTotals& d, double time) {
    // The same whole year serves for booking and discounting, so a life of 7.3 years is taxed in
    // year 7 and discounted over 7.
    const int y = tb.ServiceYearIndex(Cint(time));
    const double tax =
        TaxOnGain(value, itemBasis, d.straightLine, d.taken, ordinary, capital, gainRate);
    AddTo(r.LccTable[lcc::ResaleGainTaxPV], tax * tb.DiscountYears(y));
    AddTo(r.YearTaxOnGains(y), tax);
  };
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    const auto ci = static_cast<size_t>(c);
    const double life = p.ComponentData(c, Cd::UsefulLife);
    if (tb.ReachesServiceEnd(life)) {
      sale += r.RemainingValueAtEnd(c);
      basis += w.basis[ci];
      straightLine += w.componentDepr[ci].straightLine;
      taken += w.componentDepr[ci].taken;
    } else {
      soldEarly(r.ResaleValue(c), w.basis[ci], w.componentDepr[ci], life);
    }
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const double t = rd[Rd::Time];
      const double end = t + rd[Rd::Life];
      const DeprTotals& d = w.replacementDepr[ci][static_cast<size_t>(i)];
      const double itemBasis = rd[Rd::EscalatedCost];
      if (tb.ReachesServiceEnd(end)) {
        sale += r.ReplacementRemainingAtEnd(c, i);
        basis += itemBasis;
        straightLine += d.straightLine;
        taken += d.taken;
      } else {
        soldEarly(r.ReplacementResale(c, i), itemBasis, d, end);
      }
    }
  }
  // Loan fees still undeducted are part of the basis of the final sale.
  basis += w.undeductedFees;
  const double tax = TaxOnGain(sale, basis, straightLine, taken, ordinary, capital, gainRate);
  // Assigned rather than added, since there is one final sale; the year's cell is added to.
  r.LccTable[lcc::RemainingValueGainTaxPV] = ToSingle(tax * tb.DiscountYears(sy));
  AddTo(r.YearTaxOnGains(sy), tax);  // an item sold early may share the year
}

// Also writes to the project: TaxedYears and PropertyTaxPV of each component. PropertyTaxPV is
// added to, so it must be cleared before a new computation.
void ComputePropertyTaxes(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int sy = tb.ServiceYears;
  const double taxRate = p.TaxParams.PropertyTaxRate;
  RunningCell componentCell(r.LccTable[lcc::PropertyTaxPV]);
  const RowRange<Single> yearTax = Row(r.YearPropertyTax).Range(1, sy);
  RunningCell replacementCell(r.LccTable[lcc::ReplacementPropertyTaxPV]);
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    // (1 + escalation)^(j - 1), year by year.
    const double growth = 1.0 + p.ComponentData(c, Cd::CapEscalationRate);
    const Single life = p.ComponentData(c, Cd::UsefulLife);
    const Single taxed = std::min(life, static_cast<Single>(sy));
    p.ComponentData(c, Cd::TaxedYears) = taxed;
    const double k = taxed;
    const double v0 = p.ComponentData(c, Cd::EscalatedInitialCost);
    const double loss = 1.0 - p.ComponentData(c, Cd::RemainingValueShare);
    const double assessed = p.ComponentData(c, Cd::PropertyAssessedShare);
    // Gathers the taxes of the component and of its replacements, and reaches the project only
    // when this pass of the loop ends.
    RunningCell pvCell(p.ComponentData(c, Cd::PropertyTaxPV));
    // With a cost of 1000, a remaining share of 0.2 and 4 taxed years, the decline is 200 and the
    // bases are 1000, 800, 600 and 400. The test avoids a division by zero; the loop then does not
    // run.
    const double decline = k != 0 ? loss * v0 / k : 0;  // of the base, each year
    double escalation = 1;
    for (int j = 1, years = Cint(k); j <= years; ++j, escalation *= growth) {
      // The assessed base declines linearly towards the remaining value,
      // except for an item that does not lose value.
      const double base = life == kLastsForever ? v0 : v0 - decline * (j - 1);
      const double tax = base * assessed * taxRate * escalation;
      AddTo(yearTax[j], tax);
      const double pv = tax * tb.DiscountYears(j);
      componentCell.Add(pv);
      pvCell.Add(pv);
    }
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const double t = rd[Rd::Time];
      const double ownLife = rd[Rd::Life];
      // A replacement that outlives the study is taxed up to its end: at t = 3.6 with a life of 10
      // and 10 service years, CINT(6.4) = 6 years, booked in years 5 to 10.
      const int years = t + ownLife > sy ? Cint(sy - t) : Cint(ownLife);
      const double w0 = rd[Rd::EscalatedCost];
      const double replLoss = 1.0 - rd[Rd::RemainingValueShare];
      const double replAssessed = rd[Rd::PropertyAssessedShare];
      // Year j at t + j; booked from year CINT(t + 1) on, one year each
      // (invariant 1).
      const int firstYear = Cint(t + 1);
      const double atInstall = tb.Discount(t);  // year j: x 1/D^j
      // Escalation starts again at 1, because w0 is the replacement's own escalated cost; the rate
      // is still the component's.
      double replEscalation = 1;
      const double replDecline = years > 0 ? replLoss * w0 / years : 0;
      for (int j = 1; j <= years; ++j, replEscalation *= growth) {
        const double base = w0 - replDecline * (j - 1);
        const double tax = base * replAssessed * taxRate * replEscalation;
        AddTo(yearTax[tb.ServiceYearIndex(firstYear - 1 + j)], tax);
        const double pv = tax * atInstall * tb.DiscountYears(j);
        replacementCell.Add(pv);
        pvCell.Add(pv);
      }
    }
  }
}

void ComputeTaxDeductions(const Project& p, const LccWork& w, LccResults& r) {
  const double d = w.time.DiscountBase;
  // Reads cells back as stored, so Deductions uses DeductibleOperating after its rounding to a
  // single. DeductibleOperating must therefore be written first in both cases.
  auto cell = [&r](LccCell c) { return static_cast<double>(r.LccTable[c]); };
  switch (p.AnalysisType) {
    case AnalysisType::BusinessTax:
      r.LccTable[lcc::DeductibleOperating] =
          ToSingle(cell(lcc::PropertyTaxes) / d + cell(lcc::AnnualOMRPV) +
                   cell(lcc::NonAnnualOMRPV) + cell(lcc::EnergyPV));
      r.LccTable[lcc::Deductions] =
          ToSingle(cell(lcc::LoanInterestYearEndPV) + cell(lcc::DeductibleOperating) +
                   cell(lcc::DepreciationPV) + cell(lcc::ReplacementDepreciationPV) +
                   cell(lcc::FeeDeductions) + cell(lcc::FeeRestDeduction));
      r.LccTable[lcc::ConstructionInterestSaving] = 0;
      break;
    case AnalysisType::OwnerOccupiedHouse:
      r.LccTable[lcc::DeductibleOperating] = ToSingle(cell(lcc::PropertyTaxes) / d);
      // Only the shares of loan interest, property tax and fees count here; depreciation,
      // operating costs and FeeRestDeduction stay out.
      r.LccTable[lcc::Deductions] =
          ToSingle(cell(lcc::LoanInterestYearEndPV) * p.MortgageDeductibleShare +
                   cell(lcc::DeductibleOperating) * p.PropertyTaxDeductibleShare +
                   cell(lcc::FeeDeductions) * p.MortgageDeductibleShare);
      // Already multiplied by the tax rate, so this is tax saved, whereas Deductions holds amounts
      // before the rate is applied.
      r.LccTable[lcc::ConstructionInterestSaving] =
          ToSingle(cell(lcc::ConstructionFinancingDeductible) * p.MortgageDeductibleShare *
                   p.TaxParams.CombinedIncomeTaxRate);
      break;
    default:
      // Zeros are written so that readers of the table find no deductions for the remaining
      // analysis types.
      r.LccTable[lcc::DeductibleOperating] = 0;
      r.LccTable[lcc::Deductions] = 0;
      r.LccTable[lcc::ConstructionInterestSaving] = 0;
      break;
  }
}

}  // namespace vexo
