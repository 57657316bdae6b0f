#pragma once

#include <functional>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "chart/payoff_chart.h"

namespace velmora {

// The chart as `draw` paints it on a page of `size` logical pixels at `ratio` device pixels per
// logical pixel, in `font` as the page's own font: transparent wherever the chart paints nothing,
// so that drawn over the page's background it gives the pixels of drawing the chart on the page
// itself.
QImage drawChartImage(const PayoffChart& chart, QSize size, qreal ratio, const QFont& font);

// Draws a payoff chart on a page window, in the page's own pixels, and reports taps on the page.
// The drawn chart is kept as an image and reused by every paint until the next layout, or until the
// page's size or device pixel ratio changes: the page's other controls repaint on hover and press
// without the chart being drawn again from its points. On request it also shows the hover readout
// as a tooltip and draws the expiry curve beside theCombination's curve.
class ChartSurface final : public QObject {
public:
    using Tap = std::function<void(QPoint)>;

    ChartSurface(QWidget* page, PayoffChart& chart, PixelRect rect, Tap onTap = {});
    ~ChartSurface() override;

    // Lays theCombination out in the rectangle, measuring with the page's font, and repaints.
    void layout();

    // From now on the pointer moving over the page without a button shows hoverReadout as a
    // tooltip, and hides it outside the plot area.
    void enableHoverReadout();

    // Draws the expiry curve behind theCombination's curve from the next layout on, and lays a
    // chart already laid out out again at once, so that its ranges cover both curves.
    void showExpiryCurve(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void hover(QPoint at, QPoint global) const;

    QPointer<QWidget> page_;
    PayoffChart& chart_;
    PixelRect rect_;
    Tap onTap_;
    bool laidOut_ = false;
    bool hoverReadout_ = false;
    bool expiryShown_ = false;
    QImage image_;  // the chart as drawn after the last layout; null when it must be drawn again
};

}  // namespace velmora
