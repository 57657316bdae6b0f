#pragma once

#include <optional>
#include <vector>

#include "position/position.h"

namespace velmora {

// What the legs gained or lost from one market to the next (a re-mark on the day's chain): each
// leg's value now under `market` less its value now under `previous`, times its quantity and the
// position's multiplier, in money. Each market is valued at its own "now", at its own futures
// prices and volatilities (and smiles, as the position values them). A leg whose expiry the
// previous market does not hold has none; so does every leg when either market cannot value it.
struct DayChange {
    std::vector<std::optional<double>> legs;  // in leg order
    std::optional<double> total;              // the legs' sum, none while any leg has none
};

DayChange dayChange(const Position& position, const Market& previous);

}  // namespace velmora
