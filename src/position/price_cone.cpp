#include "position/price_cone.h"

#include <cmath>

#include "market/smile_law.h"
#include "position/futures_law.h"
#include "pricing/day_count.h"

namespace velmora {
namespace {

// How far out in total volatilities the quantiles are looked for: 0.025 lies within two of the
// lognormal's centre, and a smile's wings stay within a few times its volatility at the money.
constexpr double kSearchWidth = 20.0;
constexpr int kHalvings = 80;

// The price x with P(X > x) = tail, by halving [F e^-s, F e^s] in ln x: `above` falls from 1 to
// 0 over the prices, so one crossing lies between ends on either side of the tail.
template <class Law>
std::optional<double> priceAbove(const Law& law, double tail, double spread) {
    double lo = std::log(law.mean()) - kSearchWidth * spread;
    double hi = std::log(law.mean()) + kSearchWidth * spread;
    if (!(law.above(std::exp(lo)) > tail) || !(law.above(std::exp(hi)) < tail)) {
        return std::nullopt;
    }
    for (int i = 0; i < kHalvings && hi - lo > 1e-13 * std::fabs(lo) + 1e-15; ++i) {
        const double mid = lo + (hi - lo) / 2;
        (law.above(std::exp(mid)) > tail ? lo : hi) = mid;
    }
    const double x = std::exp(lo + (hi - lo) / 2);
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

template <class Law>
std::optional<PriceInterval> range(const Law& law, double probability, double spread) {
    const double tail = (1.0 - probability) / 2;
    const std::optional<double> low = priceAbove(law, 1.0 - tail, spread);
    const std::optional<double> high = priceAbove(law, tail, spread);
    if (!low || !high) {
        return std::nullopt;
    }
    return PriceInterval{*low, *high};
}

template <class Law>
std::optional<PriceCone> coneOf(const Law& law, double spread, bool fromSmile) {
    if (law.isPoint() || !(spread > 0.0) || !std::isfinite(spread)) {
        return std::nullopt;
    }
    const std::optional<PriceInterval> inner = range(law, kConeInnerProbability, spread);
    const std::optional<PriceInterval> outer = range(law, kConeOuterProbability, spread);
    if (!inner || !outer) {
        return std::nullopt;
    }
    return PriceCone{*inner, *outer, fromSmile};
}

}  // namespace

std::optional<PriceCone> priceCone(const PositionEngine& engine, const SYSTEMTIME& d) {
    const double years = static_cast<double>(daysBetween(engine.now(), d)) * kYearsPerDay;
    const double F = engine.frontPrice();
    if (!(years > 0.0) || !(F > 0.0) || !std::isfinite(F)) {
        return std::nullopt;
    }
    const std::optional<std::size_t> front =
        expiryIndex(engine.position().market, engine.frontExpiryDate());
    if (front) {
        const std::optional<Smile>& smile = engine.expiry(*front).smile;
        if (smile && smile->years() > 0.0) {
            const double scale = years / smile->years();
            const SmileLaw law(*smile, F, scale);
            return coneOf(law, std::sqrt(smile->totalVariance(0.0) * scale), true);
        }
    }
    const double v = engine.frontVolatility() * std::sqrt(years);
    return coneOf(FuturesLaw(F, v), v, false);
}

}  // namespace velmora
