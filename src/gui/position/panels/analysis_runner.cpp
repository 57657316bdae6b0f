#include "gui/position/panels/analysis_runner.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velmora {

SummaryResult summarise(const PositionEngine& engine, const SYSTEMTIME& date) {
    SummaryResult out;
    out.engine = engine;
    out.date = date;
    out.analysis = analysePosition(engine, date);
    if (const std::optional<DateTerms> terms = engine.termsAt(date)) {
        out.greeks = positionGreeks(engine, *terms, engine.frontPrice(), WithRho::no);
    }
    return out;
}

AnalysisRunner::AnalysisRunner(QObject* parent) : QObject(parent) {}

// A request still waiting is dropped; the running one ends before the runner does, and what it
// posts to the runner goes with it.
AnalysisRunner::~AnalysisRunner() {
    tasks_.dropWaiting();
    tasks_.waitForDone();
}

void AnalysisRunner::request(const PositionEngine& engine, const SYSTEMTIME& date) {
    const std::uint64_t number = ++latest_;
    tasks_.post([this, engine, date, number] {
        SummaryResult result = summarise(engine, date);
        QMetaObject::invokeMethod(
            this,
            [this, number, result = std::move(result)] {
                if (number == latest_) {
                    Q_EMIT done(result);
                }
            },
            Qt::QueuedConnection);
    });
}

void AnalysisRunner::finish() {
    tasks_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

}  // namespace velmora
