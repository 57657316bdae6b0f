#pragma once

#include <vector>

#include "market/svi.h"

namespace velmora {

// The model-free smile: total variance through the points by a monotone cubic (Fritsch and
// Carlson's slopes, so that between two points the curve never leaves their range and a run of
// rising or falling points stays rising or falling), with a slope of 0 at the outermost points
// and the outermost variances beyond them: flat in volatility there, and smooth where the flat
// part begins, so that the density it implies has no point mass.
class VarianceCurve {
public:
    VarianceCurve() = default;
    // The points by increasing k, at least one, each w above 0.
    VarianceCurve(std::vector<double> k, std::vector<double> w);

    VarianceSlopes at(double k) const;
    bool empty() const { return k_.empty(); }
    // The points it runs through.
    const std::vector<double>& logMoneyness() const { return k_; }
    const std::vector<double>& totalVariances() const { return w_; }

private:
    std::vector<double> k_;
    std::vector<double> w_;
    std::vector<double> slope_;
};

}  // namespace velmora
