#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "strategy/combination.h"

namespace velmora {

// The label font of a chart on a screen of `dpi` pixels per logical inch: 8-point "Courier New".
FontDescription chartLabelFont(std::int32_t dpi);

// Lays a combination's payoff curve out in a window rectangle, maps between values and pixels,
// and draws labels, frame, zero lines, curve and markers. The chart borrows the combination and its
// curve: every rebuild of the curve must be followed by a new layout before the next draw.
//
// The fields are written only by the layouts and reset; until the first layout the ranges,
// rectangles and scales mean nothing.
class PayoffChart {
public:
    explicit PayoffChart(std::int32_t dpi = kNoScreenDpi);
    PayoffChart(const PayoffChart&) = delete;
    PayoffChart& operator=(const PayoffChart&) = delete;
    virtual ~PayoffChart() = default;

    // Ranges over all points (the second curve's too), the label column and band measured with
    // `window`, the plot area and the scales; the futures price `priceMark` is marked on the
    // bottom edge. A combination without points keeps the rectangle as the plot area and has no
    // curve: draw then paints the frame alone.
    void layoutCombination(TextMeasurer& window, Combination& bound, double priceMark,
                           std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom);
    // The same over any curve; `legs` gives the strike ticks and with them the price mark, none
    // are drawn when it is null.
    void layoutCurve(TextMeasurer& window, const std::vector<PayoffPoint>& curve, Combination* legs,
                     double priceMark, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom);
    // The same two marking the window's futures price, calcParams().price.
    void layoutCombination(TextMeasurer& window, Combination& bound, std::int32_t left,
                           std::int32_t top, std::int32_t right, std::int32_t bottom);
    void layoutCurve(TextMeasurer& window, const std::vector<PayoffPoint>& curve, Combination* legs,
                     std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // Value to pixel, truncated toward zero; far outside the int32 range the pixel saturates
    // (a NaN gives INT32_MIN).
    std::int32_t toScreenX(double x) const;
    std::int32_t toScreenY(double y) const;
    double fromScreenX(std::int32_t px) const;
    double fromScreenY(std::int32_t py) const;
    // Whether the pixel lies in the plot area, frame edges included.
    bool plotContains(std::int32_t px, std::int32_t py) const;

    // Labels, frame, zero lines, curve, markers; leaves the canvas's font and pen as it found them.
    void draw(Canvas& canvas) const;

    // Whether the last layout found points to scale.
    bool hasCurve() const { return hasCurve_; }
    const FontDescription& labelFont() const { return font_; }
    // The label font for a screen of `dpi` pixels per logical inch.
    void setScreenDpi(std::int32_t dpi) { font_ = chartLabelFont(dpi); }
    // Back to the state after construction: no combination, no points, no second curve, no
    // layout.
    void reset();

    // A second curve, drawn in `colour` behind the first one (before it, after the zero lines);
    // the layouts that follow cover its points too. The chart keeps its own copy. With none set,
    // which is the state after construction, layout and drawing are the first curve's alone.
    void setSecondCurve(std::vector<PayoffPoint> curve, Rgb colour);
    void clearSecondCurve();
    const std::vector<PayoffPoint>& secondCurve() const { return secondCurve_; }

    const std::vector<PayoffPoint>* points = nullptr;
    Combination* combination = nullptr;
    double priceMark = 0.0;
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    std::int32_t outerLeft = 0;
    std::int32_t outerTop = 0;
    std::int32_t outerRight = 0;
    std::int32_t outerBottom = 0;
    std::int32_t plotLeft = 0;
    std::int32_t plotTop = 0;
    std::int32_t plotRight = 0;
    std::int32_t plotBottom = 0;
    std::int32_t labelHeight = 0;
    double xScale = 0.0;
    double yScale = 0.0;

private:
    void findRanges();
    void placePlotArea(TextMeasurer& window);
    void computeScales();

    void drawLabels(Canvas& canvas) const;
    void drawFrame(Canvas& canvas) const;
    void drawZeroLines(Canvas& canvas) const;
    void drawCurve(Canvas& canvas) const;
    void drawSecondCurve(Canvas& canvas) const;
    void drawPolyline(Canvas& canvas, const std::vector<PayoffPoint>& curve) const;
    void drawMarkers(Canvas& canvas) const;
    void drawStrikeTick(Canvas& canvas, double strike) const;
    void drawPriceMark(Canvas& canvas, double price) const;

    FontDescription font_;
    bool hasCurve_ = false;
    std::vector<PayoffPoint> secondCurve_;
    Rgb secondColour_{};
};

// The chart of the strategy choice page, laid out in (65, 145, 236, 230).
extern PayoffChart previewChart;
// The chart of the payoff chart page, laid out in (2, 2, 238, 190).
extern PayoffChart fullChart;

}  // namespace velmora
