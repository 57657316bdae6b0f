/*
 * Answers questions about the front price by passing them to whichever law is held, and finds
 * quantiles itself by a root search on ln x. The search first widens a bracket outward from the
 * mean, then closes in using the tail probability and its slope. Edge probabilities and point laws
 * are answered before it starts.
 */
#include "position/price_law.h"

#include <cmath>
#include <limits>

#include "pricing/bracketed_root.h"
#include "pricing/normal.h"

namespace velmora {
namespace {

// The first step out from the mean's logarithm in search of a bracket, and how often it doubles.
constexpr double kFirstStep = 1.0 / 64.0;
constexpr int kDoublings = 40;
constexpr int kMostEvaluations = 200;
constexpr double kQuantileTolerance = 1e-12;  // of ln x, so of the price

}  // namespace

double PriceLaw::mean() const {
    return std::visit([](const auto& law) { return law.mean(); }, law_);
}

bool PriceLaw::isPoint() const {
    return std::visit([](const auto& law) { return law.isPoint(); }, law_);
}

double PriceLaw::above(double x) const {
    return std::visit([x](const auto& law) { return law.above(x); }, law_);
}

double PriceLaw::expectation(const std::function<double(double)>& f, double lowest,
                             const std::vector<double>& breakpoints) const {
    return std::visit([&](const auto& law) { return law.expectation(f, lowest, breakpoints); },
                      law_);
}

double PriceLaw::quantile(double p) const {
    if (std::isnan(p)) {
        return p;
    }
    if (p <= 0.0) {
        return 0.0;
    }
    if (p >= 1.0) {
        return std::numeric_limits<double>::infinity();
    }
    if (isPoint()) {
        return mean();
    }
    // g(u) = P(X <= e^u) - p rises with u; its slope is the density of ln X.
    const auto g = [&](double u) { return (1.0 - above(std::exp(u))) - p; };
    // By the change of variable x = e^u the density of ln X is the density of X times x. For the
    // lognormal law ln X is normal with mean ln F - v^2 / 2 and deviation v.
    const auto logDensity = [&](double u) {
        const double x = std::exp(u);
        if (const FuturesLaw* lognormal = this->lognormal()) {
            const double v = lognormal->totalVolatility();
            const double z = (u - std::log(lognormal->mean()) + v * v * 0.5) / v;
            return normalPdf(z) / v;
        }
        return std::get<SmileLaw>(law_).density(x) * x;
    };
    const double centre = std::log(mean());
    double lo = centre;
    double hi = centre;
    double step = kFirstStep;
    // At most one of the two loops moves, as g has a single sign at the centre. The distances
    // tried are 1/64, 1/32, 1/16 and so on, measured from the centre and not from the last point.
    for (int i = 0; i < kDoublings && g(lo) > 0.0; ++i, step *= 2.0) {
        lo = centre - step;
    }
    step = kFirstStep;
    for (int i = 0; i < kDoublings && g(hi) < 0.0; ++i, step *= 2.0) {
        hi = centre + step;
    }
    int evaluations = 0;
    const double u = bracketedRoot(
        [&](double at) {
            return RootSample{g(at), logDensity(at), 0.0};
        },
        lo, hi, centre, RootTolerance{0.0, kQuantileTolerance}, kMostEvaluations, evaluations);
    return std::exp(u);
}

}  // namespace velmora
