// Results of one LCC computation: the result table, the annual value factor,
// the per-component results that are not part of the project record, and
// the year-by-year cash flows with their totals. They size themselves for an
// alternative (SizeFor); the engine (compute/) fills them, the LCC output
// file stores the part the reports and the comparisons need and its loader
// fills that part back. They stay in memory after a computation until the
// next one, and are a plain value: copied, compared and moved whole.
//
// Units: undiscounted amounts are dollars of their own year (base-year
// dollars escalated by the entered rates); present values are referred to
// the base date unless a comment says otherwise.
//
// The cells of the result table are read and written by name
// (`r.LccTable[lcc::TotalLcc]`); their numbers appear only in the names
// below, where they are the (row, column) of the LCC output file's lines
// 17-19. Whole-table walks (the file, the base-date shift) use the bounds
// kLccRows, kLccColumns and the lcc:: bounds of the shift.
#pragma once

#include <array>
#include <cstddef>

#include "base/numbers.h"
#include "base/table.h"

namespace vexo {

struct Project;

/// `LccTable(i, j)`: row 1 undiscounted amounts, row 2 present values of cost
/// items, row 3 present values of the summary categories and tax results.
inline constexpr int kLccRows = 3;
inline constexpr int kLccColumns = 27;

/// One cell of the result table: row 1..kLccRows, column 1..kLccColumns.
struct LccCell {
  int row = 0;
  int column = 0;
  constexpr bool operator==(const LccCell&) const = default;
};

/// The result table `LccTable(1..3, 1..27)`, all zero when made and when
/// cleared. A cell outside it is a RunError naming the cell, never undefined
/// behaviour.
class LccResultTable {
 public:
  Single& operator[](LccCell c) { return cells_[Offset(c)]; }
  const Single& operator[](LccCell c) const { return cells_[Offset(c)]; }
  /// Every cell back to 0.
  void Clear() { cells_.fill(0); }
  bool operator==(const LccResultTable&) const = default;

 private:
  static size_t Offset(LccCell c) {
    if (c.row < 1 || c.row > kLccRows || c.column < 1 || c.column > kLccColumns) [[unlikely]]
      OutOfRange(c);
    return static_cast<size_t>((c.row - 1) * kLccColumns + (c.column - 1));
  }
  [[noreturn]] static void OutOfRange(LccCell c);

