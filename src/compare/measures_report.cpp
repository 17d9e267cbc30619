#include "compare/measures_report.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "base/wrap_words.h"
#include "compare/savings_chart.h"
#include "reports/csv.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

// The width of the text fields of M(41), over the number columns.
constexpr size_t kCostTableNameWidth = 13;

// Labels of the second section of "COMPARE4.FLD", by what each introduces.
namespace M {
enum : int {
  Title = 1,
  BaseCaseCaption = 2,  // followed by a name on the same line
  AlternativeCaption = 3,
  GeneralDataHeading = 4,
  GeneralDataRule = 5,
  AnalysisTypeCaption = 6,
  StudyPeriod = 7,  // years, month, year, month, year
  PCPeriod = 8,
  ServicePeriod = 9,
  DiscountRate = 11,  // per cent, then the dollar basis on the same line
  FederalTaxRate = 12,
  StateTaxRate = 13,
  BaseCaseFile = 14,
  AlternativeFile = 15,
  OperationalSavings = 18,
  AddedInvestment = 19,
  NetSavingsRule = 20,
  NetSavings = 21,
  NoInvestmentDifference1 = 22,
  NoInvestmentDifference2 = 23,
  SirHeading = 24,
  SirFormula = 26,
  Sir = 27,
  SirMeaning = 28,
  AirrHeading = 29,
  AirrReinvestment = 31,  // rate in per cent, years
  Airr = 33,
  OrderReversed1 = 34,
  OrderReversed2 = 35,
  SirNotMeaningful = 36,
  LowerInvestmentPositiveSavings = 37,
  HigherInvestmentNegativeSavings = 38,
  LowerInvestmentNegativeSavings = 39,
  CostTableHeading = 40,
  CostTableNames = 41,  // a line of the two names over their columns
  CostRow = 42,         // caption, base case, alternative, savings
  InitialInvestment = 43,
  Financing = 44,
  OMR = 45,
  PropertyTaxes = 46,
  Energy = 47,
  Replacements = 48,
  ConstructionInterestSaving = 49,
  TaxSavings = 50,
  RemainingValue = 51,
  TotalLcc = 52,
  CostTableRule = 53,
  CostTableTitle = 54,
  GainTax = 55,
  // Captions two rows of the cost table: the investment subtotal and the subtotal of the other
  // costs.
  Subtotal = 58,
  SubtotalRule = 59,
  OtherCostsHeading = 60,
  FederalSir = 62,
  FederalOperationalSavings = 70,
  FederalAddedInvestment = 71,
  FederalSirFormula = 72,
  FederalSirMeaning = 73,
  FederalNote1 = 74,
  FederalNote2 = 75,
  FederalNote3 = 76,
  NetSavingsNote1 = 77,
  NetSavingsNote2 = 78,
  PaybackHeadingWithPC = 79,
  PaybackHeading = 80,
  SimplePaybackReached = 81,  // followed by the year
  SimplePaybackLost = 82,
  DiscountedPaybackReached = 83,
  DiscountedPaybackLost = 84,
  EnergyTitle = 85,
  EnergyHeading1 = 86,
  EnergyHeading2 = 87,
  EnergyRule = 88,
  EnergyRow = 89,  // type, units, base case, alternative, savings
  SimplePaybackNever = 90,
  DiscountedPaybackNever = 91,
  OccupancyPeriod = 92,
  InitialInvestmentBod = 93,
  PaybackHeadingBod = 94,
  AlternativePreferred = 95,
  BaseCasePreferred = 96,
  InvestmentSavedWins = 97,
  NoPayback = 98,
  AirrNotComputed = 99,
};
}  // namespace M

class Writer {
 public:
  Writer(ReportChannel& out, const LabelTable& labels, const TitleLists& titles,
         const ComparisonEntry& base, const ComparisonEntry& alt, const ComparativeMeasures& m)
      : out_(out), m_(labels), titles_(titles), n_(base), j_(alt), cm_(m) {}

  void Write() {
    Heading();
    CostTable();
    NetSavings();
    SirAndAirr();
    // The gap is written here and not in SirAndAirr, which returns early in several cases; this
    // way it follows each of them.
    Empty(4);
    Payback();
    Empty(2);
    // Without cumulative savings both the chart and the gap after it are left out, so no double
    // gap appears before the energy table.
    if (!cm_.SimpleCumulative.empty()) {
      WriteSavingsChart(out_, m_, cm_);
      Empty(2);
    }
    EnergyTable();
  }

