#include "sweep/sweep_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/number_text.h"
#include "reports/csv.h"
#include "reports/output_template.h"
#include "reports/report_channel.h"
#include "reports/report_text.h"

namespace vexo {

namespace {

constexpr size_t kLineWidth = 79;
constexpr size_t kGap = 2;  // blanks between columns
// The least number of decimals for a varied value; Decimals raises it towards kMaxValueDecimals
// when the range is finer.
constexpr int kValueDecimals = 4;
constexpr int kMaxValueDecimals = 8;

// The start and the step decide the decimals, the end of the range does not. A step written as
// 0.00125 has five digits after the point, so the whole column gets 5 decimals instead of 4. Study
// periods are whole years.
int Decimals(const SweepRange& r) {
  if (r.variable == SweepVariable::Study) return 0;
  int d = kValueDecimals;
  for (double v : {r.from, r.step}) {
    const std::string t = CsvNumber(ToSingle(v));
    const size_t dot = t.find('.');
    if (dot != std::string::npos) d = std::max(d, static_cast<int>(t.size() - dot - 1));
  }
  return std::min(d, kMaxValueDecimals);
}

std::string Percent(double fraction) {
  return FixedText(fraction * 100, 2) + " %";
}

// Keeps 76 characters and adds three dots, which makes exactly 79; a text of 79 or fewer is
// returned unchanged.
std::string Cut(std::string s) {
  if (s.size() > kLineWidth) s = s.substr(0, kLineWidth - 3) + "...";
  return s;
}

// A text already wider than `width` is returned whole. The test comes before the subtraction
// because size_t would wrap around below 0.
std::string RightAligned(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// One column of the table: two heading lines and a cell per point.
struct Column {
  std::string head1, head2;
  // Indexed like the sweep's points. A skipped point needs a cell too, or the rows below it would
  // show the wrong values.
  std::vector<std::string> cells;
  size_t Width() const {
    size_t w = std::max(head1.size(), head2.size());
    for (const std::string& c : cells) w = std::max(w, c.size());
    return w;
  }
};

// The two heading words of each quantity's value column.
std::pair<std::string, std::string> ValueHeading(SweepVariable v) {
  switch (v) {
    case SweepVariable::Discount:
      return {"DISCOUNT", "RATE"};
    case SweepVariable::Escalation:
      return {"ESCALATION", "SHIFT"};
    case SweepVariable::Price:
      return {"PRICE", "FACTOR"};
    case SweepVariable::Study:
      return {"STUDY", "YEARS"};
    case SweepVariable::Cost:
      return {"COST", "FACTOR"};
  }
  // Reached only by a value outside the cases above.
  return {};
}

// The base case at a point: 0 the first file, 1 the second.
int BaseCaseAt(const SweepPoint& p) {
  return p.Measures ? p.Measures->BaseCase : 0;
}

class Writer {
 public:
  Writer(ReportChannel& out, const SweepResult& s) : out_(out), s_(s) {}

  void Write() {
    Heading();
    Table();
    BreakEvens();
  }

 private:
  void Heading() {
    out_.WriteLine("VEXO SENSITIVITY SWEEP");
    out_.WriteLine();
    if (s_.IsComparison()) {
      out_.WriteLine(Cut("First file:   " + s_.FileNames[0] + "  " + s_.AlternativeNames[0]));
      out_.WriteLine(Cut("Second file:  " + s_.FileNames[1] + "  " + s_.AlternativeNames[1]));
    } else {
      out_.WriteLine(Cut("File:         " + s_.FileNames[0] + "  " + s_.AlternativeNames[0]));
    }
    for (size_t i = 0; i < s_.Ranges.size(); ++i) {
      const SweepRange& r = s_.Ranges[i];
      // The blank prefix is as long as "Varied:" with its padding, so a second quantity lines up
      // under the first.
      out_.WriteLine(Cut(std::string(i == 0 ? "Varied:       " : "              ") +
                         std::string(Description(r.variable)) + ", " + SweepValueText(r, r.from) +
                         " to " + SweepValueText(r, r.to) + " by " + SweepValueText(r, r.step) +
                         (r.variable == SweepVariable::Study ? " years" : "")));
    }
    if (s_.IsComparison())
      out_.WriteLine(
          "Net savings, SIR, AIRR and payback of the alternative against the base case,");
    if (s_.IsComparison())
      out_.WriteLine(
          "the file with the lower investment at each value, as vexo compare gives them.");
    out_.WriteLine();
  }

  void Table() {
    std::vector<Column> columns;
    for (size_t i = 0; i < s_.Ranges.size(); ++i) {
      const auto [h1, h2] = ValueHeading(s_.Ranges[i].variable);
      Column c{h1, h2, {}};
      for (const SweepPoint& p : s_.Points)
        c.cells.push_back(SweepValueText(s_.Ranges[i], p.Value[i]));
      columns.push_back(std::move(c));
    }
    const size_t values = columns.size();
    bool marked = false;
    if (s_.IsComparison()) {
      const int base = FirstBaseCase();
      Column lcc1{"LCC", s_.FileNames[0], {}}, lcc2{"LCC", s_.FileNames[1], {}};
      Column ns{"NET", "SAVINGS", {}}, sir{"", "SIR", {}}, airr{"AIRR", "%", {}};
      Column dpb{"DISC.", "PAYBACK", {}}, mark{"", "", {}};
      for (Column* c : {&lcc1, &lcc2}) c->head2 = c->head2.substr(0, 12);
      for (const SweepPoint& p : s_.Points) {
        if (!p.Computed()) {
          for (Column* c : {&lcc1, &lcc2, &ns, &sir, &airr, &dpb, &mark}) c->cells.emplace_back();
          continue;
        }
        const ComparativeMeasures& m = *p.Measures;
        lcc1.cells.push_back(DollarText(p.Costs[0].TotalLcc));
        lcc2.cells.push_back(DollarText(p.Costs[1].TotalLcc));
        ns.cells.push_back(DollarText(m.NetSavings));
        sir.cells.push_back(m.Sir ? FixedText(*m.Sir, 2) : "-");
        airr.cells.push_back(m.Airr ? FixedText(*m.Airr * 100, 2) : "-");
        const std::optional<int> year = LastingPayback(m.DiscountedPayback);
        dpb.cells.push_back(year ? std::to_string(*year) : "-");
        const bool other = m.BaseCase != base;
        mark.cells.push_back(other ? "*" : "");
        marked = marked || other;
      }
      for (Column* c : {&lcc1, &lcc2, &ns, &sir, &airr, &dpb}) columns.push_back(std::move(*c));
      if (marked) columns.push_back(std::move(mark));
    } else {
      Column total{"TOTAL", "LCC", {}};
      for (const SweepPoint& p : s_.Points)
        total.cells.push_back(p.Computed() ? DollarText(p.Costs[0].TotalLcc) : "");
      columns.push_back(std::move(total));
      size_t width = 0;
      for (const Column& c : columns) width += c.Width() + kGap;
      for (const CostCategory& cat : kCostCategories) {
        Column c{cat.Head1, cat.Head2, {}};
        bool used = false;
        for (const SweepPoint& p : s_.Points) {
          const Single v = p.Computed() ? p.Costs[0].*(cat.Cell) : 0;
          used = used || v != 0;
          c.cells.push_back(p.Computed() ? DollarText(v) : "");
        }
        if (!used) continue;
        if (width + c.Width() > kLineWidth) {
          leftOut_ = true;
          continue;
        }
        width += c.Width() + kGap;
        columns.push_back(std::move(c));
      }
    }

    std::vector<size_t> widths;
    for (const Column& c : columns) widths.push_back(c.Width());
    auto line = [&](auto cell) {
      std::string text;
      for (size_t k = 0; k < columns.size(); ++k)
        text += RightAligned(cell(columns[k]), widths[k] + (k ? kGap : 0));
      text.erase(text.find_last_not_of(' ') + 1);
      out_.WriteLine(text);
    };
    line([](const Column& c) { return c.head1; });
    line([](const Column& c) { return c.head2; });
    line([&](const Column& c) { return std::string(c.Width(), '-'); });
    for (size_t row = 0; row < s_.Points.size(); ++row) {
      const SweepPoint& p = s_.Points[row];
      if (p.Computed()) {
        line([&](const Column& c) { return c.cells[row]; });
        continue;
      }
      std::string text;
      for (size_t k = 0; k < values; ++k)
        text += RightAligned(columns[k].cells[row], widths[k] + (k ? kGap : 0));
      SkippedLines(text + "  skipped: ", p.Skipped);
    }
    out_.WriteLine();
    if (marked)
      out_.WriteLine("* here " + s_.FileNames[1 - FirstBaseCase()] +
                     " has the lower investment and is the base case.");
    if (leftOut_) out_.WriteLine("More cost categories with --csv.");
    if (marked || leftOut_) out_.WriteLine();
  }

  // A skipped row: `lead`, then the reason word by word, the rest of it on
  // lines of its own under its first word, so no reason is cut.
  void SkippedLines(const std::string& lead, const std::string& why) {
    const std::string indent(lead.size(), ' ');
    std::string text = lead;
    size_t at = 0;
    while (at < why.size()) {
      size_t end = why.find(' ', at);
      if (end == std::string::npos) end = why.size();
      const std::string word = why.substr(at, end - at);
      // Steps past the blank; after the last word this goes beyond the size and ends the loop.
      at = end + 1;
      // While the text is still just the lead, the word is added without a blank and never
      // wrapped, which would leave the lead alone on its line.
      const bool first = text.size() == lead.size();
      if (!first && text.size() + 1 + word.size() > kLineWidth) {
        out_.WriteLine(text);
        text = indent + word;
      } else {
        text += (first ? "" : " ") + word;
      }
    }
    out_.WriteLine(Cut(text));  // a single word longer than the line
  }

  // The base case of the first computed point.
  int FirstBaseCase() const {
    for (const SweepPoint& p : s_.Points)
      if (p.Computed()) return BaseCaseAt(p);
    return 0;
  }

  std::string Crossings(const SweepRange& r, const BreakEvenLine& line) const {
    if (line.Crossings.empty()) return "none in the range";
    std::string text;
    for (const BreakEven& b : line.Crossings) {
      if (!text.empty()) text += "; ";
      if (r.variable == SweepVariable::Study && b.Low != b.High) {
        text +=
            "between " + SweepValueText(r, b.Low) + " and " + SweepValueText(r, b.High) + " years";
      } else if (!b.Refined) {
        text += "between " + SweepValueText(r, b.Low) + " and " + SweepValueText(r, b.High) +
                " (not narrowed: " + b.Why + ")";
      } else {
        text += FixedText(b.Value, kValueDecimals);
        if (IsRate(r.variable)) text += " (" + Percent(b.Value) + ")";
      }
    }
    return text;
  }

  void BreakEvens() {
    if (!s_.IsComparison()) return;
    out_.WriteLine("Break-even values, where the net savings are 0:");
    if (s_.Ranges.size() == 1) {
      const SweepRange& r = s_.Ranges[0];
      const BreakEvenLine& line = s_.BreakEvens.at(0);
      out_.WriteLine(Cut("  " + std::string(Description(r.variable)) + ": " + Crossings(r, line)));
      // The rate at which net savings are 0 is the internal rate of return only if there is a
      // single one, so several crossings get no such line.
      if (r.variable == SweepVariable::Discount && line.Crossings.size() == 1)
        out_.WriteLine("  (the alternative's internal rate of return)");
      return;
    }
    // The lines for both quantities share one list. Each pass picks those where quantity q was
    // solved for and the other, 1 - q, was held at line.Other.
    for (int q = 0; q < 2; ++q) {
      const SweepRange& r = s_.Ranges[static_cast<size_t>(q)];
      const SweepRange& other = s_.Ranges[static_cast<size_t>(1 - q)];
      out_.WriteLine(Cut("  " + std::string(Description(r.variable)) + " at each " +
                         std::string(Description(other.variable)) + ":"));
      for (const BreakEvenLine& line : s_.BreakEvens)
        if (line.Quantity == q && line.Other)
          out_.WriteLine(Cut("    " + RightAligned(SweepValueText(other, *line.Other), 10) + ": " +
                             Crossings(r, line)));
    }
  }

  ReportChannel& out_;
  const SweepResult& s_;
  bool leftOut_ = false;
};

}  // namespace

std::string SweepValueText(const SweepRange& range, double value) {
  return FixedText(value, Decimals(range));
}

void WriteSweepReport(ReportChannel& out, const SweepResult& s) {
  Writer(out, s).Write();
}

std::string SweepCsv(const SweepResult& s) {
  CsvWriter csv;
  for (const SweepRange& r : s.Ranges) csv.Text(NameOf(r.variable));
  if (s.IsComparison()) {
    csv.Text(s.FileNames[0] + " total LCC").Text(s.FileNames[1] + " total LCC").Text("base case");
    csv.Text("net savings").Text("SIR").Text("AIRR").Text("simple payback year");
    csv.Text("discounted payback year");
  } else {
    csv.Text("total LCC");
    for (const CostCategory& c : kCostCategories) csv.Text(c.Name);
  }
  csv.Text("note").EndRow();
  auto optional = [&](std::optional<double> v) {
    if (v)
      csv.Number(ToSingle(*v));
    else
      csv.Empty();
  };
  auto year = [&](std::optional<int> y) {
    if (y)
      csv.Integer(*y);
    else
      csv.Empty();
  };
  for (const SweepPoint& p : s.Points) {
    for (size_t i = 0; i < s.Ranges.size(); ++i) csv.Number(ToSingle(p.Value[i]));
    const size_t cells = s.IsComparison() ? 8 : 1 + std::size(kCostCategories);
    if (!p.Computed()) {
      for (size_t k = 0; k < cells; ++k) csv.Empty();
      csv.Text(p.Skipped).EndRow();
      continue;
    }
    if (s.IsComparison()) {
      const ComparativeMeasures& m = *p.Measures;
      csv.Money(p.Costs[0].TotalLcc).Money(p.Costs[1].TotalLcc);
      csv.Text(s.FileNames[static_cast<size_t>(m.BaseCase)]);
      csv.Money(ToSingle(m.NetSavings));
      optional(m.Sir);
      optional(m.Airr);
      year(LastingPayback(m.SimplePayback));
      year(LastingPayback(m.DiscountedPayback));
    } else {
      csv.Money(p.Costs[0].TotalLcc);
      for (const CostCategory& c : kCostCategories) csv.Money(p.Costs[0].*(c.Cell));
    }
    csv.Empty().EndRow();
  }
  return csv.Take();
}

}  // namespace vexo
