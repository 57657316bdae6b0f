/*
 * Joins the solved volatilities of a chain with its quotes to give display points that carry bid
 * and ask volatilities. The three entry points end in the same loop: one takes volatilities as
 * they are, one copies them out of existing figures, and one solves the chain first. Chain and
 * volatilities are matched by position, so they must list the expiries in the same order.
 */
#include "market/smile_view_points.h"

namespace velmora {
namespace {

std::optional<double> volatilityOf(const std::optional<double>& price, const ChainQuote& quote,
                                   const ExpiryVolatilities& expiry, const ValuationTerms& terms) {
    if (!price) {
        return std::nullopt;
    }
    // Solves with the expiry's own futures price and years, so the bid and ask volatilities rest
    // on the same inputs as each other.
    return impliedVolatilityOf(expiry.futuresPrice, quote.strike, expiry.years, *price,
                               quote.isCall, terms)
        .volatility;
}

}  // namespace

std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain,
                                             const std::vector<ExpiryVolatilities>& volatilities,
                                             const ValuationTerms& terms) {
    std::vector<SmileViewExpiry> out;
    // Stops at the shorter of the two lists. An expiry without points still adds an entry, which
    // keeps the result's positions equal to the chain's.
    for (std::size_t e = 0; e < chain.expiries.size() && e < volatilities.size(); ++e) {
        const ChainExpiry& expiry = chain.expiries[e];
        const ExpiryVolatilities& solved = volatilities[e];
        SmileViewExpiry view{expiry.date, solved.futuresPrice, solved.years, {}};
        for (const SmilePoint& point : solved.points) {
            // A point refers to its quote by index, and one that does not fit this expiry is
            // dropped rather than read out of range.
            if (point.quote >= expiry.quotes.size()) {
                continue;
            }
            const ChainQuote& quote = expiry.quotes[point.quote];
            SmileViewPoint shown{point.strike, point.volatility, std::nullopt, std::nullopt,
                                 quote.isCall};
            const std::optional<double> bid = volatilityOf(quote.bid, quote, solved, terms);
            const std::optional<double> ask = volatilityOf(quote.ask, quote, solved, terms);
            // Both sides are shown or neither: if just the bid gives a volatility, the point keeps
            // its own volatility and no range.
            if (bid && ask) {
                shown.bidVolatility = bid;
                shown.askVolatility = ask;
            }
            view.points.push_back(shown);
        }
        out.push_back(std::move(view));
    }
    return out;
}

std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain,
                                             const std::vector<ExpiryFigures>& figures,
                                             const ValuationTerms& terms) {
    std::vector<ExpiryVolatilities> volatilities;
    volatilities.reserve(figures.size());
    for (const ExpiryFigures& expiry : figures) {
        volatilities.push_back(expiry.volatilities);
    }
    return smileViewPoints(chain, volatilities, terms);
}

std::vector<SmileViewExpiry> smileViewPoints(const Chain& chain, const ValuationTerms& terms) {
    return smileViewPoints(chain, impliedVolatilities(chain, terms), terms);
}

}  // namespace velmora