 private:
  void Empty(int count = 1) {
    for (int i = 0; i < count; ++i) out_.WriteLine();
  }
  void Line(int label) { out_.WriteLine(m_(label)); }
  void CaptionThen(int label, const std::string& value) {
    // WriteText leaves the line open, so the value lands beside its caption and WriteLine then
    // ends the line.
    out_.WriteText(m_(label));
    out_.WriteLine(value);
  }
  void Through(int label, std::initializer_list<TemplateValue> values) {
    out_.WriteWithTemplate(m_(label), values);
  }
  // from and to are positions in the alternative's DateMonth and DateYear. The number of years is
  // passed in and not derived from those dates, so the caller must give a matching pair.
  void Period(int label, double years, int from, int to) {
    const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
    Through(label, {years, titles_.MonthNames(j_.DateMonth[f]), j_.DateYear[f],
                    titles_.MonthNames(j_.DateMonth[t]), j_.DateYear[t]});
  }
  // Widened before the multiplication, so that the product is formed in double precision.
  static double Percent(Single rate) { return static_cast<double>(rate) * 100; }

  // Steps 2 to 7: who is compared, on which general data, from which files.
  void Heading() {
    const bool military = IsMilitary(j_.AnalysisType);
    Empty();
    Line(M::Title);
    Empty();
    CaptionThen(M::BaseCaseCaption, n_.AlternativeName);
    CaptionThen(M::AlternativeCaption, j_.AlternativeName);
    Empty();
    Line(M::GeneralDataHeading);
    Line(M::GeneralDataRule);
    CaptionThen(M::AnalysisTypeCaption, titles_.AnalysisTypeNames(CodeOf(j_.AnalysisType)));
    Period(M::StudyPeriod, j_.StudyPeriodYears, Dt::BaseDate, Dt::StudyEnd);
    if (j_.PCPeriodYears != 0) {
      Period(M::PCPeriod, j_.PCPeriodYears, Dt::BaseDate, Dt::PCEnd);
      Period(military ? M::OccupancyPeriod : M::ServicePeriod,
             static_cast<double>(j_.StudyPeriodYears) - j_.PCPeriodYears, Dt::ServiceDate,
             Dt::StudyEnd);
    }
    out_.WriteWithTemplate(m_(M::DiscountRate), {Percent(j_.DiscountRate)}, true);
    out_.WriteLine(" " + titles_.DollarBasisNames(CodeOf(j_.DollarBasis)));
    if (HasTaxes(j_.AnalysisType)) {
      Through(M::FederalTaxRate, {Percent(j_.FederalIncomeTaxRate)});
      Through(M::StateTaxRate, {Percent(j_.StateIncomeTaxRate)});
    }
    CaptionThen(M::BaseCaseFile, n_.FileName + std::string(kLccOutputExtension));
    CaptionThen(M::AlternativeFile, j_.FileName + std::string(kLccOutputExtension));
    Empty();
    Line(M::CostTableTitle);
    Empty();
    Line(M::CostTableHeading);
    // Each name over its column in as many lines as it takes, broken at
    // blanks, rather than cut to the column's width.
    const std::vector<std::string> base = WrapWords(n_.AlternativeName, kCostTableNameWidth);
    const std::vector<std::string> alternative =
        WrapWords(j_.AlternativeName, kCostTableNameWidth);
    for (size_t i = 0; i < std::max<size_t>({base.size(), alternative.size(), 1}); ++i)
      Through(M::CostTableNames, {i < base.size() ? base[i] : std::string(),
                                  i < alternative.size() ? alternative[i] : std::string()});
    Line(M::CostTableRule);
  }

  // The savings column is taken from the measures and not subtracted here, so the table agrees
  // with the figures computed from them.
  void Row(int k, int caption) { Through(M::CostRow, {m_(caption), n_.R(k), j_.R(k), cm_.D(k)}); }

