#include "pricing/pricing_model.h"

namespace velmora {

// STAND-IN: the American models (whaley, binomial) are not written yet; until they are, both
// value every option with Black, so that a position that names them is still valued.
double modelPrice(PricingModel model, double F, double K, double r, double T, double sigma,
                  int isCall) {
    switch (model) {
        case PricingModel::black:
        case PricingModel::whaley:    // stand-in: Black
        case PricingModel::binomial:  // stand-in: Black
            break;
    }
    return blackPrice(F, K, r, T, sigma, isCall);
}

bool modelGreeks(PricingModel model, double F, double K, double r, double T, double sigma,
                 int isCall, GreekSet& out) {
    switch (model) {
        case PricingModel::black:
        case PricingModel::whaley:    // stand-in: Black
        case PricingModel::binomial:  // stand-in: Black
            break;
    }
    return blackGreeks(F, K, r, T, sigma, isCall, out);
}

}  // namespace velmora
