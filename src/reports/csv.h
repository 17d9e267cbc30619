// CSV for spreadsheets (RFC 4180): the rows the command line's --csv writes
// beside the reports. A field holding a comma, a double quote, a line end or
// a blank at either end is quoted, a double quote inside doubled; rows end
// in CR LF. Numbers are plain decimals with a point, never an exponent and
// never a thousands separator, so any spreadsheet reads them as they are.
// This file knows nothing of which rows a report has.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class CsvWriter {
 public:
  /// A text field.
  CsvWriter& Text(std::string_view text);
  /// A number field: a stored single in its shortest plain decimal text
  /// (35590.61, 0.00000001, -3); a value that is not finite is an empty field.
  CsvWriter& Number(float value);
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

}  // namespace vexo