  // Step 8: the present values side by side; optional rows only when either
  // alternative has the cost. The other costs' rows are every part of the
  // total LCC outside the investment subtotal, the tax on gains included,
  // so each column adds up to its subtotal.
  void CostTable() {
    Row(Rk::InitialCost,
        IsMilitary(j_.AnalysisType) ? M::InitialInvestmentBod : M::InitialInvestment);
    if (cm_.Shown[Rk::ConstructionInterestSaving])
      Row(Rk::ConstructionInterestSaving, M::ConstructionInterestSaving);
    Line(M::SubtotalRule);
    Row(Rk::InvestmentSubtotal, M::Subtotal);
    Line(M::OtherCostsHeading);
    static constexpr std::pair<int, int> kOtherCosts[] = {
        {Rk::FinancingCosts, M::Financing},      {Rk::OMR, M::OMR},
        {Rk::PropertyTaxes, M::PropertyTaxes},   {Rk::EnergyCosts, M::Energy},
        {Rk::ReplacementCosts, M::Replacements}, {Rk::TaxSavings, M::TaxSavings},
        {Rk::RemainingValue, M::RemainingValue}, {Rk::GainTax, M::GainTax},
    };
    for (const auto& [k, caption] : kOtherCosts)
      if (cm_.Shown[static_cast<size_t>(k)]) Row(k, caption);
    Line(M::SubtotalRule);
    auto others = [](const ComparisonEntry& e) {
      return static_cast<double>(e.R(Rk::TotalLcc)) - e.R(Rk::InvestmentSubtotal);
    };
    Through(M::CostRow, {m_(M::Subtotal), others(n_), others(j_),
                         static_cast<double>(cm_.D(Rk::TotalLcc)) - cm_.D(Rk::InvestmentSubtotal)});
    Line(M::SubtotalRule);
    Row(Rk::TotalLcc, M::TotalLcc);
    Empty(2);
  }

  // The alternative is named first and the base case second, the direction in which the savings
  // are stated.
  std::string Versus(const char* opening) const {
    return CenteredLine(opening + j_.AlternativeName + " COMPARED TO ALTERNATIVE " +
                        n_.AlternativeName);
  }

  // Steps 9 and 10: net savings and the notes on what they count.
  void NetSavings() {
    out_.WriteLine(Versus("NET SAVINGS FROM ALTERNATIVE "));
    Empty(2);
    Through(cm_.Federal ? M::FederalOperationalSavings : M::OperationalSavings,
            {cm_.OperationalSavings});
    Through(cm_.Federal ? M::FederalAddedInvestment : M::AddedInvestment, {cm_.AddedInvestment});
    Line(M::NetSavingsRule);
    Through(M::NetSavings, {cm_.NetSavings});
    Empty();
    // The two branches use different notes, and the notice of a reversed order is printed only in
    // the Federal one.
    if (cm_.Federal) {
      Empty(2);
      Line(M::FederalNote1);
      Line(M::FederalNote2);
      Line(M::FederalNote3);
      if (cm_.OrderReversed) {
        Empty();
        Line(M::OrderReversed1);
        Line(M::OrderReversed2);
        Empty();
      }
    } else {
      Line(M::NetSavingsNote1);
      Line(M::NetSavingsNote2);
    }
    Empty(2);
  }

  // Step 11, by the sign case of the measures.
  void SirAndAirr() {
    // Each case but Computed prints its explanation and returns, so the ratio and the AIRR below
    // are reached only when the SIR has a meaning.
    switch (cm_.Case) {
      case SirCase::NoInvestmentDifference:
        Line(M::NoInvestmentDifference1);
        Line(M::NoInvestmentDifference2);
        return;
      case SirCase::LowerInvestmentPositiveSavings:
        Line(M::SirNotMeaningful);
        Line(M::LowerInvestmentPositiveSavings);
        Line(M::AlternativePreferred);
        return;
      case SirCase::HigherInvestmentNegativeSavings:
        Line(M::SirNotMeaningful);
        Line(M::HigherInvestmentNegativeSavings);
        Line(M::BaseCasePreferred);
        return;
      case SirCase::LowerInvestmentNegativeSavings:
        Line(M::SirNotMeaningful);
        Line(M::LowerInvestmentNegativeSavings);
        // The ratio is not printed in this case but still picks the verdict: 1.5 gives
        // BaseCasePreferred and .8 gives InvestmentSavedWins. A missing ratio counts as 0 and so
        // also gives InvestmentSavedWins.
        Line(cm_.Sir.value_or(0) >= 1 ? M::BaseCasePreferred : M::InvestmentSavedWins);
        return;
      case SirCase::Computed:
        break;
    }
    // Built once, as the same centred line stands under both the SIR and the AIRR heading.
    const std::string title = Versus("FOR ALTERNATIVE ");
    Line(M::SirHeading);
    out_.WriteLine(title);
    Empty(2);
    Line(cm_.Federal ? M::FederalSirFormula : M::SirFormula);
    Through(cm_.Federal ? M::FederalSir : M::Sir, {cm_.Sir.value_or(0)});
    Line(cm_.Federal ? M::FederalSirMeaning : M::SirMeaning);
    Empty(2);
    // Tested before the heading is written, so a missing AIRR leaves a single line and no empty
    // section; it also guards the dereference below.
    if (!cm_.Airr) {
      Line(M::AirrNotComputed);
      return;
    }
    Line(M::AirrHeading);
    out_.WriteLine(title);
    Through(M::AirrReinvestment, {cm_.DiscountRate * 100, cm_.StudyPeriodYears});
    Empty();
    // The measure is a decimal fraction and the label wants per cent: .0712 is passed as 7.12.
    Through(M::Airr, {*cm_.Airr * 100});
  }

