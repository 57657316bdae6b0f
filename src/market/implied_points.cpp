#include "market/implied_points.h"

#include <cmath>

#include "pricing/pricing_model.h"
#include "strategy/analysis.h"

namespace velmora {
namespace {

// The bound of the solvers: a total volatility sigma*sqrt(T) of 100.
constexpr double kMaxTotalVolatility = 100.0;

// Black's model goes through the implied volatility of the described pages, the American models
// through the models' own solver (pricing/pricing_model.h); both solve to 1e-10 relative. The
// project's common root finder is to serve here once there is one.
std::optional<double> solved(PricingModel model, double F, double K, double r, double T,
                             double price, int isCall) {
    if (model == PricingModel::black) {
        return impliedVolatility(F, K, r, T, price, isCall);
    }
    return modelImpliedVolatility(model, F, K, r, T, price, isCall);
}

QuoteVolatility fromFile(double volatility) {
    QuoteVolatility q;
    q.source = PriceSource::fileVolatility;
    if (volatility > 0.0) {
        q.volatility = volatility;
    } else {
        q.why = NoPointReason::notPositive;
    }
    return q;
}

QuoteVolatility ofQuote(const ChainQuote& quote, double F, double years,
                        const ValuationTerms& terms) {
    const QuotePrice p = quotePrice(quote);
    switch (p.source) {
        case PriceSource::mid:
        case PriceSource::settlement: {
            QuoteVolatility q = impliedVolatilityOf(F, quote.strike, years, p.price,
                                                    quote.isCall, terms);
            q.source = p.source;
            return q;
        }
        case PriceSource::fileVolatility: return fromFile(*quote.volatility);
        case PriceSource::crossed: {
            QuoteVolatility q;
            q.source = p.source;
            q.why = NoPointReason::bidAboveAsk;
            return q;
        }
        case PriceSource::none: break;
    }
    QuoteVolatility q;
    q.why = NoPointReason::noPrice;
    return q;
}

bool prefers(SmileSide side, bool isCall, double strike, double F) {
    switch (side) {
        case SmileSide::calls: return isCall;
        case SmileSide::puts: return !isCall;
        case SmileSide::outOfTheMoney: break;
    }
    return isCall == (strike >= F);
}

// The smile's points: per strike the preferred quote with a volatility, else the other.
void choosePoints(const ChainExpiry& expiry, SmileSide side, ExpiryVolatilities& out) {
    const std::vector<ChainQuote>& quotes = expiry.quotes;
    for (std::size_t i = 0; i < quotes.size();) {
        std::size_t end = i + 1;
        while (end < quotes.size() && quotes[end].strike == quotes[i].strike) {
            ++end;
        }
        std::optional<std::size_t> chosen;
        for (std::size_t j = i; j < end; ++j) {
            if (out.quotes[j].volatility &&
                (!chosen || prefers(side, quotes[j].isCall, quotes[j].strike, out.futuresPrice))) {
                chosen = j;
            }
        }
        if (chosen) {
            out.quotes[*chosen].onSmile = true;
            const double sigma = *out.quotes[*chosen].volatility;
            out.points.push_back({quotes[*chosen].strike,
                                  std::log(quotes[*chosen].strike / out.futuresPrice), sigma,
                                  sigma * sigma * out.years, *chosen});
        }
        i = end;
    }
}

}  // namespace

QuoteVolatility impliedVolatilityOf(double F, double K, double years, double price, bool isCall,
                                    const ValuationTerms& terms) {
    const PricingModel model = styleModel(terms);
    const double r = modelRate(terms);
    const int call = isCall ? 1 : 0;
    QuoteVolatility q;
    q.price = price;
    q.volatility = solved(model, F, K, r, years, price, call);
    if (q.volatility) {
        return q;
    }
    const double floor = modelPrice(model, F, K, r, years, 0.0, call);
    const double bound =
        modelPrice(model, F, K, r, years, kMaxTotalVolatility / std::sqrt(years), call);
    // The solvers fail only outside (floor, bound); a price at the floor itself, or one the
    // solver could not close on, counts on the side it lies nearer.
    q.why = price <= floor || price - floor < bound - price ? NoPointReason::belowFloor
                                                            : NoPointReason::aboveBound;
    q.limit = q.why == NoPointReason::belowFloor ? floor : bound;
    return q;
}

std::vector<ExpiryVolatilities> impliedVolatilities(const Chain& chain,
                                                    const ValuationTerms& terms, SmileSide side) {
    std::vector<ExpiryVolatilities> out;
    out.reserve(chain.expiries.size());
    for (const ChainExpiry& expiry : chain.expiries) {
        ExpiryVolatilities e;
        e.date = expiry.date;
        e.futuresPrice = expiry.futuresPrice;
        e.years = yearsTo(terms, expiry.date);
        e.quotes.reserve(expiry.quotes.size());
        for (const ChainQuote& quote : expiry.quotes) {
            e.quotes.push_back(ofQuote(quote, expiry.futuresPrice, e.years, terms));
        }
        choosePoints(expiry, side, e);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace velmora
