/*
 * Tests a quote's fields in a fixed order and returns at the first that settles the source, so a
 * crossed pair never falls back to its settlement.
 */
#include "market/quote_price.h"

namespace velmora {

QuotePrice quotePrice(const ChainQuote& quote) {
    if (quote.bid && quote.ask) {
        if (*quote.bid > *quote.ask) {
            return {PriceSource::crossed, 0.0};
        }
        return {PriceSource::mid, (*quote.bid + *quote.ask) * 0.5};
    }
    if (quote.settlement) {
        return {PriceSource::settlement, *quote.settlement};
    }
    if (quote.volatility) {
        return {PriceSource::fileVolatility, 0.0};
    }
    return {PriceSource::none, 0.0};
}

}  // namespace velmora
