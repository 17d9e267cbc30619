// The LCC engine's entry point: one computation of one project alternative.
// It takes the loaded project record (and, through a RateFileSource, the
// block and demand rate files the record names), and fills the result table,
// the annual value factor, the computed elements of the record, and the
// year-by-year cash flows with their totals. It never draws, asks or writes
// a file; writing the LCC output file and the summary is the caller's.
//
// The steps, in their binding order (later steps read earlier results: the
// depreciable basis takes the construction loan costs of step 3, the tax on
// gains the depreciation of step 5):
//    1 initial costs and their phasing      9 property taxes (types 1, 2)
//    2 replacements                        10 energy
//    3 temporary construction loan         11 zeroing by analysis type
//    4 permanent loans, fee deductions     12 base-date shift
//    5 depreciation (type 1)               13 category totals
//    6 tax credits (types 1, 2)            14 annual value factor
//    7 remaining values, tax on gains      15 year-by-year cash flows
//    8 OM&R
// Every result is overwritten by the next computation; running it twice on
// the same record gives the same results.
#pragma once

#include "compute/rate_files.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

/// Computes the alternative in `p` into `r` and into the computed elements
/// of `p` (ComponentData 13, 14, 16-18; ReplacementData 9-11; OMRData 3, 5,
/// 6; EnergyData 2-4 when a rate file prices electricity, and 9;
/// TempFinancing 10-17 of rows 0..PCYears; LoanData 7-17). The derived
/// periods are recomputed from the record first.
///
/// A RunError reports what no computation can use: a rate file that cannot
/// be read or is malformed (naming the file), a study period of more than
/// 99 years or one that ends before the service date, a loan without a term
/// or without payments, a depreciation period longer than a study, or a
/// table index out of its bounds. The record's inputs are then unchanged,
/// its computed elements and `r` partly filled.
void ComputeLcc(Project& p, RateFileSource& rates, LccResults& r);

}  // namespace vexo
