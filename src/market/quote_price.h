#pragma once

#include "market/chain.h"

namespace velmora {

// Where a quote's price comes from: the mid of its bid and ask when it has both, else its
// settlement price, else the file's volatility (no price). A bid above the ask is a crossed
// quote, which gives no price.
enum class PriceSource { mid, settlement, fileVolatility, crossed, none };

struct QuotePrice {
    PriceSource source = PriceSource::none;
    double price = 0.0;  // for mid and settlement
};

QuotePrice quotePrice(const ChainQuote& quote);

}  // namespace velmora