  // Prints one line per event in the order given, since savings can turn positive, be lost and
  // recover: reached in year 5, lost in 12 and reached in 15 gives three lines. The never label is
  // used only for an empty list.
  void Events(const std::vector<PaybackEvent>& events, int reached, int lost, int never) {
    for (const PaybackEvent& e : events) {
      out_.WriteText(m_(e.Reached ? reached : lost));
      out_.WriteInteger(e.Year);
      out_.WriteLine();
    }
    if (events.empty()) Line(never);
  }

  // Step 13.
  void Payback() {
    // Ends the section before the headings, so the event lists are not consulted when there is no
    // difference in investment.
    if (cm_.NoInvestmentDifference) {
      Line(M::NoPayback);
      return;
    }
    // Without a construction period the plain heading serves every analysis type; the military one
    // matters only when there is such a period.
    if (j_.PCPeriodYears == 0)
      Line(M::PaybackHeading);
    else
      Line(IsMilitary(j_.AnalysisType) ? M::PaybackHeadingBod : M::PaybackHeadingWithPC);
    Empty();
    Events(cm_.SimplePayback, M::SimplePaybackReached, M::SimplePaybackLost, M::SimplePaybackNever);
    Events(cm_.DiscountedPayback, M::DiscountedPaybackReached, M::DiscountedPaybackLost,
           M::DiscountedPaybackNever);
  }

  // Step 15: annual use by energy type, when either alternative uses energy.
  void EnergyTable() {
    if (n_.NumEnergyUses() == 0 && j_.NumEnergyUses() == 0) return;
    Line(M::EnergyTitle);
    Empty();
    Line(M::EnergyHeading1);
    Line(M::EnergyHeading2);
    Line(M::EnergyRule);
    // Walks the type codes and not the rows of either entry, so the table has at most one line per
    // type, in code order. A row number of 0 means that the entry does not use the type.
    for (int c = 1; c <= kEnergyCodes; ++c) {
      const auto i = static_cast<size_t>(c);
      const int baseRow = n_.EnergyRowOfType[i], altRow = j_.EnergyRowOfType[i];
      if (baseRow == 0 && altRow == 0) continue;
      // The alternative's row is consulted only when the base case has none; the test above
      // guarantees that it is then not 0. When both have the type, the base case's units label
      // both quantities.
      const int units = baseRow != 0 ? n_.Energy(baseRow).UnitsCode : j_.Energy(altRow).UnitsCode;
      const Single base = n_.EnergyQuantityOfType[i], alt = j_.EnergyQuantityOfType[i];
      // The savings are base case minus alternative, so 1200 against 900 shows 300, and a negative
      // figure means that the alternative uses more.
      Through(M::EnergyRow, {titles_.EnergyTypeNames(c), titles_.EnergyUnitNames(units), base, alt,
                             static_cast<double>(base) - alt});
    }
    Empty(2);
  }

  // Several names are easily confused: m_ holds the labels and is called with a label number, cm_
  // holds the measures, n_ is the base case and j_ the alternative.
  ReportChannel& out_;
  const LabelTable& m_;
  const TitleLists& titles_;
  const ComparisonEntry& n_;
  const ComparisonEntry& j_;
  const ComparativeMeasures& cm_;
};

}  // namespace

