// The price chart view on the real widget: the crosshair's readout under the pointer, wheel zoom
// around the pointer's price, drag pan, a click, double-click reset, the keys, and its picture.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/position/panels/price_chart_view.h"
#include "support/gui_fixture.h"
#include "support/sample_curves.h"

namespace velmora {
namespace {

// Sends pointer, wheel and key events to a price chart filled with three sample curves, and reads
// back its visible range, its readout, its signals and its drawn pixels. A fresh view is set up
// and shown for each test. Pointer positions are taken from the view's present layout and expected
// prices from the chart's own pixel conversion, so the tests do not depend on the exact margins.
// The helpers send their events synchronously, and a result can be read as soon as they return.
QColor toQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// Qt counts 120 units of angle to a wheel notch. The notches go in one event, so 3 is a single
// event of 360 and not three of 120; a positive number zooms in.
void wheel(QWidget& widget, QPoint at, int notches) {
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// A press at `from`, moves with the button held in four steps, and the release at `to`.
void drag(QWidget& widget, QPoint from, QPoint to) {
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i) {
        // Dividing by 4.0 keeps the fraction: the moves land at 0.25, 0.5, 0.75 and 1 of the way,
        // the last one on `to` before the release.
        const QPointF at = QPointF(from) + QPointF(to - from) * (i / 4.0);
        // A move is caused by no button, so `button` is NoButton, while `buttons` carries the left
        // one as held; that is what tells a drag from plain hovering.
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Holds the view under test, shown at 1024 x 640 with the curves, the points where the last curve
// crosses zero, and the futures price marker.
class PriceChartViewTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        view.resize(1024, 640);
        std::vector<ChartCurve> curves = test::calendarCurves();
        // Has to come before setCurves, which moves the curves away. The last curve is the one at
        // expiry.
        view.setPointMarkers(test::zeroCrossings(curves.back().points));
        view.setCurves(std::move(curves));
        view.setPriceMarkers(test::futuresPriceMarker());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // A reference into the view's present chart. A test that changes the range and still needs the
    // old plot takes a copy, as the drag test does.
    const ChartLayout& layout() { return view.chart().chartLayout(); }
    // A point on the plot `share` of the way across it, at its middle row.
    QPoint across(double share) {
        const PixelRect& plot = layout().plot;
        return QPoint(plot.left + static_cast<int>(share * (plot.right - plot.left)),
                      (plot.top + plot.bottom) / 2);
    }

    PriceChartView view;
};

// At three places across the plot the readout is compared with the chart's own conversion and
// curve values, and the crosshair is looked for in the drawn image. The readout must be gone once
// the pointer is off the plot.
TEST_F(PriceChartViewTest, TheCrosshairReadsThePriceAndEveryCurveUnderThePointer) {
    EXPECT_FALSE(view.readout().has_value()) << "no pointer yet";
    for (const double share : {0.1, 0.5, 0.83}) {
        const QPoint at = across(share);
        QTest::mouseMove(&view, at);
        const std::optional<ChartReadout> readout = view.readout();
        ASSERT_TRUE(readout.has_value()) << share;
        const PriceChart& chart = view.chart();
        EXPECT_DOUBLE_EQ(readout->price, chart.fromPixelX(at.x()));
        ASSERT_EQ(readout->values.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i) {
            // The same function on the same points must give the same number, so no tolerance is
            // used.
            EXPECT_EQ(readout->values[i], curveValueAt(chart.curves()[i].points, readout->price));
        }
        const QStringList lines = view.readoutLines();
        // One line for the price and one for each of the three curves, the expiry curve last.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Цена: ")));
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("На истечение: ")));

        // The crosshair stands in the pointer's column over most of the plot's height.
        const QImage image = view.grab().toImage();
        const PixelRect& plot = layout().plot;
        int drawn = 0;
        for (int y = plot.top + 1; y < plot.bottom - 1; ++y) {
            drawn += image.pixelColor(at.x(), y) == toQColor(kChartCrosshairColour) ? 1 : 0;
        }
        // Pixels count only when they match the colour exactly, so what is drawn over the line
        // does not count; more than half of the rows is enough.
        EXPECT_GT(drawn, (plot.bottom - plot.top) / 2) << share;
    }
    // Below the plot, among the price labels, and outside the widget, there is none.
    QTest::mouseMove(&view, QPoint(across(0.5).x(), layout().plot.bottom + 5));
    EXPECT_FALSE(view.readout().has_value());
    // Brings the readout back first, so that the Leave event has something to clear.
    QTest::mouseMove(&view, across(0.5));
    ASSERT_TRUE(view.readout().has_value());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.readout().has_value());
}

