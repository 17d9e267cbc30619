#include "compute/capital_streams.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace vexo {

void ComputeInitialInvestment(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int pcYears = tb.PCYears;
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    const double cost = p.ComponentData(c, Cd::InitialCost);
    Single escalated = 0;
    if (pcYears > 0) {
      // Year t's share is paid at the start of year t (t - 1 years after the
      // base date); the last share at the service date.
      const Growth pcGrowth(p.ComponentData(c, Cd::PCEscalationRate));
      double sum = 0;
      for (int t = 1; t <= pcYears + 1; ++t) {
        const double years = t <= pcYears ? t - 1 : tb.PCPeriodYears;
        const Single pay = ToSingle(cost * p.CostPhasing(c, t) * pcGrowth.At(years));
        r.ComponentPayment(c, t) = pay;
        AddTo(r.PCYearInitialCost(t), pay);
        sum += pay;
      }
      escalated = ToSingle(sum);
    } else {
      escalated = p.ComponentData(c, Cd::InitialCost);
      r.ComponentPayment(c, 1) = escalated;
      AddTo(r.PCYearInitialCost(1), escalated);
    }
    p.ComponentData(c, Cd::EscalatedInitialCost) = escalated;
    AddTo(r.LccTable[lcc::EscalatedInitialCost], escalated);
    // Also without a planning/construction period, so the basis share of
    // construction financing never divides by a sum that left this out.
    if (HasDeprMethod(p.ComponentData(c, Cd::DeprMethod))) AddTo(r.DepreciableInitialCost, escalated);
  }
  for (int t = 1; t <= pcYears; ++t) {
    double sum = 0;
    for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) sum += r.ComponentPayment(c, t);
    r.PCYearPayments(Pyp::All, t) = ToSingle(sum);
  }
}

void ComputeReplacements(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  RunningCell allPV(r.LccTable[lcc::ReplacementPV]);
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    // Escalated over the planning/construction period by the component's
    // rate for it, then from the service date by its capital rate.
    const double pcFactor = Growth(p.ComponentData(c, Cd::PCEscalationRate)).At(tb.PCPeriodYears);
    const Growth capital(p.ComponentData(c, Cd::CapEscalationRate));
    RunningCell componentPV(p.ReplacementData(c, Rd::Totals, Rd::TotalPV));
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const double t = rd[Rd::Time];
      const Single cost = ToSingle(pcFactor * rd[Rd::Cost] * capital.At(t));
      rd[Rd::EscalatedCost] = cost;
      AddTo(r.YearReplacementCost(tb.EventYear(t)), cost);
      const double pv = cost * tb.Discount(t);
      allPV.Add(pv);
      componentPV.Add(pv);
    }
  }
}

void ComputeRemainingValues(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const double sp = tb.ServicePeriod;
  RunningCell remainingPV(r.LccTable[lcc::RemainingValuePV]),
      resalePV(r.LccTable[lcc::ResaleValuePV]),
      initialPV(r.LccTable[lcc::InitialRemainingValue]),
      replacementPV(r.LccTable[lcc::ReplacementRemainingValue]);
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    const Growth capital(p.ComponentData(c, Cd::CapEscalationRate));
    const double value = static_cast<double>(p.ComponentData(c, Cd::EscalatedInitialCost)) *
                         p.ComponentData(c, Cd::RemainingValueShare);
    const double life = p.ComponentData(c, Cd::UsefulLife);
    Single& pvCell = p.ComponentData(c, Cd::RemainingValuePV);
    if (tb.ReachesServiceEnd(life)) {
      const Single amount = ToSingle(value * capital.At(sp));
      r.RemainingValueAtEnd(c) = amount;
      pvCell = ToSingle(amount * tb.Discount(sp));
      remainingPV.Add(pvCell);
      AddTo(r.YearRemainingValue(tb.ServiceYears), amount);
    } else {
      const Single amount = ToSingle(value * capital.At(life));
      r.ResaleValue(c) = amount;
      pvCell = ToSingle(amount * tb.Discount(life));
      resalePV.Add(pvCell);
      AddTo(r.YearRemainingValue(tb.EventYear(life)), amount);
    }
    initialPV.Add(pvCell);

    // Replacements mostly share one life: the growth over it is computed
    // once for a run of them.
    double grownLife = std::numeric_limits<double>::quiet_NaN(), lifeGrowth = 0;
    RunningCell componentPV(p.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV));
    for (int i = 1, n = ReplacementCount(p, c); i <= n; ++i) {
      const RowRef<Single> rd = Row(p.ReplacementData, c, i);
      if (!ReplacementHappens(tb, rd)) continue;
      const double t = rd[Rd::Time];
      const double worth = static_cast<double>(rd[Rd::EscalatedCost]) * rd[Rd::RemainingValueShare];
      const double ownLife = rd[Rd::Life];
      double pv = 0;
      if (tb.ReachesServiceEnd(t + ownLife)) {
        const Single amount = ToSingle(worth * capital.At(sp - t));
        r.ReplacementRemainingAtEnd(c, i) = amount;
        pv = amount * tb.Discount(sp);
        remainingPV.Add(pv);
        AddTo(r.YearRemainingValue(tb.ServiceYears), amount);
      } else {
        if (ownLife != grownLife) {
          lifeGrowth = capital.At(ownLife);
          grownLife = ownLife;
        }
        const Single amount = ToSingle(worth * lifeGrowth);
        r.ReplacementResale(c, i) = amount;
        pv = amount * tb.Discount(t + ownLife);
        resalePV.Add(pv);
        AddTo(r.YearRemainingValue(tb.EventYear(t + ownLife)), amount);
      }
      replacementPV.Add(pv);
      componentPV.Add(pv);
    }
  }
}

