#include "gui/position/panels/chart_runner.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velmora {

ChartRunner::ChartRunner(QObject* parent) : QObject(parent) {}

// A request still waiting is dropped; the running one ends before the runner does, and what it
// posts to the runner goes with it.
ChartRunner::~ChartRunner() {
    tasks_.dropWaiting();
    tasks_.waitForDone();
}

void ChartRunner::request(int generation, std::function<ChartResult()> work) {
    requested_ = generation;
    tasks_.post([this, work = std::move(work)] {
        ChartResult result = work();
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result)] {
                if (result.generation == requested_) {
                    delivered_ = result.generation;
                }
                Q_EMIT done(result);
            },
            Qt::QueuedConnection);
    });
}

void ChartRunner::finish() {
    tasks_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

}  // namespace velmora
