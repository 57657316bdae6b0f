#pragma once

#include "inputs/calc_params.h"
#include "platform/system_time.h"
#include "position/position.h"
#include "strategy/combination.h"

namespace velmora {

// The wizard's combination as a position: the market at `now` with every expiry at the
// parameters' futures price and volatility and their rate, one leg per leg of the combination in
// its order on the parameters' expiry, with its strike, its signed quantity and its price as the
// entry (the volatility its expiry's). The position values as the combination does: at every
// price and date its curve uses, the same profit to the bit, the same totals and the same
// analysis at expiry.
Position positionFromCombination(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now);

}  // namespace velmora
