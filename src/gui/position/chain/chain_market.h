#pragma once

#include <vector>

#include "market/chain.h"
#include "market/chain_figures.h"
#include "position/position.h"

namespace velmora {

// The position's market re-marked on a chain: every expiry of the chain at its futures price,
// its volatility at the money and its fitted smile (SVI or through the points; a smile that
// could only be flat is the volatility alone); the expiries of the market that hold a leg and
// that the chain lacks stay as they were, so that the legs keep their expiries. "Now", the rate,
// the multiplier and the style are the market's. At most kMaxMarketExpiries expiries: those
// holding legs first, then the chain's earliest.
//
// The window makes its market from a chain here and nowhere else.
Market chainMarket(const Position& position, const Chain& chain,
                   const std::vector<ExpiryFigures>& figures);

}  // namespace velmora
