#pragma once

#include "pricing/black.h"

namespace velmora {

// The model that values an option before its expiry.
enum class PricingModel { black, whaley, binomial };

// The price of an option on a futures price F with strike K, rate r, years to expiry T and
// volatility sigma under the given model; a call when isCall is non-zero. For black it is
// blackPrice(F, K, r, T, sigma, isCall), bit for bit.
double modelPrice(PricingModel model, double F, double K, double r, double T, double sigma,
                  int isCall);

// The price and greeks under the given model, in the conventions of GreekSet; false for T <= 0,
// leaving `out` as it was. For black it is blackGreeks, bit for bit.
bool modelGreeks(PricingModel model, double F, double K, double r, double T, double sigma,
                 int isCall, GreekSet& out);

}  // namespace velmora