  std::array<Single, kLccRows * kLccColumns> cells_{};
};

/// The cells the engine fills; every other cell stays 0. "Shifted" cells
/// are present values referred to the service date while the streams run
/// and moved to the base date by the base-date shift (division by
/// (1 + DiscountRate)^PCPeriodYears, only when PCPeriodYears is not 0);
/// "at the base date" cells are discounted straight to it and never shifted.
namespace lcc {

// --- Row 1: undiscounted amounts, in dollars of their payment dates.
/// Total initial cost: sum of ComponentData(r,14), each component's initial
/// cost escalated to its payment dates.
inline constexpr LccCell EscalatedInitialCost{1, 1};
/// Equity (own funds) paid during the planning/construction years: sum of
/// PCYearPayments(Pyp::Equity, t).
inline constexpr LccCell PCEquityPayments{1, 2};
/// Fees (points) of the temporary construction loan, on its draws.
inline constexpr LccCell TempLoanFees{1, 4};
/// Interest of the temporary construction loan, as paid.
inline constexpr LccCell TempLoanInterest{1, 5};
/// Cash paid at the service date: (1 - sum of the loan shares) x
/// EscalatedInitialCost - PCEquityPayments.
inline constexpr LccCell ServiceDateCash{1, 6};
/// Sum of the permanent loan amounts, lent at the service date.
inline constexpr LccCell LoanAmounts{1, 7};
/// Sum of the permanent loan fees (points), paid at the service date.
inline constexpr LccCell LoanFees{1, 8};

// --- Row 2: present values of cost items.
/// Equity payments of the planning/construction years, each at the start of
/// its year; at the base date.
inline constexpr LccCell PCEquityPaymentsPV{2, 2};
/// Temporary loan fees, each at the start of its draw's year; at the base date.
inline constexpr LccCell TempLoanFeesPV{2, 3};
/// Temporary loan interest, each payment at its own time; at the base date.
inline constexpr LccCell TempLoanInterestPV{2, 4};
/// Cash paid at the service date (= ServiceDateCash before the shift); shifted.
inline constexpr LccCell ServiceDateCashPV{2, 6};
/// Permanent loan fees paid at the service date (= LoanFees before the
/// shift); shifted.
inline constexpr LccCell LoanFeesPV{2, 7};
/// Permanent loan interest, each payment at its own time; shifted.
inline constexpr LccCell LoanInterestPV{2, 8};
/// Permanent loan interest, each year's interest at the end of its year (the
/// timing of its deduction); shifted.
inline constexpr LccCell LoanInterestYearEndPV{2, 9};
/// Permanent loan principal: the repayments of level payments and the
/// balances paid at the end; shifted.
inline constexpr LccCell LoanPrincipalPV{2, 10};
/// Depreciation of the initial investments (type 1), each year's at its end;
/// shifted.
inline constexpr LccCell DepreciationPV{2, 13};
/// Depreciation of the replacements (type 1); shifted.
inline constexpr LccCell ReplacementDepreciationPV{2, 14};
/// Tax credits on the initial costs (types 1, 2), at the end of the first
/// service year; shifted.
inline constexpr LccCell TaxCreditPV{2, 15};
/// Tax credits on the replacements (types 1, 2), at their times; shifted.
inline constexpr LccCell ReplacementTaxCreditPV{2, 16};
/// Remaining values of the items held at the end of the study period;
/// shifted.
inline constexpr LccCell RemainingValuePV{2, 17};
/// Resale values of the items whose life ends within the study period, at
/// the ends of their lives; shifted.
inline constexpr LccCell ResaleValuePV{2, 18};
/// Tax on the gain from the remaining values at the end of the study period
/// (type 1); shifted.
inline constexpr LccCell RemainingValueGainTaxPV{2, 19};
/// Tax on the gains from resale values within the study period (type 1);
/// shifted.
inline constexpr LccCell ResaleGainTaxPV{2, 20};
/// Annually recurring OM&R; shifted.
inline constexpr LccCell AnnualOMRPV{2, 21};
/// Non-annually recurring OM&R; shifted.
inline constexpr LccCell NonAnnualOMRPV{2, 22};
/// Property taxes on the initial costs (types 1, 2), at the ends of the taxed
/// years; shifted.
inline constexpr LccCell PropertyTaxPV{2, 23};
/// Property taxes on the replacements (types 1, 2); shifted.
inline constexpr LccCell ReplacementPropertyTaxPV{2, 24};
/// Energy costs; shifted.
inline constexpr LccCell EnergyPV{2, 25};
/// Replacement costs, each at its time; shifted.
inline constexpr LccCell ReplacementPV{2, 27};

/// The base-date shift divides row kShiftedRow from kFirstShiftedColumn to
/// kLccColumns; (2,1)..(2,4) are at the base date already.
inline constexpr int kShiftedRow = 2;
inline constexpr int kFirstShiftedColumn = 5;

// --- Row 3: summary categories and tax results, present values at the base
// date (formed after the shift unless said otherwise).
/// Remaining value: RemainingValuePV + ResaleValuePV (subtracted from the LCC).
inline constexpr LccCell RemainingValue{3, 1};
/// Tax on gains from remaining values: RemainingValueGainTaxPV + ResaleGainTaxPV.
inline constexpr LccCell GainTax{3, 2};
/// Property taxes: PropertyTaxPV + ReplacementPropertyTaxPV.
inline constexpr LccCell PropertyTaxes{3, 4};
/// OM&R: AnnualOMRPV + NonAnnualOMRPV.
inline constexpr LccCell OMR{3, 5};
/// Initial cost, or the cash requirements when there are permanent loans:
/// PCEquityPaymentsPV + TempLoanFeesPV + TempLoanInterestPV +
/// ServiceDateCashPV + LoanFeesPV.
inline constexpr LccCell InitialCost{3, 7};
/// Loan interest at the ends of its years: a copy of LoanInterestYearEndPV.
inline constexpr LccCell InterestYearEnd{3, 8};
/// Financing-related costs: LoanInterestPV + LoanPrincipalPV.
inline constexpr LccCell FinancingCosts{3, 9};
/// Income tax deductions (types 1, 2), before the tax rate.
inline constexpr LccCell Deductions{3, 10};
/// Tax saving on the construction loan's fees and interest (type 2).
inline constexpr LccCell ConstructionInterestSaving{3, 11};
/// Total LCC without tax adjustments.
inline constexpr LccCell TotalLccBeforeTax{3, 12};
/// Remaining and resale values of the initial investments: sum of
/// ComponentData(r,17); filled while the streams run, and shifted.
inline constexpr LccCell InitialRemainingValue{3, 13};
/// Remaining and resale values of the replacements: sum of
/// ReplacementData(r,0,11); filled while the streams run, and shifted.
inline constexpr LccCell ReplacementRemainingValue{3, 14};
/// Total LCC with tax adjustments: TotalLccBeforeTax - TaxSavings -
/// ConstructionInterestSaving + GainTax (= TotalLccBeforeTax for the types
/// without taxes).
inline constexpr LccCell TotalLcc{3, 15};
/// Deductible operating expenses (types 1, 2).
inline constexpr LccCell DeductibleOperating{3, 16};
/// Tax savings from deductions and credits: Deductions x
/// CombinedIncomeTaxRate + TaxCreditPV + ReplacementTaxCreditPV.
inline constexpr LccCell TaxSavings{3, 17};
/// Replacement costs: a copy of ReplacementPV, for the reports.
inline constexpr LccCell ReplacementCosts{3, 18};
/// Energy costs: a copy of EnergyPV, for the reports.
inline constexpr LccCell EnergyCosts{3, 19};
/// Permanent loan fees deducted in the loan years (type 1: equal parts over
/// the term; type 2: all in the first service year), each at the end of its
/// year; at the base date.
inline constexpr LccCell FeeDeductions{3, 20};
/// Type 1: the part of the loan fees not deducted by the end of the loans,
/// deducted at the end of the study period; at the base date.
inline constexpr LccCell FeeRestDeduction{3, 21};
/// Type 2: the construction loan's fees and interest of each
/// planning/construction year, deductible at the end of that year; at the
/// base date.
inline constexpr LccCell ConstructionFinancingDeductible{3, 22};

}  // namespace lcc

/// `PCYearPayments(k, t)` rows.
namespace Pyp {
inline constexpr int All = 1;     ///< all payments of the year
inline constexpr int Equity = 2;  ///< their equity part (not drawn on the temporary loan)
}  // namespace Pyp

struct LccResults {
  LccResultTable LccTable;
  /// Capital recovery factor over StudyYears at the discount rate
  /// (1 / StudyYears when the rate is 0): PV x factor = annual value.
  Single AnnualValueFactor = 0;
  Single DepreciableInitialCost = 0;  ///< sum of (r,14) over depreciated components

