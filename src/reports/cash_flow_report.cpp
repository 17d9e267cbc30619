#include "reports/cash_flow_report.h"

#include <algorithm>
#include <vector>

#include "project/titles_file.h"
#include "reports/csv.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "reports/report_text.h"

namespace vexo {

namespace {

// The streams of one year, as the report's tables and the CSV show them.
struct YearFlows {
  // Financing of the initial investment.
  double equity = 0, loanFees = 0, interestPaid = 0, loansDrawn = 0;
  // Capital-related.
  double initialCash = 0, replacements = 0, loanPrincipal = 0, remainingValue = 0, netCapital = 0;
  // Operating.
  double annualOMR = 0, nonAnnualOMR = 0, energy = 0, propertyTax = 0, operating = 0;
  // Total before taxes.
  double financing = 0, beforeTax = 0;
  // After taxes (types 1 and 2).
  double capitalAfterTax = 0, operatingAfterTax = 0, financingAfterTax = 0, afterTax = 0;
  // Depreciation (type 1).
  double depreciation = 0, replacementDepreciation = 0;
};

// Planning/construction year t: the equity paid, the temporary loan's draw
// and its fees and interest; no service-year streams.
YearFlows PlanningYear(const Project& p, const LccResults& r, int t) {
  YearFlows y;
  y.equity = r.PCYearPayments(Pyp::Equity, t);
  y.loanFees = p.TempFinancing(t, Tf::Fee);
  y.interestPaid = p.TempFinancing(t, Tf::InterestPaid);
  y.loansDrawn = p.TempFinancing(t, Tf::Draw);
  // The whole equity payment counts as capital. The loan draw is kept for the financing table and
  // the CSV but enters neither capital nor the total: equity 1000, draw 4000 and fees plus
  // interest 50 give a before-tax flow of 1050.
  y.initialCash = y.equity;
  y.netCapital = y.equity;
  y.financing = p.TempFinancing(t, Tf::FeePlusInterest);
  y.beforeTax = y.equity + y.financing;
  // Without taxes these fields keep their 0, which does not mean a zero after-tax flow; test
  // HasTaxes before using them.
  if (HasTaxes(p.AnalysisType)) {
    y.capitalAfterTax = r.PCEquityCash(t);
    y.financingAfterTax = r.PCFinancingAfterTax(t);
    y.afterTax = r.PCCashFlowAfterTax(t);
  }
  return y;
}

// Service year v; the first holds what is paid and lent at the service date.
YearFlows ServiceYear(const Project& p, const LccResults& r, int v) {
  YearFlows y;
  // Only the financing table's service-date line and the CSV use these three. The capital columns
  // and totals below are read ready-made from the results and do not build on them.
  if (v == 1) {
    y.equity = r.LccTable[lcc::ServiceDateCash];
    y.loanFees = r.LccTable[lcc::LoanFees];
    y.loansDrawn = r.LccTable[lcc::LoanAmounts];
  }
  y.initialCash = r.YearServiceDateCash(v);
  y.replacements = r.YearReplacementCost(v);
  y.loanPrincipal = r.YearLoanPrincipal(v);
  y.remainingValue = r.YearRemainingValue(v);
  y.netCapital = r.YearCapitalNet(v);
  y.annualOMR = r.YearAnnualOMR(v);
  y.nonAnnualOMR = r.YearNonAnnualOMR(v);
  y.energy = r.YearEnergyCost(v);
  y.propertyTax = r.YearPropertyTax(v);
  y.operating = r.YearOperatingTotal(v);
  y.financing = r.YearInterest(v);
  y.beforeTax = r.BeforeTaxCashFlow(v);
  if (HasTaxes(p.AnalysisType)) {
    y.capitalAfterTax = r.YearCapitalNetAfterTax(v);
    // The tax saving lowers the cost: an operating total of 1000 with a saving of 300 leaves 700.
    // The cast makes the subtraction run in double.
    y.operatingAfterTax =
        static_cast<double>(r.YearOperatingTotal(v)) - r.YearOperatingTaxSaving(v);
    y.financingAfterTax = static_cast<double>(r.YearInterest(v)) - r.YearInterestTaxSaving(v);
    y.afterTax = r.AfterTaxCashFlow(v);
  }
  // Summed over all records for the CSV; the printed schedules read the results themselves. Other
  // analysis types leave both fields at 0.
  if (p.AnalysisType == AnalysisType::BusinessTax) {
    for (int c = p.FirstRecord(); c <= p.LastRecord(); ++c) {
      y.depreciation += r.ComponentDepreciation(c, v);
      for (int i = 1; i <= r.ReplacementDepreciation.Hi(1); ++i)
        y.replacementDepreciation += r.ReplacementDepreciation(c, i, v);
    }
  }
  return y;
}

// The month and year of planning/construction year t's row: the start of
// the year, but for military construction the year that holds the
// construction midpoint shows the midpoint, where its whole cost is taken.
struct MonthYear {
  int month = 0, year = 0;
};
MonthYear PlanningRowDate(const Project& p, int t) {
  const int midYear = p.DateYear(Dt::MilconMidpoint);
  const int midMonth = p.DateMonth(Dt::MilconMidpoint);
  const int monthsIn =
      (midYear - p.DateYear(Dt::BaseDate)) * 12 + midMonth - p.DateMonth(Dt::BaseDate);
  if (IsMilitary(p.AnalysisType) && midYear != 0 && monthsIn >= 0 && monthsIn / 12 + 1 == t)
    return {midMonth, midYear};
  return {p.DateMonth(Dt::BaseDate), p.DateYear(Dt::BaseDate) + t - 1};
}

// The tables by component (the investment and its depreciation): a
// column's width (a blank and 13 for $1,000,000,000), the width of the
// investment table's date and of the depreciation's year, and the most
// components one table holds beside the total within 79 columns.
constexpr size_t kMoneyColumnWidth = 14;
constexpr size_t kInvestmentDateWidth = 9;
constexpr size_t kDepreciationYearWidth = 5;
constexpr int kComponentsInOneTable = 4;

// The columns of each table by component, as indexes into a row of `n`
// components and their total (index n): all in one table when they fit,
// else components 1 to 3 a table and the total beside the last ones.
std::vector<std::vector<size_t>> ComponentTables(int n) {
  const int perTable = n <= kComponentsInOneTable ? n : 3;
  std::vector<std::vector<size_t>> tables;
  for (int first = 0;; first += perTable) {
    const int last = std::min(n, first + perTable);
    std::vector<size_t>& columns = tables.emplace_back();
    for (int c = first; c < last; ++c) columns.push_back(static_cast<size_t>(c));
    if (last == n) {
      columns.push_back(static_cast<size_t>(n));
      return tables;
    }
  }
}

// The blanks that centre a table `width` wide in 80 columns.
std::string CentringIndent(size_t width) {
  return std::string(width < 80 ? (80 - width) / 2 : 0, ' ');
}

std::string Format(std::string_view tmpl, std::initializer_list<TemplateValue> values) {
  return FormatTemplate(tmpl, values);
}

// `s` right-aligned in `width` characters, cut to its first `width`.
std::string RightAligned(const std::string& s, size_t width) {
  // With a width of 9, "Roof" gets five blanks in front, so that a heading ends where its
  // right-aligned amounts end; a longer name loses its end, not its start.
  if (s.size() >= width) return s.substr(0, width);
  return std::string(width - s.size(), ' ') + s;
}

class CashFlowReport : private LabelledLines {
 public:
  CashFlowReport(ReportChannel& out, const LabelTable& l, const TitleLists& titles,
                 const Project& p, const LccResults& r, const CashFlowReportFacts& facts)
      : LabelledLines(out, l), titles_(titles), p_(p), r_(r), facts_(facts) {
    // Any loan, or a temporary loan share other than 0, counts as financed. The flag adds the
    // financing section and selects the wider capital and totals tables, so one report keeps to
    // one layout.
    financed_ = p.NumLoans > 0 || p.TempLoanShare() != 0;
    if (HasTaxes(p.AnalysisType)) {
      before_ = "(BEFORE TAX ADJUSTMENTS)";
      after_ = "(AFTER TAX ADJUSTMENTS)";
    }
    for (int t = 1; t <= p.PCYears; ++t) planning_.push_back(PlanningYear(p, r, t));
    for (int v = 1; v <= p.ServiceYears; ++v) service_.push_back(ServiceYear(p, r, v));
  }

