// The item reading rules shared by every file of the system, and the line
// writer's joins, print zones and quoting.
#include "base/text_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "base/number_scan.h"
#include "base/run_error.h"

namespace vexo {
namespace {

// One read: 'n' a number, 't' a text, 'l' a whole line.
struct Read {
  char kind;
  // Holds a double for 'n' and a string for 't' and 'l'; with the wrong one std::get throws and
  // the test fails.
  std::variant<double, std::string> expect;
};

// A file text and the reads made on it in order by a single reader, so a read also shows where the
// one before it stopped.
struct ItemCase {
  const char* why;
  std::string file;
  std::vector<Read> reads;
};

std::vector<ItemCase> Cases() {
  using S = std::string;
  return {
      {"quoted text keeps commas; the rest of its line is skipped",
       "\"Roof, south side\" junk\r\n 5 \r\n",
       {{'t', S("Roof, south side")}, {'n', 5.0}}},
      {"a quoted text ends the item at its comma, the next item follows",
       "\"A\" x, 7 \r\n", {{'t', S("A")}, {'n', 7.0}}},
      {"plain text ends at a comma, trailing blanks dropped",
       "  Alpha beta  ,Gamma\r\n", {{'t', S("Alpha beta")}, {'t', S("Gamma")}}},
      {"an empty line is an empty plain text",
       " 3 \r\n\r\nNext\r\n", {{'n', 3.0}, {'t', S("")}, {'t', S("Next")}}},
      {"numbers end at a blank, a comma or the line end",
       " 1  2.5 -3,4\r\n.5\r\n", {{'n', 1.0}, {'n', 2.5}, {'n', -3.0}, {'n', 4.0}, {'n', .5}}},
      {"line ends before a number are skipped",
       "\r\n\r\n   \r\n 42 \r\n", {{'n', 42.0}}},
      {"LF-only files read the same",
       "LCCDATA4\n\"Name\"\n 1993  25 \nplain\n",
       {{'t', S("LCCDATA4")}, {'t', S("Name")}, {'n', 1993.0}, {'n', 25.0}, {'t', S("plain")}}},
      {"exponent forms, with E or D, and a leading plus",
       " 1.234568E+07 1E-08 +2 3D2\r\n",
       {{'n', 12345680.0}, {'n', 1e-8}, {'n', 2.0}, {'n', 300.0}}},
      {"a number then a text on the same line, comma separated",
       "12,\"  LEADING BLANKS\"\r\n13,PLAIN LABEL\r\n",
       {{'n', 12.0}, {'t', S("  LEADING BLANKS")}, {'n', 13.0}, {'t', S("PLAIN LABEL")}}},
      {"a whole line is taken unchanged, commas and quotes included",
       "  a, \"b\" ,c  \r\nnext\r\n", {{'l', S("  a, \"b\" ,c  ")}, {'l', S("next")}}},
      {"a ^Z ends the file as on DOS", " 1 \r\n\x1Agarbage", {{'n', 1.0}}},
  };
}

TEST(ItemReader, TableOfCases) {
  for (const ItemCase& c : Cases()) {
    SCOPED_TRACE(c.why);
    ItemReader r("T.DAT", c.file);
    for (const Read& rd : c.reads) {
      if (rd.kind == 'n') {
        EXPECT_DOUBLE_EQ(r.Number("n"), std::get<double>(rd.expect));
      } else if (rd.kind == 't') {
        EXPECT_EQ(r.Text("t"), std::get<std::string>(rd.expect));
      } else {
        EXPECT_EQ(r.Line("l"), std::get<std::string>(rd.expect));
      }
    }
    // No item may be left over; in the ^Z case the bytes after the mark already count as past the
    // end.
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(ItemReader, FailuresNameFileLineAndWhatWasExpected) {
  struct Bad {
    const char* file;
    // 't' asks for a text and the others for a number; 'x' first reads one good number, so that
    // the next read meets the end of the file.
    char kind;
    const char* message;
    // Counted from 1: the start of the rejected item, or the place where something was missing.
    // The open quote and its four letters fill columns 1 to 5, so the absent closing quote is
    // reported at 6.
    int column;
  };
  const Bad kBad[] = {
      {"\r\n ten \r\n", 'n', "A.DAT:2: expected a number for \"Study period\", got \"ten\"", 2},
      {" 1 \r\n", 'x', "A.DAT:2: expected a number for \"Study period\", got the end of the file", 1},
      {"\"open\r\n", 't', "A.DAT:1: expected a closing double quote for \"Study period\", got the end of the line", 6},
      {"", 't', "A.DAT:1: expected a text for \"Study period\", got the end of the file", 1},
      {" 1.2.3 ", 'n', "A.DAT:1: expected a number for \"Study period\", got \"1.2.3\"", 2},
      {",5", 'n', "A.DAT:1: expected a number for \"Study period\", got an empty item", 1},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.file);
    ItemReader r("A.DAT", b.file);
    try {
      if (b.kind == 'x') r.Number("first");
      if (b.kind == 't') r.Text("Study period"); else r.Number("Study period");
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Message(), b.message);
      // The column is not part of the message text, so it is compared on its own.
      EXPECT_EQ(e.column(), b.column);
    }
  }
}

// A number item is read in one pass over the text; the oracle cuts the item
// at its separator first and asks whether all of it is one finite number.
// Random items of number characters, letters and separators, each followed
// by one of the separators.
TEST(ItemReader, ANumberItemIsWhatTheWholeItemSays) {
  const std::string alphabet = "0123456789.+-EeDdx9 ,\t";
  const char* separators[] = {",", " ", "\t", "\r\n", "\n", ""};
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<size_t>(state >> 33);
  };
  for (int n = 0; n < 20000; ++n) {
    std::string item;
    for (size_t len = next() % 9; item.size() < len;) item += alphabet[next() % alphabet.size()];
    // Leading blanks are skipped before an item; keep one from being empty
    // only through them.
    while (!item.empty() && (item[0] == ' ' || item[0] == '\t')) item.erase(0, 1);
    const std::string file = item + separators[next() % std::size(separators)];
    if (file.empty()) continue;
    SCOPED_TRACE("\"" + file + "\"");
    const size_t cut = file.find_first_of(" \t,\r\n");
    double expected = 0;
    const bool isNumber =
        ParseNumberText(std::string_view(file).substr(0, cut == std::string::npos ? file.size() : cut),
                        expected);
    ItemReader r("A.DAT", file);
    try {
      const double got = r.Number("x");
      EXPECT_TRUE(isNumber);
      EXPECT_EQ(got, expected);
    } catch (const RunError&) {
      EXPECT_FALSE(isNumber);
    }
  }
}

TEST(ItemReader, IntegerBoundsAreChecked) {
  ItemReader r("A.DAT", " 3 \r\n 9 \r\n 2.5 \r\n");
  EXPECT_EQ(r.Integer("NumComponents", 0, 6), 3);
  try {
    r.Integer("NumComponents", 0, 6);
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Message(), "A.DAT:2: \"NumComponents\" must be 0 to 6, got 9");
    // The offending line comes first, then a caret on a line of its own; one blank before it puts
    // it under the 9 in column 2.
    EXPECT_EQ(e.Detail(), " 9 \n ^");
  }
  ItemReader h("A.DAT", " 2.5 3.5 ");
  EXPECT_EQ(h.Integer("n"), 2);  // CINT: half to even
  EXPECT_EQ(h.Integer("n"), 4);
}

