#include "uncertainty/uncertainty_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "base/number_text.h"
#include "reports/csv.h"
#include "reports/report_channel.h"
#include "reports/report_text.h"
#include "uncertainty/statistics.h"

namespace vexo {

namespace {

constexpr size_t kLineWidth = 79;
constexpr size_t kGap = 2;        // blanks between columns
constexpr size_t kLabelWidth = 20;  // the statistics' names
constexpr size_t kBarWidth = 40;    // the tornado's text chart
constexpr int kValueDecimals = 4;

std::string Cut(std::string s) {
  if (s.size() > kLineWidth) s = s.substr(0, kLineWidth - 3) + "...";
  return s;
}

std::string RightAligned(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

std::string LeftAligned(std::string s, size_t width) {
  if (s.size() < width) s += std::string(width - s.size(), ' ');
  return s;
}

std::string Percent(double fraction) {
  return FixedText(fraction * 100, 2) + " %";
}

enum class Unit { Dollars, Ratio, PerCent, Years };

std::string Shown(Unit unit, double v) {
  switch (unit) {
    case Unit::Dollars:
      return DollarText(v);
    case Unit::Ratio:
      return FixedText(v, 2);
    case Unit::PerCent:
      return FixedText(v * 100, 2);
    case Unit::Years:
      return FixedText(v, 1);
  }
  return {};
}

// A measure of the draws: its heading words, its unit and its value in a
// draw (none: not defined there).
struct Measure {
  std::string head1, head2;
  Unit unit;
  std::function<std::optional<double>(const Draw&)> value;
};

std::vector<Measure> MeasuresOf(const SimulationResult& s) {
  std::vector<Measure> m;
  if (s.IsComparison()) {
    auto kept = [](const Draw& d) { return !d.RolesReversed; };
    m.push_back({"NET", "SAVINGS", Unit::Dollars, [](const Draw& d) { return d.NetSavings; }});
    m.push_back({"", "SIR", Unit::Ratio, [=](const Draw& d) { return kept(d) ? d.Sir : std::nullopt; }});
    m.push_back(
        {"AIRR", "%", Unit::PerCent, [=](const Draw& d) { return kept(d) ? d.Airr : std::nullopt; }});
    m.push_back({"SIMPLE", "PAYBACK", Unit::Years, [=](const Draw& d) -> std::optional<double> {
                   if (!kept(d) || !d.SimplePayback) return std::nullopt;
                   return *d.SimplePayback;
                 }});
    m.push_back({"DISC.", "PAYBACK", Unit::Years, [=](const Draw& d) -> std::optional<double> {
                   if (!kept(d) || !d.DiscountedPayback) return std::nullopt;
                   return *d.DiscountedPayback;
                 }});
    for (size_t k = 0; k < 2; ++k)
      m.push_back({"LCC", s.FileNames[k], Unit::Dollars,
                   [k](const Draw& d) { return static_cast<double>(d.Costs[k].TotalLcc); }});
    return m;
  }
  m.push_back({"TOTAL", "LCC", Unit::Dollars,
               [](const Draw& d) { return static_cast<double>(d.Costs[0].TotalLcc); }});
  for (const CostCategory& c : kCostCategories) {
    // Only the categories that vary from draw to draw.
    std::optional<Single> first;
    bool varies = false;
    for (const Draw& d : s.Draws) {
      if (!d.Computed()) continue;
      const Single v = d.Costs[0].*(c.Cell);
      if (first && v != *first) varies = true;
      if (!first) first = v;
    }
    if (varies)
      m.push_back({c.Head1, c.Head2, Unit::Dollars, [cell = c.Cell](const Draw& d) {
                     return static_cast<double>(d.Costs[0].*cell);
                   }});
  }
  return m;
}

std::vector<double> ValuesOf(const SimulationResult& s, const Measure& m) {
  std::vector<double> v;
  for (const Draw& d : s.Draws)
    if (d.Computed())
      if (const std::optional<double> x = m.value(d)) v.push_back(*x);
  return v;
}

std::string Ordinal(double fraction) {
  const int p = static_cast<int>(std::lround(fraction * 100));
  return std::to_string(p) + "TH PERCENTILE";
}

class Writer {
 public:
  Writer(ReportChannel& out, const SimulationResult& s) : out_(out), s_(s) {}

  void Write() {
    Heading();
    if (!s_.ReferenceFailed.empty()) {
      out_.WriteLine(Cut("Not computed: at the medians, " + s_.ReferenceFailed));
      return;
    }
    Statistics();
    if (s_.IsComparison()) Probability();
    Tornado();
  }

 private:
  void Heading() {
    out_.WriteLine("VEXO UNCERTAINTY ANALYSIS");
    out_.WriteLine();
    if (s_.IsComparison()) {
      out_.WriteLine(Cut("First file:   " + s_.FileNames[0] + "  " + s_.AlternativeNames[0]));
      out_.WriteLine(Cut("Second file:  " + s_.FileNames[1] + "  " + s_.AlternativeNames[1]));
    } else {
      out_.WriteLine(Cut("File:         " + s_.FileNames[0] + "  " + s_.AlternativeNames[0]));
    }
    const SimulationOptions& o = s_.Options;
    out_.WriteLine(Cut("Draws:        " + std::to_string(o.Draws) +
                       (o.LatinHypercube ? ", Latin hypercube sampling" : ", plain Monte Carlo") +
                       ", seed " + std::to_string(o.Seed)));
    size_t width = 0;
    for (const UncertainInput& in : s_.Inputs) width = std::max(width, in.Name().size());
    for (size_t j = 0; j < s_.Inputs.size(); ++j) {
      const UncertainInput& in = s_.Inputs[j];
      out_.WriteLine(Cut(std::string(j == 0 ? "Uncertain:    " : "              ") +
                         LeftAligned(in.Name(), width + 2) + std::string(Description(in.variable)) +
                         ", " + in.DistributionText()));
    }
    if (!s_.ReferenceFailed.empty()) return;
    const long computed = s_.ComputedDraws();
    const auto total = static_cast<long>(s_.Draws.size());
    if (computed == total) {
      out_.WriteLine("Computed:     every draw");
    } else {
      out_.WriteLine(Cut("Computed:     " + std::to_string(computed) + " of " +
                         std::to_string(total) + " draws; not computed:"));
      std::map<std::string, long> reasons;
      for (const Draw& d : s_.Draws)
        if (!d.Computed()) ++reasons[d.Failed];
      for (const auto& [why, count] : reasons)
        out_.WriteLine(Cut(RightAligned(std::to_string(count), 20) + "  " + why));
    }
    if (s_.IsComparison()) {
      const std::string& base = s_.FileNames[static_cast<size_t>(s_.BaseCase)];
      const std::string& alt = s_.FileNames[static_cast<size_t>(s_.Alternative)];
      out_.WriteLine(Cut("Net savings, SIR, AIRR and payback of " + alt + " against " + base + ","));
      out_.WriteLine("the base case (the lower investment with every input at its median), as");
      out_.WriteLine("vexo compare gives them; payback in service years.");
    }
    out_.WriteLine();
  }

  void Statistics() {
    std::vector<Measure> measures = MeasuresOf(s_);
    std::vector<std::vector<std::string>> columns;  // head1, head2, cells
    for (const Measure& m : measures) {
      const SampleSummary sum = Summarize(ValuesOf(s_, m));
      std::vector<std::string> c{m.head1, m.head2, std::to_string(sum.Count)};
      auto cell = [&](double v) { c.push_back(sum.Count ? Shown(m.unit, v) : "-"); };
      cell(sum.Mean);
      cell(sum.StandardDeviation);
      cell(sum.StandardError);
      cell(sum.Minimum);
      for (double p : sum.Percentiles) cell(p);
      cell(sum.Maximum);
      columns.push_back(std::move(c));
    }
    std::vector<std::string> labels{"", "", "DRAWS", "MEAN", "STANDARD DEVIATION",
                                    "STD ERROR OF MEAN", "MINIMUM"};
    for (double p : kReportedPercentiles) labels.push_back(Ordinal(p));
    labels.push_back("MAXIMUM");

    // Blocks of as many columns as fit beside the labels.
    size_t k = 0;
    while (k < columns.size()) {
      size_t used = kLabelWidth, end = k;
      std::vector<size_t> widths;
      while (end < columns.size()) {
        size_t w = 0;
        for (const std::string& cell : columns[end]) w = std::max(w, cell.size());
        if (end > k && used + kGap + w > kLineWidth) break;
        used += kGap + w;
        widths.push_back(w);
        ++end;
      }
      for (size_t row = 0; row < labels.size(); ++row) {
        std::string line = LeftAligned(labels[row], kLabelWidth);
        for (size_t c = k; c < end; ++c)
          line += std::string(kGap, ' ') + RightAligned(columns[c][row], widths[c - k]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out_.WriteLine(Cut(line));
        if (row == 1) {
          std::string rule(kLabelWidth, ' ');
          for (size_t w : widths) rule += std::string(kGap, ' ') + std::string(w, '-');
          out_.WriteLine(Cut(rule));
        }
      }
      out_.WriteLine();
      k = end;
    }
  }

  void Probability() {
    long computed = 0, positive = 0, noSimple = 0, noDiscounted = 0, reversed = 0;
    for (const Draw& d : s_.Draws) {
      if (!d.Computed()) continue;
      ++computed;
      positive += d.NetSavings > 0;
      if (d.RolesReversed) {
        ++reversed;
        continue;
      }
      noSimple += !d.SimplePayback;
      noDiscounted += !d.DiscountedPayback;
    }
    const Share p = ShareOf(positive, computed);
    out_.WriteLine(Cut("Probability that the net savings are positive: " + FixedText(p.Value, 4) +
                       " (" + Percent(p.Value) + "),"));
    out_.WriteLine(Cut("standard error " + FixedText(p.StandardError, 4) + ", over " +
                       std::to_string(computed) + " draws."));
    const long kept = computed - reversed;
    const Share s = ShareOf(noSimple, kept), d = ShareOf(noDiscounted, kept);
    out_.WriteLine(Cut("No simple payback in " + std::to_string(noSimple) + " draws (" +
                       Percent(s.Value) + "), no discounted payback"));
    out_.WriteLine(Cut("in " + std::to_string(noDiscounted) + " draws (" + Percent(d.Value) + ")."));
    if (reversed > 0) {
      const std::string& alt = s_.FileNames[static_cast<size_t>(s_.Alternative)];
      out_.WriteLine(Cut("SIR, AIRR and payback leave out " + std::to_string(reversed) +
                         " draws where " + alt + " had the lower investment."));
    }
    out_.WriteLine();
  }

  void Tornado() {
    const std::string measure = s_.IsComparison() ? "net savings" : "total LCC";
    out_.WriteLine(Cut("Tornado: the " + measure + " with each input from its 10th to its 90th"));
    out_.WriteLine(Cut("percentile, the others at their medians (" + measure + " " +
                       DollarText(s_.ReferenceMeasure) + " at the medians):"));
    out_.WriteLine();
    size_t nameWidth = 5;
    for (const TornadoBar& b : s_.Tornado)
      nameWidth = std::max(nameWidth, s_.Inputs[b.Input].Name().size());
    std::vector<std::vector<std::string>> rows{{"INPUT", "10TH", "90TH", "AT 10TH", "AT 90TH", "SWING"}};
    for (const TornadoBar& b : s_.Tornado) {
      const UncertainInput& in = s_.Inputs[b.Input];
      auto at = [](const std::optional<double>& v) { return v ? DollarText(*v) : "-"; };
      rows.push_back({in.Name(), UncertainValueText(in, b.LowValue),
                      UncertainValueText(in, b.HighValue), at(b.AtLow), at(b.AtHigh),
                      b.AtLow && b.AtHigh ? DollarText(b.Swing()) : "-"});
    }
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& r : rows)
      for (size_t c = 0; c < r.size(); ++c) widths[c] = std::max(widths[c], r[c].size());
    widths[0] = nameWidth;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string line = LeftAligned(rows[r][0], widths[0]);
      for (size_t c = 1; c < rows[r].size(); ++c)
        line += std::string(kGap, ' ') + RightAligned(rows[r][c], widths[c]);
      out_.WriteLine(Cut(line));
      if (r == 0) {
        std::string rule(widths[0], '-');
        for (size_t c = 1; c < widths.size(); ++c) rule += std::string(kGap, ' ') + std::string(widths[c], '-');
        out_.WriteLine(Cut(rule));
      }
      if (r > 0 && !s_.Tornado[r - 1].Failed.empty())
        out_.WriteLine(Cut(std::string(widths[0] + kGap, ' ') + s_.Tornado[r - 1].Failed));
    }
    out_.WriteLine();
    Bars(nameWidth);
  }

  // The text chart: every bar on one scale from the lowest to the highest
  // measure of the tornado and the reference.
  void Bars(size_t nameWidth) {
    double lo = s_.ReferenceMeasure, hi = s_.ReferenceMeasure;
    for (const TornadoBar& b : s_.Tornado)
      for (const std::optional<double>& v : {b.AtLow, b.AtHigh})
        if (v) {
          lo = std::min(lo, *v);
          hi = std::max(hi, *v);
        }
    auto column = [&](double v) {
      if (hi <= lo) return kBarWidth / 2;
      return static_cast<size_t>(std::lround((v - lo) / (hi - lo) * (kBarWidth - 1)));
    };
    const size_t ref = column(s_.ReferenceMeasure);
    const std::string loText = DollarText(lo), hiText = DollarText(hi);
    std::string scale = std::string(nameWidth + kGap, ' ') + loText;
    const size_t hiAt = nameWidth + kGap + kBarWidth;
    if (scale.size() + 1 + hiText.size() <= hiAt) scale += std::string(hiAt - hiText.size() - scale.size(), ' ');
    else scale += ' ';
    out_.WriteLine(Cut(scale + hiText));
    for (const TornadoBar& b : s_.Tornado) {
      std::string bar(kBarWidth, ' ');
      bar[ref] = '|';
      if (b.AtLow && b.AtHigh) {
        const size_t l = column(*b.AtLow), h = column(*b.AtHigh);
        for (size_t c = std::min(l, h); c <= std::max(l, h); ++c)
          if (c != ref) bar[c] = '=';
        bar[l] = 'L';
        bar[h] = 'H';
      }
      std::string line = LeftAligned(s_.Inputs[b.Input].Name(), nameWidth) + std::string(kGap, ' ') + bar;
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out_.WriteLine(Cut(line));
    }
    out_.WriteLine(Cut(std::string(nameWidth + kGap, ' ') +
                       "L: the input at its 10th percentile, H: at its 90th,"));
    out_.WriteLine(Cut(std::string(nameWidth + kGap, ' ') + "|: every input at its median"));
  }

  ReportChannel& out_;
  const SimulationResult& s_;
};

}  // namespace

std::string UncertainValueText(const UncertainInput& in, double value) {
  if (in.variable == SweepVariable::Study) return FixedText(value, 0);
  return FixedText(value, kValueDecimals);
}

void WriteUncertaintyReport(ReportChannel& out, const SimulationResult& s) {
  Writer(out, s).Write();
}

std::string UncertaintyCsv(const SimulationResult& s) {
  CsvWriter csv;
  csv.Text("draw");
  for (const UncertainInput& in : s.Inputs) csv.Text(in.Name());
  if (s.IsComparison()) {
    csv.Text("total LCC " + s.FileNames[0]).Text("total LCC " + s.FileNames[1]);
    csv.Text("net savings").Text("SIR").Text("AIRR").Text("simple payback").Text(
        "discounted payback");
  } else {
    csv.Text("total LCC");
    for (const CostCategory& c : kCostCategories) csv.Text(c.Name);
  }
  csv.Text("note").EndRow();
  const size_t results = s.IsComparison() ? 7 : 1 + std::size(kCostCategories);
  long number = 0;
  for (const Draw& d : s.Draws) {
    csv.Integer(++number);
    for (double v : d.Inputs) csv.Number(ToSingle(v));
    if (!d.Computed()) {
      for (size_t k = 0; k < results; ++k) csv.Empty();
      csv.Text(d.Failed).EndRow();
      continue;
    }
    if (s.IsComparison()) {
      csv.Money(d.Costs[0].TotalLcc).Money(d.Costs[1].TotalLcc).Money(ToSingle(d.NetSavings));
      auto optional = [&](const std::optional<double>& v) {
        if (v) csv.Number(ToSingle(*v));
        else csv.Empty();
      };
      auto year = [&](const std::optional<int>& y) {
        if (y) csv.Integer(*y);
        else csv.Empty();
      };
      optional(d.Sir);
      optional(d.Airr);
      year(d.SimplePayback);
      year(d.DiscountedPayback);
      if (d.RolesReversed)
        csv.Text("the other file had the lower investment: no SIR, AIRR or payback");
      else
        csv.Empty();
    } else {
      csv.Money(d.Costs[0].TotalLcc);
      for (const CostCategory& c : kCostCategories) csv.Money(d.Costs[0].*(c.Cell));
      csv.Empty();
    }
    csv.EndRow();
  }
  return csv.Take();
}

}  // namespace vexo
