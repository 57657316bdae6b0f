/*
 * Resolves which volatility prices a leg: its own comes first, then its expiry's smile, then the
 * expiry's single figure.
 */
#include "position/leg_volatility.h"

namespace velmora {

double smileVolatility(const ExpiryMarket& expiry, double strike, double F) {
    return expiry.smile ? expiry.smile->volatilityAt(strike, F) : expiry.volatility;
}

double legVolatility(const ExpiryMarket& expiry, const PositionLeg& leg) {
    if (leg.volatility) {
        return *leg.volatility;
    }
    if (leg.kind == LegKind::future) {
        return expiry.volatility;
    }
    return smileVolatility(expiry, leg.strike, expiry.futuresPrice);
}

// A leg with its own volatility stays fixed under either rule, matching the precedence in
// legVolatility.
bool followsPrice(const Position& position, const ExpiryMarket& expiry, const PositionLeg& leg) {
    return position.sticky == StickyRule::moneyness && leg.kind != LegKind::future &&
           !leg.volatility && expiry.smile.has_value();
}

}  // namespace velmora
