/*
 * Turns a stream of terminal bytes into key and beep events. Push appends a byte to pending_ and
 * runs Decode, which moves what is complete from the front of pending_ to ready_ and leaves an
 * unfinished escape sequence or UTF-8 character waiting; Next takes the events out in order. Flush
 * runs the same loop but makes it settle the leftover bytes as well. EscapeSequence only measures
 * and maps the front of pending_, and Decode does the removing.
 */
#include "platform/key_decoder.h"

#include <vector>

#include "platform/cp437.h"

namespace vexo {

namespace {

// Besides digits and ';' this range holds ':' and '<' to '?'. They count towards the length of a
// sequence, but Params skips them.
bool IsParam(uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
// '$' lies outside the usual range of final bytes and is let in because rxvt ends its shifted keys
// with it.
bool IsFinal(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || b == '$';
}

// Numbers of "1;5" (missing numbers count as 0).
std::vector<int> Params(const std::string& text) {
  // Starting with one zero means n[0] exists even for empty text: "" gives {0}, "1;5" gives {1, 5}
  // and ";5" gives {0, 5}.
  std::vector<int> out{0};
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // Further digits are dropped once the value reaches 100000, so it stays at or below 999999
      // and the int cannot overflow.
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');  // no key has more digits
    } else if (c == ';') {
      out.push_back(0);
    }
  }
  return out;
}

// The key of a "~"-style number: 2 Ins, 3 Del, 5 PgUp, ..., 11..21 F1..F10.
int TildeScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return Scan::Home;
    case 2:
      return Scan::Ins;
    case 3:
      return Scan::Del;
    case 4:
    case 8:
      return Scan::End;
    case 5:
      return Scan::PgUp;
    case 6:
      return Scan::PgDn;
    case 11:
      return Scan::F1;
    case 12:
      return Scan::F2;
    case 13:
      return Scan::F3;
    case 14:
      return Scan::F4;
    case 15:
      return Scan::F5;
    // The numbers skip 16, so the function keys cannot be computed as an offset from 11.
    case 17:
      return Scan::F6;
    case 18:
      return Scan::F7;
    case 19:
      return Scan::F8;
    case 20:
      return Scan::F9;
    case 21:
      return Scan::F10;
    default:
      return 0;
  }
}

// The key of a letter final (CSI or SS3): arrows, Home, End, F1..F4.
int LetterScan(char final) {
  switch (final) {
    case 'A':
      return Scan::Up;
    case 'B':
      return Scan::Down;
    case 'C':
      return Scan::Right;
    case 'D':
      return Scan::Left;
    case 'H':
      return Scan::Home;
    case 'F':
      return Scan::End;
    case 'P':
      return Scan::F1;
    case 'Q':
      return Scan::F2;
    case 'R':
      return Scan::F3;
    case 'S':
      return Scan::F4;
    default:
      return 0;
  }
}

// Ctrl with Left, Right or End has a key of its own; the others keep theirs.
int WithCtrl(int scan) {
  switch (scan) {
    case Scan::Left:
      return Scan::CtrlLeft;
    case Scan::Right:
      return Scan::CtrlRight;
    case Scan::End:
      return Scan::CtrlEnd;
    default:
      // An unknown key's 0 passes through here unchanged and so stays unknown.
      return scan;
  }
}

// Modifier parameter of xterm's forms: 1 + (shift 1, alt 2, ctrl 4).
bool CtrlIn(int modifier) {
  // 5 is Ctrl alone and 6 is Shift with Ctrl, while 3 is Alt and gives false. The test for more
  // than 1 matters for a missing modifier: it arrives as 0, and -1 & 4 would read as Ctrl.
  return modifier > 1 && ((modifier - 1) & 4) != 0;
}

// Scan code 0 must become the empty key, which Decode drops; ExtendedKey(0) would be a text of two
// characters and be reported as a key.
Key Extended(int scan) {
  return scan ? ExtendedKey(scan) : Key{};
}

// Keys of the numeric keypad in application mode (ESC O p .. ESC O y).
Key KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return Key(1, static_cast<char>('0' + (final - 'p')));
  switch (final) {
    case 'M':
      return Key(1, kEnter);
    case 'j':
      return "*";
    case 'k':
      return "+";
    case 'l':
      return ",";
    case 'm':
      return "-";
    case 'n':
      return ".";
    case 'o':
      return "/";
    case 'X':
      return "=";
    default:
      return {};
  }
}

}  // namespace

void KeyDecoder::Push(uint8_t byte) {
  pending_ += static_cast<char>(byte);
  Decode(false);
}

void KeyDecoder::Flush() {
  Decode(true);
}

std::optional<KeyDecoder::Event> KeyDecoder::Next() {
  if (ready_.empty()) return std::nullopt;
  Event e = std::move(ready_.front());
  ready_.pop_front();
  return e;
}

