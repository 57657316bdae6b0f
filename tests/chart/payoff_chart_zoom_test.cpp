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

// Lines of every slope, far ends included, and rectangles drawn at zoom 1 and at zoom 2: every
// logical pixel of the first is a block of 2 x 2 device pixels of the second.
TEST(QtCanvasZoomTest, LinesAndRectanglesAtZoomTwoAreTheZoomOneDrawingDoubled) {
    std::mt19937 random(20060314);
    std::uniform_int_distribution<int> near(-20, 260);
    std::uniform_int_distribution<int> far(-2000000000, 2000000000);
    std::uniform_int_distribution<int> oneIn(0, 9);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int drawing = 0; drawing < 200; ++drawing) {
        std::vector<int> coordinates;
        for (int i = 0; i < 32; ++i) {
            coordinates.push_back(oneIn(random) == 0 ? far(random) : near(random));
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
                canvas.moveTo(coordinates[0], coordinates[1]);
                for (std::size_t i = 2; i + 1 < coordinates.size(); i += 2) {
                    canvas.lineTo(coordinates[i], coordinates[i + 1]);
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

// The full chart of a sold straddle: frame, zero lines, curve, strike ticks and price mark at
// zoom 2 are its zoom-1 pixels doubled. Its labels are drawn at twice the resolution in the same
// cells, aliased like the device's text: only the background, black and the chart's own colours.
class ChartZoomTest : public test::StrategyFixture {};

TEST_F(ChartZoomTest, TheChartAtZoomTwoIsItsZoomOneDrawingDoubled) {
    ASSERT_TRUE(buildStrategy(2, true));
    PayoffChart chart;
    QtTextMeasurer window;
    chart.layoutCombination(window, theCombination, 2, 2, 238, 190);

    std::vector<QRect> cells;
    const auto draw = [&](int zoom) {
        QImage image = blankImage(zoom);
        QPainter painter(&image);
        {
            test::TextCellCanvas canvas(painter);
            chart.draw(canvas);
            cells = canvas.cells;
        }
        painter.end();
        return image;
    };
    const QImage plain = draw(1);
    const QImage zoomed = draw(2);
    ASSERT_EQ(cells.size(), 4U);
    EXPECT_EQ(test::differencesFromDoubled(plain, zoomed, cells), 0);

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
}

}  // namespace
}  // namespace velmora
