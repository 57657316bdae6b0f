#include "position/greeks.h"

#include <cmath>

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

// The leg a calendar day after `at`: one day fewer to its expiry, expired when none is left, as
// the engine's terms of the next day count it.
LegAtDate dayLater(const PositionEngine& engine, const ResolvedLeg& leg, const LegAtDate& at) {
    LegAtDate next;
    const long days = std::lround(at.years / kYearsPerDay);
    next.alive = at.alive && days > 1;
    if (next.alive) {
        next.years = static_cast<double>(days - 1) * kYearsPerDay;
        next.black = blackConstants(engine.valuationRate(), next.years, leg.volatility);
    }
    return next;
}

// Every leg a calendar day after the terms' date, made once for all the prices of a date, with
// what the model values them with, so that theta is the difference of the engine's own values.
std::vector<LegAtDate> daysLater(const PositionEngine& engine, const DateTerms& terms) {
    DateTerms next;
    next.date = terms.date;
    next.legs.reserve(terms.legs.size());
    for (std::size_t i = 0; i < terms.legs.size(); ++i) {
        next.legs.push_back(dayLater(engine, engine.legs()[i], terms.legs[i]));
    }
    engine.addModelTerms(next);
    return std::move(next.legs);
}

// One unit's value and sensitivities at F (see LegValuation); `next` is the leg a day later.
GreekSet legGreeks(const PositionEngine& engine, const ResolvedLeg& leg, const LegAtDate& at,
                   const LegAtDate& next, std::size_t i, double F) {
    GreekSet g;
    if (leg.kind == LegKind::future) {
        g.price = F;
        g.delta = 1.0;
        return g;
    }
    if (at.alive && modelGreeks(engine.valuationModel(), F, leg.strike, engine.valuationRate(),
                                at.years, leg.volatility, leg.isCall, g)) {
        // The price as the curve values it (Black: the same bits either way), and the model's
        // own values a day apart for theta.
        g.price = engine.optionValue(i, at, F);
        g.theta = engine.optionValue(i, next, F) - g.price;
        if (engine.style() == OptionStyle::margined) {
            g.rho = 0.0;  // a value that is not discounted does not move with the rate
        }
        return g;
    }
    g.price = intrinsicValue(leg.isCall, leg.strike, F);
    g.delta = intrinsicDelta(leg.isCall, leg.strike, F);
    return g;
}

// The leg's share of the position's greeks from one unit's, in PositionGreeks' units.
PositionGreeks shareOf(const PositionEngine& engine, const ResolvedLeg& leg, const GreekSet& g) {
    const double slope = engine.priceSlope(leg.expiry);
    const double q = leg.quantity;
    const double money = engine.multiplier();
    PositionGreeks share;
    share.delta = q * (g.delta * slope);
    if (leg.kind == LegKind::future) {
        return share;
    }
    share.value = q * g.price;
    share.gamma = q * (g.gamma * (slope * slope));
    share.theta = q * g.theta * money;
    share.vega = q * g.vega * money;
    // Margined options' rho is 0 for every leg, bought or sold.
    share.rho = engine.style() == OptionStyle::margined ? 0.0 : q * g.rho * money;
    return share;
}

// The position's greeks at x, its legs a day later given.
PositionGreeks greeksAt(const PositionEngine& engine, const DateTerms& terms,
                        const std::vector<LegAtDate>& next, double x) {
    PositionGreeks sum;
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        const GreekSet g = legGreeks(engine, leg, terms.legs[i], next[i], i,
                                     engine.futuresPriceAt(leg.expiry, x));
        const PositionGreeks share = shareOf(engine, leg, g);
        sum.delta = share.delta + sum.delta;
        if (leg.kind == LegKind::future) {
            continue;
        }
        sum.value = share.value + sum.value;
        sum.gamma = share.gamma + sum.gamma;
        sum.theta = share.theta + sum.theta;
        sum.vega = share.vega + sum.vega;
        sum.rho = share.rho + sum.rho;
    }
    return sum;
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
    // Leg i a day later, with what the model values it with (the other legs left out).
    DateTerms next;
    next.date = terms.date;
    next.legs.resize(terms.legs.size());
    next.legs[i] = dayLater(engine, leg, at);
    engine.addModelTerms(next);
    out.greeks = legGreeks(engine, leg, at, next.legs[i], i, out.futuresPrice);
    out.value = out.greeks.price;
    out.profit = leg.quantity * (out.value - leg.entry) * engine.multiplier();
    out.share = shareOf(engine, leg, out.greeks);
    return out;
}

PositionGreeks positionGreeks(const PositionEngine& engine, const DateTerms& terms, double x) {
    return greeksAt(engine, terms, daysLater(engine, terms), x);
}

std::vector<PositionGreeks> greeksCurve(const PositionEngine& engine, const DateTerms& terms,
                                        std::span<const double> xs) {
    const std::vector<LegAtDate> next = daysLater(engine, terms);
    std::vector<PositionGreeks> out;
    out.reserve(xs.size());
    for (const double x : xs) {
        out.push_back(greeksAt(engine, terms, next, x));
    }
    return out;
}

std::optional<double> entryImpliedVolatility(const PositionEngine& engine, std::size_t i) {
    const ResolvedLeg& leg = engine.legs()[i];
    if (leg.kind == LegKind::future) {
        return std::nullopt;
    }
    const ExpiryMarket& expiry = engine.expiry(leg.expiry);
    const double years = static_cast<double>(daysBetween(expiry.date, engine.now())) * kYearsPerDay;
    const PricingModel model = engine.valuationModel();
    if (model == PricingModel::black) {
        return impliedVolatility(expiry.futuresPrice, leg.strike, engine.valuationRate(), years,
                                 leg.entry, leg.isCall);
    }
    return modelImpliedVolatility(model, expiry.futuresPrice, leg.strike, engine.valuationRate(),
                                  years, leg.entry, leg.isCall);
}

}  // namespace velmora
