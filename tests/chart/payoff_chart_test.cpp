/*
 * Checks how PayoffChart lays out a curve, converts between values and pixels, and draws, without
 * needing a real screen. A layout call measures labels with a FixedMeasurer and stores the ranges,
 * plot area and scales in the chart; the conversions and draw() then work from that stored state,
 * so the layout has to come first. Drawing goes to a RecordingCanvas, and the tests pick its
 * recorded operations apart by kind and pen colour. Inputs such as the price live in the shared
 * calcParams(), so tests that set them also call test::resetRunState() to keep them from reaching
 * other tests.
 */
#include "chart/payoff_chart.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "inputs/calc_params.h"
#include "strategy/payoff_curve.h"
#include "support/recording_canvas.h"
#include "support/run_state.h"

namespace velmora {
namespace {

using test::Call;
using test::ends;
using test::FixedMeasurer;
using test::kBlack;
using test::Op;
using test::RecordingCanvas;

// The pen colour is how the tests tell line kinds apart: blue for the zero lines, green for strike
// ticks, red for the price mark. The frame and the first curve are both black, but the frame is
// recorded as a rect and the curve as lines.
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};

// Pairs the two lists by index. The loop runs over xs, so ys must have at least as many entries; a
// shorter ys would be read past its end.
std::vector<PayoffPoint> pointsAt(std::vector<double> xs, std::vector<double> ys) {
    std::vector<PayoffPoint> points;
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back({xs[i], ys[i]});
    return points;
}

// The strike is the one value that varies between the legs made here; the chart tests depend on it
// alone to place the ticks.
void addCall(Combination& combination, std::int32_t strike) {
    combination.addLeg(std::make_unique<Leg>(0.0, 14300.0, 1, false, true, strike));
}

TEST(ChartFontTest, EightPointCourierNewAtTheScreenResolution) {
    struct Row {
        const char* reason;
        std::int32_t dpi;
        std::int32_t height;
    };
    // The expected height is the negated, truncated quotient of 8 * dpi / 72. At 96 dpi that is
    // 768 / 72 = 10.67, so -10, and at 120 dpi it is 960 / 72 = 13.33, so -13.
    const Row rows[] = {
        {"the standard screen", 96, -10},
        {"a doubled screen: 1536 / 72 truncates", 192, -21},
        {"125 %: 960 / 72 truncates", 120, -13},
    };
    for (const Row& row : rows) {
        const FontDescription font = chartLabelFont(row.dpi);
        EXPECT_EQ(font.height, row.height) << row.reason;
        EXPECT_EQ(font.face, u"Courier New") << row.reason;
        EXPECT_EQ(font.weight, 400) << row.reason;
    }
    // The static charts are built before there is a screen to ask.
    EXPECT_EQ(fullChart.labelFont().height, -10);
    EXPECT_EQ(previewChart.labelFont().height, -10);
}

// One curve with the ranges and the label space its layout must give. labelWidth is the wider of
// the two y labels in pixels, at 5 pixels a character, and the expected plotLeft and xScale both
// follow from it.
struct LayoutRow {
    const char* reason;
    std::vector<PayoffPoint> points;
    double xMin, xMax, yMin, yMax;
    std::int32_t labelWidth;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as LayoutRow. Failures then show the reason instead of a dump of the struct's
// contents.
void PrintTo(const LayoutRow& row, std::ostream* out) {
    *out << row.reason;
}

class ChartLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

// The full chart's rectangle (2, 2, 238, 190) with 5-pixel characters 13 pixels high.
TEST_P(ChartLayoutTest, RangesLabelSpaceAndScales) {
    const LayoutRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    FixedMeasurer window(5, 13);
    PayoffChart chart;
    chart.layoutCurve(window, row.points, nullptr, 2, 2, 238, 190);

    EXPECT_TRUE(chart.hasCurve());
    EXPECT_EQ(chart.xMin, row.xMin);
    EXPECT_EQ(chart.xMax, row.xMax);
    EXPECT_EQ(chart.yMin, row.yMin);
    EXPECT_EQ(chart.yMax, row.yMax);
    // The y labels stand to the left of the plot, so their width moves its left edge: with 15
    // pixels of labels, plotLeft is 17.
    EXPECT_EQ(chart.plotLeft, 2 + row.labelWidth);
    EXPECT_EQ(chart.plotTop, 2);
    EXPECT_EQ(chart.plotRight, 238);
    // The x labels take one 13-pixel text row below the plot, so its bottom is 190 - 13 = 177.
    EXPECT_EQ(chart.plotBottom, 177);
    EXPECT_EQ(chart.labelHeight, 13);
    // The curve keeps 3 pixels away from the frame on both sides, hence the 6. For the one-point
    // row this is (236 - 15 - 6) / 2 = 107.5 pixels per unit. The comparison is exact, so even a
    // change in the order of the floating-point operations can fail it.
    EXPECT_EQ(chart.xScale, (236.0 - row.labelWidth - 6.0) / (row.xMax - row.xMin));
    // The same margin applies vertically: 177 - 2 - 6 = 169 rows for the y range.
    EXPECT_EQ(chart.yScale, 169.0 / (row.yMax - row.yMin));
    // Both y labels measured in the label font, which is put back afterwards.
    ASSERT_EQ(window.measuredIn.size(), 2u);
    EXPECT_EQ(window.measuredIn[0], &chart.labelFont());
    EXPECT_EQ(window.measuredIn[1], &chart.labelFont());
    EXPECT_EQ(window.font(), nullptr);
}

// The expected label widths are character counts times 5: "249" and "251" give 15, "-30000" gives
// 30, and "70" beside "-8" gives 10. The generator names the cases by index because the reasons
// contain spaces and punctuation, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Curves, ChartLayoutTest,
    ::testing::Values(
        LayoutRow{"one point: both ranges widen by 1 each way", pointsAt({14000}, {250}), 13999,
                  14001, 249, 251, 15},
        LayoutRow{"flat curve: only y widens", pointsAt({10000, 10100, 10200}, {-50, -50, -50}),
                  10000, 10200, -51, -49, 15},
        LayoutRow{"the wider y label is yMin: six characters of -30000, so plotLeft 32",
                  pointsAt({10000, 10100, 10200}, {1500, -30000, 1500}), 10000, 10200, -30000, 1500,
                  30},
        LayoutRow{"the wider y label is yMax", pointsAt({10000, 10100}, {123456, -5}), 10000, 10100,
                  -5, 123456, 30},
        LayoutRow{"extremes in the middle of the curve, not at its ends",
                  pointsAt({100, 200, 300, 400}, {0, 70, -8, 0}), 100, 400, -8, 70, 10},
        LayoutRow{"labels are the rounded range ends", pointsAt({0, 1}, {-0.4, 99.6}), 0, 1, -0.4,
                  99.6, 15}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

// Where adding 1 no longer changes a value, an empty range still widens, by the value's next
// neighbour on that side, so the scales stay finite and the curve is drawn in the plot area.
TEST(ChartRangeTest, AnEmptyRangeWidensBeyondTheResolutionOfOne) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The two sides behave differently because the spacing of doubles doubles at 2^53. Below it
    // whole numbers are still exact, while the next double above it is 2^53 + 2.
    constexpr double k2p53 = 9007199254740992.0;  // 2^53: v + 1 rounds back to v, v - 1 does not
    struct Row {
        const char* reason;
        double value, low, high;
    };
    const Row rows[] = {
        {"a price of 1e300", 1e300, std::nextafter(1e300, -kInf), std::nextafter(1e300, kInf)},
        {"a loss of 1e300", -1e300, std::nextafter(-1e300, -kInf), std::nextafter(-1e300, kInf)},
        {"2^53: 1 below, the next neighbour above", k2p53, k2p53 - 1.0,
         std::nextafter(k2p53, kInf)},
        {"the largest double: nothing above it", kMax, std::nextafter(kMax, 0.0), kMax},
        {"the lowest double: nothing below it", -kMax, -kMax, std::nextafter(-kMax, 0.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        FixedMeasurer window(5, 13);
        PayoffChart chart;
        // Two identical points give both axes an empty range, so one row checks the widening of x
        // and y together.
        const auto points = pointsAt({row.value, row.value}, {row.value, row.value});
        chart.layoutCurve(window, points, nullptr, 2, 2, 238, 190);
        EXPECT_EQ(chart.xMin, row.low);
        EXPECT_EQ(chart.xMax, row.high);
        EXPECT_EQ(chart.yMin, row.low);
        EXPECT_EQ(chart.yMax, row.high);
        // An assertion rather than an expectation: with an infinite or zero scale the pixel checks
        // below would have no meaning.
        ASSERT_TRUE(std::isfinite(chart.xScale) && chart.xScale > 0.0);
        ASSERT_TRUE(std::isfinite(chart.yScale) && chart.yScale > 0.0);
        const std::int32_t column = chart.toScreenX(row.value);
        const std::int32_t line = chart.toScreenY(row.value);
        // The widened value must land within the 3-pixel margin, also where the range could grow
        // to one side only, as at the largest double.
        EXPECT_GE(column, chart.plotLeft + 3);
        EXPECT_LE(column, chart.plotRight - 3);
        EXPECT_GE(line, chart.plotTop + 3);
        EXPECT_LE(line, chart.plotBottom - 3);

        RecordingCanvas canvas;
        chart.draw(canvas);
        const std::vector<Op> curve = canvas.only(Call::line, kBlack);
        // Two points give two segments, since the first segment runs from the first point to
        // itself. Both points share one pixel here, so the second segment has no length either.
        ASSERT_EQ(curve.size(), 2u);
        EXPECT_EQ(ends(curve[1]), (PixelRect{column, line, column, line}));
    }
}

TEST(ChartMappingTest, OnePointMapsToTheMiddle) {
    FixedMeasurer window(5, 13);
    PayoffChart chart;
    const auto points = pointsAt({14000}, {250});
    chart.layoutCurve(window, points, nullptr, 2, 2, 238, 190);
    // With 15 pixels of labels the middle column is (20 + 235) / 2 = 127.5. Screen positions are
    // whole pixels, so the point lands on 127, and the tolerance of 0.5 below is used up exactly.
    const double middleX = (chart.plotLeft + 3 + chart.plotRight - 3) / 2.0;
    const double middleY = (chart.plotTop + 3 + chart.plotBottom - 3) / 2.0;
    EXPECT_LE(std::abs(chart.toScreenX(14000) - middleX), 0.5);
    EXPECT_LE(std::abs(chart.toScreenY(250) - middleY), 0.5);
}

// The full chart's rectangle with 30-pixel y labels: 200 columns for 200 units and 169 rows for 169
// units, so both scales are exactly 1.
class ExactChartTest : public ::testing::Test {
protected:
    // At 10 pixels a character, "-69" and "100" are both 30 wide, which puts plotLeft at 32. The
    // curve then spans columns 35 to 235 and rows 5 to 174. A failed assertion here keeps the test
    // body from running, so the pixel numbers in the tests can rely on these scales.
    void SetUp() override {
        FixedMeasurer window(10, 13);
        chart.layoutCurve(window, points_, nullptr, 2, 2, 238, 190);
        ASSERT_EQ(chart.plotLeft, 32);
        ASSERT_EQ(chart.xScale, 1.0);
        ASSERT_EQ(chart.yScale, 1.0);
    }
    const std::vector<PayoffPoint> points_ = pointsAt({10000, 10200}, {-69, 100});
    PayoffChart chart;
};

TEST_F(ExactChartTest, RangeEndsSitThreePixelsInsideTheFrame) {
    EXPECT_EQ(chart.toScreenX(10000), 35);
    EXPECT_EQ(chart.toScreenX(10200), 235);
    EXPECT_EQ(chart.toScreenY(100), 5);
    EXPECT_EQ(chart.toScreenY(-69), 174);
    // The position is 35 + 0.99 = 35.99, which becomes 35.
    EXPECT_EQ(chart.toScreenX(10000.99), 35) << "truncated, not rounded";
    EXPECT_EQ(chart.fromScreenX(35), 10000);
    EXPECT_EQ(chart.fromScreenY(174), -69);
}

// The conversion to pixels drops the fraction, so the way back gives the value at the pixel's left
// edge: at or below x, and less than one pixel's worth of value away.
TEST(ChartMappingTest, PixelToValueUndoesValueToPixelDownToOnePixel) {
    FixedMeasurer window(5, 13);
    PayoffChart chart;
    const auto points = pointsAt({10000, 10700, 19000}, {-1234.5, 300, 5000});
    chart.layoutCurve(window, points, nullptr, 65, 145, 236, 230);
    // The y labels are at most 5 characters, 25 pixels, so 140 columns cover 9000 units, about 64
    // units a pixel. A step of 37.25 is smaller than that, so the loop samples every column, at
    // varying distances from its left edge.
    for (double x = chart.xMin; x <= chart.xMax; x += 37.25) {
        const double back = chart.fromScreenX(chart.toScreenX(x));
        EXPECT_LE(back, x) << x;
        EXPECT_LT(x - back, 1.0 / chart.xScale) << x;
    }
}

TEST_F(ExactChartTest, PlotContainsIncludesTheFrameEdges) {
    // All four edges belong to the plot, and one pixel beyond any of them does not. The right and
    // bottom edges are therefore inclusive, unlike in a half-open rectangle.
    const std::int32_t l = chart.plotLeft, t = chart.plotTop, r = chart.plotRight,
                       b = chart.plotBottom;
    EXPECT_TRUE(chart.plotContains(l, t));
    EXPECT_TRUE(chart.plotContains(r, b));
    EXPECT_TRUE(chart.plotContains(l, b));
    EXPECT_TRUE(chart.plotContains(r, t));
    EXPECT_FALSE(chart.plotContains(l - 1, t));
    EXPECT_FALSE(chart.plotContains(r + 1, t));
    EXPECT_FALSE(chart.plotContains(l, t - 1));
    EXPECT_FALSE(chart.plotContains(l, b + 1));
}

TEST_F(ExactChartTest, ValuesFarOutsideSaturateInsteadOfOverflowing) {
    // Converting a double outside the range of a 32-bit integer is undefined behaviour in C++, so
    // the chart has to clamp before it converts. NaN has no side to clamp to and is expected to
    // give the minimum.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(chart.toScreenX(1e300), kMax);
    EXPECT_EQ(chart.toScreenX(-1e300), kMin);
    // Screen rows grow downwards, so a hugely negative value saturates at the largest row, not the
    // smallest.
    EXPECT_EQ(chart.toScreenY(-1e300), kMax);
    EXPECT_EQ(chart.toScreenX(std::nan("")), kMin);
    // double{kMin} makes the subtraction happen in floating point; in 32-bit integers kMin - 35
    // would overflow.
    EXPECT_EQ(chart.fromScreenX(kMin), 10000.0 + (double{kMin} - 35.0));
    EXPECT_EQ(chart.fromScreenY(kMax), 100.0 - (double{kMax} - 5.0));
}

// A curve with a strike grid of 10000..10200, a loss below 10100 and a profit above.
class ChartDrawTest : public ::testing::Test {
protected:
    // The reset must precede the price, or it would wipe it out. The price reaches the chart
    // through calcParams(), as layout() below passes none.
    void SetUp() override {
        test::resetRunState();
        calcParams().price = 10150;
        points_ = pointsAt({10000, 10050, 10100, 10150, 10200}, {-100, -100, -100, 0, 100});
    }
    // Runs after a failed test body as well, so the price set above does not carry over into later
    // tests.
    void TearDown() override { test::resetRunState(); }

    // Passing nullptr lays out the curve without strike ticks or a price mark. At 6 pixels a
    // character "-100" takes 24 pixels, so plotLeft is 26 and the x scale is (236 - 24 - 6) / 200
    // = 1.03.
    void layout(Combination* legs) {
        FixedMeasurer window(6, 13);
        chart_.layoutCurve(window, points_, legs, 2, 2, 238, 190);
    }

    std::vector<PayoffPoint> points_;
    Combination legs_;
    PayoffChart chart_;
};

TEST_F(ChartDrawTest, StepsRunInOrderAndGiveTheCanvasBack) {
    addCall(legs_, 10100);
    layout(&legs_);
    RecordingCanvas canvas;
    chart_.draw(canvas);

    std::vector<Call> kinds;
    std::vector<Rgb> pens;
    for (const Op& op : canvas.ops) {
        // Runs of operations with the same kind and pen collapse into one entry, so the expected
        // list names the drawing steps and not the number of segments or ticks in them.
        if (!kinds.empty() && kinds.back() == op.call && pens.back() == op.pen)
            continue;
        kinds.push_back(op.call);
        pens.push_back(op.pen);
    }
    // In order: labels, frame, zero line, curve, strike ticks, price mark. Later steps paint over
    // earlier ones, so the order decides what stays visible where they meet.
    const std::vector<Call> expectedKinds{Call::text, Call::rect, Call::line,
                                          Call::line, Call::line, Call::line};
    const std::vector<Rgb> expectedPens{kBlack, kBlack, kBlue, kBlack, kGreen, kRed};
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_EQ(pens, expectedPens);
    // The canvas belongs to the caller, so pen and font must be back at what a new RecordingCanvas
    // starts with.
    EXPECT_EQ(canvas.pen(), kBlack);
    EXPECT_EQ(canvas.font(), nullptr);
}

// The drawing calls as comparable records: kind, pen, ends and text.
std::vector<std::tuple<Call, std::uint32_t, PixelRect, std::u16string>> drawn(
    const PayoffChart& chart) {
    RecordingCanvas canvas;
    chart.draw(canvas);
    std::vector<std::tuple<Call, std::uint32_t, PixelRect, std::u16string>> calls;
    for (const Op& op : canvas.ops) {
        // Packs the colour into one integer, red highest, so that tuples compare with a plain ==;
        // kRed becomes 0xFF0000. Font and clip are not part of the record, so drawings that differ
        // only in those compare equal.
        const std::uint32_t pen =
            (std::uint32_t{op.pen.red} << 16) | (std::uint32_t{op.pen.green} << 8) | op.pen.blue;
        calls.emplace_back(op.call, pen, ends(op), op.text);
    }
    return calls;
}

TEST_F(ChartDrawTest, ASecondCurveIsCoveredByTheLayoutAndDrawnBehindTheFirst) {
    constexpr Rgb kGray{128, 128, 128};
    addCall(legs_, 10100);
    const auto second = pointsAt({9900, 10000, 10300}, {-300, -100, 400});
    // Set before layout(), because the ranges are worked out there and must take in both curves: x
    // grows from 10000..10200 to 9900..10300, and y from -100..100 to -300..400.
    chart_.setSecondCurve(second, kGray);
    layout(&legs_);
    EXPECT_EQ(chart_.xMin, 9900);
    EXPECT_EQ(chart_.xMax, 10300);
    EXPECT_EQ(chart_.yMin, -300);
    EXPECT_EQ(chart_.yMax, 400);

    RecordingCanvas canvas;
    chart_.draw(canvas);
    std::vector<Rgb> pens;
    for (const Op& op : canvas.ops) {
        // Only a change of pen adds an entry, so the list shows the order in which the line
        // colours first take over.
        if (op.call == Call::line && (pens.empty() || pens.back() != op.pen))
            pens.push_back(op.pen);
    }
    EXPECT_EQ(pens, (std::vector<Rgb>{kBlue, kGray, kBlack, kGreen, kRed}))
        << "after the zero lines, before the first curve";
    const std::vector<Op> gray = canvas.only(Call::line, kGray);
    ASSERT_EQ(gray.size(), second.size());
    EXPECT_EQ(ends(gray.back()), (PixelRect{chart_.toScreenX(10000), chart_.toScreenY(-100),
                                            chart_.toScreenX(10300), chart_.toScreenY(400)}));
    EXPECT_EQ(canvas.pen(), kBlack);

    // Cleared, the next layout and drawing are those of a chart that never had one.
    chart_.clearSecondCurve();
    // Clearing the curve alone leaves the wider ranges in place; a new layout is needed to bring
    // them back to the first curve's.
    layout(&legs_);
    PayoffChart plain;
    FixedMeasurer window(6, 13);
    plain.layoutCurve(window, points_, &legs_, 2, 2, 238, 190);
    EXPECT_EQ(chart_.yMin, plain.yMin);
    EXPECT_EQ(chart_.xScale, plain.xScale);
    EXPECT_EQ(drawn(chart_), drawn(plain));

    // Sets the curve again so that reset() has something to remove; after clearSecondCurve() the
    // check below would pass whatever reset() did.
    chart_.setSecondCurve(second, kGray);
    chart_.reset();
    EXPECT_TRUE(chart_.secondCurve().empty());
}

TEST_F(ChartDrawTest, LabelsAtTheirCornersInTheLabelFont) {
    layout(nullptr);
    RecordingCanvas canvas;
    chart_.draw(canvas);
    const std::vector<Op> texts = canvas.only(Call::text);
    ASSERT_EQ(texts.size(), 4u);
    // "-100" is 24 pixels wide: plotLeft 26, plotBottom 177.
    ASSERT_EQ(chart_.plotLeft, 26);
    // The clip for the y labels ends at 25, one pixel left of plotLeft, so a label cannot run into
    // the frame.
    const PixelRect column{2, 2, 25, 177};
    struct Expected {
        std::u16string text;
        std::int32_t x, y;
        std::optional<PixelRect> clip;
    };
    // The order is the drawing order: yMax, yMin, xMin, xMax. The lower y label ends on
    // plotBottom, so it starts 13 higher, at 164; the x labels start one row below the frame; the
    // last one is 5 characters wide and starts at 208 to end on plotRight.
    const Expected expected[] = {
        {u"100", 2, 2, column},
        {u"-100", 2, 177 - 13, column},
        {u"10000", 26, 178, std::nullopt},
        {u"10200", 238 - 5 * 6, 178, std::nullopt},  // right edge on plotRight
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
        EXPECT_EQ(texts[i].x0, expected[i].x) << i;
        EXPECT_EQ(texts[i].y0, expected[i].y) << i;
        EXPECT_EQ(texts[i].clip, expected[i].clip) << i;
        EXPECT_EQ(texts[i].font, &chart_.labelFont()) << i;
    }
}

TEST_F(ChartDrawTest, FrameCurveAndBreakEvenLine) {
    layout(nullptr);
    RecordingCanvas canvas;
    chart_.draw(canvas);

    const std::vector<Op> frames = canvas.only(Call::rect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pen, kBlack);
    const PixelRect plot{26, 2, 238, 177};
    EXPECT_EQ(ends(frames[0]), plot);

    const std::vector<Op> curve = canvas.only(Call::line, kBlack);
    ASSERT_EQ(curve.size(), points_.size()) << "one segment to every point, the first included";
    // x and y hold the end of the previous segment. They begin at the first point, so the first
    // expected segment has zero length and the later ones must join without gaps.
    std::int32_t x = chart_.toScreenX(points_[0].x), y = chart_.toScreenY(points_[0].y);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].x0, x) << i;
        EXPECT_EQ(curve[i].y0, y) << i;
        x = chart_.toScreenX(points_[i].x);
        y = chart_.toScreenY(points_[i].y);
        EXPECT_EQ(curve[i].x1, x) << i;
        EXPECT_EQ(curve[i].y1, y) << i;
    }

