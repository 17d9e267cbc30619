// Results of one LCC computation: the result table, the annual value factor,
// the per-component results that are not part of the project record, and
// the year-by-year cash flows with their totals. The engine (compute/) sizes
// and fills them; the LCC output file stores the part the reports and the
// comparisons need and its loader fills that part back. They stay in memory
// after a computation until the next one.
//
// Units: undiscounted amounts are dollars of their own year (base-year
// dollars escalated by the entered rates); present values are referred to
// the base date unless a comment says otherwise.
#pragma once

#include "base/numbers.h"
#include "base/table.h"

namespace vexo {

/// `LccTable(i, j)`: row 1 undiscounted amounts, row 2 present values of cost
/// items, row 3 present values of the summary categories and tax results.
inline constexpr int kLccRows = 3;
inline constexpr int kLccColumns = 27;

struct LccResults {
  LccResults();

  Table<Single, 2> LccTable{"LccTable"};  ///< (1..3, 1..27)
  /// Capital recovery factor over StudyYears at the discount rate
  /// (1 / StudyYears when the rate is 0): PV x factor = annual value.
  Single AnnualValueFactor = 0;

  // --- Capital streams.
  /// Escalated initial cost of component r paid in planning/construction year
  /// t; t = PCYears + 1 is the part paid at the service date. (0..6, 0..PCYears+1)
  Table<Single, 2> ComponentPayment{"ComponentPayment"};
  /// Initial cost paid in year t, all components. (0..PCYears+1)
  Table<Single, 1> PCYearInitialCost{"PCYearInitialCost"};
  /// (1, t) all payments of planning/construction year t; (2, t) their equity
  /// part. (1..2, 0..PCYears+1)
  Table<Single, 2> PCYearPayments{"PCYearPayments"};
  Single DepreciableInitialCost = 0;  ///< sum of (r,14) over depreciated components
  Table<Single, 1> RemainingValueAtEnd{"RemainingValueAtEnd"};  ///< (0..6)
  Table<Single, 1> ResaleValue{"ResaleValue"};                  ///< (0..6)
  Table<Single, 2> ReplacementRemainingAtEnd{"ReplacementRemainingAtEnd"};  ///< (0..6, 0..Max)
  Table<Single, 2> ReplacementResale{"ReplacementResale"};                  ///< (0..6, 0..Max)

  // --- Planning/construction years t = 1..PCYears (+1 where stated).
  Table<Single, 1> PCFinancingDeductible{"PCFinancingDeductible"};  ///< type 2
  Table<Single, 1> PCEquityCash{"PCEquityCash"};
  Table<Single, 1> PCFinancingTaxSaving{"PCFinancingTaxSaving"};
  Table<Single, 1> PCFinancingAfterTax{"PCFinancingAfterTax"};
  Table<Single, 1> PCCashFlowAfterTax{"PCCashFlowAfterTax"};

  // --- Service years v = 1..ServiceYears.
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

  // --- Depreciation detail (type 1), for the annual cash flow report.
  Table<int, 1> ComponentHasDepreciation{"ComponentHasDepreciation"};           ///< (0..6)
  Table<Single, 2> ComponentDepreciation{"ComponentDepreciation"};              ///< (0..6, v)
  Table<int, 2> ReplacementHasDepreciation{"ReplacementHasDepreciation"};       ///< (0..6, 0..Max)
  Table<Single, 3> ReplacementDepreciation{"ReplacementDepreciation"};          ///< (0..6, 0..Max, v)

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

  // --- The net cash flows the LCC output file carries (and its loader fills):
  /// t = 1..PCYears: planning/construction cash flow of year t; t = PCYears + 1:
  /// the cash paid at the service date, LccTable(1,6).
  Table<Single, 1> PCNetCashFlow{"PCNetCashFlow"};
  /// v = 1..ServiceYears: net cash flow of service year v (after tax for
  /// types 1 and 2), with LccTable(1,6) taken out of year 1.
  Table<Single, 1> ServiceNetCashFlow{"ServiceNetCashFlow"};
};

}  // namespace vexo
