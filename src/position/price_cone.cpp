/*
 * Turns the law of the front price into two central ranges by inverting it at both tails of each
 * probability. Both ranges are read from one law, and the cone is returned only when both exist,
 * so a caller gets two finite ranges or none.
 */
#include "position/price_cone.h"

#include <cmath>

#include "position/front_law.h"

namespace velmora {
namespace {

// The law's range holding `probability`, as much of the rest below it as above it.
std::optional<PriceInterval> centralRange(const PriceLaw& law, double probability) {
    // For 0.95 the tail is 0.025, so the range runs from the 0.025 quantile to the 0.975 one.
    const double tail = (1.0 - probability) / 2;
    const double low = law.quantile(tail);
    const double high = law.quantile(1.0 - tail);
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
        return std::nullopt;
    }
    return PriceInterval{low, high};
}

}  // namespace

std::optional<PriceCone> priceCone(const PositionEngine& engine, const SYSTEMTIME& d) {
    const std::optional<PriceLaw> law = frontLaw(engine, d);
    if (!law || law->isPoint()) {
        return std::nullopt;
    }
    const std::optional<PriceInterval> inner = centralRange(*law, kConeInnerProbability);
    const std::optional<PriceInterval> outer = centralRange(*law, kConeOuterProbability);
    if (!inner || !outer) {
        return std::nullopt;
    }
    return PriceCone{*inner, *outer, law->fromSmile()};
}

}  // namespace velmora
