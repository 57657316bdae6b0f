#pragma once

#include <optional>

#include "platform/system_time.h"
#include "position/engine.h"
#include "position/price_law.h"

namespace velmora {

// The law of the front futures price at date d (the futures price of the earliest expiry that
// holds a leg), over the years t from now to d as the legs count them (whole days):
// - where the front expiry has a smile, that smile's risk-neutral density, each strike keeping
//   the smile's volatility and its total variance taken over t: the smile's total variance
//   w(k) scaled by t / T_s, T_s the years the smile's variance runs over (the years from now to
//   the front expiry when it was quoted now, where the scale is the time elapsed over the time
//   to the expiry, (t - now) / (T_front - now)). At the front expiry that is the density the
//   expiry's options imply; before it, the same shape over less time; after it, more time;
// - otherwise the lognormal law with the front expiry's volatility: total volatility
//   sigma sqrt(t).
// Both are the market's: the scenario's volatility shift moves the legs' values, not the law. At
// now (t = 0) the law is all at the front price. None for a day before now's, or no real date.
std::optional<PriceLaw> frontLaw(const PositionEngine& engine, const SYSTEMTIME& d);

}  // namespace velmora
