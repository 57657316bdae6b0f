#pragma once

#include <cstddef>
#include <vector>

#include "position/position.h"
#include "strategy/payoff_curve.h"

namespace velmora {

// What a chart of the smiles draws of one expiry of a position's market, over the strikes.
struct SmileViewCurve {
    std::size_t expiry = 0;  // its index in the market
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    double years = 0.0;               // from now to the expiry, as the legs count them
    bool fitted = false;              // from the expiry's smile; else flat at its volatility
    std::vector<PayoffPoint> points;  // (strike, volatility as a fraction), by strike
    std::vector<double> legStrikes;   // of the option legs on this expiry, ascending, each once
};

// The volatility an option of the expiry takes at a strike: its smile's there, else the
// expiry's own.
double expiryVolatilityAt(const ExpiryMarket& expiry, double strike);

struct StrikeSpan {
    double low = 0.0;
    double high = 0.0;
};

// The strikes a chart of the given expiries spans: every one of `strikes` (the market's points),
// the legs' strikes on them, each smile's fitted stretch, and two total volatilities either side
// of each futures price, with a twentieth of the width beyond on either side (never below 0).
StrikeSpan smileStrikeSpan(const Position& position, const std::vector<std::size_t>& expiries,
                           const std::vector<double>& strikes);

// Expiry e's volatility at `count` strikes evenly over the span (at least 2), with the futures
// price and the legs' strikes inside it among them, so that the curve reads exactly there.
SmileViewCurve smileViewCurve(const Position& position, std::size_t e, const StrikeSpan& span,
                              int count);

// The delta an option at a strike has at the given volatility under the market's terms: the
// out-of-the-money one's (the put's below the futures price, the call's at and above it), in
// futures per option, discounted for premiums paid at the trade.
struct SmileDelta {
    double delta = 0.0;
    bool isCall = true;
};
SmileDelta smileDelta(const Position& position, const SmileViewCurve& curve, double strike,
                      double volatility);

}  // namespace velmora
