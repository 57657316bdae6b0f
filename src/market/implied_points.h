#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "market/chain.h"
#include "market/quote_price.h"
#include "market/valuation_terms.h"

namespace velmora {

// Why a quote has no implied volatility.
enum class NoPointReason {
    none,         // it has one
    belowFloor,   // the price is at or below the model's value at zero volatility
    aboveBound,   // the price is at or above the model's value at unlimited volatility
    noPrice,      // neither bid and ask, nor settlement, nor the file's volatility
    bidAboveAsk,  // a crossed quote
    notPositive,  // the file's volatility is 0
    noTimeLeft,   // the expiry is not after "now"
    badInput,     // a futures price, strike or price that is not a positive number
};

// The implied volatility of one quote of an expiry.
struct QuoteVolatility {
    PriceSource source = PriceSource::none;
    double price = 0.0;                // the price solved for (mid or settlement)
    std::optional<double> volatility;  // none: `why` says why
    NoPointReason why = NoPointReason::none;
    double limit = 0.0;    // for belowFloor and aboveBound, the model's value there
    bool onSmile = false;  // the quote is the one its strike gives the smile
};

// Which quote a strike gives the smile when both its call and its put have a volatility.
enum class SmileSide {
    outOfTheMoney,  // the put below the futures price, the call at and above it
    calls,
    puts,
};

// One point of an expiry's smile: a strike and its implied volatility, with the log-moneyness
// k = ln(K / F) and the total variance w = sigma^2 T that the fits work in.
struct SmilePoint {
    double strike = 0.0;
    double logMoneyness = 0.0;
    double volatility = 0.0;
    double totalVariance = 0.0;
    std::size_t quote = 0;  // the index of its quote in the expiry
};

struct ExpiryVolatilities {
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    double years = 0.0;
    std::vector<QuoteVolatility> quotes;  // one per quote of the expiry, in its order
    std::vector<SmilePoint> points;       // by strike, one per strike at most
};

// Each quote's implied volatility under the terms' model and style (margined options: Black's
// value at a rate of 0, see OptionStyle), from the price that quotePrice gives (the file's
// volatility taken as it is), and the smile's points: at each strike the quote that `side`
// prefers, else the other one.
std::vector<ExpiryVolatilities> impliedVolatilities(const Chain& chain, const ValuationTerms& terms,
                                                    SmileSide side = SmileSide::outOfTheMoney);

// The implied volatility of one price under the terms' model and style, and why none.
QuoteVolatility impliedVolatilityOf(double F, double K, double years, double price, bool isCall,
                                    const ValuationTerms& terms);

}  // namespace velmora
