#include "position/greeks.h"

#include <cmath>
#include <limits>

#include "platform/words.h"
#include "position/binomial_curves.h"
#include "pricing/day_count.h"
#include "pricing/pricing_model.h"
#include "pricing/whaley.h"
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

// The curves beside the value curves of the legs in `wanted` that have one; and, made in the same
// rounds, the value curves of those legs a day later (`next`, which the engine then finds kept).
std::vector<SideCurves> sideCurves(const PositionEngine& engine, const DateTerms& terms,
                                   const DateTerms& next, const std::vector<bool>& wanted,
                                   WithRho rho) {
    std::vector<CurveTerms> asked;
    std::vector<std::size_t> legs;
    for (std::size_t i = 0; i < terms.legs.size(); ++i) {
        if (!wanted[i] || !terms.legs[i].tree) {
            continue;
        }
        // The value curve's own terms, as the engine asks for it.
        const CurveTerms t{engine.rate(), terms.legs[i].years, engine.legs()[i].volatility};
        for (const CurveSide side : {CurveSide::volatilityUp, CurveSide::volatilityDown,
                                     CurveSide::rateUp, CurveSide::rateDown}) {
            const bool isRate = side == CurveSide::rateUp || side == CurveSide::rateDown;
            if (!isRate || rho == WithRho::yes) {
                asked.push_back({t.r, t.T, t.sigma, side});
            }
        }
        legs.push_back(i);
    }
    for (std::size_t i = 0; i < next.legs.size(); ++i) {
        const CurveTerms t{engine.rate(), next.legs[i].years, engine.legs()[i].volatility};
        if (wanted[i] && terms.legs[i].tree && next.legs[i].alive &&
            binomialCurveFits(t.r, t.T, t.sigma)) {
            asked.push_back(t);
        }
    }
    const std::vector<std::shared_ptr<const BinomialCurve>> curves = binomialCurves(asked);
    std::vector<SideCurves> out(terms.legs.size());
    std::size_t k = 0;
    for (const std::size_t i : legs) {
        out[i].volatilityUp = curves[k++];
        out[i].volatilityDown = curves[k++];
        if (rho == WithRho::yes) {
            out[i].rateUp = curves[k++];
            out[i].rateDown = curves[k++];
        }
    }
    return out;
}

// The legs in `wanted` a calendar day after the terms' date, with what the model values them
// with, so that theta is the difference of the engine's own values; the curves beside theirs.
GreekTerms greekTermsOf(const PositionEngine& engine, const DateTerms& terms,
                        const std::vector<bool>& wanted, WithRho rho) {
    DateTerms next;
    next.date = terms.date;
    next.legs.resize(terms.legs.size());
    for (std::size_t i = 0; i < terms.legs.size(); ++i) {
        if (wanted[i]) {
            next.legs[i] = dayLater(engine, engine.legs()[i], terms.legs[i]);
        }
    }
    GreekTerms out;
    out.sides = sideCurves(engine, terms, next, wanted, rho);
    engine.addModelTerms(next);
    out.dayLater = std::move(next.legs);
    out.rho = rho;
    return out;
}

// An alive leg's value and sensitivities from its value curve and the curves beside it (see
// greeks.h); `next` is the leg a day later.
GreekSet curveGreeks(const PositionEngine& engine, std::size_t i, const LegAtDate& at,
                     const LegAtDate& next, const SideCurves& sides, WithRho rho, double F) {
    const ResolvedLeg& leg = engine.legs()[i];
    const BinomialCurve::Slopes own = at.tree->slopes(F, leg.strike, leg.isCall);
    const auto across = [&](const std::shared_ptr<const BinomialCurve>& up,
                            const std::shared_ptr<const BinomialCurve>& down, double step) {
        return (up->value(F, leg.strike, leg.isCall) - down->value(F, leg.strike, leg.isCall)) /
               (2.0 * step) * 0.01;
    };
    GreekSet g;
    g.price = own.value;
    g.delta = own.delta;
    g.gamma = own.gamma;
    g.theta = engine.optionValue(i, next, F) - g.price;
    g.vega = across(sides.volatilityUp, sides.volatilityDown, curveVolatilityStep(leg.volatility));
    g.rho = rho == WithRho::yes ? across(sides.rateUp, sides.rateDown, curveRateStep(engine.rate()))
                                : std::numeric_limits<double>::quiet_NaN();
    return g;
}

