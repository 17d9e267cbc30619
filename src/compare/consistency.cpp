#include "compare/consistency.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "reports/output_template.h"

namespace vexo {

namespace {

// A single's product with 1000 or 10000 may fall a hair below the whole
// number it stands for; rates are entered to a hundredth of a per cent, so
// a genuine rate is never within this of the next whole number.
constexpr double kProductNoise = 1e-4;

double WholePart(double x) {
  // The noise is added before the floor: 41.9999994 becomes about 42.0001 and counts as 42, while
  // 42.5 still gives 42.
  return std::floor(x + kProductNoise);
}

// "LABEL FOR FILE & = <field>; FOR FILE & = <field><end>": the message of a
// parameter that differs, file 1's name and value first.
std::string Message(const char* label, const char* field, const char* end, const ComparisonEntry& a,
                    double va, const ComparisonEntry& b, double vb) {
  const std::string tmpl =
      std::string(label) + " FOR FILE & = " + field + "; FOR FILE & = " + field + end;
  // The values must follow the order of the fields in the template: name, value, name, value.
  return FormatTemplate(tmpl, {a.FileName, va, b.FileName, vb});
}

// Two different prices printed with as many decimals (three at least) as
// it takes for the texts to differ: $0.0850 and $0.0851, not $0.085 twice.
std::pair<std::string, std::string> DistinctPrices(Single a, Single b) {
  auto fixed = [](Single v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    return std::string(text);
  };
  // Nine significant digits tell any two singles apart; a price below a
  // cent needs that many decimals past its leading zeros.
  for (int decimals = 3; decimals < 20; ++decimals)
    if (fixed(a, decimals) != fixed(b, decimals)) return {fixed(a, decimals), fixed(b, decimals)};
  return {fixed(a, 20), fixed(b, 20)};
}

// "LABEL FOR FILE & = name; FOR FILE & = name.": a code shown by its name.
std::string NamedMessage(const char* label, const ComparisonEntry& a, const std::string& na,
                         const ComparisonEntry& b, const std::string& nb) {
  return FormatTemplate(std::string(label) + " FOR FILE & = &; FOR FILE & = &.",
                        {a.FileName, na, b.FileName, nb});
}

constexpr const char* kYears = "## YEARS";
constexpr const char* kPercent = "##.##%";

void CheckEnergy(const ComparisonEntry& a, const ComparisonEntry& b, const TitleLists& titles,
                 std::vector<EnergyPairCheck>& out) {
  // How many rows of each type file 1 has had so far: the k-th row of a
  // type pairs with the k-th row of that type in file s.
  std::array<int, kEnergyCodes + 1> seen{};
  for (int t = 1; t <= a.NumEnergyUses(); ++t) {
    const EnergyRow& ra = a.Energy(t);
    const int k = ++seen[static_cast<size_t>(ra.TypeCode)];
    const EnergyRow* rb = nullptr;
    for (int h = 1, n = 0; h <= b.NumEnergyUses() && !rb; ++h)
      if (b.Energy(h).TypeCode == ra.TypeCode && ++n == k) rb = &b.Energy(h);
    if (!rb) continue;
    const std::string& type = titles.EnergyTypeNames(ra.TypeCode);
    EnergyPairCheck pair;
    if (ra.Price != rb->Price) {
      const auto [pa, pb] = DistinctPrices(ra.Price, rb->Price);
      pair.PriceWarning = {
          "WARNING: " + type + " price in file " + a.FileName + " ($" + pa + ") is not the same",
          "as in file " + b.FileName + " ($" + pb + ")."};
    }
    if (ra.UnitsCode != rb->UnitsCode)
      pair.UnitsMismatch = {
          FormatTemplate("  WARNING: units (&) for & in file & are not the same",
                         {titles.EnergyUnitNames(ra.UnitsCode), type, a.FileName}),
          FormatTemplate("  as units (&) for & in file &.",
                         {titles.EnergyUnitNames(rb->UnitsCode), type, b.FileName}),
          "  You must use the same units for the same energy type to compare results."};
    out.push_back(std::move(pair));
  }
}

}  // namespace

bool ConsistencyCheck::Consistent() const {
  if (!Mismatches.empty()) return false;
  // A pair is stored even when nothing differs, so a filled EnergyPairs is no mismatch in itself;
  // each pair has to be looked at.
  for (const EnergyPairCheck& p : EnergyPairs)
    if (!p.UnitsMismatch.empty()) return false;
  return true;
}

bool ConsistencyCheck::HasPriceWarning() const {
  for (const EnergyPairCheck& p : EnergyPairs)
    if (!p.PriceWarning.empty()) return true;
  return false;
}

bool DiscountRatesAgree(Single a, Single b) {
  // Nothing is rounded up: .042 and .0425 both give 42 and agree, while .042 and .043 do not.
  return WholePart(static_cast<double>(a) * 1000) == WholePart(static_cast<double>(b) * 1000);
}

bool TaxRatesAgree(Single a, Single b) {
  // The half makes this a rounding to a hundredth of a per cent: .28 and .28004 both give 2800,
  // but .28006 gives 2801.
  return WholePart(static_cast<double>(a) * 10000 + .5) ==
         WholePart(static_cast<double>(b) * 10000 + .5);
}

ConsistencyCheck CheckConsistency(const ComparisonEntry& a, const ComparisonEntry& b,
                                  const TitleLists& titles) {
  // Every difference is reported, so that one round of editing mends them
  // all.
  ConsistencyCheck out;
  std::vector<std::string>& m = out.Mismatches;
  if (a.AnalysisType != b.AnalysisType)
    m.push_back(NamedMessage("ANALYSIS TYPE", a, titles.AnalysisTypeNames(CodeOf(a.AnalysisType)),
                             b, titles.AnalysisTypeNames(CodeOf(b.AnalysisType))));
  if (a.StudyPeriodYears != b.StudyPeriodYears)
    m.push_back(Message("STUDY PERIOD", kYears, ".", a, a.StudyPeriodYears, b, b.StudyPeriodYears));
  if (a.PCPeriodYears != b.PCPeriodYears)
    m.push_back(
        Message("CONSTRUCTION PERIOD", kYears, ".", a, a.PCPeriodYears, b, b.PCPeriodYears));
  if (a.BaseDate != b.BaseDate)
    m.push_back(Message("STARTING DATE", "####", ".", a, a.BaseDate, b, b.BaseDate));
  if (a.DollarBasis != b.DollarBasis)
    m.push_back(NamedMessage("DOLLAR BASIS", a, titles.DollarBasisNames(CodeOf(a.DollarBasis)), b,
                             titles.DollarBasisNames(CodeOf(b.DollarBasis))));

  auto percent = [](Single rate) { return static_cast<double>(rate) * 100; };
  if (!DiscountRatesAgree(a.DiscountRate, b.DiscountRate))
    m.push_back(Message("DISCOUNT RATE", kPercent, "", a, percent(a.DiscountRate), b,
                        percent(b.DiscountRate)));
  struct TaxRate {
    const char* label;
    Single ComparisonEntry::*rate;
  };
  static constexpr TaxRate kTaxRates[] = {
      {"FED TAX RATE", &ComparisonEntry::FederalIncomeTaxRate},
      {"STATE TAX RATE", &ComparisonEntry::StateIncomeTaxRate},
      {"PROPERTY TAX RATE", &ComparisonEntry::PropertyTaxRate},
      {"CAP GAINS TAX RATE", &ComparisonEntry::CapitalGainsTaxableShare},
  };
  for (const TaxRate& t : kTaxRates)
    if (!TaxRatesAgree(a.*t.rate, b.*t.rate))
      m.push_back(Message(t.label, kPercent, "", a, percent(a.*t.rate), b, percent(b.*t.rate)));
  if (a.GainTaxTreatment != b.GainTaxTreatment)
    m.push_back(
        Message("DEPRECIATION TYPE", "#", ".", a, a.GainTaxTreatment, b, b.GainTaxTreatment));

  if (a.NumEnergyUses() > 0 && b.NumEnergyUses() > 0) CheckEnergy(a, b, titles, out.EnergyPairs);
  return out;
}

}  // namespace vexo
