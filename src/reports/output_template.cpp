#include "reports/output_template.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "base/run_error.h"

namespace vexo {

namespace {

enum class FieldKind { None, Number, TextWhole, TextFixed, TextFirst };

// One parsed field. While kind is None the other members mean nothing and end must not be used to
// advance.
struct Field {
  FieldKind kind = FieldKind::None;
  size_t end = 0;      // index just after the field
  int width = 0;       // numeric and fixed text fields
  bool dollar = false;
  bool comma = false;
  bool point = false;
  int decimals = 0;
};

// The field that starts at t[i], or kind None when t[i] is literal text.
Field FieldAt(std::string_view t, size_t i) {
  Field f;
  const size_t n = t.size();
  const char c = t[i];
  if (c == '&' || c == '!') {
    f.kind = c == '&' ? FieldKind::TextWhole : FieldKind::TextFirst;
    f.end = i + 1;
    return f;
  }
  if (c == '\\') {
    size_t k = i + 1;
    while (k < n && t[k] == ' ') ++k;
    // Only blanks may stand between the two backslashes; a backslash without such a partner stays
    // None and prints as itself.
    if (k < n && t[k] == '\\') {
      f.kind = FieldKind::TextFixed;
      f.width = static_cast<int>(k - i + 1);
      f.end = k + 1;
    }
    return f;
  }
  size_t j = i;
  // The pair counts as a dollar field only with a '#' right after it; otherwise each '$' is
  // literal text.
  if (c == '$' && i + 2 < n && t[i + 1] == '$' && t[i + 2] == '#') {
    f.dollar = true;
    j = i + 2;
  } else if (c != '#') {
    return f;
  }
  int positions = 0;
  // A comma is taken into the run wherever it stands, the end included, so "##, " swallows the
  // comma as a position and prints no comma after a small number.
  while (j < n && (t[j] == '#' || t[j] == ',')) {
    if (t[j] == ',') f.comma = true;
    ++positions;
    ++j;
  }
  // The point belongs to the field only when a '#' follows. In "##." it is the literal end of a
  // sentence.
  if (j + 1 < n && t[j] == '.' && t[j + 1] == '#') {
    f.point = true;
    ++j;
    while (j < n && t[j] == '#') {
      ++f.decimals;
      ++j;
    }
  }
  f.kind = FieldKind::Number;
  // "##.##" gives 2 + 1 + 2 = 5 and "$$#########," gives 2 + 10 = 12.
  f.width = (f.dollar ? 2 : 0) + positions + (f.point ? 1 : 0) + f.decimals;
  f.end = j;
  return f;
}

bool HasField(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    // Must skip escapes exactly as AppendTemplate does, or the check there would pass a template
    // whose fields are never reached.
    if (t[i] == '_') {
      ++i;  // the next character is literal
      continue;
    }
    if (FieldAt(t, i).kind != FieldKind::None) return true;
  }
  return false;
}

// Every single of this magnitude or more is a whole number; its shortest
// text would print zeros in place of its last digits (555180928 as
// 555180900), so it is printed digit for digit, as the sums of such amounts
// are.
constexpr double kWholeSingles = 16777216;  // 2^24

// Integer and fraction digits of |v| from its shortest decimal text: the
// single's text when v is exactly a single below 2^24 (the value a file or
// a table holds), else the double's.
void DecimalDigits(double a, std::string& intDigits, std::string& fracDigits) {
  intDigits.clear();
  fracDigits.clear();
  if (a == 0) return;
  char buf[64];
  std::to_chars_result r;
  if (a < kWholeSingles && static_cast<double>(static_cast<float>(a)) == a)
    r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific);
  else
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  if (r.ec != std::errc()) return;  // cannot be: 64 characters hold any shortest form
  std::string digits;
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exp10 = 0;
  if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
  const long before = static_cast<long>(exp10) + 1;  // digits before the point
  const long len = static_cast<long>(digits.size());
  if (before > 0) {
    intDigits = digits.substr(0, static_cast<size_t>(std::min(before, len)));
    if (before > len) intDigits.append(static_cast<size_t>(before - len), '0');
    if (before < len) fracDigits = digits.substr(static_cast<size_t>(before));
  } else {
    fracDigits.assign(static_cast<size_t>(-before), '0');
    fracDigits += digits;
  }
}

