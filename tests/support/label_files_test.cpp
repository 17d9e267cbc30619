// The report label files in support/: sections, counts and capacities as the
// reports read them, every label number that a report or comparison uses
// present, every label used as an output template holding exactly the
// fields (number or text, in order) of the values passed through it, texts
// passed into fixed-width fields short enough for them, and rule lines,
// headings and row templates whose columns line up.
//
// The tables below are the model of the reports: one entry per label number
// with how the report uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "compare/lowest_lcc.h"
#include "project/titles_file.h"
#include "reports/label_file.h"
#include "reports/output_template.h"
#include "support/support_files.h"

namespace vexo::support_test {
namespace {

// ---------------------------------------------------------------------------
// The files through the program's own readers, strictly (a repeated label
// number or text after the last section is refused).

using Section = LabelTable;

struct LabelFile {
  std::vector<Section> sections;
};

/// Capacities as the reports give them: -1 for a section numbered up to its
/// own count.
LabelFile ReadStrictly(const std::string& name, const std::string& text,
                       const std::vector<int>& capacity) {
  std::vector<int> caps;
  for (int c : capacity) caps.push_back(c < 0 ? kCapacityIsCount : c);
  return {ReadLabelFile(name, text, caps, LabelFileReading::Strict)};
}

// ---------------------------------------------------------------------------
// Where the fields of a template are, as the formatter finds them, in
// 1-based inclusive columns.

struct FieldColumns {
  int start, end;
  char kind;  // 'n' number, 't' text
};

std::vector<FieldColumns> Fields(const std::string& t) {
  std::vector<FieldColumns> out;
  for (const TemplateField& f : TemplateFields(t))
    out.push_back({static_cast<int>(f.start) + 1, static_cast<int>(f.end), f.isNumber ? 'n' : 't'});
  return out;
}

std::string Signature(const std::string& t) {
  std::string s;
  for (const FieldColumns& f : Fields(t)) s += f.kind;
  return s;
}

/// Characters with a meaning the reports' templates never want.
std::string Hygiene(const std::string& t) {
  for (char c : std::string("!*^_"))
    if (t.find(c) != std::string::npos) return std::string("holds '") + c + "'";
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\\') {
      bool inField = false;
      for (const FieldColumns& f : Fields(t))
        if (f.kind == 't' && static_cast<int>(i) + 1 >= f.start && static_cast<int>(i) + 1 <= f.end) inField = true;
      if (!inField) return "holds a backslash outside a text field";
    }
  for (const FieldColumns& f : Fields(t)) {
    if (f.kind != 'n') continue;
    char before = f.start >= 2 ? t[f.start - 2] : ' ';
    char after = f.end < static_cast<int>(t.size()) ? t[f.end] : ' ';
    if (before == '+' || before == '-' || after == '+' || after == '-')
      return "has a sign written against a numeric field";
  }
  return {};
}

// ---------------------------------------------------------------------------
// The model of the reports.

enum class Use {
  Line,     // printed as a line of its own
  Caption,  // printed with a value after it on the same line
  Value,    // passed as a text into another template's field
  Template, // formats values; `sigs` lists every value list passed through it
};

struct LabelUse {
  int number;
  Use use;
  std::vector<std::string> sigs;  // Template: value kinds of each use, 'n'/'t'
};

LabelUse L(int n) { return {n, Use::Line, {}}; }
LabelUse C(int n) { return {n, Use::Caption, {}}; }
LabelUse V(int n) { return {n, Use::Value, {}}; }
LabelUse T(int n, std::vector<std::string> sigs) { return {n, Use::Template, std::move(sigs)}; }

std::vector<LabelUse> Range(Use use, int from, int to) {
  std::vector<LabelUse> v;
  for (int k = from; k <= to; ++k) v.push_back({k, use, {}});
  return v;
}

const std::string kPeriod = "ntntn";  // years, month name, year, month name, year
const std::string kMonthYear = "tn";

// Annual cash flow report.
std::vector<LabelUse> CashFlowUses() {
  return {L(1), T(2, {"t"}), C(3), T(13, {"tt"}), T(4, {kPeriod}), T(5, {kPeriod}), T(6, {kPeriod}),
          T(69, {kPeriod}), T(37, {kMonthYear}), T(9, {"t"}), T(10, {"n"}), T(11, {"n"}), T(12, {"n"}),
          L(14), L(15), L(72),
          // financing of the initial investment
          T(16, {kMonthYear}), T(70, {kMonthYear}), L(17), L(18), L(63), T(19, {"tnnnnnn"}),
          T(62, {"nnnnn"}), T(20, {"nnnnn"}), L(22), L(23),
          // capital-related cash flows
          C(24), L(25), L(26), L(64), T(27, {"tnnnnnn"}), T(28, {"nnnnn"}), L(47), L(48), L(65),
          T(29, {"tnnnnn", "tnnnn"}), T(30, {"nnnn", "nnn"}), C(31), C(71),
          // operating cash flows
          L(32), L(33), L(67), T(34, {"tnnnnnn", "tnnnnn"}), T(35, {"nnnnn", "nnnn"}), L(55), L(56), L(68),
          // total cash flows before and after taxes
          C(40), L(42), L(43), L(53), L(54), L(66),
          // depreciation
          L(50), T(51, {"nt"}), L(52)};
}

// Detailed LCC report.
std::vector<LabelUse> DetailedUses() {
  std::vector<LabelUse> u = {
      L(1), L(2), L(13), L(24), T(3, {"t"}), C(4), T(9, {"t"}), C(108), T(85, {"tt"}), T(86, {"tt"}),
      T(127, {kMonthYear}), T(128, {kMonthYear}), T(129, {kMonthYear}), T(101, {kMonthYear}),
      T(5, {kPeriod}), T(6, {kPeriod}), T(7, {kPeriod}), T(130, {kPeriod}), T(8, {"nt"}), L(114), L(126), T(134, {"n"}), T(135, {"n"}),
      L(115), L(116), L(119), L(120), T(10, {"n"}), T(11, {"n"}), T(12, {"n"}), L(14), L(84), L(113),
      // initial investment
      L(16), L(17), L(98), L(99), L(96), L(97), T(18, {"ttnnn"}), T(19, {"tn"}), L(15), T(20, {"n"}),
      // cash requirements and financing
      // (the cash requirement rows and the temporary loan's draws: month name and year first)
      L(21), L(23), L(93), L(25), L(26), T(27, {"tnnnnn"}), T(28, {"tnnnnn"}), T(29, {"tnnnnn"}), L(22),
      T(30, {"nnnn"}), L(90), T(91, {"n"}), L(31), L(32), L(33), L(34), L(35), T(36, {"tnnnnntn"}),
      T(37, {"nn"}), L(38), L(39), L(40), L(41), T(42, {"nnnnnntn"}), T(43, {"nn"}),
      // energy
      L(103), L(104), L(105), L(106), T(107, {"ttnnnn"}),
      // LCC summary
      L(44), T(110, {"nt"}), T(109, {"tt"}), L(45), T(82, {"tntn"}), L(81), L(83), L(46), L(131), L(50),
      L(57), L(136), L(63), L(65), L(69), L(71), L(74), V(72), V(121), V(125), T(124, {"tnn"})};
  for (int k : {47, 48, 132, 49, 111, 133, 55, 56, 58, 59, 123, 60, 64, 61, 66, 67, 87, 53, 54, 73, 70, 75,
                76, 112})
    u.push_back(T(k, {"nn"}));
  return u;
}

// Input data listing, section by section (index 0 = section 1).
std::vector<std::vector<LabelUse>> ListingUses() {
  std::vector<LabelUse> s6 = {T(1, {"t"}), T(2, {"n"}), T(4, {"n"}), T(5, {"t"}), L(6), L(7), C(8),
                              T(9, {"n"}), T(10, {"n"}), T(11, {"n"}), L(12), T(13, {"ntn"}), T(16, {"n"}),
                              T(17, {"t"}), T(18, {"n"}), T(19, {"nt"}), T(21, {"nt"}), T(22, {"n"}),
                              T(23, {"n"}), T(24, {"n"})};
  std::vector<LabelUse> s7 = {
      C(2), C(3), C(4), C(5), L(6), C(7), T(8, {kMonthYear}), T(79, {kMonthYear}), T(9, {"nt"}),
      T(10, {"nt"}), T(34, {kMonthYear}), T(11, {kMonthYear}), T(78, {kMonthYear}), C(12), T(13, {"n"}),
      T(14, {"n"}), T(15, {"n"}), T(16, {"n"}), T(17, {"n"}), C(18), T(19, {"n"}), L(20), C(21), V(62),
      L(63), V(64), L(22), L(23), T(24, {"t"}), V(25), L(26), C(27), L(28), T(29, {"nt"}), T(31, {"n"}),
      V(32), C(33), C(35), C(36), V(37), V(38), V(39), V(40), V(41), V(42), C(43), C(44), T(45, {"n"}),
      V(46), V(47), L(48), L(80), T(49, {"n"}), L(50), L(51), C(52), C(71), C(72), T(65, {"t"}),
      T(67, {"nt"}), T(68, {"t"}), T(69, {"n"}), T(53, {"n"}), V(54), V(55), V(56), V(57), V(58), V(59),
      V(70), L(61), C(73), C(74), L(75), L(76), T(77, {"tnn", "tn"})};
  return {Range(Use::Value, 1, 14), Range(Use::Value, 1, 10), Range(Use::Value, 0, 4), Range(Use::Value, 0, 9),
          Range(Use::Value, 0, 3), s6, s7};
}

// Lowest LCC (section 1) and comparative measures (section 2).
std::vector<std::vector<LabelUse>> CompareUses() {
  std::vector<LabelUse> s1 = {L(1), L(2), L(3), L(4), L(5), T(6, {"ttnn"}), T(7, {"ttnn"})};
  std::vector<LabelUse> s2 = {
      L(1), C(2), C(3), L(4), L(5), C(6), T(7, {kPeriod}), T(8, {kPeriod}), T(9, {kPeriod}),
      T(92, {kPeriod}), T(11, {"n"}), T(12, {"n"}), T(13, {"n"}), C(14), C(15), L(54), L(40),
      T(41, {"tt"}), L(53), T(42, {"tnnn"}), V(93), V(43), V(49), L(59), V(58), L(60), V(44), V(45),
      V(46), V(47), V(48), V(50), V(51), V(55), V(52), T(18, {"n"}), T(19, {"n"}), L(20), T(21, {"n"}),
      T(70, {"n"}), T(71, {"n"}), L(74), L(75), L(76), L(72), T(62, {"n"}), L(73), L(34), L(35),
      L(77), L(78), L(22), L(23), L(36), L(37), L(95), L(38), L(96), L(39), L(97), L(24), L(26),
      T(27, {"n"}), L(28), L(29), T(31, {"nn"}), T(33, {"n"}), L(99), L(98), L(94), L(79), L(80),
      C(81), C(82), C(83), C(84), L(90), L(91), L(85), L(86), L(87), L(88), T(89, {"ttnnn"}),
      // the chart of the cumulative savings: title, the payback marks'
      // caption in the amounts' margin, the years' caption, the legend
      L(100), V(17), L(16), L(25)};
  return {s1, s2};
}

// ---------------------------------------------------------------------------
// Checks shared by the four files.

void CheckUses(const std::string& where, const Section& s, const std::vector<LabelUse>& uses) {
  std::set<int> seen;
  for (const LabelUse& u : uses) {
    std::string at = where + " label " + std::to_string(u.number);
    EXPECT_TRUE(seen.insert(u.number).second) << at << ": listed twice in the test's table";
    if (!s.Given(u.number)) {
      ADD_FAILURE() << at << ": missing";
      continue;
    }
    const std::string& text = s(u.number);
    EXPECT_LE(text.size(), 79u) << at << ": wider than a report line";
    if (u.use != Use::Template) continue;
    std::string sig = Signature(text);
    size_t longest = 0;
    for (const std::string& g : u.sigs) longest = std::max(longest, g.size());
    for (const std::string& g : u.sigs) {
      if (g.size() == longest) {
        EXPECT_EQ(sig, g) << at << ": template \"" << text << "\" must hold exactly these fields";
      } else {
        EXPECT_EQ(sig.substr(0, g.size()), g) << at << ": the shorter value list must match its first fields";
      }
    }
    std::string bad = Hygiene(text);
    EXPECT_TRUE(bad.empty()) << at << ": template \"" << text << "\" " << bad;
  }
  // Labels that no report uses are only the empty place holders of a count.
  for (int num = 0; num <= s.Capacity(); ++num) {
    if (s.Given(num) && !seen.count(num)) {
      EXPECT_TRUE(s(num).empty()) << where << " label " << num << ": not used by any report";
    }
  }
}

const std::string& Text(const Section& s, int n) {
  static const std::string none;
  return s.Given(n) ? s(n) : none;
}

int Width(const std::string& t) { return static_cast<int>(t.size()); }

/// Width of the k-th field (1-based) of a template.
int FieldWidth(const std::string& t, int k) {
  auto f = Fields(t);
  if (k < 1 || k > static_cast<int>(f.size())) return -1;
  return f[k - 1].end - f[k - 1].start + 1;
}

struct Run {
  int start, end;
};
std::vector<Run> DashRuns(const std::string& rule) {
  std::vector<Run> runs;
  for (size_t i = 0; i < rule.size(); ++i) {
    if (rule[i] != '-') continue;
    size_t j = i;
    while (j < rule.size() && rule[j] == '-') ++j;
    runs.push_back({static_cast<int>(i) + 1, static_cast<int>(j)});
    i = j;
  }
  return runs;
}

/// Dashes over every field of a template (for tables printed without a rule).
std::string RuleOver(const std::string& tmpl) {
  std::string r(tmpl.size(), ' ');
  for (const FieldColumns& f : Fields(tmpl))
    for (int c = f.start; c <= f.end; ++c) r[c - 1] = '-';
  return r;
}

/// The rule's dash runs cover the first `n` fields of the template: each run
/// starts at a field's first column and ends at a field's last column.
void CheckRule(const std::string& where, const std::string& rule, const std::string& tmpl, int n) {
  auto fields = Fields(tmpl);
  ASSERT_GE(static_cast<int>(fields.size()), n) << where;
  auto runs = DashRuns(rule);
  std::vector<bool> covered(n, false);
  for (const Run& r : runs) {
    bool startOk = false, endOk = false;
    for (int k = 0; k < n; ++k) {
      if (fields[k].start == r.start) startOk = true;
      if (fields[k].end == r.end) endOk = true;
      if (fields[k].start >= r.start && fields[k].end <= r.end) covered[k] = true;
    }
    EXPECT_TRUE(startOk && endOk) << where << ": dashes at columns " << r.start << "-" << r.end
                                  << " do not line up with a field of \"" << tmpl << "\"";
  }
  for (int k = 0; k < n; ++k)
    EXPECT_TRUE(covered[k]) << where << ": field " << k + 1 << " of \"" << tmpl << "\" has no dashes above it";
}

/// A heading line sits over the rule's columns: each column of the rule owns
/// the characters from just after the previous column's dashes up to the end
/// of its own; no word may reach into two columns or past the last one, and
/// the words over a column end at its last dash (right-aligned) or start at
/// its first (left-aligned).
void CheckHeading(const std::string& where, const std::string& heading, const std::string& rule) {
  auto runs = DashRuns(rule);
  auto owner = [&](int c) {
    for (size_t k = 0; k < runs.size(); ++k)
      if (c <= runs[k].end) return static_cast<int>(k);
    return -1;
  };
  std::map<int, std::pair<int, int>> span;  // column -> first, last heading character
  for (size_t i = 0; i < heading.size();) {
    if (heading[i] == ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < heading.size() && heading[j] != ' ') ++j;
    int s = static_cast<int>(i) + 1, e = static_cast<int>(j);
    int k = owner(s);
    if (k < 0 || owner(e) != k) {
      ADD_FAILURE() << where << ": heading word \"" << heading.substr(i, j - i) << "\" at columns " << s << "-" << e
                    << " is not over one column of \"" << rule << "\"";
    } else {
      auto it = span.find(k);
      if (it == span.end()) span[k] = {s, e};
      else it->second.second = e;
    }
    i = j;
  }
  for (const auto& [k, se] : span)
    EXPECT_TRUE(se.second == runs[k].end || se.first == runs[k].start)
        << where << ": heading at columns " << se.first << "-" << se.second << " is neither right- nor left-aligned"
        << " over the dashes at " << runs[k].start << "-" << runs[k].end;
}

// ---------------------------------------------------------------------------

TEST(LabelFiles, SectionsCountsAndCapacities) {
  struct Case {
    const char* file;
    int sections;
    std::vector<int> capacity;  // -1: the section's own count
  };
  const Case cases[] = {
      {"CASHFLW4.FLD", 1, {72}},
      {"PRNTDAT4.FLD", 7, {-1, -1, -1, -1, -1, -1, -1}},
      {"PRNTLCC4.FLD", 1, {136}},
      {"COMPARE4.FLD", 2, {14, 100}},
  };
  for (const Case& c : cases) {
    std::string text = ReadSupportFile(c.file);
    EXPECT_TRUE(AllLinesEndInCrLf(text)) << c.file << ": lines must end in CR LF";
    try {
      LabelFile f = ReadStrictly(c.file, text, c.capacity);
      EXPECT_EQ(f.sections.size(), static_cast<size_t>(c.sections)) << c.file;
    } catch (const RunError& e) {
      ADD_FAILURE() << e.Message() << "\n" << e.Detail();
    }
  }
}

LabelFile Load(const char* file, int sections, std::vector<int> capacity) {
  LabelFile f = ReadStrictly(file, ReadSupportFile(file), capacity);
  EXPECT_EQ(f.sections.size(), static_cast<size_t>(sections)) << file;
  return f;
}

TEST(LabelFiles, CashFlowReport) {
  LabelFile f = Load("CASHFLW4.FLD", 1, {72});
  const Section& s = f.sections[0];
  CheckUses("CASHFLW4.FLD", s, CashFlowUses());
  // Headings, rules and row templates of each table, with the fields in use.
  struct Table {
    int head1, head2, rule, row, fields;
  };
  const Table tables[] = {
      {17, 18, 63, 19, 7}, {25, 26, 64, 27, 7}, {47, 48, 65, 29, 6}, {42, 43, 65, 29, 6},
      {53, 54, 66, 29, 5}, {0, 33, 67, 34, 7}, {0, 56, 68, 34, 6},
  };
  for (const Table& t : tables) {
    std::string where = "CASHFLW4.FLD table of label " + std::to_string(t.row);
    // The month name and the year share the first dash run.
    CheckRule(where, Text(s, t.rule).substr(9), Text(s, t.row).substr(9), t.fields - 2);
    if (t.head1) CheckHeading(where, Text(s, t.head1), Text(s, t.rule));
    CheckHeading(where, Text(s, t.head2), Text(s, t.rule));
  }
  // Lines with the longest name the general project screen takes (40
  // characters) or with the tax phrase after a caption fit a report line.
  EXPECT_LE(Width(Text(s, 2)) - 1 + 40, 79) << "CASHFLW4.FLD label 2";
  for (int k : {24, 31, 40})
    EXPECT_LE(Width(Text(s, k)) + Width("(BEFORE TAX ADJUSTMENTS)"), 79) << "CASHFLW4.FLD label " << k;
  // The totals and service-date rows put their numbers under the row's.
  for (auto [total, row] : {std::pair{20, 19}, {62, 19}, {28, 27}, {30, 29}, {35, 34}}) {
    auto a = Fields(Text(s, total));
    auto b = Fields(Text(s, row));
    ASSERT_EQ(a.size() + 2, b.size()) << "CASHFLW4.FLD label " << total;
    for (size_t k = 0; k < a.size(); ++k)
      EXPECT_EQ(a[k].end, b[k + 2].end) << "CASHFLW4.FLD label " << total << " field " << k + 1;
  }
}

TEST(LabelFiles, DetailedLccReport) {
  LabelFile f = Load("PRNTLCC4.FLD", 1, {136});
  const Section& s = f.sections[0];
  CheckUses("PRNTLCC4.FLD", s, DetailedUses());
  // Every row of the summary table puts its present and annual values in the
  // same two columns, under the dashes of labels 81 and 83.
  auto ref = Fields(Text(s, 124));
  ASSERT_EQ(ref.size(), 3u);
  for (int k : {47, 48, 132, 49, 111, 133, 55, 56, 58, 59, 123, 60, 64, 61, 66, 67, 87, 53, 54, 73, 70, 75, 76,
                112}) {
    auto f2 = Fields(Text(s, k));
    ASSERT_EQ(f2.size(), 2u) << "PRNTLCC4.FLD label " << k;
    EXPECT_EQ(f2[0].end, ref[1].end) << "PRNTLCC4.FLD label " << k << ": present value column";
    EXPECT_EQ(f2[1].end, ref[2].end) << "PRNTLCC4.FLD label " << k << ": annual value column";
  }
  for (int rule : {81, 83}) {
    auto runs = DashRuns(Text(s, rule));
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[runs.size() - 2].end, ref[1].end) << "PRNTLCC4.FLD label " << rule;
    EXPECT_EQ(runs.back().end, ref[2].end) << "PRNTLCC4.FLD label " << rule;
  }
  // The dates over the two columns (month name and year of the base date)
  // end where the amounts end.
  auto dates = Fields(Text(s, 82));
  ASSERT_EQ(dates.size(), 4u);
  EXPECT_EQ(dates[1].end, ref[1].end) << "PRNTLCC4.FLD label 82: present value column";
  EXPECT_EQ(dates[3].end, ref[2].end) << "PRNTLCC4.FLD label 82: annual value column";
  CheckHeading("PRNTLCC4.FLD label 45", Text(s, 45), Text(s, 81));
  // The longest name (40 characters) and comment (62) the general project
  // screen takes, and the print stamp (19), fit a report line.
  EXPECT_LE(Width(Text(s, 3)) - 1 + 40, 79) << "PRNTLCC4.FLD label 3";
  EXPECT_LE(Width(Text(s, 108)) + 62, 79) << "PRNTLCC4.FLD label 108";
  EXPECT_LE(Width(Text(s, 109)) - 2 + 40 + 19, 79) << "PRNTLCC4.FLD label 109";
  // Texts passed through the summary's text field must fit it, with the
  // two-blank indent the report may add.
  for (int k : {72, 121, 125})
    EXPECT_LE(Width(Text(s, k)) + 2, FieldWidth(Text(s, 124), 1)) << "PRNTLCC4.FLD label " << k;
  struct Table {
    int head1, head2, rule, row;
  };
  for (const Table& t : {Table{33, 34, 35, 36}, Table{39, 40, 41, 42}, Table{104, 105, 106, 107},
                         Table{25, 26, 22, 27}}) {
    std::string where = "PRNTLCC4.FLD table of label " + std::to_string(t.row);
    int n = static_cast<int>(Fields(Text(s, t.row)).size());
    if (t.row == 27) {
      // The cash requirement rule sits under the money columns only, after
      // the month name and year.
      CheckRule(where, Text(s, t.rule).substr(9), Text(s, t.row).substr(9), n - 2);
    } else {
      CheckRule(where, Text(s, t.rule), Text(s, t.row), n);
    }
    std::string over = t.row == 27 ? RuleOver(Text(s, t.row)) : Text(s, t.rule);
    CheckHeading(where, Text(s, t.head1), over);
    CheckHeading(where, Text(s, t.head2), over);
  }
  CheckRule("PRNTLCC4.FLD label 17", Text(s, 17), Text(s, 18), 5);
}

