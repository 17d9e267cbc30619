#include "compare/comparative_measures.h"

#include <cmath>

#include "base/assert.h"

namespace vexo {

namespace {

// The running sum of the savings of one payback, with the years it changes
// sides.
class PaybackSum {
 public:
  explicit PaybackSum(std::vector<PaybackEvent>& events) : events_(events) {}
  /// A planning/construction term: counted, never a payback year.
  void Add(double saving) { w_ += saving; }
  /// Service year y's term, then the side the sum is on.
  void AddYear(int y, double saving) {
    w_ += saving;
    // Records crossings only, and a sum of exactly 0 counts as reached. Starting from -100, yearly
    // savings of 60, 60 and -50 give -40, 20 and -30, so the events are year 2 reached and year 3
    // lost. A sum that is never negative is recorded in year 1.
    if (w_ >= 0 && !reached_) {
      events_.push_back({y, true});
      reached_ = true;
    } else if (w_ < 0 && reached_) {
      events_.push_back({y, false});
      reached_ = false;
    }
  }
  double Total() const { return w_; }

 private:
  std::vector<PaybackEvent>& events_;
  double w_ = 0;
  bool reached_ = false;
};

void Payback(const ComparisonEntry& n, const ComparisonEntry& j, ComparativeMeasures& m) {
  const int p = j.NumPCCashFlows();
  const int q = j.NumServiceCashFlows();
  // The checks made the periods equal, so the lists are of one length.
  if (VEXO_NEVER(n.NumPCCashFlows() != p || n.NumServiceCashFlows() != q)) return;
  const double base = 1 + m.DiscountRate;
  const double pcPeriod = j.PCPeriodYears;
  PaybackSum simple(m.SimplePayback);
  PaybackSum discounted(m.DiscountedPayback);
  for (int i = 1; i <= p; ++i) {
    const double saving = static_cast<double>(n.PCCashFlows(i)) - j.PCCashFlows(i);
    // Years 1..p-1 are paid at their starts; the last value at the service date.
    const double at = i < p ? i - 1 : pcPeriod;
    simple.Add(saving);
    // With three values and a period of 2 years the exponents are 0, 1 and 2. A single value is
    // discounted by the period itself.
    discounted.Add(saving / std::pow(base, at));
  }
  m.SimpleCumulative.assign(1, simple.Total());
  m.DiscountedCumulative.assign(1, discounted.Total());
  for (int y = 1; y <= q; ++y) {
    const double saving = static_cast<double>(n.ServiceCashFlows(y)) - j.ServiceCashFlows(y);
    simple.AddYear(y, saving);
    discounted.AddYear(y, saving / std::pow(base, y + pcPeriod));
    m.SimpleCumulative.push_back(simple.Total());
    m.DiscountedCumulative.push_back(discounted.Total());
  }
  m.FinalSimpleSavings = simple.Total();
  m.FinalDiscountedSavings = discounted.Total();
}

SirCase CaseOf(double investmentDifference, double addedInvestment, double savings) {
  // Must come first: the caller divides by the added investment in two of the cases below.
  if (investmentDifference == 0) return SirCase::NoInvestmentDifference;
  if (addedInvestment < 0 && savings > 0) return SirCase::LowerInvestmentPositiveSavings;
  if (addedInvestment > 0 && savings < 0) return SirCase::HigherInvestmentNegativeSavings;
  if (addedInvestment < 0 && savings < 0) return SirCase::LowerInvestmentNegativeSavings;
  return SirCase::Computed;
}

}  // namespace

ComparativeMeasures ComputeComparativeMeasures(const ComparisonEntry& first,
                                               const ComparisonEntry& second) {
  ComparativeMeasures m;
  if (first.R(Rk::InvestmentSubtotal) > second.R(Rk::InvestmentSubtotal)) {
    m.BaseCase = 1;
    m.Alternative = 0;
  }
  const ComparisonEntry& n = m.BaseCase == 0 ? first : second;
  const ComparisonEntry& j = m.BaseCase == 0 ? second : first;

  m.D.Resize(1, Rk::kLast);
  for (int k = 1; k <= Rk::kLast; ++k) {
    m.D(k) = ToSingle(static_cast<double>(n.R(k)) - j.R(k));
    m.Shown[static_cast<size_t>(k)] = n.R(k) != 0 || j.R(k) != 0;
  }
  // An exact test on the difference after rounding to Single.
  m.NoInvestmentDifference = m.D(Rk::InvestmentSubtotal) == 0;
  m.DiscountRate = n.DiscountRate;
  m.StudyPeriodYears = n.StudyPeriodYears;

  m.Federal = IsFederal(j.AnalysisType);
  double investment = m.D(Rk::InvestmentSubtotal);
  if (m.Federal) {
    investment = ToSingle(investment + m.D(Rk::ReplacementCosts) + m.D(Rk::RemainingValue));
    auto related = [](const ComparisonEntry& e) {
      return static_cast<double>(e.R(Rk::ReplacementCosts)) + e.R(Rk::InvestmentSubtotal) +
             e.R(Rk::RemainingValue);
    };
    const double s1 = related(first), s2 = related(second);
    // With R(20), R(18), R(1) of 100, 80, -10 for the first entry and 120, 20, -5 for the second,
    // the first is the base case, yet the sums are 170 and 135, so the order is reversed.
    m.OrderReversed = (s1 > s2 && m.BaseCase == 0) || (s1 < s2 && m.BaseCase == 1);
  }
  m.InvestmentDifference = investment;
  m.AddedInvestment = -investment;
  m.NetSavings = m.D(Rk::TotalLcc);
  m.OperationalSavings = m.NetSavings - investment;

  m.Case = CaseOf(investment, m.AddedInvestment, m.OperationalSavings);
  if (m.Case == SirCase::LowerInvestmentNegativeSavings || m.Case == SirCase::Computed) {
    // dI is not 0 in both cases.
    const double sir = m.OperationalSavings / m.AddedInvestment;
    m.Sir = sir;
    // A ratio of 2 over 10 years at 3 % gives 1.03 x 2^0.1 - 1, about 0.104. Zero operational
    // savings give a ratio of 0 and no AIRR.
    if (m.Case == SirCase::Computed && sir > 0 && !VEXO_NEVER(!(m.StudyPeriodYears > 0)))
      m.Airr = (1 + m.DiscountRate) * std::pow(sir, 1 / m.StudyPeriodYears) - 1;
  }

  // Uses the unadjusted test, so a Federal pair can have paybacks even when its adjusted
  // investment difference is 0.
  if (!m.NoInvestmentDifference) Payback(n, j, m);
  return m;
}

std::optional<int> LastingPayback(const std::vector<PaybackEvent>& events) {
  if (events.empty() || !events.back().Reached) return std::nullopt;
  return events.back().Year;
}

}  // namespace vexo
