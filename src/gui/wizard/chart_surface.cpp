/*
 * Takes over the page's painting through an event filter instead of a subclass. layout() gives the
 * chart its resolution, second curve and rectangle, then discards the cached image; the next Paint
 * event draws a new one and copies it to the page. Until the first layout() the page paints itself
 * and hovering shows no readout. Pointer events are only observed and go on to the page.
 */
#include "gui/wizard/chart_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "gui/widgets/qt_canvas.h"
#include "settings/qt_text.h"
#include "strategy/combination.h"
#include "wizard/chart_page.h"

namespace velmora {

QImage drawChartImage(const PayoffChart& chart, QSize size, qreal ratio, const QFont& font) {
    // The image is sized in device pixels: 600 by 400 at ratio 2 gives 1200 by 800. With the ratio
    // set before the painter opens, the chart still draws in logical coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The canvas paints its gathered lines when it goes, before the painter ends.
        QPainter painter(&image);
        painter.setFont(font);
        QtCanvas canvas(painter);
        chart.draw(canvas);
    }
    return image;
}

ChartSurface::ChartSurface(QWidget* page, PayoffChart& chart, PixelRect rect, Tap onTap)
    : QObject(page), page_(page), chart_(chart), rect_(rect), onTap_(std::move(onTap)) {
    page->installEventFilter(this);
}

ChartSurface::~ChartSurface() {
    if (page_ != nullptr) {
        page_->removeEventFilter(this);
    }
}

void ChartSurface::layout() {
    if (page_ == nullptr) {
        return;
    }
    chart_.setScreenDpi(screenLogicalDpi());
    // The second curve must be set or cleared before layoutCombination(), which finds the ranges
    // for both curves.
    if (expiryShown_) {
        chart_.setSecondCurve(expiryCurve(theCombination), kExpiryCurveColour);
    } else {
        chart_.clearSecondCurve();
    }
    QtTextMeasurer measurer(page_->font());
    chart_.layoutCombination(measurer, theCombination, rect_.left, rect_.top, rect_.right,
                             rect_.bottom);
    laidOut_ = true;
    image_ = QImage();
    page_->update();
}

void ChartSurface::enableHoverReadout() {
    hoverReadout_ = true;
    if (page_ != nullptr) {
        // Without tracking, Qt sends moves only while a button is held, and those are the moves
        // the readout ignores.
        page_->setMouseTracking(true);
    }
}

void ChartSurface::showExpiryCurve(bool shown) {
    if (shown == expiryShown_) {
        return;
    }
    expiryShown_ = shown;
    // Before the first layout the flag is enough, since layout() reads it.
    if (laidOut_) {
        layout();
    }
}

void ChartSurface::hover(QPoint at, QPoint global) const {
    const std::optional<std::u16string> text =
        laidOut_ ? hoverReadout(chart_, at.x(), at.y()) : std::nullopt;
    if (text) {
        QToolTip::showText(global, toQString(*text), page_);
    } else {
        QToolTip::hideText();
    }
}

// Every chart pixel is opaque, and the image is transparent elsewhere, so drawing it over the
// page's background gives the pixels of drawing the chart there.
void ChartSurface::paint() {
    // An empty page would give a null image, on which no painter can begin.
    if (page_->size().isEmpty()) {
        return;
    }
    const qreal ratio = page_->devicePixelRatioF();
    if (image_.isNull() || image_.deviceIndependentSize() != QSizeF(page_->size()) ||
        image_.devicePixelRatio() != ratio) {
        image_ = drawChartImage(chart_, page_->size(), ratio, page_->font());
    }
    QPainter painter(page_);
    painter.drawImage(QPoint(0, 0), image_);
}

bool ChartSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched != page_) {
        return false;
    }
    if (event->type() == QEvent::Paint && laidOut_) {
        paint();
        // Returning true keeps the page's own paintEvent from running over the chart.
        return true;
    }
    if (hoverReadout_ && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            hover(move->position().toPoint(), move->globalPosition().toPoint());
        }
    }
    if (hoverReadout_ && event->type() == QEvent::Leave) {
        QToolTip::hideText();
    }
    if (event->type() == QEvent::MouseButtonPress && onTap_) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // The point is in page coordinates and is not limited to rect_, so the receiver must
            // test where it lies.
            onTap_(press->position().toPoint());
        }
    }
    return false;
}

}  // namespace velmora
