#include <QImage>
#include <QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/main_window.h"
#include "gui/app/menu_bar.h"
#include "gui/wizard/chart_surface.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "support/default_params.h"
#include "support/gui_fixture.h"
#include "support/zoom_pixels.h"

namespace velmora {
namespace {

// The whole program runs zoomed by 2, as `velmora --zoom 2` starts it: the variable is set during
// static initialisation, before main() builds the QApplication.
const bool kZoomedByTwo = qputenv("QT_SCALE_FACTOR", "2");

using ZoomedWindowTest = test::GuiTest;

TEST_F(ZoomedWindowTest, TheMainWindowKeepsItsLayoutAtTwiceTheDevicePixels) {
    ASSERT_TRUE(kZoomedByTwo);
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.devicePixelRatio(), 2.0);
    EXPECT_EQ(window.size(), QSize(240, 268 + MenuBar::kHeight)) << "laid out in window pixels";
    EXPECT_EQ(window.grab().size(), QSize(480, 2 * (268 + MenuBar::kHeight)));
}

// A chart on a page of the zoomed window is its drawing at zoom 1 with every pixel doubled,
// outside its texts, which are drawn from the doubled font, and its curve, which is drawn at the
// screen's own pixels.
TEST_F(ZoomedWindowTest, AChartOnAPageIsItsZoomOneDrawingDoubledButForASmoothCurve) {
    test::useDefaultParameters();
    ASSERT_TRUE(buildStrategy(2, true));  // a sold straddle: zero lines, curve, ticks, mark
    QWidget page;
    page.setFixedSize(240, 268);
    PayoffChart chart;
    ChartSurface surface(&page, chart, PixelRect{2, 2, 238, 190});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    surface.layout();
    const QImage zoomed = page.grab().toImage();
    ASSERT_EQ(zoomed.size(), QSize(480, 536));

    QImage plain(240, 268, QImage::Format_RGB32);
    plain.fill(page.palette().color(QPalette::Window));
    std::vector<QRect> cells;
    std::vector<test::Polyline> curves;
    {
        QPainter painter(&plain);
        test::TextCellCanvas canvas(painter);
        chart.draw(canvas);
        cells = canvas.cells;
        curves = canvas.slantedPolylines();
    }
    ASSERT_EQ(cells.size(), 4U);
    ASSERT_EQ(curves.size(), 1U);
    const QImage zoomedPixels = zoomed.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(test::differencesFromDoubled(plain, zoomedPixels, cells, curves), 0);
    EXPECT_GT(test::mixedBlocks(zoomedPixels, 2), 0) << "the curve is drawn at the screen's pixels";
}

}  // namespace
}  // namespace velmora
