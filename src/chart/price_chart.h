#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "chart/axis_ticks.h"
#include "platform/canvas.h"
#include "platform/plot_canvas.h"
#include "strategy/payoff_curve.h"

namespace velmora {

// The colours of the desktop charts: calm ones that stay apart on white and for most colour
// vision.
inline constexpr Rgb kNowCurveColour{31, 119, 180};    // blue: the curve at now
inline constexpr Rgb kDateCurveColour{230, 120, 20};   // orange: at the chosen date
inline constexpr Rgb kExpiryCurveColour{70, 70, 70};   // dark grey: at expiry
inline constexpr Rgb kPriceMarkerColour{214, 39, 40};  // red: the current futures price
inline constexpr Rgb kBreakEvenColour{40, 40, 40};     // near black: the break-evens
// The chart's own: a white ground, a light grid behind a grey frame, a dark zero line.
inline constexpr Rgb kChartBackground{255, 255, 255};
inline constexpr Rgb kChartGridColour{236, 236, 236};
inline constexpr Rgb kChartFrameColour{190, 190, 190};
inline constexpr Rgb kChartZeroLineColour{96, 96, 96};
inline constexpr Rgb kChartLabelColour{80, 80, 80};
inline constexpr Rgb kChartCrosshairColour{140, 140, 140};

// A quantity over the futures price: the points in ascending price, its colour and its name in
// the legend ("Сейчас", "На дату", "На истечение", "Дельта").
struct ChartCurve {
    std::u16string name;
    Rgb colour{};
    std::vector<PayoffPoint> points;
    double width = 2.0;  // logical pixels
    LineStyle style = LineStyle::solid;
};

// A vertical line at a price across the plot, such as the current futures price; listed in the
// legend when it has a name.
struct PriceMarker {
    double price = 0.0;
    Rgb colour = kPriceMarkerColour;
    LineStyle style = LineStyle::dashed;
    std::u16string name;
};

// A dot at a point of the plot, such as a break-even on the zero line; the first dot of each name
// is listed in the legend.
struct PointMarker {
    PayoffPoint at{};
    Rgb colour = kBreakEvenColour;
    std::u16string name;
};

// A shaded span of prices across the plot's height, such as the range the price stays in with
// some probability; listed in the legend when it has a name. The bands lie under the grid, the
// markers and the curves, each laid over those before it, so that a narrower band given after a
// wider one shows darker inside it.
struct PriceBand {
    double low = 0.0;
    double high = 0.0;
    Rgb colour{};
    std::uint8_t opacity = 48;  // of 255
    std::u16string name;
};

// A vertical bar at price x from one value to another, such as the volatilities of a quote's bid
// and ask; the first bar of each name is listed in the legend. The values' range takes in the
// visible bars.
struct ValueBar {
    double x = 0.0;
    double low = 0.0;
    double high = 0.0;
    Rgb colour{};
    std::u16string name;
};

// How the crosshair's box reads: the name of what the price axis holds (empty: the price's), then
// each curve's name and its value's text (by default the value with a decimal more than the
// value ticks' step).
struct ReadoutFormat {
    std::u16string priceName;
    std::function<std::u16string(std::size_t curve, double price, double value)> valueText;
};

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
    bool operator==(const ValueRange&) const = default;
    double width() const { return high - low; }
};

// One tick of an axis: its value, where it falls (the pixel column or row of its grid line), and
// its label with the rectangle the label takes; a label that would leave the chart or meet another
// label is not shown, and the tick keeps its grid line.
struct ChartTick {
    double value = 0.0;
    std::int32_t pixel = 0;
    std::u16string label;
    PixelRect labelRect{};
    bool labelShown = false;
};

enum class LegendCorner : std::uint8_t { topRight, topLeft, bottomRight, bottomLeft };

// One row of the legend: a sample of the line or the dot, and the name beside it.
struct LegendRow {
    enum class Sample : std::uint8_t { line, dot, band, bar };
    Sample sample = Sample::line;
    Rgb colour{};
    double width = 1.0;
    LineStyle style = LineStyle::solid;
    std::u16string name;
    PixelRect sampleRect{};
    std::int32_t textX = 0;
    std::int32_t textY = 0;
    std::uint8_t opacity = 255;  // of a band's sample
};

// Where everything of a chart falls for one size of the chart, in logical pixels from its top-left
// corner: the plot area (columns plot.left..plot.right-1, rows plot.top..plot.bottom-1), the ranges
// it shows, the ticks with their labels, and the legend.
struct ChartLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelRect plot{};
    ValueRange x;  // the visible prices, from plot.left to plot.right
    ValueRange y;  // the values, from plot.bottom up to plot.top
    std::optional<AxisTicks> xTicks;
    std::optional<AxisTicks> yTicks;
    std::vector<ChartTick> xTickMarks;
    std::vector<ChartTick> yTickMarks;
    std::int32_t lineHeight = 0;  // of the chart's font
    std::int32_t tickLength = 0;
    PixelRect legend{};  // empty when there is no legend, or no room for it
    LegendCorner legendCorner = LegendCorner::topRight;
    std::vector<LegendRow> legendRows;
};

// What the crosshair reads at a price: the value of every curve there (linear between its
// points; none outside the curve's prices).
struct ChartReadout {
    double price = 0.0;
    std::vector<std::optional<double>> values;  // one per curve, in the curves' order
};

