#include "toolkit/edit_field.h"

#include <algorithm>
#include <utility>

#include "base/assert.h"

namespace vexo {

namespace {

using uchar = unsigned char;

// Marks an empty position in the working text; Finish trims it or turns it into a blank, so it
// never reaches the caller.
constexpr uchar kFill = 177;

// The fill counts as a separator, so a word step also stops where the typed text ends.
bool IsWordSeparator(uchar ch) {
  return ch == ' ' || ch == '.' || ch == '\\' || ch == '/' || ch == '"' || ch == kFill;
}

bool IsDigit(uchar ch) {
  return ch >= '0' && ch <= '9';
}

// Upper- and lower-case conversion flips bit 5 before the letter test, so a
// digit typed into a letter position fails.
bool UpperLetter(uchar typed, uchar& stored) {
  // 'q' (0x71) becomes 'Q' (0x51), while '5' (0x35) becomes 0x15, which is below 'A' and fails.
  auto u = static_cast<uchar>(typed & ~0x20);
  if (u < 'A' || u > 'Z') return false;
  stored = u;
  return true;
}

bool LowerLetter(uchar typed, uchar& stored) {
  auto l = static_cast<uchar>(typed | 0x20);
  if (l < 'a' || l > 'z') return false;
  stored = l;
  return true;
}

// A character a text may hold: never a control character (they would reach
// the files and the reports as raw bytes).
bool IsPrintable(uchar ch) {
  return ch >= 32 && ch != 127;
}

// Whether the picture character `pic` takes `typed`; `stored` is what goes
// into the text.
bool Accepts(uchar pic, uchar typed, uchar& stored) {
  const uchar cls = pic > 128 ? static_cast<uchar>(pic - 128) : pic;
  stored = typed;
  if (!IsPrintable(typed)) return false;
  switch (cls) {
    case '#':
      return IsDigit(typed) || typed == ' ' || typed == '-' || typed == '.';
    case '9':
      return IsDigit(typed);
    case '@':
      return IsDigit(typed) || typed == ' ';
    case 'D':
      return IsDigit(typed) || typed == ' ' || typed == '/' || typed == '.';
    case 'A':
      return UpperLetter(typed, stored);
    case 'a':
      return LowerLetter(typed, stored);
    case 'B':
      return typed == ' ' || UpperLetter(typed, stored);
    case 'b':
      return typed == ' ' || LowerLetter(typed, stored);
    case '.':
      return typed == '.';
    case ' ':
      return false;  // a required fixed position takes nothing
    default:
      return true;
  }
}

class FieldEditor {
 public:
  FieldEditor(Screen& scr, std::string_view picture, const std::string& text, int shownWidth)
      : scr_(scr), pic_(picture), work_(text) {
    const bool allBlank = text.find_first_not_of(' ') == std::string::npos;
    // A text longer than its picture widens the field with positions that take anything: 12
    // characters under 10 positions give a width of 12, and nothing is cut off.
    if (work_.size() > pic_.size()) pic_.append(work_.size() - pic_.size(), '?');
    width_ = static_cast<int>(pic_.size());
    shown_ = shownWidth > 0 && shownWidth < width_ ? shownWidth : width_;
    // A text of blanks that covers the picture is shown as an empty field. A shorter one keeps its
    // blanks and is only filled up at the end.
    if (allBlank && text.size() >= picture.size())
      work_.assign(pic_.size(), static_cast<char>(kFill));
    else if (work_.size() < pic_.size())
      work_.append(pic_.size() - work_.size(), static_cast<char>(kFill));
    // Show moves the cursor, so the field's origin is kept from the start.
    row_ = scr.mem.CursorRow();
    col_ = scr.mem.CursorCol();
  }

  void Run(std::string& text, int& cursorPos, Key& exitKey, bool replaceOnType) {
    pos_ = cursorPos >= 1 && cursorPos <= width_ ? cursorPos : 1;
    // `stillFirst`: the key changed nothing, so the next is still the first.
    for (bool firstKey = true, stillFirst = false;; firstKey = stillFirst, stillFirst = false) {
      if (pos_ < 1) {
        pos_ = 1;
        ErrorBeep(scr_);
      } else if (pos_ > width_) {
        pos_ = width_;
        ErrorBeep(scr_);
      }
      SkipFixedPositions();
      Key k = Show();
      if (IsFieldExitKey(k)) {
        if (int missing = FirstMissingRequired()) {
          ErrorBeep(scr_);
          pos_ = missing;
          continue;
        }
        Finish(text);
        exitKey = k;
        cursorPos = pos_;
        return;
      }
      if (firstKey && replaceOnType && k.size() == 1 && CharCode(k) != kBackspace) {
        uchar stored;
        if (Accepts(Pic(pos_), static_cast<uchar>(k[0]), stored)) {
          work_.assign(static_cast<size_t>(width_), static_cast<char>(kFill));
          pos_ = 1;
          SkipFixedPositions();
        }
      }
      if (CharCode(k) == kBackspace)
        Backspace();
      else if (CharCode(k) == kCtrlY)
        Clear();
      else if (k.size() == 1)
        stillFirst = !TypeChanged(static_cast<uchar>(k[0])) && firstKey;
      else if (IsExtended(k))
        Extended(ScanCode(k));
    }
  }

