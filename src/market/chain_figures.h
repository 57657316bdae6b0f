#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "market/chain.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "market/smile_arbitrage.h"
#include "market/valuation_terms.h"

namespace velmora {

// Which volatility a quote's delta is taken at.
enum class DeltaVolatility {
    implied,  // its own implied volatility
    fitted,   // its expiry's smile at its strike, for a quote without one
};

// What a chain shows of one quote beyond what its row and its implied volatility say.
struct QuoteFigures {
    std::optional<double> fittedVolatility;  // its expiry's smile at its strike
    // The model's delta under the style (a fraction of one future), at its implied volatility,
    // else at the fitted one; none without either.
    std::optional<double> delta;
    DeltaVolatility deltaVolatility = DeltaVolatility::implied;
    // Whether its strike lies in a stretch of arbitrage: a butterfly of the quotes themselves, of
    // the smile, or a calendar crossing of this expiry with the one before it.
    bool quotedButterfly = false;
    bool smileButterfly = false;
    bool calendarCrossing = false;
};

// What a chain shows of one expiry: its implied volatilities and smile, the volatility at the
// money, where the smile or the quotes allow an arbitrage, and each quote's figures.
struct ExpiryFigures {
    ExpiryVolatilities volatilities;
    std::optional<Smile> smile;                  // none without a single implied volatility
    std::optional<double> atTheMoneyVolatility;  // the smile at k = 0
    std::vector<ArbitrageSpan> smileButterflies;
    std::vector<ArbitrageSpan> quotedButterflies;
    // Crossings with the nearest earlier expiry that has a smile; its index in `earlier`.
    std::vector<CalendarCrossing> calendarCrossings;
    std::vector<QuoteFigures> quotes;  // one per quote of the expiry, in its order
};

// A chain solved, fitted and checked: each expiry's implied volatilities under the terms (see
// impliedVolatilities), its smile of the fit asked for (fitSmiles), its butterfly and calendar
// checks (smile_arbitrage.h), and each quote's fitted volatility and delta. In the chain's order.
std::vector<ExpiryFigures> chainFigures(const Chain& chain, const ValuationTerms& terms,
                                        FitKind fit, SmileSide side = SmileSide::outOfTheMoney);
// The same from the chain's implied volatilities already solved (impliedVolatilities of the same
// chain and terms, in its order): a market made of the chain has them, and under the binomial
// tree they are most of the work.
std::vector<ExpiryFigures> chainFigures(const Chain& chain,
                                        std::vector<ExpiryVolatilities> volatilities,
                                        const ValuationTerms& terms, FitKind fit);

}  // namespace velmora
