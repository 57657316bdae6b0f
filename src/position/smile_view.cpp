/*
 * Computes what a chart of volatility smiles draws. smileStrikeSpan finds a range of strikes wide
 * enough for the chosen expiries, smileViewCurve samples one expiry over such a range, and
 * smileDelta works out an option's delta from the futures price and time a curve carries. The span
 * and the curve both take volatility through expiryVolatilityAt, so they agree on when a smile
 * applies and when the expiry's flat volatility does.
 */
#include "position/smile_view.h"

#include <algorithm>
#include <cmath>

#include "pricing/black.h"

namespace velmora {
namespace {

// The spread of strikes around the money a chart shows at least: two total volatilities.
constexpr double kMoneySpread = 2.0;
constexpr double kSpanMargin = 0.05;

// Volatility times the root of time. A time below zero is held to 0, which gives 0 where the root
// would give NaN.
double totalVolatilityAtMoney(const ExpiryMarket& expiry, double years) {
    return expiryVolatilityAt(expiry, expiry.futuresPrice) * std::sqrt(std::max(years, 0.0));
}

std::vector<double> legStrikesOn(const Position& position, const SYSTEMTIME& date) {
    std::vector<double> strikes;
    for (const PositionLeg& leg : position.legs) {
        if (leg.kind != LegKind::future && sameDate(leg.expiry, date) && leg.strike > 0.0) {
            strikes.push_back(leg.strike);
        }
    }
    // Sorting comes first because std::unique removes only equal neighbours.
    std::sort(strikes.begin(), strikes.end());
    strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
    return strikes;
}

}  // namespace

double expiryVolatilityAt(const ExpiryMarket& expiry, double strike) {
    // Log-moneyness is the logarithm of strike over futures price, so both must be positive. A
    // smile that gives no finite value falls through to the expiry's own volatility.
    if (expiry.smile && strike > 0.0 && expiry.futuresPrice > 0.0) {
        const double v = expiry.smile->volatilityAt(strike, expiry.futuresPrice);
        if (std::isfinite(v)) {
            return v;
        }
    }
    return expiry.volatility;
}

StrikeSpan smileStrikeSpan(const Position& position, const std::vector<std::size_t>& expiries,
                           const std::vector<double>& strikes) {
    // The ends start inverted, so the first strike taken becomes both of them; if none is taken,
    // low stays above high.
    double low = INFINITY;
    double high = -INFINITY;
    const auto take = [&](double x) {
        if (std::isfinite(x) && x > 0.0) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
    };
    for (const double strike : strikes) {
        take(strike);
    }
    const ValuationTerms terms = valuationTerms(position);
    for (const std::size_t e : expiries) {
        // An index past the market's expiries is skipped here, whereas smileViewCurve throws on
        // one.
        if (e >= position.market.expiries.size()) {
            continue;
        }
        const ExpiryMarket& expiry = position.market.expiries[e];
        const double F = expiry.futuresPrice;
        const double v = totalVolatilityAtMoney(expiry, yearsTo(terms, expiry.date));
        // The step is taken in the logarithm, so the lower end stays above 0: F = 100 and v = 0.1
        // give about 81.9 and 122.1.
        take(F * std::exp(-kMoneySpread * v));
        take(F * std::exp(kMoneySpread * v));
        take(F);
        if (expiry.smile) {
            take(F * std::exp(expiry.smile->lowestK));
            take(F * std::exp(expiry.smile->highestK));
        }
        for (const double strike : legStrikesOn(position, expiry.date)) {
            take(strike);
        }
    }
    // Reached with no strike or a single one: none gives 0.9 to 1.1, and a lone strike of 100
    // gives 90 to 110.
    if (!(low < high)) {
        const double at = std::isfinite(low) ? low : 1.0;
        return {at * 0.9, at * 1.1};
    }
    const double margin = (high - low) * kSpanMargin;
    // Half the lowest strike is the floor: 80 to 120 widens by 2 to 78 and 122, but 1 to 101 has a
    // margin of 5 and starts at 0.5, not -4.
    return {std::max(low - margin, low / 2), high + margin};
}

SmileViewCurve smileViewCurve(const Position& position, std::size_t e, const StrikeSpan& span,
                              int count) {
    const ExpiryMarket& expiry = position.market.expiries.at(e);
    SmileViewCurve curve;
    curve.expiry = e;
    curve.date = expiry.date;
    curve.futuresPrice = expiry.futuresPrice;
    curve.years = yearsTo(valuationTerms(position), expiry.date);
    curve.fitted = expiry.smile.has_value();
    curve.legStrikes = legStrikesOn(position, expiry.date);
    // At least two samples keep the divisor n - 1 above zero.
    const int n = std::max(count, 2);
    std::vector<double> strikes;
    strikes.reserve(static_cast<std::size_t>(n) + curve.legStrikes.size() + 1);
    for (int i = 0; i < n; ++i) {
        strikes.push_back(span.low + (span.high - span.low) * i / (n - 1));
    }
    for (const double extra : curve.legStrikes) {
        strikes.push_back(extra);
    }
    // The futures price and the legs' strikes join the even grid, then sorting, removal of equal
    // strikes and the span test apply to all alike.
    strikes.push_back(expiry.futuresPrice);
    std::sort(strikes.begin(), strikes.end());
    strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
    for (const double strike : strikes) {
        if (strike > 0.0 && span.low <= strike && strike <= span.high) {
            curve.points.push_back({strike, expiryVolatilityAt(expiry, strike)});
        }
    }
    return curve;
}

SmileDelta smileDelta(const Position& position, const SmileViewCurve& curve, double strike,
                      double volatility) {
    const ValuationTerms terms = valuationTerms(position);
    SmileDelta out;
    out.isCall = strike >= curve.futuresPrice;
    GreekSet greeks;
    // The delta stays 0 when blackGreeks reports failure.
    if (blackGreeks(curve.futuresPrice, strike, modelRate(terms), curve.years, volatility,
                    out.isCall ? 1 : 0, greeks)) {
        out.delta = greeks.delta;
    }
    return out;
}

}  // namespace velmora