  void Write() {
    Heading();
    Investment();
    if (financed_) Financing();
    Capital();
    Operating();
    Totals(before_, false);
    if (HasTaxes(p_.AnalysisType)) Totals(after_, true);
    if (p_.AnalysisType == AnalysisType::BusinessTax) Depreciation();
  }

 private:
  bool Military() const { return IsMilitary(p_.AnalysisType); }
  const std::string& Month(int dateIndex) const {
    return MonthName(titles_, p_.DateMonth(dateIndex));
  }
  int Year(int dateIndex) const { return p_.DateYear(dateIndex); }

  // A year's row through label `k`: its month name and year, then the
  // amounts, which `columns` rounds and sums.
  void PlanningRow(int k, int t, PrintedColumns& columns, const std::vector<double>& amounts) {
    const MonthYear at = PlanningRowDate(p_, t);
    Through(k, LineValues({MonthName(titles_, at.month), at.year}, columns.Row(amounts)));
  }
  void ServiceRow(int k, int v, PrintedColumns& columns, const std::vector<double>& amounts) {
    Through(k, LineValues({Month(Dt::ServiceDate), Year(Dt::ServiceDate) + v - 1},
                          columns.Row(amounts)));
  }
  // One table of year rows and its totals line: `planning` and `service`
  // give the amounts of a year.
  template <class Planning, class Service>
  void YearTable(int rowLabel, int totalLabel, size_t columns, Planning planning, Service service) {
    PrintedColumns sums(columns);
    for (size_t t = 0; t < planning_.size(); ++t)
      PlanningRow(rowLabel, static_cast<int>(t) + 1, sums, planning(planning_[t]));
    for (size_t v = 0; v < service_.size(); ++v)
      ServiceRow(rowLabel, static_cast<int>(v) + 1, sums, service(service_[v]));
    Through(totalLabel, LineValues({}, sums.Sums()));
  }

