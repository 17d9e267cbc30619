// The input data file ("<name>.dat" in the data directory): the complete
// description of one project alternative, written by the editor's save and
// read back by the editor, the computation and the input data listing.
//
// Layout, line by line (";" joins items on one line; r runs over the
// component records, 0 alone without components, else 1..NumComponents):
//
//    1  "LCCDATA4" (older files: "LCCDATA" followed by anything else)
//    2  DateSaved, the stamp of the previous save         plain text
//    3  the stamp of this save "mm-dd-yyyy/hh:mm:ss"       plain text
//    4  AlternativeName, quoted
//    5  BaseDate; StudyPeriodYears; PCPeriodYears; GeneralInflationRate;
//       DiscountRate; AnalysisType; DollarBasis; 0 (reserved, version 4)
//    6  MilconMidpointDate                                 (AnalysisType >= 6)
//    7  Comment, quoted
//    8  FederalIncomeTaxRate; StateIncomeTaxRate; PropertyTaxRate;
//       CapitalGainsTaxableShare (types 1, 2); type 1 also GainTaxTreatment;
//       CreditBasisReduction
//    9  OmbRateKind, plain text                            (type 5, version 4)
//   10  NumComponents, then per record r:
//       C1 ComponentName quoted; C2 InitialCost; C3 CostPhasing(r, t), one
//       line each, t = 1..PCYears + 1; C4 DeprMethod; C5 DeprPeriod;
//       DeprRateMultiplier; DeprSalvageShare; DeprFirstYearShare (method
//       not 0); C6 DeprFile quoted and C7 DeprFactors(r, 1..n) on one line
//       (method 4, n = DeprPeriod); C8 PCEscalationRate; CapEscalationRate;
//       PropertyAssessedShare; TaxCreditRate; UsefulLife;
//       RemainingValueShare; NumReplacements; C9 per replacement i:
//       ReplacementData(r, i, 1..8), then for a depreciation method
//       ReplDeprData(r, i, 1..4) and for method 4 ReplDeprFile quoted and
//       ReplDeprFactors(r, i, 1..n); C10 OMRData(r, 1..4); C11 per
//       non-annual cost NonAnnualYear; NonAnnualCost
//   T1  TempLoanShare and, when it is not 0, TempLoanRate;
//       TempLoanPaymentsPerYear; TempLoanFeeRate; TempLoanInterestMode
//                                                       (PCPeriodYears > 0)
//   F1  NumLoans; F2 LoanData(f, 1..6) per loan
//   E1  NumEnergyUses; when not 0: E2 EnergyPriceFile, E3 EnergyPriceTitle,
//       E4 StateCode (plain texts), E5 DOERegion; RateScheduleType,
//       E6 BlockRateFile, E7 DemandRateFile (plain texts, version 4), then
//       per use e: N1 EnergyData(e, 1..8); N2 DOERateEnergyType (version 4);
//       for electricity (version 4) N3 the sum of MonthlyUse and, when not 0,
//       N4 MonthlyUse(1..12); N5 1 when any MonthlyDemand is not 0, else 0,
//       and when 1, N6 MonthlyDemand(1..12); N7 EscalationYear;
//       EscalationRate per pair; N8 UsageIndexYear; UsageIndex per pair
//   Z   0; 0 (reserved)
//
// Sections that do not apply are absent, so reading follows the writer's
// conditions on the values already read, exactly as they were written: the
// writer decides every condition on a value as the file gives it back (7
// significant digits), and counts are taken rounded (CINT) on both sides.
//
// The reader trusts nothing: it loads into a fresh record, checks every
// count against its bound before using it, requires line Z and nothing after
// it (so a truncated file is always noticed), and moves the record into the
// caller's only when the whole file was read. A malformed file is a RunError
// "FILE:LINE: expected X for "what", got Y"; the caller's record is then
// untouched. A first line that does not begin with "LCCDATA" is not an error
// but an outcome the caller reports with NotInputDataFileMessage.
//
// The writer refuses (RunError) a record that would not read back: a count
// beyond its bound, a period outside the table bounds, a value beyond the
// range of a single. Texts are kept readable: a double quote in a quoted
// text becomes an apostrophe, line ends and ^Z become blanks, and a plain
// text that would not read back whole (a comma, blanks at either end, a
// leading double quote) is written quoted, which the item rules read whole.
#pragma once

#include <string>
#include <string_view>

#include "project/project.h"

namespace vexo {

class FileSystem;

inline constexpr std::string_view kInputDataMagic = "LCCDATA4";
inline constexpr std::string_view kInputDataExtension = ".dat";
/// The most bytes read as an input data file: a maximum-size one is about
/// 22 KB, so anything larger than this is no input data file.
inline constexpr size_t kMaxInputDataFileBytes = 256 * 1024;

/// `dataDirectory` + name + ".dat".
std::string InputDataFilePath(const std::string& dataDirectory, const std::string& name);

/// The system's message for a file whose first line is not "LCCDATA...":
/// name + " is not a valid project data file.".
std::string NotInputDataFileMessage(const std::string& name);

enum class InputDataLoadStatus {
  Loaded,
  NotInputDataFile,  ///< the first line does not begin with "LCCDATA"
};

/// Reads `text` as the input data file `fileName` (used only in messages).
/// On Loaded `p` is replaced whole; OmbRateKind, BlockRateFile,
/// DemandRateFile (which older files lack) and SaveStampText (not part of the
/// file) keep the values they had. `creatingNewFile` sizes the temporary
/// financing table for 10 planning/construction years instead of PCYears.
/// NotInputDataFile leaves `p` untouched; a malformed file is a RunError and
/// leaves `p` untouched too.
InputDataLoadStatus ReadInputDataText(const std::string& fileName, std::string_view text,
                                      Project& p, bool creatingNewFile = false);
/// The same for a reader of many files: the file is read into `spare`, whose
/// tables are reused rather than made anew, and on Loaded `spare` and `p`
/// trade places (`spare` then holds what `p` held). `p` comes out as the form
/// above gives it, whatever `spare` held before.
InputDataLoadStatus ReadInputDataText(const std::string& fileName, std::string_view text,
                                      Project& p, Project& spare, bool creatingNewFile = false);

/// Reads `dataDirectory` + name + ".dat" into `p` as ReadInputDataText does;
/// on NotInputDataFile the caller shows NotInputDataFileMessage(name). A
/// missing file or malformed contents are a RunError.
InputDataLoadStatus ReadInputDataFile(FileSystem& fs, const std::string& dataDirectory,
                                      const std::string& name, Project& p,
                                      bool creatingNewFile = false);

/// The exact text of the input data file for `p` (CR LF line ends), with
/// `saveStamp` ("mm-dd-yyyy/hh:mm:ss", from the platform clock) as line 3.
/// A record that would not read back is a RunError.
std::string WriteInputDataText(const Project& p, std::string_view saveStamp);

/// Saves `p` as `dataDirectory` + name + ".dat" through a temporary file
/// renamed over the old one, and keeps the stamp as p.SaveStampText. On any
/// failure a RunError names the file and the reason, the old file is byte
/// for byte as it was and `p` is unchanged.
void WriteInputDataFile(FileSystem& fs, const std::string& dataDirectory, const std::string& name,
                        Project& p, std::string_view saveStamp);

}  // namespace vexo