// The value of a curve at price x, linear between its two nearest points; none outside its first
// and last point's prices, or for a curve without points.
std::optional<double> curveValueAt(const std::vector<PayoffPoint>& points, double x);

// A chart of several curves over the futures price, at any size: the data and the visible price
// window (model), where everything falls (layout), the mapping between values and pixels, the
// crosshair's readout, and the drawing on a PlotCanvas. It knows nothing of what the curves mean:
// profit at several dates, or a greek.
//
// The model keeps the whole price range of the data and a visible window in it, which zooms and
// pans; the values' range is fitted to the visible part of the curves, with a margin. Every change
// of the model or of the chart's size must be followed by layout() before the next draw or mapping.
class PriceChart {
public:
    // The curves to draw (over what was there). Points with a coordinate that is not finite are
    // left out, and a curve is put in ascending price when it was not. A window zoomed in is kept
    // (cut to the new data); a window showing everything shows all of the new data.
    void setCurves(std::vector<ChartCurve> curves);
    void setPriceMarkers(std::vector<PriceMarker> markers);
    void setPointMarkers(std::vector<PointMarker> markers);
    // Bands with an end that is not finite are left out, and one given high to low is turned.
    void setPriceBands(std::vector<PriceBand> bands);
    void setValueBars(std::vector<ValueBar> bars);
    void setReadoutFormat(ReadoutFormat format);
    // Text after every value tick's label, such as " %"; none by default.
    void setValueSuffix(std::u16string suffix);
    // Whether the values' range always takes in 0, so that the zero line shows (the default: a
    // profit chart's break-even line); a greek's chart may turn it off.
    void setIncludeZero(bool include);

    const std::vector<ChartCurve>& curves() const { return curves_; }
    const std::vector<PriceMarker>& priceMarkers() const { return priceMarkers_; }
    const std::vector<PointMarker>& pointMarkers() const { return pointMarkers_; }
    const std::vector<PriceBand>& priceBands() const { return priceBands_; }
    const std::vector<ValueBar>& valueBars() const { return valueBars_; }
    bool hasData() const { return hasData_; }

    // The prices of all the curves' points (a single price widened); the visible window in it.
    ValueRange dataRange() const { return data_; }
    ValueRange visibleRange() const { return visible_; }
    bool isZoomed() const { return visible_ != data_; }
    // The values' range of the visible part of the curves, with its margin.
    ValueRange fittedValueRange() const;

    // Each returns whether the visible window changed. The window stays inside the data range and
    // no narrower than a ten-thousandth of it.
    bool setVisibleRange(double low, double high);
    // The window's width times `factor` (below 1 zooms in), keeping `anchor`'s place in it.
    bool zoom(double factor, double anchor);
    // The window moved by `by` in price.
    bool pan(double by);
    bool resetView();

    // Lays the chart out in a width x height area, measuring texts in `measurer`'s own font (the
    // one selected when none is).
    void layout(TextMeasurer& measurer, std::int32_t width, std::int32_t height);
    const ChartLayout& chartLayout() const { return layout_; }

    // Between values and logical pixels of the last layout; the pixel of a price is its place on
    // the plot's width, plot.left for the window's low end and plot.right for its high end.
    double toPixelX(double price) const;
    double toPixelY(double value) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;
    bool plotContains(double px, double py) const;

    // The readout at a pointer column; none outside the plot's columns or without data.
    std::optional<ChartReadout> readoutAt(double px) const;
    // Its lines: the price, then each curve's name and value ("—" where it has none).
    std::vector<std::u16string> readoutLines(const ChartReadout& readout) const;

    // Background, bands, grid, zero line, frame, ticks and labels, markers, curves, bars and
    // legend.
    void draw(PlotCanvas& canvas) const;
    // Over a drawn chart: the crosshair at the readout's price, a dot on each curve and the
    // readout's box beside it, next to the pointer's row `pointerY` (NaN: at the plot's top).
    // `boxRect`, when given, receives where the box went.
    void drawCrosshair(PlotCanvas& canvas, const ChartReadout& readout,
                       double pointerY = std::numeric_limits<double>::quiet_NaN(),
                       PixelRect* boxRect = nullptr) const;

private:
    void findDataRange();
    bool placeWindow(double low, double high);
    void placeYTicks(TextMeasurer& measurer);
    void placeXTicks(TextMeasurer& measurer);
    void placeLegend(TextMeasurer& measurer);
    void drawBands(PlotCanvas& canvas) const;
    void drawBars(PlotCanvas& canvas) const;
    std::int32_t legendCost(const PixelRect& box, std::int32_t& extremes) const;

    std::vector<ChartCurve> curves_;
    std::vector<PriceMarker> priceMarkers_;
    std::vector<PointMarker> pointMarkers_;
    std::vector<PriceBand> priceBands_;
    std::vector<ValueBar> valueBars_;
    ReadoutFormat readoutFormat_;
    std::u16string valueSuffix_;
    bool includeZero_ = true;
    bool hasData_ = false;
    ValueRange data_{-1.0, 1.0};
    ValueRange visible_{-1.0, 1.0};
    ChartLayout layout_;
    std::int32_t digitWidth_ = 0;
};

}  // namespace velmora
