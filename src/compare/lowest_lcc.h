// The lowest-LCC list: the alternatives of a comparison set in the order of
// their investment subtotals R(20), with the one of the lowest total LCC
// R(15) marked. The ranking, the lines of the list (through the first
// section of "COMPARE4.FLD") and the writers for the report channel and for
// CSV. The screen draws the same lines itself, in a box at the rows they
// name; choosing the device and drawing belong to the caller.
#pragma once

#include <string>
#include <vector>

#include "compare/comparison_set.h"

namespace vexo {

class LabelTable;
class ReportChannel;

struct LowestLccRanking {
  /// Indexes into the set (0 = the first tagged file), by ascending
  /// investment subtotal; equal subtotals keep the tagging order.
  std::vector<size_t> Order;
  /// The position in Order of the smallest total LCC; among equal smallest
  /// totals the earliest position.
  size_t Lowest = 0;
};

LowestLccRanking RankLowestLcc(const std::vector<ComparisonEntry>& set);

/// Most rows of alternatives the screen shows: the box ends on row n + 9.
inline constexpr size_t kMaxLowestLccOnScreen = 9;
/// The rows the alternatives of `set` take in the list: one each, and one
/// more for each further piece of a file name longer than its field.
/// `labels` is the first section of "COMPARE4.FLD".
size_t LowestLccRowCount(const LabelTable& labels, const std::vector<ComparisonEntry>& set);
/// The screen's box, style 0, from (kLowestLccBoxTop, kLowestLccBoxLeft) to
/// (n + kLowestLccBoxTop + 4, kLowestLccBoxRight) for n rows of
/// alternatives; the lines at column
/// kLowestLccColumn, which is also the indent of a printed line.
inline constexpr int kLowestLccBoxTop = 5;
inline constexpr int kLowestLccBoxLeft = 1;
inline constexpr int kLowestLccBoxRight = 80;
inline constexpr int kLowestLccColumn = 3;

/// One line of the list and the screen row it is drawn on.
struct LowestLccLine {
  int Row = 0;
  std::string Text;
  bool Lowest = false;  ///< the lowest-LCC alternative's row (reverse colours on the screen)
};

/// Labels 1 to 5 (rows 3, 4, 6, 7, 8: title and column headings), then one
/// line per position i = 1..n from row 9 through label 6, or label 7 for
/// the lowest, with the alternative's name, its file name, R(20) and R(15);
/// a file name longer than its field goes on down the field's column, on a
/// row of its own for each further piece.
/// `labels` is the first section of "COMPARE4.FLD".
std::vector<LowestLccLine> LowestLccLines(const LabelTable& labels,
                                          const std::vector<ComparisonEntry>& set,
                                          const LowestLccRanking& ranking);

/// The printer's and the disk file's report: each line after 12 blanks, an
/// empty line before the column headings. Does not finish the channel.
void WriteLowestLccReport(ReportChannel& out, const LabelTable& labels,
                          const std::vector<ComparisonEntry>& set, const LowestLccRanking& ranking);

/// The list as CSV: a heading row, then one row per alternative in the
/// list's order: name, file, investment subtotal, total LCC, and 1 for the
/// lowest (else 0).
std::string LowestLccCsv(const std::vector<ComparisonEntry>& set, const LowestLccRanking& ranking);

}  // namespace vexo
