#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>

#include "gui/position/panels/position_curves.h"
#include "gui/position/shared/latest_task.h"
#include "gui/position/shared/position_figures.h"

namespace velmora {

// What the window shows of one state beside its summary: the chart's curves and the legs'
// figures at the chosen date, with what the window asked them for.
struct ChartResult {
    int generation = 0;  // the request's: the window adopts the latest only
    int parts = 0;       // the window's parts to recompute that the request covered
    bool fresh = false;  // the chosen date started halfway again
    PositionCurves::State curves;
    std::vector<LegFigures> figures;
};

// Computes the chart's curves and the legs' figures off the window's thread, where they take
// longer than a frame (the binomial model's value curves at a new date, its greeks): one request
// at a time, and of those made meanwhile only the latest runs next. Its result comes back on the
// window's thread.
class ChartRunner final : public QObject {
    Q_OBJECT

public:
    explicit ChartRunner(QObject* parent = nullptr);
    ~ChartRunner() override;

    void request(int generation, std::function<ChartResult()> work);
    // Whether the latest request is still to be delivered.
    bool busy() const { return delivered_ != requested_; }
    // Waits until the latest request is done and delivered.
    void finish();

Q_SIGNALS:
    void done(const velmora::ChartResult& result);

private:
    LatestTaskRunner tasks_;
    int requested_ = 0;
    int delivered_ = 0;
};

}  // namespace velmora
