// The cell model and the cursor print rules that every screen layout
// depends on.
#include "platform/display_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo {
namespace {

// The last case by hand: 24 * 160 + 79 * 2 = 3998, plus three strides of 4096. A page fills 4000
// bytes of its stride, so 96 lie unused between pages.
TEST(DisplayMemory, OffsetsFollowTheOldTextMode) {
  struct Case {
    int page, row, col;
    size_t offset;  // (row - 1) * 160 + (col - 1) * 2 + page * 4096, by hand
  } cases[] = {
      {0, 1, 1, 0},        {0, 1, 2, 2},          {0, 2, 1, 160},
      {0, 25, 80, 3998},   {1, 1, 1, 4096},       {3, 25, 80, 3 * 4096 + 3998},
  };
  DisplayMemory m;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << "," << c.row << "," << c.col);
    EXPECT_EQ(DisplayMemory::Offset(c.page, c.row, c.col), c.offset);
    // The raw bytes are part of the contract: character first, attribute right after it.
    m.Put(c.page, c.row, c.col, 'Q', 0x1E);
    EXPECT_EQ(m.Bytes()[c.offset], 'Q');
    EXPECT_EQ(m.Bytes()[c.offset + 1], 0x1E);
  }
  // A saved 4000-byte page put back at another page's offset is that page.
  m.Put(0, 7, 9, 'S', 0x70);
  // The target counts in strides, not in page sizes: page 2 starts at 8192, and 2 * 4000 would put
  // every cell 192 bytes too early.
  std::copy(m.Bytes(), m.Bytes() + kPageBytes, m.Bytes() + 2 * kPageStride);
  EXPECT_EQ(m.Char(2, 7, 9), 'S');
  EXPECT_EQ(m.Attr(2, 7, 9), 0x70);
}

TEST(DisplayMemory, WritesOutsideThePagesAreIgnored) {
  DisplayMemory m;
  // Comparing the whole memory with this copy also catches a write that lands in a valid but wrong
  // cell.
  const DisplayMemory before = m;
  m.Put(4, 1, 1, 'X', 1);
  m.Put(-1, 1, 1, 'X', 1);
  m.Put(0, 26, 1, 'X', 1);
  // Unchecked, column 81 of row 1 would give offset 160, which is row 2, column 1.
  m.Put(0, 1, 81, 'X', 1);
  m.PutChar(0, 0, 5, 'X');
  m.PutAttr(0, 5, 0, 1);
  EXPECT_TRUE(std::equal(m.Bytes(), m.Bytes() + DisplayMemory::Size(), before.Bytes()));
  // Reads outside the pages have a fixed answer too: a blank with attribute 0.
  EXPECT_EQ(m.Char(4, 1, 1), ' ');
  EXPECT_EQ(m.Attr(4, 1, 1), 0);
}

TEST(DisplayMemory, ColourAttributes) {
  struct Case {
    int fg, bg;
    uint8_t attr;  // bg * 16 + fg, + 128 for fg 16..31
  } cases[] = {
      {7, 0, 0x07}, {14, 1, 0x1E}, {15, 1, 0x1F}, {9, 7, 0x79}, {23, 0, 0x87}, {31, 3, 0xBF},
  };
  for (const Case& c : cases) {
    DisplayMemory m;
    m.Color(c.fg, c.bg);
    EXPECT_EQ(m.CurrentAttr(), c.attr) << c.fg << " on " << c.bg;
    // Color sets only the attribute for later output; Cls is what carries it into the cells.
    m.Cls();
    EXPECT_EQ(m.Attr(0, 13, 40), c.attr);
  }
}

// Screen state after a sequence of Locate and Print, checked cell by cell.
struct PrintCase {
  const char* why;
  int row, col;              // Locate before printing
  std::string text;
  bool newline;
  int textRow, textCol;      // where the text's first character lands
  int cursorRow, cursorCol;  // cursor afterwards (80 while a wrap is pending)
  // True when column 80 has been filled and the move to the next row waits for another character.
  bool pending;
};

// The text's length is weighed against the cells left in the row. From column 75 there are 6, so 7
// characters start on row 4 and 6 stay on row 3. The 85 characters from column 10 go to row 6,
// fill its 80 cells and leave 5 on row 7, with the cursor at column 6.
TEST(DisplayMemory, PrintRules) {
  const std::string s85(85, 'w');
  const PrintCase cases[] = {
      {"text then the cursor after it", 3, 5, "Hello", false, 3, 5, 3, 10, false},
      {"a line feed moves to column 1 of the next row", 3, 5, "Hello", true, 3, 5, 4, 1, false},
      {"a text that does not fit starts on the next row", 3, 75, "1234567", false, 4, 1, 4, 8, false},
      {"a text that just fits stays, the wrap pends", 3, 75, "123456", false, 3, 75, 3, 80, true},
      {"just fitting then a line feed: one line feed", 3, 75, "123456", true, 3, 75, 4, 1, false},
      {"longer than a row from column 1 wraps", 5, 1, s85, false, 5, 1, 6, 6, false},
      {"longer than a row elsewhere: line feed, then wrap", 5, 10, s85, false, 6, 1, 7, 6, false},
      {"an empty text with a line feed", 8, 30, "", true, 8, 30, 9, 1, false},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.why);
    DisplayMemory m;
    m.Locate(c.row, c.col);
    m.Print(c.text, c.newline);
    for (size_t i = 0; i < c.text.size(); ++i) {
      // Counts cells from column 1 of textRow, so a wrapped text needs no special case: cell 80 is
      // column 1 of the next row.
      int cell = (c.textCol - 1) + static_cast<int>(i);
      ASSERT_EQ(m.Char(0, c.textRow + cell / 80, cell % 80 + 1), static_cast<uint8_t>(c.text[i]))
          << "character " << i;
    }
    // A text that moves down must move whole; no first part may stay on the row it was sent to.
    if (c.textRow != c.row) {
      EXPECT_EQ(m.RowText(0, c.row), std::string(80, ' '));
    }
    EXPECT_EQ(m.CursorRow(), c.cursorRow);
    EXPECT_EQ(m.CursorCol(), c.cursorCol);
    EXPECT_EQ(m.CursorPending(), c.pending);
  }
}

