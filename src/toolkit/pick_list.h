// List boxes: texts in a framed box, in as many columns as fit, with a
// highlight bar moved by the cursor keys. PickFromList returns one chosen
// item and shows hot letters in their own colour and a description of the
// highlighted item on row 24; TagFromList lets the user mark items with the
// space bar and returns when a hot key is pressed. Both scroll a column at a
// time when there are more items than cells.
//
// Layout: w = right - left - 3, h = bottom - top - 1 rows per column, L the
// longest text. Items fill column 1 top to bottom, then column 2, each cell
// L characters wide; column 1 starts at left + 2.
//   PickFromList: w / (L + 1) columns, but no more than ceil(n / h) and at
//   least 1, spread with gap (w mod ((L + 1) * c)) / c (at least 1).
//   TagFromList: w / (L + 1) columns (at least 1), L + 1 apart.
//
// Keys: Home, End, Up, Down (wrapping at either end), Right and Left by a
// column (h items, wrapping only from the last and first item), and in
// TagFromList PgUp and PgDn by a page. A key in the hot key text at position
// k returns with selection k, so the Esc that usually ends a menu's hot keys
// returns n + 1. PickFromList also returns on Enter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen.h"

namespace vexo {

/// Where a list is drawn and in which attributes.
struct ListBox {
  int Page = 0;
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
  int BoxStyle = 2;         ///< DrawBox style; 0 = no frame, the inside is blanked
  uint8_t TextAttr = 0x07;  ///< item texts and the box interior
  uint8_t FrameAttr = 0x07;
  uint8_t HotAttr = 0x0F;  ///< hot letters (PickFromList), tagged items (TagFromList)
  uint8_t BarAttr = 0x70;
};

/// A box in the menu attributes of the current colour set (BoxTextAttr,
/// FrameAttr, HotLetterAttr, BarAttr, MenuBoxStyle) on page 0.
ListBox MenuListBox(const Screen& scr, int top, int left, int bottom, int right);

struct PickItem {
  std::string Text;
  int HotPosition = 0;      ///< 1-based position of the hot letter in Text, 0 = none
  std::string Description;  ///< shown centred on row 24 while highlighted; empty = none
};

/// The key that ended a list: the scan code of an extended key, or the
/// character code (letters upper-cased) of an ordinary one; the other is 0.
struct ListKey {
  int ScanCode = 0;
  int CharCode = 0;
};

/// `hotKeys`: the k-th character chooses item k; an extended key is written
/// as character 0 and its scan code; letters count in either case.
/// `selection` (1-based, in/out) is clamped to 1..n on entry and holds the
/// chosen item (or the hot key's position) on return.
ListKey PickFromList(Screen& scr, const ListBox& box, int& selection, std::string_view hotKeys,
                     const std::vector<PickItem>& items);

/// `tags` holds one flag per item (1 = tagged) and is resized to the items.
ListKey TagFromList(Screen& scr, const ListBox& box, int& selection, std::string_view hotKeys,
                    std::vector<int>& tags, const std::vector<std::string>& items);

}  // namespace vexo
