/*
 * Lays texts out in columns inside a box and moves a highlight bar over them until an ending key
 * is pressed. Both list functions build a ListView, choose its columns and draw, then loop: paint
 * the bar, wait for a key, test it against the hot keys, take the bar off, move, and redraw if the
 * page changed. ListView holds the first item shown; Move works out the next selection without
 * touching the page.
 */
#include "toolkit/pick_list.h"

#include <algorithm>

#include "base/ascii.h"

namespace vexo {

namespace {


// Letters made upper case, except the scan-code bytes of extended keys.
std::string NormalizeHotKeys(std::string_view hot) {
  std::string out(hot);
  // The byte after a zero is a scan code and must stay as it is to match its key: 'a', 0, 'h'
  // becomes 'A', 0, 'h'.
  for (size_t i = 0; i < out.size(); ++i)
    if (i == 0 || out[i - 1] != '\0') out[i] = AsciiUpper(out[i]);
  return out;
}

// Position (1-based) of `key` in the hot key text, 0 when it is none. A
// character that matches only the scan-code byte of an extended hot key is
// not a hot key.
int HotKeyPosition(const std::string& hot, const Key& key) {
  if (IsExtended(key)) {
    // Positions count bytes, and an extended key takes two: in 'A', 0, ';' it is at 2, and a
    // letter written after it would be at 4.
    size_t at = hot.find(key);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  if (key.size() != 1) return 0;
  for (size_t i = 0; i < hot.size(); ++i)
    if (hot[i] == key[0] && (i == 0 || hot[i - 1] != '\0')) return static_cast<int>(i) + 1;
  return 0;
}

// The geometry and paging shared by both lists.
class ListView {
 public:
  ListView(Screen& scr, const ListBox& box, int n, int longest)
      : scr_(scr), box_(box), n_(n), L_(longest) {
    if (box_.Top > box_.Bottom) std::swap(box_.Top, box_.Bottom);
    if (box_.Left > box_.Right) std::swap(box_.Left, box_.Right);
    w_ = box_.Right - box_.Left - 3;
    h_ = std::max(1, box_.Bottom - box_.Top - 1);
  }

  // This or TagColumns must run before a page size or cell position is asked for. With w = 27, L =
  // 8, n = 10 and h = 5, three columns fit but two are needed; the 27 mod 18 = 9 spare positions
  // give a gap of 4 and a step of 12.
  void PickColumns() {
    const int needed = (n_ + h_ - 1) / h_;
    c_ = std::max(1, std::min(w_ / (L_ + 1), needed));
    step_ = L_ + std::max(1, (w_ % ((L_ + 1) * c_)) / c_);
  }

  void TagColumns() {
    c_ = std::max(1, w_ / (L_ + 1));
    step_ = L_ + 1;
  }

  int Rows() const { return h_; }
  int PageSize() const { return c_ * h_; }
  int First() const { return first_; }
  // Moves by whole pages, so a page still starts at the top of a column. first_ may land past the
  // last item; Follow, called next, brings it back.
  void MoveFirst(int by) { first_ = std::max(1, first_ + by); }
  bool OnPage(int k) const { return k >= first_ && k < first_ + PageSize(); }

  /// Brings `sel` onto the page by whole columns; true when the page moved.
  bool Follow(int sel) {
    const int before = first_;
    // An empty list, with sel 0, ends up here because a page has at least one cell. The loops
    // below need sel >= 1: first_ stops at 1, so with 0 the second would not end.
    if (n_ <= PageSize()) {
      first_ = 1;
    } else {
      while (first_ + PageSize() - 1 < sel) first_ += h_;
      while (sel < first_) first_ = std::max(1, first_ - h_);
    }
    return first_ != before;
  }

  // Needs k >= first_. With Top 5, h_ 5 and first_ 1, item 7 is 6 cells on: row 7 of the second
  // column.
  int RowOf(int k) const { return box_.Top + 1 + (k - first_) % h_; }
  int ColOf(int k) const { return box_.Left + 2 + (k - first_) / h_ * step_; }

  void DrawFrame() {
    if (box_.BoxStyle == 0) {
      for (int r = box_.Top + 1; r < box_.Bottom; ++r)
        WriteText(scr_,
                  std::string(static_cast<size_t>(std::max(0, box_.Right - box_.Left - 1)), ' '),
                  box_.Page, r, box_.Left + 1, box_.TextAttr);
    } else {
      DrawBox(scr_, box_.TextAttr, box_.BoxStyle, box_.FrameAttr, box_.Page, box_.Top, box_.Left,
              box_.Bottom, box_.Right);
    }
  }

  /// Writes cell k (an item, or blanks past the last one) in `attr`.
  void WriteCell(int k, const std::string& text, uint8_t attr) {
    std::string cell = text;
    cell.resize(static_cast<size_t>(L_), ' ');
    WriteText(scr_, cell, box_.Page, RowOf(k), ColOf(k), attr);
  }

  void Paint(int k, uint8_t attr) { SetAttributes(scr_, box_.Page, RowOf(k), ColOf(k), attr, L_); }

  const ListBox& Box() const { return box_; }

 private:
  Screen& scr_;
  ListBox box_;
  int n_;
  int L_;
  int w_ = 0;
  int h_ = 1;
  int c_ = 1;
  int step_ = 1;
  int first_ = 1;
};

int Longest(const std::vector<std::string>& texts) {
  size_t L = 0;
  for (const std::string& t : texts) L = std::max(L, t.size());
  return static_cast<int>(L);
}

ListKey ReadListKey(Screen& scr, Key& key) {
  key = GetKey(scr);
  if (key.size() == 1) key[0] = AsciiUpper(key[0]);
  ListKey out;
  if (IsExtended(key))
    out.ScanCode = ScanCode(key);
  else if (key.size() == 1)
    out.CharCode = CharCode(key);
  return out;
}

enum class Paging { None, Back, On };

// The new selection after a movement key; `paging` tells a page key.
int Move(int sel, int n, int scan, int rows, int page, Paging& paging, bool pageKeys) {
  paging = Paging::None;
  switch (scan) {
    case Scan::Home:
      sel = 1;
      break;
    case Scan::End:
      sel = n;
      break;
    case Scan::Up:
      sel = sel == 1 ? n : sel - 1;
      break;
    case Scan::Down:
      sel = sel == n ? 1 : sel + 1;
      break;
    case Scan::Right:
      sel = sel == n ? 1 : sel + rows;
      // Short of the last item the clamp below cuts the step off: with n = 12 and rows = 5, Right
      // goes from 9 to 12, then to 1.
      break;
    case Scan::Left:
      sel = sel == 1 ? n : sel - rows;
      break;
    case Scan::PgUp:
      if (!pageKeys) break;
      sel = sel == 1 ? n : sel - page;
      paging = Paging::Back;
      break;
    case Scan::PgDn:
      if (!pageKeys) break;
      sel = sel == n ? 1 : sel + page;
      paging = Paging::On;
      break;
    default:
      break;
  }
  // Needs n >= 1, since clamp is undefined when the upper bound is below the lower; both callers
  // skip empty lists first.
  return std::clamp(sel, 1, n);
}

}  // namespace

ListBox MenuListBox(const Screen& scr, int top, int left, int bottom, int right) {
  ListBox b;
  b.Top = top;
  b.Left = left;
  b.Bottom = bottom;
  b.Right = right;
  b.BoxStyle = scr.roles.MenuBoxStyle;
  b.TextAttr = scr.roles.BoxTextAttr;
  b.FrameAttr = scr.roles.FrameAttr;
  b.HotAttr = scr.roles.HotLetterAttr;
  b.BarAttr = scr.roles.BarAttr;
  return b;
}

ListKey PickFromList(Screen& scr, const ListBox& box, int& selection, std::string_view hotKeys,
                     const std::vector<PickItem>& items) {
  const int n = static_cast<int>(items.size());
  std::vector<std::string> texts;
  for (const PickItem& it : items) texts.push_back(it.Text);
  ListView view(scr, box, n, Longest(texts));
  view.PickColumns();
  const std::string hot = NormalizeHotKeys(hotKeys);
  const ListBox& b = view.Box();
  selection = n == 0 ? 0 : std::clamp(selection, 1, n);

  auto paintNormal = [&](int k) {
    view.Paint(k, b.TextAttr);
    int hp = items[static_cast<size_t>(k - 1)].HotPosition;
    if (hp >= 1 && hp <= static_cast<int>(texts[static_cast<size_t>(k - 1)].size()))
      SetAttributes(scr, b.Page, view.RowOf(k), view.ColOf(k) + hp - 1, b.HotAttr, 1);
  };
  auto draw = [&] {
    view.DrawFrame();
    for (int k = view.First(); k < view.First() + view.PageSize(); ++k) {
      view.WriteCell(k, k <= n ? texts[static_cast<size_t>(k - 1)] : std::string(), b.TextAttr);
      if (k <= n) paintNormal(k);
    }
  };

  view.Follow(selection);
  draw();
  for (;;) {
    if (n > 0) view.Paint(selection, b.BarAttr);
    // Drops keys typed ahead, so the next key answers what is on the screen now.
    ClearKeyboard(scr);
    if (n > 0) {
      const std::string& d = items[static_cast<size_t>(selection - 1)].Description;
      if (!d.empty()) ShowCentered(scr, d, 3, 24);
    }
    Key key;
    ListKey out = ReadListKey(scr, key);
    // Tested before Enter and movement, so a hot key wins over both. The position can exceed n:
    // with three items, a fourth hot key returns 4, which the caller must not use as an item
    // number.
    if (int k = HotKeyPosition(hot, key)) {
      selection = k;
      return out;
    }
    if (out.CharCode == kEnter) return out;
    if (n == 0) continue;
    // Must come before Move and Follow, since the cell to restore depends on the old selection and
    // first_.
    paintNormal(selection);
    Paging paging;
    selection = Move(selection, n, out.ScanCode, view.Rows(), view.PageSize(), paging, false);
    if (view.Follow(selection)) draw();
  }
}

ListKey TagFromList(Screen& scr, const ListBox& box, int& selection, std::string_view hotKeys,
                    std::vector<int>& tags, const std::vector<std::string>& items) {
  const int n = static_cast<int>(items.size());
  tags.resize(items.size(), 0);
  ListView view(scr, box, n, Longest(items));
  view.TagColumns();
  const std::string hot = NormalizeHotKeys(hotKeys);
  const ListBox& b = view.Box();
  selection = n == 0 ? 0 : std::clamp(selection, 1, n);

  auto attrOf = [&](int k) { return tags[static_cast<size_t>(k - 1)] ? b.HotAttr : b.TextAttr; };
  auto draw = [&] {
    view.DrawFrame();
    for (int k = view.First(); k < view.First() + view.PageSize(); ++k)
      view.WriteCell(k, k <= n ? items[static_cast<size_t>(k - 1)] : std::string(),
                     k <= n ? attrOf(k) : b.TextAttr);
  };

  view.Follow(selection);
  draw();
  for (;;) {
    if (n > 0) view.Paint(selection, b.BarAttr);
    ClearKeyboard(scr);
    Key key;
    ListKey out = ReadListKey(scr, key);
    // The one way out of this loop, so hotKeys must hold a key the user can press.
    if (int k = HotKeyPosition(hot, key)) {
      selection = k;
      return out;
    }
    if (n == 0) continue;
    int scan = out.ScanCode;
    // Space flips the flag and then acts as Down, so repeated presses tag one item after another.
    if (out.CharCode == ' ') {
      int& t = tags[static_cast<size_t>(selection - 1)];
      t = t ? 0 : 1;
      scan = Scan::Down;
    }
    view.Paint(selection, attrOf(selection));
    Paging paging;
    selection = Move(selection, n, scan, view.Rows(), view.PageSize(), paging, true);
    bool moved = false;
    if (paging != Paging::None) {
      // Page and selection move by the same amount, then Follow corrects the end. With n = 30, 5
      // rows and a page of 10, PgDn from item 28 with first_ 21 gives selection 30 and first_ 31,
      // which Follow takes back to 26.
      view.MoveFirst(paging == Paging::Back ? -view.PageSize() : view.PageSize());
      moved = true;
    }
    // Follow must stand first: with moved on the left, the short circuit would skip it after a
    // page key and could leave the selection off the page.
    if (view.Follow(selection) || moved) draw();
  }
}

}  // namespace vexo
