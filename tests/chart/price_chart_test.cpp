// The desktop price chart without Qt: the visible window's zoom and pan, the values' range fitted
// to it, the layout's ticks, labels and legend at many sizes, the mapping, the crosshair's
// readout, and what the drawing hands the canvas.
#include "chart/price_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/utf8.h"
#include "support/price_chart_checks.h"
#include "support/recording_plot_canvas.h"
#include "support/sample_curves.h"

namespace velmora {
namespace {

using test::PlotOp;
using test::RecordingPlotCanvas;

// The largest finite double. Two of these a sign apart are an infinite distance from each other,
// so code that takes a width as high minus low overflows on them; the tests below use the pair to
// reach that case.
constexpr double kMax = std::numeric_limits<double>::max();
// Compares false with everything, itself included, so a range check has to be worded to refuse it.
// The tests pass it as a price, a window's end, a zoom factor and a crosshair row.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Rgb kInk{10, 20, 30};

// Hands the points on as given, unsorted or not finite, since tidying them is the chart's work.
// The default name matters too: it gives the curve a row in the legend, which the corner test
// needs.
ChartCurve curveOf(std::vector<PayoffPoint> points, std::u16string name = u"Кривая") {
    return ChartCurve{std::move(name), kInk, std::move(points)};
}

// y = x at every 10 from 0 to 100.
std::vector<PayoffPoint> diagonal() {
    std::vector<PayoffPoint> points;
    for (int i = 0; i <= 10; ++i) {
        // Multiples of 10 are exact in a double, so the ends 0 and 100 can be compared with ==.
        points.push_back({10.0 * i, 10.0 * i});
    }
    return points;
}

// The chart comes back with its data but without a layout. Call layOut before reading chartLayout,
// mapping to pixels or drawing.
PriceChart chartOf(std::vector<ChartCurve> curves, bool includeZero = true) {
    PriceChart chart;
    chart.setIncludeZero(includeZero);
    chart.setCurves(std::move(curves));
    return chart;
}

void layOut(PriceChart& chart, std::int32_t width, std::int32_t height) {
    test::FixedMeasurer measurer(7, 14);
    chart.layout(measurer, width, height);
}

TEST(CurveValueAt, IsLinearBetweenPointsAndNothingOutsideThem) {
    const std::vector<PayoffPoint> points{{0, 0}, {10, 100}, {20, 50}};
    // Two slopes of different steepness: at 15, halfway from (10, 100) to (20, 50), the value is
    // 100 - 50 / 2 = 75. Both end points belong to the curve; half a unit past either there is no
    // value rather than a prolonged line.
    struct Row {
        double x;
        std::optional<double> value;
        const char* why;
    };
    const Row rows[] = {
        {5.0, 50.0, "halfway up"},
        {15.0, 75.0, "halfway down"},
        {10.0, 100.0, "on a point"},
        {0.0, 0.0, "the first point"},
        {20.0, 50.0, "the last point"},
        {-0.5, std::nullopt, "before the first"},
        {20.5, std::nullopt, "after the last"},
        {kNaN, std::nullopt, "NaN"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(curveValueAt(points, row.x), row.value) << row.why;
    }
    // An empty optional equals no number, so the comparisons with plain doubles below also prove
    // that a value was returned.
    EXPECT_EQ(curveValueAt({}, 1.0), std::nullopt) << "no points";
    EXPECT_EQ(curveValueAt({{3, 7}}, 3.0), 7.0) << "a single point at its price";
    // The difference of the two values is infinite, and half of that would be too. Weighting each
    // end by a half first gives -kMax / 2 + kMax / 2 = 0. In the next check the prices' distance
    // overflows instead: kMax / 2 lies three quarters of the way, and three quarters of 4 is 3.
    EXPECT_EQ(curveValueAt({{0, -kMax}, {1, kMax}}, 0.5), 0.0) << "no overflow between extremes";
    EXPECT_EQ(curveValueAt({{-kMax, 0}, {kMax, 4}}, kMax / 2), 3.0) << "nor between far prices";
}

TEST(PriceChartModel, CurvesLoseNonFinitePointsAndComeInPriceOrder) {
    const double inf = std::numeric_limits<double>::infinity();
    // One point has a bad price and another a bad value, and each is dropped whole. The good point
    // at 20 stays although another at the same price goes, and the rest are sorted, which the
    // linear reading between neighbours relies on.
    PriceChart chart = chartOf({curveOf({{30, 3}, {kNaN, 1}, {10, 1}, {20, inf}, {20, 2}})});
    const std::vector<PayoffPoint>& kept = chart.curves().front().points;
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_EQ(kept[0].x, 10);
    EXPECT_EQ(kept[1].x, 20);
    EXPECT_EQ(kept[2].x, 30);
    EXPECT_EQ(chart.dataRange(), (ValueRange{10, 30}));
}

TEST(PriceChartModel, ARangeOfOnePriceOrNoneStillHasAWidth) {
    // A single price is widened by a tenth of itself each way, 50 - 5 to 50 + 5. At 0 a tenth is
    // nothing, so 1 is taken instead.
    EXPECT_EQ(chartOf({curveOf({{50, 1}})}).dataRange(), (ValueRange{45, 55}));
    EXPECT_EQ(chartOf({curveOf({{0, 1}, {0, 2}})}).dataRange(), (ValueRange{-1, 1}));
    // Half of the smallest double's width rounds to nothing: no scale could be taken from it.
    EXPECT_EQ(chartOf({curveOf({{0, 1}, {5e-324, 2}})}).dataRange(), (ValueRange{-1, 1}));
    // A curve without points still gets the range -1..1, so a mapping has a width to divide by;
    // hasData is what tells this apart from real data.
    const PriceChart empty = chartOf({curveOf({})});
    EXPECT_FALSE(empty.hasData());
    EXPECT_EQ(empty.dataRange(), (ValueRange{-1, 1}));
}

TEST(PriceChartModel, ZoomKeepsTheAnchorsPlaceAndPanKeepsTheWidthInsideTheData) {
    PriceChart chart = chartOf({curveOf(diagonal())});
    ASSERT_EQ(chart.visibleRange(), (ValueRange{0, 100}));
    EXPECT_FALSE(chart.isZoomed());

    // The width halves from 100 to 50 and the anchor keeps its share of it: 30 was 30% in, so the
    // low end becomes 30 - 0.3 * 50 = 15.
    EXPECT_TRUE(chart.zoom(0.5, 30.0));
    EXPECT_EQ(chart.visibleRange(), (ValueRange{15, 65})) << "30 stays 30% in";
    EXPECT_TRUE(chart.isZoomed());

    // From 15..65 there are 35 left up to 100, so a pan of 100 moves by 35 and the width of 50
    // stays. The result tells whether the window moved, which is why the next pan returns false.
    EXPECT_TRUE(chart.pan(100.0));
    EXPECT_EQ(chart.visibleRange(), (ValueRange{50, 100})) << "held at the high end";
    EXPECT_FALSE(chart.pan(1.0)) << "nothing beyond the data";
    EXPECT_TRUE(chart.pan(-1000.0));
    EXPECT_EQ(chart.visibleRange(), (ValueRange{0, 50}));

    // The factor asks for 50 * 1e-9, far below the least width of 100 / 10000 = 0.01, so the zoom
    // stops there. It still returns true because the window changed; asking again changes nothing
    // and returns false.
    EXPECT_TRUE(chart.zoom(1e-9, 25.0));
    EXPECT_NEAR(chart.visibleRange().width(), 0.01, 1e-12) << "a ten-thousandth of the data";
    EXPECT_FALSE(chart.zoom(0.5, 25.0)) << "no narrower";

    EXPECT_TRUE(chart.zoom(1e9, 25.0));
    EXPECT_FALSE(chart.isZoomed()) << "zooming out stops at the whole data";

    // The window asked for is 70 wide and starts 50 below the data. It is shifted up as a whole
    // rather than cut to 0..20.
    EXPECT_TRUE(chart.setVisibleRange(-50, 20));
    EXPECT_EQ(chart.visibleRange(), (ValueRange{0, 70})) << "moved inside, its width kept";
    EXPECT_TRUE(chart.resetView());
    EXPECT_FALSE(chart.resetView());

    // An empty, a reversed and a NaN window are refused, as are the factors and the pan below. The
    // check after them proves that no refused call touched the window.
    for (const auto& [low, high] : {std::pair{5.0, 5.0}, {6.0, 5.0}, {kNaN, 5.0}}) {
        EXPECT_FALSE(chart.setVisibleRange(low, high)) << low << ".." << high;
    }
    EXPECT_FALSE(chart.zoom(0.0, 50.0));
    EXPECT_FALSE(chart.zoom(-2.0, 50.0));
    EXPECT_FALSE(chart.zoom(kNaN, 50.0));
    EXPECT_FALSE(chart.pan(kNaN));
    EXPECT_EQ(chart.visibleRange(), (ValueRange{0, 100}));

    // The data's width overflows here, so the arithmetic has to avoid high - low. The pan by kMax
    // would put the high end at 1.5 * kMax, so it is held to a shift of kMax / 2, which gives
    // 0..kMax. Zooming out by 4 then asks for an infinite width and has to end at the whole data,
    // not at NaN.
    PriceChart everything = chartOf({curveOf({{-kMax, 0}, {kMax, 0}})});
    EXPECT_TRUE(everything.zoom(0.5, 0.0));
    EXPECT_EQ(everything.visibleRange(), (ValueRange{-kMax / 2, kMax / 2}));
    EXPECT_TRUE(everything.pan(kMax));
    EXPECT_EQ(everything.visibleRange(), (ValueRange{0, kMax})) << "held at the largest double";
    EXPECT_TRUE(everything.zoom(4.0, kMax / 2));
    EXPECT_FALSE(everything.isZoomed()) << "out again over the whole of the doubles";
}

TEST(PriceChartModel, NewDataKeepsAZoomedWindowAndFollowsAWholeOne) {
    PriceChart chart = chartOf({curveOf(diagonal())});
    // The window covered all of 0..100, so it is taken as following the data and grows to the new
    // range instead of being cut to 0..50.
    chart.setCurves({curveOf({{-100, 0}, {50, 1}})});
    EXPECT_EQ(chart.visibleRange(), (ValueRange{-100, 50})) << "all was shown, all is shown";

    ASSERT_TRUE(chart.setVisibleRange(-20, 10));
    // Here the old window is cut to the part shared with the new data, -20..10 and 0..200 giving
    // 0..10. This differs from setVisibleRange, which would shift the window and keep its width of
    // 30.
    chart.setCurves({curveOf({{0, 0}, {200, 1}})});
    EXPECT_EQ(chart.visibleRange(), (ValueRange{0, 10})) << "cut to the new data";
    chart.setCurves({curveOf({{500, 0}, {600, 1}})});
    EXPECT_EQ(chart.visibleRange(), (ValueRange{500, 600})) << "no part left: all of it";
}

TEST(PriceChartModel, ValuesFitTheVisiblePartOfTheCurvesWithAMargin) {
    struct Row {
        std::vector<PayoffPoint> points;
        bool includeZero;
        // Left as {} it has no width, and the loop below then leaves the chart on its whole data.
        ValueRange window;  // empty: the whole data
        ValueRange fitted;
        const char* why;
    };
    // In the first row the values run from 40 to 60 and 6% of 20 is 1.2, hence 38.8..61.2. In the
    // second the one point inside is 50, so the ends 45 and 55 come from reading the curve at the
    // window's edges. With zero taken in the span is 0..55 and the margin 3.3. A flat curve is
    // widened by a tenth of its value, 5 to 4.5..5.5, with no margin on top.
    const Row rows[] = {
        {diagonal(), false, {40, 60}, {38.8, 61.2}, "the window's points, 6% each side"},
        {diagonal(), false, {45, 55}, {44.4, 55.6}, "values where the curve enters and leaves"},
        {diagonal(), true, {45, 55}, {-3.3, 58.3}, "zero taken in"},
        {{{0, 5}, {10, 5}}, false, {}, {4.5, 5.5}, "flat: widened by a tenth of its value"},
        {{{0, 0}, {10, 0}}, true, {}, {-1, 1}, "flat at zero: widened by 1"},
        {{{0, 1e300}, {10, 1e300}}, false, {}, {0.9e300, 1.1e300}, "flat and huge"},
        {{{0, -kMax}, {10, kMax}}, false, {}, {-kMax, kMax}, "the whole of the doubles"},
    };
    for (const Row& row : rows) {
        PriceChart chart = chartOf({curveOf(row.points)}, row.includeZero);
        if (row.window.width() > 0) {
            ASSERT_TRUE(chart.setVisibleRange(row.window.low, row.window.high)) << row.why;
        }
        const ValueRange fitted = chart.fittedValueRange();
        // Scaled by the expected span, as one fixed tolerance can't serve both a span of 1 and one
        // of 2e299.
        const double tolerance = std::fabs(row.fitted.high - row.fitted.low) * 1e-12;
        EXPECT_NEAR(fitted.low, row.fitted.low, tolerance) << row.why;
        EXPECT_NEAR(fitted.high, row.fitted.high, tolerance) << row.why;
    }
}

// A chart for a case: a name, what it shows and where.
struct Scene {
    std::string name;
    std::vector<ChartCurve> curves;
    bool includeZero = true;
    // Empty means the whole data; otherwise it has to be set after the curves, whose range it is
    // held to.
    std::optional<ValueRange> window;
};

// The cases differ in what strains a layout: several curves or one, zero taken in or left out, a
// narrow window, very long values and no height at all. Both layout tests that loop over them pick
// up a scene added here.
std::vector<Scene> scenes() {
    std::vector<Scene> all;
    all.push_back({"calendar profit", test::calendarCurves(400), true, std::nullopt});
    all.push_back({"calendar gamma",
                   {curveOf(test::calendarGreek(test::Greek::gamma, 400), u"Гамма")},
                   false,
                   std::nullopt});
    all.push_back({"calendar vega",
                   {curveOf(test::calendarGreek(test::Greek::vega, 400), u"Вега")},
                   true,
                   std::nullopt});
    all.push_back({"zoomed calendar", test::calendarCurves(400), true, ValueRange{9480, 9610}});
    // A copy with the values alone scaled up. The curves keep their shape and their prices, so
    // what changes is the size of the numbers on the value axis.
    std::vector<ChartCurve> huge = test::calendarCurves(400);
    for (ChartCurve& curve : huge) {
        for (PayoffPoint& point : curve.points) {
            point.y *= 1e9;
        }
    }
    all.push_back({"profit in the hundreds of billions", huge, true, std::nullopt});
    // With zero left out, the values' range comes from the rule for flat curves: 12.5 widened by
    // 1.25 each way, 11.25..13.75.
    all.push_back({"flat", {curveOf({{8000, 12.5}, {12000, 12.5}})}, false, std::nullopt});
    return all;
}

TEST(PriceChartLayout, TicksLabelsAndLegendHoldAtEverySize) {
    // Besides the usual shapes there is a tall narrow chart and a wide low one, where the room for
    // one axis's labels is short while the other has plenty.
    const std::pair<int, int> sizes[] = {{320, 200},   {640, 400},  {1024, 640}, {1600, 1000},
                                         {3840, 2160}, {400, 1200}, {2000, 300}};
    for (const Scene& scene : scenes()) {
        for (const auto& [width, height] : sizes) {
            // A new chart for each size, so no window or layout is carried over. The order counts:
            // curves first, then the window held to them, then the layout, which takes its ticks
            // from the visible part, and drawing last.
            PriceChart chart = chartOf(scene.curves, scene.includeZero);
            chart.setPriceMarkers(test::futuresPriceMarker());
            if (scene.window) {
                ASSERT_TRUE(chart.setVisibleRange(scene.window->low, scene.window->high));
            }
            layOut(chart, width, height);
            RecordingPlotCanvas canvas;
            chart.draw(canvas);
            // The rules themselves are in the shared helper, which the pixel test also calls; the
            // text names the scene and size in a failure.
            test::expectSoundChart(
                chart, canvas,
                scene.name + " at " + std::to_string(width) + "x" + std::to_string(height));
        }
    }
}

// A short chart, as each of the greeks' four is, still reads its scale: two labelled rows at least,
// for any range of values, wherever two rows a label apart fit.
TEST(PriceChartLayout, AShortChartLabelsTwoRowsAtLeast) {
    for (const Scene& scene : scenes()) {
        for (const int height : {90, 110, 130, 160}) {
            PriceChart chart = chartOf(scene.curves, scene.includeZero);
            layOut(chart, 450, height);
            const ChartLayout& l = chart.chartLayout();
            // Counts labels rather than ticks, since a tick can keep its mark while its label is
            // left out.
            const auto shown = std::count_if(l.yTickMarks.begin(), l.yTickMarks.end(),
                                             [](const ChartTick& t) { return t.labelShown; });
            EXPECT_GE(shown, 2) << scene.name << " at 450x" << height << ", plot "
                                << l.plot.bottom - l.plot.top << " high";
        }
    }
}

TEST(PriceChartLayout, WiderLabelsGetFewerTicks) {
    PriceChart chart = chartOf(test::calendarCurves(400));
    test::FixedMeasurer narrow(7, 14);
    chart.layout(narrow, 1024, 640);
    // Copied out before the second layout, which replaces the one this count belongs to.
    const std::int32_t narrowCount = chart.chartLayout().xTicks->count;
    test::FixedMeasurer wide(30, 14);
    chart.layout(wide, 1024, 640);
    const ChartLayout& l = chart.chartLayout();
    EXPECT_LT(l.xTicks->count, narrowCount);
    // Neighbours are compared in pairs, so the loop starts at the second tick. The least gap grows
    // with the text: 60 is two characters of 30.
    for (std::size_t i = 1; i < l.xTickMarks.size(); ++i) {
        EXPECT_GE(l.xTickMarks[i].labelRect.left - l.xTickMarks[i - 1].labelRect.right, 60)
            << "two characters apart";
    }
}

TEST(PriceChartLayout, MappingGoesBothWaysAndZeroIsItsRow) {
    PriceChart chart = chartOf(test::calendarCurves(400));
    layOut(chart, 1024, 640);
    const ChartLayout& l = chart.chartLayout();
    // The high ends map to plot.right and plot.top. As right is one past the last column, the
    // plot's edges and not its pixels' middles are the ends of the scale. Rows count downwards, so
    // the low value is at the bottom.
    EXPECT_DOUBLE_EQ(chart.toPixelX(l.x.low), l.plot.left);
    EXPECT_DOUBLE_EQ(chart.toPixelX(l.x.high), l.plot.right);
    EXPECT_DOUBLE_EQ(chart.toPixelY(l.y.low), l.plot.bottom);
    EXPECT_DOUBLE_EQ(chart.toPixelY(l.y.high), l.plot.top);
    // There and back is not exact in doubles, hence the small tolerance; the prices are the two
    // ends and one that falls between pixels.
    for (const double price : {8000.0, 9123.4, 12000.0}) {
        EXPECT_NEAR(chart.fromPixelX(chart.toPixelX(price)), price, 1e-9);
    }
    for (const double value : {-150.0, 0.0, 42.5}) {
        EXPECT_NEAR(chart.fromPixelY(chart.toPixelY(value)), value, 1e-9);
    }
    EXPECT_TRUE(chart.plotContains(l.plot.left, l.plot.top));
    EXPECT_FALSE(chart.plotContains(l.plot.left - 1, l.plot.top));
}

// Where each row's corner would be, and which the chart takes.
TEST(PriceChartLegend, TakesTheCornerThatHidesNoExtremeAndTheFewestStretches) {
    struct Row {
        std::vector<PayoffPoint> points;
        LegendCorner corner;
        const char* why;
    };
    // The top right is tried first, and is kept for the falling line and the hump. The rising line
    // has its highest point there, so the legend goes to the top left. The valley has a highest
    // point in both top corners and its lowest in the middle, which leaves the bottom, the right
    // side first.
    const Row rows[] = {
        {{{0, 0}, {100, 100}}, LegendCorner::topLeft, "rising: its top is at the right"},
        {{{0, 100}, {100, 0}}, LegendCorner::topRight, "falling: the first choice is free"},
        {{{0, 100}, {50, 0}, {100, 100}}, LegendCorner::bottomRight, "a valley: both tops high"},
        {{{0, 0}, {50, 100}, {100, 0}}, LegendCorner::topRight, "a hump: the top corners free"},
    };
    for (const Row& row : rows) {
        // Zero is left out of the range so the curve alone fills the plot and its extremes sit
        // near the edges.
        PriceChart chart = chartOf({curveOf(row.points)}, false);
        layOut(chart, 800, 500);
        const ChartLayout& l = chart.chartLayout();
        // Without rows there is no legend, and its corner would mean nothing.
        ASSERT_FALSE(l.legendRows.empty()) << row.why;
        EXPECT_EQ(l.legendCorner, row.corner) << row.why;
    }
}

TEST(PriceChartLegend, NamesCurvesNamedMarkersAndEachDotOnceAndGoesWhenTooLarge) {
    PriceChart chart = chartOf(test::calendarCurves(100));
    // Two vertical lines, one without a name, and two dots sharing a name: the nameless line gets
    // no row and the dots get one between them. With the three curves that makes five rows.
    chart.setPriceMarkers({{10000, kPriceMarkerColour, LineStyle::dashed, u"Цена фьючерса"},
                           {11000, kPriceMarkerColour, LineStyle::dotted, u""}});
    chart.setPointMarkers({{{9500, 0}, kBreakEvenColour, u"Безубыточность"},
                           {{10500, 0}, kBreakEvenColour, u"Безубыточность"}});
    layOut(chart, 1024, 640);
    std::vector<std::u16string> names;
    for (const LegendRow& row : chart.chartLayout().legendRows) {
        names.push_back(row.name);
    }
    // The order is fixed as well as the names: curves, then lines, then dots.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Сейчас", u"На дату", u"На истечение",
                                                  u"Цена фьючерса", u"Безубыточность"}));
    EXPECT_EQ(chart.chartLayout().legendRows.back().sample, LegendRow::Sample::dot);

