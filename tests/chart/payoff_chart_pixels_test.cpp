/*
 * Paints the payoff chart and single canvas operations into small in-memory images and checks the
 * resulting pixels by exact colour. The chart tests lay the chart out with a text measurer, draw
 * it, and then find the pixels to check through the chart's own coordinates, so the layout has to
 * come before the drawing. The canvas tests draw lines, rectangles and text directly, one of them
 * against a plain pixel-by-pixel reference. The chart also depends on the run's shared calculation
 * parameters, which the fixture resets before and after each test.
 */
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "gui/widgets/qt_canvas.h"
#include "inputs/calc_params.h"
#include "support/run_state.h"

namespace velmora {
namespace {

const QColor kBackground(200, 200, 200);  // not the brush's white, so the fill shows
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

QImage blankImage() {
    // The format has no alpha, so pixels read back as opaque colours that compare equal to the
    // constants above. The size leaves a margin around the chart's box, which ends at column 238
    // and row 190.
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Pixels that something painted over the background, in a rectangle of the image.
int paintedIn(const QImage& image, const QRect& area) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // bounds.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += at(image, x, y) != kBackground ? 1 : 0;
        }
    }
    return count;
}

QImage render(const PayoffChart& chart) {
    QImage image = blankImage();
    QPainter painter(&image);
    // Declared after the painter, so it is destroyed first, while the painter it works on still
    // exists.
    QtCanvas canvas(painter);
    chart.draw(canvas);
    return image;
}

// The real label font, but every text reported at most `maxWidth` wide: y labels that the layout
// under-measured must still be cut at the label column.
class NarrowMeasurer : public TextMeasurer {
public:
    explicit NarrowMeasurer(std::int32_t maxWidth) : maxWidth_(maxWidth) {}
    const FontDescription* selectFont(const FontDescription* font) override {
        return real_.selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override {
        TextExtent extent = real_.textExtent(text);
        // Only the width is capped; the height stays real, so the label rows keep their true size.
        extent.width = std::min(extent.width, maxWidth_);
        return extent;
    }

private:
    QtTextMeasurer real_;
    std::int32_t maxWidth_;
};

// A bought call at 10100 net of a premium of 100, sampled every 10 from 10000 to 10200, with legs
// at both range ends and in the middle; the futures price is 10150.
class ChartPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parameters outlive a test, so the price is set on a fresh state and cleared again in
        // TearDown.
        test::resetRunState();
        calcParams().price = 10150;
        for (int i = 0; i <= 20; ++i) {
            const double x = 10000.0 + 10.0 * i;
            // The profit is -100 up to 10100, then rises by 2 per point: 0 at 10150 and 100 at
            // 10200. The break-even thus falls on the futures price.
            points_.push_back({x, std::max(x - 10100.0, 0.0) * 2.0 - 100.0});
        }
        for (std::int32_t strike : {10000, 10100, 10200}) {
            legs_.addLeg(std::make_unique<Leg>(0.0, 10150.0, 1, false, true, strike));
        }
    }
    void TearDown() override { test::resetRunState(); }

    void layout(TextMeasurer& window) {
        chart_.layoutCurve(window, points_, &legs_, 2, 2, 238, 190);
    }

    std::vector<PayoffPoint> points_;
    Combination legs_;
    // Declared last and so destroyed first, before the points and legs it was laid out with.
    PayoffChart chart_;
};

TEST_F(ChartPixelsTest, FrameRunsAlongLeftAndTopAndOnePixelInsideRightAndBottom) {
    QtTextMeasurer window;
    layout(window);
    const QImage image = render(chart_);
    const int l = chart_.plotLeft, t = chart_.plotTop, r = chart_.plotRight, b = chart_.plotBottom;
    const int mark = chart_.toScreenX(10150);
    for (int y = t; y < b; ++y) {
        EXPECT_EQ(at(image, l, y), kBlack) << y;
        EXPECT_EQ(at(image, r - 1, y), kBlack) << y;
        // The plot's right bound is exclusive: the frame's last column is r - 1, and r itself
        // stays untouched.
        EXPECT_EQ(at(image, r, y), kBackground) << y;
    }
    for (int x = l; x < r; ++x) {
        EXPECT_EQ(at(image, x, t), kBlack) << x;
        // The price mark is painted over the frame's bottom edge, so that one column is red
        // instead of black.
        EXPECT_EQ(at(image, x, b - 1), x == mark ? kRed : kBlack) << x;
    }
    EXPECT_EQ(at(image, r, t), kBackground);
    EXPECT_EQ(at(image, l + 1, t + 1), kWhite) << "the inside is filled with the brush";
    EXPECT_EQ(at(image, r - 2, b - 2), kWhite);
}