// One unit's value and sensitivities at F (see LegValuation).
GreekSet legGreeks(const PositionEngine& engine, const DateTerms& terms, const GreekTerms& extra,
                   std::size_t i, double F) {
    const ResolvedLeg& leg = engine.legs()[i];
    const LegAtDate& at = terms.legs[i];
    const LegAtDate& next = extra.dayLater[i];
    GreekSet g;
    if (leg.kind == LegKind::future) {
        g.price = F;
        g.delta = 1.0;
        return g;
    }
    if (at.alive && at.tree) {
        return curveGreeks(engine, i, at, next, extra.sides[i], extra.rho, F);
    }
    // Whaley's from the terms made once for the date: the same bits as modelGreeks, without the
    // critical price's root at every price.
    const bool alive =
        at.alive &&
        (at.whaley ? whaleyGreeks(*at.whaley, F, leg.strike, leg.isCall, g)
                   : modelGreeks(engine.valuationModel(), F, leg.strike, engine.valuationRate(),
                                 at.years, engine.volatilityAt(i, F), leg.isCall, g));
    if (alive) {
        if (leg.followsPrice) {
            // The smile moves with the price: the volatility's slope in F adds vega's share
            // (vega is per percentage point of volatility).
            g.delta = g.delta + g.vega * 100.0 * engine.volatilitySlope(i, F);
        }
        // The price as the engine values it (Black: the same bits either way), and the model's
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

// The position's greeks at x.
PositionGreeks greeksAt(const PositionEngine& engine, const DateTerms& terms,
                        const GreekTerms& extra, double x) {
    PositionGreeks sum;
    sum.sticky = greeksRule(engine);
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        const GreekSet g = legGreeks(engine, terms, extra, i, engine.futuresPriceAt(leg.expiry, x));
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

std::optional<StickyRule> greeksRule(const PositionEngine& engine) {
    const Position& position = engine.position();
    for (std::size_t i = 0; i < engine.legs().size(); ++i) {
        const ResolvedLeg& leg = engine.legs()[i];
        if (leg.kind != LegKind::future && !position.legs[i].volatility &&
            engine.expiry(leg.expiry).smile) {
            return position.sticky;
        }
    }
    return std::nullopt;
}

std::u16string stickyRuleText(StickyRule rule) {
    return rule == StickyRule::moneyness ? say(VELMORA_TR("Position", "липкая денежность"))
                                         : say(VELMORA_TR("Position", "липкий страйк"));
}

std::string_view stickyRuleName(StickyRule rule) {
    return rule == StickyRule::moneyness ? "moneyness" : "strike";
}

GreekTerms greekTerms(const PositionEngine& engine, const DateTerms& terms, WithRho rho) {
    return greekTermsOf(engine, terms, std::vector<bool>(terms.legs.size(), true), rho);
}

LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms,
                      const GreekTerms& greeks, std::size_t i, double x) {
    const ResolvedLeg& leg = engine.legs()[i];
    const LegAtDate& at = terms.legs[i];
    LegValuation out;
    out.futuresPrice = engine.futuresPriceAt(leg.expiry, x);
    out.alive = at.alive;
    out.years = at.years;
    out.volatility = engine.volatilityAt(i, out.futuresPrice);
    out.greeks = legGreeks(engine, terms, greeks, i, out.futuresPrice);
    out.value = out.greeks.price;
    out.profit = leg.quantity * (out.value - leg.entry) * engine.multiplier();
    out.share = shareOf(engine, leg, out.greeks);
    out.share.sticky = greeksRule(engine);
    return out;
}

LegValuation valueLeg(const PositionEngine& engine, const DateTerms& terms, std::size_t i,
                      double x) {
    std::vector<bool> wanted(terms.legs.size(), false);
    wanted[i] = true;
    return valueLeg(engine, terms, greekTermsOf(engine, terms, wanted, WithRho::yes), i, x);
}

PositionGreeks positionGreeks(const PositionEngine& engine, const DateTerms& terms, double x,
                              WithRho rho) {
    return greeksAt(engine, terms, greekTerms(engine, terms, rho), x);
}

std::vector<PositionGreeks> greeksCurve(const PositionEngine& engine, const DateTerms& terms,
                                        std::span<const double> xs, WithRho rho) {
    const GreekTerms extra = greekTerms(engine, terms, rho);
    std::vector<PositionGreeks> out;
    out.reserve(xs.size());
    for (const double x : xs) {
        out.push_back(greeksAt(engine, terms, extra, x));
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
