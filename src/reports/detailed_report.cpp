#include "reports/detailed_report.h"

#include <string>

#include "project/titles_file.h"
#include "reports/csv.h"
#include "reports/label_file.h"
#include "reports/report_channel.h"
#include "reports/report_text.h"

namespace vexo {

namespace {

constexpr double kFempServiceYears = 25;
// The caption of the escalation's source under the energy data, worded and
// aligned as the input data listing's.
constexpr std::string_view kDoeFileCaption = "DOE ENERGY PRICE FILE:      ";

class DetailedReport : private LabelledLines {
 public:
  // Stores references to its arguments, which must therefore outlive the object.
  DetailedReport(ReportChannel& out, const LabelTable& l, const TitleLists& titles,
                 const Project& p, const LccResults& r, const DetailedReportFacts& facts)
      : LabelledLines(out, l), titles_(titles), p_(p), r_(r), facts_(facts) {}

  // The order here is the order on paper. Financing appears for either kind of loan, and that
  // section then decides for itself which of the two loan tables to print.
  void Write() {
    Heading();
    InitialInvestment();
    if (p_.NumLoans > 0 || HasTemporaryLoan()) Financing();
    if (p_.NumEnergyUses > 0) Energy();
    Summary();
  }

 private:
  // --- Small helpers.
  double Cell(LccCell c) const { return r_.LccTable[c]; }
  bool Military() const { return IsMilitary(p_.AnalysisType); }
  bool Taxed() const { return HasTaxes(p_.AnalysisType); }
  const std::string& Month(int dateIndex) const {
    return MonthName(titles_, p_.DateMonth(dateIndex));
  }
  int Year(int dateIndex) const { return p_.DateYear(dateIndex); }
  double TaxRate() const { return p_.TaxParams.CombinedIncomeTaxRate; }
  bool HasTemporaryLoan() const { return HasTemporaryLoanDraws(p_); }

  // A row of the summary table: the present value and its annual value.
  void Row(int k, double pv) { Through(k, {pv, pv * static_cast<double>(r_.AnnualValueFactor)}); }
  // Tests the unrounded value, so an amount of a few cents still gets its row.
  void RowIfNotZero(int k, double pv) {
    if (pv != 0) Row(k, pv);
  }
  // For rows whose name is data or another label: template 124 takes the caption as its first
  // value, ahead of the two amounts.
  void CaptionRow(const std::string& caption, double pv) {
    Through(124, {caption, pv, pv * static_cast<double>(r_.AnnualValueFactor)});
  }