TEST_F(ChartPixelsTest, BreakEvenRowIsBlueUpToTheRightEndExcluded) {
    QtTextMeasurer window;
    layout(window);
    const QImage image = render(chart_);
    const int row = chart_.toScreenY(0);
    // The zero line spans the columns of the data's range, not the whole width between the frame's
    // edges.
    const int from = chart_.toScreenX(chart_.xMin), to = chart_.toScreenX(chart_.xMax);
    int blue = 0;
    for (int x = from; x < to; ++x) {
        const QColor pixel = at(image, x, row);
        EXPECT_TRUE(pixel == kBlue || pixel == kBlack) << x;  // the curve crosses it once
        blue += pixel == kBlue ? 1 : 0;
    }
    // The curve passes zero once, on a slope, so it can hide only a few columns; four are allowed.
    // A broken line or a curve lying along it would fail.
    EXPECT_GE(blue, to - from - 4);
    // White just before the first column shows that the line starts at xMin and not at the frame.
    EXPECT_EQ(at(image, from - 1, row), kWhite);
    EXPECT_EQ(at(image, to, row), kWhite) << "a line does not paint its end pixel";
    // White above and below the start: the line is one pixel thick.
    EXPECT_EQ(at(image, from, row - 1), kWhite);
    EXPECT_EQ(at(image, from, row + 1), kWhite);
}

TEST_F(ChartPixelsTest, StrikeTicksHangFiveRowsBelowTheFrameAndThePriceMarkStandsSixRowsOnIt) {
    QtTextMeasurer window;
    layout(window);
    const QImage image = render(chart_);
    const int b = chart_.plotBottom;
    std::vector<int> tickColumns;
    for (double strike : {10000.0, 10100.0, 10200.0}) {  // both range ends included
        const int c = chart_.toScreenX(strike);
        // Each tick is three columns wide, centred on its strike, which makes nine columns for the
        // three strikes.
        tickColumns.insert(tickColumns.end(), {c - 1, c, c + 1});
        for (int column = c - 1; column <= c + 1; ++column) {
            for (int y = b; y < b + 5; ++y)
                EXPECT_EQ(at(image, column, y), kGreen) << strike;
            // This row is only required not to be green, so other ink may stand there.
            EXPECT_NE(at(image, column, b + 5), kGreen) << strike;
        }
    }
    // Below the frame, only the ticks are painted in the first row.
    for (int x = chart_.outerLeft; x <= chart_.plotRight; ++x) {
        const bool tick = std::find(tickColumns.begin(), tickColumns.end(), x) != tickColumns.end();
        // The first row under the frame must be green in exactly the gathered columns, which also
        // catches a tick at a wrong place.
        EXPECT_EQ(at(image, x, b), tick ? kGreen : kBackground) << x;
    }
    const int mark = chart_.toScreenX(10150);
    // The six rows are b - 6 to b - 1, so the lowest one lies on the frame's bottom edge.
    for (int y = b - 6; y < b; ++y)
        EXPECT_EQ(at(image, mark, y), kRed) << y;
    EXPECT_NE(at(image, mark, b - 7), kRed);
    EXPECT_EQ(at(image, mark, b), kBackground);
    EXPECT_EQ(at(image, mark + 1, b - 3), kWhite) << "one pixel wide";
}

