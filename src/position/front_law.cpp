/*
 * Picks the probability law of the front futures price at a date: the front smile's density where
 * one exists and time has passed, else a lognormal one.
 */
#include "position/front_law.h"

#include <cmath>

#include "position/dates.h"
#include "pricing/day_count.h"

namespace velmora {

std::optional<PriceLaw> frontLaw(const PositionEngine& engine, const SYSTEMTIME& d) {
    const std::optional<Moment> at = momentOf(d);
    const std::optional<Moment> now = momentOf(engine.now());
    if (!at || !now || at->day() < now->day()) {
        return std::nullopt;
    }
    const double years = static_cast<double>(daysBetween(engine.now(), d)) * kYearsPerDay;
    const double F = engine.frontPrice();
    const double v = engine.frontVolatility() * std::sqrt(years);
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    const ExpiryMarket& front =
        engine.expiry(*expiryIndex(engine.position().market, engine.frontExpiryDate()));
    // With no time elapsed v is 0 as well, so FuturesLaw becomes a point at F even where a smile
    // exists.
    if (!front.smile || years == 0.0) {
        return PriceLaw(FuturesLaw(F, v));
    }
    // Thirty days on a smile running over ninety give a scale of 1/3.
    return PriceLaw(SmileLaw(*front.smile, F, years / front.smile->years()));
}

}  // namespace velmora