  // --- Totals over the study period (undiscounted).
  Single TotalAnnualOMR = 0;
  Single TotalNonAnnualOMR = 0;
  Single TotalEnergy = 0;
  Single TotalPropertyTax = 0;
  Single TotalOperating = 0;
  Single TotalInitialCash = 0;
  Single TotalReplacementCost = 0;
  Single TotalLoanPrincipal = 0;
  Single TotalRemainingValue = 0;
  Single TotalCapitalNet = 0;
  Single TotalFinancingCost = 0;
  Single TotalCashFlow = 0;
  Single TotalCapitalAfterTax = 0;
  Single TotalOperatingAfterTax = 0;
  Single TotalFinancingAfterTax = 0;
  Single TotalAfterTax = 0;

  /// Every scalar above, for SizeFor; a scalar added above goes here too.
  template <class Self>
  static auto Scalars(Self& r) {
    return std::array{&r.AnnualValueFactor,
                      &r.DepreciableInitialCost,
                      &r.TotalAnnualOMR,
                      &r.TotalNonAnnualOMR,
                      &r.TotalEnergy,
                      &r.TotalPropertyTax,
                      &r.TotalOperating,
                      &r.TotalInitialCash,
                      &r.TotalReplacementCost,
                      &r.TotalLoanPrincipal,
                      &r.TotalRemainingValue,
                      &r.TotalCapitalNet,
                      &r.TotalFinancingCost,
                      &r.TotalCashFlow,
                      &r.TotalCapitalAfterTax,
                      &r.TotalOperatingAfterTax,
                      &r.TotalFinancingAfterTax,
                      &r.TotalAfterTax};
  }

  // --- The arrays, grouped by shape (ForEachArray below lists each with
  // its shape). "Carried": the LCC output file holds it and its loader
  // fills it.

