// Screen definition files (".SCR", supplied beside the program): where the
// editor's data screens put their frame, labels and fields, with each
// field's picture and check. The program only reads them. A file holds one
// or more screens one after another, each of these lines (items by the
// shared item rules; every group on a line of its own, because a screen is
// found by skipping the ones before it by line counts):
//
//   1  frame: top row, left column, bottom row, right column (1..25, 1..80)
//   2  layout: m (table columns; 0 or 1 = no table), E (single fields),
//      and when m > 1: D (fields of one table column), x (screen columns
//      from one table column to the next), l (table kind 0..2)
//   3  N, the number of label lines
//   4  N labels: row, column (-1 = centred), field flag (1 = the label of
//      the next field), visibility class, text
//   5  V, the number of fields
//   6  V positions: row, column, picture
//   7  V checks: check type 0..4, minimum text, maximum text
//
// Consistency: the labels with field flag 1 number E + D, and V is that same
// number (the single fields, then table column 1; columns 2..m repeat it).
//
// Reading stops at the first fault: a missing line, an item that is not
// what its place needs, a value outside its range or counts that disagree
// are a RunError naming the file, the line, the screen and what was wrong.
// Items after the last one a line needs are ignored as the program reads
// (a layout line of m = 1 may still carry D, x and l); the strict reading
// of the shipped files' tests refuses them. This file neither draws nor
// decides which labels and fields an analysis type sees.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/edit_form.h"

namespace vexo {

/// How rows or columns of a screen's table are inserted and deleted.
enum class TableKind {
  None,      ///< 0: no insert or delete
  PairRows,  ///< 1: F1/F2 delete or insert a pair row
  Columns,   ///< 2: F1/F2 delete or insert a table column
};

struct ScreenLabel {
  int row = 0;
  int column = 0;  ///< kCentredColumn: centred on the row
  bool forField = false;  ///< the label of the next field in order
  int visibilityClass = 0;
  std::string text;
};

/// A field as the file describes it: table column 1 stands for every column.
struct ScreenField {
  int row = 0;
  int column = 0;
  std::string picture;  ///< edit mask; empty = skipped by the cursor
  CheckType check = CheckType::RangeIfGiven;
  std::string minimum;
  std::string maximum;
};

struct ScreenDefinition {
  int screenNumber = 0;  ///< 1-based, within its file
  int firstLine = 0;     ///< the file line of its frame line

  int frameTop = 0, frameLeft = 0, frameBottom = 0, frameRight = 0;
  int tableColumns = 0;     ///< m as written: 0 or 1 = no table
  int singleFields = 0;     ///< E
  int fieldsPerColumn = 0;  ///< D; 0 without a table
  int columnStep = 0;       ///< x; 0 without a table
  TableKind tableKind = TableKind::None;

  std::vector<ScreenLabel> labels;
  std::vector<ScreenField> fields;  ///< E single fields, then D of column 1

  bool HasTable() const { return tableColumns > 1; }
  /// The values a caller passes: E + m x D, the table columns numbered after
  /// the single fields (value E + (c - 1) D + k is field k of column c).
  int ValueCount() const { return singleFields + (HasTable() ? tableColumns * fieldsPerColumn : 0); }
};

inline constexpr int kCentredColumn = -1;

enum class ScreenFileReading {
  AsTheProgramDoes,  ///< items after those a line needs are ignored
  Strict,            ///< every line holds exactly the items it needs
};

/// Screen `screenNumber` (1-based) of the file text, the screens before it
/// skipped by their line counts.
ScreenDefinition ReadScreen(const std::string& fileName, std::string_view text, int screenNumber,
                            ScreenFileReading how = ScreenFileReading::AsTheProgramDoes);

/// Every screen of the file text, read in full.
std::vector<ScreenDefinition> ReadScreenFile(
    const std::string& fileName, std::string_view text,
    ScreenFileReading how = ScreenFileReading::AsTheProgramDoes);

}  // namespace vexo