  // --- A: heading.
  void Heading() {
    const DateTime& at = facts_.PrintedAt;
    Line(1);
    Line(2);
    Line(1);
    out_.WriteLine();
    Line(13);
    Line(24);
    out_.WriteLine();
    Through(3, {p_.AlternativeName});
    out_.WriteLine(L(4) + DateText(at) + " " + TimeText(at));
    Through(9, {TitleFor(titles_.AnalysisTypeNames, CodeOf(p_.AnalysisType))});
    out_.WriteLine(L(108) + p_.Comment);
    Through(85, {facts_.InputFileName, p_.DateSaved});
    Through(86, {facts_.LccFileName, facts_.ComputationStamp});
    Through(127, {Month(Dt::BaseDate), Year(Dt::BaseDate)});
    const bool pc = p_.PCPeriodYears != 0;
    const int serviceOrBase = pc ? Dt::ServiceDate : Dt::BaseDate;
    Through(Military() ? 129 : 128, {Month(serviceOrBase), Year(serviceOrBase)});
    if (pc && Military()) Through(101, {Month(Dt::MilconMidpoint), Year(Dt::MilconMidpoint)});
    Through(5, {p_.StudyPeriodYears, Month(Dt::BaseDate), Year(Dt::BaseDate), Month(Dt::StudyEnd),
                Year(Dt::StudyEnd)});
    if (pc) {
      Through(6, {p_.PCPeriodYears, Month(Dt::BaseDate), Year(Dt::BaseDate), Month(Dt::PCEnd),
                  Year(Dt::PCEnd)});
      Through(Military() ? 130 : 7,
              {p_.ServicePeriod, Month(Dt::ServiceDate), Year(Dt::ServiceDate), Month(Dt::StudyEnd),
               Year(Dt::StudyEnd)});
    }
    Through(8,
            {p_.DiscountRate * 100.0, TitleFor(titles_.DollarBasisNames, CodeOf(p_.DollarBasis))});
    // Constant-dollar payments are in the dollars of the base year.
    if (p_.DollarBasis == DollarBasis::Constant)
      Through(Military() ? 135 : 134, {Year(Dt::BaseDate)});
    else
      Line(Military() ? 126 : 114);
    out_.WriteLine();
    if (FollowsFempRules(p_.AnalysisType) && p_.ServicePeriod <= kFempServiceYears &&
        p_.DiscountRate == facts_.FempDiscountRate) {
      const bool milcon = p_.AnalysisType == AnalysisType::MilitaryConstruction;
      Line(milcon ? 115 : 119);
      Line(milcon ? 116 : 120);
    }
    if (Taxed()) {
      const TaxParams& t = p_.TaxParams;
      Through(10, {TaxRate() * 100});
      Through(11, {t.CapitalGainsTaxableShare * TaxRate() * 100});
      Through(12, {t.PropertyTaxRate * 100.0});
    }
    out_.WriteLine();
    Line(14);
    if (p_.PCYears > 0) Line(Military() ? 84 : 113);
    Line(24);
    out_.WriteLine();
  }

  // --- B: initial investment by component and year.
  void InitialInvestment() {
    const int pcYears = p_.PCYears;
    // Without components the table keeps its payment rows and grand total but uses other headings
    // and drops the total line per component.
    const bool components = p_.NumComponents > 0;
    if (pcYears > 0) {
      out_.WriteLine(std::string(27, ' ') + "YEAR");
      Line(components ? 16 : 98);
      Line(components ? 17 : 99);
    } else {
      Line(96);
      Line(97);
    }
    // Two levels of sums: `component` gathers the payments of one record, `investment` gathers the
    // record totals for the last line.
    PrintedColumns investment(1);
    // Runs over the record range rather than 1 to NumComponents, because the table is also laid
    // out for an alternative with no components.
    for (int r = p_.FirstRecord(); r <= p_.LastRecord(); ++r) {
      const std::string& name = p_.ComponentName(r);
      PrintedColumns component(1);
      for (int t = 1; t <= pcYears; ++t) {
        const Single share = p_.CostPhasing(r, t);
        // A year in which nothing of this cost is paid gets no row.
        if (share == 0) continue;
        // MILCON costs are taken at the construction midpoint.
        const int dateIndex = Military() ? Dt::MilconMidpoint : Dt::BaseDate;
        // Military rows carry the midpoint's year whatever t is. Otherwise the year follows t:
        // with a base year of 2024, t = 3 gives 2026.
        const int year = Military() ? Year(Dt::MilconMidpoint) : Year(Dt::BaseDate) + t - 1;
        const std::vector<double> paid = component.Row({r_.ComponentPayment(r, t)});
        Through(18, {name, Month(dateIndex), year, share * 100.0, paid[0]});
      }
      if (pcYears > 0) {
        // The phasing column after the last planning/construction year holds the share paid at the
        // service date. A military cost shows that row only when the share is not 0; other types
        // show it even at 0.
        const Single share = p_.CostPhasing(r, pcYears + 1);
        if (!Military() || share != 0) {
          const std::vector<double> paid = component.Row({r_.ComponentPayment(r, pcYears + 1)});
          Through(18, {name.empty() ? std::string("AT SERVICE DATE:") : name,
                       Month(Dt::ServiceDate), Year(Dt::ServiceDate), share * 100.0, paid[0]});
        }
      }
      // With phased payments the total adds the rounded rows, so it agrees with what is printed:
      // 100.4 and 200.4 print as 100 and 200 and total 300, not 301. With no such years there are
      // no rows to add, and the escalated initial cost is rounded instead.
      const double total =
          pcYears > 0 ? component.Sum(0) : Whole(p_.ComponentData(r, Cd::EscalatedInitialCost));
      // Adds the already rounded total, which makes the grand total the sum of the component
      // totals shown.
      investment.Row({total});
      if (components) {
        Through(19, {name, total});
        out_.WriteLine();
      }
    }
    if (components) Line(15);
    Through(20, {investment.Sum(0)});
    out_.WriteLine();
    out_.WriteLine();
  }

