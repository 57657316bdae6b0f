#pragma once

namespace velmora {

// The raw SVI form of a smile: the total variance w = sigma^2 T at log-moneyness k = ln(K / F),
//   w(k) = a + b * (rho * (k - m) + sqrt((k - m)^2 + s^2)),
// with b >= 0, |rho| < 1, s > 0; its least value a + b s sqrt(1 - rho^2) is at
// k = m - rho s / sqrt(1 - rho^2).
struct SviParams {
    double a = 0.0;
    double b = 0.0;
    double rho = 0.0;
    double m = 0.0;
    double s = 0.0;  // SVI's sigma, a width in log-moneyness (not a volatility)
    bool operator==(const SviParams&) const = default;
};

// The total variance and its first two derivatives in k.
struct VarianceSlopes {
    double w = 0.0;
    double w1 = 0.0;
    double w2 = 0.0;
};

VarianceSlopes sviVariance(const SviParams& p, double k);

// Whether the parameters are inside their ranges (b >= 0, |rho| < 1, s > 0, all finite).
bool isValidSvi(const SviParams& p);

// The least total variance of the curve.
double sviMinimumVariance(const SviParams& p);

// Durrleman's function of a smile at k: the risk-neutral density of the price at the expiry is
//   g(k) * n(d2) / (K sqrt(w)),   d2 = -k / sqrt(w) - sqrt(w) / 2,
// so it is not negative exactly where g is not and w is above 0:
//   g = (1 - k w1 / (2 w))^2 - w1^2 / 4 * (1 / w + 1 / 4) + w2 / 2.
double durrlemanG(const VarianceSlopes& v, double k);

}  // namespace velmora
