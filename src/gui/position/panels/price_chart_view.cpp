/*
 * Turns pointer, wheel and key input into moves of a PriceChart's visible price window and paints
 * the chart with a crosshair. Setters and window changes go through invalidate, which drops the
 * layout and the kept image; ensureLayout and paintEvent rebuild them when next needed. Zoom, pan,
 * drag and reset all end in rangeChanged, which announces the new window only if it really moved.
 * Whatever converts between pixels and prices needs a current layout, so the handlers call
 * ensureLayout first.
 */
#include "gui/position/panels/price_chart_view.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "gui/position/shared/computing_veil.h"
#include "gui/widgets/qt_canvas.h"
#include "gui/widgets/qt_plot_canvas.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// One notch of the wheel (or one + key) shows this share of the window; − undoes it.
constexpr double kZoomStep = 0.8;
// An arrow key moves the window by this share of its width.
constexpr double kPanStep = 0.1;
// Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees, hence 120.
constexpr int kWheelNotch = 120;

}  // namespace

PriceChartView::PriceChartView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and the crosshair would
    // not follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget, which the kept image does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setAccessibleName(QCoreApplication::translate("PositionWindow", "График"));
}

void PriceChartView::setCurves(std::vector<ChartCurve> curves) {
    const ValueRange before = chart_.visibleRange();
    chart_.setCurves(std::move(curves));
    // New curves need a new drawing even when the window stays the same, so this does not wait for
    // rangeChanged, which does nothing in that case.
    invalidate();
    rangeChanged(before != chart_.visibleRange());
}

void PriceChartView::setStale(bool stale) {
    if (stale != stale_) {
        // The kept image is still right for the old curves; only the veil over it changes, so a
        // repaint is enough.
        stale_ = stale;
        update();
    }
}

void PriceChartView::setPriceMarkers(std::vector<PriceMarker> markers) {
    chart_.setPriceMarkers(std::move(markers));
    invalidate();
}

void PriceChartView::setPointMarkers(std::vector<PointMarker> markers) {
    chart_.setPointMarkers(std::move(markers));
    invalidate();
}

void PriceChartView::setPriceBands(std::vector<PriceBand> bands) {
    chart_.setPriceBands(std::move(bands));
    invalidate();
}

void PriceChartView::setValueBars(std::vector<ValueBar> bars) {
    chart_.setValueBars(std::move(bars));
    invalidate();
}

void PriceChartView::setReadoutFormat(ReadoutFormat format) {
    chart_.setReadoutFormat(std::move(format));
    invalidate();
}

void PriceChartView::setValueSuffix(std::u16string suffix) {
    chart_.setValueSuffix(std::move(suffix));
    invalidate();
}

void PriceChartView::setIncludeZero(bool include) {
    chart_.setIncludeZero(include);
    invalidate();
}

const PriceChart& PriceChartView::chart() {
    ensureLayout();
    return chart_;
}

void PriceChartView::setVisibleRange(double low, double high) {
    rangeChanged(chart_.setVisibleRange(low, high));
}

void PriceChartView::zoomBy(double factor, std::optional<double> anchor) {
    const ValueRange range = chart_.visibleRange();
    // Halving before adding keeps the middle from overflowing for very large bounds. With no
    // anchor, a factor of 0.8 on 100 to 200 asks for a width of 80 around 150.
    rangeChanged(chart_.zoom(factor, anchor.value_or(range.low / 2 + range.high / 2)));
}

void PriceChartView::panBy(double share) {
    rangeChanged(chart_.pan(share * chart_.visibleRange().width()));
}

void PriceChartView::resetView() {
    rangeChanged(chart_.resetView());
}

std::optional<ChartReadout> PriceChartView::readout() {
    if (!pointer_) {
        return std::nullopt;
    }
    ensureLayout();
    return chart_.readoutAt(pointer_->x());
}

QStringList PriceChartView::readoutLines() {
    QStringList lines;
    if (const std::optional<ChartReadout> shown = readout()) {
        for (const std::u16string& line : chart_.readoutLines(*shown)) {
            lines << toQString(line);
        }
    }
    return lines;
}

QSize PriceChartView::sizeHint() const {
    return {800, 500};
}

QSize PriceChartView::minimumSizeHint() const {
    return {240, 160};
}

void PriceChartView::ensureLayout() {
    if (laidOut_) {
        return;
    }
    QtTextMeasurer measurer(font());
    chart_.layout(measurer, width(), height());
    laidOut_ = true;
}

// Marks the work as due without doing it. update only schedules a paint, so several setters called
// in a row can share one layout and one drawing.
void PriceChartView::invalidate() {
    laidOut_ = false;
    image_ = QImage();
    update();
}

void PriceChartView::rangeChanged(bool changed) {
    if (!changed) {
        return;
    }
    // The old layout is dropped before the signal goes out, so a slot that calls chart() gets one
    // made for the new window.
    invalidate();
    const ValueRange range = chart_.visibleRange();
    Q_EMIT visibleRangeChanged(range.low, range.high);
}