  // --- C: cash requirements and financing.
  void Financing() {
    const int pcYears = p_.PCYears;
    out_.WriteLine();
    Line(21);
    if (pcYears > 0) Line(23);
    Line(24);
    // Depends on the rate itself, not on the analysis type, so a tax analysis with a zero rate
    // goes without this line.
    if (TaxRate() != 0) Line(93);
    out_.WriteLine();
    Line(25);
    Line(26);
    // Equity, fees, interest and their sum, each year and at the service date.
    // The last column is the sum of the row's printed amounts.
    PrintedColumns cash(4);
    // Rounds each part before adding: 10.4, 20.4 and 30.4 give 10 + 20 + 30 = 60, where rounding
    // their exact sum would give 61. Each call also adds the row to the column sums, so it must
    // run once per row.
    auto row = [&cash](double equity, double fee, double interest) {
      return cash.Row({equity, fee, interest, Whole(equity) + Whole(fee) + Whole(interest)});
    };
    for (int t = 1; t <= pcYears; ++t)
      Through(t == 1 ? 27 : 28,
              LineValues({Month(Dt::BaseDate), Year(Dt::BaseDate) + t - 1},
                         row(r_.PCYearPayments(Pyp::Equity, t), p_.TempFinancing(t, Tf::Fee),
                             p_.TempFinancing(t, Tf::InterestPaid))));
    // Evaluated outside the test below on purpose: even with no planning/construction years, when
    // this row is not printed, its amounts must reach the totals line.
    const std::vector<double> service = row(Cell(lcc::ServiceDateCash), Cell(lcc::LoanFees), 0);
    if (pcYears > 0) {
      Through(29, LineValues({Month(Dt::ServiceDate), Year(Dt::ServiceDate)}, service));
      Line(22);
    }
    Through(30, LineValues({}, cash.Sums()));
    if (Taxed()) {
      out_.WriteLine();
      Line(90);
      // Column 3, counted from 0, is the row sum, so this is the grand total of the table.
      Through(91, {cash.Sum(3)});
    }
    out_.WriteLine();
    out_.WriteLine();
    Line(31);
    Line(24);
    if (HasTemporaryLoan()) TemporaryLoan();
    if (p_.NumLoans > 0) PermanentLoans();
    if (p_.DollarBasis == DollarBasis::Constant)
      out_.WriteLine("  *Interest rates are REAL (i.e., net of general inflation).");
    else
      out_.WriteLine("  *Interest rates are NOMINAL (i.e., general inflation is included).");
    out_.WriteLine();
    out_.WriteLine();
  }

