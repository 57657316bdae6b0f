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

// Why the smile cannot be an expiry's, or none. An expiry holds an SVI smile (b >= 0, |rho| < 1,
// s > 0, its least total variance above 0 and at most kMaxSmileVariance, wings no steeper than
// Lee's bound b (1 + |rho|) <= 2, its centre m and the range of its checks within
// kMaxSmileLogMoneyness, the range's ends in order) or a smile through 1 to kMaxSmilePoints points
// (k strictly increasing within kMaxSmileLogMoneyness, each w above 0 and at most
// kMaxSmileVariance), over years above 0; a flat smile is the expiry's volatility. Arbitrage is
// not refused: a smile fitted to a chain is held as its fit left it (the chain's report names
// where its density is negative), so that a market written can always be read again.
std::optional<SmileProblem> smileProblem(const Smile& smile);

}  // namespace velmora
