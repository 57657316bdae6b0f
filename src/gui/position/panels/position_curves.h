#pragma once

#include <optional>
#include <vector>

#include "chart/price_chart.h"
#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

// The chart's prices when nothing else is asked: where the position lives, as the command
// line's table shows it (positionPriceRange); a price's width above its start where that is
// empty.
ValueRange defaultPriceRange(const PositionEngine& engine);

// `count` evenly spaced prices over the range, with every strike inside it (as a front price)
// added, so that the kinks of the expiry curve are drawn where they are. Ascending, each once.
std::vector<double> curvePrices(const PositionEngine& engine, const ValueRange& range, int count);

// The profit (money) at each price on date d, on the engine's worker threads.
std::vector<PayoffPoint> profitPoints(const PositionEngine& engine, const SYSTEMTIME& d,
                                      const std::vector<double>& prices);

// The prices where a sampled curve crosses zero, by linear interpolation between two points of
// opposite sign (a point on zero counted once): the break-evens as the chart marks them.
std::vector<double> zeroCrossings(const std::vector<PayoffPoint>& points);

// The curves that the chart shows, recomputed by the part that changed: a new position or
// scenario recomputes all three, a new date only its own.
class PositionCurves {
public:
    static constexpr int kPriceCount = 801;

    // What setPosition and setDate compute, as a value that can be made on any thread and adopted
    // on the window's: the engine (or the messages why there is none), the chosen date held to
    // its valuation dates, the prices and the three curves.
    struct State {
        std::optional<PositionEngine> engine;
        std::vector<std::u16string> messages;
        SYSTEMTIME date{};
        std::vector<double> prices;
        std::vector<PayoffPoint> now;
        std::vector<PayoffPoint> atDate;
        std::vector<PayoffPoint> expiry;
    };
    // The engine of the position under the scenario, its prices and its curves now and at the
    // front expiry; no date curve yet.
    static State positionState(const Position& position, const Scenario& scenario);
    // The date, held to the valuation dates, and its curve.
    static void dateState(State& state, const SYSTEMTIME& date);
    const State& state() const { return state_; }
    void adopt(State state) { state_ = std::move(state); }

    // The engine of the position under the scenario, or none with the messages.
    bool setPosition(const Position& position, const Scenario& scenario,
                     std::vector<std::u16string>& messages);
    // The chosen date, held to the valuation dates (now to the last leg's expiry).
    void setDate(const SYSTEMTIME& date);

    const std::optional<PositionEngine>& engine() const { return state_.engine; }
    const SYSTEMTIME& date() const { return state_.date; }
    const std::vector<double>& prices() const { return state_.prices; }
    const std::vector<PayoffPoint>& nowCurve() const { return state_.now; }
    const std::vector<PayoffPoint>& dateCurve() const { return state_.atDate; }
    const std::vector<PayoffPoint>& expiryCurve() const { return state_.expiry; }
    // The date of the expiry curve: the front expiry.
    SYSTEMTIME expiryDate() const;

    // The three curves as the chart names and colours them.
    std::vector<ChartCurve> chartCurves() const;

private:
    State state_;
};

}  // namespace velmora