    // The legend shrinks in two steps. At this size the rows of the markers go and the three
    // curves stay; at 200x120 even those are too many, and both the rows and the rectangle are
    // empty.
    layOut(chart, 300, 190);  // all five rows would take over a quarter of the plot
    EXPECT_EQ(chart.chartLayout().legendRows.size(), 3U) << "the curves alone";
    layOut(chart, 200, 120);
    EXPECT_TRUE(chart.chartLayout().legendRows.empty());
    EXPECT_EQ(chart.chartLayout().legend, PixelRect{});
}

TEST(PriceChartReadout, ReadsThePriceAndEveryCurveUnderAColumn) {
    // The second curve ends at 50, halfway through the data, so columns to its right have a price
    // but no value for it.
    std::vector<ChartCurve> curves{curveOf(diagonal(), u"Сейчас"),
                                   curveOf({{0, 5}, {50, 5}}, u"Коротка")};
    PriceChart chart = chartOf(curves);
    layOut(chart, 800, 500);
    const PixelRect& plot = chart.chartLayout().plot;
    EXPECT_FALSE(chart.readoutAt(plot.left - 1).has_value());
    EXPECT_FALSE(chart.readoutAt(plot.right + 1).has_value());
    // The left edge reads 0, a third of the way about 33.3 and the right edge 100, so the short
    // curve has a value at the first two and none at the last. Both edges still give a readout,
    // although plot.right is already past the last column; one pixel farther on either side gives
    // none.
    for (const double column :
         {double(plot.left), (plot.left + plot.right) / 3.0, double(plot.right)}) {
        const std::optional<ChartReadout> readout = chart.readoutAt(column);
        ASSERT_TRUE(readout.has_value());
        const double price = chart.fromPixelX(column);
        EXPECT_DOUBLE_EQ(readout->price, price);
        ASSERT_EQ(readout->values.size(), 2U);
        EXPECT_DOUBLE_EQ(readout->values[0].value(), price) << "y = x";
        EXPECT_EQ(readout->values[1], price <= 50 ? std::optional<double>(5.0) : std::nullopt);
    }
    // A decimal more than the ticks have: steps of 10 give whole numbers, of 0.01 three decimals.
    ASSERT_EQ(chart.chartLayout().xTicks->step, (TickStep{1, 1}));
    // The step is a digit and a power of ten, {1, 1} being 10 and {1, -2} being 0.01. It is
    // asserted before the texts because the number of decimals follows from it.
    ASSERT_EQ(chart.chartLayout().yTicks->step, (TickStep{1, 1}));
    // 37.25 is worded without decimals, and the curve without a value keeps its line with a dash,
    // so the lines stay in step with the curves.
    EXPECT_EQ(chart.readoutLines({37.25, {37.25, std::nullopt}}),
              (std::vector<std::u16string>{u"Цена: 37", u"Сейчас: 37", u"Коротка: —"}));
    std::vector<PayoffPoint> small = diagonal();
    // Values of 0 to 0.1 bring the value step down to 0.01 while the prices keep their step of 10,
    // so one readout words its two numbers with different decimals.
    for (PayoffPoint& point : small) {
        point.y /= 1000;
    }
    PriceChart greek = chartOf({curveOf(small, u"Гамма")});
    layOut(greek, 800, 500);
    ASSERT_EQ(greek.chartLayout().yTicks->step, (TickStep{1, -2}));
    EXPECT_EQ(greek.readoutLines({37.25, {0.03725}}),
              (std::vector<std::u16string>{u"Цена: 37", u"Гамма: 0.037"}));
}