    const std::vector<Op> zero = canvas.only(Call::line, kBlue);
    ASSERT_EQ(zero.size(), 1u) << "x starts at 10000: no vertical zero line";
    const std::int32_t row = chart_.toScreenY(0);
    EXPECT_EQ(zero[0].y0, row);
    EXPECT_EQ(zero[0].y1, row);
    // The zero line spans the range of the curve, so it stops 3 pixels short of the frame at
    // either end.
    EXPECT_EQ(zero[0].x0, chart_.toScreenX(10000));
    EXPECT_EQ(zero[0].x1, chart_.toScreenX(10200));
}

TEST_F(ChartDrawTest, ZeroLinesOnlyWhereARangeStrictlyStraddlesZero) {
    struct Row {
        const char* reason;
        std::vector<PayoffPoint> points;
        bool vertical;
        bool horizontal;
    };
    // A line needs its range to have one end below zero and the other above. A range that merely
    // touches zero gets none, as the line would lie along the edge of the curve's area.
    const Row rows[] = {
        {"x from -50 to 50, y from -1 to 1", pointsAt({-50, 50}, {-1, 1}), true, true},
        {"lowest profit exactly 0: product 0", pointsAt({100, 200}, {0, 30}), false, false},
        {"highest profit exactly 0", pointsAt({100, 200}, {-30, 0}), false, false},
        {"x from exactly 0", pointsAt({0, 200}, {-30, 30}), false, true},
        {"all losses", pointsAt({100, 200}, {-30, -10}), false, false},
    };
    for (const Row& row : rows) {
        FixedMeasurer window(6, 13);
        chart_.layoutCurve(window, row.points, nullptr, 2, 2, 238, 190);
        RecordingCanvas canvas;
        chart_.draw(canvas);
        bool vertical = false, horizontal = false;
        for (const Op& op : canvas.only(Call::line, kBlue)) {
            const PixelRect line = ends(op);
            const std::int32_t column = chart_.toScreenX(0), row0 = chart_.toScreenY(0);
            // The ends are compared in drawing order: the vertical line runs from yMin up to yMax,
            // the horizontal one from xMin to xMax. Drawn the other way round, they would not
            // match.
            vertical |= line == PixelRect{column, chart_.toScreenY(chart_.yMin), column,
                                          chart_.toScreenY(chart_.yMax)};
            horizontal |= line == PixelRect{chart_.toScreenX(chart_.xMin), row0,
                                            chart_.toScreenX(chart_.xMax), row0};
        }
        EXPECT_EQ(vertical, row.vertical) << row.reason;
        EXPECT_EQ(horizontal, row.horizontal) << row.reason;
        // The flags show that the wanted lines are present; the count shows that there are no
        // other blue lines.
        EXPECT_EQ(canvas.only(Call::line, kBlue).size(),
                  std::size_t{row.vertical} + std::size_t{row.horizontal})
            << row.reason;
    }
}

TEST_F(ChartDrawTest, StrikeTicksInsideTheRangeEndsIncludedAndThePriceMark) {
    // Strikes at both range ends, one twice, and one just outside either end, so an off-by-one in
    // the range check would show.
    for (std::int32_t strike : {10000, 10100, 10100, 10200, 9999, 10201})
        addCall(legs_, strike);
    layout(&legs_);
    RecordingCanvas canvas;
    chart_.draw(canvas);

    std::vector<std::int32_t> columns;
    for (const Op& op : canvas.only(Call::line, kGreen)) {
        // A tick is three one-pixel columns side by side, running from the frame's bottom row at
        // 177 down to 182. For the strike 10000 these are columns 28, 29 and 30.
        EXPECT_EQ(op.x0, op.x1);
        EXPECT_EQ(op.y0, 177);
        EXPECT_EQ(op.y1, 182);
        columns.push_back(op.x0);
    }
    std::vector<std::int32_t> expected;
    // The two legs at 10100 paint the same tick twice; 9999 and 10201 get none.
    for (std::int32_t strike : {10000, 10100, 10100, 10200}) {
        const std::int32_t c = chart_.toScreenX(strike);
        expected.insert(expected.end(), {c - 1, c, c + 1});
    }
    EXPECT_EQ(columns, expected);

    const std::vector<Op> mark = canvas.only(Call::line, kRed);
    ASSERT_EQ(mark.size(), 1u);
    const std::int32_t c = chart_.toScreenX(10150);
    // The price mark stands inside the plot, from 6 rows above the bottom edge down to it, while
    // the strike ticks hang below that edge.
    const PixelRect standing{c, 177 - 6, c, 177};
    EXPECT_EQ(ends(mark[0]), standing);
}

TEST_F(ChartDrawTest, PriceMarkOnlyWithinTheRange) {
    struct Row {
        const char* reason;
        std::int32_t price;
        bool marked;
    };
    const Row rows[] = {{"at xMin", 10000, true},
                        {"at xMax", 10200, true},
                        {"below", 9999, false},
                        {"above", 10201, false}};
    for (const Row& row : rows) {
        FixedMeasurer window(6, 13);
        // This overload takes the price as an argument instead of from calcParams(). legs_ has no
        // legs here: a combination that is present is enough for the price mark, even without
        // strikes.
        chart_.layoutCurve(window, points_, &legs_, row.price, 2, 2, 238, 190);
        RecordingCanvas canvas;
        chart_.draw(canvas);
        EXPECT_EQ(canvas.only(Call::line, kRed).size(), row.marked ? 1u : 0u) << row.reason;
    }
}

TEST_F(ChartDrawTest, NoMarkersWithoutACombination) {
    // The shared price of 10150 lies within the range, so it is the null combination alone that
    // suppresses the red mark.
    layout(nullptr);
    RecordingCanvas canvas;
    chart_.draw(canvas);
    EXPECT_TRUE(canvas.only(Call::line, kGreen).empty());
    EXPECT_TRUE(canvas.only(Call::line, kRed).empty());
}

// Run under the sanitizers: nothing may read a point of an empty curve.
TEST(ChartEmptyCurveTest, KeepsTheRectangleAndDrawsTheFrameAlone) {
    // The combination has a leg, but buildCurve() is not called, so its curve stays empty. The
    // leg's strike makes the missing tick below a real check.
    Combination empty;
    addCall(empty, 10000);
    FixedMeasurer window(6, 13);
    PayoffChart chart;
    chart.layoutCombination(window, empty, 65, 145, 236, 230);

    EXPECT_FALSE(chart.hasCurve());
    EXPECT_EQ(chart.combination, &empty);
    EXPECT_EQ(chart.points, &empty.curve());
    EXPECT_TRUE(window.measuredIn.empty());
    // With no labels to make room for, the plot area is the whole rectangle that was passed in.
    EXPECT_TRUE(chart.plotContains(65, 145));
    EXPECT_TRUE(chart.plotContains(236, 230));
    // An empty curve has no range to derive a scale from, yet converting a pixel must still give a
    // finite value and not divide by zero.
    EXPECT_TRUE(std::isfinite(chart.fromScreenX(100)));
    EXPECT_TRUE(std::isfinite(chart.fromScreenY(200)));

    RecordingCanvas canvas;
    chart.draw(canvas);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].call, Call::rect);
    const PixelRect outer{65, 145, 236, 230};
    EXPECT_EQ(ends(canvas.ops[0]), outer);
}

