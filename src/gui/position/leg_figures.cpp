/*
 * Values each leg of the engine at one date and the front futures price, giving figures in leg
 * order, or an empty list when the engine has no terms for the date.
 */
#include "gui/position/leg_figures.h"

#include <limits>

#include "position/greeks.h"

namespace velmora {

std::vector<LegFigures> legFigures(const PositionEngine& engine, const SYSTEMTIME& date) {
    std::vector<LegFigures> out;
    const std::optional<DateTerms> terms = engine.termsAt(date);
    if (!terms) {
        return out;
    }
    const Market& market = engine.position().market;
    const double x = engine.frontPrice();
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        const LegValuation v = valueLeg(engine, *terms, i, x);
        const double slope = engine.priceSlope(leg.expiry);
        const double held = leg.quantity * engine.multiplier();
        LegFigures f;
        f.entry = leg.entry;
        f.volatility = engine.position().legs[i].volatility.value_or(
            market.expiries[leg.expiry].volatility);
        f.value = v.value;
        f.impliedVolatility = entryImpliedVolatility(engine, i);
        // The chain rule turns a delta against the leg's own futures price into one against the
        // front price: -2 held at multiplier 10 with delta 0.5 and slope 1.02 gives -20 * 0.51 =
        // -10.2. Gamma, a second derivative, takes the slope squared.
        f.delta = held * (v.greeks.delta * slope);
        if (leg.kind == LegKind::future) {
            // NaN marks the greeks that are not given for a future.
            f.gamma = f.theta = f.vega = std::numeric_limits<double>::quiet_NaN();
        } else {
            f.gamma = held * (v.greeks.gamma * (slope * slope));
            f.theta = held * v.greeks.theta;
            f.vega = held * v.greeks.vega;
        }
        out.push_back(f);
    }
    return out;
}

}  // namespace velmora
