#include "gui/position/panels/analysis_runner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace velmora {

SummaryResult summarise(const PositionEngine& engine, const SYSTEMTIME& date) {
    SummaryResult out;
    out.engine = engine;
    out.date = date;
    out.analysis = analysePosition(engine, date);
    if (const std::optional<DateTerms> terms = engine.termsAt(date)) {
        out.greeks = positionGreeks(engine, *terms, engine.frontPrice());
    }
    return out;
}

AnalysisRunner::AnalysisRunner(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
}

AnalysisRunner::~AnalysisRunner() {
    pending_.reset();
    pool_.waitForDone();
}

void AnalysisRunner::request(const PositionEngine& engine, const SYSTEMTIME& date) {
    Request next{engine, date};
    if (running_) {
        pending_ = std::move(next);
        return;
    }
    start(std::move(next));
}

void AnalysisRunner::start(Request request) {
    running_ = true;
    QPointer<AnalysisRunner> self(this);
    pool_.start([self, request = std::move(request)] {
        SummaryResult result = summarise(request.engine, request.date);
        QMetaObject::invokeMethod(
            self.data(), [self, result = std::move(result)] {
                if (self != nullptr) {
                    self->deliver(result);
                }
            },
            Qt::QueuedConnection);
    });
}

void AnalysisRunner::deliver(const SummaryResult& result) {
    running_ = false;
    if (pending_) {
        Request next = std::move(*pending_);
        pending_.reset();
        start(std::move(next));
    }
    Q_EMIT done(result);
}

void AnalysisRunner::finish() {
    while (busy()) {
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents(this);
    }
}

}  // namespace velmora