void AppendNumberField(std::string& out, const Field& f, double v) {
  // Must come first, because the digit code below expects an exponent form, which infinity and NaN
  // do not have.
  if (!std::isfinite(v))
    throw RunError("a value out of range (not a finite number) cannot be printed");
  bool negative = v < 0;
  std::string ip, fp;
  DecimalDigits(std::fabs(v), ip, fp);

  // Round at the last decimal place, halves away from zero.
  const size_t d = static_cast<size_t>(f.decimals);
  // Decide before the resize cuts off the deciding digit. One digit is enough, since halves go
  // away from zero.
  bool up = fp.size() > d && fp[d] >= '5';
  if (fp.size() > d) fp.resize(d);
  fp.append(d - fp.size(), '0');
  if (up) {
    // The carry runs through both parts as one string. With two decimals 9.996 is cut to "999",
    // turns to "000", gains a leading 1 and splits again into "10" and "00".
    std::string all = ip + fp;
    size_t k = all.size();
    while (k > 0 && all[k - 1] == '9') all[--k] = '0';
    if (k > 0) {
      ++all[k - 1];
    } else {
      all.insert(all.begin(), '1');
    }
    ip = all.substr(0, all.size() - d);
    fp = all.substr(all.size() - d);
  }
  size_t z = 0;
  while (z < ip.size() && ip[z] == '0') ++z;
  ip.erase(0, z);
  // Tested after rounding, so -0.004 with two decimals prints 0.00 without a sign.
  if (ip.empty() && fp.find_first_not_of('0') == std::string::npos) negative = false;

  if (f.comma && ip.size() > 3) {
    std::string g;
    size_t lead = ip.size() % 3;
    // A full first group: "123456" starts with three digits, not with a comma, while "1234567"
    // starts with one.
    if (lead == 0) lead = 3;
    g = ip.substr(0, lead);
    for (size_t k = lead; k < ip.size(); k += 3) {
      g += ',';
      g += ip.substr(k, 3);
    }
    ip = g;
  }

  std::string prefix;
  if (negative) prefix += '-';
  if (f.dollar) prefix += '$';
  const std::string frac = f.point ? "." + fp : std::string();
  const size_t width = static_cast<size_t>(f.width);
  std::string text = prefix + (ip.empty() ? "0" : ip) + frac;
  // In "#.##", four wide, -0.5 would need five characters as "-0.50", so it prints as "-.50".
  if (text.size() > width && ip.empty() && f.point) text = prefix + frac;  // no room for the 0
  // The digits are never cut: 1234 in "##" prints as "%1234", which pushes the rest of the line to
  // the right.
  if (text.size() > width) {
    out += '%';
  } else {
    out.append(width - text.size(), ' ');
  }
  out += text;
}

std::string Shown(std::string_view s) {
  if (s.size() > 40) return std::string(s.substr(0, 40)) + "...";
  return std::string(s);
}

[[noreturn]] void WrongKind(std::string_view tmpl, size_t valueIndex, const TemplateValue& v) {
  std::string got = v.IsNumber() ? "a number" : "the text \"" + Shown(v.Text()) + "\"";
  std::string want = v.IsNumber() ? "a text" : "a number";
  throw RunError("output template \"" + Shown(tmpl) + "\": value " +
                 std::to_string(valueIndex + 1) + " goes to a field for " + want + ", got " +
                 got);
}

void AppendField(std::string& out, std::string_view tmpl, const Field& f, size_t valueIndex,
                 const TemplateValue& v) {
  // Checked before anything is appended for this value, so the cases below can rely on its kind.
  if ((f.kind == FieldKind::Number) != v.IsNumber()) WrongKind(tmpl, valueIndex, v);
  switch (f.kind) {
    case FieldKind::Number:
      AppendNumberField(out, f, v.Number());
      break;
    case FieldKind::TextWhole:
      out += v.Text();
      break;
    case FieldKind::TextFirst:
      // An empty text still takes its one column, which keeps the following text aligned.
      out += v.Text().empty() ? ' ' : v.Text()[0];
      break;
    case FieldKind::TextFixed: {
      const size_t w = static_cast<size_t>(f.width);
      const std::string& s = v.Text();
      if (s.size() >= w) {
        out.append(s, 0, w);
      } else {
        out += s;
        out.append(w - s.size(), ' ');
      }
      break;
    }
    case FieldKind::None:
      break;
  }
}

}  // namespace

std::vector<TemplateField> TemplateFields(std::string_view t) {
  std::vector<TemplateField> fields;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_') {
      ++i;  // the next character is literal
      continue;
    }
    const Field f = FieldAt(t, i);
    if (f.kind == FieldKind::None) continue;
    fields.push_back({i, f.end, f.kind == FieldKind::Number});
    // The loop's own step then lands on the character just after the field.
    i = f.end - 1;
  }
  return fields;
}

void AppendTemplate(std::string& out, std::string_view tmpl,
                    std::span<const TemplateValue> values) {
  // This check also makes the loop below end: with at least one field, every pass uses up at least
  // one value.
  if (!values.empty() && !HasField(tmpl))
    throw RunError("output template \"" + Shown(tmpl) + "\" has no field for its " +
                   std::to_string(values.size()) + " value(s)");
  size_t next = 0;
  for (;;) {
    size_t i = 0;
    while (i < tmpl.size()) {
      // An underscore at the very end has nothing to escape and falls through to be printed
      // itself.
      if (tmpl[i] == '_' && i + 1 < tmpl.size()) {
        out += tmpl[i + 1];
        i += 2;
        continue;
      }
      Field f = FieldAt(tmpl, i);
      if (f.kind == FieldKind::None) {
        out += tmpl[i++];
        continue;
      }
      // With no values at all, this stops at the first field after its leading literal text.
      if (next == values.size()) return;
      AppendField(out, tmpl, f, next, values[next]);
      ++next;
      i = f.end;
    }
    // Values used up means the closing literal text is already written. Otherwise the template
    // starts over: "## " with 1, 2 and 3 gives " 1  2  3 ".
    if (next == values.size()) return;
  }
}

std::string FormatTemplate(std::string_view tmpl, std::span<const TemplateValue> values) {
  std::string s;
  AppendTemplate(s, tmpl, values);
  return s;
}

std::string FormatTemplate(std::string_view tmpl, std::initializer_list<TemplateValue> values) {
  return FormatTemplate(tmpl, std::span<const TemplateValue>(values.begin(), values.size()));
}

}  // namespace vexo
