/*
 * Values legs at a front price x on a valuation date. The engine maps x to each leg's own futures
 * price, and legGreeks turns that into per-unit greeks. valueLeg adds the money profit of one leg,
 * while positionGreeks scales by quantity and sums in points. The implied volatility goes the
 * other way, from an entry price and the market now.
 */
#include "position/greeks.h"

#include "pricing/day_count.h"
#include "pricing/pricing_model.h"
#include "strategy/analysis.h"

namespace velmora {
namespace {

// The slope of an expired option's intrinsic value at F.
double intrinsicDelta(int isCall, double strike, double F) {
    if (F == strike) {
        return isCall != 0 ? 0.5 : -0.5;
    }
    if (isCall != 0) {
        return F > strike ? 1.0 : 0.0;
    }
    return F < strike ? -1.0 : 0.0;
}

GreekSet legGreeks(const PositionEngine& engine, const ResolvedLeg& leg, const LegAtDate& at,
                   std::size_t i, double F) {
    GreekSet g;
    if (leg.kind == LegKind::future) {
        g.price = F;
        g.delta = 1.0;
        return g;
    }
    // The model is asked only while the option is alive; if it is not, or modelGreeks returns
    // false, control falls through to the intrinsic value.
    if (at.alive && modelGreeks(engine.position().model, F, leg.strike, engine.rate(), at.years,
                                leg.volatility, leg.isCall, g)) {
        // The price as the curve values it (Black: the same bits either way).
        g.price = engine.optionValue(i, at, F);
        return g;
    }
    g.price = intrinsicValue(leg.isCall, leg.strike, F);
    g.delta = intrinsicDelta(leg.isCall, leg.strike, F);
    return g;
}

}  // namespace

LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms, std::size_t i,
                      double x) {
    const ResolvedLeg& leg = engine.legs()[i];
    const LegAtDate& at = terms.legs[i];
    LegValuation out;
    out.futuresPrice = engine.futuresPriceAt(leg.expiry, x);
    out.alive = at.alive;
    out.years = at.years;
    out.volatility = leg.volatility;
    out.greeks = legGreeks(engine, leg, at, i, out.futuresPrice);
    out.value = out.greeks.price;
    // For a future the value is its futures price, so one formula serves every kind: quantity 2,
    // value 3.5, entry 3 and multiplier 50 give a profit of 50.
    out.profit = leg.quantity * (out.value - leg.entry) * engine.multiplier();
    return out;
}

PositionGreeks positionGreeks(const PositionEngine& engine, const DateTerms& terms, double x) {
    PositionGreeks sum;
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        const double slope = engine.priceSlope(leg.expiry);
        const GreekSet g =
            legGreeks(engine, leg, terms.legs[i], i, engine.futuresPriceAt(leg.expiry, x));
        const double q = leg.quantity;
        // Chain rule from the leg's futures price to x: quantity -2, delta 0.6 and slope 1.05 add
        // -1.26.
        sum.delta = q * (g.delta * slope) + sum.delta;
        // This must follow the delta sum, the one total a future contributes to; its price stays
        // out of the options' worth.
        if (leg.kind == LegKind::future) {
            continue;
        }
        sum.value = q * g.price + sum.value;
        // F_i is linear in x under both curve rules, so gamma needs only the squared slope and no
        // second-derivative term.
        sum.gamma = q * (g.gamma * (slope * slope)) + sum.gamma;
        sum.theta = q * g.theta + sum.theta;
        sum.vega = q * g.vega + sum.vega;
        sum.rho = q * g.rho + sum.rho;
    }
    return sum;
}

std::vector<PositionGreeks> greeksCurve(const PositionEngine& engine, const DateTerms& terms,
                                        std::span<const double> xs) {
    std::vector<PositionGreeks> out;
    out.reserve(xs.size());
    for (const double x : xs) {
        out.push_back(positionGreeks(engine, terms, x));
    }
    return out;
}

std::optional<double> entryImpliedVolatility(const PositionEngine& engine, std::size_t i) {
    const ResolvedLeg& leg = engine.legs()[i];
    if (leg.kind == LegKind::future) {
        return std::nullopt;
    }
    const ExpiryMarket& expiry = engine.position().market.expiries[leg.expiry];
    // Years run from the market's now, not from a valuation date, and the leg's shifted volatility
    // plays no part in the solve.
    const double years = static_cast<double>(daysBetween(expiry.date, engine.now())) * kYearsPerDay;
    const PricingModel model = engine.position().model;
    if (model == PricingModel::black) {
        return impliedVolatility(expiry.futuresPrice, leg.strike, engine.rate(), years, leg.entry,
                                 leg.isCall);
    }
    return modelImpliedVolatility(model, expiry.futuresPrice, leg.strike, engine.rate(), years,
                                  leg.entry, leg.isCall);
}

}  // namespace velmora
