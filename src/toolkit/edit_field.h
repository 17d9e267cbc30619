// EditField: one fixed-width field typed at the screen cursor under a
// picture (edit mask) that decides, position by position, what may be typed.
// Every field of every form goes through it.
//
// Picture characters, one per position (the field is as wide as the picture):
//   ?  any character             #  digit, blank, minus, point
//   9  digit                     @  digit or blank
//   A  letter, stored upper case a  letter, stored lower case
//   B  blank or upper-case letter b  blank or lower-case letter
//   .  the point only           D  digit, blank, slash, point (dates
//                                   as month/year, durations as years/months)
//   blank  fixed text: skipped by the cursor, keeps the text's character
//   any other character below 128: any character
//   a code above 128: the class of (code - 128), and the position is
//   required (it may not be left blank or empty).
// No position takes a control character (codes below 32 and 127); they beep.
//
// Empty positions show the fill character 177. Overtype is the starting mode
// (full block cursor); Ins toggles insert mode (half block). Deleting and
// inserting shift only the run of like picture characters around the cursor.
// A full field refuses more characters with a beep and never changes what it
// holds: a character typed on the last position leaves the cursor after it,
// where typing beeps and Backspace takes that character back, and insert mode
// refuses a character when the run's last position is taken. Ctrl-Y empties
// the field (but its fixed text).
// Exit keys: Enter, Up, Down, PgUp, PgDn, F1, F2, Esc, Tab, F10, Shift-Tab, F9.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "toolkit/screen.h"

namespace vexo {

/// True for the keys that end a field edit.
bool IsFieldExitKey(const Key& k);

/// Edits `text` under `picture` at the current screen cursor, in the current
/// colours. `cursorPos` (1-based, in/out) is where editing starts (outside
/// the field: 1) and where it ended. On return `text` has no trailing blanks
/// and `exitKey` is the key that ended the edit. An empty or all-blank
/// picture returns at once with `text` and `exitKey` empty.
///
/// `shownWidth`: the columns the field takes on the screen, 0 = as many as
/// its picture has positions. A field shown narrower than its picture
/// scrolls inside those columns to keep the cursor in view, and shows its
/// first columns again when the edit ends.
///
/// With `FirstKey::Replaces`, a character typed as the very first key, and
/// accepted where the cursor stands, replaces the whole text (the field is
/// emptied first), as users expect of a number shown in a field; any other
/// first key edits the text as it is. A character refused where the cursor
/// stands (a letter in a number) changes nothing and does not count.
enum class FirstKey { Edits, Replaces };
void EditField(Screen& scr, std::string& text, std::string_view picture, int& cursorPos,
               Key& exitKey, int shownWidth = 0, FirstKey first = FirstKey::Edits);

}  // namespace vexo