TEST(LabelFiles, InputDataListing) {
  LabelFile f = Load("PRNTDAT4.FLD", 7, {-1, -1, -1, -1, -1, -1, -1});
  auto uses = ListingUses();
  for (int i = 0; i < 7; ++i)
    CheckUses("PRNTDAT4.FLD section " + std::to_string(i + 1), f.sections[i], uses[i]);
  const Section& s6 = f.sections[5];
  const Section& s7 = f.sections[6];
  // Cells of one table are one width, so the columns of every row line up.
  // The separators are empty: the cells carry their own spacing, and the
  // header row then lines up with the data rows however often the report
  // writes a separator around a name.
  EXPECT_EQ(Text(s6, 6), "") << "PRNTDAT4.FLD label 6.6";
  EXPECT_EQ(Text(s6, 7), "") << "PRNTDAT4.FLD label 6.7";
  struct Group {
    const char* table;
    std::vector<std::pair<int, int>> labels;  // (section, number)
  };
  const Group groups[] = {
      {"component table", {{6, 2}, {6, 4}, {6, 5}, {6, 21}, {6, 11}, {7, 31}}},
      {"replacement and financing tables", {{6, 9}, {6, 10}, {6, 19}}},
      {"energy table", {{6, 16}, {6, 17}, {6, 18}, {6, 24}, {7, 53}}},
      {"OM&R table", {{6, 22}, {6, 23}, {7, 45}}},
      {"non-annual OM&R table", {{6, 12}, {6, 13}, {7, 49}, {7, 50}}},
      {"OM&R row captions (after 26 blanks)", {{7, 46}, {7, 47}}},
      {"energy row captions", {{7, 54}, {7, 55}, {7, 56}, {7, 57}, {7, 58}, {7, 59}, {7, 70}}},
  };
  for (const Group& g : groups) {
    int w = Width(Text(f.sections[g.labels[0].first - 1], g.labels[0].second));
    for (auto [sec, num] : g.labels)
      EXPECT_EQ(Width(Text(f.sections[sec - 1], num)), w)
          << "PRNTDAT4.FLD label " << sec << "." << num << ": width differs in the " << g.table;
  }
  EXPECT_EQ(Width(Text(s7, 46)), 26) << "the OM&R rows follow a 26-blank header";
  EXPECT_EQ(Width(Text(s7, 54)), 23) << "the energy rows follow a 23-blank header";
  // A money cell holds $1,000,000,000 after a blank, and three (four for
  // the energy uses) fit beside their caption in 79 columns.
  for (int k : {2, 9, 16, 22})
    EXPECT_GE(Width(Text(s6, k)), 14) << "PRNTDAT4.FLD label 6." << k;
  EXPECT_GE(Width(Text(s6, 13)), 2 + 1 + 2 + 1 + 14) << "PRNTDAT4.FLD label 6.13";
  EXPECT_LE(FieldWidth(Text(s6, 1), 1) + 3 * Width(Text(s6, 9)), 79) << "the replacement table's blocks of three";
  EXPECT_LE(26 + 3 * Width(Text(s6, 22)), 79) << "the OM&R table's blocks of three";
  EXPECT_LE(3 * Width(Text(s6, 13)), 79) << "the non-annual OM&R table's blocks of three";
  EXPECT_LE(23 + 4 * Width(Text(s6, 16)), 79) << "the four energy uses";
  int caption = FieldWidth(Text(s6, 1), 1);
  EXPECT_EQ(Width(Text(s6, 8)) + Width(Text(s6, 2)), caption) << "phasing rows line up with the captions";
  EXPECT_EQ(Width(Text(s7, 64)), caption) << "PRNTDAT4.FLD label 7.64";
  EXPECT_EQ(Width(Text(s7, 36)), caption + Width(Text(s6, 9))) << "PRNTDAT4.FLD label 7.36";
  EXPECT_EQ(Width(Text(s7, 27)), 4) << "PRNTDAT4.FLD label 7.27 heads a \"####\" year column";
  EXPECT_EQ(Width(Text(s7, 6)), 13) << "PRNTDAT4.FLD label 7.6 is underlined with 13 dashes";
  EXPECT_EQ(Width(Text(s7, 51)), 17) << "PRNTDAT4.FLD label 7.51 is underlined with 17 dashes";
  // Texts passed into fixed-width fields fit them.
  for (int k = 1; k <= 14; ++k) EXPECT_LE(Width(Text(f.sections[0], k)), caption) << "PRNTDAT4.FLD label 1." << k;
  for (int k = 1; k <= 10; ++k) EXPECT_LE(Width(Text(f.sections[1], k)), caption) << "PRNTDAT4.FLD label 2." << k;
  for (int k : {25, 32, 37, 38, 39, 40, 41, 42, 62, 64})
    EXPECT_LE(Width(Text(s7, k)), caption) << "PRNTDAT4.FLD label 7." << k;
  for (int k = 0; k <= 4; ++k)
    EXPECT_LE(Width(Text(f.sections[2], k)), FieldWidth(Text(s6, 5), 1)) << "PRNTDAT4.FLD label 3." << k;
  for (int k = 0; k <= 9; ++k)
    EXPECT_LE(6 + Width(Text(f.sections[3], k)), FieldWidth(Text(s6, 17), 1)) << "PRNTDAT4.FLD label 4." << k;
  for (int k = 0; k <= 3; ++k)
    EXPECT_LE(Width(Text(f.sections[4], k)), FieldWidth(Text(s6, 17), 1)) << "PRNTDAT4.FLD label 5." << k;
  // The longest name (40) and comment (62) the general project screen
  // takes; the study period (two-digit months) with its planning/construction
  // note after it.
  EXPECT_LE(Width(Text(s7, 4)) + 40, 79) << "PRNTDAT4.FLD label 7.4";
  EXPECT_LE(Width(Text(s7, 5)) + 62, 79) << "PRNTDAT4.FLD label 7.5";
  EXPECT_LE(Width(Text(s7, 9)) + 1 + Width("  INCLUDING PLANNING/CONSTRUCTION PERIOD"), 79)
      << "PRNTDAT4.FLD label 7.9";
  CheckRule("PRNTDAT4.FLD label 7.50", Text(s7, 50), Text(s6, 13), 3);
  CheckHeading("PRNTDAT4.FLD label 6.12", Text(s6, 12), Text(s7, 50));
}

