#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QWidget>

class QGridLayout;
class QLabel;

#include "gui/position/shared/latest_result.h"
#include "gui/position/shared/recompute_when_shown.h"
#include "platform/system_time.h"
#include "position/engine.h"
#include "position/greeks.h"

namespace velmora {

class PriceChartView;

enum class GreekKind { delta, gamma, theta, vega };
inline constexpr std::array<GreekKind, 4> kGreekKinds{GreekKind::delta, GreekKind::gamma,
                                                      GreekKind::theta, GreekKind::vega};

// What a greek's chart shows of the position's greeks at a price, in their units: delta in
// contracts of the front future, gamma in contracts per point, theta in money per calendar day,
// vega in money per percentage point of volatility.
double shownGreek(const PositionGreeks& greeks, GreekKind kind);

// The "Греки" tab of the position window: the position's delta, gamma, theta and vega over the
// futures price at the chosen date, each on its own chart (the four differ in size by orders of
// magnitude and a trader reads them together, so no one scale or chooser would serve), drawn by
// the price chart with the main chart's axes, ticks, legend and crosshair readout, the current
// futures price marked. The four charts show the same prices: a zoom or pan of one moves all.
//
// The charts stand two by two, or in one row where the tab is wide and short (below a wide chart):
// whichever gives each chart the more room for its curve; in one row each is titled, since a
// small chart may have no room for its legend.
//
// The window feeds it through the setters; while the tab is hidden it only notes that the curves
// are out of date, and computes them when shown or asked for a chart. Under the binomial model
// they are computed off the window's thread (its value curves at a new date take longer than a
// frame), the latest request winning; until they come the charts of the state before are veiled
// as being worked out.
class GreeksTab final : public QWidget {
    Q_OBJECT

public:
    // Points of each curve over the price range.
    static constexpr int kCurvePoints = 401;

    explicit GreeksTab(QWidget* parent = nullptr);

    void setEngine(const PositionEngine& engine);
    // No position: empty charts.
    void clearEngine();
    // The valuation date, held to now .. the last leg's expiry; until one is given, now.
    void setDate(const SYSTEMTIME& date);
    // The prices of the curves, from `low` (or the engine's range start, when higher) to `high`;
    // until one is given, a quarter of the front price either side of it. Every chart then shows
    // the whole range.
    void setPriceRange(double low, double high);

    // A greek's chart, its curves current (waiting for those computed off the window's thread).
    PriceChartView& chart(GreekKind kind);
    // The same as it stands, its curves perhaps being worked out.
    PriceChartView& view(GreekKind kind) { return *charts_[static_cast<std::size_t>(kind)]; }
    // The date the curves are at; none without an engine.
    std::optional<SYSTEMTIME> shownDate();
    // Whether the curves to show are being computed off the window's thread; finishComputing
    // waits until they are shown.
    bool computing() const { return results_.busy(); }
    void finishComputing() { results_.finish(); }
    // How many charts stand side by side: 2 (two rows) or 4 (one row).
    int columns() const { return columns_; }

    // As small as the charts in one row are tall and two of them are wide: the charts then take
    // the arrangement that fits.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The charts' common price window changed by a zoom or a pan in one of them.
    void visibleRangeChanged(double low, double high);
    // A click on a chart's plot at this price.
    void priceClicked(double price);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The greeks over the prices at a date, and whether the charts then show the whole range.
    struct Curves {
        SYSTEMTIME date{};
        double front = 0.0;
        std::vector<double> xs;
        std::vector<PositionGreeks> greeks;
        bool reset = false;
    };

    void arrange(int columns);
    void changed(bool wholeRange);
    void recompute();
    void showCurves(Curves&& curves);
    void follow(PriceChartView* from, double low, double high);

    std::optional<PositionEngine> engine_;
    std::optional<SYSTEMTIME> date_;
    std::optional<SYSTEMTIME> shownDate_;
    std::optional<double> low_;
    std::optional<double> high_;
    bool resetView_ = true;
    bool following_ = false;
    std::array<PriceChartView*, 4> charts_{};
    std::array<QLabel*, 4> titles_{};  // above the charts in one row, whose legends may not fit
    QGridLayout* grid_ = nullptr;
    int columns_ = 0;
    LatestResult<Curves> results_{[this](Curves&& curves) { showCurves(std::move(curves)); }};
    RecomputeWhenShown current_{*this, [this] { recompute(); }};
};

}  // namespace velmora
