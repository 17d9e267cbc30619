// EditForm: edits a whole screen of fields. It moves from field to field in
// reading order (Enter, Tab, Shift-Tab) or by screen geometry (Up, Down),
// hands each field to EditField, reformats numeric fields, checks a field
// when the user leaves it and all fields when the user finishes the screen,
// shows why an entry is refused on a message row, and says how the screen
// was left. All values travel as texts.
//
// Check types of a field (CheckType; minimum and maximum are texts, the
// codes 0..4 are how the screen files write them):
//   RangeIfGiven (0)  empty, or minimum <= value <= maximum as numbers
//   Required (1)      not empty                     ("Entry required here")
//   TextRange (2)     minimum <= text <= maximum in character order ("Invalid entry")
//   Range (3)         minimum <= value <= maximum, empty counting as 0
//   OneOf (4)         empty, or the text occurs within the minimum ("Invalid entry")
// The range types say "minimum response: <min>       Maximum response: <max>".
//
// How the form was left (FormExit): PgDn once every field passed; PgUp
// without final checks, keeping the values; Esc at once, every value back to
// what the form was given (backing out changes nothing); F1, F2 and F10
// after the final checks; F9 at once, dropping the edit of the current field.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_scan.h"  // TextValue, how field texts are taken as numbers
#include "platform/keys.h"
#include "toolkit/screen.h"

namespace vexo {

enum class CheckType {
  RangeIfGiven,  ///< 0: empty, or a number within minimum..maximum
  Required,      ///< 1: not empty
  TextRange,     ///< 2: minimum <= text <= maximum in character order
  Range,         ///< 3: a number within minimum..maximum, empty counting as 0
  OneOf,         ///< 4: empty, or a text found within the minimum text
};

/// The check type a file writes as `code` (0..4); nullopt for any other code.
std::optional<CheckType> CheckTypeFromCode(int code);
/// The code a file writes for `type`.
int CodeOf(CheckType type);

/// How a form was left, by the key that ended it.
enum class FormExit {
  PgDn,       ///< finished, every field passed its checks
  EscOrPgUp,  ///< backed out, no final checks; after Esc the values are as given
  F1,         ///< after the final checks
  F2,         ///< after the final checks
  F9,         ///< at once: start over
  F10,        ///< after the final checks: skip to the end
};

/// One field of a form. A field is active (shown and edited) when Row and
/// Col are above 0 and Picture is not empty. A picture holding a point is
/// numeric: with i positions before it and d after, the field is edited as
/// i + 1 + d '#' positions and shown right-aligned with d decimals.
struct FormField {
  int Row = 0;
  int Col = 0;
  std::string Picture;
  int OptionWord = 0;  ///< carried for the caller, not used
  CheckType Check = CheckType::RangeIfGiven;
  std::string Minimum;
  std::string Maximum;
  /// Non-zero: the field leads a group; with group checks on, the fields
  /// from it up to the next leader are checked at the end only when its
  /// value is a number other than 0.
  int GroupMarker = 0;
  /// Columns the field takes on the screen when it is narrower than its
  /// picture (it scrolls, see EditField); 0 = as wide as its picture.
  int ShownWidth = 0;
  /// The message when the check refuses the value, naming the field and
  /// what it takes; empty = the check's own message.
  std::string Refusal;
  /// False: the field does not apply to what the screen describes; it stays
  /// on the screen as the caller draws it but the cursor and the checks
  /// pass it by.
  bool Applies = true;
  /// When given, the field applies only while this holds for the form's
  /// values (a choice made in another field of the form): the form shows
  /// "n/a" in the normal colours in its place meanwhile, and its value
  /// again once it applies.
  std::function<bool(const std::vector<std::string>& values)> AppliesWhen;
  /// One line of help shown on the message row while the cursor is in the
  /// field; a form whose fields have none leaves that row alone.
  std::string Help;
  /// When given, the text a value left in the field is shown as (the same
  /// value in the field's one form, as it would be shown when given).
  std::function<std::string(const std::string&)> Tidy;
};

/// What a field that does not apply shows, in the normal colours.
inline constexpr std::string_view kNotApplying = "n/a";

/// Row `row` cleared in the normal colours with `help` from column 2, cut
/// to the screen's width; the colours are as they were after.
void ShowHelpLine(Screen& scr, int row, std::string_view help);

/// The form's fields 1..count (fields[0] is not a field: its GroupMarker,
/// when non-zero, turns group checks on) and their values 1..count
/// (values[0] is not used). Both tables must have at least count + 1
/// elements. Returns how the form was left.
///
/// `currentField` (in/out): the field to start on (0 = 1); on return the
/// field the cursor was on. `cursorPos` (in/out) is handed to EditField.
/// `exitKey` (out): the key that ended the last field edit. `messageRow`:
/// the row for check messages, 0 for beeps only.
/// Fields are edited in the current colours.
///
/// `clearOtherMessages`, when given, takes away the caller's own messages
/// (a refusal shown before the call) before the form shows one of its own,
/// so that one message, the newest, stands on the screen.
///
/// Field help: when any field has a `Help`, the message row shows the help
/// of each field the cursor moves to (the caller shows the first one's, so
/// that a refusal it shows over it stays until the cursor moves).
FormExit EditForm(Screen& scr, int count, std::vector<std::string>& values,
              const std::vector<FormField>& fields, int& currentField, int& cursorPos, Key& exitKey,
              int messageRow, const std::function<void()>& clearOtherMessages = {});

/// The final checks of a form: the first field 1..count that is on the
/// screen and fails its check, or 0. With group checks on (fields[0]'s
/// GroupMarker), a leader's value decides whether it and the fields up to
/// the next leader are checked; `groupFlag` carries that decision from one
/// pass to the next (it starts false, so the fields before the first leader
/// are not checked).
int FirstFailingField(int count, const std::vector<std::string>& values,
                      const std::vector<FormField>& fields, bool& groupFlag);

/// "minimum response: <min>       Maximum response: <max>", the message of a
/// field that fails a final check, shown from column 10.
std::string RangeMessage(const FormField& f);

/// Rounds `value` to `decDigits` decimals (in place, half up) and writes it
/// right-aligned into `text` of intDigits + 1 + decDigits characters:
/// 5.5 with 3 and 2 gives "  5.50", -0.254 gives " -0.25". A value above
/// intDigits nines with decDigits nines gives status 1 and an empty text;
/// one below minus (intDigits - 1) nines gives status 2 (the sign takes a
/// position). `status` becomes 0 when the value has a fraction, and is left
/// as the caller set it for a whole value.
void FormatFixed(double& value, std::string& text, int intDigits, int decDigits, int& status);

}  // namespace vexo
