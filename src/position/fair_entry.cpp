/*
 * Values one leg at the market's own now: a future at its expiry's futures price, an option
 * through the pricing model.
 */
#include "position/fair_entry.h"

#include "position/leg_volatility.h"
#include "pricing/day_count.h"
#include "pricing/pricing_model.h"

namespace velmora {

std::optional<double> fairEntry(const Position& position, const PositionLeg& leg) {
    const Market& m = position.market;
    const std::optional<std::size_t> e = expiryIndex(m, leg.expiry);
    if (!e) {
        return std::nullopt;
    }
    const ExpiryMarket& expiry = m.expiries[*e];
    if (leg.kind == LegKind::future) {
        return expiry.futuresPrice;
    }
    // Whole calendar days, so 14 March 10:00 to 12 June counts 90.
    const double years = static_cast<double>(daysBetween(expiry.date, m.now)) * kYearsPerDay;
    // Margined options at the undiscounted European value (valuationTerms).
    const ValuationTerms terms = valuationTerms(position);
    // The volatility here carries no scenario shift; PositionEngine::resolve adds that to its legs
    // separately.
    return modelPrice(styleModel(terms), expiry.futuresPrice, leg.strike, modelRate(terms), years,
                      legVolatility(expiry, leg), leg.kind == LegKind::call ? 1 : 0);
}

}  // namespace velmora
