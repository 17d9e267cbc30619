// The annual cash flow report: the undiscounted cash flows of one computed
// alternative, year by year (planning/construction years, then service
// years): the initial investment by component, the financing of the initial
// investment, the capital-related and operating cash flows, the total cash
// flow before and (types 1 and 2) after taxes, and the depreciation
// schedules of the business analysis (type 1). It reads the results of the
// computation just run, in memory; the LCC output file carries too little
// of them. Captions and row templates are the labels of "CASHFLW4.FLD"; the
// investment and depreciation tables are the program's own layouts.
//
// Conventions:
//   1. Every amount is rounded to whole dollars as printed, and every total
//      line is the sum of the amounts printed above it. An amount that is
//      itself the sum of others in its row (net capital, total cash flow) is
//      the computation's, rounded on its own, so it can differ by a dollar
//      from the sum of its row's printed amounts.
//   2. A planning/construction year t begins in the base date's month of the
//      year DateYear(base) + t - 1; service year v in the service date's
//      month of DateYear(service) + v - 1. The part of the initial cost paid
//      at the service date is shown with the service date's month and year.
//   3. The financing tables are shown when there is a permanent loan or a
//      temporary loan share.
// A writer only: the computation, the device choice and the finish belong
// to the caller.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "project/project.h"
#include "project/results.h"

namespace vexo {

class LabelTable;
class ReportChannel;
struct TitleLists;

/// What the cash flow report shows beyond the record and the results.
struct CashFlowReportFacts {
  std::string InputFileName;  ///< the input data file's base name
  DateTime PrintedAt;         ///< when the report starts
};

/// Writes the report of the computed alternative `p`, `r` (every array
/// sized and filled by a computation) through `labels`, the one section of
/// "CASHFLW4.FLD" (0..72). Does not finish the channel.
void WriteCashFlowReport(ReportChannel& out, const LabelTable& labels, const TitleLists& titles,
                         const Project& p, const LccResults& r, const CashFlowReportFacts& facts);

/// The report's cash flows for spreadsheets (RFC 4180, CR LF rows, plain
/// decimal numbers): a header row, then one row per planning/construction
/// year and per service year with every stream the report prints, as the
/// computation stored it (not rounded). Streams that do not apply to the
/// alternative (after-tax flows without taxes, depreciation of other types)
/// are 0, so every alternative has the same columns. The financing of the
/// initial investment at the service date (its equity, the permanent loans'
/// fees and amounts) is in the first service year's row. Each column adds
/// up to the report's total of that stream.
std::string CashFlowCsv(const Project& p, const LccResults& r);

/// One year's cash flow in the five streams a chart draws, undiscounted
/// dollars of the year: capital (the net capital cash flow: initial cash,
/// replacements, loan principal less remaining values), OM&R (annual and
/// non-annual), energy, financing (fees and interest) and taxes (property
/// taxes, less the income tax savings for types 1 and 2). They add up to
/// the year's total cash flow, after taxes for types 1 and 2.
struct CashFlowStreams {
  bool planning = false;  ///< a planning/construction year, else a service year
  int year = 0;           ///< its number t or v, from 1
  double capital = 0, omr = 0, energy = 0, financing = 0, taxes = 0;
};

/// The streams of every planning/construction year, then of every service
/// year, of the computed alternative `p`, `r`.
std::vector<CashFlowStreams> YearlyCashFlowStreams(const Project& p, const LccResults& r);

}  // namespace vexo