void WriteComparativeMeasuresReport(ReportChannel& out, const LabelTable& labels,
                                    const TitleLists& titles, const ComparisonEntry& first,
                                    const ComparisonEntry& second, const ComparativeMeasures& m) {
  // BaseCase 0 means the first tagged entry; any other value selects the second.
  // ComparativeMeasuresCsv must keep the same rule, or the two outputs would swap their columns.
  const ComparisonEntry& base = m.BaseCase == 0 ? first : second;
  const ComparisonEntry& alt = m.BaseCase == 0 ? second : first;
  Writer(out, labels, titles, base, alt, m).Write();
}

std::string ComparativeMeasuresCsv(const ComparisonEntry& first, const ComparisonEntry& second,
                                   const ComparativeMeasures& m) {
  const ComparisonEntry& n = m.BaseCase == 0 ? first : second;
  const ComparisonEntry& j = m.BaseCase == 0 ? second : first;
  CsvWriter csv;
  csv.Text("item").Text("base case").Text("alternative").Text("difference").EndRow();
  csv.Text("file").Text(n.FileName).Text(j.FileName).Empty().EndRow();
  csv.Text("alternative name").Text(n.AlternativeName).Text(j.AlternativeName).Empty().EndRow();
  auto costs = [&](const char* item, double base, double alt, double difference) {
    csv.Text(item).Money(ToSingle(base)).Money(ToSingle(alt)).Money(ToSingle(difference));
    csv.EndRow();
  };
  // The savings and the remaining value reduce the LCC; as in every CSV
  // they are positive amounts, subtracted (the entry holds them negated).
  // The tax on gains from remaining values is a cost like the others.
  struct CostRow {
    const char* item;
    int k;
    int sign;
  };
  static constexpr CostRow kRows[] = {
      {"initial investment", Rk::InitialCost, 1},
      {"construction-interest tax saving", Rk::ConstructionInterestSaving, -1},
      {"investment subtotal", Rk::InvestmentSubtotal, 1},
      {"financing", Rk::FinancingCosts, 1},
      {"OM&R", Rk::OMR, 1},
      {"property taxes", Rk::PropertyTaxes, 1},
      {"energy", Rk::EnergyCosts, 1},
      {"replacements", Rk::ReplacementCosts, 1},
      {"tax savings", Rk::TaxSavings, -1},
      {"remaining value", Rk::RemainingValue, -1},
      {"tax on gains from remaining values", Rk::GainTax, 1},
  };
  for (const CostRow& c : kRows)
    costs(c.item, c.sign * static_cast<double>(n.R(c.k)), c.sign * static_cast<double>(j.R(c.k)),
          c.sign * static_cast<double>(m.D(c.k)));
  auto others = [](const ComparisonEntry& e) {
    return static_cast<double>(e.R(Rk::TotalLcc)) - e.R(Rk::InvestmentSubtotal);
  };
  costs("other costs subtotal", others(n), others(j),
        static_cast<double>(m.D(Rk::TotalLcc)) - m.D(Rk::InvestmentSubtotal));
  costs("total LCC", n.R(Rk::TotalLcc), j.R(Rk::TotalLcc), m.D(Rk::TotalLcc));

  auto measure = [&](const char* item, std::optional<double> value, bool money) {
    csv.Text(item).Empty().Empty();
    if (!value)
      csv.Empty();
    else if (money)
      csv.Money(ToSingle(*value));
    else
      csv.Number(ToSingle(*value));
    csv.EndRow();
  };
  measure("net savings", m.NetSavings, true);
  measure("operational savings", m.OperationalSavings, true);
  measure("added investment", m.AddedInvestment, true);
  measure("SIR", m.Sir, false);
  measure("AIRR", m.Airr, false);
  auto payback = [&](const std::vector<PaybackEvent>& events, const char* reached,
                     const char* lost) {
    if (events.empty()) measure(reached, std::nullopt, false);
    for (const PaybackEvent& e : events) {
      csv.Text(e.Reached ? reached : lost).Empty().Empty().Integer(e.Year).EndRow();
    }
  };
  payback(m.SimplePayback, "simple payback year", "simple savings negative again year");
  payback(m.DiscountedPayback, "discounted payback year", "discounted savings negative again year");
  return csv.Take();
}

}  // namespace vexo
