#include <cmath>
#include <random>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "chart/payoff_chart.h"
#include "gui/widgets/qt_canvas.h"
#include "strategy/builders.h"
#include "support/strategy_fixture.h"
#include "support/zoom_pixels.h"

namespace velmora {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 200;
const QColor kBackground(200, 200, 200);

// A blank image of kWidth x kHeight logical pixels at the device pixel ratio `zoom`, as a window
// of a zoomed run paints into.
QImage blankImage(int zoom) {
    QImage image(kWidth * zoom, kHeight * zoom, QImage::Format_RGB32);
    image.setDevicePixelRatio(zoom);
    image.fill(kBackground);
    return image;
}

// Lines along rows and columns, far ends included, and rectangles drawn at zoom 1 and at zoom 2:
// every logical pixel of the first is a block of 2 x 2 device pixels of the second.
TEST(QtCanvasZoomTest, RowsColumnsAndRectanglesAtZoomTwoAreTheZoomOneDrawingDoubled) {
    std::mt19937 random(20060314);
    std::uniform_int_distribution<int> near(-20, 260);
    std::uniform_int_distribution<int> far(-2000000000, 2000000000);
    std::uniform_int_distribution<int> oneIn(0, 9);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int drawing = 0; drawing < 200; ++drawing) {
        std::vector<QPoint> points{QPoint(near(random), near(random))};
        for (int i = 1; i < 16; ++i) {
            const int moved = oneIn(random) == 0 ? far(random) : near(random);
            const QPoint last = points.back();
            points.push_back(i % 2 == 0 ? QPoint(moved, last.y()) : QPoint(last.x(), moved));
        }
        const Rgb pen{static_cast<std::uint8_t>(channel(random)),
                      static_cast<std::uint8_t>(channel(random)),
                      static_cast<std::uint8_t>(channel(random))};
        const PixelRect rect{near(random), near(random), near(random), near(random)};
        const auto draw = [&](int zoom) {
            QImage image = blankImage(zoom);
            QPainter painter(&image);
            {
                QtCanvas canvas(painter);
                canvas.rectangle(rect);
                canvas.selectPen(pen);
                canvas.moveTo(points[0].x(), points[0].y());
                for (const QPoint& point : points) {
                    canvas.lineTo(point.x(), point.y());
                }
            }
            painter.end();
            return image;
        };
        const QImage plain = draw(1);
        const QImage zoomed = draw(2);
        ASSERT_EQ(zoomed.size(), QSize(2 * kWidth, 2 * kHeight));
        ASSERT_EQ(test::differencesFromDoubled(plain, zoomed), 0) << "drawing " << drawing;
    }
}

// Above one device pixel per logical pixel a polyline with a slanted segment is drawn at the
// device's resolution: through the centres of its points' pixels, a logical pixel thick, without
// gaps and without antialiasing, and not as enlarged pixels. Far ends and parts off the image
// change nothing in what shows.
TEST(QtCanvasZoomTest, ASlantedPolylineIsDrawnAtDevicePixelsThroughItsPoints) {
    const QColor ink(0, 0, 255);
    struct Row {
        const char* reason;
        test::Polyline points;
    };
    const Row rows[] = {
        {"shallow", {{10, 20}, {200, 60}}},
        {"steep", {{30, 5}, {50, 190}}},
        {"diagonal", {{5, 5}, {150, 150}}},
        {"a payoff curve: flat, rising, flat", {{10, 150}, {80, 150}, {140, 40}, {230, 40}}},
        {"a zigzag of short steps", {{100, 100}, {103, 98}, {105, 103}, {108, 99}, {111, 104}}},
        {"far ends", {{-2000000000, -1999999990}, {2000000000, 2000000010}}},
        {"partly off the image", {{-50, 120}, {120, 80}, {300, 260}}},
    };
    for (const double ratio : {2.0, 3.0, 1.5}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.reason << " at " << ratio);
            QImage image((QSizeF(kWidth, kHeight) * ratio).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(kBackground);
            {
                QPainter painter(&image);
                QtCanvas canvas(painter);
                canvas.selectPen(Rgb{0, 0, 255});
                canvas.moveTo(row.points[0].x(), row.points[0].y());
                for (const QPoint& point : row.points) {
                    canvas.lineTo(point.x(), point.y());
                }
            }
            // In logical pixels: every device pixel painted is within its half width of the line
            // and a device pixel of it; every device pixel whose centre lies on the line, away
            // from the ends, is painted.
            const double slack = 0.5 + 1.0 / ratio;
            int painted = 0;
            int stray = 0;
            int gaps = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QPointF centre((x + 0.5) / ratio, (y + 0.5) / ratio);
                    const double distance = test::distanceToPolylines(centre, {row.points});
                    const bool inked = image.pixelColor(x, y) == ink;
                    ASSERT_TRUE(inked || image.pixelColor(x, y) == kBackground) << "aliased";
                    painted += inked ? 1 : 0;
                    stray += inked && distance > slack ? 1 : 0;
                    const QPointF first = QPointF(row.points.front()) + QPointF(0.5, 0.5);
                    const QPointF last = QPointF(row.points.back()) + QPointF(0.5, 0.5);
                    const bool nearEnd =
                        std::hypot(centre.x() - first.x(), centre.y() - first.y()) < 1.0 ||
                        std::hypot(centre.x() - last.x(), centre.y() - last.y()) < 1.0;
                    gaps += !inked && !nearEnd && distance < 0.5 / ratio ? 1 : 0;
                }
            }
            EXPECT_GT(painted, 0);
            EXPECT_EQ(stray, 0) << "device pixels away from the line";
            EXPECT_EQ(gaps, 0) << "device pixels on the line left out";
            if (ratio == 2.0) {
                EXPECT_GT(test::mixedBlocks(image, 2), 0) << "not a staircase of doubled pixels";
            }
        }
    }
}

