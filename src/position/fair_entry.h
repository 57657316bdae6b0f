#pragma once

#include <optional>

#include "position/position.h"

namespace velmora {

// What one unit of the leg is worth now at its position's market: an option's value under the
// position's model and the market's option style (margined: Black's undiscounted value) at its
// expiry's futures price, its own volatility or else its strike's on its expiry's smile or the
// expiry's volatility (legVolatility: no scenario shift), and the calendar days from now to its
// expiry; a future's price. It is the entry of a leg that has none. None when the leg's expiry is
// not one of the market's.
std::optional<double> fairEntry(const Position& position, const PositionLeg& leg);

}  // namespace velmora
