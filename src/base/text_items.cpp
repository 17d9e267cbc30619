#include "base/text_items.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "base/run_error.h"

namespace vexo {

namespace {

constexpr char kEndOfFile = 0x1A;  // ^Z, DOS end-of-file mark

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when position i of `text` ends an item: its end, a blank, a comma or
// a line end.
bool EndsItem(std::string_view text, size_t i) {
  return i >= text.size() || IsBlank(text[i]) || text[i] == ',' || text[i] == '\r' ||
         text[i] == '\n';
}

std::string Shown(std::string_view tok) {
  if (tok.size() > 30) return "\"" + std::string(tok.substr(0, 30)) + "...\"";
  return "\"" + std::string(tok) + "\"";
}

}  // namespace

ItemReader::ItemReader(std::string fileName, std::string_view text, int firstLine)
    : file_(std::move(fileName)), text_(text), line_(firstLine) {
  // Everything after a ^Z is not part of the file.
  size_t z = text_.find(kEndOfFile);
  if (z != std::string_view::npos) text_ = text_.substr(0, z);
}

bool ItemReader::AtLineEnd() const {
  return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n';
}

inline size_t ItemReader::TakeLineEnd(size_t at) {
  if (at >= text_.size()) return at;
  if (text_[at] == '\r') {
    ++at;
    if (at < text_.size() && text_[at] == '\n') ++at;
  } else if (text_[at] == '\n') {
    ++at;
  } else {
    return at;
  }
  ++line_;
  lineStart_ = at;
  return at;
}

inline void ItemReader::TakeLineEnd() { pos_ = TakeLineEnd(pos_); }

inline size_t ItemReader::BlanksEnd(size_t at) const {
  while (at < text_.size() && IsBlank(text_[at])) ++at;
  return at;
}

inline void ItemReader::SkipBlanks() { pos_ = BlanksEnd(pos_); }

std::string ItemReader::CurrentLineText(size_t at) const {
  size_t start = lineStart_ <= at ? lineStart_ : at;
  size_t end = start;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  return std::string(text_.substr(start, end - start));
}

void ItemReader::FailAt(size_t at, const std::string& what) const {
  // The check keeps the subtraction from wrapping around in size_t: a position before the current
  // line start gives column 1.
  int column = static_cast<int>(at - (lineStart_ <= at ? lineStart_ : at)) + 1;
  throw RunError(file_, line_, column, what, CurrentLineText(at));
}

void ItemReader::Fail(const std::string& what) const { FailAt(pos_, what); }

void ItemReader::Expected(size_t at, std::string_view kind, std::string_view what,
                          std::string_view got) const {
  std::string m = "expected " + std::string(kind);
  if (!what.empty()) m += " for \"" + std::string(what) + "\"";
  m += ", got " + std::string(got);
  FailAt(at, m);
}

// The number item at the reading position, read in one pass: the blanks and
// line ends before it, the number where it stands, the blanks after it and
// its comma or line end. No separator can be part of a number, so the item
// is one exactly when the number ends where the item does. Inline in each
// kind of number read, so that each is one call from the file's reader.
[[gnu::always_inline]] inline double ItemReader::ReadNumber(std::string_view what) {
  badItemEnd_ = kNoBadItem;
  // The position is kept in a local and stored once: each step of reading
  // an item waits for the position the step before left.
  size_t at = BlanksEnd(pos_);
  for (size_t next; (next = TakeLineEnd(at)) != at;) at = BlanksEnd(next);
  if (at >= text_.size()) {
    pos_ = at;
    Expected(at, "a number", what, "the end of the file");
  }
  const size_t start = at;
  const ScannedNumber number = ScanNumber(text_.substr(start));
  at = start + number.length;
  item_ = {start, at, line_, lineStart_};
  if (!number.found() || !EndsItem(text_, at) || !std::isfinite(number.value)) {
    pos_ = at;
    NotANumber(what);
  }
  at = BlanksEnd(at);
  pos_ = at < text_.size() && text_[at] == ',' ? at + 1 : TakeLineEnd(at);
  return number.value;
}

double ItemReader::Number(std::string_view what) {
  return ReadNumber(what);
}

void ItemReader::NotANumber(std::string_view what) {
  const size_t start = item_.start;
  while (!EndsItem(text_, pos_)) ++pos_;
  item_.end = pos_;
  badItemEnd_ = pos_;
  std::string_view tok = text_.substr(start, pos_ - start);
  Expected(start, "a number", what, tok.empty() ? std::string("an empty item") : Shown(tok));
}

void ItemReader::FailAtItem(const ItemPlace& place, const std::string& what) const {
  // Point the message at the item, not past it.
  size_t end = place.lineStart;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  throw RunError(file_, place.line, static_cast<int>(place.start - place.lineStart) + 1, what,
                 std::string(text_.substr(place.lineStart, end - place.lineStart)));
}

std::string ItemReader::LastItemShown() const {
  return Shown(text_.substr(item_.start, item_.end - item_.start));
}

Single ItemReader::SingleValue(std::string_view what) {
  const double v = ReadNumber(what);
  const Single s = ToSingle(v);
  // The largest single is refused too: its 7-digit text rounds past the
  // range, so no file could be written back with it.
  if (!(std::fabs(s) < std::numeric_limits<Single>::max()))
    FailAtLastItem("expected a number from -3.4E+38 to 3.4E+38 for \"" + std::string(what) +
                   "\", got " + LastItemShown());
  return s;
}

int ItemReader::Integer(std::string_view what, int lo, int hi) {
  const double v = ReadNumber(what);
  // The item as written: a value beyond a single has no number text.
  if (!(v >= lo - 0.5 && v <= hi + 0.5) || Cint(v) < lo || Cint(v) > hi)
    FailAtLastItem("\"" + std::string(what) + "\" must be " + std::to_string(lo) + " to " +
                   std::to_string(hi) + ", got " + LastItemText());
  return Cint(v);
}

std::string ItemReader::LastItemText() const {
  std::string got(text_.substr(item_.start, std::min<size_t>(item_.end - item_.start, 30)));
  if (item_.end - item_.start > 30) got += "...";
  return got;
}

std::string ItemReader::Text(std::string_view what) {
  badItemEnd_ = kNoBadItem;
  SkipBlanks();
  if (pos_ >= text_.size()) Expected(pos_, "a text", what, "the end of the file");
  if (text_[pos_] == '"') {
    size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\r' && text_[pos_] != '\n')
      ++pos_;
    if (pos_ >= text_.size() || text_[pos_] != '"') {
      badItemEnd_ = pos_;
      Expected(pos_, "a closing double quote", what, pos_ >= text_.size() ? "the end of the file" : "the end of the line");
    }
    std::string s(text_.substr(start, pos_ - start));
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
      ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_; else TakeLineEnd();
    return s;
  }
  size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
    ++pos_;
  size_t end = pos_;
  while (end > start && IsBlank(text_[end - 1])) --end;
  std::string s(text_.substr(start, end - start));
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_; else TakeLineEnd();
  return s;
}

std::string ItemReader::Line(std::string_view what) {
  if (pos_ >= text_.size()) Expected(pos_, "a line", what, "the end of the file");
  size_t start = pos_;
  while (!AtLineEnd()) ++pos_;
  std::string s(text_.substr(start, pos_ - start));
  TakeLineEnd();
  return s;
}

void ItemReader::SkipLine(std::string_view what) {
  if (pos_ >= text_.size()) Expected(pos_, "a line", what, "the end of the file");
  while (!AtLineEnd()) ++pos_;
  TakeLineEnd();
}

void ItemReader::Resume() {
  if (badItemEnd_ != pos_) return;
  badItemEnd_ = kNoBadItem;
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else
    TakeLineEnd();
}

bool ItemReader::AtEnd() const {
  // Looks ahead without moving, so the next read is unaffected. A left-over comma counts as
  // content and gives false.
  for (size_t i = pos_; i < text_.size(); ++i)
    if (!IsBlank(text_[i]) && text_[i] != '\r' && text_[i] != '\n') return false;
  return true;
}

LineWriter& LineWriter::Number(Single v) {
  char* item = Room(kMaxNumberText + 2);
  size_t n = 0;
  if (!(v < 0)) item[n++] = ' ';
  n += FormatNumberText(item + n, v);
  item[n++] = ' ';
  size_ += n;
  return *this;
}

LineWriter& LineWriter::Integer(long v) {
  // The sign position, at most 20 digits and the trailing blank.
  char* item = Room(22);
  item[0] = v < 0 ? '-' : ' ';
  const unsigned long magnitude = v < 0 ? 0 - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  char* end = std::to_chars(item + 1, item + 21, magnitude).ptr;
  *end++ = ' ';
  size_ += static_cast<size_t>(end - item);
  return *this;
}

LineWriter& LineWriter::Quoted(std::string_view s) {
  char* item = Room(s.size() + 2);
  *item++ = '"';
  for (char c : s) *item++ = c == '"' ? '\'' : c;
  *item = '"';
  size_ += s.size() + 2;
  return *this;
}

LineWriter& LineWriter::Text(std::string_view s) {
  if (s.empty()) return *this;  // its data may be null
  std::memcpy(Room(s.size()), s.data(), s.size());
  size_ += s.size();
  return *this;
}

LineWriter& LineWriter::Zone() {
  const size_t pad = (14 - Column() % 14) % 14;
  std::memset(Room(pad), ' ', pad);
  size_ += pad;
  return *this;
}

LineWriter& LineWriter::EndLine() {
  std::memcpy(Room(2), "\r\n", 2);
  size_ += 2;
  lineStart_ = size_;
  return *this;
}

std::string LineWriter::Take() {
  out_.resize(size_);
  std::string text = std::move(out_);
  out_.clear();
  size_ = lineStart_ = 0;
  return text;
}

void LineWriter::Reserve(size_t n) {
  if (n > out_.size()) out_.resize(n);
}

void LineWriter::Grow(size_t n) { out_.resize(std::max(size_ + n, 2 * out_.size())); }

std::string QuoteSafe(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '"') c = '\'';
  return r;
}

}  // namespace vexo
