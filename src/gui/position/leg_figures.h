#pragma once

#include <optional>
#include <vector>

#include "position/engine.h"

namespace velmora {

// What the legs table shows beside each leg's own fields, at the chosen date and the market's
// front futures price: the model's value of one unit, the implied volatility of its entry price,
// and its greeks as held (times its quantity and the multiplier, delta and gamma against the
// front price, as the position's greeks sum them). Also the entry and the volatility that a leg
// without its own takes.
struct LegFigures {
    double entry = 0.0;
    double volatility = 0.0;
    double value = 0.0;
    std::optional<double> impliedVolatility;
    double delta = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
    double vega = 0.0;
};

std::vector<LegFigures> legFigures(const PositionEngine& engine, const SYSTEMTIME& date);

}  // namespace velmora