// The full chart of a sold straddle at zoom 2: frame, zero lines, strike ticks and price mark are
// its zoom-1 pixels doubled, the curve is drawn at device resolution through the same points and
// lies within a pixel of where zoom 1 draws it. Its labels are drawn at twice the resolution in
// the same cells, aliased like the device's text: only the background, black and the chart's own
// colours.
class ChartZoomTest : public test::StrategyFixture {};

TEST_F(ChartZoomTest, TheChartAtZoomTwoIsItsZoomOneDrawingDoubledButForASmoothCurve) {
    ASSERT_TRUE(buildStrategy(2, true));
    PayoffChart chart;
    QtTextMeasurer window;
    chart.layoutCombination(window, theCombination, 2, 2, 238, 190);

    std::vector<QRect> cells;
    std::vector<test::Polyline> curves;
    const auto draw = [&](int zoom) {
        QImage image = blankImage(zoom);
        QPainter painter(&image);
        {
            test::TextCellCanvas canvas(painter);
            chart.draw(canvas);
            cells = canvas.cells;
            curves = canvas.slantedPolylines();
        }
        painter.end();
        return image;
    };
    const QImage plain = draw(1);
    const QImage zoomed = draw(2);
    ASSERT_EQ(cells.size(), 4U);
    ASSERT_EQ(curves.size(), 1U) << "the curve alone has slanted segments";
    EXPECT_EQ(test::differencesFromDoubled(plain, zoomed, cells, curves), 0);
    EXPECT_GT(test::mixedBlocks(zoomed, 2), 0) << "the curve is smooth";

    const QList<QRgb> palette = {kBackground.rgb(),       QColor(Qt::black).rgb(),
                                 QColor(Qt::white).rgb(), qRgb(0, 0, 255),
                                 qRgb(0, 255, 0),         qRgb(255, 0, 0)};
    int ink = 0;
    for (int y = 0; y < zoomed.height(); ++y) {
        for (int x = 0; x < zoomed.width(); ++x) {
            ASSERT_TRUE(palette.contains(zoomed.pixel(x, y))) << x << "," << y;
            bool inCell = false;
            for (const QRect& cell : cells) {
                inCell = inCell || cell.contains(x / 2, y / 2);
            }
            ink += inCell && zoomed.pixel(x, y) == QColor(Qt::black).rgb() ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0) << "the labels are drawn";
    // Each point of the curve inside the plot keeps its pixel: a device pixel of it is the curve's.
    for (const QPoint& point : curves.front()) {
        if (!QRect(3, 3, 234, 186).contains(point)) {
            continue;
        }
        bool inked = false;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                inked = inked || zoomed.pixel(2 * point.x() + dx, 2 * point.y() + dy) ==
                                     QColor(Qt::black).rgb();
            }
        }
        EXPECT_TRUE(inked) << point.x() << "," << point.y();
    }
}

}  // namespace
}  // namespace velmora