  // One row per draw, while the rates, the interest handling and the payments per year repeat on
  // each row because they belong to the loan as a whole.
  void TemporaryLoan() {
    Line(32);
    out_.WriteLine();
    Line(33);
    Line(34);
    Line(35);
    // The interest handling is kept once, in the terms row of the financing array, not with the
    // yearly draws.
    const std::string& kind = TemporaryInterestName(
        titles_, Cint(p_.TempFinancing(Tf::TermsRow, Tf::TempLoanInterestMode)));
    PrintedColumns loan(2);
    for (int t = 1; t <= p_.PCYears; ++t) {
      const Single draw = p_.TempFinancing(t, Tf::Draw);
      // Years without a draw are skipped before loan.Row, so they add nothing to the totals
      // either.
      if (draw <= 0) continue;
      const std::vector<double> v = loan.Row({draw, p_.TempFinancing(t, Tf::Fee)});
      Through(36, {Month(Dt::BaseDate), Year(Dt::BaseDate) + t - 1, v[0], p_.TempLoanRate() * 100.0,
                   p_.TempLoanFeeRate() * 100.0, v[1], kind, p_.TempLoanPaymentsPerYear()});
    }
    Through(37, LineValues({}, loan.Sums()));
    out_.WriteLine();
  }

  void PermanentLoans() {
    Line(38);
    out_.WriteLine();
    Line(39);
    Line(40);
    Line(41);
    PrintedColumns loans(2);
    for (int k = 1; k <= p_.NumLoans; ++k) {
      auto ld = [&](int e) { return p_.LoanData(k, e); };
      const std::vector<double> v = loans.Row({ld(Ld::Amount), ld(Ld::FeeAmount)});
      Through(42, {k, v[0], ld(Ld::Term), ld(Ld::Rate) * 100.0, ld(Ld::FeeRate) * 100.0, v[1],
                   LoanKindName(titles_, p_.PermanentLoanKind(k)), ld(Ld::PaymentsPerYear)});
    }
    Through(43, LineValues({}, loans.Sums()));
    out_.WriteLine();
  }

  // --- D: energy data.
  void Energy() {
    Line(103);
    Line(24);
    Line(104);
    Line(105);
    Line(106);
    for (int k = 1; k <= p_.NumEnergyUses; ++k) {
      auto ed = [&](int e) { return p_.EnergyData(k, e); };
      Through(107, {TitleFor(titles_.EnergyTypeNames, Cint(ed(Ed::EnergyTypeCode))),
                    TitleFor(titles_.EnergyUnitNames, Cint(ed(Ed::EnergyUnitCode))),
                    ed(Ed::AnnualConsumption), ed(Ed::PricePerUnit), ed(Ed::DemandCharge),
                    ed(Ed::PresentValue)});
    }
    for (int k = 1; k <= p_.NumEnergyUses; ++k)
      if (Cint(p_.EnergyData(k, Ed::EscalationType)) > 1) {
        out_.WriteLine();
        WriteEditionLines(out_, kDoeFileCaption, p_.EnergyPriceFile, p_.EnergyPriceTitle);
        break;
      }
  }