TEST_F(ChartPixelsTest, YLabelsAreCutAtTheLabelColumn) {
    NarrowMeasurer window(8);  // "-100" is wider than 8 pixels in the label font
    layout(window);
    const QImage image = render(chart_);
    const int l = chart_.plotLeft;
    // The label column starts at 2 and is 8 wide by the capped measure, which puts the frame at
    // 10. The rectangles below then cover columns 2 to 8, and column 9 has to stay empty between
    // label and frame.
    ASSERT_EQ(l, 10);
    const QRect topLabel(chart_.outerLeft, chart_.plotTop, l - 1 - chart_.outerLeft,
                         chart_.labelHeight);
    const QRect bottomLabel(chart_.outerLeft, chart_.plotBottom - chart_.labelHeight,
                            l - 1 - chart_.outerLeft, chart_.labelHeight);
    EXPECT_GT(paintedIn(image, topLabel), 0) << "the yMax label is drawn";
    EXPECT_GT(paintedIn(image, bottomLabel), 0) << "the yMin label is drawn";
    for (const QRect& label : {topLabel, bottomLabel}) {
        for (int y = label.top(); y <= label.bottom(); ++y) {
            // A label that is not cut would leave ink here, over the frame, or in the two white
            // columns inside it.
            EXPECT_EQ(at(image, l - 1, y), kBackground) << y;
            EXPECT_EQ(at(image, l, y), kBlack) << y;
            // On these two rows the frame's own horizontal edges are black inside the plot, so the
            // white checks do not apply.
            if (y == chart_.plotTop || y == chart_.plotBottom - 1)
                continue;  // frame edges
            EXPECT_EQ(at(image, l + 1, y), kWhite) << y;
            EXPECT_EQ(at(image, l + 2, y), kWhite) << y;
        }
    }
}

TEST_F(ChartPixelsTest, NoZeroLineWhenTheLowestProfitIsExactlyZero) {
    for (PayoffPoint& point : points_)
        point.y += 100.0;  // from 0 to 200
    QtTextMeasurer window;
    layout(window);
    // The case needs a minimum of exactly zero, not one close to it; -100 + 100 gives that without
    // rounding.
    ASSERT_EQ(chart_.yMin, 0.0);
    const QImage image = render(chart_);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(at(image, x, y), kBlue) << x << "," << y;
    }
}

TEST_F(ChartPixelsTest, DrawGivesThePainterBackAsItFoundIt) {
    QImage image = blankImage();
    QPainter painter(&image);
    // Pen, brush and font all differ from what the canvas starts with, so one left changed by the
    // drawing shows up below.
    const QPen pen(QColor(255, 0, 255), 3);
    const QFont font(QStringLiteral("DejaVu Serif"), 20);
    painter.setPen(pen);
    painter.setBrush(kBlue);
    painter.setFont(font);
    QtTextMeasurer window;
    layout(window);
    {
        QtCanvas canvas(painter);
        // Placed below the chart's box, which ends at row 190, so the chart cannot paint over it.
        // It shows that the canvas begins with its own pen and brush, not the painter's magenta
        // and blue.
        canvas.rectangle({220, 192, 230, 199});  // a fresh paint: black outline, white inside
        chart_.draw(canvas);
        // Selecting returns the previous choice, so black here and no font on the next line mean
        // that draw put back what it had selected.
        EXPECT_EQ(canvas.selectPen(Rgb{1, 2, 3}), (Rgb{0, 0, 0}));
        EXPECT_EQ(canvas.selectFont(nullptr), nullptr);
    }
    EXPECT_EQ(at(image, 220, 192), kBlack);
    EXPECT_EQ(at(image, 225, 195), kWhite);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush().color(), kBlue);
    EXPECT_EQ(painter.font(), font);
}