void PriceChartView::paintEvent(QPaintEvent*) {
    if (size().isEmpty()) {
        return;
    }
    ensureLayout();
    const qreal ratio = devicePixelRatioF();
    // The pixel ratio is compared here because it can change without any call to invalidate, for
    // example when the window moves to another screen.
    if (image_.isNull() || image_.deviceIndependentSize() != QSizeF(size()) ||
        image_.devicePixelRatio() != ratio) {
        image_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is opened, so the chart draws in widget coordinates: 800 by 500
        // at a ratio of 2 fills 1600 by 1000 pixels.
        image_.setDevicePixelRatio(ratio);
        QPainter painter(&image_);
        painter.setFont(font());
        QtPlotCanvas canvas(painter);
        chart_.draw(canvas);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
    // Returning here leaves the crosshair out, so values of the previous state are not read off
    // under the veil.
    if (stale_) {
        paintComputingVeil(painter, rect(), palette());
        return;
    }
    if (const std::optional<ChartReadout> shown = readout()) {
        QtPlotCanvas canvas(painter);
        chart_.drawCrosshair(canvas, *shown, pointer_->y());
    }
}

void PriceChartView::resizeEvent(QResizeEvent* event) {
    invalidate();
    QWidget::resizeEvent(event);
}

void PriceChartView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        invalidate();
    }
    QWidget::changeEvent(event);
}

// The crosshair follows the pointer over the plot's columns and rows.
void PriceChartView::pointerAt(QPointF at) {
    ensureLayout();
    std::optional<QPointF> over;
    if (chart_.hasData() && chart_.plotContains(at.x(), at.y())) {
        over = at;
    }
    // Two empty places compare equal, so moving about outside the plot causes no repaints.
    if (over != pointer_) {
        pointer_ = over;
        update();
    }
}

void PriceChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    ensureLayout();
    const PixelRect& plot = chart_.chartLayout().plot;
    pressedAt_ = event->position();
    pressedRange_ = chart_.visibleRange();
    // The scale is fixed at the press: a window 100 wide over 500 pixels gives 0.2 per pixel. A
    // plot without width gives 0, so a drag then shifts nothing.
    pressedScale_ = plot.right > plot.left ? pressedRange_.width() / (plot.right - plot.left) : 0.0;
    dragging_ = false;
}

// A drag moves the window with the pointer: the price under the button stays under it.
void PriceChartView::mouseMoveEvent(QMouseEvent* event) {
    if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
        const double dx = event->position().x() - pressedAt_->x();
        // Below the system's drag distance the press still counts as a click. Once dragging_ is
        // set it holds until release, even if the pointer comes back to where it started.
        if (!dragging_ && std::abs(dx) >= QApplication::startDragDistance()) {
            dragging_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (dragging_) {
            // The shift is counted from the press and applied to the range of that moment, so
            // rounding does not pile up over many moves. At 0.2 per pixel, 50 pixels to the right
            // turn 100 to 200 into 90 to 190.
            const double shift = -dx * pressedScale_;
            rangeChanged(
                chart_.setVisibleRange(pressedRange_.low + shift, pressedRange_.high + shift));
        }
    }
    pointerAt(event->position());
}

void PriceChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Has to be read before dragging_ is cleared below.
    const bool click = !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    setCursor(Qt::CrossCursor);
    ensureLayout();
    const QPointF at = event->position();
    if (click && chart_.hasData() && chart_.plotContains(at.x(), at.y())) {
        Q_EMIT priceClicked(chart_.fromPixelX(at.x()));
    }
}

void PriceChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so pressedAt_ stays empty and the release that
    // follows emits no second priceClicked; the first click has already sent its own.
    if (event->button() == Qt::LeftButton) {
        resetView();
        pointerAt(event->position());
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// The vertical wheel zooms around the price under the pointer; a horizontal wheel pans.
void PriceChartView::wheelEvent(QWheelEvent* event) {
    ensureLayout();
    const QPoint delta = event->angleDelta();
    if (delta.y() != 0) {
        const QPointF at = event->position();
        std::optional<double> anchor;
        if (chart_.plotContains(at.x(), at.y())) {
            anchor = chart_.fromPixelX(at.x());
        }
        // The power makes partial notches add up: 120 gives 0.8, -120 gives 1.25, and two steps of
        // 60 multiply to 0.8 again. Off the plot the anchor is empty and the zoom is around the
        // middle.
        zoomBy(std::pow(kZoomStep, delta.y() / double{kWheelNotch}), anchor);
    } else if (delta.x() != 0) {
        panBy(-kPanStep * delta.x() / kWheelNotch);
    }
    pointerAt(event->position());
    event->accept();
}

void PriceChartView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Plus:
        // On common layouts plus shares a key with equals, and minus with underscore, so zooming
        // works with or without Shift.
        case Qt::Key_Equal: zoomBy(kZoomStep); break;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: zoomBy(1.0 / kZoomStep); break;
        case Qt::Key_Left: panBy(-kPanStep); break;
        case Qt::Key_Right: panBy(kPanStep); break;
        case Qt::Key_Home: resetView(); break;
        // Returning skips the accept below, so the base class decides what happens to a key not
        // used here.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void PriceChartView::leaveEvent(QEvent* event) {
    if (pointer_) {
        pointer_.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

}  // namespace velmora