 private:
  // Types `ch`; false when the field refused it and nothing changed, so that
  // a number is still replaced by the first character it takes after a
  // stray letter.
  bool TypeChanged(uchar ch) {
    const std::string before = work_;
    const int at = pos_;
    Type(ch);
    return work_ != before || pos_ != at;
  }

  // Positions 1..width_; the loops keep them there.
  uchar Pic(int p) const {
    if (VEXO_NEVER(p < 1 || p > width_)) return ' ';
    return static_cast<uchar>(pic_[static_cast<size_t>(p - 1)]);
  }
  uchar At(int p) const {
    if (VEXO_NEVER(p < 1 || p > width_)) return ' ';
    return static_cast<uchar>(work_[static_cast<size_t>(p - 1)]);
  }
  void Set(int p, uchar ch) {
    if (VEXO_NEVER(p < 1 || p > width_)) return;
    work_[static_cast<size_t>(p - 1)] = static_cast<char>(ch);
  }
  bool Empty(int p) const { return At(p) == ' ' || At(p) == kFill; }

  // Blank picture positions are fixed text: step over them in the current
  // direction, turning at either end.
  void SkipFixedPositions() {
    // Ends only if some picture position is not blank, which EditField checks beforehand. In a
    // picture "99 " the cursor moving right onto position 3 turns at the end and settles on 2.
    while (Pic(pos_) == ' ') {
      pos_ += dir_;
      if (pos_ > width_) {
        dir_ = -1;
        pos_ = width_;
      } else if (pos_ < 1) {
        dir_ = 1;
        pos_ = 1;
      }
    }
  }

  Key Show() {
    DisplayMemory& m = scr_.mem;
    // The window of shown_ positions from first_ follows the cursor.
    if (pos_ < first_) first_ = pos_;
    // With 10 columns shown from position 1, a cursor at 11 moves the window to start at 2.
    if (pos_ > first_ + shown_ - 1) first_ = pos_ - shown_ + 1;
    m.Locate(row_, col_);
    m.Print(std::string_view(work_).substr(static_cast<size_t>(first_ - 1),
                                           static_cast<size_t>(shown_)));
    m.Locate(row_, col_ + pos_ - first_);
    m.SetCursorShape(insert_ ? scr_.cursor.Half : scr_.cursor.Full);
    m.ShowCursor(true);
    Key k = GetKey(scr_);
    m.ShowCursor(false);
    return k;
  }

  int FirstMissingRequired() const {
    for (int p = 1; p <= width_; ++p)
      if (Pic(p) > 128 && Empty(p)) return p;
    // Positions count from 1, so 0 can mean that nothing is missing.
    return 0;
  }

  // Trailing blanks and fills are dropped and inner fills become blanks. The field is then redrawn
  // from its first position, padded to the shown width so that no fill stays on the screen.
  void Finish(std::string& text) {
    std::string out = work_;
    size_t last = out.find_last_not_of(std::string{' ', static_cast<char>(kFill)});
    out.resize(last == std::string::npos ? 0 : last + 1);
    std::replace(out.begin(), out.end(), static_cast<char>(kFill), ' ');
    DisplayMemory& m = scr_.mem;
    m.Locate(row_, col_);
    std::string shown = out.substr(0, static_cast<size_t>(shown_));
    m.Print(shown + std::string(static_cast<size_t>(shown_) - shown.size(), ' '));
    text = std::move(out);
  }

  // The run at p: p and the following positions with the same picture character.
  int RunEnd(int p) const {
    // Compares the exact picture character, so in "99/99" the first run ends at 2 and edits there
    // leave the other digits alone. A required and a plain digit also form separate runs.
    int e = p;
    while (e < width_ && Pic(e + 1) == Pic(p)) ++e;
    return e;
  }

  void DeleteAt(int p) {
    const int e = RunEnd(p);
    // Within a run of three, deleting the first of "123" leaves "23" and a fill.
    for (int q = p; q < e; ++q) Set(q, At(q + 1));
    Set(e, kFill);
  }

  void InsertAt(int p, uchar ch) {
    const int e = RunEnd(p);
    // Works from the end so that no character is overwritten before it is copied. The run's last
    // one drops out: 9 inserted before "123" in a run of three gives "912".
    for (int q = e; q > p; --q) Set(q, At(q - 1));
    Set(p, ch);
  }

