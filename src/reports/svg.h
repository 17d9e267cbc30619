// Plain SVG pictures of charts, for the command line's --svg: a title, a
// plot area with two axes, their ticks, tick labels and titles (the titles
// name the units), light grid lines, a zero line, a legend, and the data as
// polylines, bars, dots and marked positions. The picture is SVG 1.1 that a
// browser or a word processor opens as it is: no scripts, no style sheets,
// no external references, every style an attribute. Each element that
// carries data has a class naming it ("series series-1", "bar series-2",
// "marker payback"), so a test can check the picture by parsing it back.
//
// Layout, in user units of the kWidth x kHeight picture:
//   - the title centred at the top (y 24);
//   - the plot area from x kPlotLeft to kPlotRight, y kPlotTop to
//     kPlotBottom, framed by the axes on its left and bottom edges, a grey
//     grid line at every tick and a black line at 0 when 0 is inside;
//   - x tick labels centred under their ticks, the x axis title under them,
//     then the legend, its entries in rows from the left;
//   - y tick labels right-aligned left of the plot area, the y axis title
//     turned upright along the left edge;
//   - marker labels at the top of the plot area, staggered in three rows so
//     that markers close together stay readable.
// Texts are code page 437 as the record holds them and are written as
// escaped UTF-8. This file knows nothing of what is charted: the charts
// choose the scales, the labels and the data.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

/// The scale of one axis, in data units: from `lo` to `hi` with a tick every
/// `step`; both ends are whole multiples of the step.
struct ChartScale {
  double lo = 0;
  double hi = 1;
  double step = 1;
  /// Number of steps from lo to hi.
  int Intervals() const;
  /// lo, lo + step, ..., hi, each computed as lo + i x step (no drift).
  std::vector<double> Ticks() const;
};

/// Steps of any size, or whole numbers only (dollars, years): 1, 2, 5, 10,
/// 20, 25, 50, ...
enum class ScaleSteps { Any, Whole };

/// The scale with the smallest step of 1, 2, 2.5 or 5 times a power of ten
/// (a whole number for ScaleSteps::Whole) whose multiples hold [lo, hi] in
/// at most `maxIntervals` steps; the ends are the multiples of the step at
/// or beyond lo and hi. lo and hi are taken in either order; equal ends get
/// some room above them; values that are not finite give [0, 1].
ChartScale NiceScale(double lo, double hi, int maxIntervals, ScaleSteps steps = ScaleSteps::Any);

/// A tick value `v` of a scale with step `step`, with as many decimals as
/// the step needs ("2.5", "10", "0.05") and no "-0".
std::string TickText(double v, double step);

/// `text` (code page 437) as UTF-8 for XML character data or an attribute
/// value: & < > " ' escaped, code 0 and the control characters XML does not
/// allow as blanks, every other code as its Unicode character.
std::string XmlText(std::string_view text);

/// A position in data units.
struct ChartPoint {
  double x = 0;
  double y = 0;
};

/// One axis of a chart: its scale, its title with the unit, how a tick
/// value is labelled, and where the ticks are when not at every step of the
/// scale (the years of a bar chart, at the middles of their bars).
struct ChartAxis {
  ChartScale scale;
  std::string title;
  std::function<std::string(double)> label;
  std::vector<double> ticks;
  /// `ticks`, or every step of the scale when there are none.
  std::vector<double> Ticks() const { return ticks.empty() ? scale.Ticks() : ticks; }
};

class SvgChart {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 500;
  static constexpr double kPlotLeft = 100;
  static constexpr double kPlotRight = 780;
  static constexpr double kPlotTop = 60;
  static constexpr double kPlotBottom = 380;
  /// Series are drawn in this many colours (and, for lines, dash patterns);
  /// a larger series number takes them again from the first.
  static constexpr int kSeriesStyles = 8;

  SvgChart(std::string_view title, ChartAxis x, ChartAxis y);

  /// A line through `points` in the colour and dash pattern of `series`;
  /// class "series series-N". Fewer than two points draw nothing.
  void Polyline(int series, std::span<const ChartPoint> points);
  /// A bar over x0..x1 from y0 to y1, filled in the colour of `series`;
  /// class "bar series-N".
  void Bar(int series, double x0, double x1, double y0, double y1);
  /// A dot at `p` in the colour of `series`; class "dot series-N what".
  void Dot(int series, ChartPoint p, std::string_view what);
  /// A dashed vertical line across the plot area at `x` with `label` at its
  /// top; class "marker what".
  void Marker(double x, std::string_view label, std::string_view what);
  /// The legend entry of `series`: a short line in its style (a filled box
  /// when `asBar`) and `name`.
  void Legend(int series, std::string_view name, bool asBar = false);

  /// The whole picture, lines ending in CR LF.
  std::string Text() const;

  /// Picture coordinates of data values.
  double X(double x) const;
  double Y(double y) const;

 private:
  struct LegendEntry {
    int series;
    std::string name;
    bool asBar;
  };

  std::string title_;
  ChartAxis x_, y_;
  std::string data_;
  std::string markers_;
  int markerCount_ = 0;
  std::vector<LegendEntry> legend_;
};

}  // namespace vexo
