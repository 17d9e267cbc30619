#include "reports/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/number_text.h"
#include "platform/cp437.h"

namespace vexo {

namespace {

// Colours that stay apart on screen and, by their dash patterns, on a
// black-and-white printer.
constexpr const char* kColours[SvgChart::kSeriesStyles] = {
    "#1f5fa8", "#c0392b", "#2e8b3a", "#d4780f", "#7a4fa0", "#7b5a3c", "#c2549b", "#555555"};
constexpr const char* kDashes[SvgChart::kSeriesStyles] = {"",     "8 4", "2 3", "8 3 2 3",
                                                          "12 4", "4 4", "1 5", "10 2 2 2"};

// The second remainder keeps the index in range for negative numbers too: 9 gives 1, and -1 gives
// -1 + 8 = 7.
size_t Style(int series) {
  const int n = SvgChart::kSeriesStyles;
  return static_cast<size_t>(((series % n) + n) % n);
}

// A coordinate with one decimal; "-0.0" never appears.
std::string Num(double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e30) v = 0;  // far off any drawing
  return FixedText(v, 1);
}

// Rough width of a text at font size 12, to lay out the legend.
double TextWidth(std::string_view text) {
  // One byte is one character in code page 437, so the byte count serves as the length.
  return 7.0 * static_cast<double>(text.size());
}

// The title's room, and a character's width as a share of the font size.
constexpr double kTitleWidth = 770;
// Text() divides the room by the estimated width and clamps the result to 9..16: up to 85
// characters stay at 16, 100 characters give 770 / 56 = 13.75, and from 153 on the size stays at
// 9.
constexpr double kTitleCharShare = 0.56;

}  // namespace

int ChartScale::Intervals() const {
  // Written as a negation so that a NaN step is caught as well; Ticks() then yields lo alone.
  if (!(step > 0)) return 0;
  // Rounded, not truncated: 0.3 / 0.1 comes out just under 3 in binary, and truncation would lose
  // the last tick.
  return static_cast<int>(std::lround((hi - lo) / step));
}

std::vector<double> ChartScale::Ticks() const {
  std::vector<double> ticks;
  const int n = Intervals();
  for (int i = 0; i <= n; ++i) ticks.push_back(lo + i * step);
  return ticks;
}

ChartScale NiceScale(double lo, double hi, int maxIntervals, ScaleSteps steps) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || maxIntervals < 1) return {0, 1, 1};
  if (lo > hi) std::swap(lo, hi);
  const bool whole = steps == ScaleSteps::Whole;
  if (hi == lo) hi = lo + (whole || lo == 0 ? 1 : std::fabs(lo) / 10);
  const double raw = (hi - lo) / maxIntervals;
  if (!std::isfinite(raw) || !(raw > 0)) return {0, 1, 1};  // a range no double spans
  // Multiples within a hair of lo or hi count as lo or hi.
  const double slack = 1e-9;
  for (int e = static_cast<int>(std::floor(std::log10(raw))) - 1;; ++e) {
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      const double step = m * std::pow(10.0, e);
      if (step < raw * (1 - slack)) continue;
      if (whole && (e < 0 || (m == 2.5 && e < 1))) continue;
      const double first = std::floor(lo / step + slack);
      const double last = std::ceil(hi / step - slack);
      if (last - first <= maxIntervals) return {first * step, last * step, step};
    }
  }
}

