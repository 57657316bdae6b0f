// Speed of the position window's price chart on its real widget, offscreen, at 1600 x 1000 with
// three curves of 2000 points each (a calendar's profit at now, at a date and at expiry): the
// layout alone, the drawing alone at device pixel ratios 1 and 2, and on the widget new curves
// until painted, a wheel zoom step until painted, a drag step until painted, and a pointer move
// with its crosshair until painted (the kept image and the crosshair alone).
//
//   velmora_price_chart_bench [--runs N] [--points N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "chart/price_chart.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/widgets/qt_plot_canvas.h"
#include "support/sample_curves.h"
#include "widget_timing.h"

namespace {

using namespace velmora;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::slowest;

// Milliseconds, one entry per run in each vector. The first three are filled from the bare chart
// and the other four from the widget.
struct Samples {
    std::vector<double> layout, draw, drawZoomed, curves, zoom, drag, pointer;
};

// Needs a chart that has already been laid out. The image holds size times ratio pixels, 3200 x
// 2000 at ratio 2, while the painter keeps working in logical units, so one layout serves both
// ratios. Creating the image counts towards the drawing time.
void drawInto(const PriceChart& chart, QSize size, qreal ratio, const QFont& font) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(font);
    QtPlotCanvas canvas(painter);
    chart.draw(canvas);
}

// Delivery is synchronous: the widget has handled the event on return, so the caller can time it
// and keep the event on its stack.
void send(QWidget& widget, QEvent& event) {
    QApplication::sendEvent(&widget, &event);
}

// `button` is the one that caused the event, `buttons` those held once it has happened: a move
// names none as its cause, and a release no longer lists its own button as held.
QMouseEvent mouse(QEvent::Type type, QWidget& widget, QPointF at, Qt::MouseButton button,
                  Qt::MouseButtons buttons) {
    return QMouseEvent(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::readOptions(argc, argv);
    std::size_t points = 2000;
    // Arguments are read as name and value pairs, so a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--points") == 0) {
            // Text that is not a number reads as 0 and so becomes 2 points.
            points = static_cast<std::size_t>(std::max(2L, std::atol(argv[i + 1])));
        }
    }
    // A smaller request is raised: `--runs 5` still makes 21 runs.
    const int runs = std::max(options.runs, 21);
    QApplication app(argc, argv);
    bench::failOnMessages();

    const QSize size(1600, 1000);
    const std::vector<ChartCurve> today = test::calendarCurves(points);
    std::vector<ChartCurve> shifted = today;  // the next date's curves: other data, same shape
    for (ChartCurve& curve : shifted) {
        for (PayoffPoint& point : curve.points) {
            point.y += 5.0;
        }
    }

    // The chart alone: layout, and drawing into an image of the widget's size.
    Samples s;
    {
        PriceChart chart;
        chart.setCurves(today);
        chart.setPriceMarkers(test::futuresPriceMarker());
        chart.setPointMarkers(test::zeroCrossings(today.back().points));
        const QFont font = QApplication::font();
        for (int i = 0; i < runs; ++i) {
            Clock::time_point start = Clock::now();
            // The measurer is built inside the timed stretch, so its cost is part of the layout
            // figure.
            QtTextMeasurer measurer(font);
            chart.layout(measurer, size.width(), size.height());
            s.layout.push_back(millisecondsSince(start));
            start = Clock::now();
            drawInto(chart, size, 1.0, font);
            s.draw.push_back(millisecondsSince(start));
            start = Clock::now();
            drawInto(chart, size, 2.0, font);
            s.drawZoomed.push_back(millisecondsSince(start));
        }
    }

    // The widget, each step until it has painted.
    PriceChartView view;
    view.resize(size);
    view.setCurves(today);
    view.setPriceMarkers(test::futuresPriceMarker());
    view.setPointMarkers(test::zeroCrossings(today.back().points));
    view.show();
    // A widget that is not visible ignores repaint(), so the steps below would time no painting.
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::fprintf(stderr, "the chart view was not shown\n");
        return 1;
    }
    const PixelRect plot = view.chart().chartLayout().plot;
    const QPointF middle((plot.left + plot.right) / 2.0, (plot.top + plot.bottom) / 2.0);
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        // The view starts with `today`, so beginning with `shifted` gives every run curves that
        // differ from those shown.
        view.setCurves(i % 2 == 0 ? shifted : today);
        view.repaint();
        s.curves.push_back(millisecondsSince(start));

        // One wheel notch is 120 units; even runs turn it one way and odd runs the other.
        QWheelEvent wheel(middle, view.mapToGlobal(middle), QPoint(),
                          QPoint(0, i % 2 == 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        start = Clock::now();
        send(view, wheel);
        view.repaint();
        s.zoom.push_back(millisecondsSince(start));

        // A fixed range, set outside the timing, starts each drag from the same view whatever the
        // zoom step left.
        view.setVisibleRange(9000, 11000);
        QMouseEvent press =
            mouse(QEvent::MouseButtonPress, view, middle, Qt::LeftButton, Qt::LeftButton);
        send(view, press);
        QMouseEvent move =
            mouse(QEvent::MouseMove, view, middle + QPointF(40, 0), Qt::NoButton, Qt::LeftButton);
        start = Clock::now();
        send(view, move);
        view.repaint();
        s.drag.push_back(millisecondsSince(start));
        // Releasing where the move ended adds no further distance. The reset and its repaint are
        // untimed, so the pointer step below does not pay for redrawing the whole view.
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, view, middle + QPointF(40, 0),
                                    Qt::LeftButton, Qt::NoButton);
        send(view, release);
        view.resetView();
        view.repaint();

        // The offset runs from 0 to 180 pixels in steps of 30 and then starts again (run 6 gives
        // 180, run 7 gives 0), so successive runs hover at different places.
        QMouseEvent hover = mouse(QEvent::MouseMove, view, middle + QPointF(i % 7 * 30, 0),
                                  Qt::NoButton, Qt::NoButton);
        start = Clock::now();
        send(view, hover);
        view.repaint();
        s.pointer.push_back(millisecondsSince(start));
    }
    // Without a readout after the last move, the pointer figures would not include a crosshair, so
    // nothing is reported.
    if (!view.readout()) {
        std::fprintf(stderr, "no crosshair readout under the pointer\n");
        return 1;
    }

    std::printf(
        "price chart %dx%d, 3 curves of %zu points, %d runs (median / slowest, ms):\n"
        "  layout %7.3f / %7.3f   draw at ratio 1 %7.3f / %7.3f   at ratio 2 %7.3f / %7.3f\n"
        "  widget: new curves to painted %7.3f / %7.3f   wheel zoom step %7.3f / %7.3f\n"
        "          drag step %7.3f / %7.3f   pointer move with crosshair %7.3f / %7.3f\n",
        size.width(), size.height(), points, runs, median(s.layout), slowest(s.layout),
        median(s.draw), slowest(s.draw), median(s.drawZoomed), slowest(s.drawZoomed),
        median(s.curves), slowest(s.curves), median(s.zoom), slowest(s.zoom), median(s.drag),
        slowest(s.drag), median(s.pointer), slowest(s.pointer));
    return 0;
}