// Expects ESC at the front of pending_, as Decode has checked. A positive length with an empty key
// means a well-formed sequence that stands for no known key, so the caller removes it without an
// event.
int KeyDecoder::EscapeSequence(Key& key) const {
  key.clear();
  const std::string& p = pending_;
  if (p.size() < 2) return 0;
  const char intro = p[1];
  if (intro != '[' && intro != 'O') return -1;
  size_t i = 2;
  // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
  if (intro == '[' && i < p.size() && p[i] == '[') {
    if (i + 1 >= p.size()) return 0;
    char f = p[i + 1];
    // Relies on the scan codes of F1 to F5 being consecutive: 'C' gives 59 + 2 = 61, F3. Another
    // letter leaves the key empty, yet all four bytes are consumed.
    if (f >= 'A' && f <= 'E') key = ExtendedKey(Scan::F1 + (f - 'A'));
    return static_cast<int>(i + 2);
  }
  while (i < p.size() && IsParam(static_cast<uint8_t>(p[i]))) ++i;
  if (i >= p.size()) return 0;
  const auto final = static_cast<uint8_t>(p[i]);
  if (!IsFinal(final)) return -1;
  const int length = static_cast<int>(i + 1);
  // For ESC [ 1 ; 5 C the final byte is at i = 5, so the length is 6, the parameters are {1, 5}
  // and the modifier 5 turns Right into CtrlRight.
  const std::vector<int> n = Params(p.substr(2, i - 2));
  const int modifier = n.size() > 1 ? n[1] : 0;
  if (intro == 'O') {
    if (int scan = LetterScan(static_cast<char>(final))) {
      key = Extended(CtrlIn(modifier) ? WithCtrl(scan) : scan);
    } else if (final == 'c' || final == 'd') {  // rxvt: Ctrl-Right, Ctrl-Left
      key = ExtendedKey(final == 'c' ? Scan::CtrlRight : Scan::CtrlLeft);
    } else if (final == 'a' || final == 'b') {  // rxvt: Ctrl-Up, Ctrl-Down
      key = ExtendedKey(final == 'a' ? Scan::Up : Scan::Down);
    } else {
      key = KeypadKey(static_cast<char>(final));
    }
    return length;
  }
  switch (final) {
    case '~':
      key = Extended(CtrlIn(modifier) ? WithCtrl(TildeScan(n[0])) : TildeScan(n[0]));
      break;
    case '^':  // rxvt: the number with Ctrl
      key = Extended(WithCtrl(TildeScan(n[0])));
      break;
    case '$':  // rxvt: the number with Shift
      key = Extended(TildeScan(n[0]));
      break;
    case 'Z':
      key = ExtendedKey(Scan::ShiftTab);
      break;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: Shift with the arrows
      key = ExtendedKey(final == 'a'   ? Scan::Up
                        : final == 'b' ? Scan::Down
                        : final == 'c' ? Scan::Right
                                       : Scan::Left);
      break;
    default:
      if (int scan = LetterScan(static_cast<char>(final)))
        key = Extended(CtrlIn(modifier) ? WithCtrl(scan) : scan);
      break;
  }
  return length;
}

// Each turn either removes at least one byte or returns to wait for more. With flushing set it
// does not return early, so pending_ ends up empty.
void KeyDecoder::Decode(bool flushing) {
  while (!pending_.empty()) {
    const auto b = static_cast<uint8_t>(pending_[0]);
    if (b == kEsc) {
      Key key;
      int length = EscapeSequence(key);
      // When flushing, an incomplete sequence falls through to the next test and is treated like
      // no sequence at all.
      if (length == 0 && !flushing) return;  // wait for the rest
      if (length <= 0) {
        // A lone ESC, or ESC before something that is no sequence: the Esc
        // key, and what follows is read on its own.
        ready_.push_back({Event::kKey, Key(1, kEsc)});
        pending_.erase(0, 1);
        continue;
      }
      if (!key.empty()) ready_.push_back({Event::kKey, key});
      pending_.erase(0, static_cast<size_t>(length));
      continue;
    }
    if (b < 0x80) {
      pending_.erase(0, 1);
      if (b == 0) continue;
      if (b == 127 || b == 8)
        ready_.push_back({Event::kKey, Key(1, kBackspace)});
      else if (b == 10 || b == 13)
        ready_.push_back({Event::kKey, Key(1, kEnter)});
      else
        ready_.push_back({Event::kKey, Key(1, static_cast<char>(b))});
      continue;
    }
    // UTF-8.
    size_t need = b >= 0xC2 && b <= 0xDF   ? 2
                  : b >= 0xE0 && b <= 0xEF ? 3
                  : b >= 0xF0 && b <= 0xF4 ? 4
                                           : 0;
    // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot begin a valid UTF-8 character.
    if (need == 0) {
      ready_.push_back({Event::kBeep, {}});
      pending_.erase(0, 1);
      continue;
    }
    size_t have = 1;
    while (have < need && have < pending_.size() &&
           (static_cast<uint8_t>(pending_[have]) & 0xC0) == 0x80)
      ++have;
    if (have < need) {
      if (have == pending_.size() && !flushing) return;  // more may come
      ready_.push_back({Event::kBeep, {}});
      // Removes only the bytes that fitted, so the one that broke the character is read afresh:
      // 0xC3 followed by 'A' gives a beep and then the key A.
      pending_.erase(0, have);
      continue;
    }
    // The lead byte keeps its payload bits and each further byte adds six: for 0xC3 0xA9, 3
    // shifted left by 6 plus 0x29 is 0xE9, é.
    char32_t u = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < need; ++i) u = (u << 6) | (static_cast<uint8_t>(pending_[i]) & 0x3F);
    pending_.erase(0, need);
    // An overlong form such as 0xE0 0x80 0x81 decodes to 1; values below 0x80 are turned into a
    // beep here rather than a control key.
    std::optional<uint8_t> c = u >= 0x80 ? UnicodeToCp437(u) : std::nullopt;
    if (c)
      ready_.push_back({Event::kKey, Key(1, static_cast<char>(*c))});
    else
      ready_.push_back({Event::kBeep, {}});
  }
}

}  // namespace vexo
