// The SVG chart writer: the nice scales the charts choose, the tick texts,
// the escaping of code page 437 texts into XML, and a picture parsed back by
// an XML parser with its data where the scales put it.
#include "reports/svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/xml_tree.h"

namespace vexo {
namespace {

TEST(Svg, NiceScales) {
  struct Case {
    double lo, hi;
    int maxIntervals;
    ScaleSteps steps;
    double wantLo, wantHi, wantStep;
    const char* why;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0, 10, 10, ScaleSteps::Any, 0, 10, 1, "ten steps of 1"},
      {10, 0, 10, ScaleSteps::Any, 0, 10, 1, "ends in either order"},
      {0, 7, 10, ScaleSteps::Any, 0, 7, 1, "7 / 10 = .7 needs a step of 1"},
      // .24 / 10 = .024: .02 is too small, .025 takes 10 steps.
      {.01, .25, 10, ScaleSteps::Any, 0, .25, .025, "a step of 2.5 x 10^-2"},
      // The worked pair's savings: 10,000 / 12 = 833 takes 1,000.
      {-5000, 5000, 12, ScaleSteps::Whole, -5000, 5000, 1000, "whole dollars"},
      // 4,337.73 / 8 = 542: 500 is too small; the ends go out to -1,000
      // and 4,000.
      {-807.53, 3530.2, 8, ScaleSteps::Whole, -1000, 4000, 1000, "ends beyond the data"},
      {0, 2.5, 10, ScaleSteps::Whole, 0, 3, 1, "no step below 1 for whole numbers"},
      {0, 99, 10, ScaleSteps::Whole, 0, 100, 10, "99 years"},
      {0, 170, 8, ScaleSteps::Whole, 0, 175, 25, "170 / 8 = 21.25: 25 is whole"},
      {3, 3, 10, ScaleSteps::Any, 3, 3.3, .05, "equal ends get a tenth above"},
      {0, 0, 10, ScaleSteps::Whole, 0, 1, 1, "all zero"},
      {nan, 1, 10, ScaleSteps::Any, 0, 1, 1, "not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ChartScale s = NiceScale(c.lo, c.hi, c.maxIntervals, c.steps);
    EXPECT_NEAR(s.lo, c.wantLo, 1e-9);
    EXPECT_NEAR(s.hi, c.wantHi, 1e-9);
    EXPECT_NEAR(s.step, c.wantStep, 1e-12);
    EXPECT_LE(s.Intervals(), c.maxIntervals);
    EXPECT_EQ(s.Ticks().size(), static_cast<size_t>(s.Intervals()) + 1);
  }
}

TEST(Svg, TickTexts) {
  struct Case {
    double value, step;
    const char* text;
  };
  const Case cases[] = {
      {2.5, 2.5, "2.5"},        {10, 5, "10"},        {.05, .05, "0.05"},
      {15.098, .01, "15.10"},   {-1e-9, .01, "0.00"}, {-2000, 1000, "-2000"},
      {.1509, .0001, "0.1509"},
  };
  for (const Case& c : cases) EXPECT_EQ(TickText(c.value, c.step), c.text) << c.value;
}

TEST(Svg, TextsAreEscapedUtf8) {
  EXPECT_EQ(XmlText("OM&R <a> \"b\" 'c'"), "OM&amp;R &lt;a&gt; &quot;b&quot; &apos;c&apos;");
  // Code page 437: 130 is e acute, 1 the smiley; NUL and the control
  // characters XML refuses become blanks.
  EXPECT_EQ(XmlText("Caf\x82"), "Caf\xC3\xA9");
  EXPECT_EQ(XmlText("\x01"), "\xE2\x98\xBA");
  EXPECT_EQ(XmlText(std::string("a\0b\fc\td", 7)), "a b c d");
}

TEST(Svg, APictureParsedBack) {
  // x from 0 to 10 over the plot's 100..780, y from -100 to 300 over
  // 380..60 (up is smaller): x = 100 + 68 v, y = 380 - .8 (v + 100).
  ChartAxis x{{0, 10, 2}, "Year", [](double v) { return TickText(v, 2); }, {}};
  ChartAxis y{{-100, 300, 100}, "Dollars & cents <US>", nullptr, {}};
  SvgChart chart("Title of \"A\" & B", x, y);
  const ChartPoint points[] = {{0, -100}, {5, 0}, {10, 300}};
  chart.Polyline(1, points);
  chart.Polyline(2, std::span(points, 1));  // one point: nothing drawn
  chart.Bar(3, 2, 4, 0, 100);
  chart.Dot(0, {5, 0}, "break-even");
  chart.Marker(7.5, "payback <7.5>", "payback simple");
  chart.Legend(1, "Line");
  chart.Legend(3, "Bar", true);

  const testing::XmlParse xml = testing::ParseXml(chart.Text());
  ASSERT_TRUE(xml.root) << xml.error;
  const testing::XmlElement& svg = *xml.root;
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.Attribute("viewBox"), "0 0 800.0 500.0");
  EXPECT_TRUE(svg.FindAll("script").empty());
  EXPECT_EQ(svg.FindAll("title").at(0)->text, "Title of \"A\" & B");

