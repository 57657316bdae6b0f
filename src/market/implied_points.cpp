/*
 * Connects the program's pricing models to the volatility search, which is written for any pricer.
 * Both functions wrap the model that styleModel picks for the terms and pass it on, one for a
 * single price and one for a whole chain.
 */
#include "market/implied_points.h"

#include "market/implied_points_over.h"
#include "pricing/pricing_model.h"

namespace velmora {
namespace {

// The program's models: Black's, Whaley's or the binomial tree, as the position values its legs.
struct ModelPricer {
    PricingModel model;
    double price(double F, double K, double r, double T, double sigma, int isCall) const {
        return modelPrice(model, F, K, r, T, sigma, isCall);
    }
};

}  // namespace

QuoteVolatility impliedVolatilityOf(double F, double K, double years, double price, bool isCall,
                                    const ValuationTerms& terms) {
    // The search takes the rate before the time, so the arguments change order here.
    return implied::solveVolatility(ModelPricer{styleModel(terms)}, F, K, modelRate(terms), years,
                                    price, isCall);
}

std::vector<ExpiryVolatilities> impliedVolatilities(const Chain& chain, const ValuationTerms& terms,
                                                    SmileSide side) {
    return implied::impliedVolatilitiesOver(ModelPricer{styleModel(terms)}, chain, terms, side);
}

}  // namespace velmora
