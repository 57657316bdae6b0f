/*
 * Answers tail probabilities and expectations for a lognormal price, with zero volatility handled
 * apart as a point mass at F. The expectation is integrated numerically over the logarithm of the
 * price, in panels cut at the caller's breakpoints.
 */
#include "position/futures_law.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "strategy/piecewise_profit.h"

namespace velmora {
namespace {

constexpr double kSpan = 12.0;   // standard deviations either side
constexpr double kPanel = 0.25;  // the widest panel, in standard deviations

// Five-point Gauss-Legendre on [-1, 1].
constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};

constexpr double kInvSqrtTwoPi = 0.3989422804014327;

}  // namespace

double FuturesLaw::above(double x) const {
    // A point mass at F; at and below 0 and at infinity the lognormal's own ends.
    if (v_ == 0.0 && !(x <= 0.0) && x != std::numeric_limits<double>::infinity()) {
        return F_ > x ? 1.0 : 0.0;
    }
    return lognormalAbove(x, F_, v_);
}

double FuturesLaw::expectation(const std::function<double(double)>& f, double lowest,
                               const std::vector<double>& breakpoints) const {
    // Returning here also keeps v_ = 0 out of the divisions below.
    if (v_ == 0.0) {
        return F_ >= lowest ? f(F_) : 0.0;
    }
    const double mu = std::log(F_) - v_ * v_ * 0.5;
    // A bound at or below 0 has no logarithm and cuts nothing off, so the range then starts at mu
    // - 12 v.
    const double low = std::max(mu - kSpan * v_, lowest > 0.0 ? std::log(lowest) : -HUGE_VAL);
    const double high = mu + kSpan * v_;
    if (!(low < high)) {
        return 0.0;
    }
    std::vector<double> us;
    // The step 0.25 is exact in binary, so z lands on 12 itself: 97 edges, 96 panels.
    for (double z = -kSpan; z <= kSpan; z += kPanel) {
        us.push_back(mu + z * v_);
    }
    for (const double x : breakpoints) {
        if (x > 0.0) {
            us.push_back(std::log(x));
        }
    }
    us.push_back(low);
    us.push_back(high);
    std::sort(us.begin(), us.end());
    us.erase(std::unique(us.begin(), us.end()), us.end());
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < us.size(); ++i) {
        // Breakpoints may lie outside the range; clipping leaves their panels empty and the test
        // below skips them.
        const double a = std::max(us[i], low);
        const double b = std::min(us[i + 1], high);
        if (!(a < b)) {
            continue;
        }
        const double half = (b - a) * 0.5;
        const double middle = a + half;
        double panel = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double u = middle + half * kNodes[k];
            const double z = (u - mu) / v_;
            panel += kWeights[k] * f(std::exp(u)) * std::exp(-0.5 * z * z);
        }
        sum += panel * half;
    }
    // The panels sum over u = ln x, and du = v dz, hence the division by v.
    return sum * kInvSqrtTwoPi / v_;
}

}  // namespace velmora