  // --- E: the LCC summary table.
  void Summary() {
    const bool several = p_.NumComponents >= 2;
    out_.WriteLine();
    out_.WriteLine();
    Line(1);
    Line(1);
    out_.WriteLine();
    Line(44);
    Through(110,
            {p_.DiscountRate * 100.0, TitleFor(titles_.DollarBasisNames, CodeOf(p_.DollarBasis))});
    Line(24);
    Through(109, {p_.AlternativeName, StampText(facts_.PrintedAt)});
    out_.WriteLine();
    Line(45);
    Through(82, {Month(Dt::BaseDate), Year(Dt::BaseDate), Month(Dt::BaseDate), Year(Dt::BaseDate)});
    Line(81);
    out_.WriteLine();

    // Investment.
    if (p_.PCYears > 0) {
      Line(Military() ? 131 : 46);
      Row(47, Cell(lcc::PCEquityPaymentsPV) + Cell(lcc::TempLoanFeesPV) +
                  Cell(lcc::TempLoanInterestPV));
      Row(Military() ? 132 : 48, Cell(lcc::ServiceDateCashPV) + Cell(lcc::LoanFeesPV));
      Line(83);
      Row(49, Cell(lcc::InitialCost));
    } else {
      Row(Military() ? 133 : 111, Cell(lcc::InitialCost));
    }
    out_.WriteLine();

    if (p_.NumLoans > 0) {
      Line(50);
      Row(55, Cell(lcc::LoanPrincipalPV));
      Row(56, Cell(lcc::LoanInterestPV));
      Line(83);
      Row(49, Cell(lcc::FinancingCosts));
      out_.WriteLine();
    }

    // OM&R and, where the analysis has them, property taxes.
    Line(Taxed() || Cell(lcc::PropertyTaxes) != 0 ? 57 : 136);
    if (!several) {
      RowIfNotZero(58, Cell(lcc::AnnualOMRPV));
      RowIfNotZero(59, Cell(lcc::NonAnnualOMRPV));
      RowIfNotZero(123, Cell(lcc::PropertyTaxes));
    } else {
      // A component without any of the three gets no heading of its own.
      bool first = true;
      for (int r = 1; r <= p_.NumComponents; ++r) {
        const double annual = p_.OMRData(r, Omr::AnnualPV);
        const double nonAnnual = p_.OMRData(r, Omr::NonAnnualPV);
        const double propertyTax = p_.ComponentData(r, Cd::PropertyTaxPV);
        if (annual == 0 && nonAnnual == 0 && propertyTax == 0) continue;
        if (!first) out_.WriteLine();
        first = false;
        out_.WriteLine("    " + p_.ComponentName(r) + ":");
        RowIfNotZero(58, annual);
        RowIfNotZero(59, nonAnnual);
        RowIfNotZero(123, propertyTax);
      }
    }
    Line(83);
    Row(49, Cell(lcc::PropertyTaxes) + Cell(lcc::OMR));
    out_.WriteLine();

    if (Cell(lcc::EnergyPV) != 0) {
      Row(60, Cell(lcc::EnergyPV));
      out_.WriteLine();
    }

    if (Cell(lcc::ReplacementPV) != 0) {
      if (several) {
        out_.WriteLine("  " + L(125));
        for (int r = 1; r <= p_.NumComponents; ++r)
          CaptionRow("  " + p_.ComponentName(r), p_.ReplacementData(r, Rd::Totals, Rd::TotalPV));
        Line(83);
        Row(49, Cell(lcc::ReplacementPV));
      } else {
        CaptionRow(L(125), Cell(lcc::ReplacementPV));
      }
      out_.WriteLine();
    }

    RemainingValues(several);
    if (TaxRate() > 0 && Cell(lcc::TaxSavings) + Cell(lcc::ConstructionInterestSaving) != 0)
      TaxAdjustments();

    if (Taxed()) {
      Line(74);
      Row(75, Cell(lcc::TotalLccBeforeTax));
      if (TaxRate() != 0) Row(76, Cell(lcc::TotalLcc));
    } else {
      Row(112, Cell(lcc::TotalLccBeforeTax));
    }
    out_.WriteLine();
    Line(1);
    if (Taxed()) {
      out_.WriteLine(
          "  *Income tax savings are discounted from the end of the year in which they are");
      out_.WriteLine(
          "   earned; tax credits are credited at the end of the first year of service pd.");
    }
  }

  // Unlike the cost categories, these rows are printed even when they are 0.
  void RemainingValues(bool several) {
    if (!several) {
      CaptionRow(L(72), Cell(lcc::InitialRemainingValue));
      out_.WriteLine();
      CaptionRow(L(121), Cell(lcc::ReplacementRemainingValue));
    } else {
      out_.WriteLine("  " + L(72));
      for (int r = 1; r <= p_.NumComponents; ++r)
        CaptionRow("  " + p_.ComponentName(r), p_.ComponentData(r, Cd::RemainingValuePV));
      Line(83);
      Row(49, Cell(lcc::InitialRemainingValue));
      out_.WriteLine();
      out_.WriteLine("  " + L(121));
      for (int r = 1; r <= p_.NumComponents; ++r)
        CaptionRow("  " + p_.ComponentName(r),
                   p_.ReplacementData(r, Rd::Totals, Rd::TotalRemainingPV));
      Line(83);
      Row(49, Cell(lcc::ReplacementRemainingValue));
    }
    out_.WriteLine();
  }