  // --- 1. Heading.
  void Heading() {
    const std::string stars(79, '*');
    const DateTime& at = facts_.PrintedAt;
    out_.WriteLine(stars);
    Line(1);
    out_.WriteLine(stars);
    out_.WriteLine();
    out_.WriteLine();
    Through(2, {p_.AlternativeName});
    out_.WriteLine("COMMENT: " + p_.Comment);
    out_.WriteLine(L(3) + DateText(at) + " " + TimeText(at));
    Through(13, {facts_.InputFileName, p_.DateSaved});
    Through(4, {p_.StudyPeriodYears, Month(Dt::BaseDate), Year(Dt::BaseDate), Month(Dt::StudyEnd),
                Year(Dt::StudyEnd)});
    if (p_.PCPeriodYears != 0) {
      Through(5, {p_.PCPeriodYears, Month(Dt::BaseDate), Year(Dt::BaseDate), Month(Dt::PCEnd),
                  Year(Dt::PCEnd)});
      Through(Military() ? 69 : 6, {p_.ServicePeriod, Month(Dt::ServiceDate), Year(Dt::ServiceDate),
                                    Month(Dt::StudyEnd), Year(Dt::StudyEnd)});
      if (Military()) Through(37, {Month(Dt::MilconMidpoint), Year(Dt::MilconMidpoint)});
    }
    Through(9, {TitleFor(titles_.AnalysisTypeNames, CodeOf(p_.AnalysisType))});
    if (HasTaxes(p_.AnalysisType)) {
      const TaxParams& t = p_.TaxParams;
      // Rates are stored as fractions and printed as percentages. The second line is the effective
      // rate on capital gains: a taxable share of 0.5 at a combined rate of 0.4 prints 20.
      const double c = t.CombinedIncomeTaxRate;
      Through(10, {c * 100});
      Through(11, {t.CapitalGainsTaxableShare * c * 100});
      Through(12, {t.PropertyTaxRate * 100.0});
    }
    if (p_.DollarBasis == DollarBasis::Constant)
      out_.WriteWithTemplate(
          "All costs in constant #### dollars (i.e., excluding general inflation)",
          {Year(Dt::BaseDate)});
    else
      out_.WriteLine("All costs in current dollars (i.e., including general inflation)");
    out_.WriteLine();
    out_.WriteLine();
    Line(14);
    if (p_.PCYears > 0) Line(Military() ? 72 : 15);
    out_.WriteLine();
  }

