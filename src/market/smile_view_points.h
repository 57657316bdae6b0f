#pragma once

#include <optional>
#include <vector>

#include "market/chain.h"
#include "market/chain_figures.h"
#include "market/implied_points.h"
#include "market/valuation_terms.h"
#include "platform/system_time.h"

namespace velmora {

// One market point of a smile as it is drawn: a strike, the implied volatility of the price its
// quote is read at (the middle of bid and ask, or the settlement), and the volatilities of the
// bid and the ask where the quote has both and both solve.
struct SmileViewPoint {
    double strike = 0.0;
    double volatility = 0.0;
    std::optional<double> bidVolatility;
    std::optional<double> askVolatility;
    bool isCall = true;
};

// The market points of one expiry of a chain: its date, futures price and years to it, and a
// point at each strike that has one on the smile (the quote the smile was fitted to).
struct SmileViewExpiry {
    SYSTEMTIME date{};
    double futuresPrice = 0.0;
    double years = 0.0;
    std::vector<SmileViewPoint> points;  // by strike
};

// The points of every expiry of the chain, from its implied volatilities (impliedVolatilities of
// the same chain and terms, in its order), the bid and ask solved under the same terms.
std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain,
                                             const std::vector<ExpiryVolatilities>& volatilities,
                                             const ValuationTerms& terms);
// The same from the chain's figures (chainFigures of the same chain and terms), which hold them.
std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain,
                                             const std::vector<ExpiryFigures>& figures,
                                             const ValuationTerms& terms);
// The same, solving the chain's volatilities first.
std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain, const ValuationTerms& terms);

}  // namespace velmora
