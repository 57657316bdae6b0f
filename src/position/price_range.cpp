/*
 * Chooses the span of prices to show from the front volatility, then stretches it for option
 * strikes translated into front prices. The limits of the stretching are fixed from the first
 * span, before the legs are looked at.
 */
#include "position/price_range.h"

#include <algorithm>
#include <cmath>

#include "pricing/day_count.h"

namespace velmora {
namespace {

constexpr double kDeviations = 2.5;
constexpr double kLeastShare = 0.1;     // of F, either way
constexpr double kStrikeMargin = 0.05;  // of the strike
constexpr double kWidestFactor = 2.0;   // of each side's distance from F

}  // namespace

PriceSpan positionPriceRange(const PositionEngine& engine) {
    const double F = engine.frontPrice();
    const double years =
        static_cast<double>(daysBetween(engine.frontExpiryDate(), engine.now())) * kYearsPerDay;
    const double w = kDeviations * engine.frontVolatility() * std::sqrt(std::max(years, 0.0));
    const double low = std::min(F * std::exp(-w), F * (1.0 - kLeastShare));
    const double high = std::max(F * std::exp(w), F * (1.0 + kLeastShare));
    // With F = 100 and w = 0.25 the span is 77.9 to 128.4 and the limits are 55.8 and 156.8. A
    // strike at 60 moves the low end to 57; one at 150 asks for 157.5 and gets 156.8.
    const double lowest = std::max(F - kWidestFactor * (F - low), 0.0);
    const double highest = F + kWidestFactor * (high - F);
    PriceSpan span{low, high};
    for (const ResolvedLeg& leg : engine.legs()) {
        if (leg.kind == LegKind::future) {
            continue;
        }
        const double x = engine.frontPriceFor(leg.expiry, leg.strike);
        if (!engine.inRange(x)) {
            continue;  // a strike whose front price lies below the range analysed
        }
        // A leg is compared with the span as already widened, so a strike within an earlier one's
        // margin changes nothing.
        if (x < span.low) {
            span.low = std::max(x * (1.0 - kStrikeMargin), lowest);
        } else if (x > span.high) {
            span.high = std::min(x * (1.0 + kStrikeMargin), highest);
        }
    }
    span.low = std::max(span.low, engine.rangeStart());
    return span;
}

}  // namespace velmora