  // --- 2. Initial investment by component and year. After nine columns of
  // date, a column of 14 per component and one for the year's total, so that
  // $1,000,000,000 fits every amount. Five columns fill 79: with more than
  // four components the table is printed twice, components 1 to 3 and then
  // the rest with the total, each centred and each with its column totals.
  void Investment() {
    const int n = p_.NumComponents;
    // The rows first, so that each table prints the same rounded amounts.
    PrintedColumns sums(static_cast<size_t>(n) + 1);
    std::vector<std::string> dates;
    std::vector<std::vector<double>> rows;
    for (int t = 1; t <= p_.PCYears + 1; ++t) {
      const bool atService = t == p_.PCYears + 1;
      const MonthYear at = atService
                               ? MonthYear{p_.DateMonth(Dt::ServiceDate), Year(Dt::ServiceDate)}
                               : PlanningRowDate(p_, t);
      std::vector<double> amounts;
      for (int r = 1; r <= n; ++r) amounts.push_back(r_.ComponentPayment(r, t));
      amounts.push_back(r_.PCYearInitialCost(t));
      dates.push_back(Format("\\ \\ #### ", {MonthName(titles_, at.month), at.year}));
      rows.push_back(sums.Row(amounts));
    }
    for (const std::vector<size_t>& columns : ComponentTables(n))
      InvestmentTable(columns, columns.back() == static_cast<size_t>(n), dates, rows, sums);
  }

  void InvestmentTable(const std::vector<size_t>& columns, bool withTotal,
                       const std::vector<std::string>& dates,
                       const std::vector<std::vector<double>>& rows, const PrintedColumns& sums) {
    const bool components = p_.NumComponents > 0;
    const std::string indent =
        CentringIndent(kInvestmentDateWidth + kMoneyColumnWidth * columns.size());
    const std::string rule = " " + std::string(kMoneyColumnWidth - 1, '-');
    auto right = [](const std::string& text) { return RightAligned(text, kMoneyColumnWidth); };
    std::string h1 = indent + (components ? "COMPONENT" : "YEAR     ");
    std::string h2 = indent + (components ? "YEAR     " : "         ");
    std::string h3 = indent + std::string(kInvestmentDateWidth, '-');
    std::string ruleLine = indent + (components ? "TOTAL BY " : "         ");
    std::string totals = indent + (components ? "COMPONENT" : "TOTAL    ");
    for (size_t c : columns) {
      const bool total = withTotal && c == columns.back();
      const int r = static_cast<int>(c) + 1;
      h1 += right(total ? "TOTAL" : "(" + std::to_string(r) + ")");
      h2 += right(total ? "(BY YEAR)" : " " + p_.ComponentName(r));
      h3 += rule;
      ruleLine += rule;
      totals += Format(" ############,", {sums.Sum(c)});
    }
    out_.WriteLine(h1);
    out_.WriteLine(h2);
    out_.WriteLine(h3);
    for (size_t t = 0; t < rows.size(); ++t) {
      std::string line = indent + dates[t];
      for (size_t c : columns) line += Format(" ############,", {rows[t][c]});
      out_.WriteLine(line);
    }
    out_.WriteLine(ruleLine);
    out_.WriteLine(totals);
    out_.WriteLine();
  }

  // --- 3. Financing of the initial investment: equity, fees, interest and
  // loans in each planning/construction year and at the service date.
  void Financing() {
    out_.WriteLine();
    Through(Military() ? 70 : 16, {Month(Dt::ServiceDate), Year(Dt::ServiceDate)});
    out_.WriteLine();
    Line(17);
    Line(18);
    Line(63);
    // The last column is the sum of the row's printed amounts.
    PrintedColumns sums(5);
    auto amounts = [](double equity, double fees, double interest, double loans) {
      return std::vector<double>{equity, fees, interest, loans,
                                 Whole(equity) + Whole(fees) + Whole(interest) + Whole(loans)};
    };
    for (size_t t = 0; t < planning_.size(); ++t) {
      const YearFlows& y = planning_[t];
      PlanningRow(19, static_cast<int>(t) + 1, sums,
                  amounts(y.equity, y.loanFees, y.interestPaid, y.loansDrawn));
    }
    if (!service_.empty()) {
      const YearFlows& y = service_[0];
      Through(62, LineValues({}, sums.Row(amounts(y.equity, y.loanFees, 0, y.loansDrawn))));
    }
    Through(20, LineValues({}, sums.Sums()));
    out_.WriteLine();
    // How the temporary loan is repaid, only where there is one.
    if (HasTemporaryLoanDraws(p_)) {
      Line(22);
      Line(23);
      out_.WriteLine();
    }
  }

