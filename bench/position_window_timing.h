#pragma once

// What the timing programs on the real position window share: its chart brought to a size, and
// the wait until the chart and the tab shown hold the present state, painted.
#include <QApplication>
#include <QSize>
#include <QTabWidget>
#include <QtTest/QTest>

#include "gui/position/panels/price_chart_view.h"
#include "gui/position/window/position_window.h"
#include "widget_timing.h"

namespace velmora::bench {

// Runs the window's events until its chart and the tab shown hold the present state (what they
// compute off the window's thread included), then paints the chart and the tab.
inline void untilPainted(PositionWindow& window) {
    QApplication::processEvents();
    untilComputed(window);
    window.chartView().repaint();
    window.tabs().currentWidget()->repaint();
}

// The window's size that gives its chart `chart`.
inline void fitChart(PositionWindow& window, QSize chart) {
    for (int i = 0; i < 8 && window.chartView().size() != chart; ++i) {
        window.resize(window.size() + chart - window.chartView().size());
        QTest::qWait(20);
    }
}

}  // namespace velmora::bench
