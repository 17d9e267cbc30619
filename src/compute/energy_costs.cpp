#include "compute/energy_costs.h"

#include <algorithm>
#include <optional>

#include "base/assert.h"

namespace vexo {

namespace {

constexpr int kElectricity = 1;
// Calendar years the price index covers: every year a payment of a 99-year
// study can fall in, and the one after it.
constexpr int kPriceYears = kMaxYearTable + 1;

// PriceIndex(k, w), w = 1..kPriceYears + 1: each year's level is the last
// one times 1 + the rate of its escalation year, stored as a single.
void PriceIndex(const Project& p, int k, std::array<double, kPriceYears + 2>& index) {
  const int pairs = Cint(p.EnergyData(k, Ed::NumEscalationPairs));
  const RowRef<const int> years = Row(p.EscalationYear, k);
  const RowRef<const Single> rates = Row(p.EscalationRate, k);
  int pair = 1;
  int left = pairs >= 1 ? years[1] : 0;
  Single level = 1;
  index[1] = 1;
  for (int w = 2; w <= kPriceYears + 1; ++w) {
    // The rate of the (w-1)-th escalation year; 0 after the last pair.
    while (pair <= pairs && left <= 0) {
      ++pair;
      left = pair <= pairs ? years[pair] : 0;
    }
    double rate = 0;
    if (pair <= pairs) {
      rate = rates[pair];
      --left;
    }
    level = ToSingle(level * (1.0 + rate));
    index[static_cast<size_t>(w)] = level;
  }
}

// True when uses e and f escalate by the same pairs, so that one price index
// serves both.
bool SameEscalation(const Project& p, int e, int f) {
  const int pairs = Cint(p.EnergyData(e, Ed::NumEscalationPairs));
  if (pairs != Cint(p.EnergyData(f, Ed::NumEscalationPairs))) return false;
  if (pairs < 1) return true;
  for (int use : {e, f})
    if (!p.EscalationYear.Contains(use, 1) || !p.EscalationYear.Contains(use, pairs) ||
        !p.EscalationRate.Contains(use, 1) || !p.EscalationRate.Contains(use, pairs))
      return false;
  for (int j = 1; j <= pairs; ++j)
    if (p.EscalationYear(e, j) != p.EscalationYear(f, j) ||
        p.EscalationRate(e, j) != p.EscalationRate(f, j))
      return false;
  return true;
}

// The price level at `position` years after the start of the base year:
// geometric between the levels at the starts of its calendar year and the
// next (at a year boundary, the level there).
double PriceLevel(const std::array<double, kPriceYears + 2>& index, double position) {
  const double whole = std::floor(position);
  // The periods were checked where they were read; this keeps the
  // conversion below defined whatever reaches it.
  if (VEXO_NEVER(!(whole >= 0 && whole <= kPriceYears))) return 1;
  const double phi = position - whole;
  const auto w = static_cast<size_t>(whole) + 1;
  if (phi == 0) return index.at(w);
  return index.at(w) * std::pow(index.at(w + 1) / index[w], phi);
}

// UsageFactor(k, v), v = 1..ServiceYears: the index of the pair whose run
// holds year v; 0 after the last pair.
void UsageFactors(const Project& p, int k, int serviceYears,
                  std::array<double, kMaxYearTable + 1>& factor) {
  const int pairs = Cint(p.EnergyData(k, Ed::NumUsagePairs));
  const RowRef<const int> years = Row(p.UsageIndexYear, k);
  const RowRef<const Single> index = Row(p.UsageIndex, k);
  auto* const first = factor.data() + 1;  // year 1
  int v = 0;                               // years filled
  for (int j = 1; j <= pairs && v < serviceYears; ++j) {
    const int run = std::clamp(years[j], 0, serviceYears - v);
    std::fill_n(first + v, run, static_cast<double>(index[j]));
    v += run;
  }
  std::fill_n(first + v, serviceYears - v, 0.0);
}

// EscalationFactor(v), v = 1..ServiceYears: the price level at payment v's
// calendar position over the level at the base date. Whole years sit at the
// same fraction of their calendar years, so only the partial last year needs
// its own calendar position.
void EscalationFactors(const std::array<double, kPriceYears + 2>& index, const TimeBase& tb,
                       double baseElapsed, double offset,
                       const std::array<double, kMaxYearTable + 1>& payAt,
                       std::array<double, kMaxYearTable + 1>& factor) {
  const double perBase = 1 / PriceLevel(index, baseElapsed);
  const int n = tb.WholeServiceYears;
  const double first = offset + (tb.MidYear() ? 0.5 : 1.0);  // year 1's position
  const double firstWhole = std::floor(first);
  const double phi = first - firstWhole;
  for (int v = 1; v <= n; ++v) {
    const auto year = static_cast<size_t>(firstWhole) + static_cast<size_t>(v);  // its calendar year
    const double level = phi == 0 ? index.at(year)
                                   : index.at(year) * std::pow(index.at(year + 1) / index[year], phi);
    factor[static_cast<size_t>(v)] = level * perBase;
  }
  if (tb.PartialYear != 0) {
    const auto sy = static_cast<size_t>(tb.ServiceYears);
    factor[sy] = PriceLevel(index, offset + payAt[sy]) * perBase;
  }
}

// The monthly bills of the rate files, read once per computation.
struct RateCosts {
  std::optional<double> block;   // annual block-rate consumption cost
  std::optional<double> demand;  // annual demand cost
  bool read = false;
};

void ReadRateCosts(const Project& p, RateFileSource& rates, RateCosts& costs) {
  if (costs.read) return;
  costs.read = true;
  if (!p.BlockRateFile.empty())
    costs.block = BlockRateCost(rates.BlockTable(p.BlockRateFile), p.MonthlyUse);
  if (!p.DemandRateFile.empty())
    costs.demand = DemandCost(rates.DemandTable(p.DemandRateFile), p.MonthlyDemand);
}

}  // namespace

double ServiceDateOffset(const Project& p) {
  const int baseMonthIndex = p.DateMonth(Dt::BaseDate) - 1;
  int months = baseMonthIndex;
  const double pc = p.PCPeriodYears;
  if (pc != 0) {
    const int whole = FloorYears(pc);
    months += whole * 12 + Cint((pc - whole) * 12.0);
  }
  return months / 12.0;
}

void ComputeEnergy(Project& p, RateFileSource& rates, LccWork& w, LccResults& r) {
  const TimeBase& tb = w.time;
  const int n = tb.WholeServiceYears;
  const double k = tb.PartialYear;
  const int sy = tb.ServiceYears;
  const double baseElapsed = (p.DateMonth(Dt::BaseDate) - 1) / 12.0;
  const double offset = ServiceDateOffset(p);
  // Year 1's calendar year, an index of the price tables below.
  if (VEXO_NEVER(!(offset >= 0 && offset + 1 <= kPriceYears))) return;

  // Payment times s (after the service date) and their discount factors.
  std::array<double, kMaxYearTable + 1> payAt{}, discount{};
  const double halfYear = tb.MidYear() ? tb.Discount(-0.5) : 1.0;  // D^.5
  for (int v = 1; v <= n; ++v) {
    payAt[static_cast<size_t>(v)] = tb.MidYear() ? v - 0.5 : v;
    discount[static_cast<size_t>(v)] = tb.DiscountYears(v) * halfYear;
  }
  if (k != 0) {
    double s = n + k, d = tb.ServicePeriod;
    if (tb.MidYear()) s = d = k > 0.5 ? n + 0.5 : n + k;
    payAt[static_cast<size_t>(sy)] = s;
    discount[static_cast<size_t>(sy)] = tb.Discount(d);
  }

  RateCosts rateCosts;
  std::array<double, kPriceYears + 2> index{};
  std::array<double, kMaxYearTable + 1> usage{};
  std::array<double, kMaxYearTable + 1> escalation{};
  for (int e = 1; e <= p.NumEnergyUses; ++e) {
    // Annual cost at base-date prices.
    double cost = 0;
    if (p.EnergyData(e, Ed::EnergyTypeCode) != kElectricity) {
      cost = static_cast<double>(p.EnergyData(e, Ed::AnnualConsumption)) *
                 p.EnergyData(e, Ed::PricePerUnit) +
             p.EnergyData(e, Ed::DemandCharge);
    } else {
      ReadRateCosts(p, rates, rateCosts);
      double consumption = 0;
      if (rateCosts.block) {
        consumption = *rateCosts.block;
        double use = 0;
        for (int m = 1; m <= 12; ++m) use += p.MonthlyUse(m);
        p.EnergyData(e, Ed::AnnualConsumption) = ToSingle(use);
        const Single total = p.EnergyData(e, Ed::AnnualConsumption);
        if (total != 0) p.EnergyData(e, Ed::PricePerUnit) = ToSingle(consumption / total);
      } else {
        consumption = static_cast<double>(p.EnergyData(e, Ed::AnnualConsumption)) *
                      p.EnergyData(e, Ed::PricePerUnit);
      }
      double demand = p.EnergyData(e, Ed::DemandCharge);
      if (rateCosts.demand) {
        demand = *rateCosts.demand;
        p.EnergyData(e, Ed::DemandCharge) = ToSingle(demand);
      }
      cost = consumption + demand;
    }

    // Uses mostly share one schedule: its index (a chain of a hundred
    // rounded products) and the payments' escalation factors are computed
    // again only when the schedule is not the previous use's.
    if (e == 1 || !SameEscalation(p, e, e - 1)) {
      PriceIndex(p, e, index);
      EscalationFactors(index, tb, baseElapsed, offset, payAt, escalation);
    }
    const bool usageOn = p.EnergyData(e, Ed::NumUsagePairs) != 0;
    if (usageOn) UsageFactors(p, e, sy, usage);

    // A loop without calls, so that the present value and the running total
    // stay in registers and run side by side.
    double q = 0;
    const RowRange<Single> years = Row(r.YearEnergyCost).Range(1, sy);
    {
      RunningCell total(r.TotalEnergy);
      for (int v = 1, last = k == 0 ? n : sy; v <= last; ++v) {
        const auto vi = static_cast<size_t>(v);
        double x = escalation[vi];
        if (usageOn) x *= usage[vi];
        if (v > n) x *= k;  // the partial last year's share
        q += x * discount[vi];
        const double amount = cost * x;
        AddTo(years[v], amount);
        total.Add(amount);
      }
    }
    const Single pv = ToSingle(cost * q);
    p.EnergyData(e, Ed::PresentValue) = pv;
    AddTo(r.LccTable[lcc::EnergyPV], pv);
  }
}

}  // namespace vexo