  // --- 4. Capital-related cash flows.
  void Capital() {
    out_.WriteLine();
    out_.WriteLine(L(24) + before_);
    out_.WriteLine();
    if (financed_) {
      Line(25);
      Line(26);
      Line(64);
      YearTable(
          27, 28, 5,
          [](const YearFlows& y) {
            return std::vector<double>{y.equity, 0, 0, 0, y.equity};
          },
          [](const YearFlows& y) {
            return std::vector<double>{y.initialCash, y.replacements, y.loanPrincipal,
                                       y.remainingValue, y.netCapital};
          });
    } else {
      Line(47);
      Line(48);
      Line(65);
      YearTable(
          29, 30, 4,
          [](const YearFlows& y) {
            return std::vector<double>{y.equity, 0, 0, y.equity};
          },
          [](const YearFlows& y) {
            return std::vector<double>{y.initialCash, y.replacements, y.remainingValue,
                                       y.netCapital};
          });
    }
    out_.WriteLine();
    // This heading belongs to the operating table: Operating starts straight with its column
    // heads, so it has to be called directly after Capital.
    out_.WriteLine(L(Military() ? 71 : 31) + before_);
    out_.WriteLine();
  }

  // --- 5. Operating cash flows of the service years.
  void Operating() {
    const bool taxed = HasTaxes(p_.AnalysisType);
    Line(taxed ? 32 : 55);
    Line(taxed ? 33 : 56);
    Line(taxed ? 67 : 68);
    // The column count has to follow the property tax column added below: five with taxes, four
    // without.
    PrintedColumns sums(taxed ? 5 : 4);
    for (size_t v = 0; v < service_.size(); ++v) {
      const YearFlows& y = service_[v];
      std::vector<double> amounts = {y.annualOMR, y.nonAnnualOMR, y.energy};
      if (taxed) amounts.push_back(y.propertyTax);
      amounts.push_back(y.operating);
      ServiceRow(34, static_cast<int>(v) + 1, sums, amounts);
    }
    Through(35, LineValues({}, sums.Sums()));
    out_.WriteLine();
  }

  // --- 6, 7. Total cash flows before or after taxes.
  void Totals(const std::string& phrase, bool afterTax) {
    out_.WriteLine();
    out_.WriteLine();
    out_.WriteLine();
    out_.WriteLine(L(40) + phrase);
    out_.WriteLine();
    if (financed_) {
      Line(42);
      Line(43);
      Line(65);
      // Labels 29 and 30 also serve the unfinanced capital table, with four amounts, and the
      // unfinanced totals below, with three, so a change to either label reaches all of them.
      YearTable(
          29, 30, 4,
          [afterTax](const YearFlows& y) {
            return afterTax
                       ? std::vector<double>{y.capitalAfterTax, 0, y.financingAfterTax, y.afterTax}
                       : std::vector<double>{y.equity, 0, y.financing, y.beforeTax};
          },
          [afterTax](const YearFlows& y) {
            return afterTax
                       ? std::vector<double>{y.capitalAfterTax, y.operatingAfterTax,
                                             y.financingAfterTax, y.afterTax}
                       : std::vector<double>{y.netCapital, y.operating, y.financing, y.beforeTax};
          });
    } else {
      Line(53);
      Line(54);
      Line(66);
      YearTable(
          29, 30, 3,
          [afterTax](const YearFlows& y) {
            return afterTax ? std::vector<double>{y.capitalAfterTax, 0, y.afterTax}
                            : std::vector<double>{y.equity, 0, y.beforeTax};
          },
          [afterTax](const YearFlows& y) {
            return afterTax
                       ? std::vector<double>{y.capitalAfterTax, y.operatingAfterTax, y.afterTax}
                       : std::vector<double>{y.netCapital, y.operating, y.beforeTax};
          });
    }
    out_.WriteLine();
  }

