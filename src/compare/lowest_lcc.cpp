#include "compare/lowest_lcc.h"

#include <algorithm>

#include "reports/csv.h"
#include "reports/label_file.h"
#include "reports/output_template.h"
#include "reports/report_channel.h"

namespace vexo {

namespace {

// Labels of the first section and the screen rows of the fixed lines: the
// title (labels 1, 2) and, after an empty row, the column headings (3 to 5).
struct FixedLine {
  int label;
  int row;
};
constexpr int kColumnHeadingsRow = 6;
constexpr FixedLine kHeadings[] = {{1, 3}, {2, 4}, {3, kColumnHeadingsRow}, {4, 7}, {5, 8}};
constexpr int kRowTemplate = 6;
constexpr int kLowestRowTemplate = 7;
constexpr int kFirstAlternativeRow = 9;
// The file field of the row templates: where it stands and how wide it is.
TemplateField FileField(const LabelTable& labels) {
  const std::vector<TemplateField> fields = TemplateFields(labels(kRowTemplate));
  return fields.size() > 1 ? fields[1] : TemplateField{};
}

// A file name in pieces of the file field's width, each cut after its last
// '-', '_' or '.' when the rest does not fit, so that a long name reads
// whole, in parts, down its column.
std::vector<std::string> FilePieces(std::string_view name, size_t width) {
  std::vector<std::string> pieces;
  while (width > 0 && name.size() > width) {
    size_t cut = name.substr(0, width).find_last_of("-_.") + 1;
    if (cut <= 1) cut = width;  // no break in the piece: cut it full
    pieces.emplace_back(name.substr(0, cut));
    name.remove_prefix(cut);
  }
  pieces.emplace_back(name);
  return pieces;
}

}  // namespace

size_t LowestLccRowCount(const LabelTable& labels, const std::vector<ComparisonEntry>& set) {
  const size_t width = FileField(labels).Width();
  size_t rows = 0;
  for (const ComparisonEntry& e : set) rows += FilePieces(e.FileName, width).size();
  return rows;
}

LowestLccRanking RankLowestLcc(const std::vector<ComparisonEntry>& set) {
  LowestLccRanking out;
  out.Order.resize(set.size());
  // Starts from the tagging order, which the stable sort keeps among equal subtotals.
  for (size_t i = 0; i < set.size(); ++i) out.Order[i] = i;
  // A stable sort: what the bubble sort that swaps only a strictly greater
  // neighbour gives.
  std::stable_sort(out.Order.begin(), out.Order.end(), [&](size_t a, size_t b) {
    return set[a].R(Rk::InvestmentSubtotal) < set[b].R(Rk::InvestmentSubtotal);
  });
  // Lowest is a position in Order, not an index into the set. With subtotals 300, 100, 200 and
  // totals 900, 950, 900, Order is 1, 2, 0 and Lowest becomes 1, which is set entry 2; the equal
  // 900 after it does not replace it. An empty set leaves Lowest at 0.
  for (size_t i = 1; i < out.Order.size(); ++i)
    if (set[out.Order[i]].R(Rk::TotalLcc) < set[out.Order[out.Lowest]].R(Rk::TotalLcc))
      out.Lowest = i;
  return out;
}

std::vector<LowestLccLine> LowestLccLines(const LabelTable& labels,
                                          const std::vector<ComparisonEntry>& set,
                                          const LowestLccRanking& ranking) {
  std::vector<LowestLccLine> lines;
  for (const FixedLine& h : kHeadings) lines.push_back({h.row, labels(h.label), false});
  const TemplateField file = FileField(labels);
  int row = kFirstAlternativeRow;
  for (size_t i = 0; i < ranking.Order.size(); ++i) {
    const ComparisonEntry& e = set[ranking.Order[i]];
    const bool lowest = i == ranking.Lowest;
    const std::vector<std::string> pieces = FilePieces(e.FileName, file.Width());
    lines.push_back({row++,
                     FormatTemplate(labels(lowest ? kLowestRowTemplate : kRowTemplate),
                                    {e.AlternativeName, pieces.front(), e.R(Rk::InvestmentSubtotal),
                                     e.R(Rk::TotalLcc)}),
                     lowest});
    for (size_t k = 1; k < pieces.size(); ++k)
      lines.push_back({row++, std::string(file.start, ' ') + pieces[k], lowest});
  }
  return lines;
}

void WriteLowestLccReport(ReportChannel& out, const LabelTable& labels,
                          const std::vector<ComparisonEntry>& set,
                          const LowestLccRanking& ranking) {
  const std::string indent(kLowestLccColumn, ' ');
  for (const LowestLccLine& line : LowestLccLines(labels, set, ranking)) {
    // The report ignores the screen rows except here, where the gap between rows 4 and 6 becomes
    // one empty line.
    if (line.Row == kColumnHeadingsRow) out.WriteLine();
    out.WriteLine(indent + line.Text);
  }
}

std::string LowestLccCsv(const std::vector<ComparisonEntry>& set, const LowestLccRanking& ranking) {
  CsvWriter csv;
  csv.Text("alternative").Text("file").Text("investment subtotal").Text("total LCC");
  csv.Text("lowest").EndRow();
  for (size_t i = 0; i < ranking.Order.size(); ++i) {
    const ComparisonEntry& e = set[ranking.Order[i]];
    csv.Text(e.AlternativeName).Text(e.FileName);
    csv.Money(e.R(Rk::InvestmentSubtotal)).Money(e.R(Rk::TotalLcc));
    csv.Integer(i == ranking.Lowest ? 1 : 0).EndRow();
  }
  return csv.Take();
}

}  // namespace vexo
