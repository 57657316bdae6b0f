#pragma once

// Each quote's implied volatility, written once over the pricing it is given. The program uses
// it with its own models (market/implied_points.h); the tests use it with Black's model over an
// exact normal as well, so that the volatilities recovered from a chain priced by an independent
// library can be held to its last digits.
//
// A pricer P supplies
//   double price(double F, double K, double r, double T, double sigma, int isCall) const
// a price that rises with sigma from its value at sigma = 0 to its bound at sigma*sqrt(T) = 100.
//
// The volatility is found by regula falsi with the Illinois correction inside a bracket that
// always holds it, halving where a step does not shrink the bracket enough: the same safeguarded
// secant search as the American models' solver (pricing/pricing_model.h), here over any pricer
// (the project's common root finder is to serve here once there is one). It starts from the
// bracket [0, sigma0] grown by doubling from Brenner and Subrahmanyam's estimate sigma0 until the
// price passes the target, and stops when the bracket is within kSolveTolerance of sigma.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "market/implied_points.h"
#include "market/quote_price.h"

namespace velmora::implied {

// At a total volatility sigma*sqrt(T) of 100 both deviates lie beyond any normal's use.
inline constexpr double kMaxTotalVolatility = 100.0;
inline constexpr double kSolveTolerance = 1e-13;
inline constexpr int kMaxPrices = 400;

// The volatility at which the pricer's price is `target`, given its gaps (price - target) at the
// ends of the bracket [lo, hi]: below 0 at lo, above 0 at hi.
template <class Price>
double closeBracket(const Price& priceAt, double target, double lo, double loGap, double hi,
                    double hiGap) {
    int side = 0;  // -1 after two steps in a row moved lo, +1 after two that moved hi
    for (int i = 0; i < kMaxPrices && hi - lo > kSolveTolerance * hi; ++i) {
        double sigma = lo - loGap * (hi - lo) / (hiGap - loGap);
        if (!(sigma > lo && sigma < hi)) {
            sigma = lo + (hi - lo) * 0.5;
        }
        const double gap = priceAt(sigma) - target;
        if (gap == 0.0) {
            return sigma;
        }
        if (gap < 0.0) {
            lo = sigma;
            loGap = gap;
            hiGap *= side < 0 ? 0.5 : 1.0;  // Illinois: a stuck end's gap halved
            side = std::min(side, 0) - 1;
        } else {
            hi = sigma;
            hiGap = gap;
            loGap *= side > 0 ? 0.5 : 1.0;
            side = std::max(side, 0) + 1;
        }
    }
    return -loGap < hiGap ? lo : hi;
}

template <class Pricer>
QuoteVolatility solveVolatility(const Pricer& pricer, double F, double K, double r, double T,
                                double price, bool isCall) {
    const int call = isCall ? 1 : 0;
    const auto priceAt = [&](double sigma) { return pricer.price(F, K, r, T, sigma, call); };
    QuoteVolatility q;
    q.price = price;
    if (!(T > 0.0)) {
        q.why = NoPointReason::noTimeLeft;
        return q;
    }
    if (!(F > 0.0) || !(K > 0.0) || !std::isfinite(F) || !std::isfinite(K) ||
        !std::isfinite(price)) {
        q.why = NoPointReason::badInput;
        return q;
    }
    const double sigmaMax = kMaxTotalVolatility / std::sqrt(T);
    const double floor = priceAt(0.0);
    const double bound = priceAt(sigmaMax);
    if (!(price > floor)) {
        q.why = NoPointReason::belowFloor;
        q.limit = floor;
        return q;
    }
    if (!(price < bound)) {
        q.why = NoPointReason::aboveBound;
        q.limit = bound;
        return q;
    }
    // Brenner and Subrahmanyam: an option at the money is worth about F sigma sqrt(T / (2 pi)).
    double hi = std::clamp(price / F * std::sqrt(2.0 * 3.141592653589793 / T), 1e-8, sigmaMax);
    double lo = 0.0;
    double loGap = floor - price;
    double hiGap = priceAt(hi) - price;
    while (hiGap < 0.0 && hi < sigmaMax) {
        lo = hi;
        loGap = hiGap;
        hi = std::min(hi * 2.0, sigmaMax);
        hiGap = hi == sigmaMax ? bound - price : priceAt(hi) - price;
    }
    q.volatility = hiGap == 0.0 ? hi : closeBracket(priceAt, price, lo, loGap, hi, hiGap);
    return q;
}

template <class Pricer>
QuoteVolatility quoteVolatility(const Pricer& pricer, const ChainQuote& quote, double F, double r,
                                double T) {
    const QuotePrice p = quotePrice(quote);
    QuoteVolatility q;
    q.source = p.source;
    switch (p.source) {
        case PriceSource::mid:
        case PriceSource::settlement:
            q = solveVolatility(pricer, F, quote.strike, r, T, p.price, quote.isCall);
            q.source = p.source;
            break;
        case PriceSource::fileVolatility:
            if (*quote.volatility > 0.0) {
                q.volatility = *quote.volatility;
            } else {
                q.why = NoPointReason::notPositive;
            }
            break;
        case PriceSource::crossed: q.why = NoPointReason::bidAboveAsk; break;
        case PriceSource::none: q.why = NoPointReason::noPrice; break;
    }
    return q;
}

inline bool prefers(SmileSide side, const ChainQuote& quote, double F) {
    switch (side) {
        case SmileSide::calls: return quote.isCall;
        case SmileSide::puts: return !quote.isCall;
        case SmileSide::outOfTheMoney: break;
    }
    return quote.isCall == (quote.strike >= F);
}

// The smile's points: per strike the preferred quote with a volatility, else the other.
inline void choosePoints(const ChainExpiry& expiry, SmileSide side, ExpiryVolatilities& out) {
    const std::vector<ChainQuote>& quotes = expiry.quotes;
    for (std::size_t i = 0; i < quotes.size();) {
        std::size_t end = i + 1;
        while (end < quotes.size() && quotes[end].strike == quotes[i].strike) {
            ++end;
        }
        std::optional<std::size_t> chosen;
        for (std::size_t j = i; j < end; ++j) {
            if (out.quotes[j].volatility &&
                (!chosen || prefers(side, quotes[j], out.futuresPrice))) {
                chosen = j;
            }
        }
        if (chosen) {
            QuoteVolatility& q = out.quotes[*chosen];
            q.onSmile = true;
            const double sigma = *q.volatility;
            out.points.push_back({quotes[*chosen].strike,
                                  std::log(quotes[*chosen].strike / out.futuresPrice), sigma,
                                  sigma * sigma * out.years, *chosen});
        }
        i = end;
    }
}

// impliedVolatilities over the pricer, which prices at the terms' model under their style.
template <class Pricer>
std::vector<ExpiryVolatilities> impliedVolatilitiesOver(const Pricer& pricer, const Chain& chain,
                                                        const ValuationTerms& terms,
                                                        SmileSide side) {
    const double r = modelRate(terms);
    std::vector<ExpiryVolatilities> out;
    out.reserve(chain.expiries.size());
    for (const ChainExpiry& expiry : chain.expiries) {
        ExpiryVolatilities e;
        e.date = expiry.date;
        e.futuresPrice = expiry.futuresPrice;
        e.years = yearsTo(terms, expiry.date);
        e.quotes.reserve(expiry.quotes.size());
        for (const ChainQuote& quote : expiry.quotes) {
            e.quotes.push_back(quoteVolatility(pricer, quote, expiry.futuresPrice, r, e.years));
        }
        choosePoints(expiry, side, e);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace velmora::implied