  // --- 8. Depreciation schedules (type 1). After five columns of year, a
  // column of 14 per flagged component (or replacement) and one for the
  // year's total over all components, so that $1,000,000,000 fits every
  // amount; more than four flagged components come in tables as the
  // investment's do, each centred and each with its column totals.
  void Depreciation() {
    const int years = p_.ServiceYears;
    std::vector<int> flagged;
    for (int r = p_.FirstRecord(); r <= p_.LastRecord(); ++r)
      if (r_.ComponentHasDepreciation(r) != 0) flagged.push_back(r);
    if (!flagged.empty()) {
      out_.WriteLine();
      out_.WriteLine();
      out_.WriteLine();
      Line(50);
      const std::vector<int> shown = p_.NumComponents > 0 ? flagged : std::vector<int>{};
      std::vector<std::string> heads;
      for (int r : shown) heads.push_back(" " + p_.ComponentName(r));
      heads.emplace_back("TOTAL");
      PrintedColumns sums(shown.size() + 1);
      std::vector<std::vector<double>> rows;
      for (int v = 1; v <= years; ++v) {
        std::vector<double> amounts;
        for (int r : shown) amounts.push_back(r_.ComponentDepreciation(r, v));
        double all = 0;
        for (int r = p_.FirstRecord(); r <= p_.LastRecord(); ++r)
          all += r_.ComponentDepreciation(r, v);
        amounts.push_back(all);
        rows.push_back(sums.Row(amounts));
      }
      const std::vector<std::vector<size_t>> tables =
          ComponentTables(static_cast<int>(shown.size()));
      for (size_t k = 0; k < tables.size(); ++k) {
        if (k > 0) out_.WriteLine();
        DepreciationTable(tables[k], heads, rows, sums);
      }
    }

    for (int r = p_.FirstRecord(); r <= p_.LastRecord(); ++r) {
      std::vector<std::string> heads;
      std::vector<int> replacements;
      const int count = Cint(p_.ComponentData(r, Cd::NumReplacements));
      for (int i = 1; i <= count; ++i)
        if (r_.ReplacementHasDepreciation(r, i) != 0) {
          replacements.push_back(i);
          heads.push_back("REPL NO " + std::to_string(i));
        }
      if (replacements.empty()) continue;
      out_.WriteLine();
      out_.WriteLine();
      if (p_.NumComponents > 0)
        Through(51, {r, p_.ComponentName(r)});
      else
        Line(52);
      out_.WriteLine();
      PrintedColumns sums(replacements.size());
      std::vector<std::vector<double>> rows;
      for (int v = 1; v <= years; ++v) {
        std::vector<double> amounts;
        for (int i : replacements) amounts.push_back(r_.ReplacementDepreciation(r, i, v));
        rows.push_back(sums.Row(amounts));
      }
      // At most four replacements: one table holds them.
      std::vector<size_t> columns;
      for (size_t c = 0; c < replacements.size(); ++c) columns.push_back(c);
      DepreciationTable(columns, heads, rows, sums);
    }
  }

  // The `columns` of a depreciation schedule: their headings, a row per
  // service year and the column totals.
  void DepreciationTable(const std::vector<size_t>& columns, const std::vector<std::string>& heads,
                         const std::vector<std::vector<double>>& rows, const PrintedColumns& sums) {
    const std::string indent =
        CentringIndent(kDepreciationYearWidth + kMoneyColumnWidth * columns.size());
    std::string head = indent + "YEAR ";
    for (size_t c : columns) head += RightAligned(heads[c], kMoneyColumnWidth);
    out_.WriteLine(head);
    for (size_t v = 0; v < rows.size(); ++v) {
      std::string line = indent + Format("#### ", {Year(Dt::ServiceDate) + static_cast<int>(v)});
      for (size_t c : columns) line += Format(" ############,", {rows[v][c]});
      out_.WriteLine(line);
    }
    std::string total = indent + "TOTAL";
    for (size_t c : columns) total += Format(" ############,", {sums.Sum(c)});
    out_.WriteLine(total);
  }

