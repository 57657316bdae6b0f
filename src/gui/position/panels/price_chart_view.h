#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include "chart/price_chart.h"

namespace velmora {

// Shows a PriceChart filling the widget at any size and device pixel ratio, in the widget's own
// (system) font, with a crosshair that follows the pointer over the plot and reads the price and
// every curve's value there. The price axis zooms with the wheel (around the pointer's price) and
// with + and −, pans by dragging and with the Left and Right arrows, and shows everything again
// after a double click or Home.
//
// The curves and markers come as data through the setters; the chart is laid out again only when
// they, the visible window, the size or the font change, and drawn into a kept image that every
// paint reuses, so a crosshair move paints the image and the crosshair alone.
class PriceChartView final : public QWidget {
    Q_OBJECT

public:
    explicit PriceChartView(QWidget* parent = nullptr);

    // The data, each replacing what was there (see PriceChart's setters: a window zoomed in stays
    // where it was).
    void setCurves(std::vector<ChartCurve> curves);
    void setPriceMarkers(std::vector<PriceMarker> markers);
    void setPointMarkers(std::vector<PointMarker> markers);
    void setPriceBands(std::vector<PriceBand> bands);
    void setValueBars(std::vector<ValueBar> bars);
    void setReadoutFormat(ReadoutFormat format);
    void setValueSuffix(std::u16string suffix);
    void setIncludeZero(bool include);
    // While the curves of a new state are worked out off the window's thread, the curves shown
    // are those of the state before: veiled and marked "считается…", never taken for the new.
    void setStale(bool stale);
    bool isStale() const { return stale_; }

    // The chart, laid out for the widget's present size.
    const PriceChart& chart();

    ValueRange visibleRange() const { return chart_.visibleRange(); }
    void setVisibleRange(double low, double high);
    // The window's width times `factor` (below 1 zooms in) around `anchor`, or around its middle.
    void zoomBy(double factor, std::optional<double> anchor = std::nullopt);
    // The window moved by `share` of its width (positive: toward higher prices).
    void panBy(double share);
    void resetView();

    // The crosshair's readout and its lines as drawn; none while the pointer is not over the plot.
    std::optional<ChartReadout> readout();
    QStringList readoutLines();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The visible price window changed, by zoom, pan, reset or new data.
    void visibleRangeChanged(double low, double high);
    // A click (a press and release without a drag) on the plot at this price.
    void priceClicked(double price);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ensureLayout();
    void invalidate();
    void rangeChanged(bool changed);
    void pointerAt(QPointF at);

    PriceChart chart_;
    bool laidOut_ = false;
    QImage image_;                    // the chart as last drawn; null when it must be drawn again
    std::optional<QPointF> pointer_;  // while the pointer is over the plot: the crosshair's place
    std::optional<QPointF> pressedAt_;
    ValueRange pressedRange_;
    double pressedScale_ = 0.0;  // prices per pixel when the button went down
    bool dragging_ = false;
    bool stale_ = false;
};

}  // namespace velmora
