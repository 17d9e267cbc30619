// CSV for spreadsheets (RFC 4180): the rows the command line's --csv writes
// beside the reports. A field holding a comma, a double quote, a line end or
// a blank at either end is quoted, a double quote inside doubled; rows end
// in CR LF. A text beginning with =, +, -, @, a tab or a CR, which a
// spreadsheet would run as a formula, is written with a leading ' (the
// spreadsheets' mark of a text). Numbers are plain decimals with a point, never an exponent and
// never a thousands separator, so any spreadsheet reads them as they are:
// money to the cent, rates, ratios and quantities with the digits they
// carry.
// CsvRecords reads such a file back, for the data a user fills in a
// spreadsheet (an edition's prices or rates). This file knows nothing of
// which rows a report or a file has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class CsvWriter {
 public:
  /// A text field.
  CsvWriter& Text(std::string_view text);
  /// A number field: a stored single in its shortest plain decimal text
  /// (35590.61, 0.00000001, -3); a value that is not finite is an empty field.
  CsvWriter& Number(float value);
  /// A money field: a stored single to the cent, after rounding it to the
  /// 7 significant digits a single holds (60 % of 800,000 as a single is
  /// 480000.03125, written 480000.00); not finite gives an empty field.
  CsvWriter& Money(float value);
  /// A whole number field (a year, a count).
  CsvWriter& Integer(long value);
  /// An empty field.
  CsvWriter& Empty();
  /// Ends the row.
  CsvWriter& EndRow();

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void Separate();

  std::string out_;
  bool rowStarted_ = false;
};

/// `value` as CsvWriter::Number writes it.
std::string CsvNumber(float value);
/// `value` as CsvWriter::Money writes it.
std::string CsvMoney(float value);

/// One row of a CSV file and the line it begins on (1-based).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

/// The rows of a CSV text (RFC 4180: quoted fields may hold commas, line
/// ends and doubled quotes; rows end in CR LF, LF or CR). Blank lines and
/// lines beginning with "#" (notes on where the figures come from) are no
/// rows. Blanks around an unquoted field are dropped. A quote left open is
/// a RunError naming `fileName` and the line it opened on.
std::vector<CsvRecord> CsvRecords(const std::string& fileName, std::string_view text);

}  // namespace vexo