  // The tax savings by their source, and the tax on gains, adding up to the
  // total tax adjustment. A row is left out only when it is 0. (The first
  // cell of the present-value row, which the layout subtracts from the
  // construction interest saving, is never filled, so it drops out.)
  void TaxAdjustments() {
    // Several cells used below hold deductions, not savings; multiplying by the rate c turns them
    // into tax saved. p7 and p8 limit that to the deductible share.
    const double c = TaxRate();
    const double p7 = p_.PropertyTaxDeductibleShare;
    const double p8 = p_.MortgageDeductibleShare;
    Line(63);
    if (p_.AnalysisType == AnalysisType::BusinessTax) {
      // Energy is taken out of the operating deductions to get its own row. With deductions of
      // 1000, energy of 300 and a rate of 0.30, the rows are 210 and 90, together the 300 saved.
      const double operating = Cell(lcc::DeductibleOperating) - Cell(lcc::EnergyCosts);
      RowIfNotZero(64, c * operating);
      RowIfNotZero(61, c * Cell(lcc::EnergyCosts));
      const double depreciation = Cell(lcc::DepreciationPV);
      const double replacementDepreciation = Cell(lcc::ReplacementDepreciationPV);
      // The subheading is printed only if there is depreciation to list beneath it.
      if (depreciation + replacementDepreciation != 0) Line(65);
      RowIfNotZero(66, c * depreciation);
      RowIfNotZero(67, c * replacementDepreciation);
    } else {
      // The other tax types deduct only the p7 share, and have neither an energy row nor
      // depreciation rows.
      RowIfNotZero(87, c * p7 * Cell(lcc::DeductibleOperating));
    }
    const double construction = Cell(lcc::ConstructionInterestSaving);
    const double financing =
        Cell(lcc::LoanInterestYearEndPV) + Cell(lcc::FeeDeductions) + Cell(lcc::FeeRestDeduction);
    if (p8 * (construction + financing) != 0) Line(69);
    // This cell is already a saving, as the total below adds it unchanged, so it is printed
    // without c or p8; p8 only decides whether the row appears.
    if (p8 * construction != 0) Row(53, construction);
    RowIfNotZero(54, financing * c * p8);
    // Credits reduce the tax itself rather than the taxable income, so they are not multiplied by
    // the rate.
    const double credits = Cell(lcc::TaxCreditPV);
    const double replacementCredits = Cell(lcc::ReplacementTaxCreditPV);
    if (credits + replacementCredits != 0) Line(71);
    RowIfNotZero(66, credits);
    RowIfNotZero(67, replacementCredits);
    RowIfNotZero(73, Cell(lcc::GainTax));
    Line(83);
    // The gain tax counts against the savings: a construction saving of 50, a gain tax of 20 and
    // tax savings of 300 give 330.
    Row(70, construction - Cell(lcc::GainTax) + Cell(lcc::TaxSavings));
    out_.WriteLine();
  }

