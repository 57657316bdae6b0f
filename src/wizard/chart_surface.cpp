/*
 * Paints a payoff chart over a page widget and passes on left-button presses by filtering the
 * page's events. layout() has to run once before anything is drawn, and again whenever the
 * combination changes, since painting only draws the last layout.
 */
#include "wizard/chart_surface.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/qt_canvas.h"
#include "strategy/combination.h"

namespace velmora {

ChartSurface::ChartSurface(QWidget* page, PayoffChart& chart, PixelRect rect, Tap onTap)
    : QObject(page), page_(page), chart_(chart), rect_(rect), onTap_(std::move(onTap)) {
    page->installEventFilter(this);
}

ChartSurface::~ChartSurface() {
    // The page is this object's parent and may be the one deleting it; page_ is then already null
    // and there is no filter to remove.
    if (page_ != nullptr) {
        page_->removeEventFilter(this);
    }
}

void ChartSurface::layout() {
    if (page_ == nullptr) {
        return;
    }
    chart_.setScreenDpi(screenLogicalDpi());
    QtTextMeasurer measurer(page_->font());
    chart_.layoutCombination(measurer, theCombination, rect_.left, rect_.top, rect_.right,
                             rect_.bottom);
    laidOut_ = true;
    page_->update();
}

bool ChartSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched != page_) {
        return false;
    }
    // Returning true keeps the page's own paint handler from running; before the first layout the
    // event goes through to it.
    if (event->type() == QEvent::Paint && laidOut_) {
        QPainter painter(page_);
        QtCanvas canvas(painter);
        chart_.draw(canvas);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && onTap_) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            onTap_(press->position().toPoint());
        }
    }
    return false;
}

}  // namespace velmora
