// Text items: how every text file of the system is read and written.
//
// Reading (ItemReader), the system's splitting rules:
//   1. Blanks before an item are skipped; before a number, line ends too.
//   2. A number ends at a blank, a comma or a line end; blanks after it are
//      skipped and one comma or one line end after those is taken with it.
//   3. A text beginning with a double quote ends at the closing quote; the
//      quotes are removed and the rest of the line up to and including the
//      next comma or line end is skipped.
//   4. Any other text (a plain text) ends at a comma or the line end, which
//      it takes with it; trailing blanks are dropped. So a plain text holds
//      no comma, and an empty line is an empty plain text.
//   5. Lines end in CR LF, LF or CR; a ^Z ends the file, as on DOS.
// The reader trusts nothing: a missing item, a text where a number belongs or
// a count outside its bounds is a RunError naming the file, the line, the
// column and what was expected.
//
// Writing (LineWriter), the system's print rules: a number is its number
// text with a leading blank or minus and a trailing blank; items joined by
// ";" simply follow each other; Zone() after an item (the "," of a layout)
// pads the line with blanks to the next 14-column print zone; quoted texts
// get double quotes (a double quote inside becomes an apostrophe, so it
// cannot end the item early); lines end in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"

namespace vexo {

class ItemReader {
 public:
  /// `fileName` is only used in messages; `text` must outlive the reader.
  /// `firstLine` is the line of the file that `text` begins with (a reader
  /// of one line cut from a file names that line in its messages).
  ItemReader(std::string fileName, std::string_view text, int firstLine = 1);

  /// A number item as double (the caller stores it as a single).
  double Number(std::string_view what);
  /// A number item rounded to a stored single; a number that a single cannot
  /// hold and write back (beyond about 3.4E+38) is a RunError.
  Single SingleValue(std::string_view what);
  /// A number item taken as an integer (CINT) that must lie in lo..hi.
  int Integer(std::string_view what, int lo = -32768, int hi = 32767);
  /// A quoted or plain text item.
  std::string Text(std::string_view what);
  /// The rest of the current line, whole and unchanged (help files, reports).
  std::string Line(std::string_view what);
  /// Skips the rest of the current line, line end included.
  void SkipLine(std::string_view what);

  /// After a RunError of Number() or Text() (an item that is not a number, a
  /// quote not closed), moves past that item and its comma or line end, so
  /// that a check can read on; after any other fault it does nothing.
  void Resume();

  /// True when only blanks and line ends remain.
  bool AtEnd() const;
  /// True when the file has been read to its last character.
  bool Exhausted() const { return pos_ >= text_.size(); }
  /// 1-based line of the next unread character.
  int LineNumber() const { return line_; }
  const std::string& FileName() const { return file_; }

  /// A RunError at the current position: "FILE:LINE: <what>".
  [[noreturn]] void Fail(const std::string& what) const;

  /// Where a number item stood: kept by a reader whose check of the item
  /// needs items further on in the file (a count that comes later).
  struct ItemPlace {
    size_t start = 0, end = 0;  ///< the item's characters in the text
    int line = 1;               ///< 1-based
    size_t lineStart = 0;       ///< where that line begins in the text
  };
  /// The place of the number item read last.
  ItemPlace LastItemPlace() const { return item_; }
  /// A RunError at `place`: "FILE:LINE: <what>", with the line and a caret
  /// under the item.
  [[noreturn]] void FailAtItem(const ItemPlace& place, const std::string& what) const;

 private:
  bool AtLineEnd() const;
  void TakeLineEnd();
  /// Past the line end at `at`, counting the line; `at` when none is there.
  size_t TakeLineEnd(size_t at);
  void SkipBlanks();
  /// Past the blanks at `at`.
  size_t BlanksEnd(size_t at) const;
  std::string CurrentLineText(size_t at) const;
  /// The number item at the reading position (rules 1 and 2).
  double ReadNumber(std::string_view what);
  /// A RunError at the start of the number item just read.
  [[noreturn]] void FailAtLastItem(const std::string& what) const { FailAtItem(item_, what); }
  /// That item as written, cut to 30 characters ("1E+39"), and quoted.
  std::string LastItemText() const;
  std::string LastItemShown() const;
  /// The RunError of a number item that is not one, at item_.start, which
  /// is kept out of the reading path.
  [[noreturn]] void NotANumber(std::string_view what);
  [[noreturn]] void FailAt(size_t at, const std::string& what) const;
  [[noreturn]] void Expected(size_t at, std::string_view kind, std::string_view what,
                             std::string_view got) const;

  std::string file_;
  std::string_view text_;
  ItemPlace item_;  // the last number item, for messages about its value
  size_t badItemEnd_ = kNoBadItem;  // where the item a read refused ends
  static constexpr size_t kNoBadItem = static_cast<size_t>(-1);
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  int line_ = 1;
};

class LineWriter {
 public:
  LineWriter& Number(Single v);
  LineWriter& Integer(long v);
  LineWriter& Quoted(std::string_view s);
  LineWriter& Text(std::string_view s);
  /// Pads the current line with blanks to the next multiple of 14 columns.
  LineWriter& Zone();
  /// Ends the line with CR LF.
  LineWriter& EndLine();
  /// A whole line: `Text(s).EndLine()`.
  LineWriter& Line(std::string_view s) { return Text(s).EndLine(); }

  /// Length of the current (unfinished) line.
  size_t Column() const { return size_ - lineStart_; }
  std::string_view str() const { return {out_.data(), size_}; }
  /// The text written; the writer starts again empty.
  std::string Take();
  /// Makes room for a text of `n` characters in all.
  void Reserve(size_t n);

 private:
  /// Room for `n` more characters after the text.
  char* Room(size_t n) {
    if (out_.size() - size_ < n) Grow(n);
    return out_.data() + size_;
  }
  void Grow(size_t n);

  // The text is out_[0, size_); the rest of out_ is room, so an item is
  // written in place with one check for its room, not one per character.
  std::string out_;
  size_t size_ = 0;
  size_t lineStart_ = 0;
};

/// A text made safe for a quoted item: double quotes become apostrophes.
std::string QuoteSafe(std::string_view s);

}  // namespace vexo
