#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "chart/payoff_chart.h"

namespace velmora {

// Draws a payoff chart on a page window, in the page's own pixels, and reports taps on the page.
class ChartSurface final : public QObject {
public:
    using Tap = std::function<void(QPoint)>;

    ChartSurface(QWidget* page, PayoffChart& chart, PixelRect rect, Tap onTap = {});
    ~ChartSurface() override;

    // Lays theCombination out in the rectangle, measuring with the page's font, and repaints.
    void layout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> page_;
    PayoffChart& chart_;
    PixelRect rect_;
    Tap onTap_;
    bool laidOut_ = false;
};

}  // namespace velmora