std::string TickText(double v, double step) {
  int decimals = 0;
  // 2.5 x 10^k needs one decimal more than 10^k.
  while (decimals < 9 && std::fabs(step * std::pow(10.0, decimals) -
                                   std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  return FixedText(v, decimals);
}

std::string XmlText(std::string_view text) {
  std::string out;
  for (char ch : text) {
    // Where char is signed, codes from 0x80 up would be negative and fail the range tests below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case 0:
      case '\t':
      case '\n':
      case '\r':
      case '\f':
        out += ' ';
        break;
      default:
        // Code page 437 has graphic characters at the control codes and at 0x7f, so these are
        // converted like the upper half; the rest is ASCII, which is the same byte in UTF-8.
        if (c < 0x20 || c >= 0x7f)
          out += Utf8(Cp437ToUnicode(c));
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

SvgChart::SvgChart(std::string_view title, ChartAxis x, ChartAxis y)
    : title_(title), x_(std::move(x)), y_(std::move(y)) {}

// Linear, without clipping: on a scale 0..10 the value 5 lands at 100 + 0.5 x 680 = 440. The
// scale's ends must differ, as their distance is the divisor.
double SvgChart::X(double x) const {
  const ChartScale& s = x_.scale;
  return kPlotLeft + (x - s.lo) / (s.hi - s.lo) * (kPlotRight - kPlotLeft);
}

// Subtracted from the bottom because SVG's y grows downwards: on a scale 0..10 the value 2.5 lands
// at 380 - 0.25 x 320 = 300.
double SvgChart::Y(double y) const {
  const ChartScale& s = y_.scale;
  return kPlotBottom - (y - s.lo) / (s.hi - s.lo) * (kPlotBottom - kPlotTop);
}

void SvgChart::Polyline(int series, std::span<const ChartPoint> points) {
  if (points.size() < 2) return;
  const size_t s = Style(series);
  // The class keeps the caller's number while the style wraps, so series 9 is "series-9" in the
  // colour of series 1.
  data_ += "<polyline class=\"series series-" + std::to_string(series) +
           "\" fill=\"none\" stroke=\"" + kColours[s] + "\" stroke-width=\"2\"";
  if (*kDashes[s]) data_ += std::string(" stroke-dasharray=\"") + kDashes[s] + "\"";
  data_ += " points=\"";
  for (size_t i = 0; i < points.size(); ++i) {
    if (i) data_ += ' ';
    data_ += Num(X(points[i].x)) + "," + Num(Y(points[i].y));
  }
  data_ += "\"/>\r\n";
}

void SvgChart::Bar(int series, double x0, double x1, double y0, double y1) {
  // Sorted after mapping, since Y turns the order round and a rect may not have a negative width
  // or height. The ends may thus come in either order, and a bar below zero works.
  const double left = std::min(X(x0), X(x1)), right = std::max(X(x0), X(x1));
  const double top = std::min(Y(y0), Y(y1)), bottom = std::max(Y(y0), Y(y1));
  data_ += "<rect class=\"bar series-" + std::to_string(series) + "\" x=\"" + Num(left) +
           "\" y=\"" + Num(top) + "\" width=\"" + Num(right - left) + "\" height=\"" +
           Num(bottom - top) + "\" fill=\"" + kColours[Style(series)] + "\"/>\r\n";
}

void SvgChart::Dot(int series, ChartPoint p, std::string_view what) {
  data_ += "<circle class=\"dot series-" + std::to_string(series) + " " + XmlText(what) +
           "\" cx=\"" + Num(X(p.x)) + "\" cy=\"" + Num(Y(p.y)) + "\" r=\"4\" fill=\"" +
           kColours[Style(series)] + "\"/>\r\n";
}

void SvgChart::Marker(double x, std::string_view label, std::string_view what) {
  const std::string px = Num(X(x));
  // The row follows the order of the calls, not x: the baselines go 72, 85, 98, then 72 again.
  const double labelY = kPlotTop + 12 + 13 * (markerCount_++ % 3);
  markers_ += "<g class=\"marker " + XmlText(what) + "\">\r\n<line x1=\"" + px + "\" y1=\"" +
              Num(kPlotTop) + "\" x2=\"" + px + "\" y2=\"" + Num(kPlotBottom) +
              "\" stroke=\"#333333\" stroke-dasharray=\"3 3\"/>\r\n<text x=\"" + Num(X(x) + 4) +
              "\" y=\"" + Num(labelY) + "\">" + XmlText(label) + "</text>\r\n</g>\r\n";
}

void SvgChart::Legend(int series, std::string_view name, bool asBar) {
  legend_.push_back({series, std::string(name), asBar});
}

std::string SvgChart::Text() const {
  const std::string w = Num(kWidth), h = Num(kHeight);
  std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  t += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" +
       h + "\" viewBox=\"0 0 " + w + " " + h +
       "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\r\n";
  t += "<title>" + XmlText(title_) + "</title>\r\n";
  t += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"white\"/>\r\n";
  // A long title (it holds the alternatives' names) is set smaller to fit.
  const double titleSize =
      std::clamp(kTitleWidth / (kTitleCharShare * static_cast<double>(title_.size())), 9.0, 16.0);
  t += "<text class=\"title\" x=\"" + Num(kWidth / 2) +
       "\" y=\"24\" text-anchor=\"middle\" font-size=\"" + Num(titleSize) + "\">" +
       XmlText(title_) + "</text>\r\n";

  // Grid lines and tick labels.
  const std::string left = Num(kPlotLeft), right = Num(kPlotRight);
  const std::string top = Num(kPlotTop), bottom = Num(kPlotBottom);
  t += "<g class=\"grid\" stroke=\"#dddddd\">\r\n";
  // Taken from the axis, not its scale, so an axis with tick positions of its own gets grid lines
  // and labels there.
  for (double v : x_.Ticks()) {
    const std::string px = Num(X(v));
    t += "<line x1=\"" + px + "\" y1=\"" + top + "\" x2=\"" + px + "\" y2=\"" + bottom + "\"/>\r\n";
  }
  for (double v : y_.Ticks()) {
    const std::string py = Num(Y(v));
    t += "<line x1=\"" + left + "\" y1=\"" + py + "\" x2=\"" + right + "\" y2=\"" + py + "\"/>\r\n";
  }
  t += "</g>\r\n";
  t += "<g class=\"tick-labels x\" text-anchor=\"middle\">\r\n";
  for (double v : x_.Ticks())
    t += "<text x=\"" + Num(X(v)) + "\" y=\"" + Num(kPlotBottom + 18) + "\">" +
         XmlText(x_.label ? x_.label(v) : Num(v)) + "</text>\r\n";
  t += "</g>\r\n<g class=\"tick-labels y\" text-anchor=\"end\">\r\n";
  // Dropping the baseline by 4 centres the text roughly on its grid line.
  for (double v : y_.Ticks())
    t += "<text x=\"" + Num(kPlotLeft - 6) + "\" y=\"" + Num(Y(v) + 4) + "\">" +
         XmlText(y_.label ? y_.label(v) : Num(v)) + "</text>\r\n";
  t += "</g>\r\n";
  t += "<text class=\"axis-title x\" x=\"" + Num((kPlotLeft + kPlotRight) / 2) + "\" y=\"" +
       Num(kPlotBottom + 40) + "\" text-anchor=\"middle\">" + XmlText(x_.title) + "</text>\r\n";
  // The title is turned about its own anchor point, so it stays centred on the plot's height.
  const std::string ty = Num((kPlotTop + kPlotBottom) / 2);
  t += "<text class=\"axis-title y\" x=\"18\" y=\"" + ty + "\" transform=\"rotate(-90 18 " + ty +
       ")\" text-anchor=\"middle\">" + XmlText(y_.title) + "</text>\r\n";

  // The data, over the grid (the scales hold all of it: nothing is clipped).
  t += data_;

  // Axes and the zero line, over the data so that they stay visible.
  t += "<g class=\"axes\" stroke=\"#000000\">\r\n";
  t += "<line x1=\"" + left + "\" y1=\"" + top + "\" x2=\"" + left + "\" y2=\"" + bottom +
       "\"/>\r\n";
  t += "<line x1=\"" + left + "\" y1=\"" + bottom + "\" x2=\"" + right + "\" y2=\"" + bottom +
       "\"/>\r\n";
  t += "</g>\r\n";
  // With 0 at the lower end the x axis already marks it.
  if (y_.scale.lo < 0 && y_.scale.hi > 0) {
    const std::string zero = Num(Y(0));
    t += "<line class=\"zero\" x1=\"" + left + "\" y1=\"" + zero + "\" x2=\"" + right + "\" y2=\"" +
         zero + "\" stroke=\"#000000\" stroke-width=\"1.5\"/>\r\n";
  }
  t += markers_;

  // The legend, in rows under the x axis title.
  t += "<g class=\"legend\">\r\n";
  double lx = kPlotLeft, ly = kPlotBottom + 64;
  for (const LegendEntry& e : legend_) {
    // The text starts 30 to the right of the sample's left edge, and 18 separates entries. A
    // 20-character name takes 34 + 140 + 18 = 192, so three such entries fit in the 680 units and
    // the fourth starts a new row.
    const double width = 34 + TextWidth(e.name) + 18;
    // The first test keeps an entry wider than the whole row from leaving an empty row above it.
    if (lx > kPlotLeft && lx + width > kPlotRight) {
      lx = kPlotLeft;
      ly += 18;
    }
    const size_t s = Style(e.series);
    t += "<g class=\"legend-entry\">\r\n";
    if (e.asBar) {
      // ly is the text's baseline, so the samples are raised to sit level with the letters.
      t += "<rect x=\"" + Num(lx) + "\" y=\"" + Num(ly - 9) +
           "\" width=\"24\" height=\"10\" fill=\"" + kColours[s] + "\"/>\r\n";
    } else {
      t += "<line x1=\"" + Num(lx) + "\" y1=\"" + Num(ly - 4) + "\" x2=\"" + Num(lx + 24) +
           "\" y2=\"" + Num(ly - 4) + "\" stroke=\"" + kColours[s] + "\" stroke-width=\"2\"";
      if (*kDashes[s]) t += std::string(" stroke-dasharray=\"") + kDashes[s] + "\"";
      t += "/>\r\n";
    }
    t += "<text x=\"" + Num(lx + 30) + "\" y=\"" + Num(ly) + "\">" + XmlText(e.name) +
         "</text>\r\n</g>\r\n";
    lx += width;
  }
  t += "</g>\r\n</svg>\r\n";
  return t;
}

}  // namespace vexo
