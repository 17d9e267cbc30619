#include "common/random_project.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "base/number_text.h"
#include "common/codes.h"

namespace vexo {

namespace {

// SplitMix64 with a plain modulo reduction: the same numbers everywhere,
// unlike the standard distributions, whose algorithms vary by library.
class Rng {
 public:
  // The multiplier is odd, so different seeds give different states, and the added constant keeps
  // seed 0 from starting at state 0.
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

  uint64_t Next() {
    // The state moves on by a fixed step and only a copy of it is mixed. Unsigned overflow wraps
    // by the language's rules, so the sequence is the same on each platform.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// lo..hi inclusive.
  int Int(int lo, int hi) {
    // An empty or one-value range gives lo without a draw, so the sequence does not advance.
    if (hi <= lo) return lo;
    // The remainder shifts into the range: for 1..12 it is 0..11 plus 1. The width is computed as
    // an int and has to fit one.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  /// Small values more often than large ones: lo..hi, skewed towards lo.
  int Small(int lo, int hi) { return std::min(Int(lo, hi), Int(lo, hi)); }
  // Takes a draw whatever the percentage is; 0 gives false and 100 gives true.
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  template <class T, size_t N>
  const T& Pick(const T (&a)[N]) {
    // Each element has the same chance, so a value listed twice in the array comes up twice as
    // often.
    return a[static_cast<size_t>(Int(0, static_cast<int>(N) - 1))];
  }

 private:
  uint64_t s_;
};

// A text of printable characters without double quotes (they cannot stand in
// a quoted item); now and then a code page 437 letter.
std::string RandomText(Rng& rng, int minLen, int maxLen) {
  // The repeated blanks make word breaks more frequent. The index drawn below ends at sizeof - 2,
  // because sizeof counts the terminating zero as well.
  static const char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      "      ,.-/'&()#%+:;";
  std::string s;
  int n = rng.Int(minLen, maxLen);
  for (int i = 0; i < n; ++i) {
    if (rng.Chance(2))
      s += static_cast<char>(0x82);  // e acute in code page 437
    else
      s += kChars[rng.Int(0, static_cast<int>(sizeof kChars) - 2)];
  }
  // A blank-only name is harmless but unlike anything a user keeps; a
  // trailing blank no field can keep.
  if (n > 0 && s.find_first_not_of(' ') == std::string::npos) s[0] = 'X';
  // Leading blanks may stay; only the last character is replaced, which keeps the length drawn.
  if (n > 0 && s.back() == ' ') s.back() = 'X';
  return s;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string RandomStamp(Rng& rng) {
  // Days end at 28, so that each month of each year has the day drawn.
  return TwoDigits(rng.Int(1, 12)) + "-" + TwoDigits(rng.Int(1, 28)) + "-" +
         std::to_string(rng.Int(1990, 2030)) + "/" + TwoDigits(rng.Int(0, 23)) + ":" +
         TwoDigits(rng.Int(0, 59)) + ":" + TwoDigits(rng.Int(0, 59));
}

// A fraction with `decimals` decimals, lo..hi in units of the last decimal.
Single Fraction(Rng& rng, int lo, int hi, int decimals) {
  // With 4 decimals, 625 stands for .0625, and a range of 0 to 1500 means 0 to 15 %.
  return FileValue(rng.Int(lo, hi) / std::pow(10.0, decimals));
}

// Years as the file would give them back: 18 months are 1.5, and 7 months are cut to .5833333.
Single Months(int months) { return FileValue(months / 12.0); }

Single Dollars(Rng& rng, int maxDollars) {
  // Cents only for limits up to 99,999: five digits and two decimals are the seven digits a value
  // keeps in the file.
  if (rng.Chance(20) && maxDollars <= 99999)
    return FileValue(rng.Int(0, maxDollars * 100) / 100.0);  // with cents
  return FileValue(rng.Int(0, maxDollars));
}

// `count` durations of at least one year adding up to at least `years`.
std::vector<int> Durations(Rng& rng, int count, int years) {
  // Starts with one year each and hands out the rest in portions of 1 to 10. For 3 durations over
  // 10 years, 7 to 12 years are left to spread, so the sum is 10 to 15. The count has to be at
  // least 1.
  std::vector<int> d(static_cast<size_t>(count), 1);
  int rest = std::max(years, count) - count + rng.Small(0, 5);
  while (rest > 0) {
    int k = rng.Int(0, count - 1);
    int add = std::min(rest, rng.Int(1, 10));
    d[static_cast<size_t>(k)] += add;
    rest -= add;
  }
  return d;
}

// `count` distinct months 1..span, in increasing order (fewer when span is short).
std::vector<int> DistinctMonths(Rng& rng, int count, int span) {
  std::vector<int> m;
  // Without this limit the loop below could not end, as there are only `span` different months: 20
  // months asked for in a span of 12 give 12.
  count = std::min(count, span);
  while (static_cast<int>(m.size()) < count) {
    int v = rng.Int(1, span);
    if (std::find(m.begin(), m.end(), v) == m.end()) m.push_back(v);
  }
  std::sort(m.begin(), m.end());
  return m;
}

struct DeprTable {
  const char* file;
  std::vector<double> factors;
};

// The half-year convention tables that ship beside the program.
const DeprTable kMacrs5{"MACRS5", {.20, .32, .192, .1152, .1152, .0576}};
// Seven years take eight factors, because the half-year convention leaves half a year over for an
// eighth; they add up to 1.
const DeprTable kMacrs7{"MACRS7", {.1429, .2449, .1749, .1249, .0893, .0892, .0893, .0446}};

// Factors of a made-up table of n years adding up to about 1.
std::vector<double> MadeUpFactors(Rng& rng, int n) {
  std::vector<double> f(static_cast<size_t>(n));
  // Counts in ten-thousandths. Each year takes at most what is left and at most twice the average
  // share, which is 5000 for 4 years; the last year takes the remainder, so the shares add up to
  // 10000. Later years can come out as 0.
  int left = 10000;
  for (int k = 0; k < n; ++k) {
    int share = k == n - 1 ? left : std::min(left, rng.Int(0, 2 * 10000 / n));
    f[static_cast<size_t>(k)] = share / 10000.0;
    left -= share;
  }
  return f;
}

// One asset's depreciation inputs before they are stored: SetDepreciation writes them for a
// component and SetReplDepreciation for a replacement.
struct Depreciation {
  Single method = 0, period = 0, multiplier = 0, salvage = 0, firstYear = 0;
  std::string file;
  std::vector<double> factors;
};

Depreciation RandomDepreciation(Rng& rng, bool maximum) {
  Depreciation d;
  d.method = maximum ? 4 : static_cast<Single>(rng.Int(0, 4));
  // Method 0 means no depreciation, so the other values stay 0 and nothing more is drawn.
  if (d.method == 0) return d;
  if (d.method == 4) {
    // Only the period (the number of factors), the file and the factors are
    // entered for a table; the other three values stay as they were (0).
    if (maximum) {
      d.file = "LONG35";
      d.factors = MadeUpFactors(rng, kMaxDeprFactors);
    } else if (rng.Chance(60)) {
      const DeprTable& t = rng.Chance(50) ? kMacrs5 : kMacrs7;
      d.file = t.file;
      d.factors = t.factors;
    } else {
      int n = rng.Int(2, kMaxDeprFactors);
      // The name carries the number of factors, as in TABLE12 for twelve.
      d.file = "TABLE" + std::to_string(n);
      d.factors = MadeUpFactors(rng, n);
    }
    // The period is the length of the table, not the number in its name: MACRS5 has 6 factors and
    // so gets 6.
    d.period = static_cast<Single>(d.factors.size());
    return d;
  }
  d.period = static_cast<Single>(rng.Int(3, 39));
  // The multiplier screen field exists for method 2 only and is stored as at
  // least 1.
  d.multiplier = d.method == 2 ? (rng.Chance(50) ? 2.0f : 1.5f) : 1.0f;
  // Salvage runs up to 20 % and the first-year share up to 30 %, both in steps of .001.
  d.salvage = Fraction(rng, 0, 200, 3);
  d.firstYear = Fraction(rng, 0, 300, 3);
  return d;
}

// Believable units per energy type (codes of the titles file).
int UnitFor(Rng& rng, int type) {
  // Repeated entries weight the choice: types 2 and 3 get unit 2 in half of the cases, units 8 and
  // 4 in a quarter each. Type 9 may get any unit.
  switch (type) {
    case 1: return 1;                                              // kWh
    case 2: case 3: { static const int u[] = {2, 2, 8, 4}; return rng.Pick(u); }
    case 4: { static const int u[] = {3, 3, 4, 7}; return rng.Pick(u); }
    case 5: { static const int u[] = {2, 8, 9}; return rng.Pick(u); }
    case 6: { static const int u[] = {5, 9, 4}; return rng.Pick(u); }
    case 7: { static const int u[] = {5, 4, 7}; return rng.Pick(u); }
    case 8: { static const int u[] = {4, 6, 7}; return rng.Pick(u); }
    default: return rng.Int(1, 9);
  }
}

struct StateRegion {
  const char* state;
  int region;
};
// State and region are drawn as a pair, so that the two fields of a project agree.
const StateRegion kStates[] = {{"MA", 1}, {"NY", 1}, {"PA", 1}, {"IL", 2}, {"OH", 2},
                               {"MN", 2}, {"MD", 3}, {"DC", 3}, {"VA", 3}, {"TX", 3},
                               {"FL", 3}, {"CA", 4}, {"CO", 4}, {"WA", 4}, {"US", 5}};

// Writes all five values even for method 0, and the factors from index 1 on, since the table
// counts from 1 while the vector counts from 0.
void SetDepreciation(Project& p, int r, const Depreciation& d) {
  p.ComponentData(r, Cd::DeprMethod) = d.method;
  p.ComponentData(r, Cd::DeprPeriod) = d.period;
  p.ComponentData(r, Cd::DeprRateMultiplier) = d.multiplier;
  p.ComponentData(r, Cd::DeprSalvageShare) = d.salvage;
  p.ComponentData(r, Cd::DeprFirstYearShare) = d.firstYear;
  p.DeprFile(r) = d.file;
  for (size_t k = 0; k < d.factors.size(); ++k)
    p.DeprFactors(r, static_cast<int>(k) + 1) = FileValue(d.factors[k]);
}

void SetReplDepreciation(Project& p, int r, int i, const Depreciation& d) {
  p.ReplacementData(r, i, Rd::DeprMethod) = d.method;
  // Without depreciation only the method is stored; the replacement's other cells are left as they
  // are.
  if (d.method == 0) return;
  p.ReplDeprData(r, i, Rdd::Period) = d.period;
  p.ReplDeprData(r, i, Rdd::RateMultiplier) = d.multiplier;
  p.ReplDeprData(r, i, Rdd::SalvageShare) = d.salvage;
  p.ReplDeprData(r, i, Rdd::FirstYearShare) = d.firstYear;
  p.ReplDeprFile(r, i) = d.file;
  for (size_t k = 0; k < d.factors.size(); ++k)
    p.ReplDeprFactors(r, i, static_cast<int>(k) + 1) = FileValue(d.factors[k]);
}

void Payments(Rng& rng, Single& v) {
  // 12 is listed twice, so two draws in five give monthly payments.
  static const int kPerYear[] = {1, 2, 4, 12, 12};
  v = static_cast<Single>(rng.Pick(kPerYear));
}

}  // namespace

// Goes through the text that NumberText writes and reads it back, so the result is a value that a
// save and a load reproduce. Tests can then compare with == instead of a tolerance.
Single FileValue(double x) {
  std::string text = NumberText(ToSingle(x));
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return ToSingle(v);
}

Project RandomProject(uint64_t seed, const RandomProjectOptions& o) {
  Rng rng(seed);
  const bool maxi = o.maximumSize;
  Project p;
  const int type = o.analysisType >= 1 && o.analysisType <= 7 ? o.analysisType : rng.Int(1, 7);
  const bool tax = type == 1 || type == 2;
  const bool federalEnergy = type == 4 || type == 6;
  const bool financing = type <= 3;
  p.AnalysisType = TypeOfCode(type);
  p.MaxReplacements = MaxReplacementsFor(p.AnalysisType);
  ClearProject(p);
  p.DollarBasis = BasisOfCode(tax ? 2 : type == 3 ? rng.Int(1, 2) : 1);

  // --- General project data.
  p.AlternativeName = RandomText(rng, 1, 30);
  p.Comment = rng.Chance(25) ? "" : RandomText(rng, 1, 49);
  p.DateSaved = rng.Chance(30) ? "" : RandomStamp(rng);
  const int baseYear = rng.Int(1990, 2030);
  // Types 1 and 2 enter dates as plain years, so their planning/construction
  // period is a whole number of years.
  const int baseMonth = tax && rng.Chance(70) ? 1 : rng.Int(1, 12);
  p.BaseDate = FileValue(baseYear + (baseMonth - 1) / 12.0);
  int pcMonths = 0;
  if (maxi)
    pcMonths = tax ? 9 * 12 : 8 * 12 + 6;
  else if (rng.Chance(55))
    pcMonths = tax ? 12 * rng.Int(1, 9) : rng.Int(1, 9 * 12);
  const int maxStudy = federalEnergy ? std::min(99 * 12, pcMonths + 25 * 12) : 99 * 12;
  const int minStudy = std::max(24, pcMonths + 12);
  int studyMonths = maxi ? maxStudy : rng.Small(minStudy, maxStudy);
  if (!maxi && rng.Chance(50)) studyMonths = std::max(minStudy, studyMonths / 12 * 12);
  p.PCPeriodYears = Months(pcMonths);
  p.StudyPeriodYears = Months(studyMonths);
  const int serviceMonths = studyMonths - pcMonths;
  p.DiscountRate = Fraction(rng, 0, 1500, 4);
  p.GeneralInflationRate = p.DollarBasis == DollarBasis::Current ? Fraction(rng, 0, 1200, 4) : 0;
  if (type == 5) p.OmbRateKind = rng.Chance(50) ? OmbRateKind::PublicInvestment : OmbRateKind::CostEffectiveness;
  if (type >= 6 && pcMonths > 0) {
    // Strictly inside the period, so rounding never moves it past an end.
    int j = pcMonths >= 2 ? rng.Int(1, pcMonths - 1) : 0;
    p.MilconMidpointDate = FileValue(baseYear + (baseMonth - 1 + j) / 12.0);  // a month, as entered
  }
  DerivePeriods(p);
  p.TempFinancing.Resize(0, std::max(1, p.PCYears), 0, Tf::kLast);

  // --- Tax data.
  if (tax) {
    TaxParams& t = p.TaxParams;
    t.FederalIncomeTaxRate = Fraction(rng, 0, 3960, 4);
    t.StateIncomeTaxRate = Fraction(rng, 0, 1000, 4);
    t.PropertyTaxRate = Fraction(rng, 0, 500, 4);
    t.CapitalGainsTaxableShare = Fraction(rng, 0, 10000, 4);
    if (type == 1) {
      t.GainTaxTreatment = static_cast<Single>(rng.Int(0, 3));
      t.CreditBasisReduction = Fraction(rng, 0, 9999, 4);
    }
    t.CombinedIncomeTaxRate = CombinedRate(t.FederalIncomeTaxRate, t.StateIncomeTaxRate);
  }

  // --- Capital components.
  p.NumComponents = maxi ? kMaxComponents : rng.Chance(35) ? 0 : rng.Int(1, kMaxComponents);
  for (int r = p.FirstRecord(); r <= p.LastRecord(); ++r) {
    if (p.NumComponents > 0) p.ComponentName(r) = RandomText(rng, 1, 12);
    p.ComponentData(r, Cd::InitialCost) = Dollars(rng, rng.Chance(50) ? 99999 : 5000000);

    if (p.PCYears == 0) {
      p.CostPhasing(r, 1) = 1;
    } else if (type >= 6) {
      p.CostPhasing(r, FloorYears(p.MilconMidpointDate - p.BaseDate) + 1) = 1;
    } else {
      int left = 100;
      for (int t = 1; t <= p.PCYears; ++t) {
        int share = rng.Int(0, left);
        p.CostPhasing(r, t) = FileValue(share / 100.0);
        left -= share;
      }
      p.CostPhasing(r, p.PCYears + 1) = FileValue(left / 100.0);
    }

    if (type == 1) SetDepreciation(p, r, RandomDepreciation(rng, maxi));
    if (p.PCPeriodYears > 0 && !federalEnergy)
      p.ComponentData(r, Cd::PCEscalationRate) = Fraction(rng, -20, 80, 3);
    if (!federalEnergy) p.ComponentData(r, Cd::CapEscalationRate) = Fraction(rng, -20, 80, 3);
    if (tax) {
      p.ComponentData(r, Cd::PropertyAssessedShare) = Fraction(rng, 0, 1000, 3);
      p.ComponentData(r, Cd::TaxCreditRate) = Fraction(rng, 0, 200, 3);
    }
    p.ComponentData(r, Cd::UsefulLife) = rng.Chance(10) ? 999 : Months(rng.Int(12, 60 * 12));
    p.ComponentData(r, Cd::RemainingValueShare) = Fraction(rng, 0, 1000, 3);

    // Replacements, at distinct times inside the service period.
    int numRepl = maxi ? p.MaxReplacements : rng.Small(0, p.MaxReplacements);
    std::vector<int> when = DistinctMonths(rng, numRepl, serviceMonths);
    p.ComponentData(r, Cd::NumReplacements) = static_cast<Single>(when.size());
    for (int i = 1; i <= static_cast<int>(when.size()); ++i) {
      p.ReplacementData(r, i, Rd::Time) = Months(when[static_cast<size_t>(i) - 1]);
      p.ReplacementData(r, i, Rd::Cost) = Dollars(rng, 1000000);
      p.ReplacementData(r, i, Rd::Life) = Months(rng.Int(12, 40 * 12));
      p.ReplacementData(r, i, Rd::RemainingValueShare) = Fraction(rng, 0, 1000, 3);
      if (tax) p.ReplacementData(r, i, Rd::PropertyAssessedShare) = Fraction(rng, 0, 1000, 3);
      if (type == 1) SetReplDepreciation(p, r, i, RandomDepreciation(rng, maxi));
    }

    // OM&R.
    p.OMRData(r, Omr::AnnualOMRCost) = Dollars(rng, 200000);
    // The Federal energy screens have no OM&R escalation (FEMP: none).
    const Single omrEscalation = Fraction(rng, -200, 800, 4);
    if (!federalEnergy) p.OMRData(r, Omr::OMREscalationRate) = omrEscalation;
    // A present value left by an earlier computation; recomputed on the next.
    if (rng.Chance(20)) p.OMRData(r, Omr::AnnualPV) = Dollars(rng, 3000000);
    int numNa = maxi ? kMaxNonAnnual : rng.Chance(50) ? 0 : rng.Small(1, kMaxNonAnnual);
    std::vector<int> naMonths;
    for (int s = 0; s < numNa; ++s) naMonths.push_back(rng.Int(1, serviceMonths));
    std::sort(naMonths.begin(), naMonths.end());
    p.OMRData(r, Omr::NumNonAnnual) = static_cast<Single>(numNa);
    for (int s = 1; s <= numNa; ++s) {
      p.NonAnnualYear(r, s) = Months(naMonths[static_cast<size_t>(s) - 1]);
      p.NonAnnualCost(r, s) = FileValue(rng.Int(1, 100000));
    }
  }

  // --- Financing.
  if (financing) {
    if (p.PCYears > 0 && (maxi || rng.Chance(50))) {
      p.TempLoanShare() = Fraction(rng, 100, 1000, 3);
      p.TempLoanRate() = Fraction(rng, 300, 1500, 4);
      Payments(rng, p.TempLoanPaymentsPerYear());
      p.TempLoanFeeRate() = Fraction(rng, 0, 50, 3);
      p.TempLoanInterestMode() = static_cast<Single>(rng.Int(1, 2));
    }
    p.NumLoans = maxi ? kMaxLoans : rng.Int(0, kMaxLoans);
    int sharesLeft = 1000;  // per mille of the initial cost
    for (int f = 1; f <= p.NumLoans; ++f) {
      int share = f == 1 ? rng.Int(1, maxi ? 600 : 1000) : rng.Int(0, sharesLeft);
      sharesLeft -= share;
      p.LoanData(f, Ld::Share) = FileValue(share / 1000.0);
      p.LoanData(f, Ld::Term) = static_cast<Single>(rng.Int(1, 40));
      p.LoanData(f, Ld::Rate) = Fraction(rng, 300, 1500, 4);
      Payments(rng, p.LoanData(f, Ld::PaymentsPerYear));
      p.LoanData(f, Ld::FeeRate) = Fraction(rng, 0, 50, 3);
      p.LoanData(f, Ld::Kind) = maxi ? static_cast<Single>(f) : static_cast<Single>(rng.Int(1, 3));
    }
  }

  // --- Energy.
  p.NumEnergyUses = maxi ? kMaxEnergyUses : rng.Chance(25) ? 0 : rng.Int(1, kMaxEnergyUses);
  int unitOf[10] = {};
  bool anyDoe = false;
  bool haveElectricity = false;
  for (int e = 1; e <= p.NumEnergyUses; ++e) {
    int code = rng.Int(1, 9);
    if (e == 1 && (maxi || rng.Chance(60))) code = 1;
    if (code == 1 && haveElectricity) code = rng.Int(2, 9);
    haveElectricity = haveElectricity || code == 1;
    if (unitOf[code] == 0) unitOf[code] = UnitFor(rng, code);
    p.EnergyData(e, Ed::EnergyTypeCode) = static_cast<Single>(code);
    p.EnergyData(e, Ed::EnergyUnitCode) = static_cast<Single>(unitOf[code]);
    p.EnergyData(e, Ed::AnnualConsumption) = FileValue(rng.Int(1, 5000000));
    p.EnergyData(e, Ed::PricePerUnit) = Fraction(rng, 1, 99999, 3);
    if (code == 1 || rng.Chance(10))
      p.EnergyData(e, Ed::DemandCharge) = rng.Chance(50) ? 0 : FileValue(rng.Int(1, 50000));

    if (code == 1 && o.rateFiles && (maxi || rng.Chance(40))) {
      // Priced month by month from a block rate file: consumption and price
      // are 0; with a demand charge entered there is no demand rate file.
      p.EnergyData(e, Ed::AnnualConsumption) = 0;
      p.EnergyData(e, Ed::PricePerUnit) = 0;
      static const char* const kBlock[] = {"GSLARGE.BLK", "SMALLCOM.BLK"};
      static const char* const kDemand[] = {"GSLARGE.DMD", "SEASONAL.DMD"};
      p.BlockRateFile = rng.Pick(kBlock);
      if (maxi) p.EnergyData(e, Ed::DemandCharge) = 0;
      if (p.EnergyData(e, Ed::DemandCharge) == 0 && (maxi || rng.Chance(60)))
        p.DemandRateFile = rng.Pick(kDemand);
      for (int m = 1; m <= 12; ++m) {
        p.MonthlyUse(m) = FileValue(rng.Int(1000, 500000));
        if (!p.DemandRateFile.empty()) p.MonthlyDemand(m) = FileValue(rng.Int(10, 2000));
      }
    }

    // DOE rates run one pair per study year, which the schedule tables hold
    // only up to 60 years.
    int escType = maxi ? 1 : rng.Int(1, 3);
    if (escType != 1 && p.StudyYears > kMaxSchedulePairs) escType = 1;
    p.EnergyData(e, Ed::EscalationType) = static_cast<Single>(escType);
    int pairs = 0;
    if (escType == 1) {
      pairs = maxi ? kMaxSchedulePairs : rng.Small(1, std::min(50, p.StudyYears));
      std::vector<int> years = Durations(rng, pairs, p.StudyYears);
      for (int s = 1; s <= pairs; ++s) {
        p.EscalationYear(e, s) = years[static_cast<size_t>(s) - 1];
        p.EscalationRate(e, s) = Fraction(rng, -500, 1000, 4);
      }
      if (rng.Chance(20)) p.DOERateEnergyType(e) = std::min(code, 6);
    } else {
      anyDoe = true;
      p.DOERateEnergyType(e) = code <= 6 ? code : rng.Int(1, 6);
      pairs = p.StudyYears;
      for (int s = 1; s <= pairs; ++s) {
        p.EscalationYear(e, s) = 1;
        p.EscalationRate(e, s) = Fraction(rng, -300, 600, 4);
      }
    }
    p.EnergyData(e, Ed::NumEscalationPairs) = static_cast<Single>(pairs);

    if (maxi || rng.Chance(30)) {
      int up = maxi ? kMaxSchedulePairs : rng.Small(1, std::min(50, p.ServiceYears));
      std::vector<int> years = Durations(rng, up, p.ServiceYears);
      for (int s = 1; s <= up; ++s) {
        p.UsageIndexYear(e, s) = years[static_cast<size_t>(s) - 1];
        p.UsageIndex(e, s) = Fraction(rng, 5000, 20000, 4);
      }
      p.EnergyData(e, Ed::NumUsagePairs) = static_cast<Single>(up);
    }
  }
  if (p.NumEnergyUses > 0) {
    if (anyDoe || rng.Chance(40)) {
      const StateRegion& s = rng.Pick(kStates);
      p.StateCode = s.state;
      p.DOERegion = s.region;
      p.TaxParams.RateScheduleType = static_cast<Single>(rng.Int(1, 3));
      p.EnergyPriceFile = "ENCOST93";
      p.EnergyPriceTitle = "DOE energy price projections 1993";
    }
    // A DOE use's fuel has a price series for the rate schedule, as the
    // editor's fuel substitution sees to: residential 1, 2, 4, 5;
    // commercial 1, 2, 3, 4, 6; industrial 1 to 6.
    const int schedule = Cint(p.TaxParams.RateScheduleType);
    for (int e = 1; e <= p.NumEnergyUses; ++e) {
      if (Cint(p.EnergyData(e, Ed::EscalationType)) == 1) continue;
      int& fuel = p.DOERateEnergyType(e);
      if (schedule == 1 && fuel == 3) fuel = 2;  // residual oil: distillate
      if (schedule == 1 && fuel == 6) fuel = 4;  // coal: natural gas
      if (schedule == 2 && fuel == 5) fuel = 4;  // LPG: natural gas
    }
  }
  return p;
}

namespace {

std::string Show(Single v) { return NumberText(v); }
std::string Show(int v) { return std::to_string(v); }
std::string Show(AnalysisType v) { return std::to_string(CodeOf(v)); }
std::string Show(DollarBasis v) { return std::to_string(CodeOf(v)); }
std::string Show(OmbRateKind v) { return "\"" + OmbRateKindText(v) + "\""; }
std::string Show(const std::string& v) { return "\"" + v + "\""; }

// Collects the differences as lines of text, with Field for single values and Tab for tables, and
// both end in Add, which keeps the limit.
class Differ {
 public:
  Differ(std::vector<std::string>& out, size_t limit) : out_(out), limit_(limit) {}

  template <class T>
  void Field(const char* name, const T& a, const T& b) {
    // Exact comparison, for floating-point values too.
    if (!(a == b)) Add(std::string(name) + ": " + Show(a) + " != " + Show(b));
  }

  template <class T, int R>
  void Tab(const Table<T, R>& a, const Table<T, R>& b) {
    // Bounds come first, because the cell loops index both tables with the bounds of a. A mismatch
    // gives one line and ends the comparison of this table.
    for (int d = 0; d < R; ++d) {
      if (a.Lo(d) != b.Lo(d) || a.Hi(d) != b.Hi(d)) {
        Add(std::string(a.Name()) + ": bounds of dimension " + std::to_string(d + 1) + " " +
            std::to_string(a.Lo(d)) + ".." + std::to_string(a.Hi(d)) + " != " +
            std::to_string(b.Lo(d)) + ".." + std::to_string(b.Hi(d)));
        return;
      }
    }
    // Equal tables, the usual case, are settled here without a visit to each cell.
    if (a == b) return;
    // Chosen at compile time, since a table is indexed with as many subscripts as it has
    // dimensions and the other branches would not fit.
    if constexpr (R == 1) {
      for (int i = a.Lo(0); i <= a.Hi(0); ++i) Cell(a.Name(), {i}, a(i), b(i));
    } else if constexpr (R == 2) {
      for (int i = a.Lo(0); i <= a.Hi(0); ++i)
        for (int j = a.Lo(1); j <= a.Hi(1); ++j) Cell(a.Name(), {i, j}, a(i, j), b(i, j));
    } else {
      for (int i = a.Lo(0); i <= a.Hi(0); ++i)
        for (int j = a.Lo(1); j <= a.Hi(1); ++j)
          for (int k = a.Lo(2); k <= a.Hi(2); ++k)
            Cell(a.Name(), {i, j, k}, a(i, j, k), b(i, j, k));
    }
  }

 private:
  template <class T>
  void Cell(const char* name, std::initializer_list<int> index, const T& a, const T& b) {
    if (a == b) return;
    std::string s = std::string(name) + "(";
    bool first = true;
    for (int i : index) {
      s += (first ? "" : ",") + std::to_string(i);
      first = false;
    }
    Add(s + "): " + Show(a) + " != " + Show(b));
  }

  void Add(std::string s) {
    // Differences beyond the limit are dropped while the comparison runs on. A limit of 0
    // therefore gives an empty list even for projects that differ.
    if (out_.size() < limit_) out_.push_back(std::move(s));
  }

  std::vector<std::string>& out_;
  size_t limit_;
};

}  // namespace

std::vector<std::string> ProjectDifferences(const Project& a, const Project& b, size_t limit) {
  std::vector<std::string> out;
  Differ d(out, limit);
// The macro takes the label from the field's own name, so message and field cannot drift apart. A
// field is compared only if it is listed here, so a new one in Project needs its own line.
#define VEXO_FIELD(f) d.Field(#f, a.f, b.f)
#define VEXO_TAX(f) d.Field("TaxParams." #f, a.TaxParams.f, b.TaxParams.f)
  VEXO_FIELD(AnalysisType);
  VEXO_FIELD(DollarBasis);
  VEXO_FIELD(AlternativeName);
  VEXO_FIELD(Comment);
  VEXO_FIELD(DateSaved);
  VEXO_FIELD(SaveStampText);
  VEXO_FIELD(BaseDate);
  VEXO_FIELD(StudyPeriodYears);
  VEXO_FIELD(PCPeriodYears);
  VEXO_FIELD(DiscountRate);
  VEXO_FIELD(GeneralInflationRate);
  VEXO_FIELD(OmbRateKind);
  VEXO_FIELD(MilconMidpointDate);
  VEXO_FIELD(PropertyTaxDeductibleShare);
  VEXO_FIELD(MortgageDeductibleShare);
  VEXO_TAX(CreditBasisReduction);
  VEXO_TAX(CombinedIncomeTaxRate);
  VEXO_TAX(PropertyTaxRate);
  VEXO_TAX(CapitalGainsTaxableShare);
  VEXO_TAX(GainTaxTreatment);
  VEXO_TAX(RateScheduleType);
  VEXO_TAX(FederalIncomeTaxRate);
  VEXO_TAX(StateIncomeTaxRate);
  VEXO_FIELD(MaxReplacements);
  VEXO_FIELD(PCYears);
  VEXO_FIELD(StudyYears);
  VEXO_FIELD(ServicePeriod);
  VEXO_FIELD(ServiceYears);
  VEXO_FIELD(ServiceDate);
  VEXO_FIELD(StudyEndDate);
  VEXO_FIELD(PCEndDate);
  VEXO_FIELD(NumComponents);
  VEXO_FIELD(NumLoans);
  VEXO_FIELD(NumEnergyUses);
  VEXO_FIELD(EnergyPriceFile);
  VEXO_FIELD(EnergyPriceTitle);
  VEXO_FIELD(StateCode);
  VEXO_FIELD(DOERegion);
  VEXO_FIELD(BlockRateFile);
  VEXO_FIELD(DemandRateFile);
#undef VEXO_FIELD
#undef VEXO_TAX
  // Tables carry their own name for the messages, so Tab needs no label.
  d.Tab(a.DateYear, b.DateYear);
  d.Tab(a.DateMonth, b.DateMonth);
  d.Tab(a.ComponentName, b.ComponentName);
  d.Tab(a.ComponentData, b.ComponentData);
  d.Tab(a.CostPhasing, b.CostPhasing);
  d.Tab(a.DeprFile, b.DeprFile);
  d.Tab(a.DeprFactors, b.DeprFactors);
  d.Tab(a.ReplacementData, b.ReplacementData);
  d.Tab(a.ReplDeprData, b.ReplDeprData);
  d.Tab(a.ReplDeprFile, b.ReplDeprFile);
  d.Tab(a.ReplDeprFactors, b.ReplDeprFactors);
  d.Tab(a.OMRData, b.OMRData);
  d.Tab(a.NonAnnualYear, b.NonAnnualYear);
  d.Tab(a.NonAnnualCost, b.NonAnnualCost);
  d.Tab(a.TempFinancing, b.TempFinancing);
  d.Tab(a.LoanData, b.LoanData);
  d.Tab(a.EnergyData, b.EnergyData);
  d.Tab(a.DOERateEnergyType, b.DOERateEnergyType);
  d.Tab(a.EscalationYear, b.EscalationYear);
  d.Tab(a.EscalationRate, b.EscalationRate);
  d.Tab(a.UsageIndexYear, b.UsageIndexYear);
  d.Tab(a.UsageIndex, b.UsageIndex);
  d.Tab(a.MonthlyUse, b.MonthlyUse);
  d.Tab(a.MonthlyDemand, b.MonthlyDemand);
  return out;
}

}  // namespace vexo