  // Per component record r and payment year t = 0..PCYears + 1 (carried).
  /// Escalated initial cost of component r paid in planning/construction year
  /// t; t = PCYears + 1 is the part paid at the service date.
  Table<Single, 2> ComponentPayment{"ComponentPayment"};
  // Rows Pyp::All..Pyp::Equity of payment years (carried: the equity row).
  /// (Pyp::All, t) all payments of planning/construction year t,
  /// (Pyp::Equity, t) their equity part.
  Table<Single, 2> PCYearPayments{"PCYearPayments"};
  // Payment years t = 0..PCYears + 1.
  /// Initial cost paid in year t, all components.
  Table<Single, 1> PCYearInitialCost{"PCYearInitialCost"};

  // Per component record r.
  Table<Single, 1> RemainingValueAtEnd{"RemainingValueAtEnd"};  ///< at the end of the study
  Table<Single, 1> ResaleValue{"ResaleValue"};                  ///< at the end of its life
  /// Type 1, for the annual cash flow report: 1 when the component has a
  /// depreciation line.
  Table<int, 1> ComponentHasDepreciation{"ComponentHasDepreciation"};

  // Per replacement (r, i), i = 0..MaxReplacements.
  Table<Single, 2> ReplacementRemainingAtEnd{"ReplacementRemainingAtEnd"};
  Table<Single, 2> ReplacementResale{"ReplacementResale"};
  /// Type 1: 1 when the replacement's first depreciation year is in the study.
  Table<int, 2> ReplacementHasDepreciation{"ReplacementHasDepreciation"};

  // Planning/construction years t = 1..PCYears + 1.
  /// Carried: t = 1..PCYears the planning/construction cash flow of year t
  /// (after tax for types 1 and 2, equity plus fees and interest otherwise);
  /// t = PCYears + 1 the cash paid at the service date,
  /// LccTable[lcc::ServiceDateCash].
  Table<Single, 1> PCNetCashFlow{"PCNetCashFlow"};
  Table<Single, 1> PCFinancingDeductible{"PCFinancingDeductible"};  ///< type 2
  Table<Single, 1> PCEquityCash{"PCEquityCash"};
  Table<Single, 1> PCFinancingTaxSaving{"PCFinancingTaxSaving"};
  Table<Single, 1> PCFinancingAfterTax{"PCFinancingAfterTax"};
  Table<Single, 1> PCCashFlowAfterTax{"PCCashFlowAfterTax"};

  // Service years v = 1..ServiceYears.
  /// Carried: the net cash flow of service year v (after tax for types 1 and
  /// 2), with LccTable[lcc::ServiceDateCash] taken out of year 1.
  Table<Single, 1> ServiceNetCashFlow{"ServiceNetCashFlow"};
  Table<Single, 1> YearServiceDateCash{"YearServiceDateCash"};
  Table<Single, 1> YearReplacementCost{"YearReplacementCost"};
  Table<Single, 1> YearLoanPrincipal{"YearLoanPrincipal"};
  Table<Single, 1> YearRemainingValue{"YearRemainingValue"};
  Table<Single, 1> YearCapitalNet{"YearCapitalNet"};
  Table<Single, 1> YearAnnualOMR{"YearAnnualOMR"};
  Table<Single, 1> YearNonAnnualOMR{"YearNonAnnualOMR"};
  Table<Single, 1> YearEnergyCost{"YearEnergyCost"};
  Table<Single, 1> YearPropertyTax{"YearPropertyTax"};
  Table<Single, 1> YearOperatingTotal{"YearOperatingTotal"};
  Table<Single, 1> YearInterest{"YearInterest"};
  Table<Single, 1> BeforeTaxCashFlow{"BeforeTaxCashFlow"};
  Table<Single, 1> YearOperatingTaxSaving{"YearOperatingTaxSaving"};
  Table<Single, 1> YearInterestTaxSaving{"YearInterestTaxSaving"};
  Table<Single, 1> YearDepreciationTaxSaving{"YearDepreciationTaxSaving"};
  Table<Single, 1> YearCapitalNetAfterTax{"YearCapitalNetAfterTax"};
  Table<Single, 1> AfterTaxCashFlow{"AfterTaxCashFlow"};
  // Working arrays of the tax streams.
  Table<Single, 1> YearDeductibleFinancing{"YearDeductibleFinancing"};
  Table<Single, 1> YearDepreciation{"YearDepreciation"};
  Table<Single, 1> YearTaxCredit{"YearTaxCredit"};
  Table<Single, 1> YearTaxOnGains{"YearTaxOnGains"};

