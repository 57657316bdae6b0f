/*
 * Evaluates the raw SVI curve and its derivatives in closed form; durrlemanG takes what
 * sviVariance returns, at the same k.
 */
#include "market/svi.h"

#include <cmath>

namespace velmora {

VarianceSlopes sviVariance(const SviParams& p, double k) {
    const double x = k - p.m;
    const double root = std::sqrt(x * x + p.s * p.s);
    // An s above 0 keeps root above 0, so both divisions are defined even at k = m.
    return {p.a + p.b * (p.rho * x + root), p.b * (p.rho + x / root),
            p.b * p.s * p.s / (root * root * root)};
}

bool isValidSvi(const SviParams& p) {
    return std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.rho) && std::isfinite(p.m) &&
           std::isfinite(p.s) && p.b >= 0.0 && std::fabs(p.rho) < 1.0 && p.s > 0.0;
}

double sviMinimumVariance(const SviParams& p) {
    return p.a + p.b * p.s * std::sqrt(1.0 - p.rho * p.rho);
}

double durrlemanG(const VarianceSlopes& v, double k) {
    const double first = 1.0 - k * v.w1 / (2.0 * v.w);
    return first * first - v.w1 * v.w1 * 0.25 * (1.0 / v.w + 0.25) + v.w2 * 0.5;
}

}  // namespace velmora