TEST(ChartBindingTest, TheChartReadsTheCombinationsOwnCurve) {
    test::resetRunState();
    calcParams().price = 1000;
    // buildCurve() reads these inputs, so they are set before it runs. Three strikes 100 apart
    // span 200, the x range expected below.
    calcParams().strikeStep = 100;
    calcParams().strikeCount = 3;
    Combination combination;
    combination.totalPrice = -50.0;  // no legs: a flat profit of the premium received
    buildCurve(combination);
    FixedMeasurer window(6, 13);
    PayoffChart chart;
    chart.layoutCombination(window, combination, 2, 2, 238, 190);
    // Reset as soon as the layout is done and before the assertion below, which would leave the
    // function on failure and skip a later reset. The checks also show that the finished layout
    // does not depend on the shared inputs any more.
    test::resetRunState();

    // Addresses are compared, not contents: the chart points at the combination's curve and holds
    // no copy, so the combination must outlive the chart's use of it or be released with reset().
    EXPECT_EQ(chart.points, &combination.curve());
    EXPECT_EQ(chart.combination, &combination);
    ASSERT_TRUE(chart.hasCurve());
    EXPECT_EQ(chart.xMax - chart.xMin, 200.0);
    // The flat profit of 50 is an empty y range, widened by 1 each way to 49..51.
    EXPECT_EQ(chart.yMin, 49.0);
    EXPECT_EQ(chart.yMax, 51.0);

    chart.reset();
    EXPECT_EQ(chart.points, nullptr);
    EXPECT_EQ(chart.combination, nullptr);
    EXPECT_FALSE(chart.hasCurve());
}

}  // namespace
}  // namespace velmora
