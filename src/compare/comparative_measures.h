// The comparative measures of two alternatives: which is the base case,
// the differences of their present-value results, net savings, the
// savings-to-investment ratio (SIR), the adjusted internal rate of return
// (AIRR) and the simple and discounted payback years. One pure function of
// two consistent entries (consistency.h); the report (measures_report.h)
// and the command line's CSV print what it returns.
//
// Invariants:
//   1. Money is present value at the base date in dollars, as the entries
//      hold it; differences are base case minus alternative, so a positive
//      difference is a saving of the alternative. The payback sums are of
//      undiscounted (simple) or discounted yearly cash flows, base case
//      minus alternative.
//   2. The base case is the entry with the lower investment subtotal R(20);
//      equal subtotals make the first entry the base case.
//   3. One discount rate d and one study period T throughout: the base
//      case's. AIRR = (1 + d) x SIR^(1/T) - 1, and the discounted payback
//      divides the planning/construction year i's cash flow by (1 + d)^(i-1),
//      the cash at the service date by (1 + d)^PCPeriodYears (the time it is
//      paid) and service year y's by (1 + d)^(y + PCPeriodYears).
//   4. In the Federal analysis types (4 to 7) the investment-related costs
//      include replacements and remaining values: the investment difference
//      becomes D(20) + D(18) + D(1). Whether there is an investment
//      difference at all (for the payback) is decided before that.
//   5. SIR and AIRR exist only in the sign cases that give them a meaning
//      (SirCase); nothing divides by a zero investment difference or takes
//      the root of a ratio that is not positive.
//   6. When every amount of both alternatives falls at the end of a service
//      year (types 3 to 5, no planning/construction period, whole-year
//      periods and event times, no loans paid within the year), the
//      discounted cumulative savings after the last year equal the net
//      savings.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "compare/comparison_set.h"

namespace vexo {

/// How the signs of the added investment and the operational savings
/// decide what the SIR and AIRR part of the report says.
enum class SirCase {
  NoInvestmentDifference,           ///< adjusted D(20) = 0: neither is computed
  LowerInvestmentPositiveSavings,   ///< dI < 0, S > 0: the alternative is preferred
  HigherInvestmentNegativeSavings,  ///< dI > 0, S < 0: the base case is preferred
  LowerInvestmentNegativeSavings,   ///< dI < 0, S < 0: SIR weighs the two
  Computed,                         ///< dI > 0 and S >= 0, or dI < 0 and S = 0
};

/// A year in which the cumulative savings change sides.
struct PaybackEvent {
  int Year = 0;          ///< service year, 1..q
  bool Reached = false;  ///< true: turned non-negative; false: negative again
  bool operator==(const PaybackEvent&) const = default;
};

struct ComparativeMeasures {
  /// Which entry of the pair (0 = first, 1 = second) is the base case N and
  /// which the alternative J.
  int BaseCase = 0;
  int Alternative = 1;

  /// D(k) = R(N, k) - R(J, k), k = 1..Rk::kLast, before the Federal
  /// adjustment; present values, dollars.
  Table<Single, 1> D{"D"};
  /// U(k), k = 1..Rk::kLast: R(N, k) or R(J, k) is not 0 (the cost table
  /// shows the row).
  std::array<bool, Rk::kLast + 1> Shown{};

  bool Federal = false;                 ///< analysis type 4 to 7
  bool NoInvestmentDifference = false;  ///< D(20) = 0, before the adjustment
  /// Federal types: S1 = R(1,18) + R(1,20) + R(1,1), S2 likewise; true
  /// when the adjustment makes the base case the one with the higher
  /// investment-related costs (S1 > S2 with the first entry as base case,
  /// or S1 < S2 with the second).
  bool OrderReversed = false;

  /// D(20) after the Federal adjustment (= D(20) for types 1 to 3).
  double InvestmentDifference = 0;
  double AddedInvestment = 0;     ///< dI = -InvestmentDifference
  double OperationalSavings = 0;  ///< S = D(15) - InvestmentDifference
  double NetSavings = 0;          ///< NS = D(15)

  SirCase Case = SirCase::NoInvestmentDifference;
  /// S / dI in the cases LowerInvestmentNegativeSavings and Computed.
  std::optional<double> Sir;
  /// In the case Computed with SIR > 0: (1 + d) x SIR^(1/T) - 1.
  std::optional<double> Airr;
  double DiscountRate = 0;      ///< d, the base case's
  double StudyPeriodYears = 0;  ///< T, the base case's

  /// Every year the cumulative savings turn non-negative and every later
  /// year they turn negative again; empty when there is no investment
  /// difference, or when payback is never reached.
  std::vector<PaybackEvent> SimplePayback;
  std::vector<PaybackEvent> DiscountedPayback;
  /// The cumulative savings after the last service year.
  double FinalSimpleSavings = 0;
  double FinalDiscountedSavings = 0;
  /// The cumulative savings year by year, undiscounted and discounted as
  /// the paybacks sum them: index 0 at the service date (every
  /// planning/construction year and the cash paid at the service date),
  /// index y after service year y = 1..q. Empty when there is no investment
  /// difference.
  std::vector<double> SimpleCumulative;
  std::vector<double> DiscountedCumulative;
};

/// The measures of `first` and `second` (in tagging order), which must have
/// passed the consistency checks; cash-flow lists of different lengths are
/// an internal failure.
ComparativeMeasures ComputeComparativeMeasures(const ComparisonEntry& first,
                                               const ComparisonEntry& second);

/// The service year from which the cumulative savings stay non-negative to
/// the end of the study: the last event when it is a "reached" one.
std::optional<int> LastingPayback(const std::vector<PaybackEvent>& events);

}  // namespace vexo
