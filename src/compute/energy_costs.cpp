#include "compute/energy_costs.h"

#include <optional>

namespace vexo {

namespace {

constexpr int kElectricity = 1;
// Calendar years the price index covers: every year a payment of a 99-year
// study can fall in, and the one after it.
constexpr int kPriceYears = kMaxYearTable + 1;

// log PriceIndex(k, w), w = 1..kPriceYears. The index itself is a stored
// table (each year's level rounded to a single); the logarithms let one
// exp price a payment anywhere within a year.
void PriceIndexLogs(const Project& p, int k, std::array<double, kPriceYears + 2>& logIndex) {
  const int pairs = Cint(p.EnergyData(k, Ed::NumEscalationPairs));
  int pair = 1;
  int left = pairs >= 1 ? p.EscalationYear(k, 1) : 0;
  Single index = 1;
  logIndex[1] = 0;
  for (int w = 2; w <= kPriceYears + 1; ++w) {
    // The rate of the (w-1)-th escalation year; 0 after the last pair.
    while (pair <= pairs && left <= 0) {
      ++pair;
      left = pair <= pairs ? p.EscalationYear(k, pair) : 0;
    }
    double rate = 0;
    if (pair <= pairs) {
      rate = p.EscalationRate(k, pair);
      --left;
    }
    index = ToSingle(index * (1.0 + rate));
    logIndex[static_cast<size_t>(w)] = std::log(static_cast<double>(index));
  }
}

// UsageFactor(k, v), v = 1..ServiceYears: the index of the pair whose run
// holds year v; 0 after the last pair.
void UsageFactors(const Project& p, int k, int serviceYears,
                  std::array<double, kMaxYearTable + 1>& factor) {
  const int pairs = Cint(p.EnergyData(k, Ed::NumUsagePairs));
  int v = 1;
  for (int j = 1; j <= pairs && v <= serviceYears; ++j) {
    const Single f = p.UsageIndex(k, j);
    for (int n = p.UsageIndexYear(k, j); n > 0 && v <= serviceYears; --n) factor[static_cast<size_t>(v++)] = f;
  }
  for (; v <= serviceYears; ++v) factor[static_cast<size_t>(v)] = 0;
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
  if (!p.BlockRateFile.empty()) {
    const BlockRateTable t = ReadBlockRateFile(p.BlockRateFile, rates.Text(p.BlockRateFile));
    costs.block = BlockRateCost(t, p.MonthlyUse);
  }
  if (!p.DemandRateFile.empty()) {
    const DemandRateTable t = ReadDemandRateFile(p.DemandRateFile, rates.Text(p.DemandRateFile));
    costs.demand = DemandCost(t, p.MonthlyDemand);
  }
}

}  // namespace

double ServiceDateOffset(const Project& p) {
  const int baseMonthIndex = p.DateMonth(1) - 1;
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
  const double baseElapsed = (p.DateMonth(1) - 1) / 12.0;
  const double offset = ServiceDateOffset(p);

  // Payment times s (after the service date) and discount times.
  std::array<double, kMaxYearTable + 1> payAt{}, discountAt{};
  for (int v = 1; v <= n; ++v) {
    payAt[static_cast<size_t>(v)] = tb.MidYear() ? v - 0.5 : v;
    discountAt[static_cast<size_t>(v)] = payAt[static_cast<size_t>(v)];
  }
  if (k != 0) {
    double s = n + k, d = tb.ServicePeriod;
    if (tb.MidYear()) s = d = k > 0.5 ? n + 0.5 : n + k;
    payAt[static_cast<size_t>(sy)] = s;
    discountAt[static_cast<size_t>(sy)] = d;
  }

  RateCosts rateCosts;
  std::array<double, kPriceYears + 2> logIndex{};
  std::array<double, kMaxYearTable + 1> usage{};
  std::array<double, kMaxYearTable + 1> yearFactor{};
  for (int e = 1; e <= p.NumEnergyUses; ++e) {
    // Annual cost at base-date prices.
    double cost = 0;
    if (p.EnergyData(e, Ed::EnergyTypeCode) != kElectricity) {
      cost = static_cast<double>(p.EnergyData(e, Ed::AnnualConsumption)) * p.EnergyData(e, Ed::PricePerUnit) +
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
        consumption = static_cast<double>(p.EnergyData(e, Ed::AnnualConsumption)) * p.EnergyData(e, Ed::PricePerUnit);
      }
      double demand = p.EnergyData(e, Ed::DemandCharge);
      if (rateCosts.demand) {
        demand = *rateCosts.demand;
        p.EnergyData(e, Ed::DemandCharge) = ToSingle(demand);
      }
      cost = consumption + demand;
    }

    // Escalation factor of each payment: the price level at its calendar
    // position over the level at the base date.
    PriceIndexLogs(p, e, logIndex);
    const double logBase = baseElapsed * (logIndex[2] - logIndex[1]);
    const bool usageOn = p.EnergyData(e, Ed::NumUsagePairs) != 0;
    if (usageOn) UsageFactors(p, e, sy, usage);
    double q = 0;
    for (int v = 1; v <= sy; ++v) {
      const auto vi = static_cast<size_t>(v);
      if (v > n && k == 0) break;
      const double position = offset + payAt[vi];  // years from the start of the base year
      double whole = std::floor(position);
      const double phi = position - whole;
      const auto wi = static_cast<size_t>(whole) + 1;
      const double logLevel = logIndex[wi] + phi * (logIndex[wi + 1] - logIndex[wi]);
      double x = std::exp(logLevel - logBase);
      if (usageOn) x *= usage[vi];
      if (v > n) x *= k;  // the partial last year's share
      yearFactor[vi] = x;
      q += x * tb.Discount(discountAt[vi]);
    }

    const Single pv = ToSingle(cost * q);
    p.EnergyData(e, Ed::PresentValue) = pv;
    AddTo(r.LccTable(2, 25), pv);
    for (int v = 1; v <= sy; ++v) {
      if (v > n && k == 0) break;
      const double amount = cost * yearFactor[static_cast<size_t>(v)];
      AddTo(r.YearEnergyCost(v), amount);
      AddTo(r.TotalEnergy, amount);
    }
  }
}

}  // namespace vexo