TEST_F(PriceChartViewTest, TheWheelZoomsAroundThePriceUnderThePointer) {
    QSignalSpy changed(&view, &PriceChartView::visibleRangeChanged);
    const ValueRange whole = view.visibleRange();
    const QPoint at = across(0.25);
    const double price = view.chart().fromPixelX(at.x());
    // The pointer's place as a share of the range, which zooming must keep.
    const double place = (price - whole.low) / whole.width();

    wheel(view, at, 1);
    const ValueRange zoomed = view.visibleRange();
    // A notch in multiplies the width by 0.8. With the data at 8000 to 12000 and the pointer at
    // 9000, a quarter of the way, the range becomes 8200 to 11400, and 9000 is still a quarter of
    // the way in.
    EXPECT_NEAR(zoomed.width(), 0.8 * whole.width(), 1e-9);
    EXPECT_NEAR((price - zoomed.low) / zoomed.width(), place, 1e-12) << "the price keeps its place";
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).toDouble(), zoomed.low);
    EXPECT_EQ(changed.front().at(1).toDouble(), zoomed.high);

    wheel(view, at, 3);
    EXPECT_NEAR(view.visibleRange().width(), 0.8 * 0.8 * 0.8 * zoomed.width(), 1e-9);
    wheel(view, at, -4);
    // Compared exactly: four notches in and four out must leave no rounding residue in the range.
    EXPECT_EQ(view.visibleRange(), whole) << "back out to the whole data";
    const qsizetype before = changed.count();
    wheel(view, at, -1);
    // The range is unchanged, so no signal may be sent either.
    EXPECT_EQ(changed.count(), before) << "no further out than the data";
}

TEST_F(PriceChartViewTest, ADragMovesTheWindowAndAClickNamesThePrice) {
    view.setVisibleRange(9000, 10000);
    QSignalSpy clicked(&view, &PriceChartView::priceClicked);
    // A copy, since the drag gives the view a new layout.
    const PixelRect plot = layout().plot;
    const double scale = 1000.0 / (plot.right - plot.left);  // prices per pixel at the press
    const QPoint from = across(0.5);
    drag(view, from, from + QPoint(120, 30));
    // The price grabbed stays under the pointer, so 120 pixels to the right lower both ends by 120
    // pixels' worth of prices. The 30 pixels downwards have no effect.
    EXPECT_NEAR(view.visibleRange().low, 9000 - 120 * scale, 1e-9) << "dragged right: lower prices";
    EXPECT_NEAR(view.visibleRange().high, 10000 - 120 * scale, 1e-9);
    EXPECT_EQ(clicked.count(), 0) << "a drag is no click";

    drag(view, from, from - QPoint(300, 0));
    EXPECT_NEAR(view.visibleRange().width(), 1000, 1e-9) << "the width is kept";

    const QPoint at = across(0.3);
    // Read before the click, with the range as it stands after both drags.
    const double price = view.chart().fromPixelX(at.x());
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_DOUBLE_EQ(clicked.front().at(0).toDouble(), price);
}

TEST_F(PriceChartViewTest, ADoubleClickShowsEverythingAgain) {
    const ValueRange whole = view.visibleRange();
    view.setVisibleRange(9500, 9700);
    // Created after setVisibleRange, so it counts the signal of the double click alone.
    QSignalSpy changed(&view, &PriceChartView::visibleRangeChanged);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, across(0.5));
    EXPECT_EQ(view.visibleRange(), whole);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PriceChartViewTest, KeysZoomPanAndReset) {
    struct Row {
        Qt::Key key;
        ValueRange after;
        const char* why;
    };
    // Worked from 9000 to 11000, a width of 2000: + gives 1600 around 10000, − gives 2000 / 0.8 =
    // 2500, and an arrow moves both ends by 200. Home gives the range of the data.
    const Row rows[] = {
        {Qt::Key_Plus, {9200, 10800}, "+ zooms in around the middle"},
        {Qt::Key_Equal, {9200, 10800}, "= is + without Shift"},
        {Qt::Key_Minus, {8750, 11250}, "− zooms out"},
        {Qt::Key_Right, {9200, 11200}, "→ a tenth of the width up"},
        {Qt::Key_Left, {8800, 10800}, "← a tenth down"},
        {Qt::Key_Home, {8000, 12000}, "Home: everything"},
    };
    for (const Row& row : rows) {
        // Set again for each key, so that a row does not depend on the one before it.
        view.setVisibleRange(9000, 11000);
        QTest::keyClick(&view, row.key);
        EXPECT_NEAR(view.visibleRange().low, row.after.low, 1e-9) << row.why;
        EXPECT_NEAR(view.visibleRange().high, row.after.high, 1e-9) << row.why;
    }
}

TEST_F(PriceChartViewTest, ANewSizeIsLaidOutAndDrawnAtIt) {
    view.resize(1600, 1000);
    EXPECT_EQ(layout().width, 1600);
    EXPECT_EQ(layout().height, 1000);
    const QImage image = view.grab().toImage();
    ASSERT_EQ(image.size(), QSize(1600, 1000));
    // The row of pixels that contains the value 0, rounded down as pixel rows are counted from
    // their upper edge. It is sampled 3 pixels inside the plot, clear of its left border.
    const int zeroRow = static_cast<int>(std::floor(view.chart().toPixelY(0.0)));
    EXPECT_EQ(image.pixelColor(layout().plot.left + 3, zeroRow), toQColor(kChartZeroLineColour));
}

TEST_F(PriceChartViewTest, Screenshot) {
    // Puts the crosshair and its readout into the picture; the check below makes sure they are
    // there before it is compared.
    QTest::mouseMove(&view, across(0.62));
    ASSERT_TRUE(view.readout().has_value());
    test::expectScreen(view, QStringLiteral("price-chart-calendar.png"), QSize(1024, 640), {});
}

}  // namespace
}  // namespace velmora
