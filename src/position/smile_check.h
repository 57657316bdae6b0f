#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "market/smile.h"

namespace velmora {

// The most points a smile through points holds, and the widest log-moneyness and the largest
// total variance it takes: strikes from F e^-20 to F e^20, and a total volatility up to 100, the
// bound of the implied volatility solvers.
inline constexpr std::size_t kMaxSmilePoints = 2000;
inline constexpr double kMaxSmileLogMoneyness = 20.0;
inline constexpr double kMaxSmileVariance = 10000.0;

// What is wrong with a smile: the field of the smile's object in the position file ("b",
// "w[3]", "lowestK"; empty for the smile as a whole) and why.
struct SmileProblem {
    std::string field;
    std::u16string reason;
};

// Why the smile cannot be an expiry's at the futures price F, or none. An expiry holds an SVI
// smile (b >= 0, |rho| < 1, s > 0, its least total variance above 0 and at most
// kMaxSmileVariance, wings no steeper than Lee's bound b (1 + |rho|) <= 2, its centre m and the
// range of its checks within kMaxSmileLogMoneyness) or a smile through 1 to kMaxSmilePoints
// points (k strictly increasing within kMaxSmileLogMoneyness, each w above 0 and at most
// kMaxSmileVariance), over years above 0; a flat smile is the expiry's volatility. Either is
// free of butterfly arbitrage (its density not negative) over the range of its checks.
std::optional<SmileProblem> smileProblem(const Smile& smile, double F);

}  // namespace velmora
