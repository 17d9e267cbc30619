// The CSV files a user fills from a published table to make a data
// edition, and the CSV given back from an edition's files (a round trip:
// CSV -> files -> CSV gives the same values). Each reader checks all that
// the program's readers of the files require, and refuses the first fault
// with a RunError "FILE:LINE: message", so nothing is written from a CSV
// with a fault. Lines beginning with "#" are notes and blank lines are
// skipped.
//
// Energy prices (written to ENCOSTyy.SEQ and .RAN), one row per region,
// rate schedule type and fuel, one column per year:
//
//   title,FY2027 prices from the national projections
//   region,rate_schedule,fuel,2027,2028,2029
//   1,1,1,15.2,15.4,15.5
//   ...
//
//   region 1..5 (5 the U.S. average), rate_schedule 1..3 (residential,
//   commercial, industrial), fuel 1..6 (electricity, distillate oil,
//   residual oil, natural gas, LPG, coal); years consecutive, 1 to 101 of
//   them; prices positive (only the ratios of consecutive years are used,
//   so any unit or index does); no series twice; every region has the same
//   series, and every rate schedule type at least one.
//
// Discount rates (written to DISRATyy.FIL), fractions (.03 is 3 %):
//
//   title,FY2027 discount rates
//   femp_rate,.03
//   omb_rate_1,.07
//   study_years,omb_rate_2
//   3,.026
//   ...            1 to 100 pairs, the study years 1..999 increasing
#pragma once

#include <string>
#include <string_view>

#include "project/rate_tables.h"
#include "project/energy_prices.h"

namespace vexo {

/// The edition a prices CSV describes.
PriceEdition ReadPriceEditionCsv(const std::string& fileName, std::string_view text);
/// The CSV of an edition, as ReadPriceEditionCsv reads it.
std::string WritePriceEditionCsv(const PriceEdition& edition);

/// The rates a discount rate CSV describes.
DiscountRateFile ReadDiscountRateCsv(const std::string& fileName, std::string_view text);
/// The CSV of a discount rate file, as ReadDiscountRateCsv reads it.
std::string WriteDiscountRateCsv(const DiscountRateFile& rates);

}  // namespace vexo
