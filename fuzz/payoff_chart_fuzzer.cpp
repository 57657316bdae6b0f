// The payoff chart's layout, mapping and drawing for any rectangle, any text sizes, any legs and
// price, and any points (NaN, infinities and extremes included), drawn on the tests' recording
// canvas. Beyond running clean under the sanitizers: the layout keeps its rectangle and its label
// space, a range over finite points holds them and is never empty, and where the ranges and scales
// are finite every point maps inside the frame and a pixel of the plot area maps to a value that
// maps back to it; drawing leaves the canvas's pen and font as it found them and draws the curve
// as one line per point.
//
// Input: a flags byte (bit 0: legs come next, a count byte mod 5 and a double strike each; bit 1:
// the rectangle is four 16-bit values, else four 32-bit ones; bit 2: the text sizes are any 31-bit
// values, else a byte each; bit 3: the points are 32-bit integers, else doubles as they come), the
// futures price (32 bits), two pixels to map back (32 bits each), then the points to the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "chart/payoff_chart.h"
#include "fuzz_input.h"
#include "inputs/calc_params.h"
#include "platform/text.h"
#include "strategy/combination.h"
#include "support/recording_canvas.h"

namespace velmora::fuzz {
namespace {

constexpr std::int64_t kInset = 3;
constexpr Rgb kCallerPen{1, 2, 3};

std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

struct Rect {
    std::int32_t left, top, right, bottom;
};

Rect rectFrom(FuzzInput& input, bool small) {
    if (small) {
        return {input.raw<std::int16_t>(), input.raw<std::int16_t>(), input.raw<std::int16_t>(),
                input.raw<std::int16_t>()};
    }
    return {input.raw<std::int32_t>(), input.raw<std::int32_t>(), input.raw<std::int32_t>(),
            input.raw<std::int32_t>()};
}

std::vector<PayoffPoint> pointsFrom(FuzzInput& input, bool integers) {
    std::vector<PayoffPoint> points;
    while (!input.atEnd()) {
        PayoffPoint point{};
        if (integers) {
            point.x = input.raw<std::int32_t>();
            point.y = input.raw<std::int32_t>();
        } else {
            point.x = input.raw<double>();
            point.y = input.raw<double>();
        }
        points.push_back(point);
    }
    return points;
}

bool allFinite(const std::vector<PayoffPoint>& points) {
    return std::all_of(points.begin(), points.end(), [](const PayoffPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    });
}

void checkLayout(const PayoffChart& chart, const Rect& r, std::int32_t charWidth,
                 std::int32_t height) {
    check(chart.outerLeft == r.left && chart.outerTop == r.top && chart.outerRight == r.right &&
              chart.outerBottom == r.bottom,
          "the layout keeps its rectangle");
    check(chart.plotTop == r.top && chart.plotRight == r.right, "the plot area's top and right");
    if (!chart.hasCurve()) {
        check(chart.plotLeft == r.left && chart.plotBottom == r.bottom,
              "without points the rectangle is the plot area");
        return;
    }
    const std::size_t widest = std::max(formatFixedOrEmpty(chart.yMax, 0).size(),
                                        formatFixedOrEmpty(chart.yMin, 0).size());
    check(chart.plotLeft ==
              saturated(r.left + std::int64_t{charWidth} * static_cast<std::int64_t>(widest)),
          "the label column is as wide as the wider y label");
    check(chart.labelHeight == height &&
              chart.plotBottom == saturated(std::int64_t{r.bottom} - height),
          "the label band is one label high");
}

void checkRanges(const PayoffChart& chart, const std::vector<PayoffPoint>& points) {
    for (const PayoffPoint& p : points) {
        check(chart.xMin <= p.x && p.x <= chart.xMax && chart.yMin <= p.y && p.y <= chart.yMax,
              "the ranges hold every point");
    }
    check(chart.xMax > chart.xMin && chart.yMax > chart.yMin, "a range is never empty");
}

// Pixels a round trip may drift: one for the truncation, and the rounding of values next to the
// range's ends (an ulp of the larger end, in pixels).
double slack(double low, double high, double scale) {
    const double end = std::max(std::fabs(low), std::fabs(high));
    return 1.0 + 2.0 * (std::nextafter(end, INFINITY) - end) * scale;
}

// A pixel picked from first..last maps to a finite value that maps back to it within `allowed`.
template <class FromScreen, class ToScreen>
void checkRoundTrip(std::int64_t first, std::int64_t last, std::int32_t pick, FromScreen fromScreen,
                    ToScreen toScreen, double allowed) {
    const auto pixel =
        static_cast<std::int32_t>(first + (std::int64_t{pick} & 0x7fffffff) % (last - first + 1));
    const double value = fromScreen(pixel);
    check(std::isfinite(value), "a pixel of the plot area maps to a value");
    const auto drift = static_cast<double>(std::llabs(std::int64_t{toScreen(value)} - pixel));
    check(drift <= allowed, "a value maps back to its pixel");
}

void checkMapping(const PayoffChart& chart, const std::vector<PayoffPoint>& points,
                  std::int32_t pickX, std::int32_t pickY) {
    const std::int64_t innerLeft = std::int64_t{chart.plotLeft} + kInset;
    const std::int64_t innerRight = std::int64_t{chart.plotRight} - kInset;
    const std::int64_t innerTop = std::int64_t{chart.plotTop} + kInset;
    const std::int64_t innerBottom = std::int64_t{chart.plotBottom} - kInset;
    // The mapping is held where its arithmetic has room: a range within a quarter of the largest
    // double and a normal scale. Next to the largest double (over a few pixels, the scale is
    // subnormal) a pixel at the range's end may map to an infinity.
    const bool mapsX = std::isfinite(4.0 * (chart.xMax - chart.xMin)) &&
                       std::isnormal(chart.xScale) && chart.xScale > 0.0 && innerLeft < innerRight;
    const bool mapsY = std::isfinite(4.0 * (chart.yMax - chart.yMin)) &&
                       std::isnormal(chart.yScale) && chart.yScale > 0.0 && innerTop < innerBottom;
    for (const PayoffPoint& p : points) {
        if (mapsX && std::isfinite(p.x)) {
            const std::int32_t px = chart.toScreenX(p.x);
            check(chart.plotLeft <= px && px <= chart.plotRight, "a point maps inside the frame");
        }
        if (mapsY && std::isfinite(p.y)) {
            const std::int32_t py = chart.toScreenY(p.y);
            check(chart.plotTop <= py && py <= chart.plotBottom, "a point maps inside the frame");
        }
    }
    if (mapsX) {
        checkRoundTrip(
            innerLeft, innerRight, pickX, [&](std::int32_t px) { return chart.fromScreenX(px); },
            [&](double x) { return chart.toScreenX(x); },
            slack(chart.xMin, chart.xMax, chart.xScale));
    }
    if (mapsY) {
        checkRoundTrip(
            innerTop, innerBottom, pickY, [&](std::int32_t py) { return chart.fromScreenY(py); },
            [&](double y) { return chart.toScreenY(y); },
            slack(chart.yMin, chart.yMax, chart.yScale));
    }
    // Any pixel at all: the mapping and the hit test run clean.
    static_cast<void>(chart.fromScreenX(pickX) + chart.fromScreenY(pickY));
    static_cast<void>(chart.plotContains(pickX, pickY));
}

void checkDraw(const PayoffChart& chart, std::size_t pointCount, std::int32_t charWidth,
               std::int32_t height) {
    test::RecordingCanvas canvas(charWidth, height);
    const FontDescription callerFont{u"Caller", -7, 700};
    canvas.selectPen(kCallerPen);
    canvas.selectFont(&callerFont);
    chart.draw(canvas);
    check(canvas.pen() == kCallerPen && canvas.font() == &callerFont,
          "drawing leaves the pen and the font as it found them");
    check(canvas.only(test::Call::rect).size() == 1, "one frame");
    const std::size_t curveLines = canvas.only(test::Call::line, kCallerPen).size();
    check(curveLines == (chart.hasCurve() ? pointCount : 0), "one curve line per point");
    for (const test::Op& op : canvas.only(test::Call::text)) {
        check(op.text.size() <= kMaxTextUnits, "a label fits 31 units");
    }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    Combination legs;
    if ((flags & 1) != 0) {
        const int count = input.byte() % 5;
        for (int i = 1; i <= count; ++i) {
            legs.addLeg(std::make_unique<Leg>(0.0, 0.0, 1, false, true, 0));
            legs.setLegStrike(i, input.raw<double>());
        }
    }
    const Rect rect = rectFrom(input, (flags & 2) != 0);
    const bool largeText = (flags & 4) != 0;
    // Widths up to what keeps 31 characters within 32 bits: the measurer multiplies.
    const std::int32_t charWidth =
        largeText ? input.raw<std::int32_t>() & 0x03ffffff : input.byte();
    const std::int32_t height = largeText ? input.raw<std::int32_t>() & 0x7fffffff : input.byte();
    calcParams().price = input.raw<std::int32_t>();
    const auto pickX = input.raw<std::int32_t>();
    const auto pickY = input.raw<std::int32_t>();
    const std::vector<PayoffPoint> points = pointsFrom(input, (flags & 8) != 0);

    PayoffChart chart;
    test::FixedMeasurer window(charWidth, height);
    chart.layoutCurve(window, points, (flags & 1) != 0 ? &legs : nullptr, rect.left, rect.top,
                      rect.right, rect.bottom);
    checkLayout(chart, rect, charWidth, height);
    checkMapping(chart, points, pickX, pickY);
    checkDraw(chart, points.size(), charWidth, height);
    if (allFinite(points) && !points.empty()) {
        checkRanges(chart, points);
    }
    return 0;
}
