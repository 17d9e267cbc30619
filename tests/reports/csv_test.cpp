// CSV fields: quoting by RFC 4180 and numbers a spreadsheet reads as they
// are, each read back to the single it came from.
#include "reports/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace vexo {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  CsvWriter w;
  // An empty text stays unquoted, so the row ends in a bare comma before its line break. Blanks at
  // the ends of a field are enough to bring quotes, even without a comma or a quote inside.
  w.Text("plain").Text("a,b").Text("say \"hi\"").Text("two\r\nlines").Text(" padded ").Text("");
  w.EndRow();
  w.Integer(1995).Number(-3).Empty().Number(0.5f).EndRow();
  EXPECT_EQ(w.str(),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\" padded \",\r\n"
            "1995,-3,,0.5\r\n");
}

// A text a spreadsheet would run as a formula (an alternative named
// "=1+2+cmd|x!A1") is made a text by a leading apostrophe, and quoted
// after that as any text; numbers, even negative ones, are numbers still.
TEST(Csv, TextsThatLookLikeFormulasAreNeutralised) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"=1+2+cmd|x!A1", "'=1+2+cmd|x!A1"},
      {"+A1", "'+A1"},
      {"-A1", "'-A1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=A1", "'\t=A1"},
      {"\r=A1", "\"'\r=A1\""},
      {"=A1,B1", "\"'=A1,B1\""},
      {"a=b", "a=b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    CsvWriter w;
    w.Text(c.text);
    EXPECT_EQ(w.str(), c.field) << c.text;
  }
  CsvWriter w;
  w.Number(-3).Integer(-2);
  EXPECT_EQ(w.str(), "-3,-2");
}

// Money to the cent, without the noise of a single's binary form past
// the 7 significant digits it holds.
TEST(Csv, MoneyIsGivenToTheCent) {
  volatile float share = .6f;  // a product in single precision, as the engine stores it
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {share * 800000.0f, "480000.00"},  // 480000.03125 as a single
      {35590.61f, "35590.61"},
      {12.3456f, "12.35"},
      {-3, "-3.00"},
      {0, "0.00"},
      {-.001f, "0.00"},                  // no "-0.00"
      {16550068, "16550070.00"},         // 7 significant digits, as the LCC output file keeps
      {1e9f, "1000000000.00"},
      {std::numeric_limits<float>::quiet_NaN(), ""},
      {std::numeric_limits<float>::infinity(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvMoney(c.value), c.text) << c.value;
  CsvWriter w;
  w.Money(1500).Money(-2.5f).EndRow();
  EXPECT_EQ(w.str(), "1500.00,-2.50\r\n");
}

TEST(Csv, NumbersArePlainDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // Negative zero loses its sign, and infinity and NaN give an empty field instead of a word.
  const Case cases[] = {
      {35590.61f, "35590.61"}, {-3, "-3"},         {0, "0"},         {-0.0f, "0"},
      {1e-8f, "0.00000001"},   {1e10f, "10000000000"}, {.07f, "0.07"}, {1234567.f, "1234567"},
      {std::numeric_limits<float>::infinity(), ""},   {std::nanf(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvNumber(c.value), c.text) << c.value;
}

TEST(Csv, EveryNumberReadsBackAsItsSingle) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> exponent(-12, 12);
  // The fixed seed repeats the same 20,000 values on every run. Exponents from -12 to 12 spread
  // the magnitudes over 24 decades, so tiny and huge values both occur.
  for (int i = 0; i < 20000; ++i) {
    const float v = static_cast<float>((rng() % 2 ? 1 : -1) * std::pow(10.0, exponent(rng)));
    const std::string t = CsvNumber(v);
    ASSERT_EQ(t.find_first_of("eE,"), std::string::npos) << t;
    ASSERT_EQ(std::strtof(t.c_str(), nullptr), v) << t;
  }
}

}  // namespace
}  // namespace vexo