  const TitleLists& titles_;
  const Project& p_;
  const LccResults& r_;
  const DetailedReportFacts& facts_;
};

}  // namespace

const std::string& LoanKindName(const TitleLists& titles, LoanKind kind) {
  return TitleFor(titles.ReportLabelNames, CodeOf(kind));
}

const std::string& TemporaryInterestName(const TitleLists& titles, int mode) {
  static const std::string none;
  if (mode <= 0) return none;  // no interest is computed
  // The loan kinds' names serve: periodic payment is interest only.
  const LoanKind named = mode == kInterestPaidPeriodically ? LoanKind::InterestOnly : LoanKind::Compounded;
  return TitleFor(titles.ReportLabelNames, CodeOf(named));
}

std::string DetailedCsv(const Project& p, const LccResults& r) {
  auto cell = [&r](LccCell c) { return static_cast<double>(r.LccTable[c]); };
  // A component's part of a category, where the file carries it.
  using PerComponent = double (*)(const Project&, int);
  struct Category {
    const char* name;
    double presentValue;
    PerComponent component;
  };
  const Category categories[] = {
      {"Initial investment paid during planning/construction",
       cell(lcc::PCEquityPaymentsPV) + cell(lcc::TempLoanFeesPV) + cell(lcc::TempLoanInterestPV),
       nullptr},
      {"Initial investment paid at the service date",
       cell(lcc::ServiceDateCashPV) + cell(lcc::LoanFeesPV), nullptr},
      {"Initial investment", cell(lcc::InitialCost), nullptr},
      {"Loan principal", cell(lcc::LoanPrincipalPV), nullptr},
      {"Loan interest", cell(lcc::LoanInterestPV), nullptr},
      {"Financing costs", cell(lcc::FinancingCosts), nullptr},
      {"Annually recurring OM&R", cell(lcc::AnnualOMRPV),
       [](const Project& q, int c) -> double { return q.OMRData(c, Omr::AnnualPV); }},
      {"Non-annually recurring OM&R", cell(lcc::NonAnnualOMRPV),
       [](const Project& q, int c) -> double { return q.OMRData(c, Omr::NonAnnualPV); }},
      {"Property taxes", cell(lcc::PropertyTaxes),
       [](const Project& q, int c) -> double { return q.ComponentData(c, Cd::PropertyTaxPV); }},
      {"OM&R and property taxes", cell(lcc::PropertyTaxes) + cell(lcc::OMR), nullptr},
      {"Energy", cell(lcc::EnergyPV), nullptr},
      {"Replacements", cell(lcc::ReplacementPV),
       [](const Project& q, int c) -> double {
         return q.ReplacementData(c, Rd::Totals, Rd::TotalPV);
       }},
      {"Remaining value of the initial investment", cell(lcc::InitialRemainingValue),
       [](const Project& q, int c) -> double { return q.ComponentData(c, Cd::RemainingValuePV); }},
      {"Remaining value of replacements", cell(lcc::ReplacementRemainingValue),
       [](const Project& q, int c) -> double {
         return q.ReplacementData(c, Rd::Totals, Rd::TotalRemainingPV);
       }},
      {"Tax adjustments",
       cell(lcc::ConstructionInterestSaving) - cell(lcc::GainTax) + cell(lcc::TaxSavings), nullptr},
      {"Total LCC without tax adjustments", cell(lcc::TotalLccBeforeTax), nullptr},
      {"Total LCC", cell(lcc::TotalLcc), nullptr},
  };
  const double factor = r.AnnualValueFactor;
  CsvWriter csv;
  csv.Text("Category").Text("Component").Text("Component name").Text("Present value");
  csv.Text("Annual value").EndRow();
  auto values = [&](double pv) {
    const Single stored = ToSingle(pv);
    csv.Money(stored).Money(ToSingle(stored * factor)).EndRow();
  };
  for (const Category& c : categories) {
    if (c.component && p.NumComponents >= 2)
      for (int k = 1; k <= p.NumComponents; ++k) {
        csv.Text(c.name).Integer(k).Text(p.ComponentName(k));
        values(c.component(p, k));
      }
    csv.Text(c.name).Empty().Empty();
    values(c.presentValue);
  }
  return csv.Take();
}

void WriteDetailedReport(ReportChannel& out, const LabelTable& labels, const TitleLists& titles,
                         const Project& p, const LccResults& r, const DetailedReportFacts& facts) {
  // The temporary lives until Write returns, as do the arguments it refers to.
  DetailedReport(out, labels, titles, p, r, facts).Write();
}

}  // namespace vexo
