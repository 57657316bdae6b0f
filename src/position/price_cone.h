#pragma once

#include <optional>

#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

// The chances the cone's two ranges hold.
inline constexpr double kConeInnerProbability = 0.68;
inline constexpr double kConeOuterProbability = 0.95;

struct PriceInterval {
    double low = 0.0;
    double high = 0.0;
};

// Where the front futures price stays at a date with 68 % and 95 % probability: from the
// (1 - p) / 2 quantile of its law to the (1 + p) / 2 one, so that each range leaves as much
// chance below it as above it.
struct PriceCone {
    PriceInterval inner;     // 68 %
    PriceInterval outer;     // 95 %
    bool fromSmile = false;  // under the front expiry's smile, else the lognormal law
};

// The cone at date d under the law the position's analysis uses (frontLaw: the front expiry's
// smile when it has one, else the lognormal law at its volatility). None at now, at no
// volatility, or where the law gives no finite quantile.
std::optional<PriceCone> priceCone(const PositionEngine& engine, const SYSTEMTIME& d);

}  // namespace velmora
