// The output template language: every report prints its numbers and
// captions through it, so each rule is pinned by an exact output string.
#include "reports/output_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "reports/lcc_summary.h"

namespace vexo {
namespace {

// One row of the table. `tmpl` and `values` go to FormatTemplate as they stand, and `expect` is
// compared with the whole result, so every leading and trailing blank in it counts. `why` only
// labels a failure.
struct TemplateCase {
  const char* why;
  std::string tmpl;
  std::vector<TemplateValue> values;
  std::string expect;
};

// The summary row templates, caption "X": two blanks, the caption padded to
// the text field's width, then the numeric fields.
const std::string kP = kSummaryAddTemplate;
const std::string kN = kSummarySubtractTemplate;
// `n` must not be negative: the cast would turn it into a huge length, and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::vector<TemplateCase> Cases() {
  return {
      // Expected strings by hand: field width, then right alignment.
      {"two decimals, blank on the left, literal percent",
       "##.##%", {7.5}, " 7.50%"},
      {"too large: a percent before the whole number, then the literal",
       "##.##%", {123.4}, "%123.40%"},
      {"thousands comma: ten positions, 9 characters of digits and commas",
       "#########,", {1234567}, " 1,234,567"},
      {"a minus sign takes the last free position, directly left of the digits",
       "#########,", {-1234567}, "-1,234,567"},
      {"floating dollar: two blanks, $, 1.500 (eight wide)",
       "$$##.###", {1.5}, "  $1.500"},
      {"fixed text field three wide, literal blank, four-digit number, blank",
       "\\ \\ #### ", {"January", 1995}, "Jan 1995 "},
      {"two fields, four values: the template runs twice on one line",
       "(#) & ", {1, "a", 2, "b"}, "(1) a (2) b "},
      {"values used up: writing stops at the next field",
       "A # B # C", {1}, "A 1 B "},
      {"no values: the literal text up to the first field",
       "Total: ###", {}, "Total: "},
      {"no field and no value: the whole text",
       "plain label", {}, "plain label"},
      {"a summary row: 40-wide caption, $12,345,678 in a 14-wide field",
       kP, {"INITIAL COST (AS OF SERVICE DATE)", 12345678.4, 1234567.8},
       "  INITIAL COST (AS OF SERVICE DATE)" + Blanks(7) + "   $12,345,678" + Blanks(4) +
           "    $1,234,568"},
      {"one billion fits the summary's 14 positions",
       kP, {"ENERGY COSTS", 1e9, 0.0},
       "  ENERGY COSTS" + Blanks(28) + "$1,000,000,000" + Blanks(4) + Blanks(12) + "$0"},
      {"one billion does not fit 12 positions: % and the whole number",
       "\\  \\$$#########,", {"EC", 1e9},
       "EC  %$1,000,000,000"},
      {"subtracted amounts in parentheses, a zero as $0",
       kN, {"LESS: REMAINING VALUE", 0.0, 0.0},
       "  LESS: REMAINING VALUE" + Blanks(18) + "(" + Blanks(12) + "$0)" + Blanks(2) + "(" +
           Blanks(12) + "$0)"},
      {"a negative dollar amount: minus before the dollar sign",
       "$$####", {-12}, "  -$12"},
      {"commas inside the run group as well",
       "##,###.##", {1234.5}, " 1,234.50"},
      {"no grouping below a thousand", "#########,", {999}, "       999"},
      {"rounding to a whole number, halves away from zero",
       "###|###", {2.5, -2.5}, "  3| -3"},
      {"a stored 2.675 rounds as its number text shows it, up",
       "#.##", {2.675f}, "2.68"},
      {"a carry adds a digit", "###.#", {99.96}, "100.0"},
      {"a carry that overflows the field", "#.#", {9.96}, "%10.0"},
      {"below one: a zero before the point when there is room",
       "##.##", {.5}, " 0.50"},
      {"below one without room for the zero: the point starts the number",
       "#.##", {-.5}, "-.50"},
      {"a negative value that rounds to zero shows no sign",
       "##.#", {-.04}, " 0.0"},
      {"zero in a whole-number field", "###", {0}, "  0"},
      {"large values are printed in full, digit for digit",
       "#", {123456789012.0}, "%123456789012"},
      {"a single of 2^24 or more shows every digit, not its shortest text 555180900",
       "###########,", {555180928.0f}, " 555,180,928"},
      {"below 2^24 a single shows its shortest text", "##.##", {0.1f}, " 0.10"},
      {"fixed text field pads on the right", "\\    \\|", {"ab"}, "ab    |"},
      {"two backslashes are a two-wide field", "\\\\|", {"xyz"}, "xy|"},
      {"a lone backslash is literal", "a\\b &", {"t"}, "a\\b t"},
      {"& takes the whole text", "[&]", {"Roof, south"}, "[Roof, south]"},
      {"! takes the first character", "!.", {"Hello"}, "H."},
      {"_ makes the next character literal", "_##", {5}, "#5"},
      {"a single $ or a $$ without digits is literal", "$ $$ ##", {7}, "$ $$  7"},
      {"a point after the run with no digit after it is literal",
       "in ## years.", {12}, "in 12 years."},
      {"characters with other meanings elsewhere are literal here",
       "**#^^^^+", {3}, "**3^^^^+"},
  };
}

TEST(OutputTemplate, TableOfCases) {
  for (const TemplateCase& c : Cases()) {
    // The template is added to the trace because rows are told apart by their punctuation, which a
    // bare mismatch of two results would not show.
    SCOPED_TRACE(std::string(c.why) + ": template \"" + c.tmpl + "\"");
    EXPECT_EQ(FormatTemplate(c.tmpl, c.values), c.expect);
  }
}

// Checks TemplateFields on its own, without any values: the positions it reports must cover
// exactly the characters that belong to a field.
TEST(OutputTemplate, FieldsAreFoundWhereTheFormatterFillsThem) {
  struct Case {
    const char* tmpl;
    std::vector<std::pair<size_t, size_t>> fields;  // start, end (one past)
    // One letter for each field, in template order, so its length must equal the size of `fields`.
    std::string kinds;                              // n number, t text
  };
  // Offsets count from 0. In the first case "Cost: " takes 0 to 5, and the field "$$#,###.##" runs
  // from 6 to 15, so its end is 16: the dollar signs, comma and point all belong to it. In the
  // third, the point at 6 stays outside the field that starts at 7.
  const Case cases[] = {
      {"Cost: $$#,###.## ok", {{6, 16}}, "n"},
      {"\\  \\ & ! ##", {{0, 4}, {5, 6}, {7, 8}, {9, 11}}, "tttn"},
      {"_# ## .## #.#", {{3, 5}, {7, 9}, {10, 13}}, "nnn"},  // "_#" and a lone "." are literal
      {"no fields, 100% - * ^", {}, ""},
      {"\\ lone backslash", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    std::vector<TemplateField> f = TemplateFields(c.tmpl);
    // This has to stop the test on a mismatch, because the loop below indexes `c.fields` by the
    // positions of `f` and would read past its end if more fields were found.
    ASSERT_EQ(f.size(), c.fields.size());
    std::string kinds;
    for (size_t k = 0; k < f.size(); ++k) {
      EXPECT_EQ(f[k].start, c.fields[k].first) << k;
      EXPECT_EQ(f[k].end, c.fields[k].second) << k;
      kinds += f[k].isNumber ? 'n' : 't';
    }
    // Compared as one string after the loop, so a failure shows the whole sequence of kinds at
    // once.
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST(OutputTemplate, SummaryTemplatesHaveTheirWidths) {
  // Caption fields 40 and 39 wide; each value field 14 positions, a
  // billion dollars with its sign and commas.
  EXPECT_EQ(FormatTemplate(kP, {"", 1, 1}).size(), 2u + 40 + 14 + 4 + 14);
  EXPECT_EQ(FormatTemplate(kN, {"", 1, 1}).size(), 2u + 39 + 1 + 14 + 1 + 2 + 1 + 14 + 1);
}

TEST(OutputTemplate, MisuseIsARunErrorNotACrash) {
  struct Bad {
    const char* why;
    std::string tmpl;
    std::vector<TemplateValue> values;
    // A fragment that may stand anywhere in the message, so the rest of the wording can change
    // without breaking the test.
    const char* says;
  };
  // Values are what make a template without fields an error: the table above expects "plain label"
  // with no values to come back unchanged.
  const std::vector<Bad> bad = {
      {"values but no field", "no fields here", {1}, "has no field"},
      {"a text for a numeric field", "###", {"abc"}, "field for a number"},
      {"a number for a text field", "&", {3}, "field for a text"},
      {"not a finite number", "###", {std::nan("")}, "not a finite number"},
      {"an escaped field is no field", "_#", {1}, "has no field"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.why);
    try {
      FormatTemplate(b.tmpl, b.values);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& e) {
      EXPECT_NE(e.Message().find(b.says), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace vexo
