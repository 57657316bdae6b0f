// The volatility that the Black model needs to give a price: Newton's method on vega, kept
// inside a bracket that always holds the answer.
#include <cmath>

#include "pricing/black.h"
#include "pricing/normal.h"
#include "strategy/analysis.h"

namespace velmora {
namespace {

// At a total volatility sigma*sqrt(T) of 100 both deviates lie beyond the normal approximation's
// cut-off for every finite F/K (|ln(F/K)| < 1500, so |d| > 35): the model gives exactly its
// bound there and for any larger volatility.
constexpr double kMaxTotalVolatility = 100.0;
constexpr double kRelativeTolerance = 1e-10;
// Enough halvings to close the widest bracket onto the smallest double and beyond.
constexpr int kMaxIterations = 4000;
constexpr double kSqrtTwoPi = 2.5066282746310002;
constexpr double kPi = 3.141592653589793;

struct Problem {
    double F;
    double K;
    double r;
    double T;
    double price;
    int isCall;
    double sqrtT;
    double logFK;
    double discount;
};

struct Sample {
    double gap;    // model price less the target
    double slope;  // d(price)/d(sigma), the raw vega
};

Sample sampleAt(const Problem& p, double sigma) {
    const double v = p.sqrtT * sigma;
    const double d1 = p.logFK / v + v * 0.5;
    return {blackPrice(p.F, p.K, p.r, p.T, sigma, p.isCall) - p.price,
            p.discount * p.F * normalPdf(d1) * p.sqrtT};
}

// Corrado and Miller's estimate from the undiscounted call value, or a total volatility of 1
// where the estimate gives nothing usable.
double firstGuess(const Problem& p, double sigmaMax) {
    const double call = p.price / p.discount + (p.isCall != 0 ? 0.0 : p.F - p.K);
    const double half = call - (p.F - p.K) * 0.5;
    const double spread = half * half - (p.F - p.K) * (p.F - p.K) / kPi;
    const double v = kSqrtTwoPi / (p.F + p.K) * (half + std::sqrt(spread > 0.0 ? spread : 0.0));
    const double sigma = v / p.sqrtT;
    return sigma > 0.0 && sigma < sigmaMax ? sigma : 1.0 / p.sqrtT;
}

// Newton's steps while they stay inside the bracket and shrink fast enough, else halving. The
// answer is always proven by the model's own prices on both sides of it, never by a small step
// alone: far in the tails the normal approximation's slope differs from the vega Newton uses. A
// step too small to prove anything is replaced by a probe just beyond it; a probe that does not
// close the bracket is followed by a halving.
std::optional<double> solve(const Problem& p, double sigmaMax, double floorGap, double capGap) {
    double lo = 0.0;  // the gap is below 0 at lo and above 0 at hi throughout
    double hi = sigmaMax;
    double loGap = floorGap;
    double hiGap = capGap;
    double sigma = firstGuess(p, sigmaMax);
    double step = hi - lo;
    double stepBefore = step;
    bool probed = false;
    for (int i = 0; i < kMaxIterations; ++i) {
        const Sample s = sampleAt(p, sigma);
        if (s.gap == 0.0) {
            return sigma;
        }
        (s.gap < 0.0 ? lo : hi) = sigma;
        (s.gap < 0.0 ? loGap : hiGap) = s.gap;
        if (hi - lo <= kRelativeTolerance * sigma) {
            return -loGap < hiGap ? lo : hi;  // the side whose price is nearer
        }
        const double newton = sigma - s.gap / s.slope;
        const bool useNewton = !probed && std::isfinite(s.slope) && s.slope > 0.0 && newton > lo &&
                               newton < hi &&
                               std::fabs(newton - sigma) * 2.0 <= std::fabs(stepBefore);
        double next = useNewton ? newton : lo + (hi - lo) * 0.5;
        const double probe = 0.5 * kRelativeTolerance * sigma;
        probed = useNewton && std::fabs(next - sigma) < probe;
        if (probed) {
            next = s.gap < 0.0 ? sigma + probe : sigma - probe;
        }
        stepBefore = step;
        step = next - sigma;
        sigma = next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> impliedVolatility(double F, double K, double r, double T, double price,
                                        int isCall) {
    if (!std::isfinite(F) || !std::isfinite(K) || !std::isfinite(r) || !std::isfinite(T) ||
        !std::isfinite(price) || !(F > 0.0) || !(K > 0.0) || !(T > 0.0)) {
        return std::nullopt;
    }
    const Problem p{F, K, r, T, price, isCall, std::sqrt(T), std::log(F / K), std::exp(-(r * T))};
    const double sigmaMax = kMaxTotalVolatility / p.sqrtT;
    // The model's own prices at no volatility and at its bound, so that the bracket holds.
    const double floor = blackPrice(F, K, r, T, 0.0, isCall);
    const double cap = blackPrice(F, K, r, T, sigmaMax, isCall);
    if (!std::isfinite(sigmaMax) || !std::isfinite(floor) || !std::isfinite(cap) ||
        !(price > floor && price < cap)) {
        return std::nullopt;
    }
    return solve(p, sigmaMax, floor - price, cap - price);
}

// The checks of impliedVolatility in turn, each named.
NoVolatility whyNoImpliedVolatility(double F, double K, double r, double T, double price,
                                    int isCall) {
    if (!std::isfinite(T) || std::isnan(price)) {
        return NoVolatility::badInput;
    }
    if (!(T > 0.0)) {
        return NoVolatility::noTimeLeft;
    }
    if (!std::isfinite(F) || !std::isfinite(K) || !std::isfinite(r) || !(F > 0.0) || !(K > 0.0)) {
        return NoVolatility::badInput;
    }
    const double sigmaMax = kMaxTotalVolatility / std::sqrt(T);
    const double floor = blackPrice(F, K, r, T, 0.0, isCall);
    const double cap = blackPrice(F, K, r, T, sigmaMax, isCall);
    if (!std::isfinite(sigmaMax) || !std::isfinite(floor) || !std::isfinite(cap)) {
        return NoVolatility::badInput;
    }
    if (!(price > floor)) {
        return NoVolatility::belowIntrinsicValue;
    }
    if (!(price < cap)) {
        return NoVolatility::aboveBound;
    }
    return impliedVolatility(F, K, r, T, price, isCall) ? NoVolatility::solved
                                                        : NoVolatility::badInput;
}

double noVolatilityLimit(double F, double K, double r, double T, int isCall, NoVolatility why) {
    switch (why) {
        case NoVolatility::belowIntrinsicValue: return blackPrice(F, K, r, T, 0.0, isCall);
        case NoVolatility::aboveBound: return std::exp(-(r * T)) * (isCall != 0 ? F : K);
        case NoVolatility::solved:
        case NoVolatility::noTimeLeft:
        case NoVolatility::badInput: break;
    }
    return 0.0;
}

}  // namespace velmora