TEST(DisplayMemory, PendingWrapTakesTheNextCharacterToTheNextRow) {
  DisplayMemory m;
  m.Locate(10, 78);
  // Fills columns 78 to 80 exactly and leaves the wrap pending for the next call.
  m.Print("abc");
  m.Print("d");
  EXPECT_EQ(m.Char(0, 10, 80), 'c');
  EXPECT_EQ(m.Char(0, 11, 1), 'd');
  EXPECT_EQ(m.CursorRow(), 11);
  EXPECT_EQ(m.CursorCol(), 2);
}

TEST(DisplayMemory, LineFeedOnRow25ScrollsPageZeroOnly) {
  DisplayMemory m;
  // Rows 1 to 25 start with A to Y, so the letter found after the scroll tells which row it came
  // from.
  for (int r = 1; r <= 25; ++r) m.Put(0, r, 1, static_cast<uint8_t>('A' + r - 1), 0x07);
  m.Put(1, 1, 1, 'P', 0x07);
  m.Color(14, 1);
  // Column 3 keeps the Y in column 1 intact, and is index 2 in the RowText check below.
  m.Locate(25, 3);
  m.Print("last", true);
  EXPECT_EQ(m.Char(0, 1, 1), 'B') << "row 2 moved up to row 1";
  EXPECT_EQ(m.Char(0, 23, 1), 'X') << "row 24 moved to row 23";
  EXPECT_EQ(m.Char(0, 24, 1), 'Y');
  EXPECT_EQ(m.RowText(0, 24).substr(2, 4), "last");
  EXPECT_EQ(m.RowText(0, 25), std::string(80, ' '));
  EXPECT_EQ(m.Attr(0, 25, 1), 0x1E) << "the new row is blank in the current colours";
  EXPECT_EQ(m.Attr(0, 25, 80), 0x1E);
  EXPECT_EQ(m.CursorRow(), 25);
  EXPECT_EQ(m.CursorCol(), 1);
  EXPECT_EQ(m.Char(1, 1, 1), 'P') << "other pages do not scroll";
}

TEST(DisplayMemory, LastCellOfRow25ScrollsOnlyWhenSomethingFollows) {
  DisplayMemory m;
  m.Put(0, 1, 1, 'T', 0x07);
  m.Locate(25, 80);
  m.Print("X");
  EXPECT_EQ(m.Char(0, 25, 80), 'X');
  EXPECT_EQ(m.Char(0, 1, 1), 'T') << "no scroll yet";
  EXPECT_TRUE(m.CursorPending());
  // The owed line feed comes first and scrolls X up to row 24; only then is Y placed.
  m.Print("Y");
  EXPECT_EQ(m.Char(0, 24, 80), 'X');
  EXPECT_EQ(m.Char(0, 25, 1), 'Y');
  EXPECT_EQ(m.Char(0, 1, 1), ' ') << "row 1 scrolled away";
}

TEST(DisplayMemory, ClsFillsWithBlanksInTheCurrentColoursAndHomes) {
  DisplayMemory m;
  m.Locate(12, 40);
  m.Print("something");
  m.Put(1, 5, 5, 'K', 0x07);
  // Set before Cls, which fills with the colours current at the call: 1 * 16 + 15 = 0x1F.
  m.Color(15, 1);
  m.Cls();
  for (int r = 1; r <= 25; ++r) {
    ASSERT_EQ(m.RowText(0, r), std::string(80, ' '));
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(m.Attr(0, r, c), 0x1F);
  }
  EXPECT_EQ(m.CursorRow(), 1);
  EXPECT_EQ(m.CursorCol(), 1);
  EXPECT_EQ(m.Char(1, 5, 5), 'K') << "only page 0 is cleared";
}

TEST(DisplayMemory, LocateKeepsTheCursorOnTheScreen) {
  DisplayMemory m;
  m.Locate(0, 0);
  EXPECT_EQ(m.CursorRow(), 1);
  EXPECT_EQ(m.CursorCol(), 1);
  m.Locate(30, 99);
  EXPECT_EQ(m.CursorRow(), 25);
  EXPECT_EQ(m.CursorCol(), 80);
  // Column 80 alone does not mean a pending wrap. After Locate the cell is still free, and the
  // next character belongs in it.
  EXPECT_FALSE(m.CursorPending());
}

}  // namespace
}  // namespace vexo
