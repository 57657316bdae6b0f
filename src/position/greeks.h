#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "position/engine.h"
#include "pricing/black.h"

namespace velmora {

// One leg at (x, d), per unit and against its own futures price.
struct LegValuation {
    double futuresPrice = 0.0;  // F_i(x)
    bool alive = false;         // an option before its expiry
    double years = 0.0;         // left to its expiry, while alive
    double volatility = 0.0;    // the leg's, after the shift
    // The option's value (the model's price alive, intrinsic after its expiry) or the future's
    // price; the greeks in GreekSet's conventions, price included. A future has delta 1 and
    // nothing else; an expired option has the slope of its intrinsic value as delta (1/2 at the
    // strike, the limit of the model there) and nothing else.
    double value = 0.0;
    GreekSet greeks;
    double profit = 0.0;  // quantity * (value - entry), in money
};

// The position's greeks at (x, d) against the front futures price x: each leg's greeks times
// its quantity, delta times dF_i/dx and gamma times its square, summed in leg order (a future
// counts its quantity for delta). `value` is the options' worth, sum of quantity * value.
// Points, not money: multiply by the market's multiplier for money.
struct PositionGreeks {
    double value = 0.0;
    double delta = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
    double vega = 0.0;
    double rho = 0.0;
};

// x must lie in the engine's range and `terms` be the engine's.
LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms, std::size_t leg,
                      double x);
PositionGreeks positionGreeks(const PositionEngine& engine, const DateTerms& terms, double x);
// positionGreeks at each price, in order.
std::vector<PositionGreeks> greeksCurve(const PositionEngine& engine, const DateTerms& terms,
                                        std::span<const double> xs);

// The volatility at which the position's model gives the leg's entry price, at its expiry's
// futures price now and the years from now to its expiry: Black's own solver (the one the
// wizard uses) for Black, modelImpliedVolatility for the American models, so that a leg
// entered at the model's value has its own volatility back. None for a future, or when no
// volatility gives that price.
std::optional<double> entryImpliedVolatility(const PositionEngine& engine, std::size_t leg);

}  // namespace velmora
