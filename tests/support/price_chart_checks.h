/*
 * Checks a price chart after it has been laid out and drawn. expectSoundChart compares the
 * layout's tick marks with the chart's own conversion to pixels, then examines the texts that the
 * recording canvas collected, and last holds the legend against the extremes of each curve. The
 * canvas must come from drawing the same chart in its present layout, because text rectangles are
 * measured against that layout's size.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/price_chart.h"
#include "platform/text.h"
#include "support/recording_plot_canvas.h"

namespace velmora::test {

// For failure messages only: each UTF-16 unit outside ASCII becomes one question mark, so a
// character stored as a surrogate pair gives two.
inline std::string narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return out;
}

// Rectangles that merely share an edge do not overlap: one from 0 to 10 and another from 10 to 20
// pass. In `inside`, touching the outer edge is likewise allowed.
inline bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool inside(const PixelRect& inner, const PixelRect& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// The highest and the lowest visible point of a curve, in pixels: its points in the visible
// window and its values where it enters and leaves the window.
inline std::vector<PlotPoint> visibleExtremes(const PriceChart& chart, const ChartCurve& curve) {
    const ValueRange x = chart.chartLayout().x;
    std::vector<PayoffPoint> seen;
    for (const PayoffPoint& p : curve.points) {
        if (x.low <= p.x && p.x <= x.high) {
            seen.push_back(p);
        }
    }
    // A curve may have no point of its own in the window. With points at 0 and 100 and a window
    // from 40 to 60, only the values at 40 and 60 are gathered. An end where the curve has no
    // value adds nothing.
    for (const double end : {x.low, x.high}) {
        if (const std::optional<double> y = curveValueAt(curve.points, end)) {
            seen.push_back({end, *y});
        }
    }
    // Without this return, minmax_element would give end iterators, which must not be dereferenced
    // below.
    if (seen.empty()) {
        return {};
    }
    const auto byValue = [](const PayoffPoint& a, const PayoffPoint& b) { return a.y < b.y; };
    // On ties this takes the first lowest and the last highest, so a flat curve gives the first
    // and the last point gathered.
    const auto [low, high] = std::minmax_element(seen.begin(), seen.end(), byValue);
    return {{chart.toPixelX(low->x), chart.toPixelY(low->y)},
            {chart.toPixelX(high->x), chart.toPixelY(high->y)}};
}

// What must hold of a laid-out chart and of the texts it drew: ticks on round values inside the
// visible ranges, at their pixels, labelled with their values; every text inside the chart and
// none over another; the legend inside the plot and over no curve's extreme.
inline void expectSoundChart(const PriceChart& chart, const RecordingPlotCanvas& drawn,
                             const std::string& where) {
    const ChartLayout& l = chart.chartLayout();
    const PixelRect whole{0, 0, l.width, l.height};
    ASSERT_TRUE(inside(l.plot, whole)) << where;
    ASSERT_LT(l.plot.left, l.plot.right) << where;
    ASSERT_LT(l.plot.top, l.plot.bottom) << where;

    // An ASSERT in here leaves only the lambda, so a broken x axis does not keep the y axis and
    // the texts from being checked.
    const auto checkAxis = [&](const std::optional<AxisTicks>& ticks,
                               const std::vector<ChartTick>& marks, ValueRange range, bool isX) {
        ASSERT_TRUE(ticks.has_value()) << where << (isX ? ": no x ticks" : ": no y ticks");
        // The loop indexes the marks by tick number, so the sizes must agree before it starts.
        ASSERT_EQ(marks.size(), static_cast<std::size_t>(ticks->count)) << where;
        const std::int32_t mantissa = ticks->step.mantissa;
        EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << where;
        int shown = 0;
        for (std::int32_t i = 0; i < ticks->count; ++i) {
            const ChartTick& tick = marks[static_cast<std::size_t>(i)];
            EXPECT_EQ(tick.value, ticks->value(i)) << where;
            EXPECT_GE(tick.value, range.low) << where;
            EXPECT_LE(tick.value, range.high) << where;
            // A multiple of the step: the value over the step is a whole number.
            const double multiple = tick.value / ticks->step.value();
            // With a step of 500, a tick at 14500 gives 29 and passes, while 14600 gives 29.2 and
            // fails. The tolerance absorbs the rounding of steps such as 0.1 that binary cannot
            // hold exactly.
            EXPECT_NEAR(multiple, std::round(multiple), 1e-6) << where << " " << tick.value;
            const double exact = isX ? chart.toPixelX(tick.value) : chart.toPixelY(tick.value);
            EXPECT_LE(std::fabs(tick.pixel - exact), 1.0) << where;
            EXPECT_EQ(tick.label, tickLabel(*ticks, i)) << where;
            double read = 0.0;
            EXPECT_TRUE(readWholeDecimal(tick.label, read)) << where << " " << narrow(tick.label);
            shown += tick.labelShown ? 1 : 0;
            if (tick.labelShown) {
                EXPECT_TRUE(isX ? tick.labelRect.top >= l.plot.bottom
                                : tick.labelRect.right <= l.plot.left)
                    << where << ": a label outside the plot";
            }
        }
        // Some labels may be hidden, but a reader needs two of them to tell the scale.
        EXPECT_GE(shown, 2) << where << (isX ? ": x" : ": y") << " labels shown";
    };
    checkAxis(l.xTicks, l.xTickMarks, l.x, true);
    checkAxis(l.yTicks, l.yTickMarks, l.y, false);

    const std::vector<PlotOp> texts = drawn.only(PlotOp::Kind::text);
    // With no texts recorded, the loops below would pass without checking anything.
    ASSERT_FALSE(texts.empty()) << where;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(inside(texts[i].rect, whole))
            << where << ": \"" << narrow(texts[i].text) << "\" leaves the chart";
        // Stopping below i compares each pair once and no text with itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(texts[i].rect, texts[j].rect))
                << where << ": \"" << narrow(texts[i].text) << "\" over \"" << narrow(texts[j].text)
                << '"';
        }
    }

    if (!l.legendRows.empty()) {
        EXPECT_TRUE(inside(l.legend, l.plot)) << where;
        for (const ChartCurve& curve : chart.curves()) {
            for (const PlotPoint& extreme : visibleExtremes(chart, curve)) {
                // The edges count here, unlike in `overlap`: an extreme lying exactly on the
                // legend's border is taken as hidden.
                const bool covered = l.legend.left <= extreme.x && extreme.x <= l.legend.right &&
                                     l.legend.top <= extreme.y && extreme.y <= l.legend.bottom;
                EXPECT_FALSE(covered)
                    << where << ": the legend hides an extreme of " << narrow(curve.name);
            }
        }
    }
}

}  // namespace velmora::test
