/*
 * Estimates the futures price of one expiry from its own option quotes. Neighbouring call and put
 * quotes are joined into pairs, the pairs are ranked by the gap between the two prices, and the
 * values given by the best one or two are averaged. The expiry is written at the very end, after
 * the average has passed its check.
 */
#include "market/chain_futures.h"

#include <algorithm>
#include <cmath>

#include "market/quote_price.h"

namespace velmora {
namespace {

struct ParityPair {
    double strike;
    double callLessPut;
};

bool hasPrice(const QuotePrice& p) {
    return p.source == PriceSource::mid || p.source == PriceSource::settlement;
}

// The strikes with a priced call and a priced put; the quotes are by strike, the call first.
std::vector<ParityPair> parityPairs(const std::vector<ChainQuote>& quotes) {
    std::vector<ParityPair> pairs;
    // Comparing neighbours is enough because a strike's call stands directly before its put.
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < quotes.size(); ++i) {
        const ChainQuote& call = quotes[i];
        const ChainQuote& put = quotes[i + 1];
        if (!call.isCall || put.isCall || call.strike != put.strike) {
            continue;
        }
        const QuotePrice c = quotePrice(call);
        const QuotePrice p = quotePrice(put);
        if (hasPrice(c) && hasPrice(p)) {
            pairs.push_back({call.strike, c.price - p.price});
        }
    }
    return pairs;
}

}  // namespace

bool futuresFromParity(ChainExpiry& expiry, double discount) {
    std::vector<ParityPair> pairs = parityPairs(expiry.quotes);
    // The negated comparison refuses a NaN discount as well as zero, which would be divided by
    // below.
    if (pairs.empty() || !(discount > 0.0)) {
        return false;
    }
    const std::size_t used = std::min<std::size_t>(pairs.size(), 2);
    std::partial_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(used), pairs.end(),
                      [](const ParityPair& a, const ParityPair& b) {
                          const double da = std::fabs(a.callLessPut);
                          const double db = std::fabs(b.callLessPut);
                          return da < db || (da == db && a.strike < b.strike);
                      });
    double sum = 0.0;
    std::vector<double> strikes;
    for (std::size_t i = 0; i < used; ++i) {
        // With D = 1, strike 100 and C - P = 3 give 103, strike 105 and C - P = -1 give 104, and
        // the average is 103.5.
        sum += pairs[i].strike + pairs[i].callLessPut / discount;
        strikes.push_back(pairs[i].strike);
    }
    const double price = sum / static_cast<double>(used);
    if (!(price > 0.0) || !std::isfinite(price)) {
        return false;
    }
    std::sort(strikes.begin(), strikes.end());
    expiry.futuresPrice = price;
    expiry.futuresSource = FuturesSource::parity;
    expiry.parityStrikes = std::move(strikes);
    return true;
}

}  // namespace velmora