TEST(LabelFiles, Comparisons) {
  LabelFile f = Load("COMPARE4.FLD", 2, {14, 100});
  auto uses = CompareUses();
  CheckUses("COMPARE4.FLD section 1", f.sections[0], uses[0]);
  CheckUses("COMPARE4.FLD section 2", f.sections[1], uses[1]);
  const Section& s1 = f.sections[0];
  const Section& m = f.sections[1];
  // The lowest-LCC list is drawn in a box from column 1 to 80, its lines
  // from column kLowestLccColumn to 78 at most.
  for (int num = 0; num <= s1.Capacity(); ++num)
    EXPECT_LE(Width(s1(num)), 78 - kLowestLccColumn + 1) << "COMPARE4.FLD label 1." << num;
  // The alternative's name over 32 columns, its file's over 8.
  EXPECT_EQ(FieldWidth(Text(s1, 6), 1), 32) << "COMPARE4.FLD label 1.6";
  CheckRule("COMPARE4.FLD label 1.5", Text(s1, 5), Text(s1, 6), 4);
  CheckHeading("COMPARE4.FLD label 1.3", Text(s1, 3), Text(s1, 5));
  CheckHeading("COMPARE4.FLD label 1.4", Text(s1, 4), Text(s1, 5));
  EXPECT_EQ(Text(s1, 7).substr(0, Text(s1, 6).size()), Text(s1, 6)) << "the lowest-LCC row is the row plus a mark";
  // The cost table: names over the base case and alternative columns.
  CheckRule("COMPARE4.FLD label 53", Text(m, 53), Text(m, 42), 4);
  CheckHeading("COMPARE4.FLD label 40", Text(m, 40), Text(m, 53));
  auto names = Fields(Text(m, 41));
  auto cells = Fields(Text(m, 42));
  ASSERT_EQ(names.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(names[k].start, cells[k + 1].start) << "COMPARE4.FLD label 41 field " << k + 1;
    EXPECT_EQ(names[k].end, cells[k + 1].end) << "COMPARE4.FLD label 41 field " << k + 1;
  }
  auto under = DashRuns(Text(m, 59));
  ASSERT_EQ(under.size(), 3u) << "COMPARE4.FLD label 59";
  for (int k = 0; k < 3; ++k) EXPECT_EQ(under[k].end, cells[k + 1].end) << "COMPARE4.FLD label 59";
  for (int k : {43, 93, 49, 58, 44, 45, 46, 47, 48, 50, 51, 55, 52})
    EXPECT_LE(Width(Text(m, k)), FieldWidth(Text(m, 42), 1)) << "COMPARE4.FLD label " << k;
  // Net savings: the amounts line up under one another.
  int col = Fields(Text(m, 18))[0].end;
  for (int k : {19, 21, 70, 71}) EXPECT_EQ(Fields(Text(m, k))[0].end, col) << "COMPARE4.FLD label " << k;
  EXPECT_EQ(DashRuns(Text(m, 20)).back().end, col) << "COMPARE4.FLD label 20";
  // The chart: its payback caption fits the 11 columns of the amounts; the
  // legend names the marks the chart draws.
  EXPECT_LE(Width(Text(m, 17)), 11) << "COMPARE4.FLD label 17";
  for (const char* mark : {"* ", "o ", "# ", "S ", "D ", "B "})
    EXPECT_NE(Text(m, 25).find(mark), std::string::npos) << "COMPARE4.FLD label 25: " << mark;
  CheckRule("COMPARE4.FLD label 88", Text(m, 88), Text(m, 89), 5);
  CheckHeading("COMPARE4.FLD label 86", Text(m, 86), Text(m, 88));
  CheckHeading("COMPARE4.FLD label 87", Text(m, 87), Text(m, 88));

  // The names the reports pass into fixed-width fields fit them: a tagged
  // file name of up to 8 characters in the list's rows; the month, energy
  // type and units names of the titles file in the periods and the energy
  // table.
  for (int k : {6, 7}) EXPECT_GE(FieldWidth(Text(s1, k), 2), 8) << "COMPARE4.FLD label 1." << k;
  const TitleLists titles = ReadTitlesFile("TITLES.FIL", ReadSupportFile("TITLES.FIL"));
  auto longest = [](const Table<std::string, 1>& list) {
    int w = 0;
    for (int i = list.Lo(0); i <= list.Hi(0); ++i) w = std::max(w, Width(list(i)));
    return w;
  };
  for (int k : {7, 8, 9, 92})
    for (int field : {2, 4})
      EXPECT_GE(FieldWidth(Text(m, k), field), longest(titles.MonthNames))
          << "COMPARE4.FLD label " << k << " field " << field;
  EXPECT_GE(FieldWidth(Text(m, 89), 1), longest(titles.EnergyTypeNames)) << "COMPARE4.FLD label 89";
  EXPECT_GE(FieldWidth(Text(m, 89), 2), longest(titles.EnergyUnitNames)) << "COMPARE4.FLD label 89";
  // Lines that a value follows stay within a report line: the analysis type
  // name, a blank and the dollar basis after the discount rate, a file name
  // and ".LCC", a service year of two digits as " 99 ".
  EXPECT_LE(Width(Text(m, 6)) + longest(titles.AnalysisTypeNames), 79) << "COMPARE4.FLD label 6";
  EXPECT_LE(Width(Text(m, 11)) + 1 + longest(titles.DollarBasisNames), 79)
      << "COMPARE4.FLD label 11";
  for (int k : {14, 15}) EXPECT_LE(Width(Text(m, k)) + 8 + 4, 79) << "COMPARE4.FLD label " << k;
  for (int k : {81, 82, 83, 84}) EXPECT_LE(Width(Text(m, k)) + 4, 79) << "COMPARE4.FLD label " << k;
}

// The template reader of this test, on the examples of the template language.
TEST(LabelFiles, TemplateFieldsAreFoundAsTheReportsFindThem) {
  struct Case {
    const char* tmpl;
    const char* sig;
    int firstWidth;
  };
  const Case cases[] = {
      {"##.##%", "n", 5},
      {"#########,", "n", 10},
      {"$$##.###", "n", 8},
      {"\\ \\ #### ", "tn", 3},
      {" \\       \\", "t", 9},
      {"   #=&;", "nt", 1},
      {"    (#)   ", "n", 1},
      {"OM&R COSTS", "t", 1},
      {"NO FIELDS HERE.", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Signature(c.tmpl), c.sig) << c.tmpl;
    EXPECT_EQ(FieldWidth(c.tmpl, 1), c.firstWidth) << c.tmpl;
  }
}

}  // namespace
}  // namespace vexo::support_test
