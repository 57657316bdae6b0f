#pragma once

#include "platform/system_time.h"

namespace velmora {

class Combination;
class Leg;

// A point of the payoff curve: futures price and profit of the whole combination.
struct PayoffPoint {
    double x;
    double y;
};

// Signed value of the position at futures price x on `date`: the Black price before expiry, the
// intrinsic value on the expiry date. False for x <= 0.
bool valueAt(const Leg& leg, double x, const SYSTEMTIME& date, double& value);

// Profit of the combination at futures price x on its calcDate, net of its totalPrice.
double profitAt(const Combination& combination, double x);

// Rebuilds the combination's curve: ten points per strike step over the strike grid, at calcDate.
void buildCurve(Combination& combination);

// Reprices the combination, sets calcDate to the expiry date and rebuilds the curve.
void refresh(Combination& combination);

}  // namespace velmora