TEST(QtCanvasTest, ALinePaintsItsStartPixelAndNotItsEndPixel) {
    struct Row {
        const char* reason;
        QPoint from, to;
        int painted;
    };
    // From here to column 60 the distance is 2147483708, more than a 32-bit integer holds, so the
    // line cannot be measured in that type.
    constexpr int kFar = std::numeric_limits<std::int32_t>::min();
    // The painted count is the longer of the two distances: (40, 10) to (45, 13) gives 5. The far
    // line shows columns 0 to 59, hence 60.
    const Row rows[] = {
        {"horizontal", {10, 10}, {20, 10}, 10},
        {"vertical, upward", {30, 20}, {30, 10}, 10},
        {"shallow diagonal: one pixel per column", {40, 10}, {45, 13}, 5},
        {"steep diagonal: one pixel per row", {70, 0}, {72, 10}, 10},
        {"zero length paints nothing", {50, 50}, {50, 50}, 0},
        {"from far off the image: only the visible part", {kFar, 60}, {60, 60}, 60},
    };
    for (const Row& row : rows) {
        QImage image = blankImage();
        {
            QPainter painter(&image);
            QtCanvas canvas(painter);
            canvas.moveTo(row.from.x(), row.from.y());
            canvas.lineTo(row.to.x(), row.to.y());
        }
        EXPECT_EQ(paintedIn(image, image.rect()), row.painted) << row.reason;
        EXPECT_EQ(at(image, row.to.x(), row.to.y()), kBackground) << row.reason;
        // A line of zero length paints no start pixel, and a start off the image has no pixel to
        // read.
        if (row.painted > 0 && image.rect().contains(row.from)) {
            EXPECT_EQ(at(image, row.from.x(), row.from.y()), kBlack) << row.reason;
        }
    }
}

// The device's line rule written out plainly, pixel by pixel: for each step along the longer axis
// the nearest pixel of the other axis, halves rounding away from the start; the end pixel is not
// painted. Each pixel is filled on its own, as a whole logical pixel.
void referenceLine(QPainter& painter, const QColor& colour, QPoint from, QPoint to) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // A line of zero length has no steps, so nothing is painted and the division by steps below is
    // not reached.
    for (int i = 0; i < steps; ++i) {
        const auto nearest = [&](int delta) {
            const int sign = delta < 0 ? -1 : 1;
            // Integer form of i * |delta| / steps rounded to the nearest, with the sign applied
            // afterwards so both directions round alike. For 5 across and 3 down the rows are 0,
            // 1, 1, 2, 2. Along the longer axis the result is i itself.
            return sign * ((2 * i * std::abs(delta) + steps) / (2 * steps));
        };
        painter.fillRect(QRect(from.x() + nearest(dx), from.y() + nearest(dy), 1, 1), colour);
    }
}

// A rectangle's outline along its left and top edges and one pixel inside the right and bottom
// ones (columns left..right-1, rows top..bottom-1), its inside white.
void referenceRectangle(QPainter& painter, const QColor& colour, QPoint a, QPoint b) {
    // The corners may come in any order. If they share a row or a column, the loops paint nothing.
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            painter.fillRect(QRect(x, y, 1, 1), edge ? colour : kWhite);
        }
    }
}