TEST(PriceChartDraw, PaintsInLayersAndGivesTheFontBack) {
    PriceChart chart = chartOf(test::calendarCurves(400));
    chart.setPriceMarkers(test::futuresPriceMarker());
    // Taken from the chart's own last curve, so this must come after the curves are set.
    chart.setPointMarkers(test::zeroCrossings(chart.curves().back().points));
    layOut(chart, 1024, 640);
    const ChartLayout& l = chart.chartLayout();
    RecordingPlotCanvas canvas;
    const FontDescription callers{u"Caller", -9, 400};
    canvas.selectFont(&callers);
    chart.draw(canvas);
    // Compares the pointer, not the contents: draw has to select the very description that was in
    // use before it.
    EXPECT_EQ(canvas.font(), &callers);

    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_EQ(canvas.ops.front().kind, PlotOp::Kind::fill);
    EXPECT_EQ(canvas.ops.front().rect, (PixelRect{0, 0, 1024, 640})) << "the background first";
    // The zero line: one row across the plot, where 0 maps.
    const std::int32_t zeroRow = static_cast<std::int32_t>(std::floor(chart.toPixelY(0.0)));
    const PixelRect zeroLine{l.plot.left, zeroRow, l.plot.right, zeroRow + 1};
    const std::vector<PlotOp> fills = canvas.only(PlotOp::Kind::fill);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(),
                            [&](const PlotOp& op) { return op.rect == zeroLine; }));
    // Curves and markers are drawn clipped to the plot, the legend after them over everything.
    const std::vector<PlotOp> curves = canvas.only(PlotOp::Kind::polyline);
    ASSERT_EQ(curves.size(), 3U);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        EXPECT_TRUE(curves[i].clipped);
        EXPECT_EQ(curves[i].stroke.colour, chart.curves()[i].colour);
        EXPECT_TRUE(curves[i].stroke.smooth);
    }
    const std::vector<PlotOp> lines = canvas.only(PlotOp::Kind::line);
    // The dash alone would not do, since a dashed line may also be drawn outside the clip, where
    // the legend is; the clip marks the one in the plot.
    const auto marker = std::find_if(lines.begin(), lines.end(), [](const PlotOp& op) {
        return op.stroke.style == LineStyle::dashed && op.clipped;
    });
    ASSERT_NE(marker, lines.end());
    // Half a pixel in is the middle of the column. A line one pixel wide centred on the column's
    // edge would cover half of each of two columns instead.
    EXPECT_EQ(marker->points[0].x, std::floor(chart.toPixelX(10000.0)) + 0.5);
    EXPECT_EQ(marker->stroke.colour, kPriceMarkerColour);
    const auto legendBox = std::find_if(
        canvas.ops.begin(), canvas.ops.end(),
        [&](const PlotOp& op) { return op.kind == PlotOp::Kind::fill && op.rect == l.legend; });
    ASSERT_NE(legendBox, canvas.ops.end());
    EXPECT_FALSE(legendBox->clipped);
    EXPECT_LT(legendBox->opacity, 255) << "the grid shows through a little";
}

