#include "reports/csv.h"

#include <charconv>
#include <cmath>

#include "base/run_error.h"

namespace vexo {

std::string CsvNumber(float value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return "0";  // no "-0"
  // The shortest fixed text that reads back as the same single: a float's
  // fixed form has at most 39 digits before the point and 45 after it.
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return {};  // cannot be: 128 characters hold any single
  return std::string(buf, r.ptr);
}

std::string CsvMoney(float value) {
  if (!std::isfinite(value)) return {};
  // Beyond 7 significant digits a single's decimals are the noise of its
  // binary form: round to them first, then to the cent.
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                         std::chars_format::scientific, 6);
  double held = 0;
  std::from_chars(buf, r.ptr, held);
  r = std::to_chars(buf, buf + sizeof buf, held, std::chars_format::fixed, 2);
  if (r.ec != std::errc()) return {};  // cannot be: 128 characters hold any single
  std::string text(buf, r.ptr);
  if (text == "-0.00") return "0.00";
  return text;
}

void CsvWriter::Separate() {
  if (rowStarted_) out_ += ',';
  rowStarted_ = true;
}

CsvWriter& CsvWriter::Text(std::string_view text) {
  Separate();
  // A text a spreadsheet would take for a formula (=, +, -, @, a tab or a
  // CR first: "=1+2+cmd|x!A1") gets a leading apostrophe, which makes it
  // text there.
  std::string guarded;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    guarded = "'" + std::string(text);
    text = guarded;
  }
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

CsvWriter& CsvWriter::Money(float value) {
  Separate();
  out_ += CsvMoney(value);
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

namespace {

std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

}  // namespace

std::vector<CsvRecord> CsvRecords(const std::string& fileName, std::string_view text) {
  std::vector<CsvRecord> rows;
  size_t at = 0;
  int line = 1;
  auto lineEnd = [&](size_t i) { return text[i] == '\r' || text[i] == '\n'; };
  auto takeLineEnd = [&] {  // at a line end: past it
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    ++at;
    ++line;
  };
  while (at < text.size()) {
    if (lineEnd(at)) {  // a blank line
      takeLineEnd();
      continue;
    }
    if (text[at] == '#') {
      while (at < text.size() && !lineEnd(at)) ++at;
      if (at < text.size()) takeLineEnd();
      continue;
    }
    CsvRecord row;
    row.line = line;
    for (;;) {
      // One field, at `at`.
      const size_t start = at;
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
      std::string field;
      if (at < text.size() && text[at] == '"') {
        const int opened = line;
        ++at;
        for (;;) {
          if (at >= text.size())
            throw RunError(fileName, opened, 0, "a quoted field is not closed");
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            ++line;
          field += text[at++];
        }
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at < text.size() && text[at] != ',' && !lineEnd(at))
          throw RunError(fileName, line, 0, "text after the closing quote of a field");
      } else {
        while (at < text.size() && text[at] != ',' && !lineEnd(at)) ++at;
        field = Trimmed(text.substr(start, at - start));
      }
      row.fields.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
    if (at < text.size()) takeLineEnd();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vexo
