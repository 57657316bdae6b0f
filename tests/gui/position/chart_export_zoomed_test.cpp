// The chart's pictures of a view at zoom 2: the PNG at the screen's pixel ratio, twice the view's
// size, and the SVG at the view's own size.
#include <QDir>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/position/export/chart_export.h"
#include "gui/position/panels/price_chart_view.h"
#include "support/gui_fixture.h"
#include "support/sample_curves.h"

namespace velmora {
namespace {

// Set during static initialisation, before main() builds the QApplication.
const bool kZoomedByTwo = qputenv("QT_SCALE_FACTOR", "2");

using ChartExportZoomedTest = test::GuiTest;

TEST_F(ChartExportZoomedTest, TheViewsPictureIsAtItsScreensPixelRatio) {
    ASSERT_TRUE(kZoomedByTwo);
    PriceChartView view;
    view.resize(800, 500);
    view.setCurves(test::calendarCurves());
    view.setPriceMarkers(test::futuresPriceMarker());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);

    QTemporaryDir folder;
    const QString png = QDir(folder.path()).filePath(QStringLiteral("chart.png"));
    const QString svg = QDir(folder.path()).filePath(QStringLiteral("chart.svg"));
    QString message;
    ASSERT_TRUE(saveChartPng(view, png, message)) << message.toStdString();
    ASSERT_TRUE(saveChartSvg(view, svg, message)) << message.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1600, 1000));
    // The view's own picture, pixel for pixel: the same layout drawn at the same ratio.
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), image.size());
    EXPECT_EQ(shown, image.convertToFormat(QImage::Format_RGB32));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 800, 500));
}

}  // namespace
}  // namespace velmora