// How far a point is from a polyline whose points go up in x (a vertical run included).
double distanceToPolyline(const PlotPoint& p, const std::vector<PlotPoint>& line) {
    // Stays infinite when no stretch lies near the point, which fails whatever limit the caller
    // sets.
    double nearest = std::numeric_limits<double>::infinity();
    // The search needs x in rising order. It starts two pixels left of the point, and the loop
    // steps back one more, as the stretch that begins before that line may still reach across it.
    const auto first = std::lower_bound(line.begin(), line.end(), p.x - 2.0,
                                        [](const PlotPoint& q, double x) { return q.x < x; });
    for (auto a = first == line.begin() ? first : first - 1; a + 1 < line.end(); ++a) {
        const PlotPoint& b = *(a + 1);
        // Stretches that begin more than two pixels to the right are farther away than the limits
        // checked here, 0.125 and 1.125, and so are all after them. This keeps 200000 points quick
        // to check.
        if (a->x > p.x + 2.0) {
            break;
        }
        const double dx = b.x - a->x;
        const double dy = b.y - a->y;
        const double length = dx * dx + dy * dy;
        // The foot of the perpendicular, held to the stretch. From (0, 0) to (4, 0) the point (5,
        // 3) gives 20 / 16 = 1.25, held to 1, so the distance is taken from the end (4, 0). A
        // stretch of no length would divide by zero and is treated as its one point.
        const double t =
            length > 0 ? std::clamp(((p.x - a->x) * dx + (p.y - a->y) * dy) / length, 0.0, 1.0)
                       : 0.0;
        nearest = std::min(nearest, std::hypot(a->x + t * dx - p.x, a->y + t * dy - p.y));
    }
    return nearest;
}

