/*
 * Gives probabilities, densities and expectations of the futures price from a smile's total
 * variance and its two slopes. Every evaluation goes through the scaled variance, so one factor
 * affects them all consistently. Expectations integrate the density of ln X panel by panel, and
 * the plain density is that same function divided by x. A law with no variance is handled apart
 * throughout, because the formulas divide by the root of w.
 */
#include "market/smile_law.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pricing/normal.h"

namespace velmora {
namespace {

constexpr double kSpan = 12.0;   // total volatilities either side
constexpr double kPanel = 0.25;  // the widest panel, in total volatilities at the money

// Five-point Gauss-Legendre on [-1, 1].
constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};

constexpr double kInvSqrtTwoPi = 0.3989422804014327;

}  // namespace

// The point test calls `scaled`, which reads the smile and the scale, so those two members must
// stay declared before `point_`.
SmileLaw::SmileLaw(Smile smile, double F, double varianceScale)
    : smile_(std::move(smile)),
      F_(F),
      scale_(varianceScale),
      logF_(std::log(F)),
      point_(smile_.kind() == SmileKind::flat && scaled(0.0).w == 0.0) {}

VarianceSlopes SmileLaw::scaled(double k) const {
    const VarianceSlopes v = smile_.variance(k);
    if (scale_ == 1.0) {
        return v;
    }
    // The slopes are derivatives of w in k, so they take the same factor as w.
    return {v.w * scale_, v.w1 * scale_, v.w2 * scale_};
}

double SmileLaw::above(double x) const {
    if (x <= 0.0) {
        return 1.0;
    }
    if (x == std::numeric_limits<double>::infinity()) {
        return 0.0;
    }
    if (point_) {
        return F_ > x ? 1.0 : 0.0;
    }
    const double k = std::log(x / F_);
    const VarianceSlopes v = scaled(k);
    const double root = std::sqrt(v.w);
    const double d2 = (std::log(F_ / x) - v.w * 0.5) / root;
    if (v.w1 == 0.0) {
        return normalCdf(d2);
    }
    // The second term is the effect of volatility changing with strike. Without it, F = x = 100
    // and w = 0.04 give d2 = -0.1 and a probability of 0.46.
    return normalCdf(d2) - normalPdf(d2) * v.w1 / (2.0 * root);
}

double SmileLaw::density(double x) const {
    if (!(x > 0.0) || x == std::numeric_limits<double>::infinity() || point_) {
        return 0.0;
    }
    return logDensity(std::log(x)) / x;
}

double SmileLaw::logDensity(double u) const {
    const double k = u - logF_;
    const VarianceSlopes v = scaled(k);
    const double root = std::sqrt(v.w);
    const double z = (k + v.w * 0.5) / root;  // -d2
    // Without slopes g is exactly 1, which leaves the plain normal density in u.
    const double g = v.w1 == 0.0 && v.w2 == 0.0 ? 1.0 : durrlemanG(v, k);
    return g * std::exp(-0.5 * z * z) * kInvSqrtTwoPi / root;
}

double SmileLaw::expectation(const std::function<double(double)>& f, double lowest,
                             const std::vector<double>& breakpoints) const {
    if (point_) {
        return F_ >= lowest ? f(F_) : 0.0;
    }
    const double v0 = std::sqrt(scaled(0.0).w);
    const double mu = logF_ - v0 * v0 * 0.5;
    // Each side reaches twelve of its own total volatilities out (a few rounds settle it).
    double vLow = v0;
    double vHigh = v0;
    // The reach depends on the volatility at the edge, and the edge on the reach, so the two are
    // iterated. The floor at v0 keeps a side from ending nearer than twelve volatilities at the
    // money.
    for (int i = 0; i < 4; ++i) {
        vLow = std::max(v0, std::sqrt(scaled(mu - logF_ - kSpan * vLow).w));
        vHigh = std::max(v0, std::sqrt(scaled(mu - logF_ + kSpan * vHigh).w));
    }
    // A lowest value at or below 0 cuts nothing off, as X is above 0 and its logarithm has no such
    // bound.
    const double low = std::max(mu - kSpan * vLow, lowest > 0.0 ? std::log(lowest) : -HUGE_VAL);
    const double high = mu + kSpan * vHigh;
    if (!(low < high)) {
        return 0.0;
    }
    std::vector<double> us;
    // The step of 0.25 gives 96 panels over the central range; at v0 = 0.2 each is 0.05 wide in ln
    // X.
    for (double z = -kSpan; z <= kSpan; z += kPanel) {
        us.push_back(mu + z * v0);
    }
    // Beyond twelve total volatilities at the money the panels widen with the smile's own total
    // volatility there, the scale on which its density changes.
    const auto widthAt = [&](double u) {
        return kPanel * std::max(v0, std::sqrt(scaled(u - logF_).w));
    };
    // Starts one panel beyond the central edges and runs past the limit; the excess is clamped
    // away when summing.
    for (double u = mu - (kSpan + kPanel) * v0; u > low - kPanel * v0; u -= widthAt(u)) {
        us.push_back(u);
    }
    for (double u = mu + (kSpan + kPanel) * v0; u < high + kPanel * v0; u += widthAt(u)) {
        us.push_back(u);
    }
    for (const double x : breakpoints) {
        // A breakpoint at or below 0 has no logarithm and lies outside the law.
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
        // Panels wholly outside the limits collapse to no width here and are skipped. As low and
        // high are edges themselves, f is not evaluated beyond them.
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
            // The density is already per unit of u, so no factor of x is needed. The nodes cover a
            // length of 2, hence the scaling by half the panel's width.
            panel += kWeights[k] * f(std::exp(u)) * logDensity(u);
        }
        sum += panel * half;
    }
    return sum;
}

}  // namespace velmora