namespace {

// A non-annual OM&R cost within the service period: its service year, its
// escalated amount and that amount's present value.
struct NonAnnualCost {
  int year = 0;
  double cost = 0;
  double pv = 0;
};

// The lookups for a non-annual time: whether it lies within the service
// period, its service year, and the factors that escalate and discount an
// amount at it.
struct NonAnnualTiming {
  Single time = 0;
  bool within = false;
  int year = 0;
  double growth = 0;
  double discount = 0;
};

}  // namespace

void ComputeOMR(Project& p, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int n = tb.WholeServiceYears;
  const double k = tb.PartialYear;
  const RowRange<Single> annual = Row(r.YearAnnualOMR).Range(1, tb.ServiceYears),
                         nonAnnualYears = Row(r.YearNonAnnualOMR).Range(1, tb.ServiceYears);
  std::optional<PowerGrid> nonAnnualGrid;
  Single gridRate = 0;
  // Components often share their non-annual times: a time is looked up only
  // when it differs from the one an earlier component had at its place on
  // the same table (0 and -0 give the same lookups).
  std::array<NonAnnualTiming, kMaxNonAnnual> timings;
  int timed = 0;  // the first `timed` timings hold lookups on the current grid
  for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
    // Annually recurring: A0 is the annual cost escalated to the service date.
    const Single rate = p.OMRData(c, Omr::OMREscalationRate);
    const Growth growth(rate);
    const double a0 = p.OMRData(c, Omr::AnnualOMRCost) * growth.At(tb.PCPeriodYears);
    const Single pv = ToSingle(a0 * tb.UniformSeriesFactor(rate));
    p.OMRData(c, Omr::AnnualPV) = pv;
    AddTo(r.LccTable[lcc::AnnualOMRPV], pv);
    // A0 E^v, or A0 E^(v - .5) at mid-year, year by year.
    const double step = 1.0 + rate;
    double amount = a0 * (tb.MidYear() ? growth.At(0.5) : step);

    // Non-annually recurring: escalated from the base date at the copy of
    // the OM&R rate made when the computation started; exact times, no
    // mid-year placement.
    // Components mostly share one rate: its table is built again only when
    // the rate is not the previous component's.
    const Single nonAnnualRate = p.OMRData(c, Omr::NonAnnualEscalationRate);
    if (!nonAnnualGrid || nonAnnualRate != gridRate) {
      nonAnnualGrid.emplace(nonAnnualRate == 0 ? 0.0
                                               : std::log1p(static_cast<double>(nonAnnualRate)));
      gridRate = nonAnnualRate;
      timed = 0;
    }
    const PowerGrid& nonAnnual = *nonAnnualGrid;
    const RowRef<Single> times = Row(p.NonAnnualYear, c), costs = Row(p.NonAnnualCost, c);
    std::array<NonAnnualCost, kMaxNonAnnual> items;
    int count = 0;
    const int m = Cint(p.OMRData(c, Omr::NumNonAnnual));
    for (int j = 1; j <= m; ++j) {
      const Single time = times[j];
      NonAnnualTiming& at = timings.at(static_cast<size_t>(j - 1));
      if (j > timed || at.time != time) {
        const double t = time;
        at = {time, !tb.AfterServicePeriod(t), tb.EventYear(t), nonAnnual.At(t + tb.PCPeriodYears),
              tb.Discount(t)};
      }
      if (!at.within) continue;
      const double cost = at.growth * costs[j];
      items.at(static_cast<size_t>(count++)) = {at.year, cost, cost * at.discount};
    }
    timed = std::max(timed, m);

    // The sums, in a loop without calls (the lookups above may call exp),
    // so that the running sums stay in registers. The annual and the
    // non-annual sums are independent chains of rounded additions: stepped
    // side by side, each hides the other's latency.
    RunningCell annualTotal(r.TotalAnnualOMR), nonAnnualTotal(r.TotalNonAnnualOMR),
        pvCell(r.LccTable[lcc::NonAnnualOMRPV]), ownPV(p.OMRData(c, Omr::NonAnnualPV));
    for (int i = 1; i <= std::max(n, count); ++i) {
      if (i <= n) {
        AddTo(annual[i], amount);
        annualTotal.Add(amount);
        amount *= step;
      }
      if (i <= count) {
        const NonAnnualCost& item = items[static_cast<size_t>(i - 1)];
        AddTo(nonAnnualYears[item.year], item.cost);
        nonAnnualTotal.Add(item.cost);
        pvCell.Add(item.pv);
        ownPV.Add(item.pv);
      }
    }
    if (k != 0) {
      const double partial = a0 * growth.At(tb.PartialYearExponent()) * k;
      AddTo(r.YearAnnualOMR(tb.ServiceYears), partial);
      annualTotal.Add(partial);
    }
  }
}

}  // namespace vexo
