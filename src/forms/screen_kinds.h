// The screen kinds: what a screen definition file cannot express. Each kind
// is one class in screen_kinds.cpp with the seven hooks the form
// interpreter calls, in this order:
//   1 Headings      fixed texts after the frame (the pair headings of the
//                   schedules, the depreciation headings)
//   2 LabelSuffix   a text added to a field's label (the discount rate's)
//   3 Limits        checks the kind overrides (the usage indexes' 0..999),
//                   fields that do not apply (the declining-balance rate
//                   under another method; the temporary loan's payments
//                   while its interest accrues) and the one form a field's text
//                   takes (the replacements' right-aligned durations)
//   4 GeneratedRows rows made from a field of the file (the cost phasing)
//   5 Footers       the kind's notes below the frame
//   6 FirstChecks   after every exit of the form but F9
//   7 FinalChecks   after PgDn, Esc/PgUp and F10
// and, for the tables whose columns carry data kept off the screen (the
// energy uses' schedules, the replacements' depreciation), the moves of that
// data when a column is deleted or inserted. Internal to the form interpreter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/screen_request.h"

namespace vexo {

/// A check that refuses the screen: its message lines (row, text), each
/// centred on its cleared row on the highlight background, and the field
/// (active numbering) the cursor goes to; `keepCursor` leaves it where it
/// was (a message that only tells what was adjusted).
struct Refusal {
  std::vector<std::pair<int, std::string>> lines;
  int field = 1;
  bool keepCursor = false;
};

/// What the hooks see and may change.
struct KindView {
  ScreenContext& ctx;
  const ScreenRequest& req;
  BuiltScreen& screen;
  std::vector<std::string>& work;  ///< the form's values 1..H, active numbering

  /// The value of active field h as a number (a text that is not one is 0;
  /// years/months count as the years they stand for).
  double Value(int h) const;
  /// The active number of field k (1-based) of table column c, or 0 when
  /// the column has no such active field.
  int ColumnField(int c, int k) const;
  /// The active number of the field of the caller's value `value`, or 0
  /// when the analysis type does not see it.
  int ActiveOf(int value) const;
};

class ScreenKindRules {
 public:
  virtual ~ScreenKindRules() = default;

  virtual void Headings(KindView&) {}
  virtual std::string LabelSuffix(const KindView&, int /*field*/) const { return {}; }
  virtual void Limits(KindView&) {}
  /// Kind 3: the number of phasing rows (values) the screen shows; 0 for
  /// the kinds without generated rows.
  virtual int GeneratedRowCount(const ScreenContext&) const { return 0; }
  virtual void GeneratedRows(KindView&) {}
  virtual void Footers(KindView&) {}
  virtual std::optional<Refusal> FirstChecks(KindView&) { return std::nullopt; }
  virtual std::optional<Refusal> FinalChecks(KindView&) { return std::nullopt; }

  /// The table columns the kind offers of the file's `fileColumns`.
  virtual int Columns(const ScreenContext&, int fileColumns) const { return fileColumns; }
  /// The data kept off the screen for table column `from` moves to `to`.
  virtual void MoveColumnData(ScreenContext&, const ScreenRequest&, int /*to*/, int /*from*/) {}
  /// Column `c`'s data kept off the screen becomes empty.
  virtual void ClearColumnData(ScreenContext&, const ScreenRequest&, int /*c*/) {}
};

/// The rules of `kind`.
std::unique_ptr<ScreenKindRules> RulesFor(ScreenKind kind);

/// `plain` + `highlighted` centred on `row`, `plain` in NormalFg and
/// `highlighted` in HighlightFg: a heading naming something of the project.
void CentredWithHighlight(Screen& scr, std::string_view plain, std::string_view highlighted,
                          int row);

}  // namespace vexo
