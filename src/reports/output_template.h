// Output templates: the one formatter through which every report prints
// values into a label or a fixed layout ("##.##%", "$$#########,", "\  \").
//
// A template is literal text with fields. The values of one write are taken
// in order, one per field:
//   1. literal text up to the first field is written;
//   2. each field is filled with the next value, then the literal text up to
//      the next field is written;
//   3. when the values are used up, writing stops at the next field;
//   4. when the fields are used up and values remain, the template starts
//      again from its beginning (on the same line);
//   5. values given to a template without a field, or a value of the wrong
//      kind for its field, are a RunError (a defect of the report or of its
//      label file), never a crash.
//
// Fields:
//   #...       numeric: one digit position per '#', right-aligned, blanks on
//              the left; a '.' followed by '#'s inside the run gives the
//              decimal places ("##.##"); ',' in the run before the point
//              groups the integer digits by threes and counts as one more
//              position ("#########," is ten wide);
//   $$#...     the same with a floating dollar sign directly left of the
//              first digit; the pair adds two positions, one taken by "$";
//   &          a text, whole;
//   \  ...  \  a text cut or padded on the right to the width of the field,
//              backslashes included ("\ \" is three wide);
//   !          the first character of a text;
//   _c         the character c taken literally ("_#" prints "#").
// Numbers are rounded at the field's last decimal place, halves away from
// zero on the value's shortest decimal text (so a stored 2.675 shows 2.68;
// a value of 2^24 or more, always whole as a single, shows all its digits);
// a negative value puts "-" directly left of the first digit (before a "$");
// a value that rounds to zero is shown without a sign; a magnitude below one
// gets a "0" before the point when the field has room; a value too wide for
// its field is written whole after a "%". Every other character, '*', '^',
// '+' and '-' included, is literal text.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

/// One value written through a template: a number or a text.
class TemplateValue {
 public:
  TemplateValue(double v) : number_(v), isNumber_(true) {}
  TemplateValue(float v) : number_(v), isNumber_(true) {}
  TemplateValue(int v) : number_(v), isNumber_(true) {}
  TemplateValue(long v) : number_(static_cast<double>(v)), isNumber_(true) {}
  TemplateValue(std::string s) : text_(std::move(s)) {}
  TemplateValue(std::string_view s) : text_(s) {}
  TemplateValue(const char* s) : text_(s) {}

  bool IsNumber() const { return isNumber_; }
  double Number() const { return number_; }
  const std::string& Text() const { return text_; }

 private:
  double number_ = 0;
  std::string text_;
  bool isNumber_ = false;
};

/// Where a field of a template stands: characters start..end - 1.
struct TemplateField {
  size_t start = 0;
  size_t end = 0;
  bool isNumber = false;  ///< a numeric field; else one of the text fields
  size_t Width() const { return end - start; }
};

/// The fields of `tmpl` in order, as the formatter finds them.
std::vector<TemplateField> TemplateFields(std::string_view tmpl);

/// Appends `values` formatted through `tmpl` to `out`.
void AppendTemplate(std::string& out, std::string_view tmpl,
                    std::span<const TemplateValue> values);

std::string FormatTemplate(std::string_view tmpl, std::span<const TemplateValue> values);
std::string FormatTemplate(std::string_view tmpl, std::initializer_list<TemplateValue> values);

}  // namespace vexo
