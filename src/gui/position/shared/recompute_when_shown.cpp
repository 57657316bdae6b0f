#include "gui/position/shared/recompute_when_shown.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

RecomputeWhenShown::RecomputeWhenShown(QWidget& tab, std::function<void()> recompute)
    : tab_(tab), recompute_(std::move(recompute)) {
    tab_.installEventFilter(this);
}

void RecomputeWhenShown::changed() {
    stale_ = true;
    if (tab_.isVisible()) {
        ensureCurrent();
    }
}

void RecomputeWhenShown::ensureCurrent() {
    if (stale_) {
        stale_ = false;
        recompute_();
    }
}

// Before the tab's own handling of its show event: it is drawn with current contents.
bool RecomputeWhenShown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &tab_ && event->type() == QEvent::Show) {
        ensureCurrent();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
