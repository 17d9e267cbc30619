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
//
// Block rates (written to NAME.BLK), one row per schedule after the months:
//
//   title,SMALLCOM: small commercial service
//   second_title,Rates of 2027
//   month,1,2,3,4,5,6,7,8,9,10,11,12
//   schedule,1,1,1,1,1,1,1,1,1,1,1,1
//   base_kwh,0,0,0,0,0,0,0,0,0,0,0,0
//   number,fixed_charge,kwh_1,price_1,...,kwh_5,price_5,price_beyond
//   1,25,1000,.145,4000,.132,,,,,,,.121
//
//   the schedule of each month 1..S; base kWh, charges and prices not
//   negative; block kWh whole, 0..999999999; an empty cell is 0 (a block
//   not used); schedules numbered 1..S in order, S at most 6.
//
// Demand rates (written to NAME.DMD): the same, with a row "ratchet,R"
// (1 an annual ratchet, 0 none) after the titles, "base_kw" for the base
// demand and the heading "number,kw_1,price_1,...,kw_5,price_5,price_beyond".
#pragma once

#include <string>
#include <string_view>

#include "compute/rate_files.h"
#include "project/energy_prices.h"
#include "project/rate_tables.h"

namespace vexo {

/// The edition a prices CSV describes.
PriceEdition ReadPriceEditionCsv(const std::string& fileName, std::string_view text);
/// The CSV of an edition, as ReadPriceEditionCsv reads it.
std::string WritePriceEditionCsv(const PriceEdition& edition);

/// The rates a discount rate CSV describes.
DiscountRateFile ReadDiscountRateCsv(const std::string& fileName, std::string_view text);
/// The CSV of a discount rate file, as ReadDiscountRateCsv reads it.
std::string WriteDiscountRateCsv(const DiscountRateFile& rates);

/// The tariff a block rate or demand rate CSV describes.
BlockRateTable ReadBlockRateCsv(const std::string& fileName, std::string_view text);
DemandRateTable ReadDemandRateCsv(const std::string& fileName, std::string_view text);
/// The CSV of a rate file's table, as the readers above read it, a block
/// of size and price 0 as empty cells; the items the program does not use
/// (the sizes of the fixed charge and of the price beyond, a demand file's
/// codes) are not in it.
std::string WriteBlockRateCsv(const BlockRateTable& t);
std::string WriteDemandRateCsv(const DemandRateTable& t);

}  // namespace vexo
