#include "pricing/pricing_model.h"

#include <cmath>

#include "pricing/binomial.h"
#include "pricing/whaley.h"

namespace velmora {
namespace {

// As Black's own solver: at sigma*sqrt(T) = 100 both deviates lie far beyond any normal's use.
constexpr double kMaxTotalVolatility = 100.0;
constexpr double kRelativeTolerance = 1e-10;
constexpr int kMaxPrices = 200;

}  // namespace

double modelPrice(PricingModel model, double F, double K, double r, double T, double sigma,
                  int isCall) {
    switch (model) {
        case PricingModel::whaley: return whaleyPrice(F, K, r, T, sigma, isCall);
        case PricingModel::binomial: return binomialPrice(F, K, r, T, sigma, isCall);
        case PricingModel::black: break;
    }
    return blackPrice(F, K, r, T, sigma, isCall);
}

bool modelGreeks(PricingModel model, double F, double K, double r, double T, double sigma,
                 int isCall, GreekSet& out) {
    switch (model) {
        case PricingModel::whaley: return whaleyGreeks(F, K, r, T, sigma, isCall, out);
        case PricingModel::binomial: return binomialGreeks(F, K, r, T, sigma, isCall, out);
        case PricingModel::black: break;
    }
    return blackGreeks(F, K, r, T, sigma, isCall, out);
}

std::optional<double> modelImpliedVolatility(PricingModel model, double F, double K, double r,
                                             double T, double price, int isCall) {
    if (!std::isfinite(F) || !std::isfinite(K) || !std::isfinite(r) || !std::isfinite(T) ||
        !std::isfinite(price) || !(F > 0.0) || !(K > 0.0) || !(T > 0.0)) {
        return std::nullopt;
    }
    const double sigmaMax = kMaxTotalVolatility / std::sqrt(T);
    const auto gap = [&](double sigma) {
        return modelPrice(model, F, K, r, T, sigma, isCall) - price;
    };
    // The gap is below 0 at lo and above 0 at hi throughout.
    double lo = 0.0;
    double hi = sigmaMax;
    double loGap = gap(lo);
    double hiGap = gap(hi);
    if (!std::isfinite(sigmaMax) || !(loGap < 0.0 && hiGap > 0.0)) {
        return std::nullopt;
    }
    int lastSide = 0;  // -1: the last price moved lo, +1: it moved hi
    for (int i = 0; i < kMaxPrices; ++i) {
        double sigma = hi - hiGap * ((hi - lo) / (hiGap - loGap));
        if (!(sigma > lo && sigma < hi)) {
            sigma = lo + (hi - lo) * 0.5;
        }
        const double g = gap(sigma);
        if (g == 0.0) {
            return sigma;
        }
        if (g < 0.0) {
            lo = sigma;
            loGap = g;
            if (lastSide < 0) {
                hiGap *= 0.5;  // Illinois: the far end has not moved twice running
            }
            lastSide = -1;
        } else {
            hi = sigma;
            hiGap = g;
            if (lastSide > 0) {
                loGap *= 0.5;
            }
            lastSide = 1;
        }
        if (hi - lo <= kRelativeTolerance * hi) {
            break;
        }
    }
    // The side whose price is nearer; the gaps may have been halved, so price both again.
    return std::fabs(gap(lo)) < std::fabs(gap(hi)) ? lo : hi;
}

}  // namespace velmora
