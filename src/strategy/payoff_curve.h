#pragma once

#include "inputs/calc_params.h"
#include "platform/system_time.h"

namespace velmora {

class Combination;
class Leg;
struct Calculation;

// A point of the payoff curve: futures price and profit of the whole combination.
struct PayoffPoint {
    double x;
    double y;
};

// Signed value of the position at futures price x on `date`: the Black price at the parameters'
// rate, volatility and expiry before the expiry, the intrinsic value on the expiry date. False for
// x <= 0.
bool valueAt(const CalcParams& params, const Leg& leg, double x, const SYSTEMTIME& date,
             double& value);

// Profit of the combination at futures price x on its calcDate, net of its totalPrice.
double profitAt(const CalcParams& params, const Combination& combination, double x);

// Rebuilds the combination's curve: ten points per strike step over the parameters' strike grid,
// at calcDate.
void buildCurve(Combination& combination, const CalcParams& params);
void buildCurve(Calculation& calculation);

// Reprices the combination at the parameters (its totals at `now`), sets calcDate to the expiry
// date and rebuilds the curve.
void refresh(Combination& combination, const CalcParams& params, const SYSTEMTIME& now);
void refresh(Calculation& calculation);

// The same four on the window's calcParams() and today (the local clock).
bool valueAt(const Leg& leg, double x, const SYSTEMTIME& date, double& value);
double profitAt(const Combination& combination, double x);
void buildCurve(Combination& combination);
void refresh(Combination& combination);

}  // namespace velmora
