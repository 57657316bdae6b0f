/*
 * Lays out and draws a payoff curve, optionally with a second curve on the same scales, inside a
 * frame with labels for the ends of both ranges. A layout call must come first: it finds the value
 * ranges, reserves room for the labels, and derives the scales that the conversions between values
 * and pixels share. Drawing only reads that state, so new curves, prices or rectangles need
 * another layout. The first curve and the combination are held by pointer and must outlive their
 * use here; the second curve is owned.
 */
#include "chart/payoff_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "inputs/calc_params.h"
#include "platform/text.h"

namespace velmora {
namespace {

constexpr std::int64_t kLabelPoints = 8;
constexpr std::int64_t kPointsPerInch = 72;
constexpr std::int32_t kInset = 3;  // free pixels inside the frame on every side
constexpr std::int32_t kTickLength = 5;
constexpr std::int32_t kPriceMarkHeight = 6;
constexpr Rgb kZeroLineColour{0, 0, 255};
constexpr Rgb kStrikeTickColour{0, 255, 0};
constexpr Rgb kPriceMarkColour{255, 0, 0};

// Takes 64 bits so that callers can add, negate and multiply 32-bit pixel values first and clamp
// only the result.
std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Pixel arithmetic saturates instead of overflowing, whatever rectangle or text size came in.
std::int32_t shifted(std::int32_t pixel, std::int64_t by) {
    return saturate(pixel + by);
}

// Truncation toward zero; converting a double outside the int32 range would be undefined.
std::int32_t truncateToPixel(double value) {
    // The bound is one below the smallest int32 because truncation still brings -2147483648.5 to
    // -2147483648. The negated comparison also catches NaN, for which every ordered comparison is
    // false.
    if (!(value > -2147483649.0)) {
        return std::numeric_limits<std::int32_t>::min();  // also NaN
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

std::u16string label(double value) {
    return formatFixedOrEmpty(value, 0);
}

// An empty range [v, v] widens by 1 each way. Where 1 is below the resolution of v, that side takes
// v's next neighbour instead, and the largest doubles keep v on the side that has none, so a
// finite range never stays empty.
void widenEmpty(double& low, double& high) {
    // NaN differs from itself, so a NaN range leaves here unchanged. [5, 5] goes on and becomes
    // [4, 6]; at 1e17, where neighbouring doubles lie 16 apart, adding 1 changes nothing and
    // nextafter steps in.
    if (high != low) {
        return;
    }
    const double value = high;
    double above = value + 1.0;
    double below = value - 1.0;
    if (above == value) {
        above = std::nextafter(value, std::numeric_limits<double>::infinity());
    }
    if (below == value) {
        below = std::nextafter(value, -std::numeric_limits<double>::infinity());
    }
    const bool finite = std::isfinite(value);
    high = finite && std::isinf(above) ? value : above;
    low = finite && std::isinf(below) ? value : below;
}

void segment(Canvas& canvas, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
}

}  // namespace

// At 96 dpi, 8 * 96 / 72 is 10 in integer division, so the height passed is -10.
FontDescription chartLabelFont(std::int32_t dpi) {
    return FontDescription{u"Courier New", saturate(-(kLabelPoints * dpi / kPointsPerInch)), 400};
}

PayoffChart::PayoffChart(std::int32_t dpi) : font_(chartLabelFont(dpi)) {}

// Also drops the second curve and the pointers to the caller's data. The scales become 0, so the
// pixel conversions have no meaning until the next layout.
void PayoffChart::reset() {
    points = nullptr;
    combination = nullptr;
    priceMark = 0.0;
    xMin = xMax = yMin = yMax = 0.0;
    outerLeft = outerTop = outerRight = outerBottom = 0;
    plotLeft = plotTop = plotRight = plotBottom = 0;
    labelHeight = 0;
    xScale = yScale = 0.0;
    hasCurve_ = false;
    clearSecondCurve();
}

// Changes neither ranges nor scales; call it before the layout, or the curve is drawn on scales
// that take no account of it.
void PayoffChart::setSecondCurve(std::vector<PayoffPoint> curve, Rgb colour) {
    secondCurve_ = std::move(curve);
    secondColour_ = colour;
}

void PayoffChart::clearSecondCurve() {
    secondCurve_ = {};
    secondColour_ = {};
}

// Takes the mark from the current calculation price. The value is copied at layout, so a later
// price change moves the mark only after another layout.
void PayoffChart::layoutCombination(TextMeasurer& window, Combination& bound, std::int32_t left,
                                    std::int32_t top, std::int32_t right, std::int32_t bottom) {
    layoutCombination(window, bound, static_cast<double>(calcParams().price), left, top, right,
                      bottom);
}

void PayoffChart::layoutCurve(TextMeasurer& window, const std::vector<PayoffPoint>& curve,
                              Combination* legs, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom) {
    layoutCurve(window, curve, legs, static_cast<double>(calcParams().price), left, top, right,
                bottom);
}

void PayoffChart::layoutCombination(TextMeasurer& window, Combination& bound, double mark,
                                    std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) {
    layoutCurve(window, bound.curve(), &bound, mark, left, top, right, bottom);
}

// The steps depend on each other: the labels are measured from the ranges, and the scales need the
// plot edges that the labels leave. `legs` may be null, which leaves out the strike ticks and the
// price mark.
void PayoffChart::layoutCurve(TextMeasurer& window, const std::vector<PayoffPoint>& curve,
                              Combination* legs, double mark, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom) {
    combination = legs;
    points = &curve;
    priceMark = mark;
    outerLeft = left;
    outerTop = top;
    outerRight = right;
    outerBottom = bottom;
    // Decided by the first curve alone: when it is empty, draw shows just the frame, even if a
    // second curve is set.
    hasCurve_ = !points->empty();
    if (hasCurve_) {
        findRanges();
        placePlotArea(window);
    } else {
        // Nothing to scale: the ranges of a single point at (0, 0), no label space.
        xMin = yMin = -1.0;
        xMax = yMax = 1.0;
        labelHeight = 0;
        plotLeft = outerLeft;
        plotTop = outerTop;
        plotRight = outerRight;
        plotBottom = outerBottom;
    }
    computeScales();
}

// Needs a non-empty first curve, whose first point seeds the ranges. Both curves widen the same
// ranges, so they share one scale. A NaN coordinate in a later point is passed over, since
// std::min and std::max keep their first argument when the comparison fails.
void PayoffChart::findRanges() {
    const PayoffPoint& first = points->front();
    xMin = xMax = first.x;
    yMin = yMax = first.y;
    for (const PayoffPoint& point : *points) {
        xMin = std::min(xMin, point.x);
        xMax = std::max(xMax, point.x);
        yMin = std::min(yMin, point.y);
        yMax = std::max(yMax, point.y);
    }
    for (const PayoffPoint& point : secondCurve_) {
        xMin = std::min(xMin, point.x);
        xMax = std::max(xMax, point.x);
        yMin = std::min(yMin, point.y);
        yMax = std::max(yMax, point.y);
    }
    // Widened only after both curves are in, so that computeScales does not divide by zero for a
    // single point or a flat line.
    widenEmpty(xMin, xMax);
    widenEmpty(yMin, yMax);
}

// The label column is as wide as the wider y label; the band below is one label high.
void PayoffChart::placePlotArea(TextMeasurer& window) {
    // Measured in the font that drawLabels selects, otherwise the reserved column would not fit
    // the text; the window's own font is put back afterwards.
    const FontDescription* previous = window.selectFont(&font_);
    const TextExtent top = window.textExtent(label(yMax));
    const TextExtent bottom = window.textExtent(label(yMin));
    window.selectFont(previous);

    labelHeight = bottom.height;
    // With outerLeft 10 and label widths 40 and 56, the plot starts at 66.
    plotLeft = shifted(outerLeft, std::max(top.width, bottom.width));
    plotTop = outerTop;
    plotRight = outerRight;
    plotBottom = shifted(outerBottom, -static_cast<std::int64_t>(labelHeight));
}

void PayoffChart::computeScales() {
    // The inset is taken off both sides: plotLeft 66 and outerRight 372 leave 372 - 66 - 6 = 300
    // pixels. For x from 100 to 200 that makes xScale 3 pixels per unit.
    const std::int64_t width = std::int64_t{outerRight} - plotLeft - 2 * kInset;
    const std::int64_t height = std::int64_t{plotBottom} - outerTop - 2 * kInset;
    xScale = static_cast<double>(width) / (xMax - xMin);
    yScale = static_cast<double>(height) / (yMax - yMin);
}

// With plotLeft 66, xMin 100 and xScale 3, x = 150 lands on 50 * 3 + 69 = 219.
std::int32_t PayoffChart::toScreenX(double x) const {
    return truncateToPixel((x - xMin) * xScale + (static_cast<double>(plotLeft) + kInset));
}

// Measured down from yMax because pixel rows grow downward: yMax falls on plotTop + 3 and smaller
// values below it.
std::int32_t PayoffChart::toScreenY(double y) const {
    return truncateToPixel((yMax - y) * yScale + (static_cast<double>(plotTop) + kInset));
}

// Inverse of toScreenX: pixel 219 gives (219 - 66 - 3) / 3 + 100 = 150. The fraction cut off by
// toScreenX is lost, so a round trip can be off by less than one pixel's worth of x.
double PayoffChart::fromScreenX(std::int32_t px) const {
    return static_cast<double>(std::int64_t{px} - plotLeft - kInset) / xScale + xMin;
}

double PayoffChart::fromScreenY(std::int32_t py) const {
    return yMax - static_cast<double>(std::int64_t{py} - plotTop - kInset) / yScale;
}

// The frame's edges count as inside, and so does the inset between the frame and the curve.
bool PayoffChart::plotContains(std::int32_t px, std::int32_t py) const {
    return plotLeft <= px && px <= plotRight && plotTop <= py && py <= plotBottom;
}

// Later steps paint over earlier ones: the zero lines lie under both curves, the second curve
// under the first, and the markers on top.
void PayoffChart::draw(Canvas& canvas) const {
    if (!hasCurve_) {
        drawFrame(canvas);
        return;
    }
    drawLabels(canvas);
    drawFrame(canvas);
    drawZeroLines(canvas);
    drawSecondCurve(canvas);
    drawCurve(canvas);
    drawMarkers(canvas);
}

void PayoffChart::drawLabels(Canvas& canvas) const {
    const PixelRect column{outerLeft, plotTop, shifted(plotLeft, -1), plotBottom};
    const std::int32_t bandTop = shifted(plotBottom, 1);
    const FontDescription* previous = canvas.selectFont(&font_);

    canvas.textOut(outerLeft, plotTop, label(yMax), &column);
    // Raised by one label height so that the text ends at plotBottom instead of running into the x
    // labels' band.
    canvas.textOut(outerLeft, shifted(plotBottom, -std::int64_t{labelHeight}), label(yMin),
                   &column);
    canvas.textOut(plotLeft, bandTop, label(xMin), nullptr);
    // The xMax label ends where the frame does.
    const std::u16string right = label(xMax);
    // Measured here because the layout keeps no widths for the x labels. With plotRight 372 and a
    // width of 30, the text starts at 342.
    const std::int32_t width = canvas.textExtent(right).width;
    canvas.textOut(shifted(plotRight, -std::int64_t{width}), bandTop, right, nullptr);

    canvas.selectFont(previous);
}

void PayoffChart::drawFrame(Canvas& canvas) const {
    canvas.rectangle(PixelRect{plotLeft, plotTop, plotRight, plotBottom});
}

// Lines through value 0 of a range that strictly straddles it; the horizontal one is break-even.
void PayoffChart::drawZeroLines(Canvas& canvas) const {
    const Rgb previous = canvas.selectPen(kZeroLineColour);
    // The product is negative only when the ends have opposite signs: -50 to 120 gets a line, 0 to
    // 100 does not.
    if (xMax * xMin < 0) {
        const std::int32_t column = toScreenX(0.0);
        segment(canvas, column, toScreenY(yMin), column, toScreenY(yMax));
    }
    if (yMax * yMin < 0) {
        const std::int32_t row = toScreenY(0.0);
        segment(canvas, toScreenX(xMin), row, toScreenX(xMax), row);
    }
    canvas.selectPen(previous);
}

// The first curve with the canvas's current pen.
void PayoffChart::drawCurve(Canvas& canvas) const {
    drawPolyline(canvas, *points);  // nothing when emptied since the layout
}

void PayoffChart::drawSecondCurve(Canvas& canvas) const {
    if (secondCurve_.empty()) {
        return;
    }
    // The pen must be restored below, since drawCurve runs next and uses whatever pen is current.
    const Rgb previous = canvas.selectPen(secondColour_);
    drawPolyline(canvas, secondCurve_);
    canvas.selectPen(previous);
}

// One polyline through the points in curve order, with the canvas's current pen.
void PayoffChart::drawPolyline(Canvas& canvas, const std::vector<PayoffPoint>& curve) const {
    if (curve.empty()) {
        return;
    }
    const PayoffPoint& first = curve.front();
    // The loop begins again at this first point, so its first lineTo has no length and the line
    // proper starts with the second point.
    canvas.moveTo(toScreenX(first.x), toScreenY(first.y));
    for (const PayoffPoint& point : curve) {
        canvas.lineTo(toScreenX(point.x), toScreenY(point.y));
    }
}

// Without a combination the price mark is left out too, although priceMark is set.
void PayoffChart::drawMarkers(Canvas& canvas) const {
    if (combination == nullptr) {
        return;
    }
    const Rgb previous = canvas.selectPen(kStrikeTickColour);
    // Legs are numbered from 1, so the last one is legCount() itself.
    for (std::int32_t leg = 1; leg <= combination->legCount(); ++leg) {
        drawStrikeTick(canvas, combination->legStrike(leg));
    }
    canvas.selectPen(kPriceMarkColour);
    drawPriceMark(canvas, priceMark);
    canvas.selectPen(previous);
}

// Three columns hanging below the frame's bottom edge.
void PayoffChart::drawStrikeTick(Canvas& canvas, double strike) const {
    // Written as a negation so that a NaN strike is skipped along with those outside the range.
    if (!(xMin <= strike && strike <= xMax)) {
        return;
    }
    const std::int32_t centre = toScreenX(strike);
    const std::int32_t end = shifted(plotBottom, kTickLength);
    // A strike at column 219 is drawn on 218, 219 and 220, each running 5 pixels down from the
    // edge into the band of x labels.
    for (std::int64_t offset = -1; offset <= 1; ++offset) {
        const std::int32_t column = shifted(centre, offset);
        segment(canvas, column, plotBottom, column, end);
    }
}

// One column standing on the frame's bottom edge, inside the plot area.
void PayoffChart::drawPriceMark(Canvas& canvas, double price) const {
    // A price outside the curves' range gets no mark; the ranges are not widened to take it in.
    if (!(xMin <= price && price <= xMax)) {
        return;
    }
    const std::int32_t column = toScreenX(price);
    // With plotBottom 200 the mark runs from row 194 to row 200, on the opposite side of the edge
    // from the strike ticks.
    segment(canvas, column, shifted(plotBottom, -kPriceMarkHeight), column, plotBottom);
}

}  // namespace velmora