  // Ctrl-Y: every position but the fixed text becomes empty, the cursor
  // goes to the start.
  void Clear() {
    for (int p = 1; p <= width_; ++p)
      if (Pic(p) != ' ') Set(p, kFill);
    pos_ = 1;
    dir_ = 1;
    pastEnd_ = false;
  }

  void Backspace() {
    if (pastEnd_) {
      // The cursor stands after the last position: that one goes.
      pastEnd_ = false;
      DeleteAt(pos_);
      return;
    }
    int p = pos_ - 1;
    while (p >= 1 && Pic(p) == ' ') --p;
    if (p < 1) {
      ErrorBeep(scr_);
      return;
    }
    DeleteAt(p);
    pos_ = p;
    dir_ = -1;
  }

  // A full field refuses more: typing after the last position, or inserting
  // into a run whose last position is taken, would lose a character
  // already there.
  void Type(uchar typed) {
    uchar stored;
    if (pastEnd_ || !Accepts(Pic(pos_), typed, stored) ||
        (insert_ && !Empty(RunEnd(pos_)))) {
      ErrorBeep(scr_);
      return;
    }
    if (insert_)
      InsertAt(pos_, stored);
    else
      Set(pos_, stored);
    if (pos_ < width_)
      ++pos_;
    else
      pastEnd_ = true;
    // Typing moves forward, so a fixed position after it is skipped forward
    // even right after a Backspace.
    dir_ = 1;
  }

  void Extended(int scan) {
    const bool fromPastEnd = std::exchange(pastEnd_, false);
    switch (scan) {
      case Scan::Left:
        if (!fromPastEnd) --pos_;  // after the last position: onto it
        dir_ = -1;
        break;
      case Scan::Right:
        ++pos_;
        dir_ = 1;
        break;
      case Scan::Home:
        pos_ = 1;
        break;
      case Scan::End: {
        int last = 0;
        for (int p = 1; p <= width_; ++p)
          if (!Empty(p)) last = p;
        pos_ = last == 0 ? 1 : std::min(last + 1, width_);
        break;
      }
      case Scan::Ins:
        insert_ = !insert_;
        pastEnd_ = fromPastEnd;
        break;
      case Scan::Del:
        if (fromPastEnd)
          pastEnd_ = true;  // nothing after the end to delete
        else
          DeleteAt(pos_);
        break;
      case Scan::CtrlLeft:
        WordStep(-1);
        break;
      case Scan::CtrlRight:
        WordStep(1);
        break;
      case Scan::CtrlEnd:
        for (int p = pos_; p <= width_; ++p)
          if (Pic(p) != ' ') Set(p, kFill);
        break;
      default:
        ErrorBeep(scr_);
        break;
    }
  }

  // Moves until the character under the cursor separates words, then one
  // step further, never beyond either end.
  void WordStep(int d) {
    // Remembered so that a fixed position reached by the step is left in the same direction.
    dir_ = d;
    auto inside = [&](int p) { return p >= 1 && p <= width_; };
    bool found = false;
    while (inside(pos_ + d)) {
      pos_ += d;
      if (IsWordSeparator(At(pos_))) {
        found = true;
        break;
      }
    }
    // From the A of "AB CD", a step right stops at the blank, position 3, and goes on to 4. With
    // no separator found the cursor stays at the field's end.
    if (found && inside(pos_ + d)) pos_ += d;
  }

  Screen& scr_;
  std::string pic_;
  std::string work_;
  int width_ = 0;
  int shown_ = 0;  // columns on the screen, at most width_
  int first_ = 1;  // the position shown in the field's first column
  int row_ = 1;
  int col_ = 1;
  int pos_ = 1;
  int dir_ = 1;
  bool insert_ = false;
  bool pastEnd_ = false;  // the last position was just typed: the cursor is after it
};

}  // namespace

bool IsFieldExitKey(const Key& k) {
  switch (CharCode(k)) {
    case kEnter:
    case kEsc:
    case kTab:
      return true;
    default:
      break;
  }
  switch (ScanCode(k)) {
    case Scan::Up:
    case Scan::Down:
    case Scan::PgUp:
    case Scan::PgDn:
    case Scan::F1:
    case Scan::F2:
    case Scan::F10:
    case Scan::ShiftTab:
    case Scan::F9:
      return true;
    default:
      return false;
  }
}

void EditField(Screen& scr, std::string& text, std::string_view picture, int& cursorPos,
               Key& exitKey, int shownWidth, FirstKey first) {
  // Also true for an empty picture. Without this return, SkipFixedPositions would turn back and
  // forth forever.
  if (picture.find_first_not_of(' ') == std::string_view::npos) {
    text.clear();
    exitKey.clear();
    return;
  }
  FieldEditor(scr, picture, text, shownWidth).Run(text, cursorPos, exitKey, first == FirstKey::Replaces);
}

}  // namespace vexo
