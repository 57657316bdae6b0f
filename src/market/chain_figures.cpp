/*
 * Turns a chain and its implied volatilities into the figures shown per expiry and per quote. The
 * smiles are fitted and the calendar crossings found over the whole chain first; then each expiry
 * gathers its own results, and its quotes are done last because quoteFigures reads them from the
 * expiry. Expiries and quotes are matched by index throughout.
 */
#include "market/chain_figures.h"

#include "pricing/pricing_model.h"

namespace velmora {
namespace {

// Both ends belong to the span: for 100 to 110, a strike of 110 is within.
bool within(const std::vector<ArbitrageSpan>& spans, double strike) {
    for (const ArbitrageSpan& span : spans) {
        if (strike >= span.fromStrike && strike <= span.toStrike) {
            return true;
        }
    }
    return false;
}

bool withinCrossing(const std::vector<CalendarCrossing>& crossings, double strike) {
    for (const CalendarCrossing& c : crossings) {
        if (strike >= c.span.fromStrike && strike <= c.span.toStrike) {
            return true;
        }
    }
    return false;
}

QuoteFigures quoteFigures(const ExpiryFigures& e, const ChainQuote& quote,
                          const QuoteVolatility& solved, const ValuationTerms& terms) {
    const ExpiryVolatilities& v = e.volatilities;
    QuoteFigures q;
    if (e.smile) {
        q.fittedVolatility = e.smile->volatilityAt(quote.strike, v.futuresPrice);
    }
    std::optional<double> sigma = solved.volatility;
    // A quote without its own volatility falls back on the smile. The mark is set to fitted even
    // when there is no smile, so deltaVolatility means something only when delta has a value.
    if (!sigma) {
        sigma = q.fittedVolatility;
        q.deltaVolatility = DeltaVolatility::fitted;
    }
    GreekSet greeks;
    // Delta stays none when there is no volatility or the model reports failure; sigma is tested
    // first because it is dereferenced in the same condition.
    if (sigma && modelGreeks(styleModel(terms), v.futuresPrice, quote.strike, modelRate(terms),
                             v.years, *sigma, quote.isCall ? 1 : 0, greeks)) {
        q.delta = greeks.delta;
    }
    q.quotedButterfly = within(e.quotedButterflies, quote.strike);
    q.smileButterfly = within(e.smileButterflies, quote.strike);
    q.calendarCrossing = withinCrossing(e.calendarCrossings, quote.strike);
    return q;
}

}  // namespace

std::vector<ExpiryFigures> chainFigures(const Chain& chain, const ValuationTerms& terms,
                                        FitKind fit, SmileSide side) {
    return chainFigures(chain, impliedVolatilities(chain, terms, side), terms, fit);
}

std::vector<ExpiryFigures> chainFigures(const Chain& chain,
                                        std::vector<ExpiryVolatilities> volatilities,
                                        const ValuationTerms& terms, FitKind fit) {
    // Fitting and the crossing search need all expiries intact, so both must come before the loop,
    // which moves the volatilities and smiles out one by one.
    std::vector<std::optional<Smile>> smiles = fitSmiles(volatilities, fit);
    const std::vector<CalendarCrossing> crossings = calendarCrossings(smiles, volatilities);
    std::vector<ExpiryFigures> out(volatilities.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        ExpiryFigures& e = out[i];
        e.volatilities = std::move(volatilities[i]);
        e.smile = std::move(smiles[i]);
        const double F = e.volatilities.futuresPrice;
        if (e.smile) {
            // A strike equal to the futures price is the smile's at-the-money point.
            e.atTheMoneyVolatility = e.smile->volatilityAt(F, F);
            e.smileButterflies = butterflySpans(*e.smile, F);
        }
        e.quotedButterflies = quotedButterflies(e.volatilities.points, F, e.volatilities.years);
        for (const CalendarCrossing& c : crossings) {
            // A crossing is filed under the later of its two expiries only, so the earlier one
            // doesn't show it.
            if (c.later == i) {
                e.calendarCrossings.push_back(c);
            }
        }
        // Nothing checks that the sizes agree: volatilities from another chain, or in another
        // order, would pair quotes with the wrong results or index past the end.
        const std::vector<ChainQuote>& quotes = chain.expiries[i].quotes;
        e.quotes.reserve(quotes.size());
        for (std::size_t j = 0; j < quotes.size(); ++j) {
            e.quotes.push_back(quoteFigures(e, quotes[j], e.volatilities.quotes[j], terms));
        }
    }
    return out;
}

}  // namespace velmora