// The one polyline a chart of one curve draws, and the curve's points in pixels.
std::pair<std::vector<PlotPoint>, std::vector<PlotPoint>> drawnAndExact(
    const std::vector<PayoffPoint>& points, std::int32_t width, std::int32_t height) {
    PriceChart chart = chartOf({curveOf(points)});
    layOut(chart, width, height);
    RecordingPlotCanvas canvas;
    chart.draw(canvas);
    const std::vector<PlotOp> curves = canvas.only(PlotOp::Kind::polyline);
    // An ASSERT can't be used in a function that returns a value, so the return below also copes
    // with there being no curve.
    EXPECT_EQ(curves.size(), 1U);
    std::vector<PlotPoint> exact;
    // Mapped by the same chart after its layout, so these share the drawn line's scale. The points
    // have to be finite and in price order already, as they are used here as given.
    for (const PayoffPoint& p : points) {
        exact.push_back({chart.toPixelX(p.x), chart.toPixelY(p.y)});
    }
    return {curves.empty() ? std::vector<PlotPoint>{} : curves.front().points, exact};
}

// A smooth curve is drawn through few of its points, passing within an eighth of a pixel of
// every one; a curve of far more points than columns is first cut to each column's first,
// highest, lowest and last point, which the line passes within a pixel of every point.
TEST(PriceChartDraw, CurvesAreDrawnThroughFewPointsCloseToAllOfThem) {
    const std::vector<PayoffPoint> smooth = test::calendarProfit(30.0, 2000);
    const auto [line, exact] = drawnAndExact(smooth, 1600, 1000);
    // Fewer points must not cost accuracy, so this limit and the distance check below belong
    // together: either is easy to meet alone.
    EXPECT_LT(line.size(), smooth.size() / 5);
    for (const PlotPoint& p : exact) {
        EXPECT_LE(distanceToPolyline(p, line), 0.125 + 1e-9) << p.x << ", " << p.y;
    }
    // The ends are kept exactly, not just closely, so the line starts and stops where the curve
    // does.
    EXPECT_EQ(line.front(), exact.front());
    EXPECT_EQ(line.back(), exact.back());

    // A fixed seed repeats the same walk on every run. The standard leaves the method of
    // normal_distribution open, so another library may walk differently, and the limits must not
    // lean on one walk.
    std::mt19937 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    std::vector<PayoffPoint> walk;
    double y = 0.0;
    for (int i = 0; i < 200000; ++i) {
        y += step(random);
        walk.push_back({static_cast<double>(i), y});
    }
    const auto [dense, all] = drawnAndExact(walk, 800, 500);
    // Four points a column, first, highest, lowest and last. The plot is narrower than the 800
    // pixels of the chart, so the true number of columns is smaller still.
    EXPECT_LE(dense.size(), 4U * 800U);
    double farthest = 0.0;
    for (const PlotPoint& p : all) {
        farthest = std::max(farthest, distanceToPolyline(p, dense));
    }
    // The two steps add up: one pixel for the cut to columns and an eighth for the thinning after
    // it.
    EXPECT_LE(farthest, 1.125);
}

