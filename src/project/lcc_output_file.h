// The LCC output file ("<name>.LCC" in the data directory): the results of
// one computation, kept so that the detailed report and the comparisons can
// be produced later without computing again. Written by the computation in
// compute mode (and by the command line), read back by the reports and the
// comparisons. Its layout, line by line (";" joins items directly, ","
// pads to the next 14-column print zone, r runs over the component records:
// 0 alone without components, else 1..NumComponents):
//
//    1  "LCCCOMPS4"
//    2  input data file name (no folder, no extension)       plain text
//    3  DateSaved of that input data file                    plain text
//    4  AlternativeName, quoted      5  Comment, quoted
//    6  computation stamp "mm-dd-yyyy/hh:mm:ss"              plain text
//    7  PCPeriodYears; StudyPeriodYears; BaseDate; ServiceDate;
//       GeneralInflationRate; DollarBasis, DiscountRate; CombinedIncomeTaxRate;
//       PropertyTaxRate; CapitalGainsTaxableShare; AnalysisType;
//       GainTaxTreatment; FederalIncomeTaxRate; StateIncomeTaxRate;
//       CreditBasisReduction; NumLoans; DOERegion; RateScheduleType
//    8  MilconMidpointDate                             (AnalysisType >= 6)
//    9  EnergyPriceFile   10  EnergyPriceTitle   11  StateCode (plain texts)
//   12  NumComponents, then per component r:
//       t = 1..PCYears+1: CostPhasing(r,t); ComponentPayment(r,t)  (PCYears > 0)
//       ComponentName(r), quoted
//       ComponentData(r,14)
//       ComponentData(r,18), (r,17), ReplacementData(r,0,10), (r,0,11),
//       OMRData(r,3), OMRData(r,6)  (each of the first five followed by ",";
//       only when NumComponents > 1)
//   13  t = 1..PCYears: TempFinancing(t,6); (t,10); (t,11); (t,15);
//       PCYearPayments(2,t)                                      (PCYears > 0)
//   14  TempLoanRate; TempLoanPaymentsPerYear; TempLoanFeeRate   (PCYears > 0)
//   15  f = 1..NumLoans: LoanData(f,2); (f,3); (f,4); (f,5); (f,6); (f,10); (f,11)
//   16  AnnualValueFactor
//   17-19  LccTable(i,1..27) for i = 1, 2, 3, each cell followed by ";"
//   20  PropertyTaxDeductibleShare; MortgageDeductibleShare  (AnalysisType = 2)
//   21  NumEnergyUses; 22 per use k: EnergyData(k,1..9) joined by ";"
//   23  PCYears + 1; 24 t = 1..PCYears: PCNetCashFlow(t);
//       25 lcc::ServiceDateCash, cell (1,6)
//   26  ServiceYears; 27 v = 1..ServiceYears: ServiceNetCashFlow(v)
//
// The loader trusts nothing: every count is checked against its bounds and
// against the periods it must agree with, every number must fit a single,
// the last line must end with its line end (CR LF, or LF) and nothing may
// follow it, and a truncated file or a bad item is a RunError naming the
// file and the line. So no cut of a file loads; the writer always ends the
// file so. It loads into fresh records and moves them into the caller's only
// on success, so a failed load leaves the caller's project as it was.
//
// Line 2 names the input data file of the staleness check: it must be a
// bare file name (platform/bare_file_name.h), else the file is refused and
// nothing else is opened.
//
// The plain-text lines (2, 3, 6, 9, 10, 11) are read whole, blanks at both
// ends dropped, so an energy price title with a comma survives; every other
// item is read by the shared item rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"
#include "project/results.h"

namespace vexo {

class FileSystem;

inline constexpr std::string_view kLccOutputMagic = "LCCCOMPS4";
inline constexpr std::string_view kLccOutputExtension = ".LCC";
/// The most bytes read as an LCC output file: a maximum-size one is under
/// 5 KB.
inline constexpr size_t kMaxLccOutputFileBytes = 256 * 1024;

/// The exact text of the LCC output file (CR LF line ends). `inputFileName`
/// is line 2, `computationStamp` line 6 ("mm-dd-yyyy/hh:mm:ss"). Uses
/// r.PCNetCashFlow(1..PCYears) and r.ServiceNetCashFlow(1..ServiceYears) as
/// the engine left them; a value that is not finite is a RunError.
std::string WriteLccOutputText(const Project& p, const LccResults& r,
                               std::string_view inputFileName,
                               std::string_view computationStamp);

/// Writes `dataDirectory` + name + ".LCC" safely (replacing an old file).
void WriteLccOutputFile(FileSystem& fs, const std::string& dataDirectory,
                        const std::string& name, const Project& p, const LccResults& r,
                        std::string_view inputFileName, std::string_view computationStamp);

/// Lines 1 to 3: what a caller needs to find the input data file before the
/// full load. Missing lines are empty texts.
struct LccOutputHeader {
  std::string Magic;
  std::string InputFileName;
  std::string DateSaved;
};
LccOutputHeader ReadLccOutputHeader(const std::string& fileName, std::string_view text);

enum class LccLoadStatus {
  Loaded,
  NotLccOutputFile,  ///< the first line does not begin with "LCCCOMPS"
  EarlierVersion,    ///< "LCCCOMPS" but not "LCCCOMPS4"
  OlderThanInput,    ///< the input data file was saved after the computation
};

/// A line of a message centred on a cleared screen; the caller then waits
/// for a key with the standard prompt on row 14.
struct CentredMessageLine {
  int Row = 0;
  std::string Text;
};

struct LccLoadResult {
  LccLoadStatus Status = LccLoadStatus::NotLccOutputFile;
  /// Line 2, the input data file name; it becomes the current input file
  /// name whatever the status (empty for a file that is not an LCC file).
  std::string InputFileName;
  /// Line 6, the computation stamp (for the detailed report); on success.
  std::string ComputationStamp;
  /// What to show when the status is not Loaded.
  std::vector<CentredMessageLine> Message;

  bool Loaded() const { return Status == LccLoadStatus::Loaded; }
};

/// Loads the LCC output file `name` (no extension; `dataDirectory` + name +
/// ".LCC" is used in messages and in RunErrors) from `text`.
/// `inputDataText` is the text of `dataDirectory` + InputFileName + ".DAT",
/// or nullopt when that file does not exist (no staleness check then); only
/// its first three lines are read. On Loaded, `p` and `r` are replaced
/// whole; otherwise they are untouched.
LccLoadResult LoadLccOutputText(const std::string& name, const std::string& dataDirectory,
                                std::string_view text,
                                std::optional<std::string_view> inputDataText, Project& p,
                                LccResults& r);

/// The same from the file system: reads `dataDirectory` + name + ".LCC" (a
/// missing file is a RunError) and the input data file named on its line 2.
LccLoadResult LoadLccOutputFile(FileSystem& fs, const std::string& dataDirectory,
                                const std::string& name, Project& p, LccResults& r);

/// True when stamp `a` is later than stamp `b` ("mm-dd-yyyy/hh:mm:ss"):
/// year, month, day, hour, minute and second compared in that order, each
/// field taken as a number (a field that is not a number counts as 0).
bool StampIsLater(std::string_view a, std::string_view b);

}  // namespace vexo