  const TitleLists& titles_;
  const Project& p_;
  const LccResults& r_;
  const CashFlowReportFacts& facts_;
  bool financed_ = false;
  std::string before_, after_;
  std::vector<YearFlows> planning_, service_;
};

}  // namespace

void WriteCashFlowReport(ReportChannel& out, const LabelTable& labels, const TitleLists& titles,
                         const Project& p, const LccResults& r, const CashFlowReportFacts& facts) {
  CashFlowReport(out, labels, titles, p, r, facts).Write();
}

std::string CashFlowCsv(const Project& p, const LccResults& r) {
  struct Column {
    const char* name;
    double YearFlows::*stream;
  };
  static constexpr Column kColumns[] = {
      {"Equity", &YearFlows::equity},
      {"Loan fees", &YearFlows::loanFees},
      {"Interest paid", &YearFlows::interestPaid},
      {"Loans drawn", &YearFlows::loansDrawn},
      {"Initial cash", &YearFlows::initialCash},
      {"Replacements", &YearFlows::replacements},
      {"Loan principal", &YearFlows::loanPrincipal},
      {"Remaining value", &YearFlows::remainingValue},
      {"Net capital", &YearFlows::netCapital},
      {"Annual OM&R", &YearFlows::annualOMR},
      {"Non-annual OM&R", &YearFlows::nonAnnualOMR},
      {"Energy", &YearFlows::energy},
      {"Property tax", &YearFlows::propertyTax},
      {"Operating total", &YearFlows::operating},
      {"Financing costs", &YearFlows::financing},
      {"Total before tax", &YearFlows::beforeTax},
      {"Capital after tax", &YearFlows::capitalAfterTax},
      {"Operating after tax", &YearFlows::operatingAfterTax},
      {"Financing after tax", &YearFlows::financingAfterTax},
      {"Total after tax", &YearFlows::afterTax},
      {"Depreciation", &YearFlows::depreciation},
      {"Replacement depreciation", &YearFlows::replacementDepreciation},
  };
  CsvWriter csv;
  csv.Text("Period").Text("Period year").Text("Year").Text("Month");
  for (const Column& c : kColumns) csv.Text(c.name);
  csv.EndRow();
  auto row = [&](const char* period, int index, int year, int month, const YearFlows& y) {
    csv.Text(period).Integer(index).Integer(year).Integer(month);
    for (const Column& c : kColumns) csv.Money(ToSingle(y.*(c.stream)));
    csv.EndRow();
  };
  for (int t = 1; t <= p.PCYears; ++t) {
    const MonthYear at = PlanningRowDate(p, t);
    row("planning/construction", t, at.year, at.month, PlanningYear(p, r, t));
  }
  for (int v = 1; v <= p.ServiceYears; ++v)
    row("service", v, p.DateYear(Dt::ServiceDate) + v - 1, p.DateMonth(Dt::ServiceDate),
        ServiceYear(p, r, v));
  return csv.Take();
}

// Condenses each YearFlows to five streams. Both periods number their years from 1, so the
// planning flag is what tells planning year 1 from service year 1.
std::vector<CashFlowStreams> YearlyCashFlowStreams(const Project& p, const LccResults& r) {
  const bool taxes = HasTaxes(p.AnalysisType);
  auto streams = [taxes](bool planning, int year, const YearFlows& y) {
    CashFlowStreams s;
    s.planning = planning;
    s.year = year;
    s.capital = y.netCapital;
    s.omr = y.annualOMR + y.nonAnnualOMR;
    s.energy = y.energy;
    s.financing = y.financing;
    // Property tax plus whatever income taxes change in the year's total: with property tax 200,
    // 1000 before taxes and 850 after, the stream is 50. Without taxes afterTax stays 0, and
    // subtracting the 1000 from it would show the year's whole cost as a tax saving, hence the
    // test.
    s.taxes = y.propertyTax + (taxes ? y.afterTax - y.beforeTax : 0);
    return s;
  };
  std::vector<CashFlowStreams> years;
  for (int t = 1; t <= p.PCYears; ++t) years.push_back(streams(true, t, PlanningYear(p, r, t)));
  for (int v = 1; v <= p.ServiceYears; ++v)
    years.push_back(streams(false, v, ServiceYear(p, r, v)));
  return years;
}

}  // namespace vexo