TEST(LineWriter, JoinsZonesAndQuotes) {
  LineWriter w;
  w.Number(2).Number(25).Zone().Number(.03f).EndLine();
  // " 2 " + " 25 " = 7 characters, padded to column 14, then " .03 ".
  EXPECT_EQ(w.str(), " 2  25         .03 \r\n");
  LineWriter z;
  // Fourteen characters fill the first zone exactly, so Zone adds no blanks and x lands in column
  // 15. The second Zone pads with 13 blanks up to column 28, and EndLine keeps them.
  z.Text("12345678901234").Zone().Text("x").Zone().EndLine();
  EXPECT_EQ(z.str(), "12345678901234x             \r\n");
  LineWriter q;
  // Inner double quotes become single ones, because the reader would take the first of them as the
  // end of the text; the comma can stay, as quoted text keeps commas.
  q.Quoted("Say \"hi\", then go").EndLine().Line("plain");
  EXPECT_EQ(q.str(), "\"Say 'hi', then go\"\r\nplain\r\n");
}

TEST(LineWriter, GrowsPastItsRoomAndStartsAgainAfterTake) {
  // Far more than any first room: the text must come out whole, items and
  // zones counted from each line's start, the same as joined by hand.
  LineWriter w;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    w.Integer(i).Number(-.5f).Zone().Quoted("a\"b").EndLine();
    const std::string item = " " + std::to_string(i) + " -.5 ";  // padded to 14 columns
    expected += item + std::string(14 - item.size() % 14, ' ') + "\"a'b\"\r\n";
  }
  EXPECT_EQ(w.Column(), 0u);
  EXPECT_EQ(w.Take(), expected);
  EXPECT_EQ(w.str(), "");
  w.Integer(-1993).Integer(0).Integer(std::numeric_limits<long>::min());
  EXPECT_EQ(w.Take(), "-1993  0 -9223372036854775808 ");
}

}  // namespace
}  // namespace vexo