TEST(PriceChartDraw, TheCrosshairMarksTheColumnAndItsBoxKeepsOffTheLegend) {
    PriceChart chart = chartOf(test::calendarCurves(400));
    layOut(chart, 1024, 640);
    const ChartLayout& l = chart.chartLayout();
    // Near the left edge, in the middle and near the right edge, so the box has to change sides to
    // stay in the plot.
    for (const double column :
         {double(l.plot.left + 5), (l.plot.left + l.plot.right) / 2.0, double(l.plot.right - 5)}) {
        const std::optional<ChartReadout> readout = chart.readoutAt(column);
        ASSERT_TRUE(readout.has_value());
        RecordingPlotCanvas canvas;
        PixelRect box{};
        // NaN stands for no pointer row, so just the box's place across is checked here; the rows
        // follow below. The box's rectangle comes back through the last argument.
        chart.drawCrosshair(canvas, *readout, kNaN, &box);
        const std::vector<PlotOp> lines = canvas.only(PlotOp::Kind::line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().points[0].x, std::floor(column) + 0.5);
        // Three curves with two dots each, the ring and the dot in it. All three have a value at
        // each of these columns.
        EXPECT_EQ(canvas.only(PlotOp::Kind::dot).size(), 6U) << "a ringed dot on each curve";
        EXPECT_TRUE(test::inside(box, l.plot)) << column;
        EXPECT_FALSE(test::overlap(box, l.legend)) << column;
        EXPECT_FALSE(box.left <= column && column < box.right) << "the box is beside the line";
        const std::vector<PlotOp> texts = canvas.only(PlotOp::Kind::text);
        // One line for the price and one for each of the three curves.
        ASSERT_EQ(texts.size(), 4U);
        for (const PlotOp& text : texts) {
            EXPECT_TRUE(test::inside(text.rect, box)) << test::narrow(text.text);
        }
        // Off the pointer's row: below it, or above where there is no room below, or else clear
        // of the legend beside which the pointer is.
        const double middle = (l.plot.top + l.plot.bottom) / 2.0;
        // The last row leaves 10 pixels below it, too few for four lines of 14, so the box has to
        // go above. The middle one has room below, which is why its exact place can be checked.
        for (const double row : {l.plot.top + 40.0, middle, l.plot.bottom - 10.0}) {
            RecordingPlotCanvas beside;
            chart.drawCrosshair(beside, *readout, row, &box);
            EXPECT_TRUE(box.top > row || box.bottom < row) << column << ", " << row;
            EXPECT_TRUE(test::inside(box, l.plot));
            EXPECT_FALSE(test::overlap(box, l.legend)) << column << ", " << row;
            if (row == middle) {
                // Half of the 14 pixel line is 7, counted from the row cut to a whole pixel.
                EXPECT_EQ(box.top, static_cast<std::int32_t>(row) + 7) << "half a line below";
            }
        }
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Bands shade the plot's columns between their prices under the grid and the curves, turned when
// given high to low and cut to the plot where they reach past it; bars count in the values' range;
// both are named in the legend, a bar's name once.
constexpr Rgb kBand{31, 119, 180};

TEST(PriceChartBands, ShadeTheirColumnsUnderTheGridAndAreNamed) {
    PriceChart chart = chartOf({curveOf(diagonal(), u"Сейчас")}, false);
    // The bands test one case each: plain, given high to low, reaching past the data's start at 0
    // and without a name, and with an end that is NaN. The second lies inside the first, so their
    // colours add up.
    chart.setPriceBands({{20.0, 80.0, kBand, 40, u"95 %"},
                         {60.0, 40.0, kBand, 40, u"68 %"},
                         {-50.0, 10.0, kBand, 40, u""},
                         {kNaN, 10.0, kBand, 40, u"нет"}});
    // Each bar has a price and the two ends of its values. The first reaches above the curve's
    // highest value, 100, so the range has to grow: from 0 to 140 with 6% added it ends at 148.4.
    chart.setValueBars({{50.0, 120.0, 140.0, kInk, u"Спрос–предложение"},
                        {70.0, 65.0, 75.0, kInk, u"Спрос–предложение"}});
    ASSERT_EQ(chart.priceBands().size(), 3U) << "a band without a finite end is left out";
    EXPECT_EQ(chart.priceBands()[1].low, 40.0);
    EXPECT_GT(chart.fittedValueRange().high, 140.0) << "the bar's top is in sight";
    layOut(chart, 800, 500);
    const ChartLayout& l = chart.chartLayout();
    std::vector<std::u16string> names;
    for (const LegendRow& row : l.legendRows) {
        names.push_back(row.name);
    }
    // Curves, bands, then bars. The band without a name has no row and the two bars share one.
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"Сейчас", u"95 %", u"68 %", u"Спрос–предложение"}));
    EXPECT_EQ(l.legendRows[1].sample, LegendRow::Sample::band);
    EXPECT_EQ(l.legendRows[3].sample, LegendRow::Sample::bar);

    // Plain fills of the stretches between the bands' edges, each in the bands over it laid on
    // the white plot: 40 of 255 of the band's colour once, twice where the 68 % band lies over it.
    RecordingPlotCanvas canvas;
    chart.draw(canvas);
    // A shade starts at the column its low price falls in and, by the rounding up further down,
    // ends after the column its high price falls in, so columns covered in part are shaded whole.
    const auto column = [&](double x) {
        return static_cast<std::int32_t>(std::floor(chart.toPixelX(x)));
    };
    // Lays the band's colour at 40 of 255 over the ground, which keeps 215; adding 127 before the
    // division rounds to the nearest. The red of 31 over white's 255 gives 56192 / 255, so 220,
    // and laid over that again 190.
    const auto laid = [](Rgb ground) {
        const auto channel = [](int below, int above) {
            return static_cast<std::uint8_t>((below * 215 + above * 40 + 127) / 255);
        };
        return Rgb{channel(ground.red, kBand.red), channel(ground.green, kBand.green),
                   channel(ground.blue, kBand.blue)};
    };
    const Rgb once = laid(kChartBackground);
    const Rgb twice = laid(once);
    const auto end = [&](double x) {
        return static_cast<std::int32_t>(std::ceil(chart.toPixelX(x)));
    };
    // The edges cut the shade into stretches that meet without a gap or an overlap: the wide band
    // is split at 40 and 60, and each piece starts at the very column where the last one ended.
    // The band from -50 starts at the plot's left edge.
    const std::vector<std::pair<PixelRect, Rgb>> expected{
        {{l.plot.left, l.plot.top, end(10.0), l.plot.bottom}, once},
        {{column(20.0), l.plot.top, column(40.0), l.plot.bottom}, once},
        {{column(40.0), l.plot.top, end(60.0), l.plot.bottom}, twice},
        {{end(60.0), l.plot.top, end(80.0), l.plot.bottom}, once}};
    std::vector<PlotOp> shaded;
    // One past the last index, so it stays larger than any real one if no shade is found.
    std::size_t firstShade = canvas.ops.size();
    for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
        const PlotOp& op = canvas.ops[i];
        if (op.kind == PlotOp::Kind::fill && (op.colour == once || op.colour == twice)) {
            shaded.push_back(op);
            firstShade = std::min(firstShade, i);
        }
    }
    ASSERT_EQ(shaded.size(), expected.size());
    for (std::size_t i = 0; i < shaded.size(); ++i) {
        EXPECT_EQ(shaded[i].rect, expected[i].first) << i;
        EXPECT_EQ(shaded[i].colour, expected[i].second) << i;
        // Full opacity, as the mixing is already in the colour; a translucent fill would mix a
        // second time.
        EXPECT_EQ(shaded[i].opacity, 255) << i;
    }
    // The place of the first match in the order of drawing, or the number of operations when there
    // is none.
    const auto firstOf = [&](PlotOp::Kind kind, Rgb colour) {
        return static_cast<std::size_t>(
            std::find_if(canvas.ops.begin(), canvas.ops.end(),
                         [&](const PlotOp& op) { return op.kind == kind && op.colour == colour; }) -
            canvas.ops.begin());
    };
    // The background is operation 0.
    EXPECT_EQ(firstShade, 1u) << "on the bare plot, after the background";
    EXPECT_LT(firstShade, firstOf(PlotOp::Kind::fill, kChartGridColour)) << "under the grid";
    const std::vector<PlotOp> lines = canvas.only(PlotOp::Kind::line);
    // Unlike the price marker, a bar stands at the exact position of its price, not moved to the
    // middle of a column, so the x can be compared with ==.
    const auto bar = std::find_if(lines.begin(), lines.end(), [&](const PlotOp& op) {
        return op.clipped && op.points[0].x == chart.toPixelX(50.0);
    });
    ASSERT_NE(bar, lines.end());
    EXPECT_DOUBLE_EQ(bar->points[0].y, chart.toPixelY(120.0));
    EXPECT_DOUBLE_EQ(bar->points[1].y, chart.toPixelY(140.0));
}

