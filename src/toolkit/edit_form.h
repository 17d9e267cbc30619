// EditForm: edits a whole screen of fields. It moves from field to field in
// reading order (Enter, Tab, Shift-Tab) or by screen geometry (Up, Down),
// hands each field to EditField, reformats numeric fields, checks a field
// when the user leaves it and all fields when the user finishes the screen,
// shows why an entry is refused on a message row, and says how the screen
// was left. All values travel as texts.
//
// Check types of a field (minimum and maximum are texts):
//   0  empty, or minimum <= value <= maximum as numbers
//   1  not empty                                   ("Entry required here")
//   2  minimum <= text <= maximum in character order ("Invalid entry")
//   3  minimum <= value <= maximum, empty counting as 0
//   4  empty, or the text occurs within the minimum ("Invalid entry")
// Types 0 and 3 say "minimum response: <min>       Maximum response: <max>".
//
// Exit codes left in values[0]:
//   ""  PgDn, all fields passed      "-1"  Esc or PgUp (no final checks)
//   "-3" F1, "-4" F2, "-10" F10 after the final checks; "-9" F9 at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/number_scan.h"  // TextValue, how field texts are taken as numbers
#include "platform/keys.h"
#include "toolkit/screen.h"

namespace vexo {

/// One field of a form. A field is active (shown and edited) when Row and
/// Col are above 0 and Picture is not empty. A picture holding a point is
/// numeric: with i positions before it and d after, the field is edited as
/// i + 1 + d '#' positions and shown right-aligned with d decimals.
struct FormField {
  int Row = 0;
  int Col = 0;
  std::string Picture;
  int OptionWord = 0;  ///< carried for the caller, not used
  int CheckType = 0;
  std::string Minimum;
  std::string Maximum;
  /// Non-zero: the field leads a group; with group checks on, the fields
  /// from it up to the next leader are checked at the end only when its
  /// value is a number other than 0.
  int GroupMarker = 0;
};

/// The form's fields 1..count (fields[0] is not a field: its GroupMarker,
/// when non-zero, turns group checks on) and their values 1..count
/// (values[0] receives the exit code). Both tables must have at least
/// count + 1 elements.
///
/// `currentField` (in/out): the field to start on (0 = 1); on return the
/// field the cursor was on. `cursorPos` (in/out) is handed to EditField.
/// `exitKey` (out): the key that ended the last field edit. `messageRow`:
/// the row for check messages, 0 for beeps only.
/// Fields are edited in the current colours.
void EditForm(Screen& scr, int count, std::vector<std::string>& values,
              const std::vector<FormField>& fields, int& currentField, int& cursorPos, Key& exitKey,
              int messageRow);

/// Rounds `value` to `decDigits` decimals (in place, half up) and writes it
/// right-aligned into `text` of intDigits + 1 + decDigits characters:
/// 5.5 with 3 and 2 gives "  5.50", -0.254 gives " -0.25". A value above
/// intDigits nines with decDigits nines gives status 1 and an empty text;
/// one below minus (intDigits - 1) nines gives status 2 (the sign takes a
/// position). `status` becomes 0 when the value has a fraction, and is left
/// as the caller set it for a whole value.
void FormatFixed(double& value, std::string& text, int intDigits, int decDigits, int& status);

}  // namespace vexo
