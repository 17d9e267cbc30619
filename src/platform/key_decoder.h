// KeyDecoder: turns the bytes a terminal sends into the system's key texts.
// It is the terminal console's keyboard, kept apart from curses so it can be
// tested byte by byte.
//
//   bytes                          key
//   ESC alone (no byte follows     Esc (27); the console calls Flush() when
//   within the console's wait)     no further byte came in time
//   ESC [ ... / ESC O ...          an extended key (arrows, Home, End, PgUp,
//                                  PgDn, Ins, Del, F1..F10, Shift-Tab; Ctrl
//                                  with Left, Right and End), in the forms of
//                                  xterm, the Linux console and rxvt; other
//                                  modifiers are dropped, unknown sequences
//                                  are ignored
//   ESC x (any other byte)         Esc, then x as a key of its own
//   127 or 8                       Backspace (8), whatever the terminal sends
//   10 or 13                       Enter (13)
//   0                              ignored
//   other bytes below 128          themselves
//   UTF-8 of a character that      that code page 437 character (é is 130)
//   code page 437 has
//   any other UTF-8, or a byte     a beep (Event::kBeep), no key
//   that is not valid UTF-8
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/keys.h"

namespace vexo {

class KeyDecoder {
 public:
  struct Event {
    enum Kind { kKey, kBeep } kind = kKey;
    Key key;
  };

  /// Adds one byte from the terminal; complete keys become ready at once.
  void Push(uint8_t byte);
  /// No more bytes came in time: what is held is taken as it stands (a lone
  /// ESC is the Esc key, a cut UTF-8 character a beep).
  void Flush();
  /// True while the bytes held may still grow into a longer sequence.
  bool Waiting() const { return !pending_.empty(); }
  /// The next ready key or beep.
  std::optional<Event> Next();
  /// True when Next() has something.
  bool Ready() const { return !ready_.empty(); }

 private:
  void Decode(bool flushing);
  // Length of the escape sequence at the front (0: not complete yet, -1: not
  // a sequence), decoding it into `key` (empty when unknown).
  int EscapeSequence(Key& key) const;

  std::string pending_;
  std::deque<Event> ready_;
};

}  // namespace vexo
