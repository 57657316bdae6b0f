#pragma once

#include <optional>
#include <vector>

#include "market/svi.h"

namespace velmora {

// The points an SVI curve is fitted to: log-moneyness, total variance and the weight of each
// residual (the fit minimises the sum of (weight * (w_fit - w))^2).
struct VariancePoints {
    std::vector<double> k;
    std::vector<double> w;
    std::vector<double> weight;
};

struct SviFit {
    SviParams params;
    double cost = 0.0;           // the weighted sum of squares at the answer
    bool butterflyFree = false;  // no negative density on the fine grid over the points
    int penaltyRounds = 0;       // refits that pushed a negative density out
};

// The points on which the density of a fitted curve is checked: kButterflyGrid evenly spaced
// from the lowest to the highest point's log-moneyness.
inline constexpr int kButterflyGrid = 2001;

// Whether the density of the curve is above 0 (g > 0 and w > 0) everywhere on the grid over
// [kLow, kHigh].
bool sviButterflyFree(const SviParams& p, double kLow, double kHigh);

// The raw SVI curve through the points by weighted least squares, with Eigen's
// Levenberg-Marquardt (MINPACK's lmdif: central differences for the Jacobian) from a few
// starts; none for fewer than five points. When the best curve's density is negative somewhere
// between the outermost points, it is fitted again with residuals that grow with the negative
// part, up to a few times, until the check passes; butterflyFree says whether it did.
std::optional<SviFit> fitSvi(const VariancePoints& points);

}  // namespace velmora
