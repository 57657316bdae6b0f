#pragma once

#include <string>

#include "platform/system_time.h"
#include "position/position.h"

namespace velmora {

// The texts a new position starts from: the parameters page's price, rate, volatility and the
// label of its expiry.
struct PositionInputs {
    std::u16string price;
    std::u16string rate;
    std::u16string volatility;
    std::u16string expiryLabel;
};

// The texts the parameters page shows at its start: the stored ones, else its defaults.
PositionInputs storedPositionInputs();

// A position of one bought call at the money on the inputs' expiry, every expiry at their price
// and volatility and their rate, at `now`. A text that the page would refuse (or a price of 0)
// takes the page's default instead, so the position is always one that can be valued.
Position newPosition(const PositionInputs& inputs, const SYSTEMTIME& now);

}  // namespace velmora