// The readout names the price axis as asked and words each value as asked; the value ticks carry
// their unit.
TEST(PriceChartReadout, TakesItsWordsAndTheValuesUnitFromItsFormat) {
    PriceChart chart = chartOf({curveOf(diagonal(), u"Март")}, false);
    // The function gets the curve's index, the price and the value, and its text replaces the
    // value's usual wording. The price line keeps the decimals of the ticks, so the same 37.3
    // shows as 37 there and as 37.3 in the curve's own text.
    chart.setReadoutFormat({u"Страйк", [](std::size_t curve, double price, double value) {
                                return formatInteger(static_cast<std::int64_t>(curve)) + u" " +
                                       formatFixed(price, 1) + u" " + formatFixed(value, 2) + u" %";
                            }});
    // Set before the layout, which words the tick labels and measures the room they need with the
    // unit included.
    chart.setValueSuffix(u" %");
    layOut(chart, 800, 500);
    EXPECT_EQ(chart.readoutLines({37.3, {12.5}}),
              (std::vector<std::u16string>{u"Страйк: 37", u"Март: 0 37.3 12.50 %"}));
    for (const ChartTick& tick : chart.chartLayout().yTickMarks) {
        EXPECT_TRUE(tick.label.ends_with(u" %")) << utf8(tick.label);
    }
}

}  // namespace
}  // namespace velmora
