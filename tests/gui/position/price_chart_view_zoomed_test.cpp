// The price chart view at zoom 2, as Qt's device-pixel scaling draws it: laid out in window
// pixels, drawn at twice as many device pixels, the crosshair under the logical pointer.
#include <cmath>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/position/panels/price_chart_view.h"
#include "support/gui_fixture.h"
#include "support/sample_curves.h"

namespace velmora {
namespace {

// Set during static initialisation, before main() builds the QApplication.
const bool kZoomedByTwo = qputenv("QT_SCALE_FACTOR", "2");

using PriceChartViewZoomedTest = test::GuiTest;

TEST_F(PriceChartViewZoomedTest, DrawsAtTwiceTheDevicePixelsWhereTheLayoutSays) {
    ASSERT_TRUE(kZoomedByTwo);
    PriceChartView view;
    view.resize(800, 500);
    std::vector<ChartCurve> curves = test::calendarCurves();
    view.setPointMarkers(test::zeroCrossings(curves.back().points));
    view.setCurves(std::move(curves));
    view.setPriceMarkers(test::futuresPriceMarker());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);

    const ChartLayout& layout = view.chart().chartLayout();
    EXPECT_EQ(layout.width, 800) << "laid out in window pixels";
    const PixelRect& plot = layout.plot;
    const QPoint at((plot.left + plot.right) * 2 / 3, (plot.top + plot.bottom) / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    const std::optional<ChartReadout> readout = view.readout();
    ASSERT_TRUE(readout.has_value());
    EXPECT_DOUBLE_EQ(readout->price, view.chart().fromPixelX(at.x()));

    const QImage image = test::saveScreenshot(view, QStringLiteral("price-chart-zoom-2.png"))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(1600, 1000));
    // The zero line's logical row is two device rows, and the crosshair's column two columns.
    const int row = static_cast<int>(std::floor(view.chart().toPixelY(0.0)));
    const QColor zero(kChartZeroLineColour.red, kChartZeroLineColour.green,
                      kChartZeroLineColour.blue);
    const QColor crosshair(kChartCrosshairColour.red, kChartCrosshairColour.green,
                           kChartCrosshairColour.blue);
    const int x = 2 * (plot.left + 3);
    EXPECT_EQ(image.pixelColor(x, 2 * row), zero);
    EXPECT_EQ(image.pixelColor(x, 2 * row + 1), zero);
    EXPECT_NE(image.pixelColor(x, 2 * row - 1), zero);
    EXPECT_NE(image.pixelColor(x, 2 * row + 2), zero);
    const int y = 2 * (plot.bottom - 4);
    EXPECT_EQ(image.pixelColor(2 * at.x(), y), crosshair);
    EXPECT_EQ(image.pixelColor(2 * at.x() + 1, y), crosshair);
    EXPECT_NE(image.pixelColor(2 * at.x() + 2, y), crosshair);
}

}  // namespace
}  // namespace velmora
