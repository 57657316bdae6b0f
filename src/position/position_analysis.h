#pragma once

#include <optional>
#include <vector>

#include "platform/system_time.h"
#include "position/engine.h"
#include "strategy/analysis.h"

namespace velmora {

// The analysis of a position at a valuation date d over the front futures price 0 <= x < inf
// (from the range start under the spread rule). Profits are money (points times the market's
// multiplier), prices are front futures prices.
struct PositionAnalysis {
    SYSTEMTIME date{};
    // Nothing is alive at d: the profit is piecewise linear and every break-even and extreme is
    // exact, as analyseLinearProfit finds them. Otherwise break-evens are bracketed on a fine
    // grid and refined to 1e-9 of the front price, and so are extremes that peak inside the
    // range.
    bool exact = false;
    // The lowest price analysed: 0, or under the spread rule the price below which an expiry's
    // futures price would not be above 0 (the prices below it are outside the analysis).
    double rangeStart = 0.0;
    // Break-evens (every root, ascending), maximum profit and maximum loss, or unlimited by the
    // slope as x grows. Profits within rounding of the position's size (profitTolerance) are
    // one: an extreme is named at the lowest price of the first stretch that holds it, with the
    // profit there and the stretch (from the range start, up to xEnd, or on without end), or at
    // the one price where it peaks. Range wholeLine. Empty when a profit is not a number.
    PayoffAnalysis payoff;
    // Under the law of the front futures price at d (position/front_law.h: the front expiry's
    // smile's density over the years from now to d where it has a smile, else lognormal with
    // mean F_front and the front expiry's volatility over those years): the probability
    // that the profit is above 0, the expected profit, and the probabilities that the maximum
    // profit and the maximum loss are reached where each holds over a stretch of prices (none
    // where it is reached at single prices only, or is unlimited; a stretch narrower than 1e-9
    // of the front price is a single price).
    std::optional<double> probabilityOfProfit;
    std::optional<double> expectedProfit;
    std::optional<double> maxProfitProbability;
    std::optional<double> maxLossProbability;
    // The law's probability of prices below the range start (0 under the ratio rule). The
    // expected profit is given only while this is below 1e-9.
    double probabilityBelowRange = 0.0;
};

// The analysis at d; none when d is not a valuation date (from now to the last leg's expiry).
std::optional<PositionAnalysis> analysePosition(const PositionEngine& engine, const SYSTEMTIME& d);
// At the front expiry.
PositionAnalysis analysePosition(const PositionEngine& engine);

}  // namespace velmora
