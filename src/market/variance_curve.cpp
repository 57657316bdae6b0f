#include "market/variance_curve.h"

#include <algorithm>

namespace velmora {

VarianceCurve::VarianceCurve(std::vector<double> k, std::vector<double> w)
    : k_(std::move(k)), w_(std::move(w)), slope_(k_.size(), 0.0) {
    const std::size_t n = k_.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = k_[i] - k_[i - 1];
        const double h1 = k_[i + 1] - k_[i];
        const double d0 = (w_[i] - w_[i - 1]) / h0;
        const double d1 = (w_[i + 1] - w_[i]) / h1;
        if (d0 * d1 <= 0.0) {
            continue;  // a turn: a slope of 0 keeps the curve between its neighbours
        }
        // The weighted harmonic mean of the two secants (Fritsch and Butland).
        const double a = (h0 + 2.0 * h1) / (3.0 * (h0 + h1));
        const double b = (2.0 * h0 + h1) / (3.0 * (h0 + h1));
        slope_[i] = 1.0 / (a / d0 + b / d1);
    }
}

VarianceSlopes VarianceCurve::at(double k) const {
    if (k <= k_.front()) {
        return {w_.front(), 0.0, 0.0};
    }
    if (k >= k_.back()) {
        return {w_.back(), 0.0, 0.0};
    }
    const std::size_t i =
        static_cast<std::size_t>(std::upper_bound(k_.begin(), k_.end(), k) - k_.begin() - 1);
    const double h = k_[i + 1] - k_[i];
    const double t = (k - k_[i]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double y0 = w_[i];
    const double y1 = w_[i + 1];
    const double m0 = slope_[i] * h;
    const double m1 = slope_[i + 1] * h;
    // Cubic Hermite on [0, 1] and its derivatives in t, scaled back to k.
    const double w = (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * y1 +
                     (t3 - t2) * m1;
    const double dw = (6 * t2 - 6 * t) * y0 + (3 * t2 - 4 * t + 1) * m0 + (-6 * t2 + 6 * t) * y1 +
                      (3 * t2 - 2 * t) * m1;
    const double ddw = (12 * t - 6) * y0 + (6 * t - 4) * m0 + (-12 * t + 6) * y1 + (6 * t - 2) * m1;
    return {w, dw / h, ddw / (h * h)};
}

}  // namespace velmora
