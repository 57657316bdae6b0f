#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QWidget>

#include "chart/price_chart.h"
#include "gui/position/shared/recompute_when_shown.h"
#include "market/chain.h"
#include "market/smile_view_points.h"
#include "market/valuation_terms.h"
#include "position/position.h"
#include "position/smile_view.h"

class QComboBox;

namespace velmora {

class PriceChartView;

// The "Улыбка" tab of the position window: the volatility over the strike of the chosen expiry,
// or of all of them overlaid, each in its colour. The curve is the market's: the expiry's smile
// (as a version 2 file or an imported chain gives it), flat at the expiry's volatility without
// one. An imported chain adds its points: the mid's implied volatility as a dot and the bid's to
// the ask's as a bar. The money (the futures price) and each leg's strike on the expiry are
// marked; the price chart draws it all with its ticks (strikes across, volatility in percent up),
// legend, zoom and crosshair, which reads the strike and each curve's volatility and the
// out-of-the-money option's delta there.
//
// The window feeds it the position; while the tab is hidden it only notes the change and draws
// when shown or asked for its chart.
class SmileTab final : public QWidget {
    Q_OBJECT

public:
    // Strikes of each curve over the chart's span (the legs' strikes and the money among them).
    static constexpr int kCurvePoints = 241;

    explicit SmileTab(QWidget* parent = nullptr);

    // The position whose market and legs are shown: the expiries to choose from follow its
    // market, the choice kept where the same date is still there.
    void setPosition(const Position& position);
    // The market points of a chain reading, read under `terms` (the position's valuation terms
    // when it was imported), drawn on the expiries of the same dates; clearChain takes them away.
    void setChain(const Chain& chain, const ValuationTerms& terms);
    // The same from the chain's figures as its import made them (chainFigures of the same chain
    // and terms), its volatilities not solved again.
    void setChain(const Chain& chain, const std::vector<ExpiryFigures>& figures,
                  const ValuationTerms& terms);
    void clearChain();
    // The chart veiled as being worked out while a chain's points are solved off the window's
    // thread, until setChain or clearChain.
    void showSolving();
    bool solving() const;

    // The expiry shown, an index into the market's expiries; none: all of them overlaid.
    void chooseExpiry(std::optional<std::size_t> expiry);
    std::optional<std::size_t> chosenExpiry() const;
    QComboBox& expiryChooser() const { return *chooser_; }

    // The chart, its contents current.
    PriceChartView& chart();
    // What it draws, current: a curve per expiry shown, in the chart's order.
    const std::vector<SmileViewCurve>& shownCurves();
    // The market points of the chain on the expiry, none without one.
    const SmileViewExpiry* chainPoints(std::size_t expiry) const;

private:
    // What the chart is given, gathered over the expiries shown.
    struct ChartParts {
        std::vector<ChartCurve> lines;
        std::vector<PriceMarker> marks;
        std::vector<PointMarker> dots;
        std::vector<ValueBar> bars;
    };

    void fillChooser();
    std::vector<std::size_t> shownExpiries() const;
    void addExpiry(const SmileViewCurve& curve, bool single, ChartParts& parts) const;
    void recompute();

    Position position_;
    bool hasPosition_ = false;
    std::vector<SmileViewExpiry> chain_;
    std::vector<SmileViewCurve> curves_;
    // The choice of expiry last drawn: none before the first drawing.
    std::optional<std::optional<std::size_t>> drawnChoice_;
    QComboBox* chooser_ = nullptr;
    PriceChartView* chart_ = nullptr;
    RecomputeWhenShown current_{*this, [this] { recompute(); }};
};

}  // namespace velmora
