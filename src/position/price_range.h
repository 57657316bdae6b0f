#pragma once

#include "position/engine.h"

namespace velmora {

// The front futures prices from `low` to `high`.
struct PriceSpan {
    double low = 0.0;
    double high = 0.0;
};

// Where a position lives: the front futures prices that the command line's table and the
// window's chart show when nothing else is asked. The law of the front price at the front
// expiry (lognormal about F with the front volatility over the years from now) puts it within
// 2.5 standard deviations of F nineteen times in twenty: F e^-w to F e^w, w = 2.5 sigma sqrt(T),
// and at least 10 % either way (0.9 F to 1.1 F). A strike (as a front price) outside that
// widens it to take the strike in with a margin of a twentieth of the strike, but no side goes
// more than twice as far from F as it was: a far strike never squeezes the market into a
// corner. Never below the engine's range start, and no strike below it widens the range.
PriceSpan positionPriceRange(const PositionEngine& engine);

}  // namespace velmora
