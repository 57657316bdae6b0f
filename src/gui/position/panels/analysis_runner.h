#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

#include "gui/position/shared/latest_task.h"
#include "platform/system_time.h"
#include "position/engine.h"
#include "position/greeks.h"
#include "position/position_analysis.h"

namespace velmora {

// What the summary shows: the analysis of an engine at a date and its greeks at the front price.
struct SummaryResult {
    std::optional<PositionEngine> engine;
    SYSTEMTIME date{};
    std::optional<PositionAnalysis> analysis;
    PositionGreeks greeks;
};

SummaryResult summarise(const PositionEngine& engine, const SYSTEMTIME& date);

// Runs the summary's analysis off the window's thread: some tens of milliseconds for a position
// of many legs on a date before its expiries, longer than a frame. One runs at a time; a request
// made meanwhile waits, and only the latest of those runs next, so a dragged slider is followed
// at the pace the analysis allows. Only the result of the latest request is delivered: one that
// a newer request overtook while it ran belongs to a state no longer shown, and is dropped.
class AnalysisRunner final : public QObject {
    Q_OBJECT

public:
    explicit AnalysisRunner(QObject* parent = nullptr);
    ~AnalysisRunner() override;

    void request(const PositionEngine& engine, const SYSTEMTIME& date);
    // Waits until the latest request is done and delivered.
    void finish();

Q_SIGNALS:
    // The result of the latest request.
    void done(const velmora::SummaryResult& result);

private:
    LatestTaskRunner tasks_;
    std::uint64_t latest_ = 0;  // the number of the latest request, on the owner's thread
};

}  // namespace velmora
