#include "reports/csv.h"

#include <charconv>
#include <cmath>

namespace vexo {

std::string CsvNumber(float value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return "0";  // no "-0"
  // The shortest fixed text that reads back as the same single: a float's
  // fixed form has at most 39 digits before the point and 45 after it.
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

void CsvWriter::Separate() {
  if (rowStarted_) out_ += ',';
  rowStarted_ = true;
}

CsvWriter& CsvWriter::Text(std::string_view text) {
  Separate();
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out_ += text;
    return *this;
  }
  out_ += '"';
  for (char c : text) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
  return *this;
}

CsvWriter& CsvWriter::Number(float value) {
  Separate();
  out_ += CsvNumber(value);
  return *this;
}

CsvWriter& CsvWriter::Integer(long value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}

CsvWriter& CsvWriter::Empty() {
  Separate();
  return *this;
}

CsvWriter& CsvWriter::EndRow() {
  out_ += "\r\n";
  rowStarted_ = false;
  return *this;
}

}  // namespace vexo
