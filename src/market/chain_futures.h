#pragma once

#include <vector>

#include "market/chain.h"

namespace velmora {

// The futures price of an expiry without a futures column, from put-call parity: at a strike K
// where both a call and a put have a price, C - P = D * (F - K), so F = K + (C - P) / D, with D
// the discount factor of the option style (1 for margined options). The two strikes nearest the
// money (the smallest |C - P|) are averaged. False, and the expiry untouched, when no strike has
// both prices.
bool futuresFromParity(ChainExpiry& expiry, double discount);

}  // namespace velmora
