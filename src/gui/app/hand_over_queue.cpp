#include "gui/app/hand_over_queue.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velmora {

HandOverQueue::HandOverQueue(Opener open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {}

void HandOverQueue::request(const QString& path) {
    waiting_ = path;
    serve();
}

// Opens what waits while nothing is asked. A question that an opening asks runs inside open_:
// the files handed over during it only replace the one that waits, and are served by the loop
// here once it has returned.
void HandOverQueue::serve() {
    if (opening_) {
        return;
    }
    opening_ = true;
    while (waiting_) {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            waitFor(*dialog);
            break;
        }
        open_(*std::exchange(waiting_, std::nullopt));
    }
    opening_ = false;
}

void HandOverQueue::waitFor(QWidget& dialog) {
    if (watched_ == &dialog) {
        return;
    }
    if (watched_ != nullptr) {
        watched_->removeEventFilter(this);
        watched_->disconnect(this);
    }
    watched_ = &dialog;
    dialog.installEventFilter(this);
    connect(&dialog, &QObject::destroyed, this, &HandOverQueue::serveLater);
}

bool HandOverQueue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Hide) {
        serveLater();
    }
    return QObject::eventFilter(watched, event);
}

// Once the dialog's loop has returned: the code that ran it may go on to ask another question
// (a save that asks for a file), which the waiting file then waits for in turn.
void HandOverQueue::serveLater() {
    if (watched_ != nullptr) {
        watched_->removeEventFilter(this);
        watched_->disconnect(this);
    }
    watched_ = nullptr;
    QTimer::singleShot(0, this, &HandOverQueue::serve);
}

}  // namespace velmora