  const auto lines = svg.FindAll("polyline", "series");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0]->HasClasses("series-1"));
  const auto p = testing::PolylinePoints(*lines[0]);
  ASSERT_EQ(p.size(), 3u);
  const double want[][2] = {{100, 380}, {440, 300}, {780, 60}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(p[i].first, want[i][0], .051) << i;
    EXPECT_NEAR(p[i].second, want[i][1], .051) << i;
  }
  // The bar over 2..4 from 0 up to 100: x 236..372, y 220..300.
  const auto bars = svg.FindAll("rect", "bar series-3");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->Attribute("x"), "236.0");
  EXPECT_EQ(bars[0]->Attribute("y"), "220.0");
  EXPECT_EQ(bars[0]->Attribute("width"), "136.0");
  EXPECT_EQ(bars[0]->Attribute("height"), "80.0");
  const auto dots = svg.FindAll("circle", "dot break-even");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0]->Attribute("cx"), "440.0");
  EXPECT_EQ(dots[0]->Attribute("cy"), "300.0");
  const auto markers = svg.FindAll("g", "marker payback simple");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->FindAll("text").at(0)->text, "payback <7.5>");
  EXPECT_EQ(markers[0]->FindAll("line").at(0)->Attribute("x1"), "610.0");
  // The zero line at y = 300; ticks and their labels at every step.
  const auto zero = svg.FindAll("line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0]->Attribute("y1"), "300.0");
  std::string xTicks, yTicks;
  for (const auto* t : svg.FindAll("g", "tick-labels x").at(0)->FindAll("text"))
    xTicks += t->text + " ";
  for (const auto* t : svg.FindAll("g", "tick-labels y").at(0)->FindAll("text"))
    yTicks += t->text + " ";
  EXPECT_EQ(xTicks, "0 2 4 6 8 10 ");
  EXPECT_EQ(yTicks, "-100.0 0.0 100.0 200.0 300.0 ");  // no labeller: the values
  std::vector<std::string> titles;
  for (const auto* t : svg.FindAll("text", "axis-title")) titles.push_back(t->text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Year", "Dollars & cents <US>"}));
  EXPECT_EQ(svg.FindAll("g", "legend-entry").size(), 2u);
}

TEST(Svg, NoZeroLineWhenZeroIsAnEnd) {
  SvgChart chart("T", {{0, 1, 1}, "x", nullptr, {}}, {{0, 5, 1}, "y", nullptr, {}});
  const testing::XmlParse xml = testing::ParseXml(chart.Text());
  ASSERT_TRUE(xml.root) << xml.error;
  EXPECT_TRUE(xml.root->FindAll("line", "zero").empty());
}

}  // namespace
}  // namespace vexo