// Lines are gathered and painted together; the pixels are those of painting every segment on its
// own, with later pens and rectangles over earlier lines, at one and at two device pixels per
// logical pixel. Random polylines: long and short, steep and shallow, partly off the image; at two
// device pixels along rows and columns only, since slanted ones are drawn at device resolution
// there (payoff_chart_zoom_test.cpp).
TEST(QtCanvasTest, PolylinesPaintTheSamePixelsAsEverySegmentAlone) {
    const QColor colours[] = {kBlack, kBlue, kGreen, kRed, QColor(120, 30, 200)};
    for (const int ratio : {1, 2}) {
        // Reseeded for each ratio with a fixed value, so a failing picture can be reproduced with
        // the same standard library.
        std::mt19937 random(20060314);
        std::uniform_int_distribution<int> coordinate(-60, 300);
        std::uniform_int_distribution<int> nearby(-3, 3);
        std::uniform_int_distribution<int> side(-40, 40);
        std::uniform_int_distribution<int> choice(0, 39);
        for (int picture = 0; picture < 150; ++picture) {
            QImage actual(240 * ratio, 200 * ratio, QImage::Format_RGB32);
            // With the ratio set, both painters take logical coordinates, and at 2 each logical
            // pixel covers a block of two by two.
            actual.setDevicePixelRatio(ratio);
            actual.fill(kBackground);
            QImage expected = actual;
            QPainter reference(&expected);
            QPainter painter(&actual);
            {
                QtCanvas canvas(painter);
                // The reference has to begin with the canvas's starting pen, which is black.
                QColor pen = kBlack;
                QPoint at(coordinate(random), coordinate(random));
                canvas.moveTo(at.x(), at.y());
                for (int op = 0; op < 120; ++op) {
                    // Of 40 equally likely picks, one changes the pen, one draws a rectangle, one
                    // moves, and 37 draw lines: 27 short and 10 long.
                    const int pick = choice(random);
                    if (pick == 0) {
                        pen = colours[static_cast<std::size_t>(op) % std::size(colours)];
                        canvas.selectPen(Rgb{static_cast<std::uint8_t>(pen.red()),
                                             static_cast<std::uint8_t>(pen.green()),
                                             static_cast<std::uint8_t>(pen.blue())});
                    } else if (pick == 1) {
                        const QPoint corner = at + QPoint(side(random), side(random));
                        // The current point is not changed here, so the next line must still start
                        // where it was before the rectangle.
                        canvas.rectangle({at.x(), at.y(), corner.x(), corner.y()});
                        referenceRectangle(reference, pen, at, corner);
                    } else if (pick == 2) {
                        at = QPoint(coordinate(random), coordinate(random));
                        canvas.moveTo(at.x(), at.y());
                    } else {
                        // Mostly short steps, as a dense curve makes, and some long ones.
                        QPoint to = pick < 30 ? at + QPoint(nearby(random), nearby(random))
                                              : QPoint(coordinate(random), coordinate(random));
                        if (ratio > 1) {
                            // Keeping one coordinate of the current point makes the line run along
                            // a row for even picks and along a column for odd ones.
                            to = pick % 2 == 0 ? QPoint(to.x(), at.y()) : QPoint(at.x(), to.y());
                        }
                        canvas.lineTo(to.x(), to.y());
                        referenceLine(reference, pen, at, to);
                        at = to;
                    }
                }
            }
            // Both painters finish before the images are compared.
            painter.end();
            reference.end();
            ASSERT_EQ(actual, expected) << "ratio " << ratio << ", picture " << picture;
        }
    }
}

TEST(QtCanvasTest, RectangleOutlinesLeftTopAndOneInsideRightBottom) {
    QImage image = blankImage();
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.rectangle({5, 5, 10, 9});
    }
    for (int y = 4; y <= 9; ++y) {
        for (int x = 4; x <= 10; ++x) {
            // The rectangle {5, 5, 10, 9} covers columns 5 to 9 and rows 5 to 8; the loops add one
            // pixel all round. Outside is decided first, because a pixel such as (5, 9) also meets
            // the edge condition.
            const bool outside = x < 5 || x > 9 || y < 5 || y > 8;
            const bool edge = x == 5 || x == 9 || y == 5 || y == 8;
            const QColor expected = outside ? kBackground : edge ? kBlack : kWhite;
            EXPECT_EQ(at(image, x, y), expected) << x << "," << y;
        }
    }
}

TEST(QtCanvasTest, TextSitsBelowAndRightOfItsTopLeftCorner) {
    const FontDescription description = chartLabelFont(kNoScreenDpi);
    const QFont font = resolveFont(description);
    EXPECT_EQ(font.pixelSize(), 10);
    // QFontInfo describes the font actually matched on the system, where QFont holds only what was
    // asked for.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());

    QImage image = blankImage();
    TextExtent extent;
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        // Selected before measuring, so that the extent and the drawn text use the same font.
        canvas.selectFont(&description);
        extent = canvas.textExtent(u"-30000");
        canvas.textOut(20, 30, u"-30000", nullptr);
    }
    EXPECT_GT(extent.width, 0);
    EXPECT_GT(paintedIn(image, QRect(20, 30, extent.width, extent.height)), 0);
    // Equal counts for the whole image and for the cell mean that nothing was painted elsewhere.
    EXPECT_EQ(paintedIn(image, image.rect()),
              paintedIn(image, QRect(20, 30, extent.width, extent.height)))
        << "no ink outside the text's cell";
}

}  // namespace
}  // namespace velmora