  // Type 1 depreciation detail, per component and service year (r, v) and
  // per replacement and service year (r, i, v).
  Table<Single, 2> ComponentDepreciation{"ComponentDepreciation"};
  Table<Single, 3> ReplacementDepreciation{"ReplacementDepreciation"};

  /// The dimensions of the arrays: component records 0..LastRecord,
  /// replacements 0..ReplacementData.Hi(1), the rows Pyp::All..Pyp::Equity,
  /// payment years 0..PCYears + 1, planning/construction years
  /// 1..PCYears + 1, service years 1..ServiceYears.
  enum class Dim { Record, Replacement, PaymentRow, PaymentYear, PCYear, ServiceYear };
  /// An array's dimensions (as many as its rank), and whether the LCC output
  /// file carries it.
  struct Shape {
    std::array<Dim, 3> dims{};
    bool inLccOutputFile = false;
  };

  /// Calls `f(array, shape)` for every array of `r`: the one list SizeFor
  /// sizes by and walks over the results use. An array added above goes
  /// into the line of its shape here, and nowhere else.
  template <class Self, class F>
  static void ForEachArray(Self& r, F&& f) {
    using enum Dim;
    constexpr bool kCarried = true;
    f(r.ComponentPayment, Shape{{Record, PaymentYear}, kCarried});
    f(r.PCYearPayments, Shape{{PaymentRow, PaymentYear}, kCarried});
    f(r.PCNetCashFlow, Shape{{PCYear}, kCarried});
    f(r.ServiceNetCashFlow, Shape{{ServiceYear}, kCarried});
    f(r.PCYearInitialCost, Shape{{PaymentYear}});
    for (auto* a : {&r.RemainingValueAtEnd, &r.ResaleValue}) f(*a, Shape{{Record}});
    f(r.ComponentHasDepreciation, Shape{{Record}});
    for (auto* a : {&r.ReplacementRemainingAtEnd, &r.ReplacementResale})
      f(*a, Shape{{Record, Replacement}});
    f(r.ReplacementHasDepreciation, Shape{{Record, Replacement}});
    for (auto* a : {&r.PCFinancingDeductible, &r.PCEquityCash, &r.PCFinancingTaxSaving,
                    &r.PCFinancingAfterTax, &r.PCCashFlowAfterTax})
      f(*a, Shape{{PCYear}});
    for (auto* a :
         {&r.YearServiceDateCash,    &r.YearReplacementCost,   &r.YearLoanPrincipal,
          &r.YearRemainingValue,     &r.YearCapitalNet,        &r.YearAnnualOMR,
          &r.YearNonAnnualOMR,       &r.YearEnergyCost,        &r.YearPropertyTax,
          &r.YearOperatingTotal,     &r.YearInterest,          &r.BeforeTaxCashFlow,
          &r.YearOperatingTaxSaving, &r.YearInterestTaxSaving, &r.YearDepreciationTaxSaving,
          &r.YearCapitalNetAfterTax, &r.AfterTaxCashFlow,      &r.YearDeductibleFinancing,
          &r.YearDepreciation,       &r.YearTaxCredit,         &r.YearTaxOnGains})
      f(*a, Shape{{ServiceYear}});
    f(r.ComponentDepreciation, Shape{{Record, ServiceYear}});
    f(r.ReplacementDepreciation, Shape{{Record, Replacement, ServiceYear}});
  }

  /// What SizeFor sizes: every array (a computation), or only those the LCC
  /// output file carries (its loader), the others then left empty so that
  /// reading one after a load is a RunError rather than a zero.
  enum class Arrays { All, InLccOutputFile };

  /// Every cell and scalar 0, and the arrays of `which` sized for the
  /// alternative `p` and all 0: its records 0..LastRecord, replacements
  /// 0..ReplacementData.Hi(1), PCYears and ServiceYears as they stand in `p`.
  void SizeFor(const Project& p, Arrays which = Arrays::All);

  bool operator==(const LccResults&) const = default;
};

}  // namespace vexo
